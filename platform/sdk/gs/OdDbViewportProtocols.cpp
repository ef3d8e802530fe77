/*
 * Answers the questions of the abstract view for database objects by passing them on to the
 * settings stored in the object itself. A static initializer attaches one protocol object to each
 * class of view object, and the calls then find their data by casting the object they are given. A
 * cast to the wrong kind throws, while missing drafting settings are replaced by defaults. Extents
 * and plot data reach further, through the object's owner or database to the block that it shows
 * or the layout that it lies on.
 */
#include "sdk/gs/OdDbViewportProtocols.h"

#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/db/views/OdDbVisualStyle.h"
#include "sdk/ge/OdGeBoundBlock3d.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbAbstractPlotData, OdRxObject)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbAbstractViewportData, OdAbstractViewPE)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbAbstractViewportDataForDbObject, OdDbAbstractViewportData)
ODRX_DEFINE_MEMBERS(OdDbAbstractViewportDataForDbViewTabRec, OdDbAbstractViewportDataForDbObject)
ODRX_DEFINE_MEMBERS(OdDbAbstractViewportDataForDbVpTabRec, OdDbAbstractViewportDataForDbObject)
ODRX_DEFINE_MEMBERS(OdDbAbstractViewportDataForDbViewport, OdDbAbstractViewportDataForDbObject)

namespace
{
/// A cast that takes no reference: letting one go could close an object that the caller has open for write.
template <class T, class Object>
auto& as(Object* object)
{
    // The result is const when the object is, so a getter cannot change what it reads. A null
    // object fails the cast as well and ends in the same exception.
    auto* result = dynamic_cast<std::conditional_t<std::is_const_v<Object>, const T, T>*>(object);
    if (!result)
        throw OdError_NotThatKindOfClass();
    return *result;
}

// Gives a const reference for a const view and a writable one otherwise, so getters and setters
// share this one helper.
template <class Object>
auto& settings(Object* view)
{
    return as<OdDbViewSettings>(view);
}

const OdDbViewportSettings& drafting(const OdRxObject* view)
{
    // One const object shared by all views that have no drafting settings of their own. Nothing is
    // ever written to it, so one view cannot affect what another reads.
    static const struct Defaults final : OdDbViewportSettings
    {
        void willModify() override {}
    } defaults{};
    const auto* own = dynamic_cast<const OdDbViewportSettings*>(view);
    return own ? *own : defaults;
}

// Null for a table record as well as for a viewport that is not overall, so callers can use the
// result as a plain yes or no.
const OdDbViewport* asOverallViewport(const OdRxObject* view)
{
    const auto* viewport = dynamic_cast<const OdDbViewport*>(view);
    return viewport && viewport->isOverall() ? viewport : nullptr;
}

/// The sheet for an overall viewport, else model space; null outside a database.
OdDbBlockTableRecordPtr shownBlock(const OdRxObject* view)
{
    const OdDbObject& object = as<OdDbObject>(view);
    if (!object.database())
        return {};
    // An overall viewport shows the block that owns it. Any other view looks into model space,
    // whatever block it lies on itself.
    return (asOverallViewport(view) ? object.ownerId() : object.database()->getModelSpaceId()).openObject();
}

/// The layout that a viewport lies on; the model layout for a table record.
OdDbLayoutPtr owningLayout(const OdDbObject& object)
{
    // The cast decides the case: when the owner is not a block, as for a record in a table, it
    // gives null and the model layout of the database is used.
    if (const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.ownerId().openObject()))
        return block->getLayoutId().openObject();
    return object.database() ? object.database()->modelLayoutId().openObject() : nullptr;
}

// Answers from the layout and, if there is one, the viewport at the time of each call; no setting
// is copied. The layout must not be null, because transparency is read from it in either case.
class PlotData : public OdDbAbstractPlotData
{
public:
    /// A viewport on the sheet has its own say in how it is shaded; for the others, null, the layout decides.
    PlotData(OdDbLayoutPtr layout, OdDbViewportPtr viewport)
        : m_layout(std::move(layout)), m_viewport(std::move(viewport))
    {
    }

