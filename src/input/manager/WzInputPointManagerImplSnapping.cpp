// The points that come from the entities under the cursor: object snap and object tracking.

#include "input/manager/WzInputPointManagerImpl.h"
#include "input/otrack/WzOtrackCalculator.h"
#include "kernel/WzCurvePointsHelper.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUtils.h"
#include "kernel/WzView.h"
#include "sdk/db/entities/curves/OdDbCurve.h"

#include <algorithm>
#include <chrono>

namespace
{
/// How long the cursor must rest on a snap point to acquire it.
constexpr std::chrono::milliseconds kAcquireDelay{200};
constexpr std::size_t kMostAcquiredPoints = 8;

CWzOsnapPointImpl PointOf(const CWzOsnapPointNode& node)
{
    return {node.mode, node.point, node.paths.first.fullPath(), node.paths.second.fullPath()};
}

/// Null when the point lies on none, or that one is erased.
OdDbObjectId EntityOf(const CWzOsnapPoint& point)
{
    // The last id is the entity itself, and those before it are its containers.
    const OdDbObjectIdArray& ids = point.GetSubentPath(true).objectIds();
    return ids.isEmpty() || ids.last().isErased() ? OdDbObjectId() : ids.last();
}

bool PathHolds(const OdDbFullSubentPath& path, const OdDbObjectId& id)
{
    return path.objectIds().contains(id);
}

/// On the entity, or on an insert or another container of it.
bool LiesOn(const CWzOsnapPoint& point, const OdDbObjectId& id)
{
    // Both paths count, since a point such as an intersection belongs to two entities.
    return PathHolds(point.GetSubentPath(true), id) || PathHolds(point.GetSubentPath(false), id);
}

// A nearest point exists all along a curve, so resting anywhere on one would acquire something.
bool CanBeAcquired(CWzOsnapPoint::OsnapMode mode)
{
    return mode != CWzOsnapPoint::kInsertion && mode != CWzOsnapPoint::kNearest;
}
} // namespace

bool CWzInputPointManagerImpl::IsTrackingOn()
{
    return WzSettings().osnapOptions.Has(OsnapOption::ObjectSnapTracking);
}

// Fills one working set, the aperture's when first is true and the pick box's otherwise, and
// reuses it as long as the place, the view and the nesting stay the same. When input is waiting it
// returns before touching the sets, which then still hold what an earlier place gave, so callers
// have to check for an abort themselves.
void CWzInputPointManagerImpl::SelectEntities(const CWzView* view, const OdGePoint3d& point, bool first,
                                              bool force) const
{
    const CWzSettings& settings = WzSettings();
    if (settings.kernelOptions.Has(KernelOption::NoEntitiesUnderCursor) || CheckRegenAbort() || !view)
        return;

    CWzSelectionSetImpl& set = *m_workingSets[first ? 0 : 1];
    const OdGeMatrix3d eyeToScreen = view->getEyeToScreenMatrix();
    // Ctrl pressed or let go in place changes what lies under the cursor: the subentities, or the whole entities.
    const bool isNested = m_hit.IsInsideCommand() || m_hit.IsCtrlPressed();
    // A change of any of these makes both sets stale, so all are cleared together. When the place
    // is the same but this set is not yet filled, as when the pick box is asked for after the
    // aperture, only this set is cleared and selected anew.
    if (!m_lastSelection.point || !m_lastSelection.point->isEqualTo(point) ||
        m_lastSelection.eyeToScreen != eyeToScreen || m_lastSelection.isNested != isNested)
    {
        ClearSelectionSets();
        m_lastSelection = {point, eyeToScreen, isNested};
    }
    else if (force || set.GetSelectionStatus() != CWzSelectionSetImpl::kMerged)
        set.Clear();
    else
        return;

    // A size of zero leaves the set empty, as it was cleared above.
    const int pixels = first ? settings.aperture : settings.pickBox;
    if (pixels == 0)
        return;
    // Turns pixels into eye units. At 4 pixels to a unit, an aperture of 10 reaches 2.5 units. A
    // vector is transformed rather than a point, so the shift within the matrix plays no part.
    const double reach = (eyeToScreen.inverse() * OdGeVector3d(pixels, 0.0, 0.0)).length();
    const CWzSelectionSet* mainSet = m_document->GetMainSelectionSet();
    // The user's pick style applies to the pick box alone; snapping works with style 0.
    set.SetPickStyle(first ? 0 : settings.pickStyle.Value());
    set.SetNestedEntSelect(isNested);
    // The main selection's filter is passed on, so that the search under the cursor obeys the same
    // restriction. Without a main set there is none.
    set.SelectByCrossingPolygon(CWzSelectionSetImpl::MakeRect(point, reach, view), view,
                                mainSet ? mainSet->ss_impl()->GetFilter() : nullptr);
}

