/*
 * Cuts geometry to a region given in clip space and hands on the parts that are kept. Where a
 * primitive can be boxed cheaply, sideOf judges it first: inside it goes on unchanged, outside it
 * is dropped, and crossing it goes through the simplifier, whose lines and triangles come back to
 * polylineOut and triangleOut for the exact cut. Infinite lines and images are cut here directly.
 * The set methods must finish with noteReach, because the inverse transform and the reach are
 * derived from the region and m_toClipSpace.
 */
#include "sdk/gi/conveyor/OdGiOrthoClipper.h"

#include "sdk/db/OdCmColor.h"
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/ge/OdGeNurbCurve3d.h"
#include "sdk/ge/OdGeTess.h"
#include "sdk/gi/OdGiClipBoundary.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiPolyline.h"
#include "sdk/gi/conveyor/OdGiPrimitives.h"
#include "sdk/gi/text/OdGiTextLayout.h"

ODRX_DEFINE_MEMBERS(OdGiOrthoClipper, OdGiConveyorNode)

namespace
{
using Corner = OdGiClipRegion::Corner;
constexpr double kUnlimited = OdGiClipRegion::kUnlimited;
constexpr int kTriangle = 3;
/// A segment that reaches further beyond the region than this many of its sizes is cut to there first, from its
/// nearer end: cut by parameters along its whole length, its near part would be lost to rounding.
constexpr double kReachInRegionSizes = 64.0;

/// The value at a corner of a piece, from the values at three vertices.
template <class Value>
Value blend(const Value* values, const OdInt32* indices, const Corner& corner)
{
    // The corner holds the weights of the second and third vertices. With the values 10, 20 and
    // 30, the corner (0.5, 0.5) gives 10 + 5 + 10 = 25, and (0, 0) gives the first value itself.
    const Value& first = values[indices[0]];
    return first + (values[indices[1]] - first) * corner.x + (values[indices[2]] - first) * corner.y;
}

OdCmEntityColor blend(const OdCmEntityColor* colors, const OdInt32* indices, const Corner& corner)
{
    // Each channel is blended in double, since the difference of two channels may be negative, and
    // is rounded only at the end: 200 and 101 halfway give 150.5, which becomes 151.
    const auto channel = [&](auto get) {
        const double first = (colors[indices[0]].*get)();
        return OdUInt8(std::lround(first + ((colors[indices[1]].*get)() - first) * corner.x +
                                   ((colors[indices[2]].*get)() - first) * corner.y));
    };
    return {channel(&OdCmEntityColor::red), channel(&OdCmEntityColor::green), channel(&OdCmEntityColor::blue)};
}

template <class Value>
std::vector<Value> blendAll(const Value* values, const OdInt32* indices, std::span<const Corner> corners)
{
    std::vector<Value> result;
    // A null array gives an empty result, which triangleOut turns back into null.
    if (values)
        for (const Corner& corner : corners)
            result.push_back(blend(values, indices, corner));
    return result;
}

/// Adds what an arc of a polyline covers, from its start to its end with its bulge. An arc of at most half a turn lies
/// between its chord and the chord moved out to its sagitta; a greater one, within the box of its circle.
void addArc(OdGeExtents2d& bounds, const OdGePoint2d& start, const OdGePoint2d& end, double bulge)
{
    const OdGeVector2d halfChord = (end - start) / 2;
    if (std::abs(bulge) <= 1.0)
    {
        // A positive bulge lies to the right of the chord. From (0, 0) to (2, 0) with a bulge of 1
        // the sagitta is (0, -1), which adds (0, -1) and (2, -1). The end points themselves are
        // added by planeBounds.
        const OdGeVector2d sagitta = -halfChord.perpVector() * bulge;
        bounds.addPoint(start + sagitta);
        bounds.addPoint(end + sagitta);
        return;
    }
    // From (0, 0) to (2, 0) with a bulge of 2 the factor is -3/4, so the centre is (1, -0.75) and
    // the radius 1.25. The box then reaches down to y = -2, which is the full sagitta.
    const OdGePoint2d center = start + halfChord + halfChord.perpVector() * ((1 - bulge * bulge) / (2 * bulge));
    const double radius = center.distanceTo(start);
    bounds.addPoint(center - OdGeVector2d(radius, radius));
    bounds.addPoint(center + OdGeVector2d(radius, radius));
}

/// A rectangle in the polyline's plane that holds all it draws: its curve, and its bands within a mitre's reach of it.
OdGeExtents2d planeBounds(const OdGiPolyline& polyline)
{
    OdGeExtents2d bounds;
    // The widest band found anywhere is applied to the whole outline, which may make the rectangle
    // larger than needed but never too small for a narrower band.
    double widest = polyline.getConstantWidth();
    const unsigned int count = polyline.numVerts();
    for (unsigned int index = 0; index < count; ++index)
    {
        OdGePoint2d start;
        polyline.getPointAt(index, start);
        bounds.addPoint(start);
        double startWidth = 0.0;
        double endWidth = 0.0;
        if (polyline.hasWidth())
            polyline.getWidthsAt(index, startWidth, endWidth);
        widest = std::max({widest, startWidth, endWidth});
        if (polyline.segType(index) != OdGiPolyline::kArc)
            continue;
        OdGePoint2d end;
        // The remainder leads the last segment of a closed polyline back to the first vertex. For
        // an open one the arc there can only widen the bounds.
        polyline.getPointAt((index + 1) % count, end);
        addArc(bounds, start, end, polyline.getBulgeAt(index));
    }
    const double bandReach = widest / 2 * OdGiGeometrySimplifier::mitreReach();
    const OdGeVector2d band(bandReach, bandReach);
    return {bounds.minPoint() - band, bounds.maxPoint() + band};
}
} // namespace

