/*
 * Answers the SDK's abstract-view protocol for graphics views. Camera, clipping, style and layer
 * calls go straight to the OdGsView behind the argument. Offset, twist and the UCS are taken from
 * the database viewport that the view names, opened through ViewportObject and asked through its
 * own protocol. Elevation and extents come from the library's own view classes where the cast
 * succeeds. An argument that is no view makes AsView throw, while the UCS, elevation and extents
 * queries give a default or false. Zooming measures a box, widens it if it is too small, and
 * leaves the fitting to the base class.
 */
#include "views/protocol/WzAbstractViewPE.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzViewportSnapShot.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/ge/OdGeBoundBlock3d.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gs/OdDbViewportProtocols.h"
#include "sdk/gs/OdGsViewImpl.h"
#include "views/WzViewImpl.h"

ODRX_DEFINE_HOSTED_ABSTRACT_MEMBERS(CWzAbstractViewPE, OdAbstractViewPE)

namespace
{
/// A direction this short beside the target's coordinates would drown in their rounding.
constexpr double kShortestRelativeDirection = 1e-7;
/// How much wider than the narrowest usable one a zoom to a small box makes the field, so that rounding the camera
/// leaves it usable.
constexpr double kUsableFieldHeadroom = 2.0;

// Serves getters and setters alike, hence the const_cast. A null argument fails the cast too and
// throws.
OdGsView& AsView(const OdRxObject* object)
{
    const auto* view = dynamic_cast<const OdGsView*>(object);
    if (!view)
        throw OdError_NotThatKindOfClass();
    return const_cast<OdGsView&>(*view);
}

/// The viewport object of a view, open, with its own abstract view. False when either is missing.
struct ViewportObject
{
    explicit ViewportObject(const OdRxObject* candidate, OdDb::OpenMode mode = OdDb::kForRead)
    {
        OdGsClientViewInfo info;
        if (const auto* view = dynamic_cast<const OdGsView*>(candidate))
            view->clientViewInfo(info);
        // The smart pointer keeps the viewport open for as long as this struct or a copy of the
        // pointer lives.
        object = OdDbObjectId(info.viewportObjectId).openObject(mode);
        protocol = OdAbstractViewPE::cast(object);
    }

    explicit operator bool() const { return !protocol.isNull(); }

    OdDbObjectPtr object;
    OdAbstractViewPEPtr protocol;
};

/// The extents of a view that is not the library's.
bool ForeignViewExtents(const OdRxObject* object, OdGeBoundBlock3d& extents)
{
    const auto* view = dynamic_cast<const OdGsViewImpl*>(object);
    return view && view->viewExtents(extents);
}
} // namespace

OdGePoint2d CWzAbstractViewPE::lowerLeftCorner(const OdRxObject* view) const
{
    OdGsDCRectDouble viewport;
    AsView(view).getViewport(viewport.m_min, viewport.m_max);
    return viewport.m_min;
}

OdGePoint2d CWzAbstractViewPE::upperRightCorner(const OdRxObject* view) const
{
    OdGsDCRectDouble viewport;
    AsView(view).getViewport(viewport.m_min, viewport.m_max);
    return viewport.m_max;
}

