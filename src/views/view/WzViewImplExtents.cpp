/// What the view's drawing measures, and the view's own outline on the device.
#include "kernel/WzCurvesHelper.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzUtils.h"
#include "kernel/WzVectorizeDevice.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/ge/FacetModeler.h"
#include "sdk/ge/OdGeBoundBlock3d.h"
#include "sdk/gs/OdAbstractViewPE.h"
#include "views/WzViewImpl.h"
#include "views/extents/WzExtentsCalculationContext.h"
#include "views/view/WzWorldExtentsScope.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

namespace
{
/// How far a box that is a single point is grown in every direction.
constexpr double kPointMargin = 0.5;
/// How far, in pixels, the external outline lies outside the internal one.
constexpr double kOutlineMargin = 1.0;

std::size_t PointCount(std::int32_t contours, const std::int32_t* sizes)
{
    // Sizes {4, 3} give 7 points. A negative contour count or a negative sum gives 0, so the
    // callers' pointer ranges never run backwards.
    return std::size_t(std::max(0, std::accumulate(sizes, sizes + std::max(contours, 0), 0)));
}
} // namespace

OdGeExtents3d CWzViewImpl::GetRealExtents(const volatile bool* abort) const
{
    return GetRealExtentsImpl(false, abort);
}

OdGeExtents3d CWzViewImpl::GetRealExtentsImpl(bool plot, const volatile bool* abort) const
{
    const CWzIncrementalTimerHelper timer(L"CWzViewImpl::GetRealExtents");

    const auto kind = plot ? CWzStaticSceneData::kWorldPlot : CWzStaticSceneData::kWorldDisplay;
    CWzStaticSceneData::Stamp stamp;
    OdGeExtents3d extents;
    // Only this lookup can fill the stamp, which goes unchanged to UpdateExtents after the
    // measuring. Display and plot boxes are cached under separate kinds.
    if (m_sceneData.HasCachedExtents(kind, *this, stamp, extents))
        return extents;

    extents = wzCalculateViewExtents(const_cast<CWzViewImpl*>(this), abort);
    // An invalid box is returned but not cached, so the next call measures again.
    if (extents.isValidExtents())
        m_sceneData.UpdateExtents(kind, stamp, extents);
    return extents;
}

bool CWzViewImpl::GetGeomExtents(OdGeBoundBlock3d& extents, const volatile bool* abort) const
{
    return GetGeomExtentsImpl(extents, false, abort);
}

bool CWzViewImpl::GetGeomExtentsImpl(OdGeBoundBlock3d& extents, bool plot, const volatile bool* abort) const
{
    // Only eye boxes are kept here. A world box costs little once the real extents are known.
    const bool inWorld = GetWzDbRootExtension()->IsWorldExtentsEnabled();
    const auto kind = plot ? CWzStaticSceneData::kEyePlot : CWzStaticSceneData::kEyeDisplay;
    CWzStaticSceneData::Stamp stamp;
    OdGeExtents3d result;

    // In world mode the lookup is skipped and the stamp stays unset, which is why the update below
    // is skipped in that mode too.
    if (inWorld || !m_sceneData.HasCachedExtents(kind, *this, stamp, result))
    {
        const OdGeExtents3d measured = CWzViewportSnapShot::ViewablePart(GetRealExtentsImpl(plot, abort));
        // When the viewable part of the measurement is no valid view box, the drawing limits take
        // its place.
        OdGeExtents3d box = CWzViewportSnapShot::IsViewExtentsValid(measured) ? measured : GetLimits();
        // A box without any size could not be zoomed to: the point (3, 3, 0) becomes (2.5, 2.5,
        // -0.5) to (3.5, 3.5, 0.5).
        if (box.minPoint().isEqualTo(box.maxPoint()))
        {
            const OdGeVector3d margin(kPointMargin, kPointMargin, kPointMargin);
            box.set(box.minPoint() - margin, box.maxPoint() + margin);
        }

        // World mode passes the identity; otherwise the box is carried into eye coordinates.
        CWzUtils::TransformExtents(box, result, inWorld ? OdGeMatrix3d() : viewingMatrix());
        // On failure the caller's block is left untouched.
        if (!result.isValidExtents())
            return false;
        // A box that replaces an invalid measurement is handed out but not kept, so later geometry
        // is still picked up.
        if (!inWorld && measured.isValidExtents())
            m_sceneData.UpdateExtents(kind, stamp, result);
    }
    extents.set(result.minPoint(), result.maxPoint());
    return true;
}

