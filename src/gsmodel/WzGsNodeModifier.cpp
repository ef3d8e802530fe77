/*
 * Holds, applies and streams the placement of one instance, and sorts instances by whether the
 * context shows them. Push, Pop and PlaceExtents go by m_hasTransform and m_clip rather than by
 * the matrix, so the flag has to change together with m_transform, as it does in SetTransform.
 * wzCalculateModifiedExtents sends the instances through PlaceExtents and the context's own check,
 * then keeps them or reduces them to points.
 */
#include "gsmodel/WzGsNodeModifier.h"

#include "groupedgeometry/WzGsExtentsSize.h"
#include "groupedgeometry/WzModifierTransformations.h"
#include "views/clip/WzClipInfo.h"
#include "views/context/WzGsMetafileContext.h"

#include <QDataStream>

CWzGsNodeModifier::CWzGsNodeModifier() = default;

CWzGsNodeModifier::CWzGsNodeModifier(const CWzGsNodeModifier& other)
{
    *this = other;
}

CWzGsNodeModifier& CWzGsNodeModifier::operator=(const CWzGsNodeModifier& other)
{
    SetTransform(other.m_transform);
    SetClip(other.GetClip());
    isDrawOrderSet = other.isDrawOrderSet;
    isOffsetSet = other.isOffsetSet;
    drawOrder = other.drawOrder;
    drawOrderScale = other.drawOrderScale;
    offset = other.offset;
    return *this;
}

CWzGsNodeModifier::~CWzGsNodeModifier() = default;

bool CWzGsNodeModifier::SetTransform(const OdGeMatrix3d& transform)
{
    m_transform = transform;
    // The comparison has a tolerance, so a matrix that is almost the identity is stored but not
    // pushed.
    return m_hasTransform = !transform.isEqualTo(OdGeMatrix3d::kIdentity);
}

void CWzGsNodeModifier::SetClip(const CLIP_INFO* clip)
{
    // The copy is made before the old clip is freed, so passing this modifier's own clip works.
    m_clip = clip ? std::make_unique<CLIP_INFO>(*clip) : nullptr;
}

void CWzGsNodeModifier::Push(CWzGsMetafileContext* context) const
{
    CWzGsMatrixCalculator& matrices = context->GetWzGsMatrixCalculator();
    if (m_hasTransform)
        matrices.PushModelTransform(m_transform);
    if (m_clip)
        matrices.PushClipBoundary(*m_clip);
}

void CWzGsNodeModifier::Pop(CWzGsMetafileContext* context) const
{
    // Undoes Push in reverse order. It repeats the same two tests, so neither transform nor clip
    // may come or go between the two calls, or the stacks lose their balance.
    CWzGsMatrixCalculator& matrices = context->GetWzGsMatrixCalculator();
    if (m_clip)
        matrices.PopClipBoundary();
    if (m_hasTransform)
        matrices.PopModelTransform();
}

bool CWzGsNodeModifier::PlaceExtents(const OdGeExtents3d& extents, OdGeExtents3d& placed) const
{
    placed = extents;
    if (!m_clip)
    {
        if (m_hasTransform)
            placed.transformBy(m_transform);
        return true;
    }
    // Stacks transform and clip in the order that Push uses, so that the box agrees with what is
    // drawn.
    CWzExtentsCalculatorData accumulator;
    if (m_hasTransform)
        accumulator.PushTransform(m_transform);
    accumulator.PushClipping(&m_clip->GetClipBoundary());
    return accumulator.TransformExtents(extents, &placed);
}

bool CWzGsNodeModifier::Serialize(QDataStream& stream) const
{
    if (!stream.device())
        return false;
    // The flags go first so that Deserialize knows whether clip data follows. The matrix is
    // written even when it is the identity.
    stream << m_hasTransform << bool(m_clip);
    if (m_clip && !m_clip->Serialize(stream))
        return false;
    for (const auto& row : m_transform.entry)
        for (const double value : row)
            stream << value;
    stream << isDrawOrderSet << drawOrder << drawOrderScale << isOffsetSet << offset;
    return stream.status() == QDataStream::Ok;
}

bool CWzGsNodeModifier::Deserialize(QDataStream& stream)
{
    // Reads in the order in which Serialize writes. A failure part of the way leaves the fields
    // read so far changed.
    if (!stream.device())
        return false;
    bool hasClip = false;
    stream >> m_hasTransform >> hasClip;
    m_clip = hasClip ? std::make_unique<CLIP_INFO>() : nullptr;
    if (m_clip && !m_clip->Deserialize(stream))
        return false;
    for (auto& row : m_transform.entry)
        for (double& value : row)
            stream >> value;
    stream >> isDrawOrderSet >> drawOrder >> drawOrderScale >> isOffsetSet >> offset;
    return stream.status() == QDataStream::Ok;
}

void wzCalculateModifiedExtents(CWzGsNodeModifierList& modifiers, CWzGsMetafileContext* context,
                                const OdGeExtents3d& geometryExtents, OdGePoint3dArray* points,
                                CWzGsNodeModifierList* small)
{
    CWzGsNodeModifierList kept(modifiers.size());
    for (const CWzGsNodeModifierList::Entry& modifier : modifiers)
    {
        OdGeExtents3d box;
        if (!modifier || !modifier->PlaceExtents(geometryExtents, box) || !context->CheckExtents(box, false))
            continue;
        // With a pixel size of 0.5, a box of size 0.5 is kept and one of 0.2 becomes its centre. A
        // box that is not valid has no centre to offer and is kept too.
        if (!points || !box.isValidExtents() || wzExtentsSize(box) >= context->GetScreenPixelSize())
        {
            kept.push_back(modifier);
            continue;
        }
        points->push_back(box.center());
        if (small)
            small->push_back(modifier);
    }
    modifiers = kept;
}
