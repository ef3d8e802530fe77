// Circles and arcs: from the shared unit circles where they are small, and tessellated by the conveyor otherwise.

#include "gl/context/WzGLAggregators.h"
#include "gl/context/WzGLContextScopes.h"
#include "kernel/WzGLDriverInfo.h"
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/ge/OdGeNurbCurve3d.h"

#include <QScopedValueRollback>
#include <QVarLengthArray>

#include <cmath>

namespace
{
struct CircleSize
{
    // Inclusive limit of the pixel size that this row serves.
    int upToPixels;
    int points;
};
// Rows must stay in ascending order of pixels, because PointCountFor takes the first row that
// fits. A size of 50 gives 16 points, 51 gives 32, and anything above 700 falls through to
// kLargestCirclePoints.
constexpr CircleSize kCircleSizes[] = {{50, 16}, {170, 32}, {350, 64}, {700, 128}};
// Also sizes the stack buffer in DrawCachedCircle, so no row of the table should exceed it.
constexpr int kLargestCirclePoints = 256;

/// An arc of fewer pixels is a few straight segments.
constexpr int kTinyArcPixels = 10;
constexpr int kTinyArcSegments = 4;
/// By how much the radii of an ellipse may differ for it to pass as a circle.
constexpr double kRoundnessTolerance = 0.01;

int PointCountFor(int pixels)
{
    for (const auto& [upToPixels, points] : kCircleSizes)
        if (pixels <= upToPixels)
            return points;
    return kLargestCirclePoints;
}

/// The unit circles start at the top and run clockwise.
OdGePoint3d UnitCirclePoint(double angle)
{
    return {std::sin(angle), std::cos(angle), 0.0};
}

OdGeMatrix3d UnitCircleToModel(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    // Applied right to left: the circle is turned into the plane of the normal, then scaled, then
    // moved. Moving has to come last, or the scaling would multiply the centre as well.
    return OdGeMatrix3d::translation(center.asVector()) * OdGeMatrix3d::scaling(radius) *
           OdGeMatrix3d::planeToWorld(normal);
}

OdGeExtents3d BoxAround(const OdGePoint3d& center, double radius)
{
    // A cube holds the circle whatever its normal is, at the price of being larger than needed.
    const OdGeVector3d reach(radius, radius, radius);
    return {center - reach, center + reach};
}

OdGeExtents3d BoxOf(std::initializer_list<OdGePoint3d> points)
{
    OdGeExtents3d box;
    for (const OdGePoint3d& point : points)
        box.addPoint(point);
    return box;
}

int WholePixels(double pixels)
{
    // Converting a double beyond the range of int is undefined, so large values are clamped.
    // Infinity and NaN fail the comparison too and end up as the largest int, which selects the
    // finest circle; ellipArcProc can produce them by dividing by a zero sweep.
    constexpr double kMost = std::numeric_limits<int>::max();
    return int(pixels < kMost ? pixels : kMost);
}
} // namespace

void CWzGLContext::GetCachedNumPoints(int pixels, int& pointCount, int& firstVertex)
{
    pointCount = PointCountFor(pixels);
    firstVertex = int(GetCachedCircle(pointCount).firstVertex);
}

void CWzGLContext::DrawCachedCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, int pixels,
                                    OdGsMarker marker, bool inOutputSpace)
{
    if (!CanDraw() || !PassesMarkerFilter(marker))
        return;
    // Geometry already in output space has no way back through the conveyor, so only model-space
    // circles are handed to the base class.
    if (!inOutputSpace && IsCutOnConveyor())
        return CWzGsMetafileContext::DrawCachedCircle(center, radius, normal, pixels, marker, inOutputSpace);
    SaveVisiblePoint();
    // UpdateUseHardwareTransformations decides the flag for this one box; the rollback puts the
    // earlier value back on every way out.
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    const OdGeExtents3d box = BoxAround(center, radius);
    UpdateUseHardwareTransformations(&box, nullptr, inOutputSpace);

    const int pointCount = PointCountFor(pixels);
    DrawCachedCircle({GetCachedCircle(pointCount), UnitCircleToModel(center, radius, normal), inOutputSpace}, 0,
                     pointCount);
}

