#pragma once

#include "sdk/ge/OdGePoint3d.h"

#include <cstdint>
#include <vector>

/// A unit circle of a fixed number of segments, shared by all draw contexts. Empty until a renderer fills it.
struct CachedCircle
{
    OdGePoint3dArray points;
    std::vector<std::uint32_t> indices; ///< A pair for each segment.
    std::uint32_t firstVertex = 0;      ///< Where the circle starts in the shared circle buffer.
};
