/*
 * Answers questions about a path from the segments that a derived class supplies. The way from a
 * parameter to a point runs through evaluate; the way from a point to a parameter or to the
 * closest point runs through nearestFoot, which tries every segment. On a polyline each segment
 * takes up 1 of the parameter, so both ways convert between that and the segment's own range. The
 * extrudable base at the end keeps the normal and the thickness in step.
 */
#include "sdk/db/entities/curves/OdDbCurve.h"

#include "sdk/db/entities/common/OdDbPlaneFrame.h"
#include "sdk/ge/OdGeConicArc3d.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbCurve, OdDbEntity)

namespace
{
/// Points come from picks and snaps that have been through several transforms.
constexpr double kOnCurveTolerance = 1e-6;

struct Foot
{
    unsigned segment = 0;
    /// From 0 to 1 along a bounded segment.
    double fraction = 0.0;
    double segmentParam = 0.0;
    OdGePoint3d point;
    // Stays infinite when the curve has no segments, which callers take to mean that there is no
    // foot.
    double distance = HUGE_VAL;
};

Foot nearestFoot(const OdDbCurve& curve, const OdGePoint3d& given)
{
    Foot nearest;
    const auto segments = curve.segments();
    for (unsigned i = 0; i < segments.size(); ++i)
    {
        const auto& segment = segments[i];
        const OdGeInterval range = segment->interval();
        const double param = segment->paramOf(given);
        const OdGePoint3d point = segment->evalPoint(param);
        // A tie goes to the earlier segment. The point at inner vertex 2 is found on segment 1
        // with fraction 1, and 1 + 1 gives parameter 2 again.
        if (const double distance = point.distanceTo(given); distance < nearest.distance)
            nearest = {i, (param - range.lowerBound()) / range.length(), param, point, distance};
    }
    return nearest;
}

/// The nearest point of a segment that is extended at the chosen ends.
OdGePoint3d closestOnExtension(OdGeCurve3d& segment, const OdGePoint3d& given, bool atStart, bool atEnd)
{
    if (const auto* line = dynamic_cast<const OdGeLinearEnt3d*>(&segment))
    {
        // The segment itself covers 0 to 1 of the unbounded line, and each chosen end lifts its
        // limit. On a segment from (0,0,0) to (10,0,0), the point (15,2,0) has parameter 1.5: it
        // gives (15,0,0) with the end open and (10,0,0) without.
        const OdGeInterval range(atStart ? -OdGeInterval::kUnbounded : 0, atEnd ? OdGeInterval::kUnbounded : 1);
        return line->evalPoint(range.clamp(OdGeLine3d(line->pointOnLine(), line->evalDerivative(0)).paramOf(given)));
    }
    if (auto* arc = dynamic_cast<OdGeConicArc3d*>(&segment))
        arc->setAngles(0, Oda2PI);
    return segment.closestPointTo(given);
}
} // namespace

std::vector<std::unique_ptr<OdGeCurve3d>> OdDbCurve::segments() const
{
    std::vector<std::unique_ptr<OdGeCurve3d>> all;
    for (unsigned i = 0; i < numSegments(); ++i)
        all.push_back(segmentAt(i));
    return all;
}

bool OdDbCurve::isClosed() const
{
    return numSegments() == 1 && segmentAt(0)->isClosed();
}

OdResult OdDbCurve::getStartParam(double& param) const
{
    if (numSegments() == 0)
        return eDegenerateGeometry;
    param = isPolyline() ? 0.0 : segmentAt(0)->interval().lowerBound();
    return std::isfinite(param) ? eOk : eNotApplicable;
}

OdResult OdDbCurve::getEndParam(double& param) const
{
    if (numSegments() == 0)
        return eDegenerateGeometry;
    param = isPolyline() ? numSegments() : segmentAt(0)->interval().upperBound();
    return std::isfinite(param) ? eOk : eNotApplicable;
}

