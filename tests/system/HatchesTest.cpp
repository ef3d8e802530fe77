// What every renderer makes of hatches whose loops come as another program may write them.

#include "support/Fixture.h"

using testing::AllOf;

namespace
{
struct LoopsCase
{
    std::string name;
    std::vector<OdGePoint2dArray> loops;
    std::vector<At> inside;
    std::vector<At> outside;
};

OdGePoint2dArray Box2d(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

Entity<OdDbHatch> HatchOfLoops(const std::vector<OdGePoint2dArray>& loops)
{
    const Entity<OdDbHatch> hatch;
    for (const OdGePoint2dArray& loop : loops)
        hatch->appendLoop(OdDbHatch::kDefault, loop);
    return hatch;
}

/// The painter window too, which vectorises each entity afresh and draws the hatch from the hatch's own cache.
std::vector<Renderer> RenderersAndPainterWindow()
{
    std::vector renderers = AllRenderers();
    renderers.push_back(WindowRenderer(WzRenderer::Painter));
    return renderers;
}
} // namespace

class Hatches : public EveryRenderer
{
};

class HatchesAlsoInAPainterWindow : public EveryRenderer
{
};

/// A point is inside when a ray from it crosses the loops an odd number of times, whether they nest, overlap or
/// touch; the fill that stands in for a pattern too fine to draw must show the same inside as the pattern.
TEST_P(Hatches, AFillIsInsideItsLoopsByTheEvenOddRule)
{
    const LoopsCase cases[] = {
        {"OverlappingLoops",
         {Box2d(-60, -40, 20, 40), Box2d(-20, -20, 60, 60)},
         {{-40, 0}, {40, 50}},
         {{0, 10}, {-80, 0}}},
        {"IslandTouchingAtItsRepeatedFirstVertex",
         {Box2d(-60, -60, 60, 60), {{-60, 0}, {-60, 0}, {0, -30}, {0, 30}}},
         {{40, 0}, {-40, 40}},
         {{-20, 0}}},
        {"IslandWhoseFirstEdgeLiesOnTheOuterLoop",
         {Box2d(-60, -60, 60, 60), {{-60, -20}, {-60, 20}, {-20, 20}, {-20, -20}}},
         {{40, 0}, {-40, 40}},
         {{-40, 0}}},
    };
    for (const LoopsCase& loopsCase : cases)
    {
        SCOPED_TRACE(loopsCase.name);
        const OdDbObjectId hatch = Add(HatchOfLoops(loopsCase.loops).Color(kBlue));
        const QImage picture = Render();
        for (const At& point : loopsCase.inside)
            EXPECT_THAT(picture, HasColorAt(World(point.x, point.y), kBlue, 0)) << point.x << ", " << point.y;
        for (const At& point : loopsCase.outside)
            EXPECT_THAT(picture, IsBlankAt(World(point.x, point.y), 5)) << point.x << ", " << point.y;
        Erase(hatch);
    }
}

/// A boundary that runs out along a line and back again encloses nothing there, whichever way the pattern crosses it.
TEST_P(Hatches, APatternLeavesNoInkWhereItsLoopsDoubleBackOnThemselves)
{
    const std::pair<std::string, std::vector<OdGePoint2dArray>> cases[] = {
        {"SpikeOutOfASquare", {{{-150, -50}, {-50, -50}, {-50, 0}, {80, 30}, {-50, 0}, {-50, 50}, {-150, 50}}}},
        {"SquareAndALoopWithoutArea", {Box2d(-150, -50, -50, 50), {{-20, -60}, {30, -40}, {130, 0}}}},
    };
    const QRect square(World(-150, 50), World(-50, -50));
    for (const auto& [name, loops] : cases)
    {
        SCOPED_TRACE(name);
        const OdDbObjectId hatch =
            Add(HatchOfLoops(loops)
                    .With(&OdDbHatch::setPatternScale, 20.0)
                    .With([](OdDbHatch& pattern) { pattern.setPattern(OdDbHatch::kPreDefined, "ANSI31"); })
                    .Color(kRed));
        const QImage picture = Render();
        ASSERT_GT(CountPixels(PartOf(picture, square), kRed), 0);
        EXPECT_EQ(InkBox(picture) | square.adjusted(-1, -1, 1, 1), square.adjusted(-1, -1, 1, 1));
        Erase(hatch);
    }
}

/// Where a painter cannot blend the colours in an image of its own, it must still give each corner its colour; a
/// gradient is a filled area, which hidden-line mode draws as it is.
TEST_P(HatchesAlsoInAPainterWindow, AGradientKeepsItsColoursInPerspectiveAndInHiddenLineMode)
{
    Add(HatchOfLoops({Box2d(-100, -60, 100, 60), Box2d(-30, -20, 30, 20)})
            .With(&OdDbHatch::setGradient, OdCmColor(255, 0, 0), OdCmColor(0, 0, 255)));
    constexpr OdCmEntityColor kNearlyRed(242, 0, 12);
    constexpr OdCmEntityColor kNearlyBlue(12, 0, 242);
    constexpr int kBlendTolerance = 8;
    const auto showsTheGradient = [&] {
        return AllOf(HasColorAt(World(-95, 0), kNearlyRed, 0, kBlendTolerance),
                     HasColorAt(World(95, 0), kNearlyBlue, 0, kBlendTolerance),
                     HasColorAt(World(0, 40), {128, 0, 127}, 0, kBlendTolerance), IsBlankAt(World(0, 0), 5));
    };
    ASSERT_THAT(Render(), showsTheGradient());

    // From above, a focal length away, perspective shows the plane of the target as a parallel view does.
    View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, View().fieldWidth(), View().fieldHeight(),
                   OdGsView::kPerspective);
    EXPECT_THAT(Render(), showsTheGradient()) << "in perspective";
    View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, View().fieldWidth(), View().fieldHeight(),
                   OdGsView::kParallel);
    View().setMode(OdGsView::kHiddenLine);
    EXPECT_THAT(Render(), showsTheGradient()) << "in hidden-line mode";
}