    bool plotTransparency() const override { return m_layout->plotTransparency(); }
    bool plotHidden() const override { return m_viewport ? m_viewport->hiddenLinesRemoved() : m_layout->plotHidden(); }
    ShadePlotType shadePlot() const override
    {
        // The conversion goes by number, so the values of `ShadePlotType` have to agree with those
        // that the viewport and the layout use. Renumbering one of them would silently select
        // another kind of shading.
        return ShadePlotType(m_viewport ? m_viewport->shadePlot() : int(m_layout->shadePlot()));
    }
    OdDbObjectId shadePlotId() const override
    {
        return m_viewport ? m_viewport->shadePlotId() : m_layout->shadePlotId();
    }

private:
    // Both are held by smart pointer, so the objects stay referenced for as long as the plot data
    // is in use.
    OdDbLayoutPtr m_layout;
    OdDbViewportPtr m_viewport;
};

// Nothing reads this variable; it exists so that its initializer runs once during static
// initialization. Until then the view classes have no protocol attached from here. A further kind
// of view object would need its own line.
[[maybe_unused]] const bool g_areProtocolsAttached = [] {
    oddbAttachViewportData(OdDbViewport::desc(), OdDbAbstractViewportDataForDbViewport::createObject());
    oddbAttachViewportData(OdDbViewportTableRecord::desc(), OdDbAbstractViewportDataForDbVpTabRec::createObject());
    oddbAttachViewportData(OdDbViewTableRecord::desc(), OdDbAbstractViewportDataForDbViewTabRec::createObject());
    return true;
}();
} // namespace

OdDbAbstractViewportDataPtr oddbAttachViewportData(OdRxClass* objectClass, OdDbAbstractViewportData* extension)
{
    // The same extension is registered under both descriptors, so that a caller who asks for the
    // general abstract view and one who asks for the database variant reach the same object.
    objectClass->addX(OdAbstractViewPE::desc(), extension);
    return objectClass->addX(OdDbAbstractViewportData::desc(), extension);
}

// Like the other plain getters and setters below, this forwards to the stored settings and throws
// when the object has none.
OdGePoint3d OdDbAbstractViewportDataForDbObject::target(const OdRxObject* view) const
{
    return settings(view).viewTarget();
}

OdGeVector3d OdDbAbstractViewportDataForDbObject::direction(const OdRxObject* view) const
{
    return settings(view).viewDirection();
}

OdGeVector3d OdDbAbstractViewportDataForDbObject::upVector(const OdRxObject* view) const
{
    return settings(view).upVector();
}

double OdDbAbstractViewportDataForDbObject::fieldWidth(const OdRxObject* view) const
{
    return settings(view).viewWidth();
}

double OdDbAbstractViewportDataForDbObject::fieldHeight(const OdRxObject* view) const
{
    return settings(view).viewHeight();
}

bool OdDbAbstractViewportDataForDbObject::isPerspective(const OdRxObject* view) const
{
    return settings(view).isPerspectiveOn();
}

// The stored centre is a point in the view plane; as a vector from the origin it has the same two
// numbers. It is returned even where `hasViewOffset` is false, so callers have to ask that first.
OdGeVector2d OdDbAbstractViewportDataForDbObject::viewOffset(const OdRxObject* view) const
{
    return settings(view).viewCenter().asVector();
}

double OdDbAbstractViewportDataForDbObject::viewTwist(const OdRxObject* view) const
{
    return settings(view).viewTwist();
}

void OdDbAbstractViewportDataForDbObject::setView(OdRxObject* view, const OdGePoint3d& target,
                                                  const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                                  double fieldWidth, double fieldHeight, bool isPerspective,
                                                  const OdGeVector2d& viewOffset) const
{
    OdDbViewSettings& stored = settings(view);
    stored.setViewTarget(target);
    stored.setViewDirection(direction);
    stored.setUpVector(upVector);
    stored.setViewCenter({viewOffset.x, viewOffset.y});
    stored.setPerspectiveOn(isPerspective);
    // The height goes before the width, because the viewport's `setFieldWidth` reads the stored
    // height back to size its frame. For a 40 by 30 field on an overall viewport, 30 is stored
    // first, and the frame then becomes 40 wide and 30 high. In the other order the frame would
    // get the previous height.
    stored.setViewHeight(fieldHeight);
    setFieldWidth(view, fieldWidth);
}

