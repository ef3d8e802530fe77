/*
 * Keeps one growing box in output coordinates. What is added is mapped by the product of the
 * pushed transforms, cut by the intersection of the pushed clips where clipping applies, and then
 * reaches Grow, which also enlarges the visitors. Clips are stored as boxes already placed in
 * output coordinates, so mapping has to come before cutting. m_empty and the validity of m_extents
 * together tell three states apart: nothing added, a bounded result and an unbounded one.
 */
#include "views/extents/WzExtentsCalculatorData.h"

#include "groupedgeometry/WzModifierTransformations.h"
#include "groupedgeometry/items/WzGsSimpleItem.h"
#include "gsmodel/WzGsNodeModifier.h"
#include "views/clip/WzClipInfo.h"

#include <algorithm>
#include <span>

namespace
{
/// How far a boundary reaches where it does not clip in depth.
constexpr double kUnclippedDepth = 1e250;

void AddVertices(OdGeExtents3d& box, const OdGePoint3d* vertices, std::span<const std::uint32_t> indices,
                 const OdGeMatrix3d* transform)
{
    for (const std::uint32_t index : indices)
        if (index != 0)
            box.addPoint(transform ? *transform * vertices[index] : vertices[index]);
}
} // namespace

void CWzExtentsCalculatorData::Init()
{
    m_transforms.clear();
    m_clipBoxes.clear();
    m_clippingExtents = m_extents = OdGeExtents3d();
    m_empty = true;
}

void CWzExtentsCalculatorData::PushTransform(const OdGeMatrix3d& transform)
{
    // The newest transform applies first: after a shift by (10, 0, 0) and then a doubling, (1, 0,
    // 0) goes to (12, 0, 0).
    m_transforms.push_back(m_transforms.empty() ? transform : m_transforms.back() * transform);
}

void CWzExtentsCalculatorData::PopTransform()
{
    if (!m_transforms.empty())
        m_transforms.pop_back();
}

void CWzExtentsCalculatorData::PushClipping(const OdGiClipBoundary* boundary)
{
    m_clipBoxes.push_back(MeasureBoundary(*boundary));
    UpdateClippingExtents();
}

void CWzExtentsCalculatorData::PopClipping()
{
    if (!m_clipBoxes.empty())
        m_clipBoxes.pop_back();
    UpdateClippingExtents();
}

OdGeExtents3d CWzExtentsCalculatorData::MeasureBoundary(const OdGiClipBoundary& boundary) const
{
    OdGeMatrix3d toOutput = boundary.m_xInverseBlockRefXForm * boundary.m_xToClipSpace.inverse();
    if (const OdGeMatrix3d* transform = CurrentTransform())
        toOutput = *transform * toOutput;
    // A side that does not clip is put out of reach: with only a front clip at 5, the depth runs
    // from -1e250 to 5.
    const double front = boundary.m_bClippingFront ? boundary.m_dFrontClipZ : kUnclippedDepth;
    const double back = boundary.m_bClippingBack ? boundary.m_dBackClipZ : -kUnclippedDepth;

    OdGeExtents3d box;
    for (const OdGePoint2d& point : CLIP_INFO::PreparePointsFromBoundary(boundary.m_Points))
        for (const double z : {front, back})
            box.addPoint(toOutput * OdGePoint3d(point.x, point.y, z));
    return box;
}

// Rebuilt from the whole stack, because an intersection cannot be undone on a pop. Clips of 0 to
// 10 and 5 to 20 along x leave 5 to 10.
void CWzExtentsCalculatorData::UpdateClippingExtents()
{
    m_clippingExtents = m_clipBoxes.empty() ? OdGeExtents3d() : m_clipBoxes.front();
    for (std::size_t i = 1; i < m_clipBoxes.size(); ++i)
        IntersectExtents(m_clippingExtents, m_clipBoxes[i]);
}

bool CWzExtentsCalculatorData::IntersectExtents(OdGeExtents3d& box, const OdGeExtents3d& clipBox)
{
    if (!box.isValidExtents())
        return false;
    box.intersectWith(clipBox, &box);
    return box.isValidExtents();
}

// Pushes of one visitor do not nest: a second push does nothing, and the first pop removes it.
void CWzExtentsCalculatorData::PushExtentsVisitor(OdGeExtents3d* visitor)
{
    if (std::ranges::find(m_visitors, visitor) == m_visitors.end())
        m_visitors.push_back(visitor);
}

