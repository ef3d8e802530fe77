/// Conversions of vertex data into the forms that vertex buffers hold.
#pragma once

#include "common/WzVector3d.h"
#include "sdk/ge/OdGePoint3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

/// Fewer vertices or indices than this get 16-bit indices.
inline constexpr std::size_t kShortIndexLimit = 65535;

/// As GL_INT_2_10_10_10_REV: ten signed bits for each component, and 1 in the top two.
inline std::uint32_t wzPackNormal2101010(const CWzVector3d& normal)
{
    constexpr float kLargest = 511.0f;
    constexpr std::uint32_t kMask = 0x3FF;
    const auto pack = [](float value) {
        return std::uint32_t(std::lrint(std::clamp(value, -1.0f, 1.0f) * kLargest)) & kMask;
    };
    return pack(normal.x) | pack(normal.y) << 10 | pack(normal.z) << 20 | 1u << 30;
}

inline void wzAppendPackedNormals(std::vector<std::uint32_t>& packed, std::span<const CWzVector3d> normals)
{
    const auto first = packed.insert(packed.end(), normals.size(), 0);
    std::ranges::transform(normals, first, wzPackNormal2101010);
}

inline void wzAppendPositions(std::vector<CWzVector3d>& positions, std::span<const OdGePoint3d> points)
{
    CWzVector3d* next = std::to_address(positions.insert(positions.end(), points.size(), {}));
    for (const OdGePoint3d& point : points)
        *next++ = {float(point.x), float(point.y), float(point.z)};
}
