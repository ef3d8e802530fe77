// The base versions of the primitive operations: each feeds the vectorizer, or breaks down into simpler operations.

#include "views/context/WzGsMetafileContext.h"

#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiRasterImage.h"
#include "sdk/gi/OdGiTextStyle.h"

#include <QScopedValueRollback>
#include <QVarLengthArray>

#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace
{
// Turns drawing calls into calls on the vectorizer held in m_gate, nearly all of them after
// IsDrawSkipped has had its say. Compound shapes go down in steps: a box becomes a polygon, a
// polygon with normals becomes a shell, and a point or a frame becomes a polyline. Circles given
// by centre and radius take a longer path, where FindNearArc may replace a huge one by an arc and
// CheckCircle drops one whose outline misses the active area. Images are drawn first and framed
// afterwards, with m_imagePiecesUnframed keeping the two stages apart.
constexpr int kImageFrameOff = 0;
constexpr int kImageFrameNotPlotted = 3;
/// A boundary counts pixel centres; the frame runs along pixel edges.
constexpr double kHalfPixel = 0.5;
/// Half the side of the square inscribed in the unit circle, rounded down.
constexpr double kInscribedHalfSide = 0.7071067811865474;
// Room for the corner count plus fifteen indices, so a polygon of up to fifteen corners needs no
// heap allocation.
constexpr int kUsualFaceListSize = 16;

/// Of the ellipse c + p cos t + q sin t: the smaller singular value of the matrix whose columns are p and q. Taken
/// from the larger one and the determinant, which keeps its precision for a thin ellipse.
double MinorSemiAxis(const OdGeVector2d& p, const OdGeVector2d& q)
{
    const double squares = p.lengthSqrd() + q.lengthSqrd();
    const double determinant = p.x * q.y - p.y * q.x;
    // The squared semi-axes add up to squares and their product is the squared determinant, so the
    // larger one solves a quadratic. For p = (3, 0) and q = (0, 4), squares is 25, determinant 12
    // and spread 7, which gives a major of 4 and a result of 12 / 4 = 3. For a circle the
    // difference is zero in theory, and rounding could take it below, hence the clamp before the
    // root.
    const double spread = std::sqrt(std::max(squares * squares - 4.0 * determinant * determinant, 0.0));
    const double major = std::sqrt((squares + spread) / 2.0);
    // The major axis is zero only when both vectors vanish; the ellipse is then a point and the
    // division must not happen.
    return major > 0.0 ? std::abs(determinant) / major : 0.0;
}
} // namespace

// Draws the text's bounding rectangle in place of its glyphs. The extents come back in the text's
// own plane, and u and v carry them into the space of position, so both the size and the slant of
// the text lie in those two vectors.
void CWzGsMetafileContext::DrawQuickText(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                         const OdChar* text, OdInt32 length, bool raw, const OdGiTextStyle& style,
                                         const OdGeVector3d* extrusion)
{
    OdGePoint3d min;
    OdGePoint3d max;
    drawContext()->giContext().textExtentsBox(style, text, length, raw ? OdUInt32(kOdGiRawText) : 0U, min, max);
    // Text without extent, such as an empty string, leaves no rectangle to draw.
    if (min == max)
        return;
    const auto at = [&](double x, double y) { return position + u * x + v * y; };
    // The first corner is repeated as the fifth point because a polyline does not close itself.
    const OdGePoint3d frame[] = {at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y),
                                 at(min.x, min.y)};
    const OdGeVector3d normal = u.crossProduct(v).normal();
    OdGiGeometrySimplifier::polylineProc(std::size(frame), frame, &normal, extrusion, kNoMarker);
}

// Static members, so every context shares one circle of each size.
CachedCircle CWzGsMetafileContext::m_cachedCircle16;
CachedCircle CWzGsMetafileContext::m_cachedCircle32;
CachedCircle CWzGsMetafileContext::m_cachedCircle64;
CachedCircle CWzGsMetafileContext::m_cachedCircle128;
CachedCircle CWzGsMetafileContext::m_cachedCircle256;

// Picks the smallest circle with at least the wanted number of segments: 16 gives the 16 circle,
// 17 the 32 one. Above 128 the answer is the 256 circle, even for a request beyond 256.
CachedCircle& CWzGsMetafileContext::GetCachedCircle(int segments)
{
    // Must stay in ascending order, since the loop takes the first entry that is large enough.
    static constexpr std::pair<int, CachedCircle*> kCircles[] = {
        {16, &m_cachedCircle16}, {32, &m_cachedCircle32}, {64, &m_cachedCircle64}, {128, &m_cachedCircle128}};
    for (const auto& [size, circle] : kCircles)
        if (segments <= size)
            return *circle;
    return m_cachedCircle256;
}

