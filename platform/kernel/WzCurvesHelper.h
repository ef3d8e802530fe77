#pragma once

#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/ge/OdGeLinearEnt3d.h"
#include "sdk/ge/OdGePlane.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/rx/OdRxObject.h"

#include <memory>

class OdDbArc;
class OdDbCircle;
class OdDbEllipse;
class OdDbViewport;
class OdDbXline;

/// Projects geometric curves, and converts between them and the entities that draw them.
namespace WzCurvesHelper
{
/// What became of a projected curve.
enum ProjectionKind : int
{
    kNotProjected = -1,
    kUnchanged = 0, ///< It lay in the plane already.
    kProjected = 1,
    kCollapsed = 2, ///< It is seen end on or edge on.
};

// Projection onto a plane along a direction; false when the direction runs along the plane.
bool ProjectGeObject(const OdGePoint3d& point, const OdGePlane& plane, const OdGeVector3d& direction,
                     OdGePoint3d& result, const OdGeTol& tolerance = {});
bool ProjectGeObject(const OdGeLine3d& line, const OdGePlane& plane, const OdGeVector3d& direction, OdGeLine3d& result,
                     ProjectionKind& kind, const OdGeTol& tolerance = {});
/// A circular arc stays one only when it keeps its shape, and is elliptical otherwise. A collapsed curve gives null.
bool ProjectGeObject(const OdGeCurve3d& curve, const OdGePlane& plane, const OdGeVector3d& direction,
                     std::unique_ptr<OdGeCurve3d>& result, ProjectionKind& kind, const OdGeTol& tolerance = {});

// Conversions; false for a degenerate curve.
bool ConvertToGeObject(const OdDbArc& entity, OdGeCircArc3d& arc);
bool ConvertToGeObject(const OdDbEllipse& entity, OdGeEllipArc3d& arc);
bool ConvertToDbObject(const OdGeLinearEnt3d& line, OdDbXline& entity);
bool ConvertToDbObject(const OdGeEllipArc3d& arc, OdDbEllipse& entity);
/// Makes a circle for a closed curve and an arc for an open one; the other pointer becomes null.
bool ConvertToDbObject(const OdGeCircArc3d& curve, OdSmartPtr<OdDbArc>& arc, OdSmartPtr<OdDbCircle>& circle,
                       const OdGeTol& tolerance = {});

/// The same direction as an angle in [0, 2π).
inline double NormalizeArcBound(double angle)
{
    return OdGe::normalizedAngle(angle);
}

/// The outline of a viewport's clip entity on the sheet, within the deviation and without its closing point.
/// False when the viewport has no clip entity that is a bounded curve.
bool CalculateSamplePoints(const OdDbViewport* viewport, OdGePoint2dArray& points, double deviation);
} // namespace WzCurvesHelper
