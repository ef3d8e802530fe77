/*
 * Keeps the strokes of one glyph as line segments in a grouped data record and draws them, with
 * any decorations, on request. Build lays out one index list: polylines, then circles and arcs as
 * chords, then one segment per decoration. Draw picks ranges of that list by the two stored
 * counts, and swaps the chords for true curves once the glyph is large on screen. The text
 * geometry is held by pointer, so it must stay alive as long as Draw may be called.
 */
#include "gl/resources/caches/WzGLSHXCache.h"

#include "gl/resources/caches/WzGLElementsCache.h"
#include "groupedgeometry/WzGsGroupedData.h"
#include "groupedgeometry/chunks/WzGsPrimitiveBuffer.h"
#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/gi/CWzGiExtension.h"
#include "sdk/gi/text/OdGiTextLayout.h"
#include "views/context/WzGsMetafileContext.h"

ODRX_DEFINE_HOSTED_MEMBERS(CWzGLSHXCache, OdRxObject, CWzGLSHXCache)

namespace
{
constexpr int kCircleChords = 32;
/// From so many pixels across a glyph, its chords would show.
constexpr double kTrueCurvePixels = 1200.0;
// Keeps the size within int before the cast in Draw; a double beyond the range of int has no
// defined conversion.
constexpr double kLargestPixelSize = 1e9;

struct DecorationLine
{
    OdUInt16 bit;
    /// In text heights.
    double level;
};
/// At the levels at which the text layout draws, measures and selects them, so that they look alike everywhere.
constexpr DecorationLine kDecorationLines[] = {{CWzShxTextGeometry::kUnderline, OdGiTextMetrics::kUnderline},
                                               {CWzShxTextGeometry::kOverline, OdGiTextMetrics::kOverline},
                                               {CWzShxTextGeometry::kStrikeThrough, OdGiTextMetrics::kStrikeThrough}};
constexpr std::uint64_t kIndicesPerLine = 2;

void AddPolyline(CWzGsPrimitiveBuffer& buffer, std::span<const OdGePoint3d> points)
{
    if (points.size() >= 2)
        buffer.AddStripe(points.size(), points.data(), nullptr, 0.0f, CWzGsMetafileContext::kNoMarker, nullptr);
}

void AddCircle(CWzGsPrimitiveBuffer& buffer, const CWzShxTextGeometry::Circle& circle)
{
    std::array<OdGePoint3d, kCircleChords + 1> ring;
    for (int corner = 0; corner <= kCircleChords; ++corner)
    {
        // The remainder brings the last corner back to angle 0, so the ring ends on exactly its
        // first point; the sine of a rounded full turn is not quite 0. Angles run from the top:
        // corner 8 is the rightmost point.
        const double angle = (corner % kCircleChords) * Oda2PI / kCircleChords;
        ring[corner] = {circle.center.x + circle.radius * std::sin(angle),
                        circle.center.y + circle.radius * std::cos(angle), 0.0};
    }
    AddPolyline(buffer, ring);
}

std::array<OdGePoint3d, 3> DefiningPoints(const CWzShxTextGeometry::Arc& arc)
{
    return {OdGePoint3d(arc.start, 0.0), OdGePoint3d(arc.second, 0.0), OdGePoint3d(arc.end, 0.0)};
}

void AddArc(CWzGsPrimitiveBuffer& buffer, const CWzShxTextGeometry::Arc& record)
{
    const std::array<OdGePoint3d, 3> points = DefiningPoints(record);
    OdGeCircArc3d arc;
    const bool isCurved = arc.trySet(points[0], points[1], points[2]);
    // A third of a turn gives int(10.67) = 10 samples. Below three, as for 0.09 of a turn with
    // int(2.88) = 2, the defining points are used themselves, as they are when they give no
    // circle.
    const int sampleCount = isCurved ? int((arc.endAng() - arc.startAng()) / Oda2PI * kCircleChords) : 0;
    if (sampleCount < int(points.size()))
        return AddPolyline(buffer, points);

    OdGePoint3dArray samples;
    arc.getSamplePoints(sampleCount, samples);
    AddPolyline(buffer, samples);
}
} // namespace

CWzGLSHXCache::CWzGLSHXCache() = default;

CWzGLSHXCache::~CWzGLSHXCache() = default;

bool CWzGLSHXCache::ValidateModel(const CWzGsModelImpl* model)
{
    // A record made for another model is dropped, and false tells the caller to Build again.
    if (std::exchange(m_model, model) != model)
        m_data.reset();
    return m_data != nullptr;
}

