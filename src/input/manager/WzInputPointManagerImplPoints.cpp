// The points of an event: how they are kept, which of them wins, and the ones that need no entity (grid and ortho).

#include "commands/trackers/WzDynamicInputTracker.h"
#include "input/manager/WzInputPointManagerImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzUserIO.h"
#include "kernel/WzUtils.h"
#include "kernel/WzView.h"
#include "sdk/db/views/OdDbViewSettings.h"
#include "sdk/ge/OdGeLine2d.h"
#include "sdk/gs/OdDbAbstractViewportData.h"

#include <cmath>
#include <limits>

namespace
{
// Derives the points of an event from the primary point, each when it is first asked for, and
// keeps them in the current input context with a flag that tells whether they are computed. A
// primary point that moves, or is forced, drops them through ClearPoints, and the next getter
// works them out again. The grid node comes straight from the primary point, ortho starts from
// that node when there is one, and the cursor and rubber line points then pick the first source
// that has an answer. A source that finds nothing stays uncomputed, so a later request tries it
// again.
constexpr double kNegligibleLength = 1e-10;
/// A snap base beyond this would cost the grid's nodes their precision.
constexpr double kFarthestSnapBase = 1e10;

OdGePoint2d OnScreen(const CWzView& view, const OdGePoint3d& point)
{
    QPointF pixel;
    view.PointToSCS(point, pixel);
    return {pixel.x(), pixel.y()};
}

// A viewport whose object does not open counts as one with snap off.
bool IsSnapOn(const CWzView& view)
{
    const OdDbObjectPtr viewport = view.viewportObjectId().openObject();
    return viewport && OdDbAbstractViewportDataPtr(viewport)->isSnapOn(viewport);
}

/// The cursor moved, along one axis of the crosshair, onto the line through the base point along the other.
OdGePoint3d IsometricOrthoPoint(const CWzView& view, const OdGePoint3d& base, const OdGePoint3d& cursor)
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    CWzInputPointManager::GetCursorSystem(&view, origin, xAxis, yAxis);

    OdGePoint3d besideYLine;
    OdGePoint3d besideXLine;
    // Each line through the base point is paired with the cursor's line along the other axis, and
    // the "beside" points lie on the cursor's lines. With square axes, base (0,0) and cursor
    // (5,1), the Y line gives (0,1) at a distance of 5 and the X line (5,0) at 1, so (5,0) is
    // returned.
    const OdGePoint3d onYLine = OdGeLine3d(base, yAxis).closestPointTo(OdGeLine3d(cursor, xAxis), besideYLine);
    const OdGePoint3d onXLine = OdGeLine3d(base, xAxis).closestPointTo(OdGeLine3d(cursor, yAxis), besideXLine);
    // The margin settles a near tie for the X line, so rounding noise does not make the result
    // flip between the two.
    const bool isYLineNearer = cursor.distanceTo(besideXLine) > cursor.distanceTo(besideYLine) + kNegligibleLength;
    return isYLineNearer ? onYLine : onXLine;
}

/// The cursor moved onto the axis through the base point that passes nearest to it on the screen. No value when that
/// axis's plane is seen edge-on.
std::optional<OdGePoint3d> ThreeAxisOrthoPoint(const CWzView& view, const OdGePoint3d& base, const OdGePoint3d& cursor,
                                               const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, bool allowZ)
{
    const std::array axes{xAxis, yAxis, xAxis.crossProduct(yAxis)};
    const OdGePoint2d baseOnScreen = OnScreen(view, base);
    const OdGePoint2d cursorOnScreen = OnScreen(view, cursor);

    std::optional<OdGePlane> plane;
    OdGePoint2d nearest;
    double leastDistance = std::numeric_limits<double>::infinity();
    for (const OdGeVector3d& axis : std::span(axes).first(allowZ ? 3 : 2))
    {
        // Taken at the base point, since in perspective an axis points another way from every place.
        const OdGeVector2d direction = OnScreen(view, base + axis) - baseOnScreen;
        // An axis that points along the view shrinks to a dot on the screen and has no direction
        // to measure against, as Z does in a plan view.
        if (direction.length() <= kNegligibleLength)
            continue;
        // Nearness is judged in pixels. With the base at (100,100), the cursor at (180,110) and X
        // running to the right, the foot on X is (180,100), 10 pixels away, while the one on an
        // upright Y is 80 away, so X wins. On a tie the earlier axis stays.
        const OdGePoint2d foot = OdGeLine2d(baseOnScreen, direction).closestPointTo(cursorOnScreen);
        if (const double distance = foot.distanceTo(cursorOnScreen); distance < leastDistance)
        {
            leastDistance = distance;
            nearest = foot;
            // The pixel must be brought back through a plane that holds the chosen axis: the XY
            // plane for X and Y, the XZ plane for Z. The address test works because the span views
            // the array itself and the loop takes its elements by reference.
            plane.emplace(base, xAxis, &axis == &axes.back() ? axis : yAxis);
        }
    }

    OdGePoint3d point;
    if (!plane || view.PointToWCS(QPointF(nearest.x, nearest.y), *plane, point) != kWzNormal)
        return std::nullopt;
    return point;
}
} // namespace

