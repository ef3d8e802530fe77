// What a window shows, and the pictures taken of it, on a screen with more than one pixel to each of the desktop's.
// These tests hold at any density; the suite runs them again with QT_SCALE_FACTOR set.

#include "commands/WzRenderBaseGate.h"
#include "devices/windows/WzOverallWindowGLPrivateNew.h"
#include "host/input/WzHostInputManager.h"
#include "input/SpyTracker.h"
#include "support/Fixture.h"

using namespace testing;

namespace
{
class DensePixels : public WithParamInterface<Renderer>, public RenderFixture
{
protected:
    DensePixels() : RenderFixture(GetParam()) {}

    qreal PixelRatio() const { return Window().Canvas().devicePixelRatioF(); }
    /// What the picture covers on the screen.
    static QSizeF ScreenSizeOf(const QImage& picture) { return QSizeF(picture.size()) / picture.devicePixelRatio(); }

    /// A square in each corner of the window, so that a picture that is cut or shifted loses one.
    void AddCornerSquares()
    {
        for (const auto& [x, y, color] : m_corners)
            Add(Face(Rectangle({x - 10, y - 10}, {x + 10, y + 10})).Color(color));
    }
    Matcher<const QImage&> ShowsTheCornerSquares() const
    {
        std::vector<Matcher<const QImage&>> squares;
        for (const auto& [x, y, color] : m_corners)
            squares.push_back(HasColorAt(World(x, y), color, 0));
        return AllOfArray(squares);
    }

private:
    struct Corner
    {
        double x, y;
        OdCmEntityColor color;
    };
    const std::array<Corner, 4> m_corners{
        {{-180, 130, kRed}, {180, 130, kGreen}, {-180, -130, kBlue}, {180, -130, kYellow}}};
};

/// The OpenGL widget alone makes thumbnails.
class DensePixelsOfTheWidget : public DensePixels
{
protected:
    CWzOverallWindowGLPrivateNew& Widget() const
    {
        return dynamic_cast<CWzOverallWindowGLPrivateNew&>(Window().Canvas());
    }
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, DensePixelsOfTheWidget, Values(WindowRenderer(WzRenderer::GLCore)),
                         PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, DensePixels,
                         Values(WindowRenderer(WzRenderer::Painter), WindowRenderer(WzRenderer::GLCore),
                                WindowRenderer(WzRenderer::GLGlsl), WindowRenderer(WzRenderer::GLFixed)),
                         PrintToStringParamName());

TEST_P(DensePixels, TheScreenPictureHoldsTheWholeWindowAtTheScreensResolution)
{
    AddCornerSquares();
    ASSERT_THAT(Render(), ShowsTheCornerSquares());

    QImage picture;
    Window().Device().GetScreenPicture(picture);
    EXPECT_EQ(picture.devicePixelRatio(), PixelRatio());
    EXPECT_EQ(ScreenSizeOf(picture), QSizeF(400, 300));
    EXPECT_THAT(picture, ShowsTheCornerSquares());
}

TEST_P(DensePixels, TheScreenPictureOfANarrowWindowIsFilledToItsEdges)
{
    // At a density of one and a half, each side of such a window rounds to whole pixels of the screen by a share of
    // its length that differs much from the other's.
    Add(Face(Rectangle({-1000, -1000}, {1000, 1000})).Color(kBlue));
    for (const QSize size : {QSize(3, 400), QSize(400, 3), QSize(401, 5)})
    {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        Resize(size.width(), size.height());
        Render();
        QImage picture;
        Window().Device().GetScreenPicture(picture);
        EXPECT_EQ(CountPixels(picture, kBlue), picture.width() * picture.height());
    }
}

TEST_P(DensePixels, TheTrackerPictureCoversTheWholeWindow)
{
    CWzHostInputManager input(m_document);
    SpyTracker kept(input);
    SpyTracker live(input);
    const auto drawsSquares = [](const OdCmEntityColor& color, double y) {
        return [color, y](CWzTrackerContext& context) {
            for (const double x : {-180.0, 180.0})
                context.DrawDrawable(Face(Rectangle({x - 10, y - 10}, {x + 10, y + 10})).Color(color), true,
                                     CWzViewDrawInfo::kNoDecoration);
        };
    };
    kept.onDraw = drawsSquares(kRed, 130);
    live.onDraw = drawsSquares(kBlue, -130);
    input.CacheMe(&kept, true, 0);
    Render();

    QImage trackers;
    ASSERT_TRUE(GetWzRenderBaseGate()->GetTrackerPicture(&Window().Device(), trackers, 0));
    EXPECT_EQ(ScreenSizeOf(trackers), QSizeF(400, 300));
    EXPECT_THAT(trackers, AllOf(HasColorAt(World(-180, 130), kRed, 0), HasColorAt(World(180, 130), kRed, 0),
                                HasColorAt(World(-180, -130), kBlue, 0), HasColorAt(World(180, -130), kBlue, 0)));
}

TEST_P(DensePixelsOfTheWidget, AThumbnailHasAPixelForEachOfItsOwnAndLosesNoThinLine)
{
    // Lines one pixel wide on neighbouring rows and columns, so that a thumbnail that drops some of the pixels that
    // it was drawn with loses one of them.
    std::vector<std::pair<QPoint, OdCmEntityColor>> lines;
    for (int i = 0; i < 4; ++i)
    {
        const double offset = 20.5 * i + 0.5;
        Add(Line({-150, -offset}, {150, -offset}).Color(kBlue));
        Add(Line({offset, -120}, {offset, 120}).Color(kGreen));
        lines.emplace_back(World(-100, -offset), kBlue);
        lines.emplace_back(World(offset, 100), kGreen);
    }
    Render();

    for (const int width : {400, 200})
    {
        SCOPED_TRACE(width);
        const QImage thumbnail = Widget().getThumbnail(width, 1);
        ASSERT_EQ(thumbnail.size(), QSize(400, 300) * width / 400);
        EXPECT_EQ(thumbnail.devicePixelRatio(), 1.0);
        for (const auto& [pixel, color] : lines)
            EXPECT_THAT(thumbnail, HasColorAt(pixel * width / 400, color));
    }
}

TEST_P(DensePixels, EveryPixelOfTheWindowIsDrawnWhateverItsSize)
{
    // Sizes whose pixels, at a density of one and a half, are not a whole number of the screen's.
    Add(Face(Rectangle({-1000, -1000}, {1000, 1000})).Color(kBlue));
    for (const QSize size : {QSize(333, 211), QSize(145, 159), QSize(299, 311), QSize(401, 301)})
    {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        Resize(size.width(), size.height());
        const QImage picture = Render();
        EXPECT_EQ(CountPixels(picture, kBlue), picture.width() * picture.height());
    }
}

TEST_P(DensePixels, APanThatRedrawsOnlyTheUncoveredStripsShowsWhatAFreshPictureDoes)
{
    for (int i = -40; i <= 40; ++i)
        Add(Line({7.0 * i, -200}, {7.0 * i + 3, 200}).Color(i % 2 ? kRed : kBlue));
    for (const QSize size : {QSize(333, 211), QSize(401, 301)})
    {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        Resize(size.width(), size.height());
        Render();
        for (const OdGeVector3d pan : {OdGeVector3d(11, 0, 0), OdGeVector3d(0, -13, 0), OdGeVector3d(-17, 5, 0)})
        {
            View().SetPanMode(true);
            View().dolly(pan);
            const QImage panned = Render();
            View().SetPanMode(false);
            View().invalidate();
            EXPECT_THAT(panned, LooksLike(Render()));
        }
    }
}