OdGeExtents3d CWzViewImpl::GetLimits() const
{
    const CWzDatabase* database = Database();
    // The default box returned here makes GetGeomExtentsImpl fail unless it has a measurement of
    // its own.
    if (!database)
        return {};
    // Database gets its result through the device, so m_device is not null past the check above.
    // safeOpenObject throws if the layout cannot be opened.
    const OdDbLayoutPtr layout =
        (IsPaperSpaceOverall() ? m_device->GetLayoutId() : database->modelLayoutId()).safeOpenObject();
    return {{layout->getLIMMIN().x, layout->getLIMMIN().y, 0.0}, {layout->getLIMMAX().x, layout->getLIMMAX().y, 0.0}};
}

bool CWzViewImpl::ViewExtentsWCS(OdGeBoundBlock3d& extents) const
{
    // A named object, so that it lasts until viewExtents has returned.
    const CWzWorldExtentsScope worldExtents;
    const OdAbstractViewPEPtr protocol = OdAbstractViewPE::cast(this);
    return protocol && protocol->viewExtents(this, extents);
}

void CWzViewImpl::InvalidateViewportRegion()
{
    // The outline and the matrix both depend on the screen rectangle, so they are dropped
    // together. Each is worked out again when next asked for.
    m_regions.isValid = false;
    m_isWorldToDeviceValid = false;
}

const CWzViewImpl::RegionCache& CWzViewImpl::Regions() const
{
    if (!m_regions.isValid)
        CalculateViewportRegion();
    return m_regions;
}

void CWzViewImpl::CalculateViewportRegion() const
{
    const OdGsDCRectDouble screen = ScreenRectangle().sorted();
    // A rectangle collapsed to a point leaves the cache invalid, so the calculation is tried again
    // on the next request.
    if (screen.m_min.isEqualTo(screen.m_max))
        return;
    m_regions = {};
    // Set before the outlines are built: if ClippedRegion yields nothing, the empty result is kept
    // until InvalidateViewportRegion is called.
    m_regions.isValid = true;

    // The last argument lets an erased viewport be opened as well.
    const OdDbViewportPtr viewport = OdDbViewport::cast(viewportObjectId().openObject(OdDb::kForRead, true));
    const bool isClipped = viewport && viewport->isNonRectClipOn() && !viewport->nonRectClipEntityId().isNull();
    // A clipped viewport takes its outline from the sheet, where its clip entity lies, and uses
    // the same one inside and outside. Without a device or sheet view it is handled by the branch
    // below, like an unclipped one.
    if (const CWzView* sheetView = isClipped && m_device ? m_device->GetPaperSpaceOverallView() : nullptr)
    {
        m_regions.external = ClippedRegion(*viewport, *sheetView);
        m_regions.internal = m_regions.external;
    }
    else if (m_clipContourSizes.isEmpty())
    {
        // A rectangle at (100, 50) of 200 by 100 is the internal outline; the external one starts
        // at (99, 49) and measures 202 by 102.
        const QRectF rect(screen.m_min.x, screen.m_min.y, screen.width(), screen.height());
        m_regions.internal = RectangularRegion(rect);
        m_regions.external =
            RectangularRegion(rect.adjusted(-kOutlineMargin, -kOutlineMargin, kOutlineMargin, kOutlineMargin));
    }
}

CWzViewImpl::Region CWzViewImpl::RectangularRegion(const QRectF& rect) const
{
    Region region;
    region.path.addRect(rect);
    // The first corner is repeated to close the outline. Each corner is appended before it is
    // projected, so there are five world points even if a projection fails, and a failed one keeps
    // its default value.
    for (const QPointF& corner :
         {rect.topLeft(), rect.bottomLeft(), rect.bottomRight(), rect.topRight(), rect.topLeft()})
        PointToWCSOnUCS(OdGsDCPoint(odgsRoundToPixel(corner.x()), odgsRoundToPixel(corner.y())),
                        region.worldPoints.emplace_back());
    return region;
}