/// Where loops overlap, the fill has corners where their edges cross; the colour there is the gradient's too, so that
/// no part of the inside shows the entity's own colour.
TEST_P(HatchesAlsoInAPainterWindow, AGradientBlendsOverLoopsThatOverlap)
{
    // The loops' edges cross at (20, 30) and (20, -30). The gradient runs from red at x = -100 to blue at x = 100.
    Add(HatchOfLoops({Box2d(-100, -60, 20, 60), Box2d(-20, -30, 100, 30)})
            .With(&OdDbHatch::setGradient, OdCmColor(255, 0, 0), OdCmColor(0, 0, 255))
            .Color(kGreen));
    const auto gradientAt = [](double x) {
        const double share = (x + 100) / 200;
        return OdCmEntityColor(std::uint8_t(std::lround(255 * (1 - share))), 0, std::uint8_t(std::lround(255 * share)));
    };
    constexpr int kBlendTolerance = 8;
    const QImage picture = Render();
    for (const At& point : {At(-95, 0), At(10, 45), At(15, -40), At(25, 25), At(60, 0), At(95, 0)})
        EXPECT_THAT(picture, HasColorAt(World(point.x, point.y), gradientAt(point.x), 0, kBlendTolerance))
            << point.x << ", " << point.y;
    EXPECT_THAT(picture, IsBlankAt(World(0, 0), 5));
    EXPECT_EQ(CountPixels(picture, kGreen), 0);
}

WZ_RUN_ON_EVERY_RENDERER(Hatches);
INSTANTIATE_TEST_SUITE_P(, HatchesAlsoInAPainterWindow, testing::ValuesIn(RenderersAndPainterWindow()),
                         testing::PrintToStringParamName());