void CWzGLContext::DrawCachedCircle(const CirclePlacement& placement, std::uint32_t firstSegment,
                                    std::uint32_t segmentCount)
{
    const CachedCircle& circle = placement.circle;
    const OdGeMatrix3d toOutput =
        placement.inOutputSpace ? placement.toModel : CurrentModelToOutput() * placement.toModel;
    // When all four conditions hold, the circle must go through DrawPolylinePrivate below instead
    // of the static buffers.
    const bool needsBuiltGlow = !m_api->IsCoreProfile() && m_api->UsesShaderNegativeHighlight() && IsEmphasized() &&
                                !CWzGLDriverInfo::isGeometryShaderSupported();
    if (CanUseShaderRoad() && !needsBuiltGlow)
    {
        const CWzGLLightingSuspender unlit(m_api.get());
        m_api->LoadModelViewMatrix(wzToGLOrder(toOutput).data());
        // Each segment owns two indices, so segments 3 to 6 are eight indices starting at index 6.
        m_api->DrawStaticCircle(circle.points.data(), std::uint32_t(circle.points.size()), 2 * segmentCount,
                                circle.indices.data() + 2 * firstSegment, circle.firstVertex + firstSegment);
        return;
    }

    // A run of n segments has n + 1 ends, hence the one extra place. The modulo closes a full
    // circle: with 16 points, i = 16 takes point 0 again.
    QVarLengthArray<OdGePoint3d, kLargestCirclePoints + 1> points;
    for (std::uint32_t i = firstSegment; i <= firstSegment + segmentCount; ++i)
        points.append(toOutput * circle.points[i % circle.points.size()]);
    DrawPolylinePrivate(points.size(), points.data(), false, VertexPixels::LastOfCurve);
}

void CWzGLContext::DrawCachedArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                 const OdGeVector3d& startVector, double sweep, int pixels, OdGsMarker marker,
                                 bool inOutputSpace)
{
    if (!CanDraw() || !PassesMarkerFilter(marker))
        return;
    if (!inOutputSpace && IsCutOnConveyor())
        return CWzGsMetafileContext::DrawCachedArc(center, radius, normal, startVector, sweep, pixels, marker,
                                                   inOutputSpace);
    SaveVisiblePoint();
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    const OdGeExtents3d box = BoxAround(center, radius);
    UpdateUseHardwareTransformations(&box, nullptr, inOutputSpace);
    const CirclePlacement placement{GetCachedCircle(PointCountFor(pixels)), UnitCircleToModel(center, radius, normal),
                                    inOutputSpace};

    // As angles of the unit circle, the end within its first turn and the start up to a turn before.
    const double startAngle = std::atan2(startVector.dotProduct(placement.toModel.getCsXAxis()),
                                         startVector.dotProduct(placement.toModel.getCsYAxis()));
    // More than a full turn would draw the same segments twice, so the span stops at one turn; an
    // infinite sweep is capped here as well.
    const double span = std::min(std::abs(sweep), Oda2PI);
    // Unit-circle angles grow clockwise, against a positive sweep, so a positive sweep ends at the
    // start vector and a negative one begins there. With the start vector at 90 degrees, a sweep
    // of +90 covers 0 to 90 and a sweep of -90 covers 90 to 180. Adding a turn before fmod keeps
    // the result from being negative, as atan2 can return down to -180 degrees.
    const double end = std::fmod(startAngle + (sweep < 0.0 ? span : 0.0) + Oda2PI, Oda2PI);
    const double start = end - span;
    // A NaN in the start vector or the sweep reaches this value, and PushCachedArc would convert
    // it to a segment index.
    if (!std::isfinite(start))
        return;

    // Holds pairs of points, two for each loose segment, in unit-circle coordinates until
    // PlaceForBatch receives the matrix. The vector is a member, so its capacity is kept from arc
    // to arc.
    std::vector<OdGePoint3d>& ends = m_segmentScratch;
    ends.clear();
    if (pixels < kTinyArcPixels)
    {
        // Neighbouring segments repeat their shared corner, because lines are added as separate
        // pairs: four segments make eight points.
        for (int i = 0; i < kTinyArcSegments; ++i)
            for (const int corner : {i, i + 1})
                ends.push_back(UnitCirclePoint(start + span * corner / kTinyArcSegments));
    }
    else
    {
        // An arc that passes the top is split there, since segment indices cannot be negative.
        // From -60 to 30 degrees it becomes 0 to 30 and 300 to 360.
        PushCachedArc(placement, std::max(start, 0.0), end, ends);
        if (start < 0.0)
            PushCachedArc(placement, start + Oda2PI, Oda2PI, ends);
    }

    const OdGeMatrix3d toOutput = inOutputSpace ? placement.toModel : CurrentModelToOutput() * placement.toModel;
    PlaceForBatch(ends.data(), std::uint32_t(ends.size()), &toOutput);
    // Only the loose pieces go to the aggregator; PushCachedArc has already drawn the whole
    // segments.
    m_aggregators->lines.AddLines(ends, *m_api->GetCurrentColor());
}