void CWzGsMetafileContext::DrawFrame(int count, const OdGePoint3d* points)
{
    DrawPolyline(count, points, nullptr, nullptr, kNoMarker);
}

// The extents argument is ignored here. The marker is handed on to the vectorizer, whereas the
// circle and arc methods only use theirs to filter. Naming Vectorizer in the call switches off
// virtual dispatch, so its own polyline runs and not an override in a derived class; the other
// m_gate calls work the same way.
void CWzGsMetafileContext::DrawPolyline(int count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                        const OdGeExtents3d*, OdGsMarker marker)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::polyline(count, points, normal, marker);
}

void CWzGsMetafileContext::DrawPolygon(int count, const OdGePoint3d* points, const OdGeVector3d* normals)
{
    // The count must be positive before it is used to size the face list below.
    if (IsDrawSkipped() || count <= 0)
        return;
    if (!normals)
    {
        m_gate.Vectorizer::polygon(count, points);
        return;
    }

    // Only a shell can carry a normal for each vertex.
    QVarLengthArray<OdInt32, kUsualFaceListSize> face(count + 1);
    // A face list holds the corner count followed by the vertex indices, so a triangle becomes 3,
    // 0, 1, 2.
    face[0] = count;
    std::iota(face.begin() + 1, face.end(), 0);
    OdGiVertexData vertexData;
    vertexData.setNormals(normals);
    DrawShell(count, points, face.size(), face.data(), nullptr, nullptr, &vertexData);
}

// The matrices apply from right to left: output to eye first, then eye to model. The order cannot
// be swapped.
OdGePoint3d CWzGsMetafileContext::OutputToModel(const OdGePoint3d& point) const
{
    return m_matrices.GetEyeToModelMatrix() * (m_matrices.GetOutputToEyeMatrix() * point);
}

// A point goes out as a polyline with a single vertex. The unnamed integer has no effect here.
void CWzGsMetafileContext::DrawPoint(const OdGePoint3d& point, std::uint32_t, bool inOutputSpace)
{
    if (IsDrawSkipped())
        return;
    const OdGePoint3d modelPoint = inOutputSpace ? OutputToModel(point) : point;
    DrawPolyline(1, &modelPoint, nullptr, nullptr, kNoMarker);
}

void CWzGsMetafileContext::DrawBox(const OdGeExtents3d& box, std::uint32_t, bool inOutputSpace)
{
    if (IsDrawSkipped() || !box.isValidExtents())
        return;
    const OdGePoint3d& min = box.minPoint();
    const OdGePoint3d& max = box.maxPoint();
    // Depth follows x: both corners at min.x take min.z and both at max.x take max.z. The four
    // points therefore lie in one plane that passes through the box's two extreme corners, even
    // when the box has depth.
    std::array corners{min, OdGePoint3d(max.x, min.y, max.z), max, OdGePoint3d(min.x, max.y, min.z)};
    if (inOutputSpace)
        for (OdGePoint3d& corner : corners)
            corner = OutputToModel(corner);
    DrawPolygon(static_cast<int>(corners.size()), corners.data(), nullptr);
}

void CWzGsMetafileContext::DrawImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdGiRasterImage* image, const OdGePoint2d* boundary,
                                     std::uint32_t boundaryCount, bool transparent, double brightness, double contrast,
                                     double fade, const OdGePoint2dArray*)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::rasterImageDc(origin, u, v, image, boundary, boundaryCount, transparent, brightness,
                                         contrast, fade);
}

// Mode 0 hides frames, mode 3 shows them except while a plot is generated, and other values show
// them. Whatever the mode, no frame appears while an image is being drawn in pieces.
bool CWzGsMetafileContext::ShowsImageFrames() const
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    const int frameMode = info.GetIMAGEFRAME();
    return !m_imagePiecesUnframed && frameMode != kImageFrameOff &&
           !(frameMode == kImageFrameNotPlotted && info.IsPlotGeneration());
}

