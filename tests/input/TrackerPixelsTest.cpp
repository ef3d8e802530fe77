// The trackers that paint one-pixel lines in pixel coordinates cover the same pixels in every kind of window, those
// that the raster engine of a painter window covers: a line through a pixel's corner covers that pixel.

#include "input/TrackerFixture.h"
#include "input/trackers/WzQRBDragModeTracker.h"
#include "kernel/WzUserIO.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace testing;
using Drag = CWzQRBDragModeTracker;

namespace
{
using Pixels = std::vector<std::pair<int, int>>;

class TrackerPixels : public EveryWindow
{
protected:
    /// Where the pointer is put: off the middle of the window by a few pixels, so that no symmetry hides a shift.
    QPoint Pointer() const { return Pixel({0, 0}) + QPoint(7, -5); }

    /// The pixels about the pointer, or about another pixel, that differ between two pictures, in order.
    Pixels Between(const QImage& before, const QImage& after, std::optional<QPoint> about = {}) const
    {
        Pixels changed;
        const QRect area = QRect(about.value_or(Pointer()), QSize(1, 1)).adjusted(-kReach, -kReach, kReach, kReach);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    changed.emplace_back(x, y);
        std::ranges::sort(changed);
        return changed;
    }

    /// The pixels of a straight run between two pixels, both included, in a row or a column.
    static void AddRun(Pixels& pixels, const QPoint& from, const QPoint& to)
    {
        for (int y = std::min(from.y(), to.y()); y <= std::max(from.y(), to.y()); ++y)
            for (int x = std::min(from.x(), to.x()); x <= std::max(from.x(), to.x()); ++x)
                pixels.emplace_back(x, y);
    }

    static Pixels Sorted(Pixels pixels)
    {
        std::ranges::sort(pixels);
        pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
        return pixels;
    }

    /// Beyond the crosshair's hairs, which reach thirty pixels.
    static constexpr int kReach = 40;
    /// The pixels between two dots of the rubber band.
    static constexpr int kDotGap = 1;
};

WZ_RUN_IN_EVERY_WINDOW(TrackerPixels);
} // namespace

/// In plan view the crosshair is a horizontal and a vertical hair through the pointer's pixel, from the pick box's
/// edge to thirty pixels out, and the pick box the outline of the square of pixels within its size of the pointer.
TEST_P(TrackerPixels, TheCrosshairAndThePickBoxCoverThePixelsAboutThePointer)
{
    constexpr int kHair = 30;
    const int box = WzSettings().pickBox;
    const QPoint p = Pointer();
    MoveToPixel(p);
    const QImage shown = Screen();
    Pixels expected;
    for (const int side : {-1, 1})
    {
        AddRun(expected, p + QPoint(side * box, 0), p + QPoint(side * kHair, 0));
        AddRun(expected, p + QPoint(0, side * box), p + QPoint(0, side * kHair));
        AddRun(expected, p + QPoint(-box, side * box), p + QPoint(box, side * box));
        AddRun(expected, p + QPoint(side * box, -box), p + QPoint(side * box, box));
    }
    EXPECT_EQ(Between(Overlay(), shown), Sorted(expected));
}

