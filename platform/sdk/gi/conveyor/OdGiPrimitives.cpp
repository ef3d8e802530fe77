/*
 * Turns circles, arcs, ellipses, faces, image frames and clip boundaries into the forms that a
 * sink or a clipper takes. Curves go through one form, a center with two vectors, so a matrix maps
 * them without sampling. The shape is judged only on sending, which picks a circular arc, an
 * elliptical arc or a polyline. Nothing is kept between calls.
 */
#include "sdk/gi/conveyor/OdGiPrimitives.h"

#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gi/OdGiClipBoundary.h"
#include "sdk/gi/OdGiRasterImage.h"

namespace
{
/// Relative to the size of the curve.
constexpr double kShapeTolerance = 1e-9;
constexpr double kHalfPixel = 0.5;
} // namespace

OdGiConic OdGiConic::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    // A full turn may start anywhere, so any vector perpendicular to the normal will do.
    return arc(center, radius, normal, normal.perpVector(), Oda2PI);
}

OdGiConic OdGiConic::arc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweep)
{
    const OdGeVector3d a = startVector.normal() * std::abs(radius);
    const OdGeVector3d b = normal.normal().crossProduct(a);
    // A negative sweep becomes a positive one by flipping b. With a = (1,0,0), normal z and sweep
    // -90°, b is (0,-1,0) and the sweep 90°, which still ends at (0,-1,0). More than a full turn
    // is cut to one.
    return {center, a, sweep < 0 ? -b : b, 0.0, std::min(std::abs(sweep), Oda2PI)};
}

OdGiConic OdGiConic::from(const OdGeEllipArc3d& arc)
{
    return {arc.center(), arc.majorAxis() * arc.majorRadius(), arc.minorAxis() * arc.minorRadius(), arc.startAng(),
            arc.endAng() - arc.startAng()};
}

OdGiConic OdGiConic::transformedBy(const OdGeMatrix3d& matrix) const
{
    // The parameters stay as they are, because an affine map keeps the weights cos(t) and sin(t)
    // of the two vectors. The vectors may come out unequal or skewed, so roundness has to be
    // tested again afterwards.
    return {matrix * center, matrix * a, matrix * b, start, sweep};
}

bool OdGiConic::isRound() const
{
    // Squared lengths are compared, so the tolerance grows with the square of the size as well.
    const double tolerance = kShapeTolerance * a.lengthSqrd();
    return OdEqual(a.lengthSqrd(), b.lengthSqrd(), tolerance) && OdZero(a.dotProduct(b), tolerance);
}

OdGeVector3d OdGiConic::normal() const
{
    // Both vectors are brought to unit length first, so that a tiny curve is not taken for a flat
    // one. Parallel vectors span no plane and get the z axis.
    const OdGeVector3d normal = a.normal().crossProduct(b.normal());
    return normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
}

OdGeEllipArc3d OdGiConic::toEllipArc() const
{
    return {center, a.normal(), b.normal(), a.length(), b.length(), start, start + sweep};
}

void OdGiConic::sample(double deviation, OdGePoint3dArray& points) const
{
    points.clear();
    // For an ellipse this bounds the distance from the center, even if a and b are skewed: lengths
    // 3 and 4 give 5.
    const double radius = isRound() ? a.length() : std::hypot(a.length(), b.length());
    // One infinite or NaN term spoils the sum, so a single test covers all three. The points are
    // already cleared by then.
    if (!center.isFinite() || !std::isfinite(radius + start + sweep))
        return;
    if (radius == 0.0)
    {
        points.push_back(center);
        return;
    }
    const int segments = OdGeConicArc3d::segmentCount(radius, sweep, deviation);
    // Both ends are included, so n segments give n + 1 points.
    for (int i = 0; i <= segments; ++i)
        points.push_back(pointAt(start + sweep * i / segments));
    // Rounding in cos and sin would leave a tiny gap; copying the first point closes the turn
    // exactly.
    if (OdEqual(sweep, Oda2PI))
        points.back() = points.front();
}

void OdGiConic::send(OdGiConveyorGeometry& sink, OdGiArcType arcType, const OdGeVector3d* extrusion,
                     double deviation) const
{
    // The sink takes a start direction instead of an angle, so it is worked out from the point at
    // `start`. The normal is a × b, which makes the positive sweep run from a towards b.
    if (isRound())
        sink.circularArcProc(center, a.length(), normal(), (a * std::cos(start) + b * std::sin(start)).normal(), sweep,
                             arcType, extrusion);
    else
        sendAsEllipse(sink, nullptr, arcType, extrusion, deviation);
}

void OdGiConic::sendAsEllipse(OdGiConveyorGeometry& sink, const OdGePoint3d* endPoints, OdGiArcType arcType,
                              const OdGeVector3d* extrusion, double deviation) const
{
    // The cross product shrinks to zero as the vectors become parallel. Lengths 1 and 1e-10 at
    // right angles give 1e-10, below the limit of about 1e-9, and so go as a polyline.
    if (a.crossProduct(b).length() > kShapeTolerance * (a.lengthSqrd() + b.lengthSqrd()))
    {
        sink.ellipArcProc(toEllipArc(), endPoints, arcType, extrusion);
        return;
    }
    OdGePoint3dArray points;
    sample(deviation, points);
    if (arcType == kOdGiArcSector && !points.empty())
        points.push_back(center);
    sink.polylineProc(OdInt32(points.size()), points.data(), nullptr, extrusion);
}