CWzViewImpl::Region CWzViewImpl::ClippedRegion(const OdDbViewport& viewport, const CWzView& sheetView) const
{
    OdGeExtents3d frame;
    OdGePoint2dArray samples;
    // The sampling tolerance is the sheet view's deviation at the middle of the viewport's frame.
    // Any failure, or no samples at all, gives an empty region.
    if (viewport.getGeomExtents(frame) != eOk ||
        !WzCurvesHelper::CalculateSamplePoints(&viewport, samples,
                                               sheetView.GetDeviation(kOdGiMaxDevForCurve, frame.center())) ||
        samples.isEmpty())
        return {};

    // World points go from the sheet into this view's eye space and on to the world. Device points
    // use the sheet view's matrix, because the outline is seen on the sheet.
    const OdGeMatrix3d sheetToWorld = getEyeToWorldTransform() * PaperSpaceToEye();
    const OdGeMatrix3d sheetToDevice = sheetView.worldToDeviceMatrix();
    Region region;
    FacetModeler::Contour2D contour;
    contour.setClosed();
    for (const OdGePoint2d& sample : samples)
    {
        const OdGePoint3d onSheet(sample.x, sample.y, 0.0);
        region.worldPoints.append(sheetToWorld * onSheet);
        contour.appendVertex((sheetToDevice * onSheet).convert2d());
    }
    // Gives the device outline one winding however the clip entity was drawn; the world points
    // keep the sampling order.
    contour.makeCCW(false);

    QPolygonF outline;
    for (const OdGePoint2d& point : contour.points())
        outline.append({point.x, point.y});
    // Reading the first point is possible because empty samples were turned away above.
    if (!outline.isClosed())
        outline.append(outline.first());
    region.path.addPolygon(outline);
    return region;
}

bool CWzViewImpl::pointInViewport(const OdGePoint2d& screenPoint) const
{
    // Tests the whole pixel the point lies in: (10.9, 5.2) is tested as (10, 5).
    return GetViewportInternalRegion().contains(QPointF(std::trunc(screenPoint.x), std::trunc(screenPoint.y)));
}

void CWzViewImpl::setViewportClipRegion(std::int32_t contours, const std::int32_t* sizes, const OdGePoint2d* points)
{
    OdArray<int> newSizes(sizes, sizes + std::max(contours, 0));
    OdArray<OdGePoint2d> newPoints(points, points + PointCount(contours, sizes));
    // Coordinates are compared without tolerance, so the slightest move of a clip point counts as
    // a change.
    const auto isSame = [](const OdGePoint2d& a, const OdGePoint2d& b) { return a.x == b.x && a.y == b.y; };
    if (newSizes == m_clipContourSizes && std::ranges::equal(newPoints, m_clipPoints, isSame))
        return;

    m_clipContourSizes = std::move(newSizes);
    m_clipPoints = std::move(newPoints);
    invalidate();
}

void CWzViewImpl::setViewportClipRegion(std::int32_t contours, const std::int32_t* sizes, const OdGsDCPoint* points)
{
    OdArray<OdGePoint2d> converted;
    // Only widens the coordinates; the comparison and the redraw are left to the other overload.
    for (const OdGsDCPoint& point : std::span(points, PointCount(contours, sizes)))
        converted.emplace_back(point.x, point.y);
    setViewportClipRegion(contours, sizes, converted.getPtr());
}

void CWzViewImpl::viewportClipRegion(OdArray<int>& sizes, OdArray<OdGePoint2d>& points) const
{
    sizes = m_clipContourSizes;
    points = m_clipPoints;
}

void CWzViewImpl::viewportClipRegion(OdArray<int>& sizes, OdArray<OdGsDCPoint>& points) const
{
    sizes = m_clipContourSizes;
    points.clear();
    // Fractions are lost here, so points set as doubles may come back changed; the other overload
    // returns them exactly.
    for (const OdGePoint2d& point : m_clipPoints)
        points.emplace_back(odgsRoundToPixel(point.x), odgsRoundToPixel(point.y));
}

void CWzViewImpl::removeViewportClipRegion()
{
    m_clipContourSizes.clear();
    m_clipPoints.clear();
}