void CWzGLSHXCache::Build(const CWzShxTextGeometry& text, const CWzGsModelImpl* model, double height)
{
    m_model = model;
    m_text = &text;
    m_glyphExtents = {{text.minX, text.minY, 0.0}, {text.maxX, text.maxY, 0.0}};
    // The cell is the glyph's advance from the pen, which its decorations span. A glyph may reach beyond its cell, and
    // must not be culled while that part is in view.
    const double left = 0.0;
    const double right = text.width;
    m_cell = OdGeExtents3d({left, OdGiTextMetrics::kUnderline * height, 0.0},
                           {right, OdGiTextMetrics::kOverline * height, 0.0})
                 .addExt(m_glyphExtents);

    CWzGsPrimitiveBuffer buffer;
    buffer.SetPrimitiveKind(kWzLines);
    std::span<const OdGePoint3d> points = text.points;
    for (const OdInt32 count : text.counts)
    {
        // A negative count becomes a huge size_t and is refused here too.
        if (std::size_t(count) > points.size())
            throw OdError_InvalidIndex();
        AddPolyline(buffer, points.first(count));
        points = points.subspan(count);
    }
    m_polylineIndexCount = buffer.GetIndices().size();

    for (const CWzShxTextGeometry::Circle& circle : text.circles)
        AddCircle(buffer, circle);
    for (const CWzShxTextGeometry::Arc& arc : text.arcs)
        AddArc(buffer, arc);
    m_shapeIndexCount = buffer.GetIndices().size();

    // All three lines are stored, whichever a text uses, so their places after m_shapeIndexCount
    // are fixed. With 40 polyline indices and one circle of 32 chords the shapes end at 104, and
    // the lines start at 104, 106 and 108.
    for (const DecorationLine& line : kDecorationLines)
        AddPolyline(buffer, std::array{OdGePoint3d(left, line.level * height, 0.0),
                                       OdGePoint3d(right, line.level * height, 0.0)});
    m_data = wzAssembleGroupedData(buffer, model);
}

void CWzGLSHXCache::Draw(CWzGsMetafileContext* context, const OdUInt16* decorations)
{
    if (!m_data || (context->GetActiveNodeStatus() && !context->CheckExtents(m_cell, false)))
        return;

    const double pixelSize = m_glyphExtents.diagonal().length() / context->GetScreenPixelSize();
    const bool showsCurves = m_shapeIndexCount > m_polylineIndexCount && pixelSize >= kTrueCurvePixels;
    // The chords lie behind the polylines, so the shorter range leaves them out. A glyph without
    // strokes has count 0 and makes no draw call.
    if (const std::uint64_t count = showsCurves ? m_polylineIndexCount : m_shapeIndexCount)
        context->DrawGlyphStrokes(*m_data, {0, count}, &m_glyphExtents);
    if (showsCurves)
        DrawTrueCurves(*context, int(std::min(pixelSize, kLargestPixelSize)));

    std::uint64_t first = m_shapeIndexCount;
    for (const DecorationLine& line : kDecorationLines)
    {
        if (decorations && (*decorations & line.bit))
            context->DrawGlyphStrokes(*m_data, {first, kIndicesPerLine}, &m_cell);
        // Steps past a decoration that is not wanted too, or the next would draw the wrong line.
        first += kIndicesPerLine;
    }
}

void CWzGLSHXCache::DrawTrueCurves(CWzGsMetafileContext& context, int pixelSize) const
{
    constexpr OdGsMarker kMarker = CWzGsMetafileContext::kNoMarker;
    for (const CWzShxTextGeometry::Circle& circle : m_text->circles)
        context.DrawCachedCircle({circle.center, 0.0}, circle.radius, OdGeVector3d::kZAxis, pixelSize, kMarker, false);

    for (const CWzShxTextGeometry::Arc& record : m_text->arcs)
    {
        const std::array<OdGePoint3d, 3> points = DefiningPoints(record);
        // The same test as in AddArc, so an arc whose points give no circle is drawn through its
        // three points in both forms.
        if (OdGeCircArc3d arc; arc.trySet(points[0], points[1], points[2]))
            context.DrawCachedArc(arc.center(), arc.radius(), arc.normal(), points[0] - arc.center(),
                                  arc.endAng() - arc.startAng(), pixelSize, kMarker, false);
        else
            context.DrawPolyline(int(points.size()), points.data(), nullptr, nullptr, kMarker);
    }
}
