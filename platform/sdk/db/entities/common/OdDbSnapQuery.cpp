/*
 * Finds the snap points of a curve, or of a path segment by segment, by a rule for each snap mode,
 * and appends them to the caller's array. Straight lines are solved directly, while feet, tangents
 * and nearest points on other curves are sought as sign changes of a function that is zero there.
 * The curve, the picked points and the results share one coordinate system, and worldToEye has to
 * start from that same system.
 */
#include "sdk/db/entities/common/OdDbSnapQuery.h"

#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeNurbCurve3d.h"

namespace
{
constexpr int kConicSearchSteps = 128;
constexpr int kSearchStepsPerControlPoint = 16;
constexpr int kBisections = 60;
constexpr int kQuadrants = 4;

/// Neighbouring segments offer the vertex that they share one after the other, or first and last.
void appendOnce(OdGePoint3dArray& points, const OdGePoint3d& point)
{
    // Points that are not finite, such as a division by zero gives, are dropped. Looking at the
    // two ends of the array is enough for a path: the last segment of a closed square ends where
    // the first began, so its four corners come out once each.
    if (point.isFinite() && (points.isEmpty() || (points.last() != point && points.first() != point)))
        points.append(point);
}

/// Appends the points of a bounded curve at which a function of the parameter changes sign.
template <class Function>
void appendRoots(const OdGeCurve3d& curve, Function function, OdGePoint3dArray& points)
{
    const auto* spline = dynamic_cast<const OdGeNurbCurve3d*>(&curve);
    // A spline with more control points can turn more often, so it is searched more finely: 10 of
    // them give 160 steps, against 128 for other curves. Two roots within one step cancel out and
    // are not found.
    const int steps = spline ? spline->numControlPoints() * kSearchStepsPerControlPoint : kConicSearchSteps;
    const OdGeInterval range = curve.interval();
    const auto paramAt = [&](int step) { return range.lowerBound() + range.length() * step / steps; };

    // Rounding must not hide a root that lies on the seam of a closed curve, so both ends share one value there.
    const bool isClosed = curve.isClosed();
    bool wasNegative = function(paramAt(0)) < 0;
    for (int step = 1; step <= steps; ++step)
    {
        const bool isNegative = function(paramAt(isClosed ? step % steps : step)) < 0;
        if (isNegative == wasNegative)
            continue;
        double low = paramAt(step - 1);
        double high = paramAt(step);
        // The low end keeps the old sign and the high end the new one, so the root stays between
        // them. Sixty halvings shrink a step to about the limit of a double.
        for (int i = 0; i < kBisections; ++i)
        {
            const double middle = (low + high) / 2;
            ((function(middle) < 0) == wasNegative ? low : high) = middle;
        }
        appendOnce(points, curve.evalPoint(low));
        wasNegative = isNegative;
    }
}

void appendEnds(const OdGeCurve3d& curve, OdGePoint3dArray& points)
{
    OdGePoint3d point;
    if (curve.hasStartPoint(point))
        appendOnce(points, point);
    if (curve.hasEndPoint(point))
        appendOnce(points, point);
}

void appendMiddle(const OdGeCurve3d& curve, OdGePoint3dArray& points)
{
    const OdGeInterval range = curve.interval();
    // An endless line has no middle.
    if (!range.isBounded())
        return;
    // On these two, equal steps of the parameter are equal lengths, so half the range is the
    // middle. Other curves have to be measured along their length.
    const bool isEvenlyPaced = curve.type() == OdGe::kLineSeg3d || curve.type() == OdGe::kCircArc3d;
    appendOnce(points, curve.evalPoint(isEvenlyPaced ? range.lowerBound() + range.length() / 2
                                                     : curve.paramAtLength(range.lowerBound(), curve.length() / 2)));
}

/// The ends of an ellipse's axes, or of the axes of a circle's plane.
void appendQuadrants(const OdGeConicArc3d& arc, OdGePoint3dArray& points)
{
    const auto* circle = dynamic_cast<const OdGeCircArc3d*>(&arc);
    // A circle's parameter counts from its reference vector, so the first quadrant is the angle
    // from there to the x axis of its plane. An ellipse counts from its major axis already.
    const double first = circle ? circle->refVec().angleTo(arc.normal().perpVector(), arc.normal()) : 0.0;
    for (int quadrant = 0; quadrant < kQuadrants; ++quadrant)
    {
        const double angle = first + quadrant * OdaPI2;
        // Without the added tolerance, a quadrant that rounding puts just before the start would
        // wrap to almost a full turn and be lost. The limit below allows twice the tolerance, once
        // for this shift and once for the end. An arc from 0 to 90 degrees thus keeps both of its
        // ends if they are quadrants.
        const double beyondStart = OdGe::normalizedAngle(angle - arc.startAng() + OdGeTol::kDefault);
        if (beyondStart <= arc.interval().length() + 2 * OdGeTol::kDefault)
            appendOnce(points, arc.evalPoint(angle));
    }
}

/// Square as the eye sees it, which is square in the world too: the entity's coordinates may be those of a block that
/// is scaled unevenly, where their own right angles are not.
void appendFeet(const OdGeCurve3d& curve, const OdGePoint3d& from, const OdGeMatrix3d& worldToEye,
                OdGePoint3dArray& points)
{
    const auto seenDot = [&](const OdGeVector3d& a, const OdGeVector3d& b) {
        return (worldToEye * a).dotProduct(worldToEye * b);
    };
    if (const auto* line = dynamic_cast<const OdGeLinearEnt3d*>(&curve))
    {
        const OdGeVector3d direction = line->direction();
        // The foot is sought on the endless line, so it may lie beyond a segment: for one from
        // (0,0) to (4,0) and the point (6,3), seen straight on, it is (6,0).
        appendOnce(points, line->pointOnLine() + direction * (seenDot(direction, from - line->pointOnLine()) /
                                                              seenDot(direction, direction)));
        return;
    }
    // From its axis every point of a circle is a foot.
    const auto* circle = dynamic_cast<const OdGeCircArc3d*>(&curve);
    // The function searched below would be zero all round, and rounding alone would decide where
    // its sign seems to change.
    if (circle && (from - circle->center()).crossProduct(circle->normal()).isZeroLength())
        return;
    appendRoots(
        curve, [&](double t) { return seenDot(curve.evalPoint(t) - from, curve.evalDerivative(t)); }, points);
}

/// Tangency is judged looking along the given direction.
void appendTangents(const OdGeCurve3d& curve, const OdGePoint3d& from, const OdGeVector3d& sight,
                    OdGePoint3dArray& points)
{
    // At a tangent point the line from the given point runs along the curve's derivative, so their
    // cross product vanishes. Its share along the sight direction gives the signed number that the
    // search needs.
    appendRoots(
        curve,
        [&](double t) { return (curve.evalPoint(t) - from).crossProduct(curve.evalDerivative(t)).dotProduct(sight); },
        points);
}

void appendNearest(const OdGeCurve3d& curve, const OdDbSnapQuery& query, OdGePoint3dArray& points)
{
    const auto seen = [&](const OdGeVector3d& vector) { return (query.worldToEye * vector).convert2d(); };
    const auto slope = [&](double t) {
        return seen(curve.evalPoint(t) - query.pickPoint).dotProduct(seen(curve.evalDerivative(t)));
    };
    if (curve.isKindOf(OdGe::kLinearEnt3d))
    {
        // The slope grows evenly along a line, so its root is exact. For a segment from (0,0) to
        // (4,0) with parameters 0 to 1 and a pick at (6,1), speed is 16 and slope(0) is -24; 1.5
        // is clamped to 1, the end at (4,0). A line seen end on has no speed and takes parameter
        // 0.
        const double speed = seen(curve.evalDerivative(0)).lengthSqrd();
        appendOnce(points, curve.evalPoint(curve.interval().clamp(speed > 0 ? -slope(0) / speed : 0)));
        return;
    }
    // The roots include the farthest points too, and an end may be nearer than any root, so the
    // choice is made among all of them.
    OdGePoint3dArray candidates;
    appendEnds(curve, candidates);
    appendRoots(curve, slope, candidates);
    if (!candidates.isEmpty())
        appendOnce(points, std::ranges::min(candidates, {}, [&](const OdGePoint3d& point) {
                       return seen(point - query.pickPoint).lengthSqrd();
                   }));
}
} // namespace