// Table records store a width of their own. A viewport has its own version of this step, further
// down.
void OdDbAbstractViewportDataForDbObject::setFieldWidth(OdRxObject* view, double width) const
{
    as<OdDbAbstractViewTableRecord>(view).setViewWidth(width);
}

void OdDbAbstractViewportDataForDbObject::setLensLength(OdRxObject* view, double millimetres) const
{
    settings(view).setLensLength(millimetres);
}

double OdDbAbstractViewportDataForDbObject::lensLength(const OdRxObject* view) const
{
    return settings(view).lensLength();
}

bool OdDbAbstractViewportDataForDbObject::isFrontClipOn(const OdRxObject* view) const
{
    return settings(view).isFrontClipOn();
}

void OdDbAbstractViewportDataForDbObject::setFrontClipOn(OdRxObject* view, bool on) const
{
    settings(view).setFrontClipOn(on);
}

bool OdDbAbstractViewportDataForDbObject::isBackClipOn(const OdRxObject* view) const
{
    return settings(view).isBackClipOn();
}

void OdDbAbstractViewportDataForDbObject::setBackClipOn(OdRxObject* view, bool on) const
{
    settings(view).setBackClipOn(on);
}

bool OdDbAbstractViewportDataForDbObject::isFrontClipAtEyeOn(const OdRxObject* view) const
{
    return settings(view).isFrontClipAtEyeOn();
}

void OdDbAbstractViewportDataForDbObject::setFrontClipAtEyeOn(OdRxObject* view, bool on) const
{
    settings(view).setFrontClipAtEyeOn(on);
}

bool OdDbAbstractViewportDataForDbObject::isDefaultLightingOn(const OdRxObject* view) const
{
    return settings(view).isDefaultLightingOn();
}

void OdDbAbstractViewportDataForDbObject::setDefaultLightingOn(OdRxObject* view, bool on) const
{
    settings(view).setDefaultLightingOn(on);
}

double OdDbAbstractViewportDataForDbObject::frontClipDistance(const OdRxObject* view) const
{
    return settings(view).frontClipDistance();
}

void OdDbAbstractViewportDataForDbObject::setFrontClipDistance(OdRxObject* view, double distance) const
{
    settings(view).setFrontClipDistance(distance);
}

double OdDbAbstractViewportDataForDbObject::backClipDistance(const OdRxObject* view) const
{
    return settings(view).backClipDistance();
}

void OdDbAbstractViewportDataForDbObject::setBackClipDistance(OdRxObject* view, double distance) const
{
    settings(view).setBackClipDistance(distance);
}

void OdDbAbstractViewportDataForDbObject::setRenderMode(OdRxObject* view, OdDb::RenderMode mode) const
{
    settings(view).setRenderMode(mode);
}

OdDb::RenderMode OdDbAbstractViewportDataForDbObject::renderMode(const OdRxObject* view) const
{
    return settings(view).renderMode();
}

void OdDbAbstractViewportDataForDbObject::setVisualStyle(OdRxObject* view, OdDbStub* visualStyleId) const
{
    settings(view).setVisualStyle(visualStyleId);
}

OdDbStub* OdDbAbstractViewportDataForDbObject::visualStyle(const OdRxObject* view) const
{
    return settings(view).visualStyle();
}

void OdDbAbstractViewportDataForDbObject::setBackground(OdRxObject* view, OdDbStub* backgroundId) const
{
    settings(view).setBackground(backgroundId);
}

OdDbStub* OdDbAbstractViewportDataForDbObject::background(const OdRxObject* view) const
{
    return settings(view).background();
}

OdGsView::DefaultLightingType OdDbAbstractViewportDataForDbObject::defaultLightingType(const OdRxObject* view) const
{
    // Converted by number, so the stored values have to match those of the view's enumeration.
    return OdGsView::DefaultLightingType(settings(view).defaultLightingType());
}

