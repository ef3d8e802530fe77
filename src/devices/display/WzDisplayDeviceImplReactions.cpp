/// How the display device follows its database.
#include "common/WzCustomEvent.h"
#include "devices/WzDisplayDeviceImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzDatabase.h"
#include "sdk/db/OdDbHostAppServices.h"
#include "sdk/db/entities/scene/OdAveModule.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/gs/OdAbstractViewPE.h"
#include "sdk/rx/OdRxIterator.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace
{
/// A viewport whose view is no higher than this shows nothing.
constexpr double kZeroViewHeight = 1e-10;
// Floor for a fitted view height. A drawing that is flat in y, say from 3 to 3, has a height of 0
// and gets 1e-5 instead, which is above kZeroViewHeight, so the viewport still counts as one that
// shows something.
constexpr double kLeastViewHeight = 1e-5;

bool IsCurrentLayout(const OdDbDatabase& database, const OdDbObject& layout)
{
    return layout.objectId() == database.currentLayoutId();
}

/// A negative view height asks for that of the drawing's extents.
void FitViewHeightToDrawing(OdDbViewport& viewport, const OdDbDatabase& database)
{
    // Without valid extents there is no height to fit, and the viewport keeps its negative one.
    const OdGeExtents3d extents(database.getEXTMIN(), database.getEXTMAX());
    if (!extents.isValidExtents())
        return;
    // The setter needs the viewport open for writing, and it may have come here open for reading.
    viewport.upgradeOpen();
    // Extents from y = 10 to y = 60 give a view height of 50.
    viewport.setViewHeight(std::max(extents.maxPoint().y - extents.minPoint().y, kLeastViewHeight));
}

void GiveLights(OdGsView& view, const OdDbDatabase& database)
{
    // The lights come from a module loaded on demand; if it cannot be had, the view goes without
    // them.
    const OdAveModulePtr renderEnvironment = odrxDynamicLinker()->loadModule(L"UJ_Ave", true);
    if (!renderEnvironment)
        return;

    OdRxObjectPtrArray lights;
    renderEnvironment->getLights(&database, lights);
    if (lights.empty())
        return;
    // The iterator takes over the array, so lights must not be used from here on.
    OdRxIterator iterator(std::move(lights));
    view.initLights(&iterator);
}

/// Drops what the model has cached for a view and the viewport's new settings make stale. True when the view keeps
/// its line of sight.
bool ClearCacheForChange(CWzGsModelImpl* model, const CWzView& view, const OdDbViewSettings& settings)
{
    // The two vectors may point opposite ways, so the test is for parallel and not for equal
    // directions. A camera at (0, 0, 1) aimed at the origin gives (0, 0, -1), which still matches
    // a view direction of (0, 0, 1).
    const bool isParallel = (view.target() - view.position()).isParallelTo(settings.viewDirection());
    // This has to run before the new settings reach the view. After setView or initGsView both
    // comparisons would find no difference, and the stale graphics would stay cached.
    if (model)
        model->ClearViewportCache(&view, !isParallel, int(view.mode()) != int(settings.renderMode()));
    return isParallel;
}

// Compares the up vector in the newest history entry with the one the view has now. An empty
// history counts as no twist, and testing for it first also keeps the unsigned historySize - 1
// from wrapping round.
bool WasTwisted(const CWzViewImpl& view)
{
    const std::size_t historySize = view.GetViewportHistorySize();
    return historySize != 0 && view.GetViewportHistory(historySize - 1).GetUpVector() != view.upVector();
}
} // namespace

