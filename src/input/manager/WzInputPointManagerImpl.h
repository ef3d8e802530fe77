#pragma once

#include "common/WzTrackerBehaviour.h"
#include "input/manager/WzHitTestInfoImpl.h"
#include "input/manager/WzInputContext.h"
#include "input/manager/WzInputEvents.h"
#include "kernel/WzDeviceReactor.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzRegenAbortController.h"
#include "kernel/WzUcsData.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CWzCursor;
class CWzDatabase;
class CWzDisplayDeviceImpl;
class CWzOtrackCalculator;
class CWzSelectionSetHighlightTracker;
class CWzSelectionSetImpl;
class CWzTrackerContext;
class CWzTrackerGsCache;

/// A document's input point manager. For every event of the document's window it fills the hit-test record, lets all
/// trackers look at the event, gives its action to one of them and refreshes the display. It also answers the snapped
/// points that commands ask for, and draws the trackers in the passes that the display device prepares.
///
/// The host derives the concrete manager, which says what request is running. It gives the hit-test record its
/// document, adds the manager to the device's reactors, and calls `FinalRelease` before deleting it. GUI thread only.
class WZRENDER_EXPORT CWzInputPointManagerImpl : public QObject,
                                                 public CWzInputPointManager,
                                                 public CWzDeviceReactor,
                                                 public CWzRegenAbortController
{
    Q_OBJECT

public:
    /// The input level from which there are snap, ortho and tracking points.
    static constexpr int kSnappingLevel = 2;

    explicit CWzInputPointManagerImpl(CWzDocument* document);
    ~CWzInputPointManagerImpl() override;
    virtual void FinalRelease();
    void addRef() override {}
    void release() override {}
    CWzDocument* GetWzDocument() const override { return m_document; }

    // What the host supplies. There is always a current context, and it stays the same throughout an event.
    virtual const CWzInputContext* GetCurrentInputContext() const = 0;
    virtual CWzInputContext* GetCurrentInputContext() = 0;
    virtual int GetInputLevel() const = 0;

    // The registry
    void AddInputContextReactor(CWzInputContextReactor* reactor) override;
    void RemoveInputContextReactor(CWzInputContextReactor* reactor) override;
    void AddTracker(CWzTracker* tracker, bool global) override;
    void RemoveTracker(CWzTracker* tracker) override;
    /// Takes the first tracker of that name out of a list; null when there is none.
    static CWzTracker* RemoveTracker(const CWzString& name, std::vector<CWzTracker*>* trackers);
    /// The tracker that acts when none is eager; it is registered for as long as it is the default.
    void SetDefaultTracker(CWzTracker* tracker);
    CWzTrackerStatus* GetTrackerStatus(const CWzTracker* tracker);
    CWzTracker* GetEagerTracker() const { return m_eagerTracker; }
    /// That of the tracker which is drawing, or of the request's tracker which is being updated; else null.
    const CWzTrackerStatus* GetCurrentTrackerStatus() const { return m_currentStatus; }
    CWzCursor* GetCursor();
    const CWzTrackerStatus* GetCursorStatus() const { return m_cursorStatus; }
    CWzSelectionSetHighlightTracker* GetSelectionSetHighlightTracker();
    bool TrackersOutOfDate() const { return m_areTrackersOutOfDate; }
    bool IsUpdateTrackersActive() const override { return m_isUpdating; }
    bool IsDrawTrackersActive() const override { return m_isDrawing; }

    // Events
    void UpdateTrackers(QEvent* event) override;
    /// The pointer has left the document's window. What follows it (the cursor, the rollover highlight, the snap
    /// marks) is no longer drawn, even by a manager that takes no events now, until an event brings it back.
    void PointerLeft(QEvent* event);
    virtual void InitializeHitTestInfo(const CWzView* view, QEvent* event);
    virtual void OnIdle() {}
    void UpdateOnMainSelectionChanged();
    /// Shows the pan cursor at once, before the press that starts the pan is dispatched.
    void PreEnablePanCursor();
    void StopContinuousEventTimer() { m_continuousTimer.stop(); }
    CWzHitTestInfo* GetHitTestInfo() override { return &m_hit; }
    CWzHitTestInfoImpl* GetHitTestInfoImpl() { return &m_hit; }
    const CWzHitTestInfoImpl* GetHitTestInfoImpl() const { return &m_hit; }
    void AllowAbortOperation(bool allow) override { AllowRegenAbort(allow); }
    bool OperationAborted() const override { return CheckRegenAbort(); }
    void ResetAbortOperation(bool aborted, unsigned delay) override { ResetRegenAbort(aborted, delay); }
    bool CheckRegenAbortRoutine() const override;

    // Drawing
    /// Marks the trackers that draw in the coming pass, and answers whether there are any besides the cursor.
    /// With `shaderHighlight` the two highlighting trackers are left to a highlight pass of their own.
    bool PrepareTrackersToDraw(TrackerBehaviour behaviour, bool shaderHighlight, bool highlightPass);
    void DrawTrackers(CWzTrackerContext* context, bool painterPass);
    void CacheMe(const CWzTracker* tracker, bool cacheMe, int callOrder) override;
    /// That of the layout which the view shows.
    CWzTrackerGsCache* GetTrackerCache(const CWzView* view);
    void CleanUpTrackerCache(TrackerBehaviour behaviour);
    void AddGrVecsVector(const CWzView* view, int colorIndex, const OdGePoint3d& from, const OdGePoint3d& to,
                         int highlight) override;
    /// Answers `kWzError` for an unknown mode or for points that do not fit it.
    virtual int SetDragMode(int mode, const OdGePoint3d* first, const OdGePoint3d* second);

    /// Reports a change of what the views show. A burst of them is redrawn once: when it pauses, or after a second.
    void DisableViewUpdates();

    // Working selection sets
    CWzSelectionSet* GetSelectionSet(EntitiesMode mode) const override;
    /// One of the two sets under the cursor as it stands; null for any other mode.
    virtual CWzSelectionSet* GetSelectionSetPtr(EntitiesMode mode) const;
    void ClearSelectionSets() const;
    /// The object that is highlighted under the cursor.
    OdDbObjectId GetSelectionPreviewData() const override;

    // The points of the event
    const OdGePoint3d& GetPrimaryPoint() const override { return Context().m_primaryPoint; }
    void SetPrimaryPoint(const OdGePoint3d& point, bool force) override;
    const OdGePoint3d& GetCursorPoint() override;
    const OdGePoint3d& GetRubberLinePoint() override;
    void SetRubberLinePoint(const OdGePoint3d& point) { Context().m_rubberLinePoint.Set(point); }
    const OdGePoint3d& GetPrimaryClickPoint() const override { return m_primaryClickPoint; }
    const OdGePoint3d& GetCursorClickPoint() const override { return m_cursorClickPoint; }
    const OdGePoint3d& GetRubberLineClickPoint() const override { return m_rubberLineClickPoint; }
    const CWzGripPointEx* GetGripPoint() const override { return m_gripPoint ? &*m_gripPoint : nullptr; }
    void SetGripPoint(const CWzGripPointEx* grip) override;
    virtual const OdGePoint3d* GetGridSnapPoint();
    virtual void SetGridSnapPoint(const OdGePoint3d* point);
    const CWzOrthoPoint* GetOrthoPoint() override;
    virtual void SetOrthoPoint(const OdGePoint3d& point);
    virtual void SetOrthoPoint(const CWzOrthoPoint* point);
    const CWzOsnapPoint* GetOsnapPoint(bool calculate) override;
    /// The snap point of the event when it is the point that a click takes, so that it may be shown; else null.
    const CWzOsnapPoint* GetTakenOsnapPoint();
    /// Whether waiting input cut the snap search of this place short, so that its result is still open.
    bool IsOsnapSearchCutShort() const;
    void SetOsnapPoint(CWzOsnapPoint::OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& first,
                       const OdDbFullSubentPath& second) override;
    void SetOsnapPoint(const CWzOsnapPoint* point) override;
    /// All snap points under the aperture, nearest to the cursor first.
    virtual const std::vector<CWzOsnapPointImpl>& GetSortedOsnapPoints(bool calculate);
    const CWzOsnapPointNodes& GetOsnapCenterPoints() const { return Context().GetOsnapCenterPoints(); }
    const CWzOtrackPoint* GetOtrackPoint() override;
    /// Leaves the curves untouched when there is no point. The second may be null.
    virtual const CWzOtrackPoint* GetOtrackPointAndCurves(const CWzOtrackCurve*& first, const CWzOtrackCurve*& second);
    /// Keeps clones of the curves.
    void SetOtrackPointAndCurves(const CWzOtrackPoint* point, const CWzOtrackCurve* first = nullptr,
                                 const CWzOtrackCurve* second = nullptr);
    bool IsCursorSnapping() override;

    // The request's base points and acquired points
    const OdGePoint3d* GetBasePoint() const override;
    void SetBasePoint(const OdGePoint3d* point) override;
    const OdGePoint3dArray& GetBasePoints() const { return Context().m_basePoints; }
    void SetBasePoints(const OdGePoint3dArray& points) { Context().m_basePoints = points; }
    bool IsLastPointDisabledAsOsnapBasePoint() const { return Context().m_isLastPointDisabled; }
    void DisableLastPointAsOsnapBasePoint(bool disable) { Context().m_isLastPointDisabled = disable; }
    void AddOtrackBasePoint(const CWzOsnapPoint& point, bool force) override;
    void ClearOtrackBasePoints() override { Context().m_otrackBasePoints.clear(); }
    const std::vector<CWzOsnapPointImpl>& GetOtrackBasePoints() const { return Context().m_otrackBasePoints; }
    void setOtrackZLineEnabled(bool enable);

    // The request's switches
    virtual bool IsPending() const;
    /// Calls nest.
    void SetPending(bool pending) { Context().m_pendingCount += pending ? 1 : -1; }
    std::int16_t GetCurrentOSMODE() const override { return Context().m_osmode; }
    void SetCurrentOSMODE(std::int16_t osmode) override { Context().m_osmode = osmode; }
    void EnableOsnapCalculation(bool enable) override { Context().EnableOsnapCalculation(enable); }
    void EnableOtrackCalculation(bool enable) override { Context().EnableOtrackCalculation(enable); }
    void EnableOrthoCalculation(bool enable) override { Context().EnableOrthoCalculation(enable); }
    void EnableGripsCalculation(bool enable) override { Context().EnableGripsCalculation(enable); }
    void EnableSnapCalculation(bool enable) override { Context().EnableSnapCalculation(enable); }
    void EnableOtrackPolarCalculation(bool enable) override { Context().EnableOtrackPolarCalculation(enable); }
    bool IsOsnapCalculationEnabled() const override { return Context().IsOsnapCalculationEnabled(); }
    bool IsOtrackCalculationEnabled() const override { return Context().IsOtrackCalculationEnabled(); }
    bool IsOrthoCalculationEnabled() const override { return Context().IsOrthoCalculationEnabled(); }
    bool IsGripsCalculationEnabled() const override { return Context().IsGripsCalculationEnabled(); }
    bool IsSnapCalculationEnabled() const override { return Context().IsSnapCalculationEnabled(); }
    bool IsOtrackPolarCalculationEnabled() const override { return Context().IsOtrackPolarCalculationEnabled(); }

    // The working plane. It is kept until it is invalidated; under the override it is that of the temporary UCS.
    const OdGePlane& GetWorkingPlane() override;
    virtual void SetWorkingPlane(const OdGePlane& plane) { Context().m_workingPlane.Set(plane); }
    virtual void InvalidateWorkingPlane() { Context().InvalidateWorkingPlane(); }
    virtual void setTemporaryUCSData(CWzUcsData data) { m_temporaryUcs = data; }
    virtual void setTrackUcsOverride(bool on) { m_isTrackUcsOverride = on; }
    virtual bool isTrackUcsOverride() const { return m_isTrackUcsOverride; }
    bool CalculateWCSToSnapMatrix(const OdGeVector2d& spacing, OdGeMatrix3d& planeToSnap,
                                  OdGeMatrix3d* worldToPlane = nullptr, OdGePlane* snapPlane = nullptr) override;

    // Kept for the host
    IWzConstraintManager* GetConstraintManager() const override { return m_constraintManager.get(); }
    CWzParameterParser* GetParameterParser() const override;
    void SkipCurrentInputPoint(bool skip) override { m_skipCurrentInputPoint = skip; }
    bool IsSkipCurrentInputPoint() const { return m_skipCurrentInputPoint; }
    std::shared_ptr<CWzRibbonContextualState> GetRibbonContextualState() const override { return m_ribbonState; }
    void SetRibbonContextualState(std::shared_ptr<CWzRibbonContextualState> state) override { m_ribbonState = state; }
    CWzDraggingPreview* GetDraggingPreview() const override;
    void SetDraggingPreview(CWzDraggingPreview* preview) override;

    // What the device reports
    void ViewCreated(CWzView* view) override;
    void ViewRemoved(CWzView* view) override;
    void ViewDestroyed(CWzView* view) override;
    void RedrawStarted() override { SendToHost(WzEvent::kRedrawStarted); }
    void RedrawFinished() override { SendToHost(WzEvent::kRedrawFinished); }
    void RegenStarted() override { SendToHost(WzEvent::kRegenStarted); }
    void RegenFinished() override { SendToHost(WzEvent::kRegenFinished); }

protected Q_SLOTS:
    void OnContinuousTimerActivated();
    void OnOtrackTimerActivated();

public Q_SLOTS:
    /// Delivers the refresh that `DisableViewUpdates` holds back; unless forced, only to an active application.
    void ForceViewUpdates(bool bForceUpdate = false);

protected:
    using UpdateMember = void (CWzTracker::*)(CWzTrackerContext*, CWzHitTestInfo*);
    using DrawMember = void (CWzTracker::*)(CWzTrackerContext*, const CWzHitTestInfo*) const;

    /// The library sends them nothing: the host tells them of its requests.
    const std::vector<CWzInputContextReactor*>& GetInputContextReactors() const { return m_inputContextReactors; }

    /// A replay updates no tracker; only the action runs.
    void RecalculateTrackers(CWzView* view, bool replay);
    void PrepareTrackersToUpdate(bool replay);
    /// Calls one of the two members, the other being null, on the trackers that are marked for it.
    void DoTrackerCall(CWzTrackerContext* context, CWzHitTestInfoImpl* hit, UpdateMember update, DrawMember draw);
    /// Selects what lies under the aperture into the first working set, or under the pick box into the second.
    void SelectEntities(const CWzView* view, const OdGePoint3d& point, bool first, bool force) const;

    void ClearPoints(CWzInputContext* context);
    void CalculateWorkingPlane();
    void CalculateCursorPoint();
    void CalculateRubberLinePoint();
    void CalculateGridSnapPoint();
    void CalculateOrthoPoint();
    void CalculateOsnapPoint();
    void CalculateOtrackPoint();
    bool NeedStickToOsnap(const CWzOsnapPoint& point) const;

private:
    struct EmbeddedTrackers;
    class DrawingWatcher;

    /// Where the working sets under the cursor were selected.
    struct SelectionPlace
    {
        std::optional<OdGePoint3d> point;
        OdGeMatrix3d eyeToScreen;
        bool isNested = false; ///< Whether the sets hold the subentities under the cursor too.
    };

    CWzInputContext& Context() { return *GetCurrentInputContext(); }
    const CWzInputContext& Context() const { return *GetCurrentInputContext(); }
    // These are null while the document has no such thing.
    CWzDatabase* Database() const;
    CWzView* ActiveView() const;
    CWzDisplayDeviceImpl* Device() const;
    /// The static trackers, the selection's highlight among them, are drawn into a picture that each window of the
    /// document keeps, the current one and those that the user has left alike.
    void InvalidateStaticTrackersPictures() const;
    bool IsSnappingLevel() const { return GetInputLevel() >= kSnappingLevel; }

    void ConnectTimers();
    void RegisterEmbeddedTrackers();
    void UnregisterEmbeddedTrackers();
    /// The manager's trackers, then the request's, each in the order of its map.
    std::vector<CWzTracker*> AllTrackers() const;

    bool AcceptsEvents() const;
    bool PassesCommandFilter(QEvent::Type type);
    void RunAction();
    void RefreshDisplay(QEvent::Type type);
    OdGePoint3d FollowCursor(const CWzView& view, QEvent::Type type);
    void TimeHeldButton(const OdGePoint3d& point);
    void NotifyEditorOfClick(const CWzView& view);
    void SendToHost(QEvent::Type type);

    /// Whether resting on a snap point acquires it for tracking; switched off, nothing is acquired, of whatever mode.
    static bool IsTrackingOn();
    /// False when waiting input cut the search short.
    bool SearchOsnapPoint(const CWzView& view, std::int16_t osmode);
    const CWzOsnapPoint* StickyOsnapPoint();
    /// Whether the real pointer still stands where the points of the last event were found; a finger always does.
    bool IsPointerAtPrimaryPixel() const;
    bool IsTypingDynamicInput() const;
    void AddTrackingCurves(CWzSubentPaths& paths, double aperture);
    /// An entity has left the drawing: the points worked out from it at the cursor, and those acquired on it, go.
    void ForgetEntity(const OdDbObjectId& id);

    CWzDocument* const m_document;
    CWzHitTestInfoImpl m_hit{this};
    std::unique_ptr<CWzOtrackCalculator> m_calculator;
    std::vector<CWzInputContextReactor*> m_inputContextReactors;

    CWzTrackerMap m_trackers;
    std::unique_ptr<EmbeddedTrackers> m_embedded;
    std::unique_ptr<IWzConstraintManager> m_constraintManager;
    CWzTracker* m_eagerTracker = nullptr;
    CWzTracker* m_defaultTracker = nullptr;
    CWzTrackerStatus* m_cursorStatus = nullptr;
    CWzTrackerStatus* m_currentStatus = nullptr;
    bool m_areTrackersOutOfDate = false;
    std::uint64_t m_registeredTrackers = 0;
    bool m_isUpdating = false;
    bool m_isDrawing = false;
    std::map<OdDbObjectId, std::unique_ptr<CWzTrackerGsCache>> m_trackerCaches; ///< By layout block.

    std::array<std::unique_ptr<CWzSelectionSetImpl>, 3> m_workingSets;
    mutable SelectionPlace m_lastSelection;

    QTimer m_continuousTimer;
    QTimer m_otrackTimer;
    QTimer m_refreshDeadlineTimer;
    QTimer m_refreshPauseTimer;
    OdGePoint3d m_continuousPoint;
    CWzIdleEvent m_storedMove;
    int m_openEventBrackets = 0; ///< Inside one, a running script does not keep events from the trackers.

    bool m_wasTrackingOn = false; ///< At the last event, so that switching tracking off is noticed.
    OdGsDCPoint m_primaryPixel;   ///< Where in the widget the last event put the primary point.
    OdGePoint3d m_primaryClickPoint;
    OdGePoint3d m_cursorClickPoint;
    OdGePoint3d m_rubberLineClickPoint;
    std::optional<CWzGripPointEx> m_gripPoint;
    CWzUcsData m_temporaryUcs;
    bool m_isTrackUcsOverride = false;

    std::shared_ptr<CWzRibbonContextualState> m_ribbonState;
    OdRxObjectPtr m_draggingPreview;
    bool m_skipCurrentInputPoint = false;
    /// Last, so that it stops reporting before anything that it reports to goes.
    std::unique_ptr<DrawingWatcher> m_drawingWatcher;
};