void CWzAbstractViewPE::setViewport(OdRxObject* view, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const
{
    AsView(view).setViewport(lowerLeft, upperRight);
}

OdGeVector3d CWzAbstractViewPE::direction(const OdRxObject* view) const
{
    // Points from the target to the camera, so its length is the camera's distance. Where the two
    // coincide, one of the library's own views can still tell its direction; any other view gives
    // the zero vector.
    const OdGeVector3d toCamera = AsView(view).position() - AsView(view).target();
    const auto* ownView = dynamic_cast<const CWzView*>(view);
    return toCamera.isZeroLength() && ownView ? ownView->viewDir() : toCamera;
}

OdGeVector2d CWzAbstractViewPE::viewOffset(const OdRxObject* view) const
{
    // Going through AsView makes an argument that is no view throw here, whereas the UCS queries
    // further down pass it on unchecked and fall back to defaults.
    const ViewportObject viewport(&AsView(view));
    return viewport ? viewport.protocol->viewOffset(viewport.object) : OdGeVector2d::kIdentity;
}

double CWzAbstractViewPE::viewTwist(const OdRxObject* view) const
{
    const ViewportObject viewport(&AsView(view));
    return viewport ? viewport.protocol->viewTwist(viewport.object) : 0.0;
}

void CWzAbstractViewPE::setView(OdRxObject* destination, const OdRxObject* source) const
{
    // The base class has to copy the view first, so that the clip distance set below is the one
    // that stays.
    OdAbstractViewPE::setView(destination, source);

    // A graphics view knows no clipping at the eye, only distances.
    const OdAbstractViewPEPtr from = source;
    // Clip distances are measured from the target, and the direction's length is the distance to
    // the eye. With the camera 50 units from the target, a front clip of 50 lies at the eye. The
    // source is asked through its own protocol because it need not be a graphics view.
    if (from->isFrontClipOn(source) && from->isFrontClipAtEyeOn(source))
        setFrontClipDistance(destination, from->direction(source).length());
}

void CWzAbstractViewPE::setView(OdRxObject* view, const OdGePoint3d& target, const OdGeVector3d& direction,
                                const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool isPerspective,
                                const OdGeVector2d&) const
{
    const double distance = target.asVector().length();
    // With the target 1e8 from the origin, a direction of length 1 has the ratio 1e-8 and is
    // stretched to 1e8, while one of length 100 has 1e-6 and is used as it is. The test for a
    // distance above 1 comes first and also keeps a target at the origin from dividing by zero.
    const bool isTooShort = distance > 1.0 && direction.length() / distance <= kShortestRelativeDirection;
    const OdGePoint3d position = target + (isTooShort ? direction.normal() * distance : direction);
    AsView(view).setView(position, target, upVector, fieldWidth, fieldHeight,
                         isPerspective ? OdGsView::kPerspective : OdGsView::kParallel);
}

OdGePoint3d CWzAbstractViewPE::target(const OdRxObject* view) const
{
    return AsView(view).target();
}

OdGeVector3d CWzAbstractViewPE::upVector(const OdRxObject* view) const
{
    return AsView(view).upVector();
}

double CWzAbstractViewPE::fieldWidth(const OdRxObject* view) const
{
    return AsView(view).fieldWidth();
}

double CWzAbstractViewPE::fieldHeight(const OdRxObject* view) const
{
    return AsView(view).fieldHeight();
}

bool CWzAbstractViewPE::isPerspective(const OdRxObject* view) const
{
    return AsView(view).isPerspective();
}

void CWzAbstractViewPE::setLensLength(OdRxObject* view, double millimetres) const
{
    AsView(view).setLensLength(millimetres);
}

double CWzAbstractViewPE::lensLength(const OdRxObject* view) const
{
    return AsView(view).lensLength();
}

bool CWzAbstractViewPE::isFrontClipOn(const OdRxObject* view) const
{
    return AsView(view).isFrontClipped();
}

void CWzAbstractViewPE::setFrontClipOn(OdRxObject* view, bool on) const
{
    AsView(view).setEnableFrontClip(on);
}

double CWzAbstractViewPE::frontClipDistance(const OdRxObject* view) const
{
    return AsView(view).frontClip();
}

void CWzAbstractViewPE::setFrontClipDistance(OdRxObject* view, double distance) const
{
    AsView(view).setFrontClip(distance);
}

bool CWzAbstractViewPE::isBackClipOn(const OdRxObject* view) const
{
    return AsView(view).isBackClipped();
}

void CWzAbstractViewPE::setBackClipOn(OdRxObject* view, bool on) const
{
    AsView(view).setEnableBackClip(on);
}

double CWzAbstractViewPE::backClipDistance(const OdRxObject* view) const
{
    return AsView(view).backClip();
}

void CWzAbstractViewPE::setBackClipDistance(OdRxObject* view, double distance) const
{
    AsView(view).setBackClip(distance);
}

void CWzAbstractViewPE::setRenderMode(OdRxObject* view, OdDb::RenderMode mode) const
{
    // The mode is converted by its number, here and in renderMode, so both enums must number their
    // modes alike.
    AsView(view).setMode(OdGsView::RenderMode(mode));
}

OdDb::RenderMode CWzAbstractViewPE::renderMode(const OdRxObject* view) const
{
    return OdDb::RenderMode(AsView(view).mode());
}

void CWzAbstractViewPE::setVisualStyle(OdRxObject* view, OdDbStub* visualStyleId) const
{
    AsView(view).setVisualStyle(visualStyleId);
}

OdDbStub* CWzAbstractViewPE::visualStyle(const OdRxObject* view) const
{
    return AsView(view).visualStyle();
}

void CWzAbstractViewPE::setBackground(OdRxObject* view, OdDbStub* backgroundId) const
{
    AsView(view).setBackground(backgroundId);
}

OdDbStub* CWzAbstractViewPE::background(const OdRxObject* view) const
{
    return AsView(view).background();
}

OdGeMatrix3d CWzAbstractViewPE::worldToEye(const OdRxObject* view) const
{
    return AsView(view).viewingMatrix();
}

void CWzAbstractViewPE::setFrozenLayers(OdRxObject* view, const OdArray<OdDbStub*>& layerIds) const
{
    OdGsView& gsView = AsView(view);
    // Clearing first makes the list replace the frozen layers instead of adding to them. An empty
    // list leaves none frozen.
    gsView.clearFrozenLayers();
    for (OdDbStub* layerId : layerIds)
        gsView.freezeLayer(layerId);
}

bool CWzAbstractViewPE::hasUcs(const OdRxObject* view) const
{
    const ViewportObject viewport(view);
    return viewport && viewport.protocol->hasUcs(viewport.object);
}

OdDb::OrthographicView CWzAbstractViewPE::orthoUcs(const OdRxObject* view, const OdRxObject*) const
{
    const ViewportObject viewport(view);
    return viewport ? viewport.protocol->orthoUcs(viewport.object) : OdDb::kNonOrthoView;
}

void CWzAbstractViewPE::setUcs(OdRxObject* view, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                               const OdGeVector3d& yAxis) const
{
    const ViewportObject viewport(view, OdDb::kForWrite);
    if (!viewport)
        return;

    OdGePoint3d oldOrigin;
    OdGeVector3d oldXAxis;
    OdGeVector3d oldYAxis;
    viewport.protocol->getUcs(viewport.object, oldOrigin, oldXAxis, oldYAxis);
    // The viewport is written only when the origin or an axis differs from what it already has.
    if (!origin.isEqualTo(oldOrigin) || xAxis != oldXAxis || yAxis != oldYAxis)
        viewport.protocol->setUcs(viewport.object, origin, xAxis, yAxis);
}

bool CWzAbstractViewPE::setUcs(OdRxObject* view, OdDbStub* ucsId) const
{
    const ViewportObject viewport(view, OdDb::kForWrite);
    // False does not have to mean failure: it is also the answer when the viewport already has
    // this UCS, and when the view has no viewport.
    return viewport && viewport.protocol->ucsName(viewport.object) != ucsId &&
           viewport.protocol->setUcs(viewport.object, ucsId);
}

bool CWzAbstractViewPE::setUcs(OdRxObject* view, OdDb::OrthographicView orthoUcs, const OdRxObject*) const
{
    const ViewportObject viewport(view, OdDb::kForWrite);
    // As with a named UCS, false may just mean that this orthographic UCS was already set.
    return viewport && viewport.protocol->orthoUcs(viewport.object) != orthoUcs &&
           viewport.protocol->setUcs(viewport.object, orthoUcs);
}

OdDbStub* CWzAbstractViewPE::ucsName(const OdRxObject* view) const
{
    const ViewportObject viewport(view);
    return viewport ? viewport.protocol->ucsName(viewport.object) : nullptr;
}

void CWzAbstractViewPE::getUcs(const OdRxObject* view, OdGePoint3d& origin, OdGeVector3d& xAxis,
                               OdGeVector3d& yAxis) const
{
    // The world axes are filled in first, so a view without a viewport still gives the caller a
    // usable UCS.
    origin = OdGePoint3d::kOrigin;
    xAxis = OdGeVector3d::kXAxis;
    yAxis = OdGeVector3d::kYAxis;
    if (const ViewportObject viewport{view})
        viewport.protocol->getUcs(viewport.object, origin, xAxis, yAxis);

    // A viewport may report axes of zero length, so each is checked after the call. X has to be
    // settled before Y, because the choice of Y depends on it.
    if (xAxis.isZeroLength())
        xAxis = OdGeVector3d::kXAxis;
    // World Y is the substitute unless X already is world Y. For X = (0, 1, 0) the two would
    // coincide, so a perpendicular of X is taken.
    if (yAxis.isZeroLength())
        yAxis = xAxis == OdGeVector3d::kYAxis ? xAxis.perpVector() : OdGeVector3d::kYAxis;
}

double CWzAbstractViewPE::elevation(const OdRxObject* view) const
{
    const auto* ownView = dynamic_cast<const CWzView*>(view);
    // Just the library's own views carry an elevation. Others read as 0, and setElevation leaves
    // them alone.
    return ownView ? ownView->Elevation() : 0.0;
}

void CWzAbstractViewPE::setElevation(OdRxObject* view, double elevation) const
{
    if (auto* ownView = dynamic_cast<CWzView*>(view))
        ownView->SetElevation(elevation);
}

bool CWzAbstractViewPE::viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const
{
    const auto* ownView = dynamic_cast<const CWzView*>(view);
    return ownView ? ownView->GetGeomExtents(extents) : ForeignViewExtents(view, extents);
}

bool CWzAbstractViewPE::plotExtents(const OdRxObject* view, OdGeBoundBlock3d& extents, bool, bool,
                                    const OdGeMatrix3d*) const
{
    // The unnamed arguments have no influence on the result, and the null pointer means that there
    // is no abort flag to watch.
    return stoppablePlotExtents(view, extents, nullptr);
}

bool CWzAbstractViewPE::stoppablePlotExtents(const OdRxObject* view, OdGeBoundBlock3d& extents,
                                             const volatile bool* abort) const
{
    const auto* ownView = dynamic_cast<const CWzViewImpl*>(view);
    // When measuring fails, the viewport is not looked at and the function ends here.
    if (!(ownView ? ownView->GetGeomExtentsImpl(extents, true, abort) : ForeignViewExtents(view, extents)))
        return false;

    // The temporary ends with this statement, but the viewport pointer holds the object from then
    // on. It is null for a view without a database viewport, and the call below is made even so.
    const OdDbViewportPtr viewport = OdDbViewport::cast(ViewportObject(view).object);
    bool hasSomethingToPlot = true;
    const bool result = oddbExtendPlotExtentsForOverallViewport(this, view, viewport, extents, hasSomethingToPlot);
    // This step may change the extents but not the returned value, which remains that of the call
    // above.
    if (!hasSomethingToPlot && viewport)
        oddbAbstractViewportDataForDbViewportSetLimits(viewport, extents, worldToEye(view));
    return result;
}

bool CWzAbstractViewPE::zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents, double margin) const
{
    const bool perspective = isPerspective(view);
    OdGeBoundBlock3d block;
    // A box from the caller is copied, because widening changes it. Without one the view is
    // measured, and a failure there ends the zoom. A measured block is turned into an axis-aligned
    // box for parallel views only.
    if (extents)
        block = *extents;
    else if (!viewExtents(view, block))
        return false;
    else if (!perspective)
        block.setToBox(true);

    // A box whose corners coincide has no size to fit, so the layout's limits are shown instead.
    // This must be tested before widening, which would give such a box a size and hide the case.
    if (block.minPoint().isEqualTo(block.maxPoint()))
        return ZoomToLayoutLimits(view, perspective);
    WidenToUsableField(block);
    return OdAbstractViewPE::zoomExtents(view, &block, margin);
}

