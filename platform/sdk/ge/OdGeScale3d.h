#pragma once

/// A factor for each axis of space.
struct OdGeScale3d
{
    constexpr OdGeScale3d() = default;
    constexpr explicit OdGeScale3d(double factor) : OdGeScale3d(factor, factor, factor) {}
    constexpr OdGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    double sx = 1;
    double sy = 1;
    double sz = 1;
};