// At an unchanged place the computed points are kept, except a tracking point that stands without
// a snap: base points may have been acquired while the cursor rested, and acquiring them does not
// drop it. With force, everything is dropped even though the place is the same.
void CWzInputPointManagerImpl::SetPrimaryPoint(const OdGePoint3d& point, bool force)
{
    CWzInputContext* context = GetCurrentInputContext();
    if (!context)
        return;

    if (force || !point.isEqualTo(context->m_primaryPoint))
    {
        context->m_primaryPoint = point;
        ClearPoints(context);
    }
    else if (!GetOsnapPoint(false) && GetOtrackPoint())
        SetOtrackPointAndCurves(nullptr);
}

// The setters called here work on Context(), so the context passed in has to be the current one.
// Base points, acquired tracking points and the working plane outlive this call.
void CWzInputPointManagerImpl::ClearPoints(CWzInputContext* context)
{
    if (!context)
        return;
    context->m_rubberLinePoint.Drop();
    context->m_cursorPoint.Drop();
    context->m_osnapPaths = {};
    context->m_isOsnapSearchCutShort = false;
    // Without this, SelectEntities would take the working sets for those of the present place and
    // reuse them.
    m_lastSelection.point.reset();
    SetOsnapPoint(nullptr);
    SetOrthoPoint(nullptr);
    SetGripPoint(nullptr);
    SetOtrackPointAndCurves(nullptr);
    SetGridSnapPoint(nullptr);
}

bool CWzInputPointManagerImpl::IsPending() const
{
    return GetCurrentInputContext() && Context().m_pendingCount > 0;
}

// The pointer leads into the list of base points, so it must not be kept across a change of that
// list.
const OdGePoint3d* CWzInputPointManagerImpl::GetBasePoint() const
{
    return GetBasePoints().isEmpty() ? nullptr : &GetBasePoints().first();
}

void CWzInputPointManagerImpl::SetBasePoint(const OdGePoint3d* point)
{
    SetBasePoints(point ? OdGePoint3dArray{*point} : OdGePoint3dArray());
}

// A new grip outranks the snaps, so both points that depend on it are dropped. Taking the grip
// away leaves them as they are, and ClearPoints drops them itself.
void CWzInputPointManagerImpl::SetGripPoint(const CWzGripPointEx* grip)
{
    if (!grip)
        return m_gripPoint.reset();
    m_gripPoint = *grip;
    Context().m_cursorPoint.Drop();
    Context().m_rubberLinePoint.Drop();
}

const OdGePlane& CWzInputPointManagerImpl::GetWorkingPlane()
{
    CalculateWorkingPlane();
    return Context().m_workingPlane.value;
}

void CWzInputPointManagerImpl::CalculateWorkingPlane()
{
    if (Context().m_workingPlane.isComputed)
        return;
    CWzUcsData ucs = m_temporaryUcs;
    // The temporary UCS counts only while the override is on and both its axes have a length,
    // since a zero axis spans no plane. Otherwise the view's work plane overwrites all three
    // values.
    if (!m_isTrackUcsOverride || ucs.xAxis.isZeroLength() || ucs.yAxis.isZeroLength())
        GetWorkPlane(ActiveView(), ucs.origin, ucs.xAxis, ucs.yAxis);
    SetWorkingPlane(OdGePlane(ucs.origin, ucs.xAxis, ucs.yAxis));
}

const OdGePoint3d& CWzInputPointManagerImpl::GetCursorPoint()
{
    CalculateCursorPoint();
    return Context().m_cursorPoint.value;
}

// Tracking and ortho are left out here, so the cursor may stand elsewhere than the end of the
// rubber line. StickyOsnapPoint may repeat the search, which drops this very point and may clear
// the cut-short flag, so the value is set after it and the flag is read last.
void CWzInputPointManagerImpl::CalculateCursorPoint()
{
    auto& cursor = Context().m_cursorPoint;
    // While the user types into dynamic input, the point stays at its last value.
    if (cursor.isComputed || !Database() || IsTypingDynamicInput())
        return;

    if (m_gripPoint)
        cursor.Set(m_gripPoint->point);
    else if (const CWzOsnapPoint* snap = StickyOsnapPoint())
        cursor.Set(snap->GetPoint());
    else if (const OdGePoint3d* node = GetGridSnapPoint())
        cursor.Set(*node);
    else
        cursor.Set(GetPrimaryPoint());
    // Without the snap that the search has yet to decide, this holds only until the next request.
    if (Context().m_isOsnapSearchCutShort)
        cursor.Drop();
}

