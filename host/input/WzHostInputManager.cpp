/*
 * Runs Qt events, view updates and drawing changes through the trackers of one document, and lets
 * the host ask for a point on top of that. Events meet in UpdateTrackers, which works with the
 * input context of the idle state or of the running request. A request's tracker only marks itself
 * as over, and the manager takes it down once the event has been handled. The constructor ties the
 * manager to the document, its windows and their devices, and the destructor undoes these ties in
 * a fixed order.
 */
#include "host/input/WzHostInputManager.h"

#include "commands/WzRenderBaseGate.h"
#include "commands/trackers/WzCursor.h"
#include "host/WzDocumentWindow.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzInputContextReactor.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSelectionSetReactor.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzUserIO.h"
#include "kernel/WzUtils.h"
#include "sdk/db/OdDbReactors.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/ed/OdEdCommandStack.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace
{
/// What the user's own selection turns away: what the view does not show. A pick or a window finds none of it, but a
/// group or a hatch brings its companions in by their ids.
constexpr int kUnseenEntities =
    CWzSelectionSet::kRemoveHidden | CWzSelectionSet::kRemoveFrozen | CWzSelectionSet::kRemoveOtherSpace;

std::int16_t DefaultOsnapModes()
{
    // The modes are combined with a bitwise or, so the single value can go to SetCurrentOSMODE as
    // it is.
    std::int16_t osmode = 0;
    for (const int mode : {CWzOsnapPoint::kEnd, CWzOsnapPoint::kMid, CWzOsnapPoint::kCenter, CWzOsnapPoint::kNode,
                           CWzOsnapPoint::kQuadrant, CWzOsnapPoint::kIntersection, CWzOsnapPoint::kExtension})
        osmode |= CWzUtils::ConvertToOSMODE(mode);
    return osmode;
}

// The cast is unchecked, so every view of the device must be a CWzView.
template <class Visit>
void ForEachView(CWzDisplayDevice& device, Visit visit)
{
    for (int i = 0; i < device.numViews(); ++i)
        visit(static_cast<CWzView*>(device.viewAt(i)));
}
} // namespace

/// A running request: its input context, and the tracker that draws its rubber line and notes the user's answer.
class CWzHostInputManager::PointRequest : public CWzTracker
{
public:
    explicit PointRequest(CWzDocument* document) : CWzTracker("PointRequest"), context(document)
    {
        // These switches belong to the request's own context, which goes with it, so nothing has
        // to be switched back afterwards.
        context.EnableOsnapCalculation(true);
        context.EnableOtrackCalculation(true);
        context.EnableOtrackPolarCalculation(true);
        context.EnableOrthoCalculation(true);
        context.EnableSnapCalculation(true);
    }

    // Names the events that finish a request. DoAction relies on this choice, for it ends the
    // request on whatever event it is given; a left press outside the active viewport is not among
    // them and leaves the request running.
    bool IsEager(const CWzHitTestInfo* hit) const override
    {
        const bool isEnter =
            hit->IsKeyboardPressEvent() && (hit->GetKey() == Qt::Key_Return || hit->GetKey() == Qt::Key_Enter);
        return (hit->IsLeftButtonDown() && hit->IsMouseOverActiveViewport()) || hit->IsCancelPressed() || isEnter ||
               hit->IsRightButtonUp();
    }

    void DoAction(CWzHitTestInfo* hit) override
    {
        // Only a flag is set, because the tracker is still at work here: ending the request now
        // would destroy the object whose method is running. UpdateTrackers reads the flag
        // afterwards.
        isOver = true;
        // The other finishing events leave the answer empty, which EndRequest takes as a refusal.
        if (hit->IsLeftButtonDown())
            answer = hit->GetWzDocument()->GetWzInputPointManager()->GetRubberLineClickPoint();
    }

    void DrawTracker(CWzTrackerContext* tracker, const CWzHitTestInfo*) const override
    {
        CWzInputPointManager& manager = *tracker->GetWzInputPointManager();
        if (!manager.GetBasePoint() || !tracker->IsForActiveView())
            return;
        QPointF from;
        QPointF to;
        tracker->GetWzView()->PointToSCS(*manager.GetBasePoint(), from);
        tracker->GetWzView()->PointToSCS(manager.GetRubberLinePoint(), to);
        tracker->GetPainter()->setPen(QColor(toQRgb(tracker->GetForeground())));
        tracker->GetPainter()->drawLine(from, to);
    }