// The preview set is returned as it stands. The two sets under the cursor are brought up to date
// first, and any other mode gives null.
CWzSelectionSet* CWzInputPointManagerImpl::GetSelectionSet(EntitiesMode mode) const
{
    if (mode == kPreviewEntities)
        return m_workingSets.back().get();
    CWzSelectionSet* set = GetSelectionSetPtr(mode);
    if (set)
        SelectEntities(ActiveView(), GetPrimaryPoint(), mode == kEntitiesInAperture, false);
    return set;
}

CWzSelectionSet* CWzInputPointManagerImpl::GetSelectionSetPtr(EntitiesMode mode) const
{
    const bool isUnderCursor = mode == kEntitiesInAperture || mode == kEntitiesInPickBox;
    // The mode serves as an index, so the enumerators for aperture and pick box must stay adjacent
    // and in this order, matching the 0 and 1 that SelectEntities uses.
    return isUnderCursor ? m_workingSets[mode - kEntitiesInAperture].get() : nullptr;
}

void CWzInputPointManagerImpl::ClearSelectionSets() const
{
    for (const auto& set : m_workingSets)
        set->Clear();
}

// Without calculate this only reads what is stored, so it may return null at a place that has not
// been searched yet.
const CWzOsnapPoint* CWzInputPointManagerImpl::GetOsnapPoint(bool calculate)
{
    if (!IsSnappingLevel())
        return nullptr;
    if (calculate)
        CalculateOsnapPoint();
    return Context().m_osnapPoint.Get();
}

void CWzInputPointManagerImpl::SetOsnapPoint(CWzOsnapPoint::OsnapMode mode, const OdGePoint3d& point,
                                             const OdDbFullSubentPath& first, const OdDbFullSubentPath& second)
{
    const CWzOsnapPointImpl snap(mode, point, first, second);
    SetOsnapPoint(&snap);
}

// Null drops the snap, and the next request that may calculate searches again. The cursor point is
// dropped in either case, as it may rest on the snap that goes.
void CWzInputPointManagerImpl::SetOsnapPoint(const CWzOsnapPoint* point)
{
    CWzInputContext& context = Context();
    context.m_areCandidatesSorted = false;
    context.m_cursorPoint.Drop();
    if (!point)
        return context.m_osnapPoint.Drop();
    if (!IsSnappingLevel())
        return;

    // When the user steps to another candidate, the command must get that one.
    if (const CWzOsnapPoint* old = context.m_osnapPoint.Get(); old && !old->IsEqualTo(*point, 0.0))
        context.m_rubberLinePoint.Drop();
    context.m_osnapPoint.Set(*point);
    context.m_isOsnapSearchCutShort = false;
}

// A snap that is shown need not be the point a command gets: a grip, a locked dynamic input or a
// tracking point may win, or the snap may not hold the cursor. Then this is null.
const CWzOsnapPoint* CWzInputPointManagerImpl::GetTakenOsnapPoint()
{
    const CWzOsnapPoint* snap = GetOsnapPoint(false);
    return snap && snap->GetPoint().isEqualTo(GetRubberLinePoint()) ? snap : nullptr;
}

bool CWzInputPointManagerImpl::IsOsnapSearchCutShort() const
{
    return GetCurrentInputContext() && Context().m_isOsnapSearchCutShort;
}

