/*
 * Applies m_matrix to whatever geometry arrives and passes the image on to target(). Points,
 * normals, extrusions and face or vertex data are written to member buffers, so the pointers
 * handed on refer to this object and hold only until a later call overwrites them. Each kind has a
 * buffer of its own, which lets one outgoing call carry them all. Circles and arcs go through
 * OdGiConic, which tells whether the image is still round; three-point forms are handed to helpers
 * that send them back to this object.
 */
#include "sdk/gi/conveyor/OdGiTransformGeometry.h"

#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/ge/OdGeNurbCurve3d.h"
#include "sdk/gi/conveyor/OdGiPrimitives.h"

// The buffer grows but never shrinks, so its size says nothing about the current primitive: after
// a call with 100 points, one with 4 overwrites the first 4 and leaves the size at 100. Receivers
// must go by the count that is passed beside the pointer.
const OdGePoint3d* OdGiTransformGeometry::transformed(OdInt32 count, const OdGePoint3d* points)
{
    if (OdInt32(m_points.size()) < count)
        m_points.resize(std::size_t(count));
    OdGePoint3d* const images = m_points.data();
    for (OdInt32 i = 0; i < count; ++i)
        images[i] = m_matrix * points[i];
    return images;
}

// Under perspective the image of a vector depends on where it starts, so both of its ends are
// mapped and subtracted. Otherwise the origin makes no difference and the vector is mapped alone.
OdGeVector3d OdGiTransformGeometry::transformed(const OdGeVector3d& vector, const OdGePoint3d& origin) const
{
    return m_matrix.isPerspective() ? m_matrix * (origin + vector) - m_matrix * origin : m_matrix * vector;
}

const OdGeVector3d* OdGiTransformGeometry::transformedExtrusion(const OdGeVector3d* extrusion)
{
    if (!extrusion)
        return nullptr;
    m_extrusion = m_matrix * *extrusion;
    // An extrusion along a direction that the matrix flattens is sent on as none: (0, 0, 5) under
    // a scale of (1, 1, 0) becomes a zero vector, and the answer is null.
    return m_extrusion.isZeroLength() ? nullptr : &m_extrusion;
}

const OdGeVector3d* OdGiTransformGeometry::transformedNormals(OdInt32 count, const OdGeVector3d* normals,
                                                              std::vector<OdGeVector3d>& buffer) const
{
    if (!normals)
        return nullptr;
    // A normal stays at right angles to its surface under the cofactor matrix, also when the scale is not uniform.
    const OdGeVector3d x = m_matrix.getCsXAxis();
    const OdGeVector3d y = m_matrix.getCsYAxis();
    const OdGeVector3d z = m_matrix.getCsZAxis();
    // The cofactor matrix turns normals round when the matrix mirrors, and this sign turns them
    // back. With a scale of (-1, 1, 1), x cross y is (0, 0, -1), so the normal (0, 0, 1) would
    // come out reversed without the factor.
    const double sense = x.crossProduct(y).dotProduct(z) < 0 ? -1.0 : 1.0;
    buffer.clear();
    // A negative count is taken as 0, since as an unsigned span size it would become huge. As an
    // example of the sum, a scale of (2, 1, 1) takes the normal (1, 1, 0) to the direction (1, 2,
    // 0), which is at right angles to the image (2, -1, 0) of the tangent (1, -1, 0).
    for (const OdGeVector3d& n : std::span(normals, std::size_t(std::max(count, 0))))
        buffer.push_back((y.crossProduct(z) * n.x + z.crossProduct(x) * n.y + x.crossProduct(y) * n.z).normal() *
                         sense);
    return buffer.data();
}

const OdGiFaceData* OdGiTransformGeometry::transformed(OdInt32 count, const OdGiFaceData* faceData)
{
    if (!faceData)
        return nullptr;
    // The caller's data stays as it is; the copy differs from it only in its normals, which point
    // into m_faceNormals.
    m_faceData = *faceData;
    m_faceData.setNormals(transformedNormals(count, faceData->normals(), m_faceNormals));
    return &m_faceData;
}

const OdGiVertexData* OdGiTransformGeometry::transformed(OdInt32 count, const OdGiVertexData* vertexData)
{
    if (!vertexData)
        return nullptr;
    m_vertexData = *vertexData;
    m_vertexData.setNormals(transformedNormals(count, vertexData->normals(), m_vertexNormals));
    return &m_vertexData;
}

// The deviation is asked for at the untransformed point and then scaled to the space of the
// target: 0.1 under a matrix of scale 5 gives 0.5.
double OdGiTransformGeometry::edgeOnDeviation(const OdGePoint3d& point) const
{
    // A node that is given no deviation works in pixels.
    constexpr double kHalfPixel = 0.5;
    return m_deviation ? m_deviation->deviation(kOdGiMaxDevForCircle, point) * m_matrix.scale() : kHalfPixel;
}

void OdGiTransformGeometry::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 fromIndex,
                                      OdUInt32 numSegs)
{
    // The polyline's own transform acts first and m_matrix second, so the order of the product
    // matters. The receiver gets a pointer to this local matrix, which is gone once the call
    // returns.
    const OdGeMatrix3d combined = transform ? m_matrix * *transform : m_matrix;
    target().plineProc(polyline, &combined, fromIndex, numSegs);
}

