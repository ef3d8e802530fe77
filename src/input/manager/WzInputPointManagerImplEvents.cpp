// The road of an event through the manager, and its timers.

#include "commands/trackers/WzPanZoomTracker.h"
#include "devices/WzDisplayDeviceImpl.h"
#include "devices/windows/WzCursorTips.h"
#include "input/context/WzTrackerContextImpl.h"
#include "input/manager/WzInputPointManagerImpl.h"
#include "kernel/WzDocument.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzInputServices.h"
#include "kernel/WzResources.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzTracker.h"
#include "kernel/WzUserIO.h"
#include "kernel/WzUtils.h"
#include "kernel/WzView.h"
#include "kernel/WzViewportSnapShot.h"
#include "sdk/ed/OdEditor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>

namespace
{
/// A burst of changes is redrawn when it pauses for the first of these, and no later than the second after its start.
constexpr std::chrono::milliseconds kRefreshPause{50};
constexpr std::chrono::milliseconds kRefreshDeadline{1000};
/// Milliseconds between a dispatch's looks for waiting input.
constexpr unsigned kAbortCheckDelay = 5;

bool MayRefresh()
{
    return GetWzResources()->ignoreApplicationState ||
           (qGuiApp && QGuiApplication::applicationState() == Qt::ApplicationActive);
}

/// The plane that the cursor moves on: the working plane, or one upright on it when that is seen edge-on.
OdGePlane CursorPlane(const OdGePlane& workingPlane, const OdGeVector3d& viewDirection)
{
    const OdGeVector3d& normal = workingPlane.normal();
    if (!viewDirection.isPerpendicularTo(normal))
        return workingPlane;

    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    workingPlane.getCoordSystem(origin, u, v);
    return {origin, viewDirection.isPerpendicularTo(u.crossProduct(normal)) ? v : u, normal};
}
} // namespace

void CWzInputPointManagerImpl::UpdateTrackers(QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool replay = type == WzEvent::kReplayMouseMove;
    if (!AcceptsEvents() || (replay && !m_storedMove.stored))
        return;
    if (m_refreshDeadlineTimer.isActive() && GetWzSystemServices()->IsImmediateRefreshRequested())
        ForceViewUpdates(false);

    InitializeHitTestInfo(ActiveView(), replay ? &m_storedMove.move : event);
    if (replay)
        m_storedMove.stored = false;
    else if (type == QEvent::MouseMove)
    {
        m_storedMove.move = static_cast<const QMouseEvent&>(*event);
        m_storedMove.stored = true;
    }

    if (m_hit.IsRightButtonUp() && m_hit.GetSkipNextRightMouseButtonUpEvent())
        return m_hit.SetSkipNextRightMouseButtonUpEvent(false);
    if (!PassesCommandFilter(type) || CWzDialog::IsDialogRunning())
        return;

    {
        const CWzSaveRegenAbortState abortable(*this, true);
        ResetAbortOperation(false, kAbortCheckDelay);
        if (OperationAborted())
            return;
        RecalculateTrackers(ActiveView(), replay);
    }
    RefreshDisplay(type);
    // A switch of a mode comes with no move of the pointer, and its tip must not wait for one.
    WzCursorTips::HideStaleTip(this);
}

void CWzInputPointManagerImpl::PointerLeft(QEvent* event)
{
    m_hit.SetPointerAway();
    // A move made before the pointer left must not bring the marks back at its place.
    m_storedMove.stored = false;
    UpdateTrackers(event);
    if (QWidget* widget = m_document ? m_document->GetViewWidget() : nullptr)
        widget->update();
}

bool CWzInputPointManagerImpl::AcceptsEvents() const
{
    return m_document && m_document->State().acceptsInput && m_document == ACTIVE_DOCUMENT() && Database() &&
           ActiveView() && CWzViewportSnapShot::IsViewSettingsValid(ActiveView()) && !Device()->IsSceneUpdatingActive();
}

bool CWzInputPointManagerImpl::PassesCommandFilter(QEvent::Type type)
{
    if (type == WzEvent::kPushEventCode)
        ++m_openEventBrackets;
    if (m_openEventBrackets == 0)
    {
        const bool isDeviceNotification = type >= WzEvent::kRedrawStarted && type <= WzEvent::kRegenFinished;
        return isDeviceNotification || !m_document->State().command.BlocksInput();
    }
    if (type == WzEvent::kPopEventCode)
        --m_openEventBrackets;
    return true;
}

void CWzInputPointManagerImpl::RefreshDisplay(QEvent::Type type)
{
    // Only the dynamic trackers follow the pointer, and the next frame draws them anew.
    if (type == QEvent::MouseMove || type == QEvent::Wheel || type == QEvent::Leave)
    {
        if (QWidget* widget = m_document->GetViewWidget())
            widget->update();
    }
    else if (Device())
        Device()->invalidate();
}

