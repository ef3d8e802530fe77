/// Sending primitives down the conveyor, and the transform and clip stacks.
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/gi/OdGiBaseVectorizer.h"
#include "sdk/gi/OdGiClipBoundary.h"
#include "sdk/gi/conveyor/OdGiOrthoClipper.h"
#include "sdk/gi/conveyor/OdGiPrimitives.h"

// Transforms nest inside m_modelToEye, so a push has to be matched by one popModelTransform. The
// transform on top also matters to pushClipper, which hands the model-to-eye transform of that
// moment to the new clipper.
void OdGiBaseVectorizer::pushModelTransform(const OdGeMatrix3d& transform)
{
    m_modelToEye.pushModelTransform(transform);
}

// The plane's matrix carries the z axis onto the normal, so geometry drawn in xy afterwards lies
// in the plane with that normal. The same popModelTransform undoes it as for a matrix push.
void OdGiBaseVectorizer::pushModelTransform(const OdGeVector3d& normal)
{
    m_modelToEye.pushModelTransform(OdGeMatrix3d::planeToWorld(normal));
}

void OdGiBaseVectorizer::popModelTransform()
{
    m_modelToEye.popModelTransform();
}

// The boundary is dereferenced at once, so it must not be null. With null contours the region is
// described by the boundary's own polygon alone.
void OdGiBaseVectorizer::pushClipBoundary(const OdGiClipBoundary* boundary)
{
    pushClipper(*boundary, nullptr);
}

void OdGiBaseVectorizer::pushClipBoundary(const OdGiClipBoundary* boundary, const OdGiAbstractClipBoundary* contours)
{
    pushClipper(*boundary, contours);
}

// Finds the end of the clipping chain: the innermost clipper, or the linetyper when nothing clips.
// The answer changes as soon as m_clippers does, so callers must detach the old end before they
// push or pop and attach the new end afterwards.
OdGiConveyorOutput& OdGiBaseVectorizer::clippedOutput()
{
    return m_clippers.empty() ? m_linetyper.output() : m_clippers.back()->output();
}

// Adds a clipper at the end of the chain, between the previous end and m_eyeToOutput. Nested
// boundaries therefore work in series, and geometry survives only where all of them let it
// through.
void OdGiBaseVectorizer::pushClipper(const OdGiClipBoundary& boundary, const OdGiAbstractClipBoundary* contours)
{
    // The frame is drawn before the new clipper is linked in, so the outer clippers cut it but the
    // boundary it outlines does not.
    if (boundary.m_bDrawBoundary && effectivelyVisible())
        drawClipBoundary(boundary, contours);

    const OdGiOrthoClipperPtr clipper = OdGiOrthoClipper::createObject();
    clipper->setDrawContext(this);
    // The transform is read now, so the clip region belongs to the model space current at the
    // push.
    clipper->set(boundary, contours, m_modelToEye.modelToEyeTransform());
    // From here to the last call the order is fixed. The first two uses of clippedOutput() must
    // still name the old end, once to cut it from m_eyeToOutput and once to feed the new clipper;
    // after push_back the same call names the new clipper.
    m_eyeToOutput->input().removeSourceNode(clippedOutput());
    clipper->addSourceNode(clippedOutput());
    m_clippers.push_back(clipper);
    m_eyeToOutput->input().addSourceNode(clippedOutput());
}

// The mirror of pushClipper: the innermost clipper is detached while it is still the end of the
// chain, then the end before it, or the linetyper, is attached again. A pop without a push does
// nothing.
void OdGiBaseVectorizer::popClipBoundary()
{
    if (m_clippers.empty())
        return;
    m_eyeToOutput->input().removeSourceNode(clippedOutput());
    m_clippers.pop_back();
    m_eyeToOutput->input().addSourceNode(clippedOutput());
}

void OdGiBaseVectorizer::drawClipBoundary(const OdGiClipBoundary& boundary, const OdGiAbstractClipBoundary* contours)
{
    // Going to clip space is m_xToClipSpace * inverse(m_xInverseBlockRefXForm), and the inverse of
    // a product reverses its factors. This is that inverse, which brings the contours from clip
    // space back to the model space that edgeProc expects.
    const OdGeMatrix3d clipToModel = boundary.m_xInverseBlockRefXForm * boundary.m_xToClipSpace.inverse();
    m_modelToEye.edgeProc(odgiClipContours(boundary, contours), &clipToModel);
}

