// Choosing the tracking point among the curves near the cursor.
#include "input/otrack/WzOtrackCalculator.h"

#include "input/manager/WzInputPointManagerImpl.h"
#include "input/otrack/WzOtrackCurves.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzUtils.h"
#include "kernel/WzView.h"
#include "sdk/db/entities/curves/OdDbCurve.h"
#include "sdk/db/views/OdDbViewSettings.h"

#include <algorithm>

namespace
{
/// A tolerance of a whole unit would make all directions parallel.
double Usable(double tolerance)
{
    // A tolerance of 0.02 passes unchanged, while 1.0 or more becomes 0.1. NaN also becomes 0.1,
    // because the comparison is false for it.
    constexpr double kCoarsest = 0.1;
    return tolerance < 1.0 ? tolerance : kCoarsest;
}

/// The greatest multiple of the step that a length holds.
double WholeSteps(double length, double step)
{
    // With a step of 10, a length of 27 gives 20 and a length of 9 gives 0. The step must not be
    // zero, which SnapAlongCurve checks before it calls this.
    return std::trunc(length / step) * step;
}
} // namespace

CWzOtrackCalculator::CWzOtrackCalculator(CWzInputPointManagerImpl* owner) : m_owner(owner)
{
    // The editor is given this very address, so the destructor has to take it back, and the class
    // cannot be copied.
    odedEditor()->addReactor(this);
}

CWzOtrackCalculator::~CWzOtrackCalculator()
{
    odedEditor()->removeReactor(this);
}

void CWzOtrackCalculator::sysVarChanged(OdDbDatabase*, const OdString& name)
{
    // Only notes that the variable changed. GetPolarAngles reads the value itself when it needs
    // it, and the flag is cleared whenever a command starts or finishes.
    if (name == "LASTANGLE")
        m_hasLastAngleChanged = true;
}

const CWzView& CWzOtrackCalculator::View() const
{
    // Dereferences without a check, so it may be used only after the entry points,
    // CalculateOtrackPoint and CalculateCurves, have found an active view.
    return *m_owner->GetWzDocument()->GetActiveWzView();
}

const CWzDatabase& CWzOtrackCalculator::Database() const
{
    return *m_owner->GetWzDocument()->GetWzDatabase();
}

OdGeVector3d CWzOtrackCalculator::WorkingNormal() const
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    m_owner->GetWorkingPlaneSystem(origin, xAxis, yAxis);
    return xAxis.crossProduct(yAxis);
}

bool CWzOtrackCalculator::IsOrthoConstrained() const
{
    // A true result also promises that the base point is not null, and the ortho code relies on
    // this when it dereferences that point.
    return Database().getORTHOMODE() && m_owner->GetBasePoint();
}

void CWzOtrackCalculator::CalculateOtrackPoint(const OdGeTol& viewportTolerance, double aperture)
{
    // Must come before the curves are built, since both building and choosing read this member. A
    // direct call of CalculateCurves works with the tolerance left here by the last calculation.
    m_tolerance = {Usable(viewportTolerance.equalPoint()), Usable(viewportTolerance.equalVector())};
    const CWzView* view = m_owner->GetWzDocument()->GetActiveWzView();
    if (!view)
        return;

    const CWzOsnapPoint* snap = m_owner->GetOsnapPoint(false);
    const bool isAtSnap = snap && CWzUtils::IsPointInsidePointViewAperture(view, m_owner->GetPrimaryPoint(),
                                                                           snap->GetPoint(), aperture, true);
    // Any other snap within the aperture wins over tracking, and nothing is reported. An extension
    // snap lets the calculation go on, because the extension is itself one of the tracking curves.
    if (isAtSnap && snap->GetMode() != CWzOsnapPoint::kExtension)
        return;

    Curves candidates;
    CalculateCurves(aperture, candidates);
    RemoveCoincidentCurves(candidates);
    if (candidates.empty())
        return;

    // Ortho mode fixes the second direction already, so no crossing of two curves is looked for
    // then, however many candidates there are.
    const bool isSingle = candidates.size() == 1 || Database().getORTHOMODE();
    OdGePoint3d point = m_owner->GetPrimaryPoint();
    const CWzOtrackCurve* crossed = isSingle ? nullptr : FindCrossing(candidates, point);
    // FindCrossing may leave a rejected crossing in the point, which the point on the nearest
    // curve replaces here. The front candidate is the nearest because FindCrossing has sorted the
    // list.
    if (!crossed && !CalculateCurvePoint(*candidates.front(), point) && isSingle)
        return;

    // Past the early return above, being at a snap means being at an extension snap, which is
    // kept. A snap outside the aperture is dropped in favour of the tracking point.
    if (!isAtSnap)
        m_owner->SetOsnapPoint(nullptr);
    const CWzOtrackPointImpl result(isSingle ? CWzOtrackPoint::kOnOneCurve : CWzOtrackPoint::kFromSeveralCurves, point);
    m_owner->SetOtrackPointAndCurves(&result, candidates.front(), crossed);
}