    CWzInputContext context;
    bool isOver = false;
    std::optional<OdGePoint3d> answer;
};

/// Tells the main selection of changes of the drawing, and the trackers of changes of the main selection.
class CWzHostInputManager::Watcher : public OdStaticRxObject<OdDbDatabaseReactor>,
                                     public OdStaticRxObject<CWzSelectionSetReactor>
{
public:
    // The selection is held by reference and leads to the database as well, so both must outlive
    // the watcher.
    explicit Watcher(CWzHostInputManager& manager) : m_manager(manager), m_selection(manager.MainSelection())
    {
        m_selection.GetWzDatabase()->addReactor(this);
        m_selection.AddReactor(this);
    }
    ~Watcher() override
    {
        m_selection.RemoveReactor(this);
        m_selection.GetWzDatabase()->removeReactor(this);
    }

    void objectModified(const OdDbDatabase*, const OdDbObject* object) override
    {
        // A layer is never looked up as a member: its change may concern many selected entities,
        // so the selection is told of the layer itself.
        if (object->isKindOf(OdDbLayerTableRecord::desc()))
            m_selection.LayerModified(object->objectId());
        else if (m_selection.IsMember(object->objectId()))
            m_selection.Update(object->objectId());
    }
    void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override
    {
        // The notification also comes with false when an erasure is undone. Such an object does
        // not return to the selection.
        if (erased && m_selection.IsMember(object->objectId()))
            m_selection.Remove(object->objectId());
    }

    void OnSelectionEnded() override { m_manager.UpdateOnMainSelectionChanged(); }
    void OnObjectRemoved(const OdDbObjectId&) override { NotifyLater(); }
    void OnObjectModified(const OdDbObjectId&) override { NotifyLater(); }

private:
    /// These come one entity at a time, and some trackers walk the whole set when they are told.
    void NotifyLater()
    {
        // The exchange yields the old flag: of 500 removals in a row, the first sees false and
        // queues a call, and the other 499 see true and return.
        if (std::exchange(m_isNotificationQueued, true))
            return;
        // The manager is the timer's context object, so Qt drops the call if the manager is
        // destroyed first.
        QTimer::singleShot(0, &m_manager, [this] {
            // Cleared before the trackers are told, so that a change made by one of them queues a
            // new call.
            m_isNotificationQueued = false;
            m_manager.UpdateOnMainSelectionChanged();
        });
    }

    CWzHostInputManager& m_manager;
    CWzSelectionSetImpl& m_selection;
    bool m_isNotificationQueued = false;
};

// Members are initialised in the order of their declaration. The selection must stay ahead of the
// watcher, whose constructor fetches it through MainSelection().
CWzHostInputManager::CWzHostInputManager(CWzHostDocument& document)
    : CWzInputPointManagerImpl(&document), m_idleContext(&document), m_osnapModes(DefaultOsnapModes()),
      m_mainSelection(GetWzRenderBaseGate()->CreateSelectionSetImpl(&document, false, false)), m_hostDocument(document),
      m_watcher(std::make_unique<Watcher>(*this))
{
    m_mainSelection->SetRemoveFlags(kUnseenEntities);
    // From here the document holds plain pointers to the manager and its selection, which the
    // destructor has to set back to null.
    document.SetWzInputPointManager(this);
    document.SetMainSelectionSet(m_mainSelection.get());
    GetHitTestInfoImpl()->SetDocument(&document);
    SetDefaultTracker(&m_selectTracker);
    AddTracker(&m_panZoomTracker, true);

    for (CWzDocumentWindow* window : document.Windows())
        WindowAttached(*window);
    document.AddWindowReactor(*this);
    UpdateOnMainSelectionChanged();
}