void OdDbAbstractViewportDataForDbObject::setDefaultLightingType(OdRxObject* view,
                                                                 OdGsView::DefaultLightingType type) const
{
    settings(view).setDefaultLightingType(type);
}

OdDbStub* OdDbAbstractViewportDataForDbObject::ucsName(const OdRxObject* view) const
{
    return settings(view).ucsName();
}

double OdDbAbstractViewportDataForDbObject::elevation(const OdRxObject* view) const
{
    return settings(view).elevation();
}

void OdDbAbstractViewportDataForDbObject::setElevation(OdRxObject* view, double elevation) const
{
    settings(view).setElevation(elevation);
}

// This and the other drafting getters go through `drafting`, not `settings`: an object without
// such settings answers with defaults where the camera getters would throw.
std::uint16_t OdDbAbstractViewportDataForDbObject::circleSides(const OdRxObject* viewport) const
{
    return drafting(viewport).circleSides();
}

bool OdDbAbstractViewportDataForDbObject::isSnapOn(const OdRxObject* viewport) const
{
    return drafting(viewport).isSnapOn();
}

OdGePoint2d OdDbAbstractViewportDataForDbObject::snapBase(const OdRxObject* viewport) const
{
    return drafting(viewport).snapBasePoint();
}

OdGeVector2d OdDbAbstractViewportDataForDbObject::snapIncrement(const OdRxObject* viewport) const
{
    return drafting(viewport).snapIncrement();
}

double OdDbAbstractViewportDataForDbObject::snapAngle(const OdRxObject* viewport) const
{
    return drafting(viewport).snapAngle();
}

bool OdDbAbstractViewportDataForDbObject::isUcsIconVisible(const OdRxObject* viewport) const
{
    return drafting(viewport).isUcsIconVisible();
}

bool OdDbAbstractViewportDataForDbObject::isUcsIconAtOrigin(const OdRxObject* viewport) const
{
    return drafting(viewport).isUcsIconAtOrigin();
}

// The base UCS is ignored, here and in the orthographic `setUcs`; the stored settings alone decide
// the result.
OdDb::OrthographicView OdDbAbstractViewportDataForDbObject::orthoUcs(const OdRxObject* view, const OdRxObject*) const
{
    return settings(view).orthoUcs();
}

void OdDbAbstractViewportDataForDbObject::setUcs(OdRxObject* view, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                                 const OdGeVector3d& yAxis) const
{
    settings(view).setUcs(origin, xAxis, yAxis);
}

// The stub is wrapped in an object id, and the stored settings report whether they accepted it.
bool OdDbAbstractViewportDataForDbObject::setUcs(OdRxObject* view, OdDbStub* ucsId) const
{
    return settings(view).setUcs(OdDbObjectId(ucsId));
}

bool OdDbAbstractViewportDataForDbObject::setUcs(OdRxObject* view, OdDb::OrthographicView orthoUcs,
                                                 const OdRxObject*) const
{
    return settings(view).setUcs(orthoUcs);
}

void OdDbAbstractViewportDataForDbObject::getUcs(const OdRxObject* view, OdGePoint3d& origin, OdGeVector3d& xAxis,
                                                 OdGeVector3d& yAxis) const
{
    settings(view).getUcs(origin, xAxis, yAxis);
}

bool OdDbAbstractViewportDataForDbObject::viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const
{
    const OdDbBlockTableRecordPtr block = shownBlock(view);
    OdGeExtents3d box;
    // A view outside a database, a block that cannot tell its extents and an empty box all give
    // false and leave the caller's box as it was. `zoomExtents` then gives up without moving the
    // camera.
    if (!block || block->getGeomExtents(box) != eOk || !box.isValidExtents())
        return false;
    // The block measures itself in its own world coordinates, but the protocol promises eye
    // coordinates.
    extents.set(box.minPoint(), box.maxPoint()).transformBy(worldToEye(view));
    return true;
}

