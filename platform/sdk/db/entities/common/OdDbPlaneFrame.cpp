/*
 * Turns an origin, a normal, an angle and one scale into axes and a matrix, and reads the four
 * values back from transformed axes. The angle counts from the x axis that perpVector() picks for
 * the normal, so it means nothing without that normal.
 */
#include "sdk/db/entities/common/OdDbPlaneFrame.h"

namespace
{
/// Products of many transforms are uniform only this nearly.
constexpr double kUniformityTolerance = 1e-8;
} // namespace

OdGeVector3d OdDbPlaneFrame::xAxis() const
{
    const OdGeVector3d planeX = normal.perpVector();
    return planeX * std::cos(rotation) + normal.crossProduct(planeX) * std::sin(rotation);
}

OdGeMatrix3d OdDbPlaneFrame::toWorld() const
{
    return OdGeMatrix3d().setCoordSystem(origin, xAxis() * scale, yAxis() * scale, normal * scale);
}

bool OdDbPlaneFrame::transformBy(const OdGeMatrix3d& xform)
{
    const OdGeVector3d x = xform * xAxis();
    const OdGeVector3d y = xform * yAxis();
    const double factor = x.length();
    // Comparing the ratio of the lengths makes the tolerance independent of size; the second test
    // rejects shear. No field has been touched yet.
    if (!OdEqual(y.length() / factor, 1, kUniformityTolerance) ||
        !OdZero(x.normal().dotProduct(y.normal()), kUniformityTolerance))
        return false;

    origin = xform * origin;
    normal = x.normal().crossProduct(y.normal()).normal();
    // Has to follow the new normal, from which the angle is measured.
    rotation = rotationOf(x, normal);
    scale *= factor;
    return true;
}

double OdDbPlaneFrame::rotationOf(const OdGeVector3d& direction, const OdGeVector3d& normal)
{
    return (OdGeMatrix3d::worldToPlane(normal) * direction).convert2d().angle();
}

OdGeVector3d OdDbPlaneFrame::unitNormal(const OdGeVector3d& vector)
{
    const OdGeVector3d unit = vector.normal();
    return unit.isUnitLength() ? unit : OdGeVector3d::kZAxis;
}