OdResult OdDbCurve::evaluate(double param, OdGePoint3d& point, OdGeVector3d& derivative) const
{
    const unsigned count = numSegments();
    if (count == 0)
        return eDegenerateGeometry;
    const OdGeInterval whole = isPolyline() ? OdGeInterval(0, count) : segmentAt(0)->interval();
    if (!whole.contains(param, OdGeTol::kDefault))
        return eInvalidInput;

    param = whole.clamp(param);
    // The end parameter belongs to the last segment: with 3 segments, 3.0 gives index 2 and its
    // far end. An inner vertex belongs to the segment that starts there, so a corner answers with
    // its outgoing derivative.
    const unsigned index = isPolyline() ? std::min(static_cast<unsigned>(param), count - 1) : 0;
    const auto segment = segmentAt(index);
    // The derivative is per unit of the curve's parameter, hence the scaling by the segment's
    // range. On segment 2 with a range from 1 to 3, parameter 2.25 becomes 1.5 and the derivative
    // doubles.
    const double pace = isPolyline() ? segment->interval().length() : 1.0;
    if (isPolyline())
        param = segment->interval().lowerBound() + (param - index) * pace;
    point = segment->evalPoint(param);
    derivative = segment->evalDerivative(param) * pace;
    return eOk;
}

OdResult OdDbCurve::getPointAtParam(double param, OdGePoint3d& point) const
{
    OdGeVector3d derivative;
    return evaluate(param, point, derivative);
}

OdResult OdDbCurve::getFirstDeriv(double param, OdGeVector3d& derivative) const
{
    OdGePoint3d point;
    return evaluate(param, point, derivative);
}

OdResult OdDbCurve::getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& derivative) const
{
    double param = 0.0;
    const OdResult result = getParamAtPoint(point, param);
    return result == eOk ? getFirstDeriv(param, derivative) : result;
}

OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    const Foot foot = nearestFoot(*this, point);
    if (foot.distance > kOnCurveTolerance)
        return eInvalidInput;
    param = isPolyline() ? foot.segment + foot.fraction : foot.segmentParam;
    return eOk;
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend) const
{
    const Foot foot = nearestFoot(*this, given);
    if (!std::isfinite(foot.distance))
        return eDegenerateGeometry;
    closest = foot.point;
    if (!extend || isClosed())
        return eOk;

    // There is at least one segment here, or the distance would not be finite. If it is the only
    // one, both passes open both of its ends.
    const unsigned last = numSegments() - 1;
    for (const unsigned index : {0u, last})
    {
        const OdGePoint3d extended = closestOnExtension(*segmentAt(index), given, index == 0, index == last);
        if (extended.distanceTo(given) < closest.distanceTo(given))
            closest = extended;
    }
    return eOk;
}

OdResult OdDbCurve::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = {};
    for (const auto& segment : segments())
        extents.addExt(segment->getGeomExtents());
    extents.expandBy(extrusion());
    return statusOf(extents);
}

void OdDbCurve::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    if (query.marker != 0)
        query.snapToCurve(*segmentAt(unsigned(query.marker - kFirstMarker)), points);
    else
        for (const auto& segment : segments())
            query.snapToCurve(*segment, points);
}

void OdDbExtrudableCurve::setNormal(const OdGeVector3d& normal)
{
    // extrusion() multiplies the normal by the thickness, which is a true distance only while the
    // normal has unit length.
    modify(m_normal, OdDbPlaneFrame::unitNormal(normal));
}

OdUInt32 OdDbExtrudableCurve::subSetAttributes(OdGiDrawableTraits* traits) const
{
    const OdUInt32 flags = OdDbCurve::subSetAttributes(traits);
    if (auto* entityTraits = m_thickness != 0.0 ? OdGiSubEntityTraits::from(traits) : nullptr)
        entityTraits->setThickness(m_thickness);
    return flags;
}

void OdDbExtrudableCurve::transformExtrusion(const OdGeMatrix3d& xform, const OdGeVector3d& newNormal)
{
    // extrusion() still needs the old normal, so this comes before the assignment. A thickness of
    // 2 along z, mirrored in the xy plane, becomes (0,0,-2), which is -2 along a new normal of +z
    // and 2 along -z.
    modify(m_thickness, (xform * extrusion()).dotProduct(newNormal));
    m_normal = newNormal;
}