void CWzAbstractViewPE::WidenToUsableField(OdGeBoundBlock3d& block)
{
    // A field fitted to a box is at least as wide as each of its sides. A small drawing far out would ask for a field
    // that no camera there can show, and the view would refuse the zoom and stay where the drawing is not.
    const OdGePoint3d center = block.center();
    const double smallest = kUsableFieldHeadroom * CWzViewportSnapShot::SmallestField(center);
    const OdGeVector3d half = block.maxPoint() - center;
    // Works on half sides so that the centre stays put. If SmallestField gives 3, smallest is 6
    // and each half is at least 3, so a box of 2 x 10 x 0 becomes 6 x 10 x 6.
    const OdGeVector3d widened(std::max(half.x, smallest / 2), std::max(half.y, smallest / 2),
                               std::max(half.z, smallest / 2));
    // A block that is already large enough is left exactly as it was, since set would rebuild it
    // from two corners.
    if (widened != half)
        block.set(center - widened, center + widened);
}

bool CWzAbstractViewPE::ZoomToLayoutLimits(OdRxObject* view, bool perspective) const
{
    const auto* ownView = dynamic_cast<const CWzView*>(view);
    const CWzVectorizeDevice* device = ownView ? ownView->GetWzVectorizeDevice() : nullptr;
    const CWzDatabase* database = device ? device->GetWzDatabase() : nullptr;
    // The database is reached through the view and its device. If a link is missing, the zoom
    // reports failure and the view is not changed.
    if (!database)
        return false;

    // safeOpenObject throws instead of giving null, so the layout needs no check.
    const OdDbLayoutPtr layout = database->currentLayoutId().safeOpenObject();
    const OdGeVector2d limits = layout->getLIMMAX() - layout->getLIMMIN();
    const OdGePoint3d center = OdGeExtents3d(layout->getEXTMIN(), layout->getEXTMAX()).center();
    // Looks straight down on the XY plane with Y up. The direction has length 1, so for a centre
    // 1e7 or more from the origin setView moves the camera further away.
    setView(view, center, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, limits.x, limits.y, perspective);
    return true;
}

