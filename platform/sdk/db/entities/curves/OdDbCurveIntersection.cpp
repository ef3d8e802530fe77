/*
 * Finds where two curves meet by testing each chosen segment of one against each of the other.
 * operandSegments chooses the segments and extends them on request. Without a projection plane the
 * points are true meetings in space; with one, both segments are flattened onto the plane and each
 * crossing is carried back to this curve.
 */
#include "sdk/db/entities/curves/OdDbCurve.h"

#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/ge/OdGePlane.h"

namespace
{
using Segments = std::vector<std::unique_ptr<OdGeCurve3d>>;

/// Points come back from a projection only this nearly.
constexpr OdGeTol kIntersectionTolerance(1e-8);

void extend(std::unique_ptr<OdGeCurve3d>& segment, bool atStart, bool atEnd)
{
    // Either flag makes an arc a whole turn, as it cannot run on at one end alone.
    if (auto* arc = dynamic_cast<OdGeConicArc3d*>(segment.get()))
        arc->setAngles(0, Oda2PI);
    else if (const auto* line = dynamic_cast<const OdGeLinearEnt3d*>(segment.get()))
    {
        const OdGePoint3d start = line->evalPoint(0);
        const OdGePoint3d end = line->evalPoint(1);
        // A ray that is open only at the start begins at the end and runs back through the start,
        // so the segment itself stays covered.
        if (atStart && atEnd)
            segment = std::make_unique<OdGeLine3d>(start, end);
        else
            segment = atEnd ? std::make_unique<OdGeRay3d>(start, end) : std::make_unique<OdGeRay3d>(end, start);
    }
}

/// The segment that a marker names, which extends both ways, or else all, of which the outer ones extend outwards.
Segments operandSegments(const OdDbCurve& curve, OdGsMarker marker, bool extended)
{
    Segments segments;
    // Markers count from 1. One outside the range, 0 included, stands for the whole curve.
    const bool isPiece = marker > 0 && marker <= curve.numSegments();
    if (isPiece)
        segments.push_back(curve.segmentAt(unsigned(marker - 1)));
    else
        segments = curve.segments();

    // A closed chain of several segments has no free ends and stays as it is, but a single piece
    // picked from it does extend.
    if (extended && segments.size() == 1)
        extend(segments.front(), true, true);
    else if (extended && !segments.empty() && !curve.isClosed())
    {
        extend(segments.front(), true, false);
        extend(segments.back(), false, true);
    }
    return segments;
}

std::unique_ptr<OdGeCurve3d> flattened(const OdGeCurve3d& segment, const OdGeMatrix3d& worldToPlane)
{
    // Seen at a slant a circle becomes an ellipse, which a circular arc cannot hold.
    const auto* arc = dynamic_cast<const OdGeCircArc3d*>(&segment);
    std::unique_ptr<OdGeCurve3d> flat = arc ? std::make_unique<OdGeEllipArc3d>(*arc) : segment.clone();
    flat->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 0)) * worldToPlane);
    return flat;
}

/// The points of the first segment that look as if they lay on the second.
OdGePoint3dArray apparentIntersections(const OdGeCurve3d& own, const OdGeCurve3d& other, const OdGePlane& plane)
{
    const OdGeMatrix3d worldToPlane = OdGeMatrix3d::worldToPlane(plane);
    OdGePoint3dArray points;
    for (const OdGePoint3d& seen :
         flattened(own, worldToPlane)->intersections(*flattened(other, worldToPlane), kIntersectionTolerance))
    {
        // The crossing has lost its depth, so a snap along the line of sight finds it again on the
        // first segment. Over the xy plane, (0,0,0) to (10,0,10) seems to cross (5,-5,3) to
        // (5,5,3) at (5,0,0), and the result is (5,0,5).
        const OdDbSnapQuery nearest{
            .mode = OdDb::kOsModeNear, .pickPoint = worldToPlane.inverse() * seen, .worldToEye = worldToPlane};
        nearest.snapToCurve(own, points);
    }
    return points;
}
} // namespace

OdResult OdDbCurve::subIntersectWith(const OdDbEntity* other, OdDb::Intersect extend, const OdGePlane* projection,
                                     OdGePoint3dArray& points, OdGsMarker thisMarker, OdGsMarker otherMarker) const
{
    const OdDbCurvePtr otherCurve = OdDbCurve::cast(other);
    if (!otherCurve)
        return eNotApplicable;

    const Segments otherSegments = operandSegments(*otherCurve, otherMarker, extend & OdDb::kExtendArg);
    // Neighbouring segments both report a crossing at their shared vertex, so repeats are dropped
    // here. Points that the caller already holds are kept and not compared.
    OdGePoint3dArray found;
    for (const auto& own : operandSegments(*this, thisMarker, extend & OdDb::kExtendThis))
        for (const auto& theirs : otherSegments)
            for (const OdGePoint3d& point : projection ? apparentIntersections(*own, *theirs, *projection)
                                                       : own->intersections(*theirs, kIntersectionTolerance))
                if (!found.contains(point))
                    found.append(point);
    points.append(found);
    return eOk;
}