// Decides whether a viewport concerns this device at all. A paper viewport belongs if its owner is
// the block of the layout shown; a tiled viewport record belongs if that block is model space. So
// with a sheet shown the tiled records are turned down, and with model space shown the viewports
// of the sheets are.
bool CWzDisplayDeviceImpl::IsViewportOfShownLayout(const OdDbObject& object) const
{
    const bool isPaperViewport = object.isKindOf(OdDbViewport::desc());
    if (!LayoutHelper() || !(isPaperViewport || object.isKindOf(OdDbViewportTableRecord::desc())))
        return false;

    // The second argument lets an erased layout be opened too, as the question may come up while
    // objects are being erased.
    const OdDbLayoutPtr layout = LayoutHelper()->layoutId().safeOpenObject(OdDb::kForRead, true);
    return layout->getBlockTableRecordId() == (isPaperViewport ? object.ownerId() : Database()->getModelSpaceId());
}

// Finds the view by the id of its viewport, or gives null if there is none. The view still belongs
// to the device, so the pointer must not be kept past its removal.
CWzViewImpl* CWzDisplayDeviceImpl::ViewOf(const OdDbObject& viewport) const
{
    const auto found = std::ranges::find(Views(), viewport.objectId(), &CWzViewImpl::viewportObjectId);
    return found == Views().end() ? nullptr : found->get();
}

void CWzDisplayDeviceImpl::objectAppended(const OdDbDatabase* database, const OdDbObject* object)
{
    if (IsViewportOfShownLayout(*object))
        OnViewportCreated(object);
    if (CWzGsModelImpl* model = Model())
        model->ObjectAppended(database, object);
    InvalidateAllViewports();
}

void CWzDisplayDeviceImpl::objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased)
{
    // A layout that is not current has nothing on display, so its erasure costs no redraw.
    if (object->isKindOf(OdDbLayout::desc()) && !IsCurrentLayout(*database, *object))
        return;

    // The notice also comes with erased false, when an erasure is taken back; the viewport then
    // needs a new view, since its old one was removed on erasure.
    if (IsViewportOfShownLayout(*object))
        erased ? OnViewportDestroyed(object) : OnViewportCreated(object);
    if (CWzGsModelImpl* model = Model())
        model->ObjectErased(database, object, erased);
    InvalidateAllViewports();
}

// Notes the state before an edit, since objectModified sees only the state after it. The two notes
// are the visibility of annotations in the current layout and the annotation scale of a viewport.
void CWzDisplayDeviceImpl::objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object)
{
    if (const auto* layout = dynamic_cast<const OdDbLayout*>(object))
    {
        if (IsCurrentLayout(*database, *layout))
            m_wereAnnotationsVisible = layout->annoAllVisible();
    }
    else if (const auto* viewport = dynamic_cast<const OdDbViewport*>(object))
    {
        // emplace leaves an existing entry alone. If a viewport is opened twice before the change
        // is handled, going from scale A to B to C, the entry still says A and the comparison is
        // with the true starting point.
        if (const OdDbAnnotationScalePtr scale = viewport->annotationScale())
            m_earlierAnnotationScales.emplace(viewport->objectId(), scale->uniqueIdentifier());
    }
}

void CWzDisplayDeviceImpl::objectModified(const OdDbDatabase* database, const OdDbObject* object)
{
    // Erased objects are dealt with in objectErased.
    if (object->isErased())
        return;

    CWzGsModelImpl* model = Model();
    if (const auto* viewport = dynamic_cast<const OdDbViewport*>(object))
    {
        // Comes before the layout test, so that the noted scale is used up even for viewports of
        // layouts that are not shown.
        ApplyAnnotationScale(*viewport);
        if (IsViewportOfShownLayout(*object))
            OnViewportModified(object);
        if (model && LayoutHelper())
            model->ObjectModified(database, object);
    }
    else if (object->isKindOf(OdDbViewportTableRecord::desc()))
    {
        if (IsViewportOfShownLayout(*object))
            OnViewportModified(object);
    }
    else if (const auto* layout = dynamic_cast<const OdDbLayout*>(object))
    {
        if (IsCurrentLayout(*database, *layout))
            ApplyLayoutChanges(*layout);
    }
    else
    {
        if (model)
            model->ObjectModified(database, object);
        InvalidateAllViewports();
    }
}