void OdGiOrthoClipper::set(OdUInt32 count, const OdGePoint2d* points, bool clipLowerZ, double lowerZ, bool clipUpperZ,
                           double upperZ)
{
    m_toClipSpace.setToIdentity();
    // A side that is not clipped gets an unlimited z, so the region has two z limits in either
    // case.
    m_region.reset(clipLowerZ ? lowerZ : -kUnlimited, clipUpperZ ? upperZ : kUnlimited);
    m_region.addContour({points, count});
    noteReach();
}

void OdGiOrthoClipper::set(const OdArray<OdGePoint2d>& points, bool clipLowerZ, double lowerZ, bool clipUpperZ,
                           double upperZ)
{
    set(points.length(), points.data(), clipLowerZ, lowerZ, clipUpperZ, upperZ);
}

void OdGiOrthoClipper::set(const OdGiClipBoundary& boundary, const OdGiAbstractClipBoundary* contours,
                           const OdGeMatrix3d& modelToInput)
{
    set(0, nullptr, boundary.m_bClippingBack, boundary.m_dBackClipZ, boundary.m_bClippingFront, boundary.m_dFrontClipZ);
    // Read from the right, a point of the input goes back through the inverse of the bracket and
    // then into clip space. This has to follow the call of set, which leaves the identity here.
    m_toClipSpace = boundary.m_xToClipSpace * (modelToInput * boundary.m_xInverseBlockRefXForm).inverse();
    for (const OdGePoint2dArray& contour : odgiClipContours(boundary, contours))
        m_region.addContour(contour);
    // An inverted boundary keeps what lies outside its contours, so the region is turned over
    // after the last of them is in.
    if (contours && contours->type() == OdGiAbstractClipBoundary::kInverted)
        m_region.invert();
    // The call of set has noted a reach already, but before the transform and the contours were in
    // place.
    noteReach();
}

void OdGiOrthoClipper::noteReach()
{
    m_fromClipSpace = m_toClipSpace.inverse();
    const OdGeExtents2d bounds = m_region.bounds();
    const OdGeVector2d size = bounds.diagonal();
    // The margin goes by the longer side: a region of 10 by 4 reaches 640 beyond its bounds on
    // every side.
    const double margin = kReachInRegionSizes * std::max(size.x, size.y);
    // Without valid bounds the reach stays invalid too, which cutToReach takes as no limit.
    m_reach = bounds.isValidExtents() ? OdGeExtents2d(bounds.minPoint() - OdGeVector2d(margin, margin),
                                                      bounds.maxPoint() + OdGeVector2d(margin, margin))
                                      : OdGeExtents2d();
}

