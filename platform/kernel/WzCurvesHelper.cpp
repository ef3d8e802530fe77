/*
 * Flattens points, lines and curves onto a plane along a direction, and passes shapes between
 * geometry objects and drawing entities. A curve's projection first rejects a direction that runs
 * along the plane, then classifies the curve, and only then copies and transforms it, so the
 * matrix is built only for a direction that crosses the plane. The functions keep no state between
 * calls.
 */
#include "kernel/WzCurvesHelper.h"

#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbEllipse.h"
#include "sdk/db/entities/curves/OdDbXline.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/ge/OdGeMatrix3d.h"

namespace WzCurvesHelper
{
namespace
{
// Moves a point p to p - step * d, where d is its signed distance from the plane. Dividing by the
// dot product gives step a normal component of 1, so the length and sign of the direction cancel
// out. With the plane z = 2 and the direction (1, 0, 1), the origin goes to (2, 0, 2) and (0, 0,
// 5) goes to (-3, 0, 2).
OdGeMatrix3d ProjectionMatrix(const OdGePlane& plane, const OdGeVector3d& direction)
{
    const OdGeVector3d step = direction / direction.dotProduct(plane.normal());
    const auto project = [&](const OdGeVector3d& axis) { return axis - step * axis.dotProduct(plane.normal()); };
    return OdGeMatrix3d().setCoordSystem(OdGePoint3d() - step * plane.signedDistanceTo({}),
                                         project(OdGeVector3d::kXAxis), project(OdGeVector3d::kYAxis),
                                         project(OdGeVector3d::kZAxis));
}

// A curve that is neither linear nor a conic arc counts as projected, even when it already lies in
// the plane.
ProjectionKind Classify(const OdGeCurve3d& curve, const OdGePlane& plane, const OdGeVector3d& direction,
                        const OdGeTol& tolerance)
{
    if (const auto* line = dynamic_cast<const OdGeLinearEnt3d*>(&curve))
    {
        if (line->direction().isParallelTo(direction, tolerance))
            return kCollapsed;
        if (plane.isOn(line->evalPoint(0), tolerance) && plane.isOn(line->evalPoint(1), tolerance))
            return kUnchanged;
    }
    else if (const auto* arc = dynamic_cast<const OdGeConicArc3d*>(&curve))
    {
        if (arc->normal().isPerpendicularTo(direction, tolerance))
            return kCollapsed;
        if (plane.isCoplanarTo(OdGePlane(arc->center(), arc->normal()), tolerance))
            return kUnchanged;
    }
    return kProjected;
}

// Reads the first segment only, and leaves the output as it was when that segment is of another
// class.
template <class Curve>
bool TakeGeometry(const OdDbCurve& entity, Curve& curve)
{
    const std::unique_ptr<OdGeCurve3d> segment = entity.segmentAt(0);
    const auto* geometry = dynamic_cast<const Curve*>(segment.get());
    if (geometry)
        curve = *geometry;
    return geometry != nullptr;
}
} // namespace

bool ProjectGeObject(const OdGePoint3d& point, const OdGePlane& plane, const OdGeVector3d& direction,
                     OdGePoint3d& result, const OdGeTol& tolerance)
{
    return plane.project(point, direction, result, tolerance);
}

bool ProjectGeObject(const OdGeLine3d& line, const OdGePlane& plane, const OdGeVector3d& direction, OdGeLine3d& result,
                     ProjectionKind& kind, const OdGeTol& tolerance)
{
    std::unique_ptr<OdGeCurve3d> projected;
    if (!ProjectGeObject(line, plane, direction, projected, kind, tolerance))
        return false;
    // A collapsed line returns true but leaves the result untouched, so callers must look at the
    // kind before using it. The cast holds because a line is cloned as it is, never rebuilt as
    // another class.
    if (projected)
        result = static_cast<const OdGeLine3d&>(*projected);
    return true;
}

bool ProjectGeObject(const OdGeCurve3d& curve, const OdGePlane& plane, const OdGeVector3d& direction,
                     std::unique_ptr<OdGeCurve3d>& result, ProjectionKind& kind, const OdGeTol& tolerance)
{
    result.reset();
    if (direction.isZeroLength(tolerance) || direction.isPerpendicularTo(plane.normal(), tolerance))
        return false;
    kind = Classify(curve, plane, direction, tolerance);
    if (kind == kCollapsed)
        return true;

    const auto* circle = dynamic_cast<const OdGeCircArc3d*>(&curve);
    // In a parallel plane a circle is merely shifted and keeps its radius. Otherwise it can be
    // squashed, which a circular arc cannot hold, so it becomes elliptical before the transform.
    if (circle && !circle->normal().isParallelTo(plane.normal(), tolerance))
        result = std::make_unique<OdGeEllipArc3d>(*circle);
    else
        result = curve.clone();
    if (kind == kProjected)
        result->transformBy(ProjectionMatrix(plane, direction));
    return true;
}

bool ConvertToGeObject(const OdDbArc& entity, OdGeCircArc3d& arc)
{
    return TakeGeometry(entity, arc);
}

bool ConvertToGeObject(const OdDbEllipse& entity, OdGeEllipArc3d& arc)
{
    return TakeGeometry(entity, arc);
}

bool ConvertToDbObject(const OdGeLinearEnt3d& line, OdDbXline& entity)
{
    if (line.direction().isZeroLength())
        return false;
    entity.setBasePoint(line.pointOnLine());
    entity.setUnitDir(line.direction());
    return true;
}

bool ConvertToDbObject(const OdGeEllipArc3d& arc, OdDbEllipse& entity)
{
    if (OdZero(arc.majorRadius()) || OdZero(arc.minorRadius()))
        return false;
    entity.setGeometry(arc);
    return true;
}

bool ConvertToDbObject(const OdGeCircArc3d& curve, OdSmartPtr<OdDbArc>& arc, OdSmartPtr<OdDbCircle>& circle,
                       const OdGeTol& tolerance)
{
    OdSmartPtr<OdDbCurve> entity;
    // With too small a radius the entity stays null, which makes both outputs null and the return
    // value false.
    if (!OdZero(curve.radius(), tolerance.equalPoint()))
        OdDbCurve::createFromOdGeCurve(curve, entity);
    arc = OdDbArc::cast(entity);
    circle = OdDbCircle::cast(entity);
    return !entity.isNull();
}

bool CalculateSamplePoints(const OdDbViewport* viewport, OdGePoint2dArray& points, double deviation)
{
    points.clear();
    const OdDbCurvePtr outline = viewport ? OdDbCurve::cast(viewport->nonRectClipEntityId().openObject()) : nullptr;
    if (!outline)
        return false;

    OdGePoint3dArray samples;
    for (unsigned index = 0; index < outline->numSegments(); ++index)
    {
        if (const std::unique_ptr<OdGeCurve3d> segment = outline->segmentAt(index))
            segment->appendSamplePoints(nullptr, deviation, samples);
    }
    // Adjoining segments repeat their shared point. A square sampled as A B B C C D D A shrinks
    // here to A B C D A, and the closing A goes afterwards.
    for (const OdGePoint3d& sample : samples)
    {
        if (points.empty() || !points.back().isEqualTo(sample.convert2d()))
            points.push_back(sample.convert2d());
    }
    // A single point equals itself, so without the size check an outline shrunk to one point would
    // end up empty.
    if (points.size() > 1 && points.front().isEqualTo(points.back()))
        points.pop_back();
    return !points.empty();
}
} // namespace WzCurvesHelper