void odgiSendCircle(OdGiConveyorGeometry& sink, const OdGePoint3d (&points)[3], const OdGeVector3d* extrusion)
{
    if (OdGeCircArc3d arc; arc.trySet(points[0], points[1], points[2]))
        sink.circleProc(arc.center(), arc.radius(), arc.normal(), extrusion);
    else
        sink.polylineProc(OdInt32(std::size(points)), points, nullptr, extrusion);
}

void odgiSendArc(OdGiConveyorGeometry& sink, const OdGePoint3d (&points)[3], OdGiArcType arcType,
                 const OdGeVector3d* extrusion)
{
    // The arc starts at the first point, so the direction from the center to it is the start
    // vector.
    if (OdGeCircArc3d arc; arc.trySet(points[0], points[1], points[2]))
        sink.circularArcProc(arc.center(), arc.radius(), arc.normal(), (points[0] - arc.center()).normal(),
                             arc.endAng() - arc.startAng(), arcType, extrusion);
    else
        sink.polylineProc(OdInt32(std::size(points)), points, nullptr, extrusion);
}

void odgiSendFaces(OdGiConveyorGeometry& sink, std::span<const OdGePoint3d> vertices, OdInt32 verticesPerFace,
                   const OdGiVertexData* vertexData)
{
    const auto vertexCount = OdInt32(vertices.size());
    std::vector<OdInt32> faceList;
    for (OdInt32 i = 0; i < vertexCount; ++i)
    {
        // Each face opens with its count: six vertices in threes give 3,0,1,2,3,3,4,5. The number
        // of vertices must be a multiple of `verticesPerFace`, or the last face claims more
        // indices than follow.
        if (i % verticesPerFace == 0)
            faceList.push_back(verticesPerFace);
        faceList.push_back(i);
    }
    // Faces share no vertices here, so there are as many edges as vertices.
    const std::vector<OdUInt8> visibility(vertices.size(), kOdGiInvisible);
    OdGiEdgeData edges;
    edges.setVisibility(visibility.data());
    sink.shellProc(vertexCount, vertices.data(), OdInt32(faceList.size()), faceList.data(), &edges, nullptr,
                   vertexData);
}

OdGePoint2dArray odgiBoundaryCorners(std::span<const OdGePoint2d> points)
{
    // The order runs around the rectangle: (0,0) and (4,2) give (0,0), (0,2), (4,2), (4,0).
    if (points.size() == 2)
        return {points[0], {points[0].x, points[1].y}, points[1], {points[1].x, points[0].y}};
    return OdGePoint2dArray(points.begin(), points.end());
}

OdGiImagePlacement::OdGiImagePlacement(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                       const OdGiRasterImage& image, const OdGePoint2d* uvBoundary,
                                       OdUInt32 numBoundPts)
{
    const double height = image.pixelHeight();
    // Pixel centers lie on whole numbers, so an image 4 pixels wide reaches from -0.5 to 3.5.
    const OdGePoint2d whole[] = {{-kHalfPixel, -kHalfPixel}, {image.pixelWidth() - kHalfPixel, height - kHalfPixel}};
    m_boundary =
        uvBoundary && numBoundPts > 1 ? odgiBoundaryCorners({uvBoundary, numBoundPts}) : odgiBoundaryCorners(whole);
    // Pixel y runs against v: at height 10, y = 9.5 lands on the origin and y = -0.5 at 10 v.
    // Corners keep the same index in both arrays.
    for (const OdGePoint2d& pixel : m_boundary)
        m_outline.push_back(origin + u * (pixel.x + kHalfPixel) + v * (height - pixel.y - kHalfPixel));
}

OdGiEdge2dArray odgiClipContours(const OdGiClipBoundary& boundary, const OdGiAbstractClipBoundary* contours)
{
    // Null contours fail both casts, which leaves the points of the boundary itself.
    if (const auto* inverted = dynamic_cast<const OdGiInvertedClipBoundary*>(contours))
        return {odgiBoundaryCorners(inverted->invertedClipBoundary())};
    const auto* extended = dynamic_cast<const OdGiExtendedClipBoundary*>(contours);
    if (!extended)
        return {odgiBoundaryCorners(boundary.m_Points)};

    OdGiEdge2dArray result;
    std::span<const OdGePoint2d> rest = extended->contourVertices();
    for (const OdInt64 signedCount : extended->contourCounts())
    {
        // The sign of a count is dropped, and the count is held to the vertices left: 4 and -3
        // over five vertices give contours of 4 and 1.
        const std::size_t count = std::min(std::size_t(std::abs(signedCount)), rest.size());
        result.push_back(odgiBoundaryCorners(rest.first(count)));
        rest = rest.subspan(count);
    }
    return result;
}
