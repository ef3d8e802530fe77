/*
 * Intersects, projects, transforms and samples straight curves through one parametric form. The
 * virtual interval() tells the line, the ray and the segment apart, so clamping to it lets the
 * same formulas serve all three.
 */
#include "sdk/ge/OdGeLinearEnt3d.h"

#include "sdk/ge/OdGeMatrix3d.h"

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& other, OdGePoint3d& point, const OdGeTol& tol) const
{
    int count = 0;
    return firstIntersections(other, count, point, point, tol);
}

OdGePoint3d OdGeLinearEnt3d::closestPointTo(const OdGeLinearEnt3d& other, OdGePoint3d& pointOnOther) const
{
    const OdGeVector3d across = m_vector.crossProduct(other.m_vector);
    const double area = across.lengthSqrd();
    // Parallel curves have no single nearest pair, so the search then starts at parameter 0. For
    // the x axis and a line through (5, 0, 3) along y, area is 1 and param is 5.
    const double param =
        area > 0 ? (other.m_origin - m_origin).crossProduct(other.m_vector).dotProduct(across) / area : 0;
    const OdGePoint3d own = evalPoint(interval().clamp(param));
    pointOnOther = other.closestPointTo(own);
    // Projecting back corrects the first point when clamping, or the parallel case, left it away
    // from the nearest place.
    return closestPointTo(pointOnOther);
}

OdGeCurve3d& OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& matrix)
{
    // A perspective matrix has no single image for a vector, so both defining points are mapped
    // and the vector is taken between them.
    if (matrix.isPerspective())
        set(matrix * m_origin, matrix * (m_origin + m_vector));
    else
        set(matrix * m_origin, matrix * m_vector);
    return *this;
}

double OdGeLinearEnt3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const
{
    const double size = m_vector.lengthSqrd();
    // Dividing by the squared length gives t in units of the vector: for the vector (4, 0, 0) from
    // the origin, (3, 5, 0) gives 12 / 16 = 0.75. A zero vector gives 0.
    return size > 0 ? interval().clamp((point - m_origin).dotProduct(m_vector) / size) : 0;
}

// The two ends describe a straight piece exactly, so the deviation is not used. Points already in
// the array stay.
void OdGeLinearEnt3d::appendSamplePoints(double fromParam, double toParam, double, OdGePoint3dArray& points) const
{
    points.push_back(evalPoint(fromParam));
    points.push_back(evalPoint(toParam));
}