const OdGePoint3d& CWzInputPointManagerImpl::GetRubberLinePoint()
{
    CalculateRubberLinePoint();
    return Context().m_rubberLinePoint.value;
}

// The order of the branches is the order of precedence. Ortho comes before the grid because it
// already starts from the grid node: with base (0,0) and node (5,1) it yields (5,0), which the
// node would undo.
void CWzInputPointManagerImpl::CalculateRubberLinePoint()
{
    auto& rubberLine = Context().m_rubberLinePoint;
    if (rubberLine.isComputed || !Database())
        return;

    const CWzDynamicInputTracker* dynamicInput = CWzDynamicInputTracker::GetTracker(m_document);
    if (dynamicInput && dynamicInput->isLocked())
        rubberLine.Set(dynamicInput->GetLockedPoint());
    else if (m_gripPoint)
        rubberLine.Set(m_gripPoint->point);
    else if (const CWzOtrackPoint* tracked = GetOtrackPoint())
        rubberLine.Set(tracked->GetPoint());
    else if (const CWzOsnapPoint* snap = StickyOsnapPoint())
        rubberLine.Set(snap->GetPoint());
    else if (const CWzOrthoPoint* ortho = Database()->getORTHOMODE() ? GetOrthoPoint() : nullptr)
        rubberLine.Set(ortho->GetPoint());
    else if (const OdGePoint3d* node = GetGridSnapPoint())
        rubberLine.Set(*node);
    else
        rubberLine.Set(GetPrimaryPoint());
    // Without the snap that the search has yet to decide, this holds only until the next request.
    if (Context().m_isOsnapSearchCutShort)
        rubberLine.Drop();
}

bool CWzInputPointManagerImpl::IsCursorSnapping()
{
    // Outside the snapping level GetGridSnapPoint hands back the primary point itself, so a node
    // counts as a snap only together with the level test. The object snap is read as stored,
    // without starting a search.
    return GetOsnapPoint(false) || GetOtrackPoint() || (IsSnappingLevel() && GetGridSnapPoint()) || GetGripPoint() ||
           GetOrthoPoint() || IsTypingDynamicInput();
}

bool CWzInputPointManagerImpl::IsTypingDynamicInput() const
{
    const CWzDynamicInputTracker* tracker = CWzDynamicInputTracker::GetTracker(m_document);
    return tracker && WzSettings().dynamicInput > 0 && tracker->isControlOpenedForEditing();
}

const OdGePoint3d* CWzInputPointManagerImpl::GetGridSnapPoint()
{
    CalculateGridSnapPoint();
    return Context().m_gridSnapPoint.Get();
}

void CWzInputPointManagerImpl::SetGridSnapPoint(const OdGePoint3d* point)
{
    if (point)
        Context().m_gridSnapPoint.Set(*point);
    else
        Context().m_gridSnapPoint.Drop();
}

void CWzInputPointManagerImpl::CalculateGridSnapPoint()
{
    if (!IsSnapCalculationEnabled() || Context().m_gridSnapPoint.isComputed)
        return;
    // The primary point stands in for the node here, so callers that fall back on the grid still
    // get the plain cursor position.
    if (!IsSnappingLevel())
        return SetGridSnapPoint(&GetPrimaryPoint());
    if (!Database() || !ActiveView())
        return;

    const OdDbViewportSettings& settings = Database()->GetActiveViewportSettings();
    OdGeMatrix3d planeToSnap;
    OdGeMatrix3d worldToPlane;
    if (!settings.isSnapOn() || WzSettings().snapType != SnapType::Grid || !IsSnapOn(*ActiveView()) ||
        !CalculateWCSToSnapMatrix(settings.snapIncrement(), planeToSnap, &worldToPlane))
        return;

    // Halves go up on both sides of zero, 2.5 to 3 and -2.5 to -2, so the switch between nodes
    // falls at the same place in every cell.
    const auto rounded = [](double value) { return std::floor(value + 0.5); };
    // In these coordinates a cell is one unit wide. With a spacing of 10, an unrotated grid and
    // its base at the origin, (23,48) becomes (2.3,4.8), rounds to (2,5) and returns as (20,50). A
    // point in the plane has a z near 0, and rounding keeps it there.
    const OdGePoint3d inCells = planeToSnap * (worldToPlane * GetPrimaryPoint());
    const OdGePoint3d node = (planeToSnap * worldToPlane).inverse() *
                             OdGePoint3d(rounded(inCells.x), rounded(inCells.y), rounded(inCells.z));
    SetGridSnapPoint(&node);
}