void CWzInputPointManagerImpl::InitializeHitTestInfo(const CWzView* view, QEvent* event)
{
    m_areTrackersOutOfDate = true;
    m_hit.Init(event);
    // What was acquired while tracking was on goes when it is switched off.
    if (std::exchange(m_wasTrackingOn, IsTrackingOn()) && !m_wasTrackingOn)
        ClearOtrackBasePoints();

    const bool isPointerEvent = m_hit.IsMouseEvent() || m_hit.IsDragEvent();
    const bool hasPoint = view && (isPointerEvent || m_hit.IsWzEvent());
    const OdGePoint3d point = hasPoint ? FollowCursor(*view, event->type()) : OdGePoint3d();
    if (isPointerEvent && !m_hit.IsMouseMoved())
        TimeHeldButton(point);
    if (view && (m_hit.IsLeftButtonDoubleClick() || m_hit.IsRightButtonUp()))
        NotifyEditorOfClick(*view);
    if (m_hit.IsCancelPressed())
        ClearPoints(GetCurrentInputContext());
}

OdGePoint3d CWzInputPointManagerImpl::FollowCursor(const CWzView& view, QEvent::Type type)
{
    // Where the ray misses the plane, the cursor stays where it was.
    OdGePoint3d point = GetPrimaryPoint();
    const OdGsDCPoint pixel = m_hit.GetMousePosition();
    view.PointToWCS(pixel, CursorPlane(GetWorkingPlane(), view.viewDir()), point);

    // A press takes the point that the user was shown before it, snapped as it was.
    if (type != QEvent::MouseButtonPress)
    {
        SetPrimaryPoint(point, type == WzEvent::kRedrawRequest);
        m_primaryPixel = pixel;
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::DragEnter)
    {
        // The release waits behind the press, and must not keep the click from its snap.
        const CWzUninterruptedScope uninterrupted;
        m_primaryClickPoint = GetPrimaryPoint();
        m_cursorClickPoint = GetCursorPoint();
        m_rubberLineClickPoint = GetRubberLinePoint();
    }
    return point;
}

void CWzInputPointManagerImpl::NotifyEditorOfClick(const CWzView& view)
{
    OdGePoint3d point = GetPrimaryPoint();
    view.PointToWCS(m_hit.GetMousePosition(), GetWorkingPlane(), point);
    const OdEditorImplPtr editor = odedEditor();
    if (m_hit.IsLeftButtonDoubleClick())
        editor->fire_beginDoubleClick(point);
    else
        editor->fire_beginRightClick(point);
}

void CWzInputPointManagerImpl::RecalculateTrackers(CWzView* view, bool replay)
{
    const CWzIncrementalTimerHelper timer(L"CWzInputPointManagerImpl::RecalculateTrackers");
    if (!m_areTrackersOutOfDate)
        return;

    CWzTrackerContextImpl context(true, view, m_document, false, nullptr);
    const auto finish = qScopeGuard([this, wasUpdating = std::exchange(m_isUpdating, true)] {
        m_areTrackersOutOfDate = false;
        m_isUpdating = wasUpdating;
    });
    PrepareTrackersToUpdate(replay);
    m_eagerTracker = nullptr;
    try
    {
        DoTrackerCall(&context, &m_hit, &CWzTracker::Update, nullptr);
        RunAction();
    }
    catch (const OdError&)
    {
        // A failing tracker costs the rest of this event and nothing more.
    }
}

void CWzInputPointManagerImpl::RunAction()
{
    for (CWzTracker* tracker : AllTrackers())
    {
        if (tracker->IsEager(&m_hit))
            m_eagerTracker = tracker;
    }

    const CWzIncrementalTimerHelper timer(L"CWzInputPointManagerImpl::DoAction");
    if (CWzTracker* actor = m_eagerTracker ? m_eagerTracker : m_defaultTracker)
        actor->DoAction(&m_hit);
}

void CWzInputPointManagerImpl::UpdateOnMainSelectionChanged()
{
    for (CWzTracker* tracker : AllTrackers())
        tracker->OnMainSelectionSetChanged(&m_hit);
    if (Device())
        Device()->invalidate();
}

bool CWzInputPointManagerImpl::CheckRegenAbortRoutine() const
{
    return std::ranges::any_of(AllTrackers(),
                               [this](const CWzTracker* tracker) { return tracker->CheckRegenAbort(this); });
}

void CWzInputPointManagerImpl::PreEnablePanCursor()
{
    QWidget* widget = m_document->GetViewWidget();
    if (WzSettings().middleButtonPan && widget && ActiveView() && !ActiveView()->IsPanMode())
        widget->setCursor(CWzPanZoomTracker::GetActivePanCursor());
}

