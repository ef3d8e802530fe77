/*
 * Represents a position in space, with the same split between points and vectors as the 2D class.
 * Operators return new values, while the `...By` methods and compound operators change the point
 * and return it for chaining. Matrix and plane types appear here only as reference parameters, and
 * the work on them is done in the source file.
 */
#pragma once

#include "sdk/ge/OdGePoint2d.h"
#include "sdk/ge/OdGeVector3d.h"

/// A place in space. Equality is within a tolerance.
class OdGePoint3d
{
public:
    static const OdGePoint3d kOrigin;

    constexpr OdGePoint3d() = default;
    constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    constexpr OdGePoint3d(const OdGePoint2d& p, double zz) : x(p.x), y(p.y), z(zz) {}

    OdGePoint3d& set(double xx, double yy, double zz) { return *this = {xx, yy, zz}; }
    // Axis 0 is x, 1 is y and every other number gives z, without a range check.
    double operator[](unsigned axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    double& operator[](unsigned axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    OdGeVector3d asVector() const { return {x, y, z}; }
    // Drops z, so points above one another become equal; the constructor from a 2D point and a z
    // goes the other way.
    OdGePoint2d convert2d() const { return {x, y}; }

    OdGePoint3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    OdGePoint3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    OdGeVector3d operator-(const OdGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    OdGePoint3d operator*(double scale) const { return {x * scale, y * scale, z * scale}; }
    OdGePoint3d operator/(double scale) const { return {x / scale, y / scale, z / scale}; }
    OdGePoint3d& operator+=(const OdGeVector3d& v) { return *this = *this + v; }
    OdGePoint3d& operator-=(const OdGeVector3d& v) { return *this = *this - v; }
    OdGePoint3d& operator*=(double scale) { return *this = *this * scale; }

    /// Projective: divides by w. In loops prefer `matrix * point`, which is inline.
    OdGePoint3d& transformBy(const OdGeMatrix3d& matrix);
    OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center = kOrigin)
    {
        // The whole right side is computed before the assignment, so `center` may refer to this
        // very point.
        return *this = center + (*this - center).rotateBy(angle, axis);
    }
    OdGePoint3d orthoProject(const OdGePlanarEnt& plane) const;
    /// The point at the fraction t of the way to another.
    OdGePoint3d lerp(const OdGePoint3d& to, double t) const { return *this + (to - *this) * t; }

    double distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }
    bool isFinite() const { return asVector().isFinite(); }
    bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const
    {
        // Compares squares to save a square root. With `gZeroTol` the squared tolerance underflows
        // to 0, so the points must have a squared distance of exactly 0.
        return (*this - p).lengthSqrd() <= tol.equalPoint() * tol.equalPoint();
    }
    bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }

    double x = 0;
    double y = 0;
    double z = 0;
};

inline constexpr OdGePoint3d OdGePoint3d::kOrigin{0, 0, 0};
using OdGePoint3dArray = OdArray<OdGePoint3d>;
