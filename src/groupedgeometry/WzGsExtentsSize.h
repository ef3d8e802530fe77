#pragma once

// The size that the cache keeps beside each box: the length of its diagonal, or one of the values below.

#include "common/WzExport.h"

class OdGeExtents3d;

/// The box is still to be computed.
constexpr double kWzSizeUnknown = -1.0;
/// There is geometry, but no box holds it.
constexpr double kWzSizeUnbounded = -2.0;
/// Lengths up to this count as zero.
constexpr double kWzZeroLength = 1e-10;

/// The length of the diagonal. A point has the size of the point tolerance, since 0 means that there is nothing.
WZRENDER_EXPORT double wzExtentsSize(const OdGeExtents3d& extents);