void CWzDisplayDeviceImpl::ApplyAnnotationScale(const OdDbViewport& viewport)
{
    // Taking the entry out, not just reading it, lets the next edit note its own starting scale.
    // An empty handle means that no scale was noted.
    const auto earlier = m_earlierAnnotationScales.extract(viewport.objectId());
    if (!earlier)
        return;

    const OdDbAnnotationScalePtr scale = viewport.annotationScale();
    CWzGsModelImpl* model = Model();
    // A viewport that has lost its scale counts as changed. Testing for null first also keeps the
    // next call off a null pointer.
    if (model && (!scale || scale->uniqueIdentifier() != earlier.mapped()))
        model->ApplyCANNOSCALEChanges(viewport.objectId());
}

void CWzDisplayDeviceImpl::ApplyLayoutChanges(const OdDbLayout& layout)
{
    // The right-hand side was noted by objectOpenedForModify, when this layout was opened for the
    // edit.
    if (layout.annoAllVisible() != m_wereAnnotationsVisible)
    {
        if (CWzGsModelImpl* model = Model())
            model->InvalidateAnnotativeGraphics();
        InvalidateAllViewports();
    }
    // The database may be edited from another thread; the redraw is requested only from the
    // application's main thread.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        wzPostRedrawRequest(m_document);
}

// Gives a viewport its view, if it may show. It serves appended viewports, those whose erasure is
// taken back, and, through OnViewportModified, paper viewports that had no view so far. Without a
// drawing context or layout helper there is nothing to attach a view to.
void CWzDisplayDeviceImpl::OnViewportCreated(OdDbObjectPtr object)
{
    if (!userGiContext() || !LayoutHelper())
        return;

    if (const OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(object))
    {
        if (!record->isActive())
            return;
        AddTiledView(*record);
    }
    else if (const OdDbViewportPtr viewport = OdDbViewport::cast(object);
             viewport && viewport->isOn() && std::abs(viewport->viewHeight()) > kZeroViewHeight)
    {
        // Only the helper of a sheet can take paper viewports; for a model-space helper the cast
        // gives null.
        const OdGsPaperLayoutHelperPtr helper = OdGsPaperLayoutHelper::cast(LayoutHelper());
        if (!helper)
            return;
        if (viewport->viewHeight() < 0.0)
            FitViewHeightToDrawing(*viewport, *Database());
        helper->addViewport(viewport);
    }
    InvalidateSheetAndTrackers();
}

void CWzDisplayDeviceImpl::AddTiledView(const OdDbViewportTableRecord& record)
{
    OdGsClientViewInfo info;
    OdSmartPtr<OdGiContextForDbDatabase>(userGiContext())->fillGsClientViewInfo(record.objectId(), info);

    const OdGsViewPtr view = createView(&info, false);
    addView(view);
    OdAbstractViewPEPtr(view)->setView(view, &record);
    ShowModelSpace(*view);
}

// Fills a new tiled view with model space and sets it up for screen or plot. It relies on the
// context and layout helper that OnViewportCreated has tested.
void CWzDisplayDeviceImpl::ShowModelSpace(OdGsView& view)
{
    const CWzDatabase& database = *Database();
    const bool isPlotting = userGiContext()->isPlotGeneration();

    // Passing the helper's model lets the view use the graphics cached there.
    view.add(database.getModelSpaceId().safeOpenObject(), LayoutHelper()->gsModel());
    view.setLineweightToDcScale(0.0);
    if (!isPlotting && database.getLWDISPLAY())
    {
        OdArray<std::uint8_t> pixelWidths;
        GetModelLineWeights(pixelWidths, database.appServices()->getLWDISPSCALE());
        view.setLineweightEnum(std::int32_t(pixelWidths.size()), pixelWidths.data());
    }
    view.setViewportBorderVisibility(false);
    GiveLights(view, database);
    // The corners are fractions of the device, so a plotted view covers the whole of it, wherever
    // its tile lies on screen.
    if (isPlotting)
        view.setViewport(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0));
}