// Shortens a segment that runs far beyond the region, and returns false if it misses the reach
// altogether. The two flags tell the caller which ends are no longer the vertices of the line, so
// that it does not join the neighbouring segments there.
bool OdGiOrthoClipper::cutToReach(OdGePoint3d& start, OdGePoint3d& end, bool& startMoved, bool& endMoved) const
{
    startMoved = endMoved = false;
    if (!m_reach.isValidExtents())
        return true;
    const OdGePoint3d inClipSpace[] = {m_toClipSpace * start, m_toClipSpace * end};
    // The usual short segment leaves here with its points untouched.
    if (m_reach.contains(inClipSpace[0].convert2d()) && m_reach.contains(inClipSpace[1].convert2d()))
        return true;
    OdGePoint3d kept[] = {inClipSpace[0], inClipSpace[1]};
    if (!odgiClipSegment(kept[0], kept[1], m_reach))
        return false;
    // The coordinates are compared exactly, so even the smallest shift counts as a move.
    const auto moved = [](const OdGePoint3d& a, const OdGePoint3d& b) {
        return a.x != b.x || a.y != b.y || a.z != b.z;
    };
    // Only an end that moved is taken back from clip space. The other keeps its input coordinates,
    // free of the rounding of a trip there and back.
    if ((startMoved = moved(kept[0], inClipSpace[0])))
        start = m_fromClipSpace * kept[0];
    if ((endMoved = moved(kept[1], inClipSpace[1])))
        end = m_fromClipSpace * kept[1];
    return true;
}

// Judges by a box in clip space, so the answer errs only towards Crossing: a slanted line may
// cross with its box and yet lie outside, and the exact cut then leaves nothing of it.
OdGiOrthoClipper::Side OdGiOrthoClipper::sideOf(OdInt32 count, const OdGePoint3d* points,
                                                const OdGeVector3d* extrusion) const
{
    if (m_region.isUnlimited())
        return Side::Inside;
    OdGeExtents3d box;
    for (OdInt32 i = 0; i < count; ++i)
        box.addPoint(m_toClipSpace * points[i]);
    // The extrusion sweeps the points along a vector, so the box has to take in the shifted points
    // as well.
    if (extrusion)
        box.expandBy(m_toClipSpace * *extrusion);
    return m_region.sideOf(box);
}

OdGiOrthoClipper::Side OdGiOrthoClipper::sideOf(const OdGePoint3d& center, const OdGeVector3d& a, const OdGeVector3d& b,
                                                const OdGeVector3d* extrusion) const
{
    // The parallelogram spanned by both half axes holds the whole ellipse. A circle of radius 5
    // gives a square that reaches 5 to each side of the centre.
    const OdGePoint3d corners[] = {center - a - b, center + a - b, center + a + b, center - a + b};
    return sideOf(OdInt32(std::size(corners)), corners, extrusion);
}

void OdGiOrthoClipper::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 fromIndex,
                                 OdUInt32 numSegs)
{
    // Without vertices there are no bounds to judge by, and without limits there is nothing to
    // cut.
    if (polyline.numVerts() == 0 || m_region.isUnlimited())
        return destGeometry().plineProc(polyline, transform, fromIndex, numSegs);
    // Read from the right: the elevation lifts a point of the polyline's plane, the normal turns
    // it into the polyline's space, and the caller's transform takes it to the input.
    const OdGeMatrix3d toInput = (transform ? *transform : OdGeMatrix3d::kIdentity) *
                                 OdGeMatrix3d::planeToWorld(polyline.normal()) *
                                 OdGeMatrix3d::translation({0.0, 0.0, polyline.elevation()});
    // The bounds cover the whole polyline even if fromIndex and numSegs choose a part of it. That
    // can send a part through the cut without need, but cannot pass or drop it wrongly.
    const OdGeExtents2d bounds = planeBounds(polyline);
    const OdGePoint2d& low = bounds.minPoint();
    const OdGePoint2d& high = bounds.maxPoint();
    const OdGePoint3d corners[] = {toInput * OdGePoint3d(low.x, low.y, 0.0), toInput * OdGePoint3d(high.x, low.y, 0.0),
                                   toInput * OdGePoint3d(high.x, high.y, 0.0),
                                   toInput * OdGePoint3d(low.x, high.y, 0.0)};
    // The thickness runs along the normal, which is z before the transform. Without thickness the
    // box needs no widening, and null is passed.
    const OdGeVector3d extrusion = toInput * OdGeVector3d(0.0, 0.0, polyline.thickness());
    const Side side = sideOf(OdInt32(std::size(corners)), corners, extrusion.isZeroLength() ? nullptr : &extrusion);
    // Whole, it keeps its arcs and widths for the renderer at the end, which may draw them as they are.
    if (side == Side::Inside)
        destGeometry().plineProc(polyline, transform, fromIndex, numSegs);
    else if (side == Side::Crossing)
        OdGiGeometrySimplifier::plineProc(polyline, transform, fromIndex, numSegs);
}

