/// The normal of a planar polygon, convex or not, from its fan triangles.
/// It points to the side from which the points run clockwise; callers that want the usual one negate it.
#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/ge/OdGeVector3d.h"

#include <cmath>
#include <cstdint>

/// Sums the fan triangles' normals: those that agree with the first, and those that oppose it.
WZRENDER_EXPORT void wzAccumulateFaceNormals(int count, const OdGePoint3d* points, OdGeVector3d& agreeing,
                                             OdGeVector3d& opposing);
WZRENDER_EXPORT void wzAccumulateFaceNormals(int count, const OdGePoint3d* points, const std::int32_t* indices,
                                             OdGeVector3d& agreeing, OdGeVector3d& opposing);

/// A unit vector, or zero for a polygon without area.
WZRENDER_EXPORT OdGeVector3d wzFaceNormal(int count, const OdGePoint3d* points);
WZRENDER_EXPORT OdGeVector3d wzFaceNormal(int count, const OdGePoint3d* points, const std::int32_t* indices);

/// Halves go up, also below zero.
inline double wzRound(double value)
{
    const double whole = std::floor(value);
    return value - whole >= 0.5 ? whole + 1.0 : whole;
}
