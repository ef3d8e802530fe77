/*
 * Implements what arcs of circles and ellipses can compute exactly from their centre, scaled axes
 * and angle range. Setting the angles establishes an end that is not below the start, and the
 * extents rely on it when they test whether an angle falls on the arc. Line crossings are found
 * for the whole curve and left unfiltered, while sampling picks its chord count from the
 * deviation.
 */
#include "sdk/ge/OdGeConicArc3d.h"

#include "sdk/ge/OdGePlane.h"

void OdGeConicArc3d::getPlane(OdGePlane& plane) const
{
    plane.set(m_center, m_xAxis, m_yAxis);
}

void OdGeConicArc3d::setAngles(double start, double end)
{
    m_startAngle = start;
    // The start must be stored first, because lifting counts from it. A start of 270° with an end
    // of 90° becomes 270° to 450°.
    m_endAngle = end < start ? liftedAngle(end) : end;
}

OdGePoint3dArray OdGeConicArc3d::crossingCandidates(const OdGeLinearEnt3d& line) const
{
    OdGePoint3dArray candidates;
    const OdGeLine3d wholeLine(line.pointOnLine(), line.direction());
    // A line that crosses the plane can meet the curve only here; the candidates computed below
    // serve lines lying in the plane.
    if (OdGePoint3d pierced; OdGePlane(m_center, normal()).intersectWith(wholeLine, pierced))
        candidates.push_back(pierced);

    // In these coordinates the curve is the unit circle.
    const auto flatten = [this](const OdGeVector3d& v) {
        return OdGeVector2d(v.dotProduct(m_xAxis) / m_xRadius, v.dotProduct(m_yAxis) / m_yRadius);
    };
    const OdGeVector2d origin = flatten(line.pointOnLine() - m_center);
    const OdGeVector2d step = flatten(line.direction());
    // A line along the normal flattens to a single point and has no direction to solve for. The
    // negated comparison also catches NaN.
    if (!(step.lengthSqrd() > 0))
        return candidates;

    constexpr double kGrazing = 1e-14;
    const double nearest = -origin.dotProduct(step) / step.lengthSqrd();
    const double depth = 1 - (origin + step * nearest).lengthSqrd();
    // Rounding in a tangent line's depth would be magnified by the root, 1e-16 becoming 1e-8, so
    // tiny depths collapse to the nearest point. A line that misses gives that point as well.
    const double halfChord = depth > kGrazing ? std::sqrt(depth) / step.length() : 0;
    candidates.push_back(wholeLine.evalPoint(nearest - halfChord));
    candidates.push_back(wholeLine.evalPoint(nearest + halfChord));
    return candidates;
}

int OdGeConicArc3d::segmentCount(double radius, double sweep, double deviation)
{
    const double sagitta = std::abs(deviation / radius);
    // A chord over the angle s strays by r(1 - cos(s/2)), solved here for s. Radius 10 and
    // deviation 0.1 give about 0.283, so a full turn takes 23 chords.
    const double step = sagitta < 1 ? std::min(2 * std::acos(1 - sagitta), OdaPI4) : OdaPI4;
    const double count = std::ceil(std::abs(sweep) / step);
    // A zero deviation makes the count infinite, so it is capped before the cast. An empty sweep,
    // or NaN, falls to 1.
    return count >= 1 ? static_cast<int>(std::min<double>(count, kMaxSegments)) : 1;
}

void OdGeConicArc3d::appendSamplePoints(double fromParam, double toParam, double deviation,
                                        OdGePoint3dArray& points) const
{
    const int count = segmentCount(std::max(std::abs(m_xRadius), std::abs(m_yRadius)), toParam - fromParam, deviation);
    const OdGeVector3d xAxis = m_xAxis * m_xRadius;
    const OdGeVector3d yAxis = m_yAxis * m_yRadius;

    // Turning a unit vector step by step spares a sine and a cosine for each point.
    const double stepCos = std::cos((toParam - fromParam) / count);
    const double stepSin = std::sin((toParam - fromParam) / count);
    OdGeVector2d unit(std::cos(fromParam), std::sin(fromParam));
    const std::size_t first = points.size();
    for (int index = 0; index < count; ++index)
    {
        points.push_back(m_center + xAxis * unit.x + yAxis * unit.y);
        unit = unit * stepCos + unit.perpVector() * stepSin;
    }
    // The end is not taken from the turned vector, which gathers rounding errors. A full turn
    // repeats its first point exactly, so the polyline closes without a gap.
    const OdGePoint3d last = OdEqual(std::abs(toParam - fromParam), Oda2PI) ? points[first] : evalPoint(toParam);
    points.push_back(last);
}

OdGeExtents3d OdGeConicArc3d::getGeomExtents() const
{
    OdGeExtents3d extents;
    extents.comparingSet(startPoint(), endPoint());
    for (unsigned axis = 0; axis < 3; ++axis)
    {
        // Each coordinate has the form c + A cos t + B sin t, with its extremes at atan2(B, A) and
        // half a turn further. Those beyond the end angle are not on the arc.
        const double farthest = std::atan2(m_yAxis[axis] * m_yRadius, m_xAxis[axis] * m_xRadius);
        for (const double angle : {farthest, farthest + OdaPI})
            if (liftedAngle(angle) <= m_endAngle)
                extents.addPoint(evalPoint(angle));
    }
    return extents;
}