void CWzOtrackCalculator::CollectCurvesInAperture(double aperture, Curves& candidates) const
{
    // Null switches the ortho filter off, both when the cursor is not constrained and when there
    // is no ortho point yet.
    const CWzOrthoPoint* ortho = IsOrthoConstrained() ? m_owner->GetOrthoPoint() : nullptr;
    // Called only with an ortho point, which implies a base point, so both can be dereferenced.
    // Curves without a line, such as arcs, are refused under ortho.
    const auto meetsOrthoLine = [&](const CWzOtrackCurve& curve) {
        const OdGeLinearEnt3d* line = wzLineOf(curve);
        OdGePoint3d crossing;
        return line &&
               line->intersectWith(OdGeLine3d(*m_owner->GetBasePoint(), ortho->GetPoint()), crossing, m_tolerance);
    };
    for (const auto& curve : m_curves)
    {
        if (curve->IsInsideViewAperture(&View(), m_owner->GetPrimaryPoint(), aperture) &&
            (!ortho || meetsOrthoLine(*curve)))
            candidates.push_back(curve.get());
    }
}

void CWzOtrackCalculator::RemoveCoincidentCurves(Curves& candidates) const
{
    // The first of several coincident curves survives, so the order in which CalculateCurves adds
    // them decides which one is reported.
    Curves kept;
    for (CWzOtrackCurve* candidate : candidates)
    {
        if (std::ranges::none_of(kept, [&](const CWzOtrackCurve* other) { return IsSameLine(*candidate, *other); }))
            kept.push_back(candidate);
    }
    candidates = std::move(kept);
}

bool CWzOtrackCalculator::IsSameLine(const CWzOtrackCurve& a, const CWzOtrackCurve& b) const
{
    const OdGeLinearEnt3d* first = wzLineOf(a);
    const OdGeLinearEnt3d* second = wzLineOf(b);
    if (!first || !second)
        return false;
    // Parallel lines have no single crossing, so their distance decides. It is enough to measure
    // from one point of the second line.
    if (first->isParallelTo(*second, m_tolerance))
        return first->distanceTo(second->pointOnLine()) <= m_tolerance.equalVector();

    // Two lines of a plane that is seen edge on show as one.
    OdGePoint3d crossing;
    // In a plan view, lines along (1,0,0) and (1,0,1) through one point have the cross product
    // (0,-1,0). That is perpendicular to the view direction, so they cover each other on the
    // screen.
    return first->intersectWith(*second, crossing, m_tolerance) &&
           View().viewDir().isPerpendicularTo(first->direction().crossProduct(second->direction()));
}

bool CWzOtrackCalculator::CompareCursorDistance(const CWzOtrackCurve* a, const CWzOtrackCurve* b)
{
    return a->GetCursorDistance() < b->GetCursorDistance();
}

const CWzOtrackCurve* CWzOtrackCalculator::FindCrossing(Curves& candidates, OdGePoint3d& point) const
{
    // The points are thrown away. The calls are made for the cursor distances they store in the
    // curves, which the sort below compares.
    OdGePoint3d unused;
    for (CWzOtrackCurve* candidate : candidates)
        CalculateCurvePoint(*candidate, unused);
    std::ranges::stable_sort(candidates, CompareCursorDistance);

    CWzOtrackCurve& nearest = *candidates.front();
    for (CWzOtrackCurve* other : candidates)
    {
        // Curves of one acquired point meet at that point, which would be no new crossing. The
        // test also skips the nearest curve itself.
        if (other->GetOsnapPoint().GetPoint().isEqualTo(nearest.GetOsnapPoint().GetPoint()))
            continue;
        // The candidates are in order of distance, so the first that passes is the closest
        // partner. A crossing outside the viewport is refused and the search goes on.
        if ((nearest.IntersectWith(other, point, m_tolerance) || IntersectOnScreen(nearest, *other, point)) &&
            CWzUtils::IsPointInsideViewport(&View(), point, 1.0))
            return other;
    }
    return nullptr;
}

/// In a plan view this finds what the curves' own tests miss: crossings with ellipses, and of lines at different
/// heights.
bool CWzOtrackCalculator::IntersectOnScreen(CWzOtrackCurve& nearest, CWzOtrackCurve& other, OdGePoint3d& point) const
{
    const OdGePlane& plane = m_owner->GetWorkingPlane();
    // Only when looking straight down on the plane does a crossing projected onto it agree with
    // what the screen shows.
    if (!View().viewDir().isParallelTo(plane.normal()))
        return false;

    const OdDbCurvePtr nearestEntity = nearest.GetDbCurve();
    const OdDbCurvePtr otherEntity = other.GetDbCurve();
    OdGePoint3dArray crossings;
    if (nearestEntity && otherEntity)
        otherEntity->intersectWith(nearestEntity, OdDb::kOnBothOperands, plane, crossings);
    if (crossings.isEmpty())
        return false;
    const OdGePoint3d& cursor = m_owner->GetPrimaryPoint();
    // Curves such as ellipses can cross several times, and the crossing nearest to the cursor is
    // taken.
    point = std::ranges::min(crossings, {}, [&](const OdGePoint3d& crossing) { return crossing.distanceTo(cursor); });
    return true;
}