namespace
{
/// The closed outline of an image's clip boundary, which is in pixels, in the image's coordinates; empty without one.
OdGePoint3dArray ImageFrame(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                            const OdGiRasterImage* image, const OdGePoint2d* boundary, std::uint32_t boundaryCount,
                            OdGeExtents3d& box)
{
    OdGePoint3dArray frame;
    // The empty result tells callers that there is nothing to draw, and box is left as it was.
    if (!boundary || boundaryCount == 0 || !image || image->pixelWidth() == 0 || image->pixelHeight() == 0)
        return frame;
    // Pixel rows count downwards from the top edge.
    const OdGePoint3d topLeft = origin + v * static_cast<double>(image->pixelHeight());
    for (const OdGePoint2d& pixel :
         CLIP_INFO::PreparePointsFromBoundary(OdGePoint2dArray(boundary, boundary + boundaryCount)))
        box.addPoint(frame.emplace_back(topLeft + u * (pixel.x + kHalfPixel) - v * (pixel.y + kHalfPixel)));
    frame.push_back(frame.front());
    return frame;
}
} // namespace

void CWzGsMetafileContext::DrawImageFrame(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                          const OdGiRasterImage* image, const OdGePoint2d* boundary,
                                          std::uint32_t boundaryCount)
{
    OdGeExtents3d box;
    const OdGePoint3dArray frame = ShownImageFrame(origin, u, v, image, boundary, boundaryCount, box);
    if (!frame.isEmpty())
        DrawPolyline(static_cast<int>(frame.size()), frame.data(), nullptr, &box, kNoMarker);
}

// Decides whether a frame is due, builds it and prepares the traits for it. The linetype change
// outlasts the call, so call this only right before drawing the frame. With an empty result
// neither the traits nor box have been changed.
OdGePoint3dArray CWzGsMetafileContext::ShownImageFrame(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                       const OdGeVector3d& v, const OdGiRasterImage* image,
                                                       const OdGePoint2d* boundary, std::uint32_t boundaryCount,
                                                       OdGeExtents3d& box)
{
    if (!ShowsImageFrames())
        return {};
    OdGePoint3dArray frame = ImageFrame(origin, u, v, image, boundary, boundaryCount, box);
    // A frame is a plain line whatever the image's linetype.
    if (!frame.isEmpty())
        m_traits.SA_setLineType(nullptr);
    return frame;
}

// Lets the base class draw the image, then adds one frame around the whole. Pieces that the base
// class sends through this context find frames switched off, so they get no outlines of their own.
void CWzGsMetafileContext::wz_rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                            const OdGiRasterImage* image, const OdGePoint2d* boundary,
                                            OdUInt32 boundaryCount, bool transparent, double brightness,
                                            double contrast, double fade)
{
    {
        // The enclosing braces matter: the flag must have its old value back before
        // ShownImageFrame reads it, or the image would never get a frame. In a nested call the old
        // value is already true, so only the outermost call draws one.
        const QScopedValueRollback unframed(m_imagePiecesUnframed, true);
        CWzViewDrawContextImpl::wz_rasterImageDc(origin, u, v, image, boundary, boundaryCount, transparent, brightness,
                                                 contrast, fade);
    }
    if (IsDrawSkipped())
        return;
    OdGeExtents3d box;
    const OdGePoint3dArray frame = ShownImageFrame(origin, u, v, image, boundary, boundaryCount, box);
    if (!frame.isEmpty())
        m_gate.Vectorizer::polyline(static_cast<OdInt32>(frame.size()), frame.data(), nullptr, kNoMarker);
}

