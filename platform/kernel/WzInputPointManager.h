#pragma once

#include "kernel/WzOsnapPoint.h"
#include "sdk/db/OdDbObjectId.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePlane.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/rx/OdRxObject.h"

#include <cstdint>
#include <memory>

class CWzDocument;
class CWzDraggingPreview;
class CWzHitTestInfo;
class CWzInputContextReactor;
class CWzOtrackPoint;
class CWzParameterParser;
class CWzRibbonContextualState;
class CWzSelectionSet;
class CWzTracker;
class CWzView;
class IWzConstraintManager;
class QEvent;

/// The grip that the cursor is held by.
struct CWzGripPointEx
{
    OdGePoint3d point;
};

/// The manager's working selection sets.
enum EntitiesMode : int
{
    kEntitiesInAperture = 1, ///< What lies under the object snap aperture.
    kEntitiesInPickBox = 2,  ///< What lies under the pick box, with the user's pick style.
    kPreviewEntities = 3     ///< What a running selection would take; trackers fill and draw it.
};

/// Turns a document's input events into the points that its commands work with, and runs its trackers. Its owner
/// deletes it. Points are in world coordinates; each is computed when first asked for and kept until the cursor
/// moves. A getter that answers a pointer gives null when the event has no such point.
class CWzInputPointManager : public OdRxObject
{
public:
    // Neither reactors nor trackers are owned. A tracker that is not global belongs to the running request.
    virtual void AddInputContextReactor(CWzInputContextReactor* reactor) = 0;
    virtual void RemoveInputContextReactor(CWzInputContextReactor* reactor) = 0;
    virtual void AddTracker(CWzTracker* tracker, bool global) = 0;
    virtual void RemoveTracker(CWzTracker* tracker) = 0;
    virtual CWzHitTestInfo* GetHitTestInfo() = 0;
    virtual bool IsUpdateTrackersActive() const = 0;
    virtual bool IsDrawTrackersActive() const = 0;
    /// Shows a line in a view until the next redraw or change of that view.
    virtual void AddGrVecsVector(const CWzView* view, int colorIndex, const OdGePoint3d& from, const OdGePoint3d& to,
                                 int highlight) = 0;
    virtual CWzParameterParser* GetParameterParser() const = 0;

    /// The cursor on the working plane, before any snapping. The click points are those of the last press.
    virtual const OdGePoint3d& GetPrimaryPoint() const = 0;
    virtual const OdGePoint3d& GetPrimaryClickPoint() const = 0;
    virtual const OdGePoint3d* GetBasePoint() const = 0;
    virtual void SetBasePoint(const OdGePoint3d* point) = 0;
    virtual const CWzOtrackPoint* GetOtrackPoint() = 0;
    /// The point that a command receives.
    virtual const OdGePoint3d& GetRubberLinePoint() = 0;
    virtual const OdGePoint3d& GetRubberLineClickPoint() const = 0;
    /// Where the crosshair is drawn.
    virtual const OdGePoint3d& GetCursorPoint() = 0;
    virtual const OdGePoint3d& GetCursorClickPoint() const = 0;
    virtual const CWzGripPointEx* GetGripPoint() const = 0;
    virtual void SetGripPoint(const CWzGripPointEx* grip) = 0;
    virtual IWzConstraintManager* GetConstraintManager() const = 0;
    virtual const CWzOrthoPoint* GetOrthoPoint() = 0;
    /// Without `calculate`, only what an earlier request of the event has found.
    virtual const CWzOsnapPoint* GetOsnapPoint(bool calculate) = 0;
    virtual void SetOsnapPoint(CWzOsnapPoint::OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& first,
                               const OdDbFullSubentPath& second) = 0;
    virtual void SetOsnapPoint(const CWzOsnapPoint* point) = 0;
    /// Brings the first two sets up to date with the cursor. Null for an unknown mode.
    virtual CWzSelectionSet* GetSelectionSet(EntitiesMode mode) const = 0;

    // Which points the running request wants
    virtual void EnableOsnapCalculation(bool enable) = 0;
    virtual bool IsOsnapCalculationEnabled() const = 0;
    virtual void EnableOtrackCalculation(bool enable) = 0;
    virtual bool IsOtrackCalculationEnabled() const = 0;
    virtual void EnableOrthoCalculation(bool enable) = 0;
    virtual bool IsOrthoCalculationEnabled() const = 0;
    virtual void EnableGripsCalculation(bool enable) = 0;
    virtual bool IsGripsCalculationEnabled() const = 0;
    virtual void EnableSnapCalculation(bool enable) = 0;
    virtual bool IsSnapCalculationEnabled() const = 0;
    virtual bool IsOtrackPolarCalculationEnabled() const = 0;
    virtual bool IsCursorSnapping() = 0;
    virtual void EnableOtrackPolarCalculation(bool enable) = 0;
    virtual std::int16_t GetCurrentOSMODE() const = 0;
    virtual void SetCurrentOSMODE(std::int16_t osmode) = 0;

    virtual const OdGePlane& GetWorkingPlane() = 0;
    /// Acquires a point for tracking, or drops it when it is acquired already.
    virtual void AddOtrackBasePoint(const CWzOsnapPoint& point, bool force) = 0;
    virtual void ClearOtrackBasePoints() = 0;
    virtual void SkipCurrentInputPoint(bool skip) = 0;
    virtual CWzDocument* GetWzDocument() const = 0;
    virtual OdGeMatrix3d WorldToWorkingPlaneMatrix();
    virtual void GetWorkingPlaneSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis);

    /// The entry of every input event.
    virtual void UpdateTrackers(QEvent* event) = 0;
    virtual void AllowAbortOperation(bool allow) = 0;
    virtual bool OperationAborted() const = 0;
    virtual void ResetAbortOperation(bool aborted, unsigned delay) = 0;
    /// `planeToSnap` takes the work plane's coordinates to those in which the snap grid's nodes are whole numbers.
    virtual bool CalculateWCSToSnapMatrix(const OdGeVector2d& spacing, OdGeMatrix3d& planeToSnap,
                                          OdGeMatrix3d* worldToPlane = nullptr, OdGePlane* snapPlane = nullptr) = 0;
    /// Drops the snapped points when the point differs from the last, or when forced.
    virtual void SetPrimaryPoint(const OdGePoint3d& point, bool force) = 0;
    /// Moves a tracker into or out of the static pass, and has that pass drawn anew. Lower orders are called first.
    virtual void CacheMe(const CWzTracker* tracker, bool cacheMe, int callOrder) = 0;

    // Kept for the host
    virtual std::shared_ptr<CWzRibbonContextualState> GetRibbonContextualState() const = 0;
    virtual void SetRibbonContextualState(std::shared_ptr<CWzRibbonContextualState> state) = 0;
    /// The entity that is highlighted under the cursor; null when there is none.
    virtual OdDbObjectId GetSelectionPreviewData() const = 0;
    virtual CWzDraggingPreview* GetDraggingPreview() const = 0;
    virtual void SetDraggingPreview(CWzDraggingPreview* preview) = 0;

    /// The view's UCS, raised to its elevation; the world's XY plane without a view.
    static void GetWorkPlane(const CWzView* view, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis);
    /// The directions of the crosshair: the work plane's axes, turned by the snap angle or along the isometric plane.
    static void GetCursorSystem(const CWzView* view, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis);
};