bool CWzOtrackCalculator::CalculateCurvePoint(CWzOtrackCurve& curve, OdGePoint3d& point) const
{
    if (IsOrthoConstrained())
        return CalculateOrthoCurvePoint(curve, point);
    if (!ProjectCursorOnCurve(curve, point))
        return false;
    // The stored cursor distance stays that of the point before the step, so polar snap does not
    // change which curve counts as nearest.
    if (WzSettings().snapType == SnapType::Polar && Database().GetActiveViewportSettings().isSnapOn())
        point = SnapAlongCurve(point, curve, WzSettings().polarDistance);
    return true;
}

bool CWzOtrackCalculator::ProjectCursorOnCurve(CWzOtrackCurve& curve, OdGePoint3d& point) const
{
    const OdGeVector3d normal = WorkingNormal();
    // The cursor is moved along the view direction to the height of the acquired point. In a plan
    // view with that point at z = 5, a cursor at (3,4,0) becomes (3,4,5), and the difference in
    // height does not count as distance.
    const OdGePlane level(curve.GetOsnapPoint().GetPoint(), normal);
    OdGePoint3d cursor;
    // The projection fails when the view direction lies in the plane, and the cursor is then used
    // as it is.
    if (!level.project(m_owner->GetPrimaryPoint(), View().viewDir(), cursor, m_tolerance))
        cursor = m_owner->GetPrimaryPoint();

    point = curve.GetClosestPoint(cursor, m_tolerance);
    curve.SetCursorDistance(point.distanceTo(cursor));

    const OdGeLinearEnt3d* line = wzLineOf(curve);
    // Lines within the working plane and curves that are no lines are finished here. For the
    // others both the point and the distance are computed again along the line of sight.
    return !line || line->direction().isPerpendicularTo(normal) || CalculateViewCurvePoint(curve, point);
}

/// For a line that leaves the working plane: its point that shows nearest to the cursor.
bool CWzOtrackCalculator::CalculateViewCurvePoint(CWzOtrackCurve& line, OdGePoint3d& point) const
{
    // The curve must have a line, which the caller has checked.
    const OdGeLinearEnt3d& geometry = *wzLineOf(line);
    const OdGeLine3d sight(m_owner->GetPrimaryPoint(), View().viewDir());
    // A line seen end on shows as a dot, so none of its points is nearer to the cursor than the
    // rest.
    if (geometry.isParallelTo(sight, m_tolerance))
        return false;

    OdGePoint3d onSight;
    point = geometry.closestPointTo(sight, onSight);
    line.SetCursorDistance(point.distanceTo(onSight));
    return true;
}

bool CWzOtrackCalculator::CalculateOrthoCurvePoint(CWzOtrackCurve& curve, OdGePoint3d& point) const
{
    const CWzOrthoPoint* ortho = m_owner->GetOrthoPoint();
    const OdGeLinearEnt3d* line = wzLineOf(curve);
    if (!ortho || !line ||
        !line->intersectWith(OdGeLine3d(*m_owner->GetBasePoint(), ortho->GetPoint()), point, m_tolerance))
        return false;
    // Measured from the ortho point, not the cursor. With the base at (0,0), the ortho point at
    // (8,0) and a vertical line at x = 10, the point is (10,0) and the distance 2.
    curve.SetCursorDistance(point.distanceTo(ortho->GetPoint()));
    return true;
}

OdGePoint3d CWzOtrackCalculator::SnapAlongCurve(const OdGePoint3d& point, const CWzOtrackCurve& curve, double distance)
{
    // A zero step would divide by zero, and an infinite one would multiply zero by infinity.
    // Either way the point stays unsnapped.
    if (OdZero(distance) || !std::isfinite(distance))
        return point;

    const OdGePoint3d& acquired = curve.GetOsnapPoint().GetPoint();
    if (wzLineOf(curve))
    {
        const OdGeVector3d offset = point - acquired;
        return acquired + offset.normal() * WholeSteps(offset.length(), distance);
    }

    const OdGeCurve3d& arc = curve.GetOtrackCurve();
    // On a curve the steps are measured along its length, not across the chord. The last argument
    // sends the walk backwards when the point lies before the acquired one.
    const double from = arc.paramOf(acquired);
    const double to = arc.paramOf(point);
    return arc.evalPoint(arc.paramAtLength(from, WholeSteps(arc.length(from, to), distance), to >= from));
}