// Tells whether a circle may show in the active area. True can be a false alarm, since the tests
// are approximate, but they are chosen to err towards drawing. With testInside set, a circle that
// wholly surrounds the area is rejected too, because its outline passes outside; that suits an
// outline, not a filled disc.
bool CWzGsMetafileContext::CheckCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                       bool testInside) const
{
    // Without culling, everything passes; a negative radius is not judged here.
    if (radius < 0.0 || !m_isCulling)
        return true;
    if (m_matrices.IsEmptyClippingArea())
        return false;

    const OdGeMatrix3d& modelToEye = m_matrices.GetModelToEyeMatrix();
    // Two perpendicular radii of the circle, taken into eye space, describe the ellipse it appears
    // as, whatever its tilt or the view's scaling.
    const OdGeVector3d across = normal.perpVector().normal() * radius;
    const OdGeVector3d p = modelToEye * across;
    const OdGeVector3d q = modelToEye * normal.normal().crossProduct(across);
    const OdGePoint3d c = modelToEye * center;
    const OdGePoint3d& min = m_activeArea.minPoint();
    const OdGePoint3d& max = m_activeArea.maxPoint();

    // The sum of the absolute parts is never less than the ellipse's true reach, the root of the
    // sum of their squares. With p = (3, 4) and q = (-4, 3) it gives 7 where the true half width
    // is 5. The added reach keeps circles that merely touch the area.
    const double halfWidth = std::abs(p.x) + std::abs(q.x) + kTouchingReach;
    const double halfHeight = std::abs(p.y) + std::abs(q.y) + kTouchingReach;
    if (min.x > c.x + halfWidth || min.y > c.y + halfHeight || c.x - halfWidth > max.x || c.y - halfHeight > max.y)
        return false;
    if (!testInside)
        return true;

    // The circle shows as the ellipse c + p cos t + q sin t, which holds the square inscribed in its minor circle.
    const double half = MinorSemiAxis(p.convert2d(), q.convert2d()) * kInscribedHalfSide;
    // With a minor semi-axis of 10, half is about 7.07. An area from -5 to 5 around the centre
    // lies within the square, so the outline cannot cross it. One from -8 to 8 does not fit and
    // the circle is kept.
    const bool surroundsArea = min.x > c.x - half && min.y > c.y - half && c.x + half > max.x && c.y + half > max.y;
    return !surroundsArea;
}

// Three points go straight on, with neither the huge circle handling nor the culling of the centre
// and radius form.
void CWzGsMetafileContext::DrawCircle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                      OdGsMarker marker)
{
    if (!IsDrawSkipped() && PassesMarkerFilter(marker))
        m_gate.Vectorizer::circle(first, second, third);
}

void CWzGsMetafileContext::DrawCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                      OdGsMarker marker)
{
    if (IsDrawSkipped() || !PassesMarkerFilter(marker))
        return;
    // Extents need the whole circle, so it must be neither cut to an arc nor culled by the current
    // view.
    if (GetViewDrawInfo()->IsExtentsCalculationActive())
        return m_gate.Vectorizer::circle(center, radius, normal);
    OdGeVector3d startVector;
    double sweep = 0.0;
    // Three outcomes: a near arc stands in for the huge circle, an ordinary circle must still pass
    // CheckCircle, and any other value draws nothing. The start vector and sweep are read only for
    // the arc.
    const HugeCircle huge = FindNearArc(center, radius, normal, startVector, sweep);
    if (huge == HugeCircle::NearArc)
        DrawCircularArc(center, radius, normal, startVector, sweep, kOdGiArcSimple, marker);
    else if (huge == HugeCircle::NotHuge && CheckCircle(center, radius, normal, true))
        m_gate.Vectorizer::circle(center, radius, normal);
}

// Makes the same huge circle choice as DrawCircle, but leaves an ordinary circle to the base
// class. FindNearArc is not even asked during an extents calculation, so the full circle is
// measured.
void CWzGsMetafileContext::wz_circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    OdGeVector3d startVector;
    double sweep = 0.0;
    const HugeCircle huge = GetViewDrawInfo()->IsExtentsCalculationActive()
                                ? HugeCircle::NotHuge
                                : FindNearArc(center, radius, normal, startVector, sweep);
    if (huge == HugeCircle::NearArc)
        m_gate.Vectorizer::circularArc(center, radius, normal, startVector, sweep, kOdGiArcSimple);
    else if (huge == HugeCircle::NotHuge)
        CWzViewDrawContextImpl::wz_circle(center, radius, normal);
}

// No cached circle is used here: the segment count and the flag are dropped and the vectorizer
// receives a true circle. DrawCachedArc does likewise with a simple arc.
void CWzGsMetafileContext::DrawCachedCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, int,
                                            OdGsMarker marker, bool)
{
    DrawCircle(center, radius, normal, marker);
}

void CWzGsMetafileContext::DrawCachedArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                         const OdGeVector3d& startVector, double sweep, int, OdGsMarker marker, bool)
{
    DrawCircularArc(center, radius, normal, startVector, sweep, kOdGiArcSimple, marker);
}

void CWzGsMetafileContext::DrawCircularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                           OdGiArcType type, OdGsMarker marker)
{
    if (!IsDrawSkipped() && PassesMarkerFilter(marker))
        m_gate.Vectorizer::circularArc(start, point, end, type);
}

