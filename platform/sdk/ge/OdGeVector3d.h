#pragma once

#include "sdk/ge/OdGeVector2d.h"
#include "sdk/rx/OdArray.h"

class OdGeMatrix3d;
class OdGePlanarEnt;

/// A direction and length in space. Equality is within a tolerance; a zero vector stays zero when normalised.
class OdGeVector3d
{
public:
    static const OdGeVector3d kIdentity, kXAxis, kYAxis, kZAxis;

    constexpr OdGeVector3d() = default;
    constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    OdGeVector3d& set(double xx, double yy, double zz) { return *this = {xx, yy, zz}; }
    double operator[](unsigned axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    double& operator[](unsigned axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    OdGeVector2d convert2d() const { return {x, y}; }

    OdGeVector3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    OdGeVector3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    OdGeVector3d operator-() const { return {-x, -y, -z}; }
    OdGeVector3d operator*(double scale) const { return {x * scale, y * scale, z * scale}; }
    OdGeVector3d operator/(double scale) const { return {x / scale, y / scale, z / scale}; }
    friend OdGeVector3d operator*(double scale, const OdGeVector3d& v) { return v * scale; }
    OdGeVector3d& operator+=(const OdGeVector3d& v) { return *this = *this + v; }
    OdGeVector3d& operator-=(const OdGeVector3d& v) { return *this = *this - v; }
    OdGeVector3d& operator*=(double scale) { return *this = *this * scale; }
    OdGeVector3d& operator/=(double scale) { return *this = *this / scale; }
    OdGeVector3d& negate() { return *this = -*this; }

    double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    OdGeVector3d crossProduct(const OdGeVector3d& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double length() const { return std::sqrt(lengthSqrd()); }
    OdGeVector3d normal(const OdGeTol& = OdGeContext::gZeroTol) const
    {
        const double size = length();
        return size > 0 ? *this / size : *this;
    }
    OdGeVector3d& normalize(const OdGeTol& = OdGeContext::gZeroTol) { return *this = normal(); }
    /// Gives the length that the vector had.
    double normalizeGetLength()
    {
        const double size = length();
        normalize();
        return size;
    }
    /// The unit x axis of the plane that has this normal, by the arbitrary-axis rule. Every operation that needs an
    /// axis in a plane uses this one.
    OdGeVector3d perpVector() const;

    /// Applies the linear part of the matrix.
    OdGeVector3d& transformBy(const OdGeMatrix3d& matrix);
    OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
    OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;

    /// In [0, π].
    double angleTo(const OdGeVector3d& v) const { return std::atan2(crossProduct(v).length(), dotProduct(v)); }
    /// In [0, 2π), counter-clockwise about the reference vector.
    double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const;
    /// From the plane's x axis, in [0, 2π).
    double angleOnPlane(const OdGePlanarEnt& plane) const;

    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const
    {
        return lengthSqrd() <= tol.equalVector() * tol.equalVector();
    }
    bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const { return OdEqual(length(), 1, tol.equalVector()); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return (*this - v).isZeroLength(tol);
    }
    bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
    /// These three are false when either vector is zero.
    bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;

    double x = 0;
    double y = 0;
    double z = 0;
};

inline constexpr OdGeVector3d OdGeVector3d::kIdentity{0, 0, 0};
inline constexpr OdGeVector3d OdGeVector3d::kXAxis{1, 0, 0};
inline constexpr OdGeVector3d OdGeVector3d::kYAxis{0, 1, 0};
inline constexpr OdGeVector3d OdGeVector3d::kZAxis{0, 0, 1};
using OdGeVector3dArray = OdArray<OdGeVector3d>;
