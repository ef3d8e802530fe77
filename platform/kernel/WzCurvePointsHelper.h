#pragma once

#include "kernel/WzOsnapPointNode.h"

class CWzView;

namespace WzCurvePointsHelper
{
enum OsnapResult : int
{
    kOsnapFound = 0,
    kOsnapNotFound = 1,
    kOsnapAborted = 4,
};

/// Finds the snap points that the modes of an OSMODE value offer on the things under the aperture.
///
/// The candidates come best first, and `closest` is the first: characteristic points inside the aperture by their
/// distance on the screen, then mere points on a curve, then characteristic points farther along the same entities.
/// `centers` remembers the centres of curves passed over lately, which can then be snapped to by themselves.
/// Perpendiculars and tangents start at the base points. With `checkAbort`, waiting input ends the search.
OsnapResult GetClosestOsnapPoint(const CWzView* view, std::int16_t osmode, const CWzSubentPaths& paths,
                                 CWzOsnapPointNode& closest, CWzOsnapPointNodes& centers,
                                 CWzOsnapPointNodes& candidates, const OdGePoint3d& cursor,
                                 const OdGePoint3dArray& basePoints, double aperture, const OdGeTol& tolerance,
                                 bool checkAbort);
} // namespace WzCurvePointsHelper
