/*
 * Draws cached circles and arcs with no more detail than their size on the screen calls for. Draw
 * of either class goes to DrawToSuitZoom, which first deals with extents calculation, hidden
 * items, points and very small items, then tries DrawReduced and falls back on DrawInFull. These
 * choices rest on the box and size that Measure sets, which happens when GetExtents is first
 * called, for instance while the chunk is being assembled.
 */
#include "groupedgeometry/items/WzGsCircularItems.h"

#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/items/WzGsSmallObjects.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzView.h"
#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/rx/OdError.h"

namespace
{
// Sizes on the screen, in pixels, below which a stand-in will do.
constexpr double kCircleAsBoxBelow = 6.0;
constexpr double kCachedCircleBelow = 1400.0;
// Compared with the size of the whole circle that the arc is part of, not with the arc's own.
constexpr double kCachedArcBelow = 1000.0;

/// The precomputed circles are thin and solid, and their corners would show while the view turns.
bool AllowsCachedCircles(CWzGsMetafileContext* context)
{
    const CWzGsTraitsCalculator& traits = context->GetWzGsTraitsCalculator();
    const CWzView* view = context->GetViewDrawInfo()->GetWzView();
    return traits.IsEffectiveLinetypeContinuous() && !(view && view->IsOrbitMode()) &&
           traits.GetEffectivePenWidth() <= 1;
}
} // namespace

void CWzGsCircularItem::TransformBy(const OdGeMatrix3d& matrix)
{
    // The radius takes a single factor, so the matrix must scale evenly: a scale of 2 turns radius
    // 5 into 10. The normal is brought back to unit length.
    m_center = matrix * m_center;
    m_normal = (matrix * m_normal).normal();
    m_radius *= matrix.scale();
}

bool CWzGsCircularItem::GetExtents(OdGeExtents3d& extents, const CWzView*, const CWzGsNodeModifier*)
{
    try
    {
        // A valid box is reused. If Measure throws, the box stays invalid and the next call tries
        // again.
        if (!m_extents.isValidExtents())
            Measure();
        extents = m_extents;
    }
    catch (const OdError&)
    {
        // Geometry that cannot be built has no box.
    }
    return true;
}

bool CWzGsCircularItem::DrawToSuitZoom(CWzGsMetafileContext* context)
{
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    if (info->IsExtentsCalculationActive())
    {
        if (context->GetCalculatedExtents().ContainsGeometryExtents(this))
            return false;
        DrawInFull(context);
        return true;
    }
    // An arc of radius 5 whose start vector has no length also has size 0, but it is no point and
    // is not drawn.
    if (wzIsHiddenByTraits(context) || (m_size == 0.0 && !IsPoint()))
        return false;
    if (info->IsDrawSkipped())
        return true;
    if (IsPoint())
        return DrawAsPoint(context);
    if (wzDrawSmallItem(*this, context, m_extents.minPoint()))
        return true;

    const CWzCurrentDrawOrderScope order(context, m_drawOrder);
    // A radius that is tiny but not 0 becomes a dot as well, except during selection. A negative
    // size is no measurement to derive pixels from, so such an item is drawn in full.
    if (std::abs(m_radius) <= kWzZeroLength && !info->IsInsideSelect())
        context->DrawPoint(m_center, context->GetWzGsTraitsCalculator().GetEffectiveColor(), false);
    else if (m_size < 0.0 || !DrawReduced(context))
        DrawInFull(context);
    return true;
}

/// Shown as a dot, and selected by the box of the dot, like a line that has no length.
bool CWzGsCircularItem::DrawAsPoint(CWzGsMetafileContext* context) const
{
    if (!context->CheckExtents(m_extents, false))
        return true;
    const CWzCurrentDrawOrderScope order(context, m_drawOrder);
    const std::uint32_t color = context->GetWzGsTraitsCalculator().GetEffectiveColor();
    if (context->GetViewDrawInfo()->IsInsideSelect())
        context->DrawBox(m_extents, color, false);
    else
        context->DrawPoint(m_center, color, false);
    return true;
}

void CWzGsCircleItem::Measure()
{
    // The square around the circle is turned into the circle's plane and boxed again, so a tilted
    // circle may get a box larger than itself. comparingSet sorts the corners, which keeps the box
    // valid for a negative radius.
    OdGeExtents3d box;
    box.comparingSet({-m_radius, -m_radius, 0.0}, {m_radius, m_radius, 0.0});
    box.transformBy(OdGeMatrix3d::planeToWorld(m_normal).setTranslation(m_center.asVector()));
    m_extents = box;
    m_size = box.diagonal().length();
}