// On success planeToSnap turns coordinates of the work plane into counts of cells. The last two
// arguments may be null. Without a database or an active view it returns false and writes to none
// of them.
bool CWzInputPointManagerImpl::CalculateWCSToSnapMatrix(const OdGeVector2d& spacing, OdGeMatrix3d& planeToSnap,
                                                        OdGeMatrix3d* worldToPlane, OdGePlane* snapPlane)
{
    if (!Database() || !ActiveView())
        return false;

    OdGePoint3d origin;
    OdGeVector3d xStep;
    OdGeVector3d yStep;
    GetWorkPlane(ActiveView(), origin, xStep, yStep);
    // This must be built before GetCursorSystem overwrites the same three variables below.
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(OdGePlane(origin, xStep, yStep));
    if (worldToPlane)
        *worldToPlane = toPlane;

    // A step of zero would collapse the cells and leave a matrix that CalculateGridSnapPoint
    // cannot invert, so it counts as 1.
    const auto usable = [](double step) { return std::abs(step) <= kNegligibleLength ? 1.0 : step; };
    const OdDbViewportSettings& settings = Database()->GetActiveViewportSettings();
    GetCursorSystem(ActiveView(), origin, xStep, yStep);
    // Reduced to unit length, so that the multiplication by the spacing gives the true size of a
    // cell.
    xStep = (toPlane * xStep).normal();
    yStep = (toPlane * yStep).normal();
    if (settings.isSnapIsometric())
    {
        // This makes staggered columns half an x spacing apart. A spacing of (10,5) gives the
        // steps (5,5) and (0,10), so the origin's neighbours include (5,5), (5,-5) and (0,10).
        xStep = {usable(spacing.x) / 2.0, usable(spacing.y), xStep.z};
        yStep = {0.0, 2.0 * usable(spacing.y), yStep.z};
        xStep.rotateBy(settings.snapAngle(), OdGeVector3d::kZAxis);
        yStep.rotateBy(settings.snapAngle(), OdGeVector3d::kZAxis);
    }
    else
    {
        xStep *= usable(spacing.x);
        yStep *= usable(spacing.y);
    }

    OdGePoint3d base(settings.snapBasePoint().x, settings.snapBasePoint().y, 0.0);
    if (base.asVector().length() > kFarthestSnapBase)
        base = {};
    // Given in the coordinates of the work plane, not of the world, with the steps of the grid as
    // its axes.
    if (snapPlane)
        snapPlane->set(base, xStep, yStep);
    // Base plus xStep lands on (1,0,0) and base plus yStep on (0,1,0).
    planeToSnap = OdGeMatrix3d::alignCoordSys(base, xStep, yStep, xStep.crossProduct(yStep), {}, OdGeVector3d::kXAxis,
                                              OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
    return true;
}

const CWzOrthoPoint* CWzInputPointManagerImpl::GetOrthoPoint()
{
    if (!IsSnappingLevel())
        return nullptr;
    CalculateOrthoPoint();
    return Context().m_orthoPoint.Get();
}

void CWzInputPointManagerImpl::SetOrthoPoint(const OdGePoint3d& point)
{
    const CWzOrthoPointImpl ortho(point);
    SetOrthoPoint(&ortho);
}

// Outside the snapping level a point is not stored, though the cursor point is still dropped.
void CWzInputPointManagerImpl::SetOrthoPoint(const CWzOrthoPoint* point)
{
    if (!point)
        return Context().m_orthoPoint.Drop();
    if (IsSnappingLevel())
        Context().m_orthoPoint.Set(*point);
    Context().m_cursorPoint.Drop();
}

void CWzInputPointManagerImpl::CalculateOrthoPoint()
{
    const OdGePoint3d* base = GetBasePoint();
    if (Context().m_orthoPoint.isComputed || !IsOrthoCalculationEnabled() || !base || !Database() || !ActiveView())
        return;

    const OdGePoint3d* node = GetGridSnapPoint();
    const OdGePoint3d& cursor = node ? *node : GetPrimaryPoint();
    const OdDbViewportSettings& settings = Database()->GetActiveViewportSettings();
    if (settings.isSnapIsometric())
        return SetOrthoPoint(IsometricOrthoPoint(*ActiveView(), *base, cursor));

    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    GetWorkingPlaneSystem(origin, xAxis, yAxis);
    // Ortho follows the snap rotation: at an angle of 30 degrees the cursor is held to axes turned
    // by 30 degrees in the working plane.
    xAxis.rotateBy(settings.snapAngle(), GetWorkingPlane().normal());
    yAxis.rotateBy(settings.snapAngle(), GetWorkingPlane().normal());
    const bool allowZ = !m_document->Options().Has(DocumentOption::NoOrthoAlongZ);
    // Without a value nothing is stored, and the rubber line goes on to the grid node or the
    // primary point.
    if (const auto point = ThreeAxisOrthoPoint(*ActiveView(), *base, cursor, xAxis, yAxis, allowZ))
        SetOrthoPoint(*point);
}