void OdGiOrthoClipper::polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                    const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker)
{
    // Nothing is sent for a line that lies outside. The base method is called by its qualified
    // name for a crossing one, as a plain call would come back to this override.
    const Side side = sideOf(count, points, extrusion);
    if (side == Side::Inside)
        destGeometry().polylineProc(count, points, normal, extrusion, baseSubEntMarker);
    else if (side == Side::Crossing)
        OdGiGeometrySimplifier::polylineProc(count, points, normal, extrusion, baseSubEntMarker);
}

void OdGiOrthoClipper::polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                   const OdGeVector3d* extrusion)
{
    const Side side = sideOf(count, points, extrusion);
    if (side == Side::Inside)
        destGeometry().polygonProc(count, points, normal, extrusion);
    else if (side == Side::Crossing)
        OdGiGeometrySimplifier::polygonProc(count, points, normal, extrusion);
}

void OdGiOrthoClipper::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                                const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                const OdGiVertexData* vertexData)
{
    // The faces lie between the vertices of the grid, so a box around all rows times columns of
    // them is enough.
    const Side side = sideOf(rows * columns, vertices);
    if (side == Side::Inside)
        destGeometry().meshProc(rows, columns, vertices, edgeData, faceData, vertexData);
    else if (side == Side::Crossing)
        OdGiGeometrySimplifier::meshProc(rows, columns, vertices, edgeData, faceData, vertexData);
}

void OdGiOrthoClipper::shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                 const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                 const OdGiVertexData* vertexData)
{
    // Vertices that no face uses are boxed as well. They can only make the box larger, and so at
    // most cause a cut that changes nothing.
    const Side side = sideOf(vertexCount, vertices);
    if (side == Side::Inside)
        destGeometry().shellProc(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
    else if (side == Side::Crossing)
        OdGiGeometrySimplifier::shellProc(vertexCount, vertices, faceListSize, faceList, edgeData, faceData,
                                          vertexData);
}

void OdGiOrthoClipper::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                  const OdGeVector3d* extrusion)
{
    const OdGiConic conic = OdGiConic::circle(center, radius, normal);
    const Side side = sideOf(center, conic.a, conic.b, extrusion);
    if (side == Side::Inside)
        destGeometry().circleProc(center, radius, normal, extrusion);
    else if (side == Side::Crossing)
        OdGiGeometrySimplifier::circleProc(center, radius, normal, extrusion);
}

void OdGiOrthoClipper::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                                       const OdGeVector3d* extrusion)
{
    const OdGiConic conic = OdGiConic::circle(center, radius, normal);
    // The full circle is judged, not the sweep. An arc that lies inside or outside by itself may
    // therefore count as crossing, and the cut of its segments gives the right result.
    const Side side = sideOf(center, conic.a, conic.b, extrusion);
    if (side == Side::Inside)
        destGeometry().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
    else if (side == Side::Crossing)
        OdGiGeometrySimplifier::circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
}

void OdGiOrthoClipper::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType arcType,
                                    const OdGeVector3d* extrusion)
{
    const OdGiConic conic = OdGiConic::from(arc);
    const Side side = sideOf(conic.center, conic.a, conic.b, extrusion);
    if (side == Side::Inside)
        destGeometry().ellipArcProc(arc, endPoints, arcType, extrusion);
    else if (side == Side::Crossing)
        OdGiGeometrySimplifier::ellipArcProc(arc, endPoints, arcType, extrusion);
}

void OdGiOrthoClipper::nurbsProc(const OdGeNurbCurve3d& curve)
{
    // With positive weights the curve stays within the hull of its control points, so their box
    // stands for it without sampling.
    const Side side = sideOf(curve.numControlPoints(), curve.controlPoints().data());
    if (side == Side::Inside)
        destGeometry().nurbsProc(curve);
    else if (side == Side::Crossing)
        OdGiGeometrySimplifier::nurbsProc(curve);
}

