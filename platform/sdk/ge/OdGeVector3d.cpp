/*
 * Works out perpendiculars, rotations, projections and angles on top of the header's inline
 * arithmetic. Rotation axes, plane normals and vectors tested for direction are normalised first,
 * so only their directions count. transformBy and rotateBy overwrite the vector itself, while the
 * rest leave it unchanged.
 */
#include "sdk/ge/OdGeVector3d.h"

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePlane.h"

OdGeVector3d OdGeVector3d::perpVector() const
{
    // Near the z axis the usual partner would give a short, unsteady product.
    constexpr double kNearZAxis = 1.0 / 64;
    const OdGeVector3d unit = normal();
    const bool isNearZ = std::abs(unit.x) < kNearZAxis && std::abs(unit.y) < kNearZAxis;
    // For (0, 0, 1) this is y × z = (1, 0, 0). A zero vector gives a zero product, hence the
    // fallback to the x axis.
    const OdGeVector3d axis = (isNearZ ? kYAxis : kZAxis).crossProduct(unit);
    return axis.isZeroLength() ? kXAxis : axis.normal();
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& matrix)
{
    return *this = matrix * *this;
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis)
{
    const OdGeVector3d unit = axis.normal();
    const OdGeVector3d along = unit * dotProduct(unit);
    return *this = along + (*this - along) * std::cos(angle) + unit.crossProduct(*this) * std::sin(angle);
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const
{
    const OdGeVector3d unit = planeNormal.normal();
    return *this - unit * dotProduct(unit);
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const
{
    const double angle = angleTo(v);
    // From x to y about -z, the product (0, 0, 1) opposes the reference, so π/2 becomes 3π/2.
    return crossProduct(v).dotProduct(reference) < 0 ? OdGe::normalizedAngle(-angle) : angle;
}

double OdGeVector3d::angleOnPlane(const OdGePlanarEnt& plane) const
{
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    return OdGeVector2d(dotProduct(xAxis), dotProduct(yAxis)).angle();
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    // Opposite vectors pass too, and the tolerance bounds the sine of the angle.
    return lengthSqrd() > 0 && v.lengthSqrd() > 0 && normal().crossProduct(v.normal()).isZeroLength(tol);
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    return dotProduct(v) > 0 && isParallelTo(v, tol);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    return lengthSqrd() > 0 && v.lengthSqrd() > 0 && OdZero(normal().dotProduct(v.normal()), tol.equalVector());
}
