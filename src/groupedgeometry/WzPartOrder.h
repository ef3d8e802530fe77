#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

/// Maps the running number of an entity's part to its draw-order value, number * scale + offset, which lies between
/// `base`, the entity's draw order minus one, and the next integer.
struct CWzPartOrder
{
    /// In a top-band entity the block lies below this fraction, and the other parts in the thin band above it.
    static constexpr double kTopBandStart = 0.9;
    static constexpr double kTopBandWidth = 0.05;

    static CWzPartOrder Of(double base, std::uint32_t partCount, bool topBand)
    {
        if (!topBand)
            return {base, 1.0 / (partCount + 1.0)};
        const double scale = kTopBandWidth / std::max(partCount - 1.0, 1.0);
        return {base + kTopBandStart - scale, scale};
    }
    /// For the block of a top-band entity.
    static CWzPartOrder OfBlock(double base) { return {base, kTopBandStart}; }

    float Apply(float partNumber) const { return static_cast<float>(partNumber * scale + offset); }

    double offset;
    double scale;
};

/// A draw-order value moved to another entity draw order: its fraction stays.
inline float wzWithIntegerPart(float value, std::uint64_t integerPart)
{
    return static_cast<float>(double(value) - std::trunc(value) + static_cast<double>(integerPart));
}
