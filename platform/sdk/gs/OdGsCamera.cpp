#include "sdk/gs/OdGsCamera.h"

#include <cmath>

OdGeVector3d OdGsCamera::viewDir() const
{
    return (position - target).normal();
}

double OdGsCamera::focalLength(const OdGeVector2d& field) const
{
    return std::hypot(field.x, field.y) * lensLength / kFilmDiagonal;
}

OdGeMatrix3d OdGsCamera::eyeToWorldMatrix() const
{
    // The up vector need only lean the right way: the eye's axes are made square to the line of sight and of unit
    // length, or a view seen from above at a slant would show its field too large and walk under zooming.
    const OdGeVector3d direction = viewDir();
    const OdGeVector3d xAxis = upVector.crossProduct(direction);
    OdGeMatrix3d matrix;
    if (xAxis.isZeroLength())
        matrix.setCoordSystem(target, xAxis, upVector, direction);
    else
        matrix.setCoordSystem(target, xAxis.normal(), direction.crossProduct(xAxis).normal(), direction);
    return matrix;
}

OdGeMatrix3d OdGsCamera::viewingMatrix() const
{
    return eyeToWorldMatrix().inverse();
}

OdGeMatrix3d OdGsCamera::perspectiveMatrix(const OdGeVector2d& field) const
{
    OdGeMatrix3d matrix;
    if (isPerspective)
        matrix(3, 2) = -1.0 / focalLength(field);
    return matrix;
}

OdGeMatrix3d OdGsCamera::projectionMatrix(const OdGeVector2d& field) const
{
    OdGeMatrix3d matrix;
    matrix(0, 0) = viewport.width() / field.x;
    matrix(1, 1) = viewport.height() / field.y;
    matrix(0, 3) = viewport.m_min.x + viewport.width() / 2.0;
    matrix(1, 3) = viewport.m_min.y + viewport.height() / 2.0;
    if (!isPerspective)
        return matrix;

    // Depth is measured from the eye, over a range of one unit.
    matrix(2, 3) = -focalLength(field);
    return matrix * perspectiveMatrix(field);
}

OdGeMatrix3d OdGsCamera::screenMatrix() const
{
    OdGeMatrix3d matrix;
    matrix(0, 0) = screenRect.width();
    matrix(1, 1) = screenRect.height();
    matrix(0, 3) = screenRect.m_min.x;
    matrix(1, 3) = screenRect.m_min.y;
    return matrix;
}

OdGeVector2d OdGsCamera::pixelSize() const
{
    return {viewport.width() * screenRect.width(), viewport.height() * screenRect.height()};
}

OdGePoint2d OdGsCamera::pixelsInUnitSquare(const OdGeVector2d& field, const OdGePoint3d& worldPoint,
                                           bool withPerspective) const
{
    double foreshortening = 1.0;
    if (withPerspective && isPerspective)
        foreshortening -= (viewingMatrix() * worldPoint).z / focalLength(field);

    const OdGeVector2d pixels = pixelSize();
    return {std::abs(pixels.x / field.x / foreshortening), std::abs(pixels.y / field.y / foreshortening)};
}
