/*
 * Builds arcs from a centre and axes, from three points or from a bulge, all through one setter
 * that makes perpendicular unit axes. Angles run counter-clockwise about the normal from the x
 * axis, and the point constructions lay that axis through the start point, so their arcs begin at
 * 0.
 */
#include "sdk/ge/OdGeCircArc3d.h"

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/rx/OdError.h"

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                                  double radius, double startAngle, double endAngle)
{
    const OdGeVector3d zAxis = normal.lengthSqrd() > 0 ? normal.normal() : OdGeVector3d::kZAxis;
    // Only the part of refVec in the arc's plane counts. If it is parallel to the normal nothing
    // is left, and some perpendicular takes its place.
    const OdGeVector3d inPlane = refVec.normal().orthoProject(zAxis);
    m_center = center;
    m_xAxis = inPlane.isZeroLength() ? zAxis.perpVector() : inPlane.normal();
    m_yAxis = zAxis.crossProduct(m_xAxis);
    setRadius(radius);
    setAngles(startAngle, endAngle);
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& start, const OdGePoint3d& through, const OdGePoint3d& end)
{
    if (trySet(start, through, end))
        return *this;
    if (!IsGeProtectionEnabled())
        throw OdError(eDegenerateGeometry, "The points of an arc lie in line");
    return set(start, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 0, 0, 0);
}

bool OdGeCircArc3d::trySet(const OdGePoint3d& start, const OdGePoint3d& through, const OdGePoint3d& end)
{
    const OdGeVector3d a = through - start;
    const OdGeVector3d b = end - start;
    const OdGeVector3d normal = a.crossProduct(b);
    // The negated comparison also catches NaN, and keeps the division below from dividing by zero.
    if (!(normal.lengthSqrd() > 0) || a.isParallelTo(b))
        return false;
    // The centre of the circle through the three points. For (0,0), (1,1) and (2,0) the normal is
    // (0,0,-2) and this gives (8,0,0) / 8, so the centre is (1,0) and the radius 1.
    const OdGeVector3d toCenter =
        (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(normal) / (2 * normal.lengthSqrd());
    const OdGePoint3d center = start + toCenter;
    set(center, normal, -toCenter, toCenter.length(), 0, (-toCenter).angleTo(end - center, normal));
    return true;
}

OdGeCircArc3d OdGeCircArc3d::fromBulge(const OdGePoint3d& start, const OdGePoint3d& end, double bulge,
                                       const OdGeVector3d& normal)
{
    // A negative bulge flips the axis, so the sweep stays positive.
    const OdGeVector3d axis = bulge < 0 ? -normal.normal() : normal.normal();
    const double size = std::abs(bulge);
    // The bulge must not be 0, as it divides here. From (0,0) to (2,0) about +Z, a bulge of 0.5
    // gives the factor 0.375, the centre (1,0.75) and the radius 1.25.
    const OdGePoint3d center = start.lerp(end, 0.5) + axis.crossProduct(end - start) * ((1 - size * size) / (4 * size));
    return {center, axis, start - center, start.distanceTo(center), 0, 4 * std::atan(size)};
}

OdGeCircArc3d& OdGeCircArc3d::transformBy(const OdGeMatrix3d& matrix)
{
    const OdGeVector3d xAxis = matrix * m_xAxis;
    // The normal comes from the transformed axes, so a mirroring turns it over and the angles keep
    // their meaning.
    return set(matrix * m_center, xAxis.crossProduct(matrix * m_yAxis), xAxis, radius() * xAxis.length(), m_startAngle,
               m_endAngle);
}

double OdGeCircArc3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const
{
    const OdGeVector3d offset = point - m_center;
    const double angle = liftedAngle(std::atan2(offset.dotProduct(m_yAxis), offset.dotProduct(m_xAxis)));
    if (angle <= m_endAngle)
        return angle;
    // Beyond the end, the nearer end wins by angle. On an arc from 0 to 90 degrees, a point at 200
    // is 110 past the end and 160 short of the start, so it gets the end; one at 300 gets the
    // start.
    return angle - m_endAngle < m_startAngle + Oda2PI - angle ? m_endAngle : m_startAngle;
}