void OdDbSnapQuery::snapToCurve(const OdGeCurve3d& curve, OdGePoint3dArray& points) const
{
    // Null for lines and splines, which therefore offer no centre or quadrants.
    const auto* conic = dynamic_cast<const OdGeConicArc3d*>(&curve);
    switch (mode)
    {
    case OdDb::kOsModeEnd:
        if (!curve.isClosed())
            appendEnds(curve, points);
        break;
    case OdDb::kOsModeMid:
        if (!curve.isClosed())
            appendMiddle(curve, points);
        break;
    case OdDb::kOsModeCen:
        if (conic)
            appendOnce(points, conic->center());
        break;
    case OdDb::kOsModeQuad:
        if (conic)
            appendQuadrants(*conic, points);
        break;
    case OdDb::kOsModePerp:
        appendFeet(curve, lastPoint, worldToEye, points);
        break;
    case OdDb::kOsModeTan:
        // A straight line has no point of tangency. A conic is judged along its own normal, and
        // another curve along the eye's z axis brought back to the curve's coordinates.
        if (!curve.isKindOf(OdGe::kLinearEnt3d))
            appendTangents(curve, lastPoint, conic ? conic->normal() : worldToEye.inverse().getCsZAxis(), points);
        break;
    case OdDb::kOsModeNear:
        appendNearest(curve, *this, points);
        break;
    default:
        break;
    }
}

void OdDbSnapQuery::snapToPath(const OdGePoint3dArray& vertices, bool closed, OdGePoint3dArray& points) const
{
    // Four vertices make three segments, or four when closed, the last one leading back to the
    // first vertex. Adding to the index instead of subtracting from the unsigned size keeps an
    // empty path from wrapping round.
    for (std::size_t i = 0; i + (closed ? 0 : 1) < vertices.size(); ++i)
        snapToCurve(OdGeLineSeg3d(vertices[i], vertices[(i + 1) % vertices.size()]), points);
}