// The reference leads into the context's list, which the next successful search refills, so copy
// what must last.
const std::vector<CWzOsnapPointImpl>& CWzInputPointManagerImpl::GetSortedOsnapPoints(bool calculate)
{
    CWzInputContext& context = Context();
    // ClearPoints leaves the candidates of the last place behind, and they are emptied here once
    // no snap stands for them.
    if (!GetOsnapPoint(calculate))
        context.m_osnapCandidates.clear();
    if (!std::exchange(context.m_areCandidatesSorted, true))
    {
        // Sorted once per snap, nearest to the primary point first. Candidates at equal distance
        // keep the order in which the search found them.
        std::ranges::stable_sort(context.m_osnapCandidates, {}, [&](const CWzOsnapPoint& candidate) {
            return candidate.GetPoint().distanceTo(context.m_primaryPoint);
        });
    }
    return context.m_osnapCandidates;
}

void CWzInputPointManagerImpl::CalculateOsnapPoint()
{
    CWzInputContext& context = Context();
    if (context.m_osnapPoint.isComputed)
        return;
    // A rest begun on an earlier snap must not acquire it once a new search is under way, so this
    // comes before the checks that may return.
    m_otrackTimer.stop();
    const CWzView* view = ActiveView();
    if (!context.IsOsnapCalculationEnabled() || !Database() || !view)
        return;

    // A copy, so that taking out the parallel mode under ortho leaves the context's own modes
    // alone.
    std::int16_t osmode = context.m_osmode;
    if (Database()->getORTHOMODE())
        osmode &= ~CWzUtils::ConvertToOSMODE(CWzOsnapPoint::kParallel);
    if (CWzUtils::HasAnyModeEnabled(osmode))
        context.m_isOsnapSearchCutShort = !SearchOsnapPoint(*view, osmode);
}

// Returns false only when the search was cut short. A search that ran through without finding a
// point returns true, and so is not marked for another try.
bool CWzInputPointManagerImpl::SearchOsnapPoint(const CWzView& view, std::int16_t osmode)
{
    // Once the manager has seen waiting input, which it remembers for the rest of the event, it selects nothing
    // more, and the working set would still be the one of an earlier place.
    CWzSelectionSetImpl* nearby = GetSelectionSet(kEntitiesInAperture)->ss_impl();
    if (CheckRegenAbort() || nearby->GetSelectionStatus() == CWzSelectionSetImpl::kAborted)
        return false;
    CWzInputContext& context = Context();
    bool aborted = false;
    // A local copy, as the tracking curves appended below serve this one search.
    CWzSubentPaths paths = context.SelectOsnapSubentPaths(&view, nearby, true, aborted);
    if (aborted)
        return false;

    const double aperture = WzSettings().aperture;
    // Tracking curves join the entities so that their crossings with them can be found. Other
    // modes have no use for them here, and with no entity nearby they are not worked out.
    if (!paths.empty() && (CWzUtils::IsModeEnabled(osmode, CWzOsnapPoint::kIntersection) ||
                           CWzUtils::IsModeEnabled(osmode, CWzOsnapPoint::kVisualIntersection)))
        AddTrackingCurves(paths, aperture);
    // Where the command has set no base point, the drawing's last point takes its place unless
    // that is disabled. The copy keeps it out of the context.
    OdGePoint3dArray basePoints = context.m_basePoints;
    if (basePoints.isEmpty() && !context.m_isLastPointDisabled)
        basePoints.append(Database()->getLASTPOINT());

    CWzOsnapPointNode closest;
    CWzOsnapPointNodes candidates;
    const auto result = WzCurvePointsHelper::GetClosestOsnapPoint(
        &view, osmode, paths, closest, context.m_osnapCenterPoints, candidates, context.m_primaryPoint, basePoints,
        aperture, CWzUtils::GetViewportTolerance(&view), true);
    if (result == WzCurvePointsHelper::kOsnapAborted)
        return false;
    if (result != WzCurvePointsHelper::kOsnapFound)
    {
        SetOsnapPoint(nullptr);
        return true;
    }

    const CWzOsnapPointImpl snap = PointOf(closest);
    // This also marks the candidates as unsorted, which the list filled next depends on.
    SetOsnapPoint(&snap);
    context.m_osnapCandidates.clear();
    std::ranges::transform(candidates, std::back_inserter(context.m_osnapCandidates), PointOf);
    // The snap found may lie farther from the cursor than the aperture, and resting there does not
    // acquire it.
    if (IsTrackingOn() && CanBeAcquired(closest.mode) &&
        CWzUtils::IsPointInsidePointViewAperture(&view, context.m_primaryPoint, closest.point, aperture, true))
    {
        // Every new search stops this timer, so the delay runs from the latest snap.
        m_otrackTimer.start(kAcquireDelay);
    }
    return true;
}