void CWzDisplayDeviceImpl::OnViewportModified(OdDbObjectPtr object)
{
    if (!object || object->isErased())
        return;
    // Done before the view is looked up, so a node goes stale even if its viewport has no view.
    if (auto* node = static_cast<CWzGsNodeImpl*>(object->gsNode()))
        node->Invalidate(nullptr);

    CWzViewImpl* view = ViewOf(*object);
    // A viewport that came off or without a view height has no view yet; now that it may show, it gets one as a new
    // viewport would.
    if (!view && object->isKindOf(OdDbViewport::desc()))
        return OnViewportCreated(object);
    if (!view)
        return;

    if (const OdDbViewportPtr viewport = OdDbViewport::cast(object))
    {
        UpdatePaperView(*view, *viewport);
    }
    else if (const OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(object))
    {
        // The view still has its old settings here; the next line overwrites them.
        ClearCacheForChange(Model(), *view, *record);
        OdAbstractViewPEPtr(view)->setView(view, record);
    }

    view->InvalidateViewportRegion();
    view->invalidate();
    ReloadPlotStyles();
    InvalidateSheetAndTrackers();
}

// Brings an existing view of a sheet in line with its viewport. Everything that compares old and
// new comes before initGsView, which loads the new settings.
void CWzDisplayDeviceImpl::UpdatePaperView(CWzViewImpl& view, const OdDbViewport& viewport)
{
    const OdGsPaperLayoutHelperPtr helper = LayoutHelper();
    CWzGsModelImpl* model = Model();
    if (ClearCacheForChange(model, view, viewport) && model && WasTwisted(view))
        model->InvalidatePaperOrientatedGraphics(&view);

    helper->initGsView(&view, &viewport);
    // A viewport that is switched off keeps its view, merely hidden, so it can be shown again
    // without building a new one. The view of the whole sheet stays visible even if its viewport
    // is off.
    if (viewport.isOn() || view.IsPaperSpaceOverall())
        view.show();
    else
        view.hide();
}

void CWzDisplayDeviceImpl::OnViewportDestroyed(OdDbObjectPtr object)
{
    // The maximized view is let go before eraseView, so that the device does not go on referring
    // to a view it has removed.
    if (m_maximizedView && m_maximizedView->viewportObjectId() == object->objectId())
        SetMaximizedView(nullptr);

    if (CWzViewImpl* view = ViewOf(*object))
    {
        LayoutHelper()->eraseView(view);
        InvalidateSheetAndTrackers();
    }
}

void CWzDisplayDeviceImpl::InvalidateSheetAndTrackers()
{
    if (CWzView* sheet = SheetView())
        sheet->invalidate();
    InvalidateStaticTrackersPicture();
}

// Runs a change on the model and then redraws all viewports. Without a model neither happens, so
// this suits changes that affect recorded graphics, not those that affect only the drawing pass.
template <class Change>
void CWzDisplayDeviceImpl::ChangeModelAndRedraw(Change change)
{
    if (CWzGsModelImpl* model = Model())
    {
        change(*model);
        InvalidateAllViewports();
    }
}

void CWzDisplayDeviceImpl::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    CWzGsModelImpl* model = Model();
    if (!model || name != QLatin1String("CVPORT"))
        return;
    // The flags are those of ClearCacheForChange: the view is treated as if its direction had
    // changed and its render mode had not.
    if (const CWzView* view = Database()->GetWzView(Database()->GetActiveViewportId(OdDbObjectId::kNull)))
        model->ClearViewportCache(view, true, false);
}

void CWzDisplayDeviceImpl::headerSysVar_ANNOALLVISIBLE_Changed(const OdDbDatabase*)
{
    ChangeModelAndRedraw([](CWzGsModelImpl& model) { model.InvalidateAnnotativeGraphics(); });
}

void CWzDisplayDeviceImpl::headerSysVar_ATTMODE_Changed(const OdDbDatabase*)
{
    ChangeModelAndRedraw([](CWzGsModelImpl& model) { model.ApplyATTMODEChanges(nullptr); });
}