CWzHostInputManager::~CWzHostInputManager()
{
    // CancelRequest may end in a Refresh, which would emit EventHandled from a manager that is
    // going away.
    blockSignals(true);
    CancelRequest();
    // The watcher unregisters from the selection and the database, so it goes while both are in
    // place.
    m_watcher.reset();
    m_hostDocument.RemoveWindowReactor(*this);
    for (CWzDocumentWindow* window : m_hostDocument.Windows())
    {
        ForEachView(window->Device(), [this](CWzView* view) { ViewDestroyed(view); });
        WindowDetached(*window);
    }

    // Fetched before FinalRelease, so that the last calls do not depend on the manager's own link
    // to the document.
    CWzDocument& document = *GetWzDocument();
    FinalRelease();
    // The trackers are members of this class and die before the base class does, so the base must
    // let go of them first.
    RemoveTracker(&m_panZoomTracker);
    SetDefaultTracker(nullptr);
    document.SetMainSelectionSet(nullptr);
    document.SetWzInputPointManager(nullptr);
}

void CWzHostInputManager::WindowAttached(CWzDocumentWindow& window)
{
    window.Device().AddDeviceReactor(this);
    ForEachView(window.Device(), [this](CWzView* view) { ViewCreated(view); });
    QWidget& canvas = window.Canvas();
    // Without tracking, Qt reports moves only while a button is held, and the crosshair needs them
    // all. The focus policy lets a click give the canvas the keyboard.
    canvas.setMouseTracking(true);
    canvas.setFocusPolicy(Qt::StrongFocus);
    canvas.installEventFilter(this);
}

void CWzHostInputManager::WindowDetached(CWzDocumentWindow& window)
{
    window.Canvas().removeEventFilter(this);
    window.Device().RemoveDeviceReactor(this);
}

void CWzHostInputManager::UpdateFinished()
{
    // A view that changes under a pointer at rest, as when the window is resized or a command zooms, must light what
    // now lies under the pointer, and only a move finds that. A held button belongs to a drag, whose moves come anyway.
    const CWzView* view = GetWzDocument()->GetActiveWzView();
    QWidget* widget = GetWzDocument()->GetViewWidget();
    if (!view || !widget)
        return;
    const OdGeMatrix3d mapping = view->worldToDeviceMatrix();
    // The exchange stores the new mapping even if no move follows. It also stops a loop: a redraw
    // set off by the move below finds the mapping unchanged and returns here.
    if (mapping.isEqualTo(std::exchange(m_shownMapping, mapping)) || !widget->underMouse() ||
        QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // Runs after the update has returned, and not at all if the widget is gone by then. Position
    // and buttons are read when the timer fires.
    QTimer::singleShot(0, widget, [widget] {
        const QPoint position = widget->mapFromGlobal(QCursor::pos());
        QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                         QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(widget, &move);
    });
}

const CWzInputContext* CWzHostInputManager::GetCurrentInputContext() const
{
    return m_request ? &m_request->context : &m_idleContext;
}

CWzInputContext* CWzHostInputManager::GetCurrentInputContext()
{
    return m_request ? &m_request->context : &m_idleContext;
}

// When a request ends, EndRequest may call Refresh, which enters here again; the base class has
// finished by then, so the guard lets it pass. EventHandled is then emitted for the inner call and
// for the outer one.
void CWzHostInputManager::UpdateTrackers(QEvent* event)
{
    // What a tracker's action sets off, such as a redraw, must not replace the event that it is acting on.
    if (IsUpdateTrackersActive() || IsDrawTrackersActive())
        return;

    // Between requests the UCS and the active view may change at any time.
    m_idleContext.InvalidateWorkingPlane();
    CWzInputPointManagerImpl::UpdateTrackers(event);

    // The context stays the same throughout an event, so a request ends only now.
    if (m_request && m_request->isOver)
        EndRequest(std::optional(m_request->answer));
    else if (event->type() == QEvent::Wheel)
        Refresh();
    Q_EMIT EventHandled();
}

// Does nothing while trackers run or draw, since UpdateTrackers turns nested calls away.
void CWzHostInputManager::Refresh()
{
    CWzCustomEvent event(GetWzDocument(), WzEvent::kRedrawRequest);
    UpdateTrackers(&event);
}

bool CWzHostInputManager::eventFilter(QObject* widget, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::KeyPress:
        // The widget passes Tab on by itself.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab)
            return false;
        [[fallthrough]];
    case QEvent::KeyRelease:
        UpdateTrackers(event);
        // Read after the trackers have run, because the handling of this key decides whether the
        // widget still gets it.
        return GetHitTestInfoImpl()->GetSkipKeyboardInput();
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        UpdateTrackers(event);
        return false;
    case QEvent::Leave:
        // The repaint is asked for here since this event does not go through the trackers.
        GetCursor()->Hide();
        static_cast<QWidget*>(widget)->update();
        return false;
    default:
        return false;
    }
}