void CWzInputPointManagerImpl::SendToHost(QEvent::Type type)
{
    CWzCustomEvent event(m_hit.GetWzDocument(), type);
    QCoreApplication::sendEvent(GetWzSystemServices()->GetEventReceiver(), &event);
}

void CWzInputPointManagerImpl::ConnectTimers()
{
    const auto refresh = [this] { ForceViewUpdates(false); };
    connect(&m_continuousTimer, &QTimer::timeout, this, &CWzInputPointManagerImpl::OnContinuousTimerActivated);
    connect(&m_otrackTimer, &QTimer::timeout, this, &CWzInputPointManagerImpl::OnOtrackTimerActivated);
    for (QTimer* timer : {&m_refreshPauseTimer, &m_refreshDeadlineTimer})
    {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, refresh);
    }

    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application && !GetWzResources()->ignoreApplicationState)
        connect(application, &QGuiApplication::applicationStateChanged, this, refresh);
}

void CWzInputPointManagerImpl::TimeHeldButton(const OdGePoint3d& point)
{
    const bool isRelease = m_hit.IsLeftButtonUp() || m_hit.IsMiddleButtonUp() || m_hit.IsRightButtonUp();
    if (m_continuousTimer.isActive() || isRelease || m_hit.IsInsideSelect() || m_hit.IsInsideDragDropSequence())
        return StopContinuousEventTimer();
    m_continuousPoint = point;
    m_continuousTimer.start(WzSettings().continuousEventInterval);
}

void CWzInputPointManagerImpl::OnContinuousTimerActivated()
{
    StopContinuousEventTimer();
    QCoreApplication::postEvent(GetWzSystemServices()->GetEventReceiver(),
                                new CWzContinuousEvent(m_hit.GetWzDocument(), 0, m_continuousPoint));
}

bool CWzInputPointManagerImpl::IsPointerAtPrimaryPixel() const
{
    // A finger that rests has no pointer to be compared with.
    const QWidget* widget = m_document->GetViewWidget();
    if (!widget || !m_hit.IsPositionOfPointer())
        return true;
    const QPoint pointer = widget->mapFromGlobal(QCursor::pos());
    return pointer.x() == m_primaryPixel.x && pointer.y() == m_primaryPixel.y;
}

void CWzInputPointManagerImpl::OnOtrackTimerActivated()
{
    m_otrackTimer.stop();
    const CWzOsnapPoint* snap = GetOsnapPoint(false);
    // The pointer may have moved on while this event kept the machine busy; the user did not rest then.
    if (!snap || !IsPointerAtPrimaryPixel())
        return;

    // Where several entities end in one point, each of them can be extended.
    std::vector<CWzOsnapPointImpl> acquired;
    if (CWzUtils::IsModeEnabled(GetCurrentOSMODE(), CWzOsnapPoint::kExtension))
    {
        for (const CWzOsnapPointImpl& candidate : GetSortedOsnapPoints(false))
        {
            if (!candidate.GetPoint().isEqualTo(snap->GetPoint()))
                break;
            const auto isSame = [&](const CWzOsnapPoint& other) {
                return candidate.IsEqualTo(other, OdGeContext::gTol.equalPoint());
            };
            if (candidate.GetMode() == CWzOsnapPoint::kExtension && std::ranges::none_of(acquired, isSame))
                acquired.push_back(candidate);
        }
    }
    if (acquired.empty())
        acquired.emplace_back(*snap);

    for (const CWzOsnapPointImpl& point : acquired)
        AddOtrackBasePoint(point, false);
    // The cursor is at rest, so no event would come to show the new mark.
    RefreshDisplay(QEvent::MouseMove);
}

void CWzInputPointManagerImpl::DisableViewUpdates()
{
    CWzDisplayDeviceImpl* device = Device();
    if (!MayRefresh())
    {
        if (device)
            device->SetViewUpdateSkipped(true);
        return;
    }
    if (m_document != ACTIVE_DOCUMENT())
        return;

    m_refreshPauseTimer.start(kRefreshPause);
    if (device && !device->IsViewUpdateSkipped())
    {
        device->SetViewUpdateSkipped(true);
        m_refreshDeadlineTimer.start(kRefreshDeadline);
    }
}

void CWzInputPointManagerImpl::ForceViewUpdates(bool bForceUpdate)
{
    if (!(bForceUpdate || MayRefresh()) || m_document != ACTIVE_DOCUMENT())
        return;

    m_refreshDeadlineTimer.stop();
    if (CWzDisplayDeviceImpl* device = Device(); device && device->IsViewUpdateSkipped())
    {
        device->SetViewUpdateSkipped(false);
        device->InvalidateAllViewports();
    }
}