/// A rubber band through the cursor lies in its row or its column.
TEST_P(TrackerPixels, ADragLineThroughTheCursorCoversItsRowOrColumn)
{
    // The band is white.
    Add(Face(Rectangle({-300, -300}, {300, 300})).Color(kBlue));
    const QPoint p = Pointer();
    struct Case
    {
        int mode;
        QPoint from;
        QPoint to;
    };
    for (const auto& [mode, from, to] :
         {Case{Drag::kHorizontalLine, {-kReach, 0}, {kReach, 0}}, Case{Drag::kVerticalLine, {0, -kReach}, {0, kReach}}})
    {
        SCOPED_TRACE(mode);
        ASSERT_EQ(Input().SetDragMode(Drag::kNoDrag, nullptr, nullptr), kWzNormal);
        MoveToPixel(p);
        const QImage plain = Overlay();
        ASSERT_EQ(Input().SetDragMode(mode, nullptr, nullptr), kWzNormal);
        MoveToPixel(p + QPoint(1, 1));
        MoveToPixel(p);
        Pixels expected;
        AddRun(expected, p + from, p + to);
        // The band is dotted, and each engine spaces its dots its own way; they lie on the stroke and reach its ends.
        const Pixels band = Between(plain, Overlay());
        ASSERT_FALSE(band.empty());
        EXPECT_TRUE(std::ranges::includes(expected, band)) << PrintToString(band);
        const auto isNear = [](const auto& pixel, const auto& end) {
            return std::abs(pixel.first - end.first) <= kDotGap && std::abs(pixel.second - end.second) <= kDotGap;
        };
        EXPECT_TRUE(isNear(band.front(), expected.front()) && isNear(band.back(), expected.back()))
            << PrintToString(band);
    }
}

/// A site plan in a national grid at a millimetre to a pixel, and a small part far out: the crosshair and the pick box
/// stay on the pointer's pixels, and the rubber line from a base point runs from its pixel to the pointer's.
TEST_P(TrackerPixels, FarFromTheOriginAndFineTheCrosshairAndTheRubberLineKeepToTheirPixels)
{
    const struct
    {
        OdGeVector3d offset;
        double unit;
    } placements[] = {{{500000, 5000000, 0}, 1e-3}, {{32500000, 5800000, 0}, 1e-4}, {{1e6, 1e6, 0}, 1e-6}};
    constexpr int kHair = 30;
    const int box = WzSettings().pickBox;
    for (const auto& [offset, unit] : placements)
    {
        SCOPED_TRACE(testing::Message() << "at " << offset.x << " with " << unit << " to a pixel");
        View().setView(OdGePoint3d::kOrigin + offset + OdGeVector3d::kZAxis, OdGePoint3d::kOrigin + offset,
                       OdGeVector3d::kYAxis, 400 * unit, 300 * unit);
        SaveCamera();
        const QPoint p = Pixel(OdGePoint3d::kOrigin + offset) + QPoint(7, -5);
        MoveToPixel(p);
        const QImage shown = Screen();
        Pixels expected;
        for (const int side : {-1, 1})
        {
            AddRun(expected, p + QPoint(side * box, 0), p + QPoint(side * kHair, 0));
            AddRun(expected, p + QPoint(0, side * box), p + QPoint(0, side * kHair));
            AddRun(expected, p + QPoint(-box, side * box), p + QPoint(box, side * box));
            AddRun(expected, p + QPoint(side * box, -box), p + QPoint(side * box, box));
        }
        EXPECT_EQ(Between(Overlay(), shown, p), Sorted(expected));

        // A base point level with the pointer, to its left beyond the crosshair's hairs.
        const OdGePoint3d base = OdGePoint3d(-50.3 * unit, 0, 0) + offset;
        const QPoint level(p.x(), Pixel(base).y());
        MoveToPixel(level);
        const QImage plain = Overlay();
        Request({}, base);
        MoveToPixel(level + QPoint(1, 1));
        MoveToPixel(level);
        const QImage banded = Overlay();
        // The band is dotted: every other pixel or so of the pointer's row, and none of the rows beside it.
        const auto changedIn = [&](int y) {
            int changed = 0;
            for (int x = Pixel(base).x() + 2; x <= level.x() - kHair - 2; ++x)
                changed += plain.pixel(x, y) != banded.pixel(x, y) ? 1 : 0;
            return changed;
        };
        const int length = level.x() - kHair - Pixel(base).x() - 3;
        EXPECT_GT(changedIn(level.y()), length / 3);
        EXPECT_EQ(changedIn(level.y() - 1) + changedIn(level.y() + 1), 0);
        Input().CancelRequest();
    }
}