OdRxObjectPtr OdDbAbstractViewportDataForDbObject::plotDataObject(const OdRxObject* view) const
{
    const OdDbLayoutPtr layout = owningLayout(as<OdDbObject>(view));
    if (!layout)
        return {};
    // Only a viewport that is not overall is handed over. The cast gives null for a table record,
    // so there, as for an overall viewport, the layout's settings apply.
    return OdRxObjectImpl<PlotData>::createObject(layout, asOverallViewport(view) ? nullptr : OdDbViewport::cast(view));
}

bool OdDbAbstractViewportDataForDbObject::applyPlotSettings(OdRxObject* destination, const OdRxObject* source) const
{
    // The source is asked through its own protocol and the destination is changed through its own,
    // so the two may be different kinds of view.
    const OdDbAbstractPlotDataPtr plot = OdAbstractViewPEPtr(source)->plotDataObject(source);
    if (!plot)
        return false;

    const OdAbstractViewPEPtr to = destination;
    // Hidden-line plotting overrides the shade plot type: with `plotHidden` true and `kRendered`
    // set, the destination still gets `kHiddenLine`.
    switch (plot->plotHidden() ? OdDbAbstractPlotData::kHidden : plot->shadePlot())
    {
    // Leaves the destination alone but still ends in true: the result says that there were plot
    // settings, not that something changed.
    case OdDbAbstractPlotData::kAsDisplayed:
        break;
    case OdDbAbstractPlotData::kWireframe:
        to->setRenderMode(destination, OdDb::kWireframe);
        break;
    case OdDbAbstractPlotData::kHidden:
        to->setRenderMode(destination, OdDb::kHiddenLine);
        break;
    // A render preset is not looked up; it is shaded just like `kRendered`.
    case OdDbAbstractPlotData::kRendered:
    case OdDbAbstractPlotData::kRenderPreset:
        to->setRenderMode(destination, OdDb::kGouraudShaded);
        break;
    case OdDbAbstractPlotData::kVisualStyle:
        // When the id does not lead to a visual style, the cast gives null and the destination
        // keeps both its mode and its style.
        if (const OdDbVisualStylePtr style = OdDbVisualStyle::cast(plot->shadePlotId().openObject()))
        {
            to->setRenderMode(destination, style->renderMode());
            to->setVisualStyle(destination, style->objectId());
        }
        break;
    }
    return true;
}

OdDbAnnotationScalePtr OdDbAbstractViewportDataForDbObject::annotationScale(const OdRxObject* view) const
{
    // A table record has no scale of its own here, so the database's current one is used; null
    // outside a database.
    const OdDbDatabase* database = as<OdDbObject>(view).database();
    return database ? database->getCANNOSCALE() : nullptr;
}

OdGePoint2d OdDbAbstractViewportDataForDbVpTabRec::lowerLeftCorner(const OdRxObject* view) const
{
    return as<OdDbViewportTableRecord>(view).lowerLeftCorner();
}

OdGePoint2d OdDbAbstractViewportDataForDbVpTabRec::upperRightCorner(const OdRxObject* view) const
{
    return as<OdDbViewportTableRecord>(view).upperRightCorner();
}

// Together with the two corner getters this gives table records a real place in the window, where
// the base class reports the full square from (0, 0) to (1, 1) and ignores a change.
void OdDbAbstractViewportDataForDbVpTabRec::setViewport(OdRxObject* view, const OdGePoint2d& lowerLeft,
                                                        const OdGePoint2d& upperRight) const
{
    OdDbViewportTableRecord& record = as<OdDbViewportTableRecord>(view);
    record.setLowerLeftCorner(lowerLeft);
    record.setUpperRightCorner(upperRight);
}

void OdDbAbstractViewportDataForDbViewport::frozenLayers(const OdRxObject* view, OdArray<OdDbStub*>& layerIds) const
{
    OdDbObjectIdArray frozen;
    as<OdDbViewport>(view).getFrozenLayerList(frozen);
    // Replaces what the array held. The copying `setView` depends on this: it fills the array from
    // the destination first, then lets a source that knows its frozen layers overwrite it.
    layerIds.assign(frozen.begin(), frozen.end());
}