void CWzExtentsCalculatorData::PopExtentsVisitor(OdGeExtents3d* visitor)
{
    std::erase(m_visitors, visitor);
}

void CWzExtentsCalculatorData::AddExtents(const OdGeExtents3d& box, bool alreadyTransformed)
{
    if (!box.isValidExtents())
    {
        m_extents = OdGeExtents3d();
        m_empty = false;
        return;
    }
    // A result that is invalid yet not empty is the unbounded one, and a box added here must not
    // make it look bounded.
    const bool unbounded = !m_empty && !m_extents.isValidExtents();
    if (unbounded)
        return;

    OdGeExtents3d placed = box;
    if (!alreadyTransformed && CurrentTransform())
        placed.transformBy(*CurrentTransform());
    // A box clipped away entirely leaves m_empty as it was.
    if (m_clipBoxes.empty() || IntersectExtents(placed, m_clippingExtents))
        Grow(placed);
}

void CWzExtentsCalculatorData::DrawPoint(const OdGePoint3d& point)
{
    AddExtents(OdGeExtents3d(point, point), false);
}

void CWzExtentsCalculatorData::Grow(const OdGeExtents3d& box)
{
    m_extents.addExt(box);
    // Visitors get the placed and cut box, not the accumulated extents, so they gain only what is
    // added while they are registered.
    for (OdGeExtents3d* visitor : m_visitors)
        visitor->addExt(box);
    m_empty = false;
}

void CWzExtentsCalculatorData::DrawIndexedStripe(std::uint32_t count, const OdGePoint3d* vertices,
                                                 const std::uint32_t* indices, CWzModifierTransformations* modifiers,
                                                 bool clip)
{
    const bool clipping = clip && !m_clipBoxes.empty();
    const std::span stripe(indices, count);
    const std::size_t instances = modifiers ? modifiers->GetCount() : 0;

    OdGeExtents3d box;
    // When clipping, AddExtents maps the box itself, so the vertices stay unmapped here, or the
    // transform would apply twice: under a shift of 10, x = 1 must become 11, not 21. A modifier
    // list with no entries counts as no list.
    if (instances == 0)
        AddVertices(box, vertices, stripe, clipping ? nullptr : CurrentTransform());
    for (std::size_t i = 0; i < instances; ++i)
    {
        const CWzGsNodeModifier* instance = modifiers->GetModifier(i);
        if (instance && instance->HasTransform())
        {
            const OdGeMatrix3d placement = modifiers->GetInstanceTransform(*instance);
            AddVertices(box, vertices, stripe, &placement);
        }
        else if (instance)
            AddVertices(box, vertices, stripe, CurrentTransform());
    }

    // A stripe whose vertices were all removed measures nothing; it is not unbounded.
    if (!box.isValidExtents())
        return;
    // The instances have mapped their vertices already, through the transform that a clip is measured under.
    if (clipping)
        AddExtents(box, instances > 0);
    else
        Grow(box);
}

// A false answer leaves result unwritten, and result may be null when only visibility is of
// interest.
bool CWzExtentsCalculatorData::TransformExtents(const OdGeExtents3d& box, OdGeExtents3d* result) const
{
    if (!box.isValidExtents())
        return true;
    OdGeExtents3d placed = box;
    if (CurrentTransform())
        placed.transformBy(*CurrentTransform());
    if (!m_clipBoxes.empty() && !IntersectExtents(placed, m_clippingExtents))
        return false;
    if (result)
        *result = placed;
    return true;
}

bool CWzExtentsCalculatorData::ContainsExtents(const OdGeExtents3d& box) const
{
    if (!m_extents.isValidExtents())
        return false;
    OdGeExtents3d placed;
    // A box that the clips remove would add nothing, so it counts as contained. With extents of 0
    // to 10, a box of 2 to 5 shifted by 4 is contained, and shifted by 8 it is not.
    return !TransformExtents(box, &placed) || !placed.isValidExtents() || m_extents.contains(placed);
}

bool CWzExtentsCalculatorData::ContainsGeometryExtents(const CWzGsSimpleItem* item) const
{
    return ContainsExtents(item->GetStoredExtents());
}
