/*
 * Represents a position in the plane and keeps it distinct from a displacement: the difference of
 * two points is a vector, and a point moves by adding one. The compound operators build a new
 * value from the plain ones and assign it whole. Because `==` allows a tolerance it is not
 * transitive, so it does not suit hashing or sorting.
 */
#pragma once

#include "sdk/ge/OdGeVector2d.h"
#include "sdk/rx/OdArray.h"

/// A place in the plane. Equality is within a tolerance.
class OdGePoint2d
{
public:
    static const OdGePoint2d kOrigin;

    constexpr OdGePoint2d() = default;
    constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    OdGePoint2d& set(double xx, double yy) { return *this = {xx, yy}; }
    // Axis 0 is x and any other number gives y; there is no range check.
    double operator[](unsigned axis) const { return axis ? y : x; }
    double& operator[](unsigned axis) { return axis ? y : x; }
    OdGeVector2d asVector() const { return {x, y}; }

    OdGePoint2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
    OdGePoint2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
    OdGeVector2d operator-(const OdGePoint2d& p) const { return {x - p.x, y - p.y}; }
    OdGePoint2d operator*(double scale) const { return {x * scale, y * scale}; }
    OdGePoint2d operator/(double scale) const { return {x / scale, y / scale}; }
    OdGePoint2d& operator+=(const OdGeVector2d& v) { return *this = *this + v; }
    OdGePoint2d& operator-=(const OdGeVector2d& v) { return *this = *this - v; }
    OdGePoint2d& operator*=(double scale) { return *this = *this * scale; }
    OdGePoint2d& rotateBy(double angle, const OdGePoint2d& center = kOrigin)
    {
        // Turns the offset from the centre, then adds the centre back: (2, 1) about (1, 1) by a
        // quarter turn has offset (1, 0), which becomes (0, 1) and gives (1, 2).
        return *this = center + (*this - center).rotateBy(angle);
    }

    double distanceTo(const OdGePoint2d& p) const { return (*this - p).length(); }
    bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return distanceTo(p) <= tol.equalPoint();
    }
    bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }

    double x = 0;
    double y = 0;
};

// Defined outside the class because a constexpr object needs its type to be complete.
inline constexpr OdGePoint2d OdGePoint2d::kOrigin{0, 0};
using OdGePoint2dArray = OdArray<OdGePoint2d>;
