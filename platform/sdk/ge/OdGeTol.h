/// Tolerances and constants that all geometry shares.
#pragma once

#include <cmath>
#include <numbers>

inline constexpr double OdaPI = std::numbers::pi;
inline constexpr double OdaPI2 = OdaPI / 2;
inline constexpr double OdaPI4 = OdaPI / 4;
inline constexpr double Oda2PI = OdaPI * 2;

constexpr double OdaToRadian(double degrees)
{
    return degrees * OdaPI / 180;
}
constexpr double OdaToDegree(double radians)
{
    return radians * 180 / OdaPI;
}

/// How far apart two points, and two vectors, may be and still count as equal.
class OdGeTol
{
public:
    static constexpr double kDefault = 1e-10;

    constexpr OdGeTol(double both = kDefault) : OdGeTol(both, both) {}
    constexpr OdGeTol(double point, double vector) : m_point(point), m_vector(vector) {}

    constexpr double equalPoint() const { return m_point; }
    constexpr double equalVector() const { return m_vector; }
    void setEqualPoint(double tolerance) { m_point = tolerance; }
    void setEqualVector(double tolerance) { m_vector = tolerance; }

private:
    double m_point;
    double m_vector;
};

struct OdGeContext
{
    static constexpr OdGeTol gTol{};
    static constexpr OdGeTol gZeroTol{1e-300};
};

constexpr bool OdZero(double value, double tolerance = OdGeTol::kDefault)
{
    return value >= -tolerance && value <= tolerance;
}
constexpr bool OdNonZero(double value, double tolerance = OdGeTol::kDefault)
{
    return !OdZero(value, tolerance);
}
constexpr bool OdEqual(double a, double b, double tolerance = OdGeTol::kDefault)
{
    return OdZero(a - b, tolerance);
}

/// While protection is on, as it is during a drawing pass, an arc through three points in line comes out empty;
/// otherwise making one throws eDegenerateGeometry. Each thread has its own switch.
void EnableGeProtection(bool enable);
bool IsGeProtectionEnabled();

namespace OdGe
{
enum EntityId
{
    kCurve3d,
    kLinearEnt3d,
    kLine3d,
    kRay3d,
    kLineSeg3d,
    kCircArc3d,
    kEllipArc3d,
    kNurbCurve3d,
    kSurface,
    kPlanarEnt,
    kPlane,
    kCylinder,
};

/// The same angle in [0, 2π).
inline double normalizedAngle(double angle)
{
    const double rest = std::fmod(angle, Oda2PI);
    const double positive = rest < 0 ? rest + Oda2PI : rest;
    return positive < Oda2PI ? positive : 0;
}
} // namespace OdGe
