/// Tests of points and segments against polygons in the plane.
#pragma once

#include "sdk/ge/OdGePoint2d.h"

#include <span>

namespace OdGeClipUtils
{
enum PointPlace
{
    kOutside = 0,
    kInside = 1,
    kOnBoundary = 2,
};

/// By the odd-even rule. The polygon may be concave, degenerate, and with or without a closing point.
PointPlace isPointBelongPoly(const OdGePoint2d& point, std::span<const OdGePoint2d> polygon,
                             const OdGeTol& tol = OdGeContext::gTol);

OdGePoint2d closestOnSegment(const OdGePoint2d& point, const OdGePoint2d& start, const OdGePoint2d& end);

/// A common point of the segments ab and cd, which may only touch or overlap.
bool intersectSegments(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d,
                       OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol);
} // namespace OdGeClipUtils