void OdGiOrthoClipper::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style,
                                const OdGeVector3d* extrusion)
{
    // Text without a style cannot be measured and goes on whole.
    if (!style || m_region.isUnlimited())
        return destGeometry().textProc(position, u, v, message, length, raw, style, extrusion);
    const OdGeExtents2d ink = odgiMeasureText(*style, message, length, raw ? kOdGiRawText : 0U);
    // Text that leaves no ink, such as blanks, has no bounds and nothing to draw.
    if (!ink.isValidExtents())
        return;
    // The ink is measured in units of u and v. Ink from (0, 0) to (4, 1) has its centre at 2u +
    // 0.5v from the position, and its half axes are 2u and 0.5v.
    const OdGePoint3d center = position + u * ink.center().x + v * ink.center().y;
    const OdGeVector2d half = ink.diagonal() / 2;
    const Side side = sideOf(center, u * half.x, v * half.y, extrusion);
    if (side == Side::Inside)
        destGeometry().textProc(position, u, v, message, length, raw, style, extrusion);
    else if (side == Side::Crossing)
        OdGiGeometrySimplifier::textProc(position, u, v, message, length, raw, style, extrusion);
}

void OdGiOrthoClipper::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                 int shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion)
{
    // A shape is not measured, so under any limit it goes to the simplifier and its parts are cut
    // one by one.
    if (m_region.isUnlimited())
        destGeometry().shapeProc(position, u, v, shapeNumber, style, extrusion);
    else
        OdGiGeometrySimplifier::shapeProc(position, u, v, shapeNumber, style, extrusion);
}

void OdGiOrthoClipper::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                       OdUInt32 numBoundPts, bool transparency, double brightness, double contrast,
                                       double fade)
{
    if (!image)
        return;
    const OdGiImagePlacement placement(origin, u, v, *image, uvBoundary, numBoundPts);
    const OdGePoint3dArray& outline = placement.outline();
    // The outline is the boundary of the image placed in the drawing, so it is what the region can
    // be compared with.
    const Side side = sideOf(OdInt32(outline.size()), outline.data());
    if (side == Side::Inside)
        destGeometry().rasterImageProc(origin, u, v, image, uvBoundary, numBoundPts, transparency, brightness, contrast,
                                       fade);
    if (side != Side::Crossing)
        return;

    // An image has one boundary, so each convex piece that is kept shows the image once more.
    const std::vector<OdInt32> indices = OdGeTess::triangulate(placement.boundary()).indices;
    for (std::size_t i = 0; i < indices.size(); i += kTriangle)
    {
        const OdInt32* triangle = &indices[i];
        // An index past the outline would read beyond its end, so such a triangle is left out.
        if (*std::max_element(triangle, triangle + kTriangle) >= OdInt32(outline.size()))
            continue;
        clipTriangle(outline.data(), triangle, [&](std::span<const Corner> corners) {
            // The cut is made on the placed outline, but the piece is blended from the boundary on
            // the image, which rasterImageProc expects. The same weights hold for both, and with
            // origin, u and v unchanged the pieces fit together without a shift.
            const auto piece = blendAll(placement.boundary().data(), triangle, corners);
            destGeometry().rasterImageProc(origin, u, v, image, piece.data(), OdUInt32(piece.size()), transparency,
                                           brightness, contrast, fade);
        });
    }
}

void OdGiOrthoClipper::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    clipInfiniteLine(first, second, false);
}

void OdGiOrthoClipper::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    clipInfiniteLine(base, through, true);
}

void OdGiOrthoClipper::clipInfiniteLine(const OdGePoint3d& base, const OdGePoint3d& through, bool isRay)
{
    // With a direction of unit length, the parameters along the line are distances from the base.
    OdGeVector3d direction = (through - base).normal();
    OdGiClipRegion::Range limits{isRay ? 0.0 : -kUnlimited, kUnlimited};
    // Without a draw context there is no drawing area to cut to, so the line may stay infinite and
    // leave as a ray or an xline.
    if (drawContext())
    {
        // Its ends lie as far as the clip allows, where the least slant would show as a line across the picture.
        if (isSeenEndOn(base, direction))
            direction = seenEndOnDirection(direction);
        else if (!cutToDrawingArea(base, direction, limits.from, limits.to))
            return;
    }

    m_region.clipLine(m_toClipSpace * base, m_toClipSpace * direction, limits, m_ranges);
    // A region that is not convex may leave several ranges of one line, each sent on its own.
    for (const auto& [from, to] : m_ranges)
    {
        // An end at an infinite distance has no usable coordinates, so the branches read only ends
        // with a finite parameter. If just the far end is finite, the ray starts there and runs
        // backwards.
        const OdGePoint3d ends[] = {base + direction * from, base + direction * to};
        if (std::isfinite(from) && std::isfinite(to))
            destGeometry().polylineProc(2, ends);
        else if (std::isfinite(from))
            destGeometry().rayProc(ends[0], ends[0] + direction);
        else if (std::isfinite(to))
            destGeometry().rayProc(ends[1], ends[1] - direction);
        else
            destGeometry().xlineProc(base, base + direction);
    }
}