/// Draws the whole segments of the unit circle between two of its angles, and appends the pieces that are left at
/// the ends. False when there are no whole ones.
bool CWzGLContext::PushCachedArc(const CirclePlacement& placement, double startAngle, double endAngle,
                                 std::vector<OdGePoint3d>& segmentEnds)
{
    const OdGePoint3dArray& points = placement.circle.points;
    const double step = Oda2PI / double(points.size());
    // Rounding inwards keeps just the segments that lie fully inside. With 16 points a step is
    // 22.5 degrees, so 30 to 100 gives first = 2 and last = 4: segments 2 and 3 cover 45 to 90,
    // and 30 to 45 and 90 to 100 are left over. The start must not be negative, because the result
    // is unsigned.
    const auto first = std::uint32_t(std::ceil(startAngle / step));
    const auto last = std::uint32_t(std::floor(endAngle / step));
    if (first >= last)
    {
        // One chord replaces the arc here, even if it passes a cached point: 30 to 50 degrees
        // gives first = last = 2.
        segmentEnds.insert(segmentEnds.end(), {UnitCirclePoint(startAngle), UnitCirclePoint(endAngle)});
        return false;
    }
    // An end angle of a full turn makes last equal to the number of points, which the modulo takes
    // back to point 0. An angle that falls right on a cached point leaves a piece of no length.
    segmentEnds.insert(segmentEnds.end(), {UnitCirclePoint(startAngle), points[first], points[last % points.size()],
                                           UnitCirclePoint(endAngle)});
    DrawCachedCircle(placement, first, last - first);
    return true;
}

bool CWzGLContext::UsesCachedCurves() const
{
    // Reads m_useHardwareTransformations as it stands, so a caller that wants it decided for its
    // own box must update it first, as circleProc does.
    return m_allowsCachedCurves && m_isInsideShape && m_useHardwareTransformations && !HasPenWidth();
}

double CWzGLContext::DiameterInPixels(double radius) const
{
    // A vector rather than a point, so the translation of the view does not count. A diameter 10
    // long in eye space with pixels of 0.1 gives 100.
    const OdGeVector3d diameter = GetWzGsMatrixCalculator().GetOutputToEyeMatrix() * OdGeVector3d(2 * radius, 0.0, 0.0);
    return diameter.length() / GetScreenPixelSize();
}

void CWzGLContext::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                              const OdGeVector3d* extrusion)
{
    if (!CanDraw())
        return;
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    const OdGeExtents3d box = BoxAround(center, radius);
    UpdateUseHardwareTransformations(&box, nullptr, false);
    // This test has to follow the update above, which sets one of the flags it reads.
    if (!UsesCachedCurves())
        OdGiGeometrySimplifier::circleProc(center, radius, normal, extrusion);
    else if (CheckExtents(box, true))
        DrawCachedCircle(center, radius, normal, WholePixels(DiameterInPixels(radius)), 0, true);
}

void CWzGLContext::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                              const OdGeVector3d* extrusion)
{
    if (!CanDraw())
        return;
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    const OdGeExtents3d box = BoxOf({first, second, third});
    // The choice made for this box holds for everything the simplifier draws during the call, and
    // is undone on return.
    UpdateUseHardwareTransformations(&box, nullptr, false);
    OdGiGeometrySimplifier::circleProc(first, second, third, extrusion);
}

void CWzGLContext::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                   const OdGeVector3d& startVector, double sweep, OdGiArcType type,
                                   const OdGeVector3d* extrusion)
{
    if (!CanDraw())
        return;
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    // Box of the full circle, so it covers the arc whatever its sweep.
    const OdGeExtents3d box = BoxAround(center, radius);
    UpdateUseHardwareTransformations(&box, nullptr, false);
    OdGiGeometrySimplifier::circularArcProc(center, radius, normal, startVector, sweep, type, extrusion);
}

void CWzGLContext::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                   OdGiArcType type, const OdGeVector3d* extrusion)
{
    if (!CanDraw())
        return;
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    const OdGeExtents3d box = BoxOf({start, point, end});
    UpdateUseHardwareTransformations(&box, nullptr, false);
    OdGiGeometrySimplifier::circularArcProc(start, point, end, type, extrusion);
}

void CWzGLContext::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                                const OdGeVector3d* extrusion)
{
    if (!CanDraw())
        return;
    // The tolerance is taken of the radius too, or every glyph of a small drawing would pass as round.
    const double radius = (arc.majorRadius() + arc.minorRadius()) / 2;
    // A radius of 0.5 allows 0.005; from a radius of 1 upwards the tolerance stays at 0.01.
    const double tolerance = kRoundnessTolerance * std::min(radius, 1.0);
    if (!UsesCachedCurves() || !arc.isCircular(OdGeTol(tolerance)))
        return OdGiGeometrySimplifier::ellipArcProc(arc, endPoints, type, extrusion);

    // The sign is kept, since DrawCachedArc reads the direction from it.
    const double sweep = arc.endAng() - arc.startAng();
    if (CheckExtents(BoxAround(arc.center(), radius), true))
        DrawCachedArc(arc.center(), radius, arc.normal(), arc.startPoint() - arc.center(), sweep,
                      WholePixels(DiameterInPixels(radius) * Oda2PI / std::abs(sweep)), 0, true);
}

void CWzGLContext::nurbsProc(const OdGeNurbCurve3d& curve)
{
    // Only the first control point is tested, and the count is checked before it is read, so a
    // curve without control points still goes to the simplifier.
    const auto isUndefined = [](const OdGePoint3d& p) { return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z); };
    if (CanDraw() && !(curve.numControlPoints() > 0 && isUndefined(curve.controlPointAt(0))))
        OdGiGeometrySimplifier::nurbsProc(curve);
}
