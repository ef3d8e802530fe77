/*
 * Gives planes their coordinate system, intersects them with lines and fits them to polygons. Only
 * the origin, normal and x axis are stored; the y axis is worked out as normal cross x axis. Both
 * `set` methods therefore have to leave those two perpendicular and of unit length, since
 * `paramOf` and `evalPoint` rely on it.
 */
#include "sdk/ge/OdGePlane.h"

#include "sdk/ge/OdGeMatrix3d.h"

const OdGePlane OdGePlane::kXYPlane;

OdGeSurface::~OdGeSurface() = default;

void OdGePlanarEnt::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    origin = m_origin;
    xAxis = m_xAxis;
    yAxis = this->yAxis();
}

bool OdGePlanarEnt::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol) const
{
    // Written as a negated `>` so that a NaN also counts as no intersection.
    if (!(std::abs(m_normal.dotProduct(line.direction())) > tol.equalVector()))
        return false;
    const OdGeVector3d step = line.evalDerivative(0);
    const double param = -signedDistanceTo(line.pointOnLine()) / m_normal.dotProduct(step);
    // The tolerance is a distance, so it is divided by the step's length to become a parameter:
    // 1e-10 with a step of length 2 allows 5e-11.
    if (!line.interval().contains(param, tol.equalPoint() / step.length()))
        return false;
    point = line.evalPoint(param);
    return true;
}

OdGePoint3d OdGePlanarEnt::evalPoint(const OdGePoint2d& param, int order, OdGeVector3dArray& derivatives,
                                     OdGeVector3d& normal) const
{
    derivatives = order < 2 ? OdGeVector3dArray{m_xAxis, yAxis()} : OdGeVector3dArray{m_xAxis, {}, yAxis(), {}, {}};
    normal = m_normal;
    return evalPoint(param);
}

OdGePoint2d OdGePlanarEnt::paramOf(const OdGePoint3d& point) const
{
    return {m_xAxis.dotProduct(point - m_origin), yAxis().dotProduct(point - m_origin)};
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
    m_origin = origin;
    m_normal = normal.normal();
    m_xAxis = m_normal.perpVector();
    return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
    m_origin = origin;
    // `vAxis` only settles which side the normal is on: u (2, 0, 0) and v (1, 1, 0) give normal Z,
    // x axis (1, 0, 0) and y axis (0, 1, 0).
    m_normal = uAxis.crossProduct(vAxis).normal();
    m_xAxis = uAxis.normal();
    return *this;
}

OdGePlane& OdGePlane::transformBy(const OdGeMatrix3d& matrix)
{
    // All arguments are computed before `set` overwrites the members that `yAxis()` reads. The
    // normal comes from the moved axes, so mirroring x turns normal Z into -Z.
    return set(matrix * m_origin, matrix * m_xAxis, matrix * yAxis());
}

OdGeVector3d geCalculateNormal(const OdGePoint3d* points, std::size_t count)
{
    OdGeVector3d area;
    for (std::size_t index = 2; index < count; ++index)
        area += (points[index - 1] - points[0]).crossProduct(points[index] - points[0]);
    return area.normal();
}

OdResult geCalculatePlane(const OdGePoint3d* points, std::size_t count, OdGePlane& plane, const OdGeTol& tol)
{
    const OdGeVector3d normal = geCalculateNormal(points, count);
    // This also catches fewer than three points, so `points[0]` is read only when it exists, and
    // `plane` stays untouched on failure.
    if (!normal.isUnitLength(tol))
        return eDegenerateGeometry;
    plane.set(points[0], normal);
    return eOk;
}
