#pragma once

/// A factor for each axis of the plane.
struct OdGeScale2d
{
    static const OdGeScale2d kIdentity;

    constexpr OdGeScale2d() = default;
    constexpr OdGeScale2d(double x, double y) : sx(x), sy(y) {}

    double sx = 1;
    double sy = 1;
};

inline constexpr OdGeScale2d OdGeScale2d::kIdentity{};