bool CWzAbstractViewPE::isPlotting(const OdRxObject* view) const
{
    const auto* gsView = dynamic_cast<const OdGsView*>(view);
    const OdGiContext* context = gsView ? gsView->userGiContext() : nullptr;
    // The view's own context comes first and the device's second. With neither, or for an object
    // that is no graphics view, the base class decides.
    if (!context && gsView && gsView->device())
        context = gsView->device()->userGiContext();
    return context ? context->isPlotGeneration() : OdAbstractViewPE::isPlotting(view);
}

bool CWzAbstractViewPE::applyPlotSettings(OdRxObject* destination, const OdRxObject* source) const
{
    // Viewport data belonging to the destination is preferred, and that of the source is tried
    // next. The arguments are passed in the same order whichever of them supplied it.
    OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::cast(destination);
    if (!data)
        data = OdDbAbstractViewportData::cast(source);
    return data ? data->applyPlotSettings(destination, source)
                : OdAbstractViewPE::applyPlotSettings(destination, source);
}

OdDbStub* CWzAbstractViewPE::compatibleCopyObject(const OdRxObject* view, OdDbStub* objectId) const
{
    if (!objectId || !dynamic_cast<const OdGsView*>(view))
        return nullptr;
    const OdDbViewportPtr viewport = OdDbViewport::cast(ViewportObject(view).object);
    // A view without a database viewport gets its id back unchanged. Otherwise the viewport's own
    // protocol chooses the object, so the answer may be a different id.
    return viewport ? OdAbstractViewPEPtr(viewport)->compatibleCopyObject(viewport, objectId) : objectId;
}
