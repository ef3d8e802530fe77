/*
 * Provides displacement arithmetic in the plane, along with angles and tolerant comparisons. The
 * signed cross product and the dot product carry most of it: angles take the arc tangent of the
 * two, and the direction tests apply them to normalised vectors. Those tests are built on
 * `isZeroLength` and use the vector tolerance, not the point one.
 */
#pragma once

#include "sdk/ge/OdGeTol.h"

/// A direction and length in the plane. Equality is within a tolerance; a zero vector stays zero when normalised.
class OdGeVector2d
{
public:
    static const OdGeVector2d kIdentity, kXAxis, kYAxis;

    constexpr OdGeVector2d() = default;
    constexpr OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    OdGeVector2d& set(double xx, double yy) { return *this = {xx, yy}; }
    // As for points, 0 is x and any other number gives y.
    double operator[](unsigned axis) const { return axis ? y : x; }
    double& operator[](unsigned axis) { return axis ? y : x; }

    OdGeVector2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
    OdGeVector2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
    OdGeVector2d operator-() const { return {-x, -y}; }
    OdGeVector2d operator*(double scale) const { return {x * scale, y * scale}; }
    OdGeVector2d operator/(double scale) const { return {x / scale, y / scale}; }
    friend OdGeVector2d operator*(double scale, const OdGeVector2d& v) { return v * scale; }
    OdGeVector2d& operator+=(const OdGeVector2d& v) { return *this = *this + v; }
    OdGeVector2d& operator-=(const OdGeVector2d& v) { return *this = *this - v; }
    OdGeVector2d& operator*=(double scale) { return *this = *this * scale; }
    OdGeVector2d& operator/=(double scale) { return *this = *this / scale; }
    OdGeVector2d& negate() { return *this = -*this; }

    double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
    // Positive when `v` lies counter-clockwise from this vector and twice the area of the triangle
    // they span: (1, 0) with (0, 1) gives 1.
    double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }
    double lengthSqrd() const { return dotProduct(*this); }
    double length() const { return std::sqrt(lengthSqrd()); }
    OdGeVector2d normal(const OdGeTol& = OdGeContext::gZeroTol) const
    {
        const double size = length();
        // Any length above 0 is scaled, however short, so (3, 4) becomes (0.6, 0.8). The test
        // prevents a division by zero.
        return size > 0 ? *this / size : *this;
    }
    OdGeVector2d& normalize(const OdGeTol& = OdGeContext::gZeroTol) { return *this = normal(); }
    /// A quarter turn counter-clockwise.
    OdGeVector2d perpVector() const { return {-y, x}; }
    // Blends the vector with its quarter turn, both read before the assignment: (1, 0) turned by
    // π/2 gives (0, 1), apart from rounding.
    OdGeVector2d& rotateBy(double angle) { return *this = *this * std::cos(angle) + perpVector() * std::sin(angle); }

    /// From the x axis, in [0, 2π).
    double angle() const { return OdGe::normalizedAngle(std::atan2(y, x)); }
    /// In [0, π].
    double angleTo(const OdGeVector2d& v) const { return std::abs(angleToCCW(v)); }
    /// In [-π, π], positive counter-clockwise.
    double angleToCCW(const OdGeVector2d& v) const { return std::atan2(crossProduct(v), dotProduct(v)); }

    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return (*this - v).isZeroLength(tol);
    }
    bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
    bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const
    {
        // On unit vectors the cross product is the sine of the angle, so the tolerance does not
        // depend on the lengths. Opposite vectors count as parallel, and a zero vector is parallel
        // to nothing.
        return !isZeroLength(tol) && !v.isZeroLength(tol) &&
               OdZero(normal().crossProduct(v.normal()), tol.equalVector());
    }
    bool isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const
    {
        // The dot product's sign rules out the opposite direction, which `isParallelTo` accepts.
        return isParallelTo(v, tol) && dotProduct(v) > 0;
    }
    bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const
    {
        // Here the dot product of the unit vectors is the cosine, which is near 0 at a right
        // angle.
        return !isZeroLength(tol) && !v.isZeroLength(tol) && OdZero(normal().dotProduct(v.normal()), tol.equalVector());
    }

    double x = 0;
    double y = 0;
};

// The identity of addition, that is the zero vector.
inline constexpr OdGeVector2d OdGeVector2d::kIdentity{0, 0};
inline constexpr OdGeVector2d OdGeVector2d::kXAxis{1, 0};
inline constexpr OdGeVector2d OdGeVector2d::kYAxis{0, 1};