void OdDbAbstractViewportDataForDbViewport::setFrozenLayers(OdRxObject* view, const OdArray<OdDbStub*>& layerIds) const
{
    OdDbViewport& viewport = as<OdDbViewport>(view);
    // Freezing only adds layers, so all are thawed first to make the result exactly the given
    // list. With layers 1 and 2 frozen and a list of 2 and 3, layer 1 would otherwise stay frozen.
    // An empty list thaws everything.
    viewport.thawAllLayersInViewport();
    viewport.freezeLayersInViewport(OdDbObjectIdArray(layerIds.begin(), layerIds.end()));
}

OdDbAnnotationScalePtr OdDbAbstractViewportDataForDbViewport::annotationScale(const OdRxObject* view) const
{
    return as<OdDbViewport>(view).annotationScale();
}

void OdDbAbstractViewportDataForDbViewport::setFieldWidth(OdRxObject* view, double width) const
{
    OdDbViewport& viewport = as<OdDbViewport>(view);
    // A viewport on the sheet keeps its frame: the requested width is dropped, and of the field's
    // size only the height stored by `setView` takes effect.
    if (!viewport.isOverall())
        return;
    viewport.setWidth(width);
    // Frame and field get the same size, so an overall viewport shows its sheet at one to one.
    viewport.setHeight(viewport.viewHeight());
}

// Grows the plot extents of an overall viewport by the frames of the other viewports on its sheet.
// `extentsValid` works both ways: on entry it tells whether `extents` already holds a box to
// extend, on return whether it holds a usable one. The return value is true on every path, so
// callers have to look at the flag.
bool oddbExtendPlotExtentsForOverallViewport(const OdAbstractViewPE* protocol, const OdRxObject* view,
                                             const OdDbViewport* viewport, OdGeBoundBlock3d& extents,
                                             bool& extentsValid, const OdGeMatrix3d* worldToEye)
{
    // For null, or a viewport that is not overall, both the box and the flag stay as they came.
    if (!asOverallViewport(viewport))
        return true;

    // A matrix from the caller takes precedence over the view's own camera.
    const OdGeMatrix3d toEye = worldToEye ? *worldToEye : protocol->worldToEye(view);
    OdGeExtents3d box = extentsValid ? extents.extents() : OdGeExtents3d();
    for (const OdDbObjectId& id : shownBlock(viewport)->viewportIds())
    {
        const OdDbViewportPtr other = id.openObject();
        OdGeExtents3d frame;
        // Overall viewports are passed over, the one being measured included, since their frames
        // are the view of the sheet and not something drawn on it. One that cannot be opened or
        // measured is skipped without failing the rest.
        if (!other || other->isOverall() || other->getGeomExtents(frame) != eOk)
            continue;
        // The collected box is in eye coordinates, so each frame is converted before it is merged.
        // With an identity matrix, a box from (2,2) to (6,5) and a frame from (0,0) to (4,3) give
        // (0,0) to (6,5).
        frame.transformBy(toEye);
        box.addExt(frame);
    }

    // A box shrunk to a single point counts as no extents, because it has no size to plot. In that
    // case `extents` is not written, and only the flag tells the caller to disregard it.
    extentsValid = box.isValidExtents() && !box.diagonal().isZeroLength();
    if (extentsValid)
        extents.set(box.minPoint(), box.maxPoint());
    return true;
}

void oddbAbstractViewportDataForDbViewportSetLimits(const OdDbViewport* viewport, OdGeBoundBlock3d& extents,
                                                    const OdGeMatrix3d& worldToEye)
{
    const OdDbBlockTableRecordPtr block = shownBlock(viewport);
    // There is no result to report a failure with, so a viewport outside a database ends in an
    // exception.
    if (!block)
        throw OdError(eNoDatabase);
    const OdDbLayoutPtr layout = block->getLayoutId().safeOpenObject();
    const OdGePoint2d& min = layout->getLIMMIN();
    const OdGePoint2d& max = layout->getLIMMAX();
    // The limits are a flat rectangle at height zero. Limits of (0,0) to (420,297), seen straight
    // from above with the target at (210,148.5) and no twist, become (-210,-148.5) to (210,148.5).
    extents.set({min.x, min.y, 0.0}, {max.x, max.y, 0.0}).transformBy(worldToEye);
}
