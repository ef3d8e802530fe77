// Pictures of the bitmap device that are larger than QPainter's raster engine reaches.

#include "support/Fixture.h"

using namespace testing;

namespace
{
/// Past this column or row the raster engine lights no pixel of an image by itself.
constexpr int kPainterReach = 32767;

class LargePicture : public WithParamInterface<Renderer>, public RenderFixture
{
protected:
    LargePicture() : RenderFixture(GetParam()) {}

    /// One unit to a pixel, with the origin in the lower left corner.
    void ShowPixels(const QSize& size)
    {
        Resize(size.width(), size.height());
        LookAt({size.width() / 2.0, size.height() / 2.0});
    }
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, LargePicture, Values(DirectPainter(), CachedPainter()), PrintToStringParamName());

TEST_P(LargePicture, IsDrawnWholeAndWithoutSeamsPastWhatThePainterReaches)
{
    constexpr int kLength = 40000;
    constexpr int kBreadth = 8;
    Add(Face(Rectangle({-10, -10}, {kLength + 10, kLength + 10})).Color(kBlue));
    // Along the middle of each picture, from end to end.
    Add(Line({0.5, kBreadth / 2 + 0.5}, {kLength - 0.5, kBreadth / 2 + 0.5}).Color(kRed));
    Add(Line({kBreadth / 2 + 0.5, 0.5}, {kBreadth / 2 + 0.5, kLength - 0.5}).Color(kRed));
    for (const QSize size : {QSize(kLength, kBreadth), QSize(kBreadth, kLength)})
    {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        ShowPixels(size);
        const QImage picture = Render();
        ASSERT_EQ(picture.size(), size);
        EXPECT_EQ(CountPixels(picture, kBlue) + CountPixels(picture, kRed), kLength * kBreadth);
        for (const double along : {100.5, kPainterReach / 2 - 0.5, kPainterReach / 2 + 0.5, kPainterReach - 0.5,
                                   kPainterReach + 0.5, kLength - 100.5})
        {
            const bool isWide = size.width() > size.height();
            const QPoint onLine = isWide ? World(along, kBreadth / 2 + 0.5) : World(kBreadth / 2 + 0.5, along);
            EXPECT_THAT(picture, HasColorAt(onLine, kRed, 0)) << along;
        }
    }
}