// The marker decides only whether the arc is drawn; it does not reach the vectorizer. A near arc
// from DrawCircle goes through both tests again here, which changes nothing.
void CWzGsMetafileContext::DrawCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                           const OdGeVector3d& startVector, double sweep, OdGiArcType type,
                                           OdGsMarker marker)
{
    if (!IsDrawSkipped() && PassesMarkerFilter(marker))
        m_gate.Vectorizer::circularArc(center, radius, normal, startVector, sweep, type);
}

void CWzGsMetafileContext::DrawEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                                        OdGsMarker marker)
{
    if (!IsDrawSkipped() && PassesMarkerFilter(marker))
        m_gate.Vectorizer::ellipArc(arc, endPoints, type);
}

void CWzGsMetafileContext::DrawPline(const OdGiPolyline& polyline, std::uint32_t from, std::uint32_t count)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::pline(polyline, from, count);
}

void CWzGsMetafileContext::DrawTextW(const OdGePoint3d& position, const OdGeVector3d& normal,
                                     const OdGeVector3d& direction, const OdChar* text, std::int32_t length, bool raw,
                                     const OdGiTextStyle* style)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::text(position, normal, direction, text, length, raw, style);
}

// The length is not used. The string is built from the pointer alone, so the text must end with a
// null character.
void CWzGsMetafileContext::DrawTextW(const OdGePoint3d& position, const OdGeVector3d& normal,
                                     const OdGeVector3d& direction, const OdChar* text, std::int32_t, double height,
                                     double width, double oblique)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::text(position, normal, direction, height, width, oblique, OdString(text));
}

// An infinite line has no finite bounds, so it is left out while extents are calculated. DrawRay
// follows the same rule.
void CWzGsMetafileContext::DrawXline(const OdGePoint3d& first, const OdGePoint3d& second)
{
    if (!IsDrawSkipped() && !GetViewDrawInfo()->IsExtentsCalculationActive())
        m_gate.Vectorizer::xline(first, second);
}

void CWzGsMetafileContext::DrawRay(const OdGePoint3d& base, const OdGePoint3d& through)
{
    if (!IsDrawSkipped() && !GetViewDrawInfo()->IsExtentsCalculationActive())
        m_gate.Vectorizer::ray(base, through);
}

void CWzGsMetafileContext::DrawMesh(std::int32_t rows, std::int32_t columns, const OdGePoint3d* vertices,
                                    const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                    const OdGiVertexData* vertexData)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::mesh(rows, columns, vertices, edgeData, faceData, vertexData);
}

// Also the last step for DrawPolygon when it has normals, which arrive here inside vertexData.
void CWzGsMetafileContext::DrawShell(std::int32_t vertexCount, const OdGePoint3d* vertices, std::int32_t faceListSize,
                                     const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                     const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::shell(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
}

void CWzGsMetafileContext::DrawWorldLine(const OdGePoint3d points[2])
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::worldLine(points);
}

void CWzGsMetafileContext::DrawMetafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                          const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::metafileDc(origin, u, v, metafile, dcAligned, allowClipping);
}

// The points are already in eye coordinates, so unlike DrawPoint and DrawBox no conversion takes
// place here.
void CWzGsMetafileContext::DrawPolylineEye(std::uint32_t count, const OdGePoint3d* points)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::polylineEye(count, points);
}

void CWzGsMetafileContext::DrawPolygonEye(std::uint32_t count, const OdGePoint3d* points)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::polygonEye(count, points);
}

void CWzGsMetafileContext::DrawPolylineDc(std::uint32_t count, const OdGePoint3d* points)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::polylineDc(count, points);
}

void CWzGsMetafileContext::DrawPolygonDc(std::uint32_t count, const OdGePoint3d* points)
{
    if (!IsDrawSkipped())
        m_gate.Vectorizer::polygonDc(count, points);
}

// Does not ask IsDrawSkipped, so the extents reach the vectorizer even when drawing is skipped.
void CWzGsMetafileContext::SetExtents(const OdGePoint3d* corners)
{
    m_gate.Vectorizer::setExtents(corners);
}

void CWzGsMetafileContext::wz_text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                   const OdGeVector3d& direction, const OdChar* text, std::int32_t length, bool raw,
                                   const OdGiTextStyle* style)
{
    // Compares with zero and not with less than one, so that -1, the SDK's length for
    // null-terminated text, still gets through.
    if (length != 0)
        DrawTextW(position, normal, direction, text, length, raw, style);
}