bool CWzGsCircleItem::Draw(CWzGsMetafileContext* context, CWzModifierTransformations*)
{
    const CWzIncrementalTimerHelper timer(L"CWzGsGroupedNodes: Draw Circles");
    return DrawToSuitZoom(context);
}

bool CWzGsCircleItem::DrawReduced(CWzGsMetafileContext* context) const
{
    const double pixels = m_size / context->GetScreenPixelSize();
    if (pixels < kCircleAsBoxBelow)
        context->DrawBox(m_extents, context->GetWzGsTraitsCalculator().GetEffectiveColor(), false);
    else if (pixels < kCachedCircleBelow && AllowsCachedCircles(context))
        context->DrawCachedCircle(m_center, m_radius, m_normal, static_cast<int>(pixels), m_marker, false);
    else
        return false;
    return true;
}

void CWzGsCircleItem::DrawInFull(CWzGsMetafileContext* context) const
{
    context->DrawCircle(m_center, m_radius, m_normal, m_marker);
}

bool CWzGsCircleItem::Serialize(QDataStream& stream) const
{
    return WzGsStream::Write(stream, m_center, m_radius, m_normal) && CWzGsSimpleItem::Serialize(stream);
}

bool CWzGsCircleItem::Deserialize(QDataStream& stream)
{
    return WzGsStream::Read(stream, m_center, m_radius, m_normal) && CWzGsSimpleItem::Deserialize(stream);
}

void CWzGsCircleItem::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsCircleItem", sizeof(*this));
}

void CWzGsArcItem::TransformBy(const OdGeMatrix3d& matrix)
{
    CWzGsCircularItem::TransformBy(matrix);
    // Unlike the normal, this vector keeps the scale of the matrix.
    m_startVector = matrix * m_startVector;
}

void CWzGsArcItem::Measure()
{
    constexpr double kDegenerateLength = 1e-9;
    // No arc can be built from these values, so the box shrinks to the center. With radius 0 the
    // item then counts as a point.
    if (m_radius == 0.0 || m_startVector.length() <= kDegenerateLength)
    {
        m_extents.set(m_center, m_center);
        m_size = 0.0;
        return;
    }
    // The angles must ascend, so a sweep of -1.5 is passed as -1.5 to 0, and one of 1.5 as 0 to
    // 1.5.
    const OdGeCircArc3d arc(m_center, m_normal, m_startVector, m_radius, std::min(m_sweep, 0.0),
                            std::max(m_sweep, 0.0));
    m_extents = arc.getGeomExtents();
    m_size = m_extents.diagonal().length();
}

bool CWzGsArcItem::Draw(CWzGsMetafileContext* context, CWzModifierTransformations*)
{
    const CWzIncrementalTimerHelper timer(L"CWzGsGroupedNodes: Draw Arcs");
    return DrawToSuitZoom(context);
}

bool CWzGsArcItem::DrawReduced(CWzGsMetafileContext* context) const
{
    // Scales the arc up to its full circle: a quarter arc of size 200, at one unit per pixel,
    // counts as 800 and may use the cache, while one of size 300 counts as 1200 and is drawn in
    // full. A sweep of 0 gives infinity or NaN, and the negated comparison below turns both away.
    const double wholeCirclePixels = Oda2PI / std::abs(m_sweep) * m_size / context->GetScreenPixelSize();
    if (!(wholeCirclePixels < kCachedArcBelow) || !AllowsCachedCircles(context))
        return false;
    context->DrawCachedArc(m_center, m_radius, m_normal, m_startVector, m_sweep, static_cast<int>(wholeCirclePixels),
                           m_marker, false);
    return true;
}

void CWzGsArcItem::DrawInFull(CWzGsMetafileContext* context) const
{
    context->DrawCircularArc(m_center, m_radius, m_normal, m_startVector, m_sweep, kOdGiArcSimple, m_marker);
}

bool CWzGsArcItem::Serialize(QDataStream& stream) const
{
    // Deserialize reads the same fields in the same order, with the data of the base class last; a
    // change here has to be made there too.
    return WzGsStream::Write(stream, m_center, m_radius, m_normal, m_startVector, m_sweep) &&
           CWzGsSimpleItem::Serialize(stream);
}

bool CWzGsArcItem::Deserialize(QDataStream& stream)
{
    return WzGsStream::Read(stream, m_center, m_radius, m_normal, m_startVector, m_sweep) &&
           CWzGsSimpleItem::Deserialize(stream);
}

void CWzGsArcItem::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsArcItem", sizeof(*this));
}
