/*
 * Checks colour-shaded triangles at three levels: the rasteriser alone, shells drawn through the
 * painter, and shells drawn with OpenGL. The rasteriser tests call DrawTriangle on an 8 by 8
 * image, either on its pixels or through a QPainter, and expect the same result from both. The
 * Gradients tests send whole shells through both of the painter's roads. Expected colours are
 * interpolated between the corners and cut down to whole numbers, except in the OpenGL test.
 */
#include "painter/PainterFixture.h"
#include "painter/WzGradients.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

using testing::AllOf;

namespace
{
using Gradients = PainterTest;

QImage Rasterise(const std::array<QPointF, 3>& corners, const std::array<QColor, 3>& colors, bool onPainter,
                 QImage::Format format = QImage::Format_RGB32)
{
    QImage image(8, 8, format);
    image.fill(Qt::white);
    // The painter is begun only when asked for; otherwise the else branch works on the image
    // directly. Its scope ends with the if statement, so it has finished before the image is
    // returned.
    if (QPainter painter; onPainter && painter.begin(&image))
        CWzGDIContext::DrawTriangle(&painter, {}, corners.data(), colors.data());
    else
        CWzGDIContext::DrawTriangle(image, {}, corners.data(), colors.data());
    return image;
}

/// A shell none of whose edges is visible.
class EdgelessShell : public OdDbShell
{
protected:
    void drawFaces(OdGiWorldGeometry& geometry, const OdGiFaceData& faces, const OdGiVertexData* colors) const override
    {
        // One flag per vertex is enough for a single triangle, which has as many edges as
        // vertices. A shell with more edges needs a longer array, because the flags are read per
        // edge.
        const std::vector<OdUInt8> hidden(vertices().size(), kOdGiInvisible);
        OdGiEdgeData edges;
        edges.setVisibility(hidden.data());
        const OdInt32Array loops = faceList();
        geometry.shell(OdInt32(vertices().size()), vertices().data(), OdInt32(loops.size()), loops.data(), &edges,
                       &faces, colors);
    }
};
} // namespace

WZ_RUN_ON_BOTH_ROADS(Gradients);

TEST(Rasteriser, FillsExactlyItsPixelsAndTruncatesChannels)
{
    const std::array<QPointF, 3> corners{{{0, 0}, {4, 0}, {0, 4}}};
    for (const bool onPainter : {false, true})
    {
        const QImage red = Rasterise(corners, {Qt::red, Qt::red, Qt::red}, onPainter);
        // A pixel counts when its centre is inside or on the slanted side: the centre of (0, 3) is
        // (0.5, 3.5), exactly on it. That makes 4 + 3 + 2 + 1 = 10 red pixels.
        for (int y = 0; y < red.height(); ++y)
            for (int x = 0; x < red.width(); ++x)
                EXPECT_EQ(red.pixel(x, y), x + y < 4 ? 0xFFFF0000 : 0xFFFFFFFF) << x << ", " << y;

        const QImage ramp = Rasterise(corners, {Qt::black, Qt::red, Qt::black}, onPainter);
        // Red climbs from 0 at x = 0 to 255 at x = 4, and is taken at the pixel's left edge: x = 1
        // gives 63.75, cut to 63.
        for (const auto& [x, level] : {std::pair(0, 0), {1, 63}, {2, 127}, {3, 191}})
            EXPECT_EQ(qRed(ramp.pixel(x, 0)), level);
    }
}

TEST(Rasteriser, CopesWithWhatItCannotDraw)
{
    const std::array<QColor, 3> red{Qt::red, Qt::red, Qt::red};
    // In turn: a triangle without area, a corner that is not a number, and an image format that is
    // not drawn on. Each must leave the page white.
    EXPECT_THAT(Rasterise({{{0, 2}, {4, 2}, {7, 2}}}, red, false), IsBlank());
    EXPECT_THAT(Rasterise({{{0, 0}, {NAN, 0}, {0, 4}}}, red, false), IsBlank());
    EXPECT_THAT(Rasterise({{{0, 0}, {4, 0}, {0, 4}}}, red, false, QImage::Format_RGB16), IsBlank());
    // These corners are far beyond the range of int, yet the triangle covers the page, so all 8 *
    // 8 pixels must be red.
    EXPECT_EQ(CountPixels(Rasterise({{{-1e15, -1e15}, {1e15, -1e15}, {0, 1e15}}}, red, true), kRed), 64);
}

