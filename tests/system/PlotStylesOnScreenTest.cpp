// Plot styles that a layout shows on the screen: every renderer draws the pens of its table.

#include "sdk/db/views/OdDbLayout.h"
#include "support/Fixture.h"
#include "views/plotstyles/WzPlotStyleCache.h"

#include <QFile>
#include <QTemporaryDir>

#include <numeric>

namespace
{
std::vector<Renderer> RenderersAndPainterWindow()
{
    std::vector renderers = AllRenderers();
    renderers.push_back(WindowRenderer(WzRenderer::Painter));
    return renderers;
}

class PlotStylesOnScreen : public EveryRenderer
{
protected:
    ~PlotStylesOnScreen() override { CWzPlotStyleCache::GetCache()->Reset(); }

    /// Model space shows the pens of a colour-dependent table, on a device made after the table was chosen, since a
    /// device reads its table once.
    void ShowPens(const QByteArray& pens)
    {
        QFile file(m_folder.filePath("pens.ctb"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plotstyles color\n" + pens + "\n");
        file.close();
        WzSettings().plotStyleFolder = m_folder.path() + '/';
        Edit<OdDbLayout>(Database().modelLayoutId())->setCurrentStyleSheet("pens.ctb");
        Edit<OdDbLayout>(Database().modelLayoutId())->setShowPlotStyles(true);
        ShowAfresh();
    }

    /// The share of a level line's pixels, from its first ink to its last, that are inked.
    double InkedShareAlong(const QImage& picture, const At& from, const At& to) const
    {
        const QPoint start = World(from.x, from.y);
        const std::vector<int> runs =
            RunsInRow(picture.copy(start.x(), start.y(), World(to.x, to.y).x() - start.x(), 1), 0);
        int inked = 0;
        for (std::size_t i = 0; i < runs.size(); i += 2)
            inked += runs[i];
        return double(inked) / std::reduce(runs.begin(), runs.end());
    }

    QTemporaryDir m_folder;
};
INSTANTIATE_TEST_SUITE_P(, PlotStylesOnScreen, testing::ValuesIn(RenderersAndPainterWindow()),
                         testing::PrintToStringParamName());
} // namespace

TEST_P(PlotStylesOnScreen, DashedAndDottedLinetypesInkTheirDashesAndLeaveTheirGaps)
{
    ShowPens("1 linetype=1\n2 linetype=2");
    Add(Line({-150, 50}, {150, 50}).Color(1));
    Add(Line({-150, -50}, {150, -50}).Color(2));
    const QImage picture = Render();
    EXPECT_GT(InkedShareAlong(picture, {-140, 50}, {140, 50}), 0.5) << "dashes";
    EXPECT_LT(InkedShareAlong(picture, {-140, -50}, {140, -50}), 0.3) << "dots";
}

TEST_P(PlotStylesOnScreen, APatternedFillKeepsItsPatternAcrossTheWholeArea)
{
    ShowPens("1 fill=65");
    Add(Hatch(Rectangle({-150, -100}, {150, 100})).Color(1));
    const QImage picture = Render();
    // A fill pattern repeats every few pixels, wherever the fill's pieces meet.
    constexpr int kRepeat = 8;
    const QRect inside(World(-140, 90), World(140, -90));
    int strays = 0;
    for (int y = inside.top(); y < inside.bottom() - kRepeat; ++y)
        for (int x = inside.left(); x < inside.right() - kRepeat; ++x)
            strays += picture.pixel(x, y) != picture.pixel(x + kRepeat, y + kRepeat);
    EXPECT_EQ(strays, 0);
    // A fill drawn whole, or not at all, would repeat as well; the painters fill a plot-style pattern whole.
    if (GetParam().usesOpenGL)
    {
        const int inked = CountPixels(picture.copy(inside), kRed);
        EXPECT_GT(inked, 0);
        EXPECT_LT(inked, inside.width() * inside.height() / 2);
    }
}

TEST_P(PlotStylesOnScreen, ThickLinesAndCurvesKeepTheDashesOfTheirPlotStyle)
{
    // A pen of a millimetre is some pixels thick.
    ShowPens("1 linetype=1 lineweight=1.0");
    Database().setLWDISPLAY(true);
    constexpr double kLineY = 100;
    constexpr double kRadius = 70;
    const At center(0, -30);
    Add(Line({-150, kLineY}, {150, kLineY}).Color(1));
    Add(Circle(center, kRadius).Color(1));
    const QImage picture = Render();

    constexpr int kThin = 2;
    const std::vector<int> across = RunsInColumn(picture, World(-145, 0).x());
    ASSERT_FALSE(across.empty());
    EXPECT_GT(across.front(), kThin) << "thickness";
    const double share = InkedShareAlong(picture, {-150, kLineY}, {150, kLineY});
    EXPECT_GT(share, 0.4);
    EXPECT_LT(share, 0.9);

    // Around the middle of the ring, a gap is where the background shows.
    constexpr int kSteps = 720;
    int gaps = 0;
    bool inked = true;
    for (int step = 0; step <= kSteps; ++step)
    {
        const double angle = Oda2PI * step / kSteps;
        const bool isInk = picture.pixel(World(center.x + kRadius * std::cos(angle),
                                               center.y + kRadius * std::sin(angle))) != picture.pixel(0, 0);
        gaps += inked && !isInk;
        inked = isInk;
    }
    EXPECT_GE(gaps, 2);
}

TEST_P(PlotStylesOnScreen, AFillPatternLeavesThickLinesAndPointsWhole)
{
    // The pattern is for the areas that the pen fills; a line or a point of that pen stays solid however thick it is.
    ShowPens("1 fill=65 lineweight=2.0");
    Database().setLWDISPLAY(true);
    Add(Line({-150, 50}, {150, 50}).Color(1));
    Add(Point({0, -50}).Color(1));
    const QImage picture = Render();
    for (const QRect& area : {QRect(World(-190, 90), World(190, 10)), QRect(World(-40, -10), World(40, -90))})
    {
        const QImage part = PartOf(picture, area);
        const QRect ink = InkBox(part);
        ASSERT_GT(ink.height(), 2);
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            EXPECT_EQ(RunsInRow(part, y).size(), 1) << "row " << y;
    }
}

TEST_P(PlotStylesOnScreen, DashesRunOnAcrossTheVerticesOfAPolyline)
{
    // Its segments are shorter than a dash: dashes that began afresh at each vertex would leave no gap.
    ShowPens("1 linetype=1\n2 linetype=1 lineweight=1.0");
    Database().setLWDISPLAY(true);
    constexpr double kSegment = 8;
    constexpr double kThinY = 60;
    constexpr double kThickY = -60;
    for (const auto& [color, y] : {std::pair(1, kThinY), std::pair(2, kThickY)})
    {
        Outline vertices;
        for (double x = -150; x <= 150; x += kSegment)
            vertices.push_back({x, y});
        Add(Polyline(vertices).Color(color));
    }
    const QImage picture = Render();
    EXPECT_LT(InkedShareAlong(picture, {-150, kThickY}, {150, kThickY}), 0.9) << "thick";
    // OpenGL's own stipple begins afresh with each segment of a batch of thin lines.
    if (!GetParam().usesOpenGL)
        EXPECT_LT(InkedShareAlong(picture, {-150, kThinY}, {150, kThinY}), 0.9) << "thin";
}

TEST_P(PlotStylesOnScreen, EachEntityStartsTheDashesOfItsPlotStyleAfresh)
{
    // The first line ends where a gap begins: a second line that ran on from it would begin with that gap.
    ShowPens("1 linetype=1");
    constexpr double kStart = -150;
    constexpr double kJoint = -133;
    constexpr double kEnd = 150;
    constexpr double kLooseY = 80;
    constexpr double kBlockY = 0;
    constexpr double kAloneY = -80;
    Add(Line({kStart, kLooseY}, {kJoint, kLooseY}).Color(1));
    Add(Line({kJoint, kLooseY}, {kEnd, kLooseY}).Color(1));
    const OdDbObjectId block = AddBlock(
        Database(), "Joined", {Line({kStart, 0}, {kJoint, 0}).Color(1), Line({kJoint, 0}, {kEnd, 0}).Color(1)});
    Add(Insert(block, {0, kBlockY}));
    Add(Line({kJoint, kAloneY}, {kEnd, kAloneY}).Color(1));
    const QImage picture = Render();

    // Past the cap of the first line, where the second begins as it would alone.
    const auto isInked = [&](double x, double y) { return picture.pixel(World(x, y)) != picture.pixel(0, 0); };
    for (const double x : {kJoint + 3, kJoint + 5})
    {
        const bool alone = isInked(x, kAloneY);
        EXPECT_EQ(isInked(x, kLooseY), alone) << "loose lines, at " << x;
        EXPECT_EQ(isInked(x, kBlockY), alone) << "lines of a block, at " << x;
    }
}