// Each curve is wrapped in an entity so that the search can treat it like the drawn ones. A curve
// that cannot be converted is left out. The calculator's curves are not freed here.
void CWzInputPointManagerImpl::AddTrackingCurves(CWzSubentPaths& paths, double aperture)
{
    std::vector<CWzOtrackCurve*> curves;
    m_calculator->CalculateCurves(aperture, curves);
    for (const CWzOtrackCurve* curve : curves)
    {
        OdDbCurvePtr entity;
        if (OdDbCurve::createFromOdGeCurve(curve->GetOtrackCurve(), entity) == eOk)
            paths.emplace_back(CWzSubentRxPath(entity));
    }
}

// Null sends the caller on to its next source of a point, even though the marker of a snap may be
// showing.
const CWzOsnapPoint* CWzInputPointManagerImpl::StickyOsnapPoint()
{
    // A search that waiting input cut short is tried again before a point is settled on, once the input is in.
    const CWzOsnapPoint* snap = GetOsnapPoint(Context().m_isOsnapSearchCutShort && !Wz::IsCalculationAbortEvent());
    return snap && NeedStickToOsnap(*snap) ? snap : nullptr;
}

// The distance is taken from the primary point. Asking for the cursor point would lead back here,
// since CalculateCursorPoint calls this through StickyOsnapPoint.
bool CWzInputPointManagerImpl::NeedStickToOsnap(const CWzOsnapPoint& point) const
{
    // An extension point only marks where tracking starts; every other kind is taken where its marker shows.
    return point.GetMode() != CWzOsnapPoint::kExtension && WzSettings().osnapOptions.Has(OsnapOption::Magnet) &&
           ActiveView() &&
           CWzUtils::IsPointInsidePointViewAperture(ActiveView(), GetPrimaryPoint(), point.GetPoint(),
                                                    CWzOsnapPoint::GetOsnapDistance(), true);
}

const CWzOtrackPoint* CWzInputPointManagerImpl::GetOtrackPoint()
{
    if (!IsSnappingLevel() || !(IsOtrackCalculationEnabled() || IsOtrackPolarCalculationEnabled()))
        return nullptr;
    CalculateOtrackPoint();
    return Context().m_otrackPoint.Get();
}

// Unlike GetOtrackPoint, this tests neither the snapping level nor the tracking settings. Without
// a point both curve arguments keep their old values. The curves belong to the context and last
// until the next SetOtrackPointAndCurves.
const CWzOtrackPoint* CWzInputPointManagerImpl::GetOtrackPointAndCurves(const CWzOtrackCurve*& first,
                                                                        const CWzOtrackCurve*& second)
{
    CalculateOtrackPoint();
    const CWzOtrackPoint* point = Context().m_otrackPoint.Get();
    if (point)
    {
        first = Context().m_firstOtrackCurve.get();
        second = Context().m_secondOtrackCurve.get();
    }
    return point;
}

void CWzInputPointManagerImpl::SetOtrackPointAndCurves(const CWzOtrackPoint* point, const CWzOtrackCurve* first,
                                                       const CWzOtrackCurve* second)
{
    // Clearing is let through at any level; only storing a point needs the snapping level.
    if (point && !IsSnappingLevel())
        return;

    CWzInputContext& context = Context();
    const CWzInputContext::CurveClone secondClone(point ? second : nullptr); // It may be the first that is kept now.
    context.m_firstOtrackCurve = point ? first : nullptr;
    context.m_secondOtrackCurve = secondClone;
    if (point)
        context.m_otrackPoint.Set(*point);
    else
        context.m_otrackPoint.Drop();
}