void OdGiTransformGeometry::polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                         const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker)
{
    // The one normal of the whole polyline borrows the buffer for face normals, which is free
    // because a polyline has no face data.
    target().polylineProc(count, transformed(count, points), transformedNormals(1, normal, m_faceNormals),
                          transformedExtrusion(extrusion), baseSubEntMarker);
}

void OdGiTransformGeometry::polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                        const OdGeVector3d* extrusion)
{
    target().polygonProc(count, transformed(count, points), transformedNormals(1, normal, m_faceNormals),
                         transformedExtrusion(extrusion));
}

void OdGiTransformGeometry::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    target().xlineProc(m_matrix * first, m_matrix * second);
}

void OdGiTransformGeometry::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    target().rayProc(m_matrix * base, m_matrix * through);
}

void OdGiTransformGeometry::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                                     const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                     const OdGiVertexData* vertexData)
{
    // Without this test an empty mesh would still claim a face, as (0 - 1) * (0 - 1) is 1. A mesh
    // of 3 by 4 has 12 vertices and 6 faces; a single row passes with no faces.
    if (rows < 1 || columns < 1)
        return;
    target().meshProc(rows, columns, transformed(rows * columns, vertices), edgeData,
                      transformed((rows - 1) * (columns - 1), faceData), transformed(rows * columns, vertexData));
}

void OdGiTransformGeometry::shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                      const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                      const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    // The number of faces is needed only to know how many face normals to map, so the list isn't
    // walked when there is no face data. A hole belongs to the face around it: an outer loop, its
    // hole and a second outer loop make 2 faces.
    OdInt32 faceCount = 0;
    if (faceData)
        odgiForEachLoop(faceListSize, faceList, [&](auto, bool isHole) { faceCount += isHole ? 0 : 1; });
    target().shellProc(vertexCount, transformed(vertexCount, vertices), faceListSize, faceList, edgeData,
                       transformed(faceCount, faceData), transformed(vertexCount, vertexData));
}

void OdGiTransformGeometry::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                       const OdGeVector3d* extrusion)
{
    // The points go in untransformed because the receiver is this object, whose own methods apply
    // the matrix. Mapping them here as well would apply it twice.
    odgiSendCircle(*this, {first, second, third}, extrusion);
}

void OdGiTransformGeometry::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                       const OdGeVector3d* extrusion)
{
    const OdGiConic image = OdGiConic::circle(center, radius, normal).transformedBy(m_matrix);
    // Roundness is judged on the image, not on the matrix, so a circle can stay one under a matrix
    // that would distort others. The length of the image's axis is the new radius.
    if (image.isRound())
        target().circleProc(image.center, image.a.length(), image.normal(), transformedExtrusion(extrusion));
    else // As a chord, the ellipse is filled whenever the circle would be.
        image.sendAsEllipse(target(), nullptr, kOdGiArcChord, transformedExtrusion(extrusion), edgeOnDeviation(center));
}

void OdGiTransformGeometry::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                            OdGiArcType arcType, const OdGeVector3d* extrusion)
{
    odgiSendArc(*this, {start, point, end}, arcType, extrusion);
}

void OdGiTransformGeometry::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                            const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                                            const OdGeVector3d* extrusion)
{
    const OdGiConic image = OdGiConic::arc(center, radius, normal, startVector, sweepAngle).transformedBy(m_matrix);
    // The deviation serves only images that are no longer round, so a round one is sent with 0 and
    // m_deviation isn't asked.
    image.send(target(), arcType, transformedExtrusion(extrusion), image.isRound() ? 0.0 : edgeOnDeviation(center));
}

void OdGiTransformGeometry::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType arcType,
                                         const OdGeVector3d* extrusion)
{
    // End points are optional and stay null when not given; otherwise the two are mapped apart
    // from the conic, through m_points.
    OdGiConic::from(arc).transformedBy(m_matrix).sendAsEllipse(
        target(), endPoints ? transformed(2, endPoints) : nullptr, arcType, transformedExtrusion(extrusion),
        edgeOnDeviation(arc.center()));
}

void OdGiTransformGeometry::nurbsProc(const OdGeNurbCurve3d& curve)
{
    // The curve is const and transformBy changes its object, so a copy is transformed. It is a
    // temporary that lasts until nurbsProc returns.
    target().nurbsProc(OdGeNurbCurve3d(curve).transformBy(m_matrix));
}

void OdGiTransformGeometry::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style,
                                     const OdGeVector3d* extrusion)
{
    // Both direction vectors are mapped as starting at the text position, which matters under
    // perspective. They carry the size and slant of the text, so the string and its style go on
    // unchanged.
    target().textProc(m_matrix * position, transformed(u, position), transformed(v, position), message, length, raw,
                      style, transformedExtrusion(extrusion));
}

void OdGiTransformGeometry::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                      int shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion)
{
    target().shapeProc(m_matrix * position, transformed(u, position), transformed(v, position), shapeNumber, style,
                       transformedExtrusion(extrusion));
}

void OdGiTransformGeometry::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                            const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                            OdUInt32 numBoundPts, bool transparency, double brightness, double contrast,
                                            double fade)
{
    // Only the frame made by the origin, u and v is mapped; the boundary goes on as it came.
    target().rasterImageProc(m_matrix * origin, transformed(u, origin), transformed(v, origin), image, uvBoundary,
                             numBoundPts, transparency, brightness, contrast, fade);
}

void OdGiTransformGeometry::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                         const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
    target().metafileProc(m_matrix * origin, transformed(u, origin), transformed(v, origin), metafile, dcAligned,
                          allowClipping);
}
