#pragma once

#include "sdk/ge/OdGePoint2d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

class OdDbStub;

/// Rounds half away from zero and clamps to the 32-bit range; NaN gives 0.
inline std::int32_t odgsRoundToPixel(double value)
{
    using Limits = std::numeric_limits<std::int32_t>;
    return std::isnan(value)
               ? 0
               : std::int32_t(std::clamp(std::round(value), double(Limits::min()), double(Limits::max())));
}

/// A whole-pixel position on a device.
struct OdGsDCPoint
{
    constexpr OdGsDCPoint() = default;
    constexpr OdGsDCPoint(std::int32_t xValue, std::int32_t yValue) : x(xValue), y(yValue) {}
    bool operator==(const OdGsDCPoint&) const = default;

    std::int32_t x = 0;
    std::int32_t y = 0;
};

/// A whole-pixel rectangle. The corners are not sorted: with y pointing down, `m_min` has the larger y.
struct OdGsDCRect
{
    constexpr OdGsDCRect() = default;
    constexpr OdGsDCRect(const OdGsDCPoint& lowerLeft, const OdGsDCPoint& upperRight)
        : m_min(lowerLeft), m_max(upperRight)
    {
    }
    bool operator==(const OdGsDCRect&) const = default;

    OdGsDCPoint m_min;
    OdGsDCPoint m_max;
};

/// A rectangle in fractions of pixels; its corners are not sorted either.
struct OdGsDCRectDouble
{
    OdGsDCRectDouble() = default;
    OdGsDCRectDouble(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) : m_min(lowerLeft), m_max(upperRight)
    {
    }
    explicit OdGsDCRectDouble(const OdGsDCRect& rect)
        : m_min(rect.m_min.x, rect.m_min.y), m_max(rect.m_max.x, rect.m_max.y)
    {
    }

    /// Signed: negative where the axis points the other way.
    double width() const { return m_max.x - m_min.x; }
    double height() const { return m_max.y - m_min.y; }

    OdGsDCRect round() const
    {
        return {{odgsRoundToPixel(m_min.x), odgsRoundToPixel(m_min.y)},
                {odgsRoundToPixel(m_max.x), odgsRoundToPixel(m_max.y)}};
    }

    /// The same rectangle with the smaller value of each axis in `m_min`.
    OdGsDCRectDouble sorted() const
    {
        return {{std::min(m_min.x, m_max.x), std::min(m_min.y, m_max.y)},
                {std::max(m_min.x, m_max.x), std::max(m_min.y, m_max.y)}};
    }

    bool isEqualTo(const OdGsDCRectDouble& other) const
    {
        return m_min.isEqualTo(other.m_min) && m_max.isEqualTo(other.m_max);
    }

    OdGePoint2d m_min;
    OdGePoint2d m_max;
};

/// Ties a view to the viewport object of the drawing that it shows.
struct OdGsClientViewInfo
{
    std::int32_t viewportId = -1;
    std::int32_t acadWindowId = 0; ///< the viewport's number in its layout; 0 while unknown
    OdDbStub* viewportObjectId = nullptr;
    std::uint32_t viewportFlags = 0;
};