void CWzInputPointManagerImpl::CalculateOtrackPoint()
{
    if (!Context().m_otrackPoint.isComputed && Database() && ActiveView())
        m_calculator->CalculateOtrackPoint(CWzUtils::GetViewportTolerance(ActiveView()), WzSettings().aperture);
}

// Works as a switch: resting again on an acquired point lets it go, even with force.
void CWzInputPointManagerImpl::AddOtrackBasePoint(const CWzOsnapPoint& point, bool force)
{
    if (!ActiveView())
        return;
    OdGePoint2d pixelsPerUnit;
    ActiveView()->getNumPixelsInUnitSquare(point.GetPoint(), pixelsPerUnit);
    // Half the snap distance, in drawing units. With a distance of 10 pixels at 4 pixels to a unit
    // this is 1.25. The smaller scale of the two directions gives the wider tolerance.
    const double tolerance = CWzOsnapPoint::GetOsnapDistance() / std::min(pixelsPerUnit.x, pixelsPerUnit.y) / 2.0;

    const CWzOsnapPointImpl added(point); // The argument may be an element of the list.
    std::vector<CWzOsnapPointImpl>& acquired = Context().m_otrackBasePoints;
    const auto same = std::ranges::find_if(acquired, [&](const auto& old) { return old.IsEqualTo(added, tolerance); });
    if (same != acquired.end())
    {
        acquired.erase(same);
        return;
    }
    // Points are appended in the order they come, so the front is the oldest and makes room for
    // the ninth.
    if (acquired.size() == kMostAcquiredPoints)
        acquired.erase(acquired.begin());

    const auto isParallelToSameEntity = [&](const CWzOsnapPoint& old) {
        // Two points that lie on no usable entity have equal null ids and count as the same one.
        return old.GetMode() == CWzOsnapPoint::kParallel && EntityOf(old) == EntityOf(added);
    };
    // One parallel point is kept for an entity, wherever on it the cursor rested. An extension
    // point is accepted even when object snap tracking is off, and other kinds need that setting
    // or force.
    const bool isWanted = added.GetMode() == CWzOsnapPoint::kParallel
                              ? std::ranges::none_of(acquired, isParallelToSameEntity)
                              : force || added.GetMode() == CWzOsnapPoint::kExtension ||
                                    WzSettings().osnapOptions.Has(OsnapOption::ObjectSnapTracking);
    if (isWanted)
        acquired.push_back(added);
}

// Takes an entity out of everything remembered about it. Acquired points on other entities stay.
void CWzInputPointManagerImpl::ForgetEntity(const OdDbObjectId& id)
{
    CWzInputContext* context = GetCurrentInputContext();
    if (!context)
        return;
    const bool wasAcquired =
        std::erase_if(context->m_otrackBasePoints, [&](const CWzOsnapPoint& point) { return LiesOn(point, id); }) != 0;
    // The stored snap and paths are read directly, because a getter that calculates could search
    // the very entity that has to go.
    const CWzOsnapPoint* snap = context->m_osnapPoint.Get();
    const CWzSubentPaths* nearby = context->m_osnapPaths.Get();
    const bool wasNearby =
        (snap && LiesOn(*snap, id)) ||
        (nearby && std::ranges::any_of(*nearby, [&](const auto& path) { return PathHolds(path.fullPath(), id); }));
    // An entity that played no part here leaves the computed points and a running rest untouched.
    if (!wasAcquired && !wasNearby)
        return;
    // Whatever was worked out at this place may come from it, and the rest must not acquire it. A click without a move
    // takes what is shown, which the next look works out afresh.
    m_otrackTimer.stop();
    ClearPoints(context);
}

void CWzInputPointManagerImpl::setOtrackZLineEnabled(bool enable)
{
    m_calculator->SetZLineEnabled(enable);
}