TEST_P(Gradients, LargeShellShadesSmoothlyAtAnyZoom)
{
    Resize(3100, 1600);
    Add(Face({{-1500, -750}, {1500, -750}, {-1500, 750}}, {kBlack, kRed, kBlue}));
    const QImage picture = Render();
    // Red grows along x and blue along y. At x = -1400 red is 100 * 255 / 3000 = 8.5, cut to 8;
    // blue stays 50 * 255 / 1500 = 8 along the whole row.
    for (int x = -1400; x < 1200; x += 100)
        EXPECT_THAT(picture, HasColorAt(World(x, -700), {std::uint8_t((x + 1500) * 255 / 3000), 0, 8}, 0));
    EXPECT_THAT(picture, IsBlankAt(World(750, 375), 300));

    Resize(400, 300);
    LookAt({-750, -375}, 1000);
    // At the view's centre red is 750 * 255 / 3000 and blue 375 * 255 / 1500, both 63.75. The zoom
    // is so close that one level fills the picture.
    EXPECT_EQ(CountPixels(Render(), {63, 0, 63}), 400 * 300);
}

TEST_P(Gradients, ShellLeavesWhatLiesUnderItsBoundingRectangle)
{
    Painter().Device().SetUsePlotTransparency(false);
    Add(Face({{0, 0}, {100, 0}, {0, 100}}, {kRed, kRed, kRed}));
    QImage page = BlankPage();
    page.fill(Qt::green);
    QPainter painter(&page);
    RenderOn(painter);
    // (80, 80) is inside the shell's bounding square but beyond its slanted side x + y = 100, so
    // the page's green must survive there.
    EXPECT_THAT(page, AllOf(HasColorAt(World(20, 20), kRed, 0), HasColorAt(World(80, 80), kGreen, 0)));
}

TEST_P(Gradients, ShellWithoutVisibleEdgesIsStillFilled)
{
    const auto shell = [] {
        return Entity<OdDbShell>(OdDbObjectImpl<EdgelessShell>::createObject())
            .With(&OdDbShell::setShell, OdGePoint3dArray{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, OdInt32Array{3, 0, 1, 2})
            .With(&OdDbShell::setVertexColors, OdArray<OdCmEntityColor>{kRed, kRed, kRed})
            .With(&OdDbShell::setFilled, true);
    };
    Add(shell());
    EXPECT_THAT(Render(), HasColorAt(World(20, 20), kRed, 0));
}

TEST_P(Gradients, UnfilledShellWithVertexColorsShowsItsEdges)
{
    Add(Face(Rectangle({0, 0}, {100, 100}), {kRed, kRed, kRed, kRed}).With(&OdDbShell::setFilled, false).Color(kRed));
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(50, 0), kRed), IsBlankAt(World(30, 50))));
}

TEST(GLGradients, ShadesAShellInTheCallersContext)
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    // The context must be current before the framebuffer object is made and before any gl call.
    ASSERT_TRUE(context.create() && context.makeCurrent(&surface));
    QOpenGLFramebufferObject target(100, 100);
    target.bind();
    glViewport(0, 0, 100, 100);

    const OdGePoint3d corners[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const OdInt32 face[] = {4, 0, 1, 2, 3};
    const OdCmEntityColor colors[] = {kRed, kBlue, kBlue, kRed};
    OdGiVertexData vertexData;
    vertexData.setTrueColors(colors);
    CWzGLGradients(255).shellProc(4, corners, 5, face, nullptr, nullptr, &vertexData);
    // The square fills the target, so pixel 25 is a quarter of the way from red to blue: 0.75 *
    // 255 = 191 red and 64 blue.
    EXPECT_THAT(target.toImage(), AllOf(HasColorAt({25, 50}, {191, 0, 64}), HasColorAt({75, 50}, {64, 0, 191})));
}
