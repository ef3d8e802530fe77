/*
 * Binds a layout to a list of views and drives their updates. InitializeLayout clears the old
 * layout, makes a drawing context and has the layout helper set up the views, which come in
 * through createView and addView. Update hides unusable views, places the rest and draws those
 * that are not valid, between the BeginDeviceUpdate and EndDeviceUpdate of the concrete device.
 * Reactors hear about views and updates, and the database is told when drawing begins, ends or
 * fails. The palette is kept here as well, and its background entry is passed on to the drawing
 * context.
 */
#include "devices/WzVectorizeDeviceImpl.h"

#include "devices/WzDevicePlotFlagSetter.h"
#include "devices/WzVectorizeDeviceProperties.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzSettings.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/gi/OdGiPalettes.h"
#include "views/plotstyles/WzGiContextForDbDatabase.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kRgbMask = 0x00FFFFFF;

/// The rectangle of a device, whose y axis points down.
OdGsDCRectDouble DeviceRect(double width, double height)
{
    // The lower left corner comes first: 800 by 600 gives (0, 600) and (800, 0). Since y runs from
    // the height down to 0, GetDeviceHeight takes the absolute value.
    return {{0.0, height}, {width, 0.0}};
}

OdGsDCRectDouble RectOnDevice(const OdDbViewport& viewport, const OdGeMatrix3d& sheetToDevice)
{
    // The corners lie half the size away from the centre: a viewport of 4 by 2 centred at (5, 4)
    // spans (3, 3) to (7, 5) on the sheet, before the matrix turns that into device coordinates.
    const OdGePoint3d center(viewport.centerPoint().x, viewport.centerPoint().y, 0.0);
    const OdGeVector3d toCorner(viewport.width() / 2.0, viewport.height() / 2.0, 0.0);
    const OdGePoint3d lowerLeft = sheetToDevice * (center - toCorner);
    const OdGePoint3d upperRight = sheetToDevice * (center + toCorner);
    return {{lowerLeft.x, lowerLeft.y}, {upperRight.x, upperRight.y}};
}

bool DrawsViewportsFirst(const OdDbObjectId& layoutId)
{
    const OdDbLayoutPtr layout = layoutId.openObject();
    // If no layout opens, the answer is false, and UpdateViews draws the sheet before the
    // viewports.
    return layout && layout->drawViewportsFirst();
}

/// What the database does to get ready for drawing is nothing that the user could want to undo.
void NotifyUpdateBegin(CWzDatabase& database)
{
    database.disableUndoRecording(true);
    // The guard switches recording on again even when BeginUpdate throws.
    const auto enableUndo = qScopeGuard([&] { database.disableUndoRecording(false); });
    database.BeginUpdate();
}
} // namespace

template <class Base>
CWzVectorizeDeviceImpl<Base>::CWzVectorizeDeviceImpl()
    : m_properties(std::make_unique<CWzVectorizeDeviceProperties>(this)), m_renderEngine(WzSettings().renderEngine)
{
    // The call names its class because an override in a derived device cannot run during
    // construction. There is no drawing context yet, so this just fills the palette.
    CWzVectorizeDeviceImpl::SetPalette(odcmAcadPalette(kBlack));
}