void CWzHostInputManager::SetOsnapModes(std::int16_t osmode)
{
    m_osnapModes = osmode;
    SetCurrentOSMODE(osmode);
}

// Called from a PointAccepted handler, this finds the old request gone and insideCommand still
// true, so no command event is fired and the new point joins the same command. Called during a
// request, it first ends that one as cancelled and then starts a new command.
void CWzHostInputManager::RequestPoint(const std::optional<OdGePoint3d>& basePoint)
{
    CancelRequest();
    // The select tracker ignores events inside a command, so an open box could not be completed
    // and would stay on the screen.
    m_selectTracker.CancelBox();
    SetInsideCommand(true);

    // From here GetCurrentInputContext returns the request's context and GetInputLevel the
    // snapping level.
    m_request = std::make_unique<PointRequest>(GetWzDocument());
    AddTracker(m_request.get(), false);
    SetCurrentOSMODE(m_osnapModes);
    SetBasePoint(basePoint ? &*basePoint : nullptr);
    SetPending(true);

    CWzUserIO& io = GetWzSystemServices()->GetUserIO();
    io.SetInputFlags(CWzUserIO::kAllowDynamicUcs);
    // The loop runs over a copy, so a reactor that adds or removes reactors does not disturb it.
    for (CWzInputContextReactor* reactor : std::vector(GetInputContextReactors()))
        reactor->BeginGetPoint(&io);
    Refresh();
}

void CWzHostInputManager::CancelRequest()
{
    if (m_request)
        EndRequest(std::nullopt);
}

// The answer must not refer into m_request, which is destroyed halfway through. UpdateTrackers
// therefore passes a copy.
void CWzHostInputManager::EndRequest(const std::optional<OdGePoint3d>& answer)
{
    CWzUserIO& io = GetWzSystemServices()->GetUserIO();
    for (CWzInputContextReactor* reactor : std::vector(GetInputContextReactors()))
        reactor->EndGetPoint(answer ? kWzNormal : kWzError, &io, answer.value_or(OdGePoint3d()));
    io.SetInputFlags(0);

    // The tracker leaves the list before its context is released and the object itself is
    // destroyed.
    RemoveTracker(m_request.get());
    m_request->context.FinalRelease();
    m_request.reset();
    if (answer)
    {
        // LASTPOINT is set before the signal, so a handler already finds the new value.
        GetWzDocument()->GetWzDatabase()->setLASTPOINT(*answer);
        Q_EMIT PointAccepted(*answer);
    }
    // A handler has asked for the next point, so the command goes on and no end is reported.
    if (m_request)
        return;

    SetInsideCommand(false, !answer);
    for (CWzInputContextReactor* reactor : std::vector(GetInputContextReactors()))
        reactor->BeginQuiescentState();
    Refresh();
}

// Fires an event only when the state flips: three points, each requested from the handler of the
// one before, give one start and one end.
void CWzHostInputManager::SetInsideCommand(bool inside, bool cancelled)
{
    if (std::exchange(GetWzDocument()->State().command.insideCommand, inside) == inside)
        return;

    OdEdCommand command(L"POINTS");
    OdEdCommandContext context(GetWzDocument()->GetWzDatabase());
    if (inside)
        odedRegCmds()->fire_commandWillStart(&command, &context);
    else if (cancelled)
        odedRegCmds()->fire_commandCancelled(&command, &context);
    else
        odedRegCmds()->fire_commandEnded(&command, &context);
}