// Turns the entity's thickness into a vector, or null when there is none. The result points at the
// member m_extrusion, so it holds only until the next call. A normal of (0, 0, 2) with thickness 5
// gives (0, 0, 5), and a negative thickness extrudes against the normal.
const OdGeVector3d* OdGiBaseVectorizer::extrusionAlong(const OdGeVector3d& normal)
{
    if (OdZero(m_entityTraits.thickness()))
        return nullptr;
    m_extrusion = normal.normal() * m_entityTraits.thickness();
    return &m_extrusion;
}

void OdGiBaseVectorizer::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    // The visibility test is more than a filter: it resolves stale traits first, so the linetype
    // and the onTraitsModified hook are up to date before the geometry sets off. The other
    // primitives rely on it in the same way.
    if (effectivelyVisible())
        m_modelToEye.circleProc(center, radius, normal, extrusionAlong(normal));
}

void OdGiBaseVectorizer::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
    // The normal comes from the turn of the three points. For (0,0), (1,0), (1,1) the product of
    // (1,0,0) and (0,1,0) is (0,0,1), so a counterclockwise order extrudes upwards for a positive
    // thickness.
    if (effectivelyVisible())
        m_modelToEye.circleProc(first, second, third, extrusionAlong((second - first).crossProduct(third - second)));
}

void OdGiBaseVectorizer::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                     const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType)
{
    if (effectivelyVisible())
        m_modelToEye.circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, extrusionAlong(normal));
}

void OdGiBaseVectorizer::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                     OdGiArcType arcType)
{
    if (effectivelyVisible())
        m_modelToEye.circularArcProc(start, point, end, arcType,
                                     extrusionAlong((point - start).crossProduct(end - point)));
}

void OdGiBaseVectorizer::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType arcType)
{
    if (effectivelyVisible())
        m_modelToEye.ellipArcProc(arc, endPoints, arcType, extrusionAlong(arc.normal()));
}

// No extrusion is passed on here, so thickness has no effect on the curve.
void OdGiBaseVectorizer::nurbs(const OdGeNurbCurve3d& curve)
{
    if (effectivelyVisible())
        m_modelToEye.nurbsProc(curve);
}

void OdGiBaseVectorizer::polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                  OdGsMarker baseSubEntMarker)
{
    // The normal matters only for the thickness, so it is spared the journey.
    if (effectivelyVisible())
        m_modelToEye.polylineProc(count, points, nullptr, normal ? extrusionAlong(*normal) : nullptr, baseSubEntMarker);
}

void OdGiBaseVectorizer::polygon(OdInt32 count, const OdGePoint3d* points)
{
    OdGiBaseVectorizer::polygon(count, points, nullptr);
}

// Without a normal there is no direction to extrude in, so the thickness is then ignored.
void OdGiBaseVectorizer::polygon(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal)
{
    if (effectivelyVisible())
        m_modelToEye.polygonProc(count, points, normal, normal ? extrusionAlong(*normal) : nullptr);
}

void OdGiBaseVectorizer::pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs)
{
    if (effectivelyVisible())
        m_modelToEye.plineProc(polyline, nullptr, fromIndex, numSegs);
}

// The ends are taken straight from world to eye space, so the pushed model transforms do not touch
// them. polylineEye does the visibility test.
void OdGiBaseVectorizer::worldLine(const OdGePoint3d points[2])
{
    const OdGeMatrix3d& worldToEye = m_modelToEye.worldToEyeTransform();
    const OdGePoint3d ends[] = {worldToEye * points[0], worldToEye * points[1]};
    OdGiBaseVectorizer::polylineEye(2, ends);
}

void OdGiBaseVectorizer::xline(const OdGePoint3d& first, const OdGePoint3d& second)
{
    if (effectivelyVisible())
        m_modelToEye.xlineProc(first, second);
}

void OdGiBaseVectorizer::ray(const OdGePoint3d& base, const OdGePoint3d& through)
{
    if (effectivelyVisible())
        m_modelToEye.rayProc(base, through);
}

void OdGiBaseVectorizer::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                              const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    if (effectivelyVisible())
        m_modelToEye.meshProc(rows, columns, vertices, edgeData, faceData, vertexData);
}

