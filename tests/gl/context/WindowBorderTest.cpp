// Geometry that lies exactly on the border of the window.

#include "support/Fixture.h"

#include <optional>

namespace
{
constexpr double kPixelsPerUnit = 2.5;
/// Views whose middles are a hundredth of a unit apart, so that single precision rounds the border of each a little
/// otherwise, now just inside the window and now just outside.
constexpr int kViewCount = 40;
constexpr double kViewStep = 0.01;

class WindowBorder : public EveryRenderer
{
protected:
    /// Whether the top row shows ink in the middle of the window.
    bool TopRowIsInked()
    {
        const QImage picture = Render();
        const QRgb color = picture.pixel(picture.width() / 2, 0);
        return qRed(color) != qGreen(color);
    }
};
} // namespace

TEST_P(WindowBorder, LineOnTheTopBorderShowsAlikeWhereverTheViewLies)
{
    std::optional<bool> firstInked;
    for (int view = 0; view < kViewCount; ++view)
    {
        const At middle{view * kViewStep, -view * kViewStep};
        LookAt(middle, kPixelsPerUnit);
        const double top = middle.y + View().fieldHeight() / 2;
        const OdDbObjectId line = Add(Line({middle.x - 50, top}, {middle.x + 50, top}).Color(kRed));
        const bool inked = TopRowIsInked();
        Erase(line);
        if (!firstInked)
            firstInked = inked;
        ASSERT_EQ(inked, *firstInked) << "with the middle at " << middle.x << ", " << middle.y;
    }
}

INSTANTIATE_TEST_SUITE_P(, WindowBorder, testing::Values(WindowRenderer(WzRenderer::GLCore)),
                         testing::PrintToStringParamName());