// Joins the kept pieces of neighbouring segments in m_run, so that a line comes out in as few
// polylines as the cut allows. With x kept from 2 and y up to 5, the points (0, 0), (10, 0), (10,
// 10) leave as one run: (2, 0), (10, 0), (10, 5).
void OdGiOrthoClipper::polylineOut(OdInt32 count, const OdGePoint3d* points)
{
    m_run.clear();
    // A single point is taken as one segment from the point to itself, so that a dot is kept or
    // dropped like a line. At least one point is needed.
    for (OdInt32 i = 0; i < std::max(count - 1, 1); ++i)
    {
        OdGePoint3d start = points[i];
        OdGePoint3d end = points[std::min(i + 1, count - 1)];
        bool startMoved = false;
        bool endMoved = false;
        if (!cutToReach(start, end, startMoved, endMoved))
        {
            endRun();
            continue;
        }
        // The parameters run from 0 to 1 along the segment as cutToReach left it, which is why a
        // moved end has to break the run even at 0 or 1.
        m_region.clipLine(m_toClipSpace * start, m_toClipSpace * (end - start), {0.0, 1.0}, m_ranges);
        if (m_ranges.empty())
            endRun();
        for (const auto& [from, to] : m_ranges)
        {
            // A piece that does not begin at the vertex has no link to the one before.
            if (from > 0 || startMoved)
                endRun();
            // Within a run the start is already there as the end of the previous piece.
            if (m_run.empty())
                m_run.push_back(start.lerp(end, from));
            // At the far end the vertex itself is used, not an interpolated point, so that joined
            // segments meet exactly.
            m_run.push_back(to < 1 ? start.lerp(end, to) : end);
            if (to < 1 || endMoved)
                endRun();
        }
    }
    endRun();
}

void OdGiOrthoClipper::endRun()
{
    // An empty run sends nothing, so polylineOut may end a run twice in a row without harm.
    if (!m_run.empty())
        destGeometry().polylineProc(OdInt32(m_run.size()), m_run.data());
    m_run.clear();
}

// Calls `take` for each kept piece, and not at all for a triangle outside. The corners of a piece
// are weights on the triangle's vertices and not points, so the caller can blend positions,
// colours, normals or image coordinates from them.
void OdGiOrthoClipper::clipTriangle(const OdGePoint3d* vertices, const OdInt32* indices,
                                    const std::function<void(std::span<const Corner>)>& take) const
{
    const OdGePoint3d corners[] = {vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]};
    const Side side = sideOf(kTriangle, corners);
    // A triangle that is inside passes as one piece whose corners are its own vertices.
    if (side == Side::Inside)
        take(std::array<Corner, kTriangle>{{{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}}});
    else if (side == Side::Crossing)
        m_region.clipTriangle({m_toClipSpace * corners[0], m_toClipSpace * corners[1], m_toClipSpace * corners[2]},
                              take);
}

void OdGiOrthoClipper::triangleOut(const OdInt32* vertexIndices, const OdGeVector3d*)
{
    OdGiVertexData data = vertexData() ? *vertexData() : OdGiVertexData();
    // The lambda overwrites the arrays in `data` for each piece, so the source arrays are kept
    // apart for the next piece to blend from.
    const OdGiVertexData original = data;
    clipTriangle(vertexDataList(), vertexIndices, [&](std::span<const Corner> corners) {
        const auto colors = blendAll(original.trueColors(), vertexIndices, corners);
        const auto normals = blendAll(original.normals(), vertexIndices, corners);
        // The blended arrays live only until the lambda returns, so `data` is valid just for the
        // call of odgiSendFaces below.
        data.setTrueColors(colors.empty() ? nullptr : colors.data());
        data.setNormals(normals.empty() ? nullptr : normals.data());
        // If the triangle came without vertex data, the pieces go on without it as well.
        odgiSendFaces(destGeometry(), blendAll(vertexDataList(), vertexIndices, corners), OdInt32(corners.size()),
                      vertexData() ? &data : nullptr);
    });
}