void CWzDisplayDeviceImpl::headerSysVar_CANNOSCALE_Changed(const OdDbDatabase*)
{
    // The null id stands in place of the single viewport that ApplyAnnotationScale names.
    ChangeModelAndRedraw([](CWzGsModelImpl& model) { model.ApplyCANNOSCALEChanges(OdDbObjectId::kNull); });
}

// The variables below belong to the drawing, so they make the graphics of every view stale, not only of the active
// one: a sheet's viewports, and the views of other windows on the same model, show them too.

/// Texts record the backdrop of their fields with their own graphics.
void CWzDisplayDeviceImpl::headerSysVar_FIELDDISPLAY_Changed(const OdDbDatabase*)
{
    ChangeModelAndRedraw([](CWzGsModelImpl& model) { model.ApplyFIELDDISPLAYChanges(nullptr); });
}

void CWzDisplayDeviceImpl::headerSysVar_FILLMODE_Changed(const OdDbDatabase*)
{
    // The model reports whether the change affected it, and the redraw is spared if not.
    if (CWzGsModelImpl* model = Model(); model && model->ApplyFILLMODEChanges(nullptr))
        InvalidateAllViewports();
}

/// Each pass lays out the dashes anew, so the recorded graphics stand; only the pictures that the views keep are stale.
void CWzDisplayDeviceImpl::headerSysVar_LTSCALE_Changed(const OdDbDatabase*)
{
    InvalidateAllViewports();
}

/// Whether model-space dashes follow the annotation scale is also decided in each pass.
void CWzDisplayDeviceImpl::headerSysVar_MSLTSCALE_Changed(const OdDbDatabase*)
{
    InvalidateAllViewports();
}

/// Each pass sets its line weights up anew from the variable.
void CWzDisplayDeviceImpl::headerSysVar_LWDISPLAY_Changed(const OdDbDatabase*)
{
    InvalidateAllViewports();
}

/// Each pass frames the images anew, so here too only the pictures that the views keep are stale.
void CWzDisplayDeviceImpl::headerSysVar_IMAGEFRAME_Changed(const OdDbDatabase*)
{
    InvalidateAllViewports();
}

/// The underlays draw their frames themselves in each pass, and keep nothing of them in the recorded graphics.
void CWzDisplayDeviceImpl::headerSysVar_PDFFRAME_Changed(const OdDbDatabase*)
{
    InvalidateAllViewports();
}

/// Each pass decides anew whether outline fonts are filled, even for the texts that the cache holds.
void CWzDisplayDeviceImpl::headerSysVar_TEXTFILL_Changed(const OdDbDatabase*)
{
    InvalidateAllViewports();
}

void CWzDisplayDeviceImpl::ApplyPointStyle()
{
    // The null view means that the change is not confined to one view.
    ChangeModelAndRedraw([](CWzGsModelImpl& model) { model.ApplyPointStyleChanges(nullptr); });
}

void CWzDisplayDeviceImpl::headerSysVar_QTEXTMODE_Changed(const OdDbDatabase* database)
{
    if (CWzGsModelImpl* model = Model(); model && !database->isUndoing())
        model->ApplyQTEXTMODEChanges(nullptr);
}

void CWzDisplayDeviceImpl::headerSysVar_SPLFRAME_Changed(const OdDbDatabase*)
{
    ChangeModelAndRedraw([](CWzGsModelImpl& model) { model.ApplySPLFRAMEChanges(nullptr); });
}

void CWzDisplayDeviceImpl::headerSysVar_WIPEOUTFRAME_Changed(const OdDbDatabase*)
{
    ChangeModelAndRedraw([](CWzGsModelImpl& model) { model.ApplyWIPEOUTFRAMEChanged(); });
}

void CWzDisplayDeviceImpl::headerSysVar_XCLIPFRAME_Changed(const OdDbDatabase*)
{
    ChangeModelAndRedraw([](CWzGsModelImpl& model) { model.ApplyXCLIPFRAMEChanged(); });
}