// The arrays go down the conveyor as they are, and no extrusion goes with them.
void OdGiBaseVectorizer::shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                               const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                               const OdGiVertexData* vertexData)
{
    if (effectivelyVisible())
        m_modelToEye.shellProc(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
}

void OdGiBaseVectorizer::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                              double height, double width, double oblique, const OdString& message)
{
    OdGiTextStyle style;
    style.setTextSize(height);
    style.setXScale(width);
    style.setObliquingAngle(oblique);
    // This local string owns the characters until the call below returns. Its length is passed
    // explicitly, so the other overload does not have to search for a terminator.
    const std::wstring characters = message.toStdWString();
    OdGiBaseVectorizer::text(position, normal, direction, characters.data(), OdInt32(characters.size()), false, &style);
}

// Two styles are in play: the prepared one is what the conveyor receives, while the caller's own
// values shape the u and v axes. A null message draws nothing, and a null style falls back to the
// prepared one for both.
void OdGiBaseVectorizer::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                              const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style)
{
    if (!message || !effectivelyVisible())
        return;
    OdGiTextStyle prepared;
    odgiPrepareTextStyle(style, prepared);
    const OdGiTextStyle& given = style ? *style : prepared;
    OdGeVector3d u;
    OdGeVector3d v;
    odgiCalculateTextBasis(u, v, normal, direction, given.textSize(), given.xScale(), given.obliquingAngle(),
                           given.isBackward(), given.isUpsideDown());
    // A negative length means that the message is null-terminated and is measured here; otherwise
    // exactly the given number of characters is taken.
    m_modelToEye.textProc(position, u, v, message, length < 0 ? OdInt32(std::wcslen(message)) : length, raw, &prepared,
                          extrusionAlong(normal));
}

void OdGiBaseVectorizer::setExtents(const OdGePoint3d*) {}

void OdGiBaseVectorizer::startAttributesSegment() {}

// The points are already in eye space, so they enter at the destination of m_modelToEye and skip
// the model transform.
void OdGiBaseVectorizer::polylineEye(OdUInt32 count, const OdGePoint3d* points)
{
    if (effectivelyVisible())
        m_modelToEye.destGeometry().polylineProc(OdInt32(count), points);
}

void OdGiBaseVectorizer::polygonEye(OdUInt32 count, const OdGePoint3d* points)
{
    if (effectivelyVisible())
        m_modelToEye.destGeometry().polygonProc(OdInt32(count), points);
}

// Entering at the destination of output() passes m_modelToEye by, so neither the model nor the eye
// transform applies.
void OdGiBaseVectorizer::polylineDc(OdUInt32 count, const OdGePoint3d* points)
{
    if (effectivelyVisible())
        output().destGeometry().polylineProc(OdInt32(count), points);
}

void OdGiBaseVectorizer::polygonDc(OdUInt32 count, const OdGePoint3d* points)
{
    if (effectivelyVisible())
        output().destGeometry().polygonProc(OdInt32(count), points);
}

// Unlike polylineDc, this goes through m_modelToEye, so the current model transform acts on the
// origin and on both axes. A null image draws nothing.
void OdGiBaseVectorizer::rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                       OdUInt32 numBoundPts, bool transparency, double brightness, double contrast,
                                       double fade)
{
    if (image && effectivelyVisible())
        m_modelToEye.rasterImageProc(origin, u, v, image, uvBoundary, numBoundPts, transparency, brightness, contrast,
                                     fade);
}

void OdGiBaseVectorizer::metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
    if (effectivelyVisible())
        m_modelToEye.metafileProc(origin, u, v, metafile, dcAligned, allowClipping);
}

void OdGiBaseVectorizer::ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdGiSelfGdiDrawable*, bool, bool)
{
    // Only a renderer can give the object something to paint on; the conveyor carries its frame.
    const OdGePoint3d frame[] = {origin, origin + u, origin + u + v, origin + v, origin};
    // The frame repeats its first point to close itself: origin (0,0) with u (4,0) and v (0,3)
    // gives (0,0), (4,0), (4,3), (0,3), (0,0). The qualified call stays in this class even if a
    // derived one overrides polyline.
    OdGiBaseVectorizer::polyline(OdInt32(std::size(frame)), frame);
}
