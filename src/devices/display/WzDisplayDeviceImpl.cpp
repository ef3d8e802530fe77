/// The display device's life, layout, updates and saved state.
#include "devices/WzDisplayDeviceImpl.h"

#include "common/WzCustomEvent.h"
#include "devices/windows/WzDeviceWindow.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzDocument.h"
#include "kernel/WzFiler.h"
#include "kernel/WzGsDataSerializer.h"
#include "kernel/WzSettings.h"
#include "os/WzTickCount.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/gs/OdAbstractViewPE.h"
#include "views/plotstyles/WzGiContextForDbDatabase.h"
#include "views/plotstyles/WzPlotStyleCache.h"

#include <QScopeGuard>
#include <QThread>
#include <QWidget>

#include <cmath>

namespace
{
/// Milliseconds after the end of a redraw during which another is dropped.
constexpr std::uint32_t kRedrawInterval = 50;
// The first character of a saved record. `Load` refuses a stream that starts with anything else
// before it reads the count.
constexpr char kRecordTag = 'S';
constexpr OdResult kRecordFailure = eNotApplicable;

// The block editor and the block test come before the kind of layout. Without a document only the
// layout decides.
std::uint32_t BackgroundFor(const CWzDocument* document, bool isModelLayout)
{
    if (document && (document->State().insideBlockEditor || document->State().insideBlockTest))
        return WzSettings().editorBackgroundColor;
    return isModelLayout ? WzSettings().modelBackgroundColor : WzSettings().paperBackgroundColor;
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, whereas rounding away from zero
// would give -3.
int RoundHalfUp(double value)
{
    return odgsRoundToPixel(std::floor(value + 0.5));
}
} // namespace

CWzDisplayDeviceImpl::CWzDisplayDeviceImpl(CWzDocument* document) : m_document(document)
{
    if (const CWzDatabase* database = Database())
        database->addReactor(this);
}

CWzDisplayDeviceImpl::~CWzDisplayDeviceImpl()
{
    // Needs the display context, so it must come before the context is dropped on the next line.
    ShrinkGLData();
    SetDisplayContext(nullptr);
    if (const CWzDatabase* database = Database())
        database->removeReactor(this);
    // Somebody else may still hold a view.
    for (const CWzViewImplPtr& view : Views())
        view->RemoveViewReactor(this);
}

void CWzDisplayDeviceImpl::SetDisplayContext(CWzDisplayContext* context)
{
    // Another device may have taken the window over meanwhile, and its link must stay. So the old
    // window is cleared only while it still points here.
    if (auto* window = dynamic_cast<CWzDeviceWindow*>(m_displayContext); window && window->GetDisplayDevice() == this)
        window->SetDisplayDevice(nullptr);
    m_displayContext = context;
    if (auto* window = dynamic_cast<CWzDeviceWindow*>(m_displayContext))
        window->SetDisplayDevice(this);
}

// The display context's window comes first, then the document's. The result may be null, which
// `ScheduleRepaint` and `Redraw` check for.
QWidget* CWzDisplayDeviceImpl::Widget() const
{
    if (QWidget* widget = m_displayContext ? m_displayContext->GetOverallWindow() : nullptr)
        return widget;
    return m_document ? m_document->GetViewWidget() : nullptr;
}

CWzDatabase* CWzDisplayDeviceImpl::Database() const
{
    return m_document ? m_document->GetWzDatabase() : nullptr;
}

CWzGsModelImpl* CWzDisplayDeviceImpl::Model() const
{
    return CWzGsModelImpl::Of(Database());
}

CWzGLPlatformContextImpl* CWzDisplayDeviceImpl::PlatformContext() const
{
    return m_displayContext ? static_cast<CWzGLPlatformContextImpl*>(m_displayContext->GetGLPlatformContext())
                            : nullptr;
}

CWzViewImpl* CWzDisplayDeviceImpl::SheetView() const
{
    return static_cast<CWzViewImpl*>(const_cast<CWzDisplayDeviceImpl*>(this)->GetPaperSpaceOverallView());
}

QSize CWzDisplayDeviceImpl::DeviceSize() const
{
    return {RoundHalfUp(GetDeviceWidth()), RoundHalfUp(GetDeviceHeight())};
}

// Uses the display context unchecked, so callers that may run without one have to test for it
// first, as `onSize` does.
QSize CWzDisplayDeviceImpl::GLSize() const
{
    return {m_displayContext->GetGLWidth(), m_displayContext->GetGLHeight()};
}

CWzMutex::Locker CWzDisplayDeviceImpl::lockPainting()
{
    return m_displayContext ? m_displayContext->lockPainting() : CWzMutex::Locker();
}

bool CWzDisplayDeviceImpl::InitializeLayout(const OdDbObjectId& layoutId)
{
    const CWzDatabasePtr database = layoutId.database();
    const OdDbLayoutPtr layout = layoutId.safeOpenObject();
    const std::uint32_t background =
        BackgroundFor(m_document, layout->getBlockTableRecordId() == database->getModelSpaceId());
    // Wipeouts and the backdrops of texts are cached in the background's colour, which an earlier device may have set.
    if (CWzGsModelImpl* model = Model(); model && (background != GetBackground() || !IsStateValid()))
        model->InvalidatePlotDependentGraphics(nullptr);
    // Must follow the comparison above, which needs the previous colour from `GetBackground`.
    SetBackground(background);

    const bool isSetUp = Base::InitializeLayout(layoutId);
    // The kept picture shows the trackers of the views that have just gone.
    InvalidateStaticTrackersPicture();
    wzPostRedrawRequest(m_document);
    return isSetUp;
}

void CWzDisplayDeviceImpl::DestroyLayout()
{
    // Must come first: the maximized view is erased through the layout helper, which is null once
    // the layout is gone.
    SetMaximizedView(nullptr);
    Base::DestroyLayout();
}

void CWzDisplayDeviceImpl::addView(OdGsView* view)
{
    Base::addView(view);
    CWzViewImplPtr(view)->AddViewReactor(this);
}

bool CWzDisplayDeviceImpl::eraseView(OdGsView* view)
{
    // Null leaves here, before any reactor or context is touched.
    const CWzViewImplPtr ownView = view;
    if (!ownView)
        return false;

    ownView->RemoveViewReactor(this);
    // A view's picture frees its textures as it dies.
    if (PlatformContext())
        m_displayContext->makeCurrent();
    return Base::eraseView(view);
}

void CWzDisplayDeviceImpl::onSize(const OdGsDCRectDouble& outputRect)
{
    // Read before the base class stores the new rectangle, or the comparison below would find no
    // change.
    const QSize oldSize = DeviceSize();
    Base::onSize(outputRect);
    // A picture drawn with OpenGL has the GL pixels that it was drawn at. A window on a screen of another density, or
    // one that draws a thumbnail, has as many device pixels as before but not as many GL pixels.
    const QSize glSize = m_displayContext ? GLSize() : QSize();
    // Stores the new GL size and compares the old one with it. A window of 800 by 600 that moves
    // to a screen of double density goes from 800 by 600 to 1600 by 1200 GL pixels, so the views
    // are drawn anew although `DeviceSize` is unchanged. Without a display context the size is the
    // same invalid `QSize` each time, and only the device size counts.
    if (std::exchange(m_placedGLSize, glSize) != glSize)
        InvalidateAllViewports();
    else if (DeviceSize() != oldSize)
        InvalidateStaticTrackersPicture();
}

void CWzDisplayDeviceImpl::SetMaximizedView(CWzView* view)
{
    const CWzViewPtr source = view; // it may be the maximized view itself
    // A clone, because its size and centre are changed below and the drawing's own viewport must
    // keep its values.
    const OdDbViewportPtr viewport = source ? source->viewportObjectId().safeOpenObject()->clone() : nullptr;
    // Stays null when there is no source or no layout. The function then only removes the present
    // maximized view.
    const OdGsPaperLayoutHelperPtr helper = source ? LayoutHelper() : nullptr;

    if (m_maximizedView)
    {
        LayoutHelper()->eraseView(m_maximizedView);
        m_maximizedView.release();
    }
    if (!helper)
        return;

    OdGsClientViewInfo info;
    source->clientViewInfo(info);
    m_maximizedView = Base::createView(&info, true);
    helper->addView(m_maximizedView);
    OdAbstractViewPEPtr(m_maximizedView)->setView(m_maximizedView, source);
    ShowModelSpace(*m_maximizedView);

    // The viewport takes the device's size and is centred on the origin, so that the new view
    // fills the device. The helper reads these values in `initGsView`, hence they are set before
    // that call.
    viewport->setWidth(GetDeviceWidth());
    viewport->setHeight(GetDeviceHeight());
    viewport->setCenterPoint(OdGePoint3d::kOrigin);
    helper->initGsView(m_maximizedView, viewport);
}

// Writes the tag, the number of views and then each view in drawing order. `Load` reads in the
// same sequence, so the two must change together.
OdResult CWzDisplayDeviceImpl::Save(CWzFiler* filer) const
{
    filer->WriteChar(kRecordTag);
    filer->WriteInt32(numViews());
    for (const CWzViewImplPtr& view : Views())
    {
        if (view->Save(filer) != eOk)
            return kRecordFailure;
    }
    return filer->HasFailed() ? kRecordFailure : eOk;
}

OdResult CWzDisplayDeviceImpl::Load(CWzFiler* filer, CWzGsDumpContext* dumpContext)
{
    if (filer->ReadChar() != kRecordTag)
        return kRecordFailure;

    // A count of zero or less reads no view.
    for (std::int32_t remaining = filer->ReadInt32(); remaining > 0; --remaining)
    {
        const CWzViewImplPtr view = createView(nullptr, true);
        // The view joins the device only after it has loaded, so one that fails is never added.
        // Views read before it stay.
        if (view->Load(filer, dumpContext) != eOk)
            return kRecordFailure;
        addView(view);
    }
    return filer->HasFailed() ? kRecordFailure : eOk;
}

void CWzDisplayDeviceImpl::ScheduleRepaint() const
{
    QWidget* widget = Widget();
    if (!widget)
        return;
    // Widgets may be touched only in their own thread. There `update` can be called directly,
    // since Qt merges repeated requests itself.
    if (widget->thread() == QThread::currentThread())
        return widget->update();

    // One request is enough, however many objects the other thread changes before it is served.
    if (m_isRepaintQueued->exchange(true))
        return;
    // The flag is cleared before the update, so that a change made from then on queues a new
    // request instead of relying on one already served. The closure holds the flag's pointer and
    // does not touch the device.
    const auto repaint = [widget, isQueued = m_isRepaintQueued] {
        *isQueued = false;
        widget->update();
    };
    // With the widget as context object, Qt runs the closure in the widget's thread and drops it
    // if the widget is destroyed first.
    QMetaObject::invokeMethod(widget, repaint, Qt::QueuedConnection);
}

void CWzDisplayDeviceImpl::InvalidateAllViewports()
{
    // While view updates are skipped, this leaves the static trackers' picture alone too. `Regen`
    // therefore invalidates that picture separately.
    if (m_isViewUpdateSkipped)
        return;
    for (const CWzViewImplPtr& view : Views())
        view->invalidate();
    InvalidateStaticTrackersPicture();
}

void CWzDisplayDeviceImpl::InvalidateStaticTrackersPicture()
{
    m_areStaticTrackersValid = false;
    invalidate();
}

// The static trackers were drawn for the old camera, so their picture is stale. The state word is
// combined with OR to keep its other bits.
void CWzDisplayDeviceImpl::OnWorldToEyeChanged(const CWzView*)
{
    InvalidateStaticTrackersPicture();
    if (CWzDatabase* database = Database())
        database->SetStateWord(database->GetStateWord() | CWzDatabase::kViewModified);
}

void CWzDisplayDeviceImpl::Update(double width, double height, bool initialUpdate)
{
    // Pending work is finished first, so that the update below draws its results.
    CWzGsDataSerializer* serializer = GetGsDataSerializer();
    if (serializer && serializer->HasPendingWork(m_document))
        serializer->FinishPendingWork(m_document);

    // An update that is asked for while another runs is not nested. It leaves an invalidation
    // behind instead.
    if (IsSceneUpdatingActive())
        return invalidate();

    {
        SetSceneUpdatingActive(true);
        // Also clears the flag when the base update throws, since otherwise every later update
        // would stop at the test above.
        const auto endUpdating = qScopeGuard([this] { SetSceneUpdatingActive(false); });
        Base::Update(width, height, initialUpdate);
    }

    // An interrupted view is drawn again at the next paint.
    for (const CWzViewImplPtr& view : Views())
    {
        if (IsShown(*view) && !view->isValid())
            invalidate();
    }
}

void CWzDisplayDeviceImpl::Redraw()
{
    QWidget* widget = Widget();
    // Counted from the end of the last redraw: after one that ended at 1000, a call at 1040 is
    // dropped and one at 1050 goes through.
    if (!widget || wzGetTickCount() - m_lastRedrawEnd < kRedrawInterval)
        return;

    Fire_RedrawStarted();
    InvalidateStaticTrackersPicture();
    // Unlike `update`, `repaint` paints before it returns, so the reactors hear of the finish
    // after the painting.
    widget->repaint();
    Fire_RedrawFinished();
    m_lastRedrawEnd = wzGetTickCount();
}

void CWzDisplayDeviceImpl::Regen(CWzView* view)
{
    Fire_RegenStarted();
    if (CWzGsModelImpl* model = Model())
    {
        model->Regen(view, false);
        InvalidateStaticTrackersPicture();
        InvalidateAllViewports();
    }
    // Plot styles are dropped even when there is no model.
    CWzPlotStyleCache::GetCache()->Reset();
    ReloadPlotStyles();
    Fire_RegenFinished();
}

// A Gi context of another class is left as it is.
void CWzDisplayDeviceImpl::ReloadPlotStyles()
{
    if (const CWzGiContextForDbDatabasePtr context = CWzGiContextForDbDatabase::cast(userGiContext()))
        context->Invalidate();
}

void CWzDisplayDeviceImpl::ShrinkMemory()
{
    // The destructor calls `ShrinkGLData` directly, whichever engine is current.
    if (GetCurrentRenderEngine() == kGLContext)
        ShrinkGLData();
}

void CWzDisplayDeviceImpl::ShrinkGLData()
{
    if (CWzGLPlatformContextImpl* platform = PlatformContext())
    {
        // OpenGL frees objects in the current context, so this one has to be current first.
        m_displayContext->makeCurrent();
        platform->ShrinkGLData();
    }
}

// A hook that another hook removes during the pass is still called in it, and one that is added
// waits for the next pass.
void CWzDisplayDeviceImpl::DrawHook(const CWzView* view)
{
    // On a copy, since a hook may remove itself.
    for (const DrawHookFunction hook : std::set(m_drawHooks))
        hook(view);
}

OdSmartPtr<OdGiRasterImage> CWzDisplayDeviceImpl::GetSlideImage(CWzView*& view) const
{
    view = m_slideView;
    return m_slideImage;
}

void CWzDisplayDeviceImpl::SetSlideImage(OdSmartPtr<OdGiRasterImage> image, CWzView* view)
{
    m_slideView = view;
    m_slideImage = std::move(image);
}
