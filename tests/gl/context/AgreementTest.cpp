// The samples, compared between the four renderers.

#include "host/WzDocumentWindow.h"
#include "host/WzEntityBuilders.h"
#include "host/WzHostDocument.h"
#include "host/WzHostSession.h"
#include "host/samples/WzSamples.h"
#include "support/Pictures.h"

using namespace testing;

namespace
{
using Builder = std::function<void(CWzHostDocument&)>;

/// Of a new document, so that no renderer profits from what another has cached.
QImage Picture(WzRenderer renderer, const Builder& build, const std::function<void(CWzView&)>& adjust = {})
{
    const CWzHostSession session;
    CWzHostDocument document;
    build(document);
    CWzDocumentWindow window(document, renderer);
    window.ShowOffScreen({1000, 700});
    if (adjust)
        adjust(*window.Device().GetActiveWzView());
    return window.GrabFinished();
}

/// A grid of lines one and two pixels wide, and a square, in red.
void BuildOneBitGrid(CWzHostDocument& document)
{
    constexpr int kEdge = 4000;
    QImage image(kEdge, kEdge, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    const auto ink = [&image](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                image.setPixel(x, y, 1);
    };
    ink({0, 0, 1000, 1000});
    for (int x = 0; x < kEdge; x += 37)
        ink({x, 1200, 1, 2700});
    for (int y = 1200; y < kEdge; y += 53)
        ink({1200, y, 2700, 2});
    document.Add(WzBuild::Image(WzBuild::AddImageDefinition(document.Database(), image), {0, 0}, kEdge, kEdge)
                     .Color(WzBuild::kRed));
    document.Database().setIMAGEFRAME(0);
}

void BuildSheet(CWzHostDocument& document)
{
    WzSamples::BuildPlan(document);
    document.Database().setCurrentLayout(document.Database().findLayoutNamed("Sheet"));
}

/// What is drawn, without its colours and without the surround of a sheet, which is darker in a painter's window.
QImage Ink(const QImage& picture, const QRect& area)
{
    const QImage part = picture.copy(area);
    return QImage(part.createMaskFromColor(part.pixel(0, 0))).convertToFormat(QImage::Format_RGB32);
}
} // namespace

TEST(Renderers, AgreeOnThePlanAndItsSheet)
{
    // The core profile centres dashes on each segment, and the vectorizer starts them at its beginning.
    constexpr int kShiftedDashes = 1200;
    // The painter has TrueType text drawn by the system, and lighter.
    constexpr int kLighterText = 4000;
    // The greys at the edges of the PDF page's lines change with a shift of a fraction of a pixel.
    constexpr QRect kBesideUnderlay(0, 0, 720, 700);
    const std::pair<Builder, QRect> layouts[] = {{WzSamples::BuildPlan, {0, 0, 1000, 700}},
                                                 {BuildSheet, {95, 65, 810, 570}}};
    for (const auto& [build, area] : layouts)
    {
        const QImage fixed = Picture(WzRenderer::GLFixed, build);
        for (const auto& [renderer, strays] :
             {std::pair(WzRenderer::GLGlsl, 50), std::pair(WzRenderer::GLCore, kShiftedDashes)})
        {
            const QImage picture = Picture(renderer, build);
            EXPECT_THAT(picture.copy(kBesideUnderlay), LooksLike(fixed.copy(kBesideUnderlay), strays));
            EXPECT_THAT(Ink(picture, area), LooksLike(Ink(fixed, area), strays));
        }
        EXPECT_THAT(Ink(Picture(WzRenderer::Painter, build), area), LooksLike(Ink(fixed, area), kLighterText));
    }
}

TEST(Renderers, AgreeOnTheSolidsInEveryMode)
{
    for (int index = OdGsView::k2DOptimized; index <= OdGsView::kGouraudShadedWithWireframe; ++index)
    {
        SCOPED_TRACE(index);
        const auto solids = [mode = OdGsView::RenderMode(index)](WzRenderer renderer) {
            return Picture(renderer, WzSamples::BuildSolids, [mode](CWzView& view) { view.setMode(mode); });
        };
        const QImage fixed = solids(WzRenderer::GLFixed);
        EXPECT_THAT(solids(WzRenderer::GLGlsl), LooksLike(fixed, 20));
        EXPECT_THAT(solids(WzRenderer::GLCore), LooksLike(fixed, 20));
        if (index <= OdGsView::kHiddenLine) // The painter has no lights.
            EXPECT_THAT(solids(WzRenderer::Painter), LooksLike(fixed, 40));
    }
}

TEST(Renderers, AgreeOnTheReducedCopiesOfAOneBitImage)
{
    // A fifth and a tenth of a pixel for each of the image's, so that GL draws two levels of reduced copies.
    // Without programs, the ink's share is kept in a texel, as a quarter and in eight bits, and limited before
    // filtering.
    constexpr int kStoredShareTolerance = 12;
    for (const double pixelsPerUnit : {0.2, 0.1})
    {
        SCOPED_TRACE(pixelsPerUnit);
        const auto grid = [pixelsPerUnit](WzRenderer renderer) {
            return Picture(renderer, BuildOneBitGrid, [pixelsPerUnit](CWzView& view) {
                const OdGePoint3d middle(2000, 2000, 0);
                view.setView(middle + OdGeVector3d::kZAxis, middle, OdGeVector3d::kYAxis, 1000 / pixelsPerUnit,
                             700 / pixelsPerUnit);
            });
        };
        const QImage core = grid(WzRenderer::GLCore);
        EXPECT_THAT(grid(WzRenderer::GLGlsl), LooksLike(core));
        EXPECT_THAT(grid(WzRenderer::GLFixed), LooksLike(core, 0, kStoredShareTolerance));
    }
}
