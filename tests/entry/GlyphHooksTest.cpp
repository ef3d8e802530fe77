/*
 * Draws shells, faces and stroke text from inside a running viewport draw and judges them by the
 * rendered pixels. Each test wraps its drawing in a probe entity, adds that to the document and
 * renders, so the code under test gets a live draw context. The drawings capture test data by
 * reference, so that data must outlive the rendering.
 */
#include "gl/resources/caches/WzGLNodeCache.h"
#include "sdk/gi/CWzGiExtension.h"
#include "sdk/gi/OdGiBaseVectorizer.h"
#include "sdk/gi/OdGiShellData.h"
#include "support/Fixture.h"
#include "views/context/WzGsMetafileContext.h"

using namespace testing;

namespace
{
using Drawing = std::function<void(OdGiViewportDraw*)>;

/// Runs a function in each pass of a draw context, but not for the recorder.
class Probe : public OdDbLine
{
public:
    explicit Probe(Drawing drawing) : m_drawing(std::move(drawing)) {}

private:
    // False asks for a viewport draw as well; without it m_drawing would not run.
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    void subViewportDraw(OdGiViewportDraw* draw) const override
    {
        if (dynamic_cast<CWzGsViewGate*>(draw))
            m_drawing(draw);
    }

    Drawing m_drawing;
};

class GlyphHooks : public RenderFixture
{
protected:
    GlyphHooks() : RenderFixture(DirectPainter())
    {
        // An L with a square hole in its corner.
        m_shell.vertices = {{0, 0, 0},   {100, 0, 0}, {100, 40, 0}, {40, 40, 0}, {40, 100, 0},
                            {0, 100, 0}, {10, 10, 0}, {10, 30, 0},  {30, 30, 0}, {30, 10, 0}};
        m_shell.vertexCount = m_shell.vertices.size();
        // A positive count starts a face and a negative one a hole in it: six corners for the L,
        // then -4 and the four corners of the square.
        m_shell.faceList = {6, 0, 1, 2, 3, 4, 5, -4, 6, 7, 8, 9};
        m_shell.boundBlock.set({0, 0, 0}, {100, 100, 0});
    }

    static OdDbEntityPtr ProbeOf(const Drawing& drawing)
    {
        return OdDbObjectImpl<Probe>::createObject([drawing](OdGiViewportDraw* draw) {
            draw->subEntityTraits().setTrueColor(kRed);
            draw->subEntityTraits().setFillType(kOdGiFillAlways);
            drawing(draw);
        });
    }

    CWzGiExtension& m_hook = *GetWzGiExtension();
    CWzCachedShell m_shell;
};
} // namespace

TEST_F(GlyphHooks, ShellIsCachedOnceForEachModelAndKeepsItsHole)
{
    const Drawing drawShell = [&](OdGiViewportDraw* draw) { EXPECT_TRUE(m_hook.DrawCachedShell(m_shell, draw)); };
    Add(ProbeOf(drawShell));
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(90, 20), kRed), HasColorAt(World(20, 90), kRed),
                                IsBlankAt(World(20, 20), 5), IsBlankAt(World(55, 55), 5)));
    // Holding a reference keeps the first cache alive, so a later cache cannot reuse its address
    // and pass for the same one.
    const OdRxObjectPtr first = m_shell.cache;
    Render();
    EXPECT_EQ(m_shell.cache.get(), first.get());

    OdGiBaseVectorizer foreign;
    EXPECT_FALSE(m_hook.DrawCachedShell(m_shell, static_cast<OdGiWorldDraw*>(&foreign)));
    EXPECT_EQ(m_shell.cache.get(), first.get());

    CWzHostDocument other;
    other.Add(ProbeOf(drawShell));
    // This document has a model of its own, so drawing the same shell here must replace the cache.
    PainterSurface(other, other.Database().currentLayoutId(), false).Render({100, 100});
    EXPECT_NE(m_shell.cache.get(), first.get());
}

TEST_F(GlyphHooks, FacesKeepTheirColoursAndAConcaveQuadItsNotch)
{
    const std::vector<OdGePoint3d> points{{0, 0, 0},    {50, 60, 0},  {100, 0, 0},
                                          {50, 100, 0}, {-100, 0, 0}, {-50, 80, 0}};
    // Four faces: a two-point line, the concave quad in blue (5), a triangle in green (3) and a
    // triangle that exactly fills the notch. The last is invisible, so (50, 30) stays blank unless
    // its visibility is ignored or the quad is filled across its notch.
    const std::vector<OdInt32> faces{2, 0, 1, 4, 0, 1, 2, 3, 3, 4, 0, 5, 3, 0, 2, 1};
    const OdUInt16 colours[] = {2, 5, 3, 1};
    const OdUInt8 visibility[] = {1, 1, 1, 0};
    OdGiFaceData faceData;
    faceData.setColors(colours);
    faceData.setVisibility(visibility);
    Add(ProbeOf([&](OdGiViewportDraw* draw) {
        auto* context = static_cast<CWzGsMetafileContext*>(dynamic_cast<CWzGsViewGate*>(draw)->GetDrawContext());
        OdStaticRxObject<CWzGLNodeCache> cache;
        cache.SetDrawContext(context);
        // The faces use indices up to 5, so two vertices are too few. The same cache must still
        // build properly after the failure.
        EXPECT_THROW(cache.Build(2, points.data(), faces.size(), faces.data(), nullptr, nullptr, nullptr), OdError);
        cache.Build(points.size(), points.data(), faces.size(), faces.data(), nullptr, &faceData, nullptr);
        cache.Draw(context, true, true);
    }));
    EXPECT_THAT(Render(),
                AllOf(HasColorAt(World(50, 80), kBlue), HasColorAt(World(-50, 30), kGreen), IsBlankAt(World(50, 30))));
}

TEST_F(GlyphHooks, StrokesGetTheirDecorationsAndTrueCurvesWhenLarge)
{
    CWzShxTextGeometry glyph;
    glyph.width = glyph.maxX = glyph.maxY = 100;
    glyph.points = {{0, 0, 0}, {0, 100, 0}};
    glyph.counts = {2};
    glyph.circles = {{{50, 80}, 10}};
    glyph.arcs = {{{30, 10}, {50, 30}, {70, 10}}};
    const OdUInt16 decorations = 0x204;
    Add(ProbeOf([&](OdGiViewportDraw* draw) { m_hook.DrawCachedShxText(glyph, draw, 100.0, &decorations); }));
    EXPECT_THAT(Render(),
                AllOf(HasColorAt(World(0, 70), kRed), HasColorAt(World(60, 80), kRed), HasColorAt(World(50, 30), kRed),
                      HasColorAt(World(80, -20), kRed), HasColorAt(World(80, 50), kRed), IsBlankAt(World(80, 120))));

    // Midway between two corners of the chords, which there lie five pixels inside the circle.
    const OdGePoint2d onCircle(50 + 10 * std::cos(OdaPI / 32), 80 + 10 * std::sin(OdaPI / 32));
    // The gap between chord and circle is 10 * (1 - cos(pi / 32)), about 0.048 units. A tolerance
    // of 2 pixels therefore accepts the true curve and rejects the chord.
    LookAt({onCircle.x, onCircle.y}, 100.0);
    EXPECT_THAT(Render(), HasColorAt(World(onCircle.x, onCircle.y), kRed, 2));
}
