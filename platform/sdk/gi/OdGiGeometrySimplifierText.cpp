/// Text and shapes.
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"
#include "sdk/gi/OdGiTraitsOverride.h"
#include "sdk/gi/conveyor/OdGiPrimitives.h"
#include "sdk/gi/text/OdGiTextLayout.h"

#include <QScopedValueRollback>

// Draws the glyphs of text and shapes as polylines, circles and filled shells. textProc and
// shapeProc each build a drawer for one call, and odgiLayOutText hands it the glyphs one by one.
// draw first sets the glyph's origin, through which the later place calls map points, so that
// order must hold. The mapped points share one buffer, taken from the simplifier and given back at
// the end.
class OdGiGeometrySimplifier::GlyphDrawer
{
public:
    // The simplifier is left with an empty buffer, so a second drawer made while this one lives
    // can't overwrite its points.
    GlyphDrawer(OdGiGeometrySimplifier& sink, const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                const OdGeVector3d* extrusion)
        : m_sink(sink), m_position(position), m_u(u), m_v(v), m_extrusion(extrusion), m_traits(sink.m_drawContext),
          m_points(std::exchange(sink.m_glyphPoints, {}))
    {
    }
    ~GlyphDrawer() { m_sink.m_glyphPoints = std::move(m_points); }
    GlyphDrawer(const GlyphDrawer&) = delete;
    GlyphDrawer& operator=(const GlyphDrawer&) = delete;

    void draw(const OdGiPlacedGlyph& placed)
    {
        m_origin = m_position + m_u * placed.origin.x + m_v * placed.origin.y;
        drawStrokes(placed.glyph.strokes);
        drawOutlines(placed.glyph.shell);
        placed.forEachDecoration([this](std::span<const OdGePoint3d> line) { drawPolyline(line); });
    }

private:
    OdGePoint3d place(const OdGePoint3d& point) const { return m_origin + m_u * point.x + m_v * point.y; }

    // The result is good until the next call, which refills the same buffer.
    const OdGePoint3d* place(std::span<const OdGePoint3d> points)
    {
        m_points.clear();
        for (const OdGePoint3d& point : points)
            m_points.push_back(place(point));
        return m_points.data();
    }

    void drawPolyline(std::span<const OdGePoint3d> points)
    {
        m_sink.polylineProc(OdInt32(points.size()), place(points), nullptr, m_extrusion);
    }

    void drawStrokes(const CWzShxTextGeometry& strokes)
    {
        // The strokes lie end to end in one array: counts 3 and 2 take points 0 to 2, then 3 and
        // 4.
        const OdGePoint3d* points = strokes.points.data();
        for (const OdInt32 count : strokes.counts)
        {
            drawPolyline({points, std::size_t(count)});
            points += count;
        }
        for (const CWzShxTextGeometry::Circle& circle : strokes.circles)
        {
            // Unequal or slanted u and v turn the circle into an ellipse, so both half axes are
            // passed.
            const OdGiConic ring{place(OdGePoint3d(circle.center, 0.0)), m_u * circle.radius, m_v * circle.radius};
            ring.sendAsEllipse(m_sink, nullptr, kOdGiArcSimple, m_extrusion,
                               m_sink.deviationAt(kOdGiMaxDevForCircle, ring.center));
        }
    }

    void drawOutlines(const CWzCachedShell& shell)
    {
        if (shell.faceList.empty())
            return;
        const auto faceListSize = OdInt32(shell.faceList.size());
        // Only a shell without extrusion is filled, and only if the context's fillTtf allows it or
        // there is no context; otherwise its loops are drawn as lines.
        if (!m_extrusion && (!m_sink.m_drawContext || m_sink.m_drawContext->giContext().fillTtf()))
        {
            m_traits.setFilled(true);
            m_sink.shellProc(OdInt32(shell.vertexCount), place(shell.vertices), faceListSize, shell.faceList.data());
            return;
        }
        odgiForEachLoop(faceListSize, shell.faceList.data(), [&](std::span<const OdInt32> loop, bool) {
            OdGePoint3dArray closed;
            // One step past the end repeats the first vertex and closes the line: loop 4, 7, 9
            // becomes 4, 7, 9, 4.
            for (std::size_t i = 0; i <= loop.size(); ++i)
                closed.push_back(shell.vertices[std::size_t(loop[i % loop.size()])]);
            drawPolyline(closed);
        });
    }

    OdGiGeometrySimplifier& m_sink;
    const OdGePoint3d m_position;
    const OdGeVector3d m_u;
    const OdGeVector3d m_v;
    const OdGeVector3d* m_extrusion;
    OdGiTraitsOverride m_traits;
    OdGePoint3d m_origin;
    /// The simplifier's, while the drawer lives.
    std::vector<OdGePoint3d> m_points;
};

void OdGiGeometrySimplifier::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                      const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style,
                                      const OdGeVector3d* extrusion)
{
    if (!style)
        return;
    // Declared before the drawer, so the flag holds until the drawer is gone and then gets its old
    // value back, on an exception too.
    const QScopedValueRollback processingText(m_isProcessingText, true);
    GlyphDrawer drawer(*this, position, u, v, extrusion);
    odgiLayOutText(*style, message, length, raw ? kOdGiRawText : 0U,
                   [&](const OdGiPlacedGlyph& placed) { drawer.draw(placed); });
}

void OdGiGeometrySimplifier::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                       int shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion)
{
    if (!style)
        return;
    const QScopedValueRollback processingText(m_isProcessingText, true);
    GlyphDrawer drawer(*this, position, u, v, extrusion);
    // A shape goes through the same layout as a text of one character, whose code is the shape
    // number.
    const auto character = OdChar(shapeNumber);
    odgiLayOutText(*style, &character, 1, kOdGiShapeText, [&](const OdGiPlacedGlyph& placed) { drawer.draw(placed); });
}
