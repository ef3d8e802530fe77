/*
 * Appends triangles for discs and bands to a vector that the caller owns and must keep alive. The
 * constructor takes the view's axes and matrix and prepares a rim of unit directions, so a mesh
 * holds for one view; AddDisc and AddBand then scale those directions by the half width that
 * HalfWidthAt finds at each point.
 */
#include "gl/context/WzGLWideLineMesh.h"

#include "gl/context/WzGLContext.h"

#include <algorithm>
#include <cmath>

CWzGLWideLineMesh::CWzGLWideLineMesh(const CWzGLContext& context, int discSides, std::vector<OdGePoint3d>& triangles)
    : m_outputToWindow(context.GetOutputToWindowMatrix()), m_triangles(triangles)
{
    const OdGeMatrix3d& eyeToOutput = context.GetWzGsMatrixCalculator().GetEyeToOutputMatrix();
    m_up = eyeToOutput.getCsYAxis().normal();
    m_viewDirection = eyeToOutput.getCsZAxis().normal();
    // Needs both axes, so it comes after them.
    fillLWPoints(discSides);
    triangles.clear();
}

int CWzGLWideLineMesh::DiscSidesFor(double width)
{
    constexpr double kFewestSides = 3.0;
    constexpr double kMostSides = 256.0;
    // The fraction is dropped: a width of 10.7 gives 10 sides, 1.5 gives 3 and 1000 gives 256.
    return int(std::clamp(width, kFewestSides, kMostSides));
}

void CWzGLWideLineMesh::fillLWPoints(int sides)
{
    const OdGeVector3d across = m_viewDirection.crossProduct(m_up).normal();
    for (int i = 0; i < sides; ++i)
    {
        const double angle = Oda2PI * i / sides;
        m_unitRim.append(across * std::sin(angle) + m_up * std::cos(angle));
    }
}

double CWzGLWideLineMesh::HalfWidthAt(const OdGePoint3d& point, double width) const
{
    // A step across the view changes neither the depth nor, therefore, the perspective divisor.
    const OdGeMatrix3d& m = m_outputToWindow;
    const double divisor = m(3, 0) * point.x + m(3, 1) * point.y + m(3, 2) * point.z + m(3, 3);
    const auto step = [&](int row) { return m(row, 0) * m_up.x + m(row, 1) * m_up.y + m(row, 2) * m_up.z; };
    // One unit along m_up covers the hypotenuse over the divisor in pixels, and this inverts it:
    // width 8, divisor 2 and hypotenuse 4 give 2 units, which are 4 pixels.
    return width / 2 * std::abs(divisor) / std::hypot(step(0), step(1));
}

void CWzGLWideLineMesh::AddDisc(const OdGePoint3d& center, double width)
{
    const double radius = HalfWidthAt(center, width);
    // Starting from the last direction closes the disc with its first triangle.
    OdGePoint3d previous = center + m_unitRim.back() * radius;
    for (const OdGeVector3d& direction : m_unitRim)
    {
        const OdGePoint3d next = center + direction * radius;
        m_triangles.insert(m_triangles.end(), {center, previous, next});
        previous = next;
    }
}

void CWzGLWideLineMesh::AddBand(const OdGePoint3d& from, const OdGePoint3d& to, double width)
{
    const double fromRadius = HalfWidthAt(from, width);
    const double toRadius = HalfWidthAt(to, width);
    // The radii shrink and grow with the perspective, so dividing by them gives the direction on the screen.
    const OdGeVector3d along = to.asVector() * fromRadius - from.asVector() * toRadius;
    const OdGeVector3d across = along.crossProduct(m_viewDirection);
    const double length = across.length();
    // Ends that coincide on the screen have no direction, and so no band; the negated test also
    // catches a length that is not a number.
    if (!(length > 0.0))
        return;

    // Dividing by the length leaves each offset as long as the radius at its own end, so the band
    // tapers with the perspective.
    const OdGeVector3d atFrom = across * (fromRadius / length);
    const OdGeVector3d atTo = across * (toRadius / length);
    m_triangles.insert(m_triangles.end(),
                       {from - atFrom, to - atTo, to + atTo, to + atTo, from + atFrom, from - atFrom});
}

bool CWzGLWideLineMesh::IsClearOfEnds(const OdGePoint3d& joint, const OdGePoint3d& first, const OdGePoint3d& last,
                                      double width) const
{
    const double radius = HalfWidthAt(joint, width);
    // Measured on the screen's plane, in which the disc lies.
    const auto isFar = [&](const OdGePoint3d& end) {
        OdGeVector3d away = end - joint;
        away -= m_viewDirection * away.dotProduct(m_viewDirection);
        // An end at exactly the radius counts as too near.
        return away.length() > radius;
    };
    return isFar(first) && isFar(last);
}