template <class Base>
CWzVectorizeDeviceImpl<Base>::~CWzVectorizeDeviceImpl()
{
    // A view that somebody else still holds must not call back into a dead device.
    for (const CWzViewImplPtr& view : m_views)
        view->InitView(nullptr, nullptr, false);
    // The derived part of the device is already destroyed here, so a reactor must not reach for it
    // through the pointer it gets.
    m_reactors.forEach([this](CWzDeviceReactor& reactor) { reactor.RemovedFrom(this); });
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::AddDeviceReactor(CWzDeviceReactor* reactor)
{
    // Ignoring a second registration keeps AddedTo and RemovedFrom in pairs.
    if (!reactor || m_reactors.contains(reactor))
        return;
    m_reactors.add(reactor);
    reactor->AddedTo(this);
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::RemoveDeviceReactor(CWzDeviceReactor* reactor)
{
    if (!reactor || !m_reactors.contains(reactor))
        return;
    // The reactor leaves the list before it is told, and nothing here touches it after
    // RemovedFrom.
    m_reactors.remove(reactor);
    reactor->RemovedFrom(this);
}

template <class Base>
bool CWzVectorizeDeviceImpl<Base>::InitializeLayout(const OdDbObjectId& layoutId)
{
    try
    {
        DestroyLayout();
        // These two are assigned after DestroyLayout, which would clear them again.
        m_layoutId = layoutId;
        m_database = CWzDatabase::cast(layoutId.database());

        // The colour is read before the new context exists and set again once it does, so the
        // layout keeps the background that the device had.
        const std::uint32_t background = GetBackground();
        m_giContext = CWzGiContextForDbDatabase::createObject();
        m_giContext->disableLayoutHelperLinkReactors(true);
        m_giContext->enableGsModel(false);
        m_giContext->setDatabase(m_database.get(), true);
        m_giContext->setPlotGeneration(CWzDevicePlotFlagSetter::IsPlotGeneration(this));
        // Only now can the palette be chosen, since it depends on whether the context plots.
        setBackgroundColor(background);

        m_layoutHelper = OdDbGsManager::setupLayoutViews(layoutId, this, m_giContext);
        m_isLayoutValid = true;
    }
    catch (const OdError&)
    {
        // What was assigned before the exception stays. With a database but no layout helper,
        // Update returns before it draws.
        return false;
    }
    return true;
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::DestroyLayout()
{
    // Cleared before the views go, so that the layout counts as invalid even when erasing throws
    // and the rest is kept.
    m_isLayoutValid = false;
    try
    {
        eraseAllViews();
    }
    catch (const OdError&)
    {
        return; // the views that are left still need the layout
    }
    m_layoutHelper.release();
    m_giContext.release();
    m_database = nullptr;
    m_layoutId.setNull();
}

template <class Base>
OdDbObjectId CWzVectorizeDeviceImpl<Base>::GetLayoutId() const
{
    if (!m_layoutId.isNull())
        return m_layoutId;
    // A device with no layout of its own answers with the database's current one, or with a null
    // id when there is no database either.
    const CWzDatabase* database = GetWzDatabase();
    return database ? database->currentLayoutId() : OdDbObjectId();
}

template <class Base>
CWzDatabase* CWzVectorizeDeviceImpl<Base>::FindDatabase() const
{
    // The device's own database takes precedence over the context's. With neither a database nor a
    // context, this returns null.
    if (m_database || !m_giContext)
        return m_database.get();
    return CWzDatabase::cast(m_giContext->database());
}

template <class Base>
bool CWzVectorizeDeviceImpl<Base>::IsPaperLayoutActive()
{
    const CWzDatabase* database = GetWzDatabase();
    return database && !database->IsModelLayoutActive();
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::Update(double width, double height, bool initialUpdate)
{
    const CWzIncrementalTimerHelper timer(L"CWzVectorizeDeviceImpl::Update");

    HideUnusableViews();
    m_isInitialUpdate = initialUpdate;
    if (m_database && !m_layoutHelper)
        return; // the layout's set-up has failed

    Fire_UpdateStarted();
    PlaceViews(width, height);

    // While this is set, createView tells new views that they are born in the middle of an update.
    m_isUpdating = true;
    try
    {
        // This call is inside the try block so that FinishUpdate, and with it EndDeviceUpdate,
        // also runs when the start itself throws.
        this->BeginDeviceUpdate();
        DrawLayout();
    }
    catch (const OdEdCancel&)
    {
        // The device has called the update off.
    }
    catch (...)
    {
        FinishUpdate();
        throw;
    }
    FinishUpdate();
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::HideUnusableViews()
{
    for (const CWzViewImplPtr& view : m_views)
    {
        // A view with a window id of 0 or less is hidden unless it is the sheet. Nothing here
        // shows a hidden view again.
        const bool hasWindow = view->GetCadWindowId() >= 1 || view->IsPaperSpaceOverall();
        if (!hasWindow || !CWzViewportSnapShot::IsViewSettingsValid(view))
            view->hide();
    }
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::PlaceViews(double width, double height)
{
    onSize(DeviceRect(width, height));
    if (IsRegeneration())
    {
        // UpdateViews passes over valid views, so a regeneration first has to invalidate them all.
        for (const CWzViewImplPtr& view : m_views)
        {
            view->invalidate();
            view->InitializeLastRegenSnapShot();
        }
    }

    // What counts is the layout that this device shows, which for a plot need not be the database's current one.
    if (GetPaperSpaceOverallView())
        return UpdatePaperViewportsSize();
    for (const CWzViewImplPtr& view : m_views)
        view->setViewport(m_outputRect);
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::UpdatePaperViewportsSize()
{
    CWzView* sheet = GetPaperSpaceOverallView();
    if (!sheet)
        return;

    // Built from the sizes alone, so it starts at the origin wherever m_outputRect lies.
    const OdGsDCRectDouble wholeDevice = DeviceRect(GetDeviceWidth(), GetDeviceHeight());
    sheet->setViewport(wholeDevice);
    // The matrix depends on the sheet's viewport, so it is read after that has been set. An older
    // matrix would place the viewports for the previous size.
    const OdGeMatrix3d sheetToDevice = sheet->worldToDeviceMatrix();

    for (const CWzViewImplPtr& view : m_views)
    {
        if (view.get() == sheet)
            continue;
        // A view that fills the device, such as a maximized one, ignores its place on the sheet. A
        // view whose viewport object does not open keeps its rectangle.
        if (FillsDevice(*view))
            view->setViewport(wholeDevice);
        else if (const OdDbViewportPtr viewport = view->viewportObjectId().openObject())
            view->setViewport(RectOnDevice(*viewport, sheetToDevice));
    }
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::DrawLayout()
{
    CWzDatabase* database = GetWzDatabase();
    const auto notifyFailure = [database] {
        if (database)
            database->FailUpdate();
    };

    // The database gets EndUpdate after the views are drawn, or FailUpdate when anything in this
    // block throws, BeginUpdate included. An OdError stops here, so Update finishes normally;
    // other exceptions travel on to Update, which cleans up and rethrows them.
    try
    {
        if (database)
            NotifyUpdateBegin(*database);
        UpdateViews();
        if (database)
            database->EndUpdate();
    }
    catch (const OdError&)
    {
        notifyFailure();
    }
    catch (...)
    {
        notifyFailure();
        throw;
    }
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::UpdateViews()
{
    // What is drawn later covers what was drawn before, so the layout's setting decides whether
    // the sheet goes before or after its viewports.
    const bool sheetLast = DrawsViewportsFirst(GetLayoutId());
    const CWzViewPtr sheet = GetPaperSpaceOverallView();

    if (sheet && !sheetLast && !sheet->isValid())
        sheet->update();
    // By index and by reference count, because drawing may add and remove views.
    for (std::size_t index = 0; index < m_views.size(); ++index)
    {
        // The size is read again in each round, so a view that drawing appends still gets its turn
        // in this pass.
        const CWzViewPtr view = m_views[index];
        // Hidden and off-screen views are passed over without being drawn, so an invalid one waits
        // for an update in which it is shown.
        if (view != sheet && view->isVisible() && view->isViewportOnScreen() && !view->isValid())
            view->update();
    }
    if (sheet && sheetLast && !sheet->isValid())
        sheet->update();
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::FinishUpdate()
{
    // The flags are reset before the device and the reactors are told, so whatever they call finds
    // the device idle. A request to regenerate thus lasts for one update.
    m_isUpdating = false;
    m_isInitialUpdate = false;
    SetRegeneration(false);
    this->EndDeviceUpdate();
    Fire_UpdateFinished();
}

template <class Base>
OdGsViewPtr CWzVectorizeDeviceImpl<Base>::createView(const OdGsClientViewInfo* info, bool)
{
    const CWzViewImplPtr view = CWzViewImpl::createObject();
    // This binds the view to the device but does not list it; addView does that.
    view->InitView(this, info, m_isUpdating);
    Fire_ViewCreated(view);
    return view;
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::addView(OdGsView* view)
{
    const CWzViewImplPtr ownView = view;
    // A view that did not come from createView may have no device yet. It is bound with its own
    // client information before it is listed.
    if (!ownView->device())
    {
        OdGsClientViewInfo info;
        ownView->clientViewInfo(info);
        ownView->InitView(this, &info, false);
    }
    if (HasView(view))
        return;
    m_views.append(ownView);
    Fire_ViewAdded(ownView);
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::insertView(int index, OdGsView* view)
{
    // Unlike addView, this neither binds the view nor announces it, so the view should already
    // belong to the device.
    if (!HasView(view))
        m_views.insertAt(index, CWzViewImplPtr(view));
}

template <class Base>
bool CWzVectorizeDeviceImpl<Base>::eraseView(int index)
{
    // The smart pointer keeps the view alive during the removal. An index past the end gives null,
    // which is not in the list.
    const OdGsViewPtr view = viewAt(index);
    return eraseView(view.get());
}

template <class Base>
bool CWzVectorizeDeviceImpl<Base>::eraseView(OdGsView* view)
{
    // This reference keeps the view alive after the list lets go of it, for the unbinding and the
    // event below.
    const CWzViewImplPtr ownView = view;
    if (!m_views.remove(ownView))
        return false;
    ownView->InitView(nullptr, nullptr, false);
    Fire_ViewRemoved(ownView);
    return true;
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::eraseAllViews()
{
    // Going through eraseView unbinds and announces each view. An override must really shorten the
    // list, or this loop does not end.
    while (numViews() > 0)
        eraseView(numViews() - 1);
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::destroyView(OdGsView* view)
{
    // Nothing is freed here, since the views live by reference counting.
    Fire_ViewDestroyed(static_cast<CWzView*>(view));
}

template <class Base>
OdGsView* CWzVectorizeDeviceImpl<Base>::viewAt(int index)
{
    return index < numViews() ? m_views[index].get() : nullptr;
}

template <class Base>
template <class Predicate>
CWzViewImpl* CWzVectorizeDeviceImpl<Base>::FindView(Predicate matches) const
{
    const auto found = std::ranges::find_if(m_views, [&](const CWzViewImplPtr& view) { return matches(*view); });
    return found == m_views.end() ? nullptr : found->get();
}

template <class Base>
bool CWzVectorizeDeviceImpl<Base>::HasView(const OdGsView* view) const
{
    return FindView([view](const CWzView& candidate) { return &candidate == view; });
}

template <class Base>
CWzViewImpl* CWzVectorizeDeviceImpl<Base>::FindActiveView() const
{
    // A single view is active without asking the database, unless it is an overall view.
    if (m_views.size() == 1)
        return m_views[0]->IsOverall() ? nullptr : m_views[0].get();

    const CWzDatabase* database = GetWzDatabase();
    if (!database)
        return nullptr;
    // Among several views the database decides; the result is null when none of them shows its
    // active viewport.
    const OdDbObjectId activeId = database->GetActiveViewportId(OdDbObjectId::kNull);
    return FindView([&](const CWzView& view) { return view.viewportObjectId() == activeId; });
}

template <class Base>
CWzView* CWzVectorizeDeviceImpl<Base>::GetWzViewByCadWindowId(std::int16_t windowId)
{
    return FindView([windowId](const CWzView& view) { return view.GetCadWindowId() == windowId; });
}

template <class Base>
CWzView* CWzVectorizeDeviceImpl<Base>::GetPaperSpaceOverallView()
{
    return FindView([](const CWzView& view) { return view.IsPaperSpaceOverall(); });
}

template <class Base>
CWzView* CWzVectorizeDeviceImpl<Base>::HitTest(const OdGsDCPoint& point)
{
    // A single view is hit wherever the point lies, with no test of its bounds.
    if (m_views.size() == 1)
        return m_views[0];

    const auto isViewportAtPoint = [&](const CWzView& view) {
        return !view.IsOverall() && !view.IsPaperSpaceOverall() && view.pointInViewport(OdGePoint2d(point.x, point.y));
    };
    // The active view is asked first, so it keeps a point where viewports overlap. Among the
    // others, the first visible one in list order wins.
    if (CWzView* active = GetActiveWzView(); active && isViewportAtPoint(*active))
        return active;
    if (CWzView* hit = FindView([&](const CWzView& view) { return view.isVisible() && isViewportAtPoint(view); }))
        return hit;
    // A point beside all viewports belongs to the sheet on a paper layout, and to no view in model
    // space.
    return IsPaperLayoutActive() ? GetPaperSpaceOverallView() : nullptr;
}

template <class Base>
OdGsViewPtr CWzVectorizeDeviceImpl<Base>::GetOverallView()
{
    // The cast gives null when the helper is not that of a paper layout, and so does an empty
    // helper.
    const OdGsPaperLayoutHelperPtr paper = OdGsPaperLayoutHelper::cast(m_layoutHelper);
    return paper ? paper->overallView() : nullptr;
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::onSize(const OdGsDCRectDouble& outputRect)
{
    if (!m_outputRect.isEqualTo(outputRect))
        m_outputRect = outputRect;
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::getSize(OdGsDCRect& outputRect) const
{
    outputRect = wzRoundToDCRect(m_outputRect);
}

template <class Base>
double CWzVectorizeDeviceImpl<Base>::GetDeviceWidth() const
{
    return std::abs(m_outputRect.width());
}

template <class Base>
double CWzVectorizeDeviceImpl<Base>::GetDeviceHeight() const
{
    return std::abs(m_outputRect.height());
}

template <class Base>
bool CWzVectorizeDeviceImpl<Base>::GetPlotArea(OdGsDCRectDouble* area) const
{
    // The argument may be null when a caller merely wants to know whether an area is set. Without
    // one, the caller's rectangle stays untouched.
    if (m_plotArea && area)
        *area = *m_plotArea;
    return m_plotArea.has_value();
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::SetPlotArea(const OdGsDCRectDouble& area)
{
    // An area without a positive width and height removes the setting: 0 by 200 leaves the device
    // with no plot area.
    m_plotArea = area.width() > 0.0 && area.height() > 0.0 ? std::optional(area) : std::nullopt;
}

template <class Base>
OdSmartPtr<OdRxDictionary> CWzVectorizeDeviceImpl<Base>::properties()
{
    return m_properties.get();
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::getSnapShot(OdSmartPtr<OdGiRasterImage>&, const OdGsDCRect&)
{
    throw OdError(eNotImplementedYet);
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::SetPalette(const std::uint32_t* palette)
{
    // A caller may pass the device's own array, which needs no copying; the context still gets the
    // background.
    if (palette != m_palette.data())
        std::copy_n(palette, kPaletteSize, m_palette.begin());
    if (m_giContext)
        m_giContext->setPaletteBackground(m_palette[kBackgroundIndex]);
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::SetBackground(std::uint32_t color, bool)
{
    // The plot flag makes no difference here; a device with a palette for plotting overrides this.
    SetPaletteWithBackground(odcmAcadPalette(color), color);
}

template <class Base>
void CWzVectorizeDeviceImpl<Base>::SetPaletteWithBackground(const std::uint32_t* standardPalette,
                                                            std::uint32_t background)
{
    std::array<std::uint32_t, kPaletteSize> palette;
    // Each entry takes its colour from the standard palette and its top byte from the background:
    // 0x00FF0000 with background 0xFF202020 becomes 0xFFFF0000.
    for (std::size_t index = 0; index < kPaletteSize; ++index)
        palette[index] = (standardPalette[index] & kRgbMask) | (background & ~kRgbMask);
    // This replaces whatever the standard palette holds at the background's index, so the
    // requested colour is kept exactly.
    palette[kBackgroundIndex] = background;
    SetPalette(palette.data());
}

template <class Base>
bool CWzVectorizeDeviceImpl<Base>::setBackgroundColor(std::uint32_t color)
{
    SetBackground(color);
    return true;
}

template <class Base>
const std::uint32_t* CWzVectorizeDeviceImpl<Base>::getLogicalPalette(int& count) const
{
    count = int(kPaletteSize);
    return GetPalette();
}

// The member templates are defined in this source file, so a further base class needs its own line
// here, or its users will not link.
template class CWzVectorizeDeviceImpl<CWzBitmapDevice>;
template class CWzVectorizeDeviceImpl<CWzDisplayDevice>;
template class CWzVectorizeDeviceImpl<CWzVectorizeDevice>;
