// What every renderer must show alike.

#include "support/Fixture.h"

using testing::AllOf;

TEST_P(EveryRenderer, ErasedEntityLeavesThePicture)
{
    const auto id = Add(Line({0, 0}, {10, 0}).Color(kRed));
    ASSERT_THAT(Render(), HasColorAt(World(5, 0), kRed));
    Erase(id);
    EXPECT_THAT(Render(), IsBlank());
}

TEST_P(EveryRenderer, OnlyACacheSparesVectorisingAgain)
{
    Add(CountedLine({0, 0}, {10, 0}));
    const QImage first = Render();
    const int count = WorldDrawCount();
    ASSERT_GT(count, 0);
    View().invalidate();
    EXPECT_EQ(Render(), first);
    EXPECT_EQ(WorldDrawCount() == count, GetParam().usesCache);
}

TEST_P(EveryRenderer, CurvesPassThroughTheirPoints)
{
    Add(Circle({-100, 50}, 40).Color(kRed));
    Add(Arc({0, 50}, 40, 0, OdaPI2).Color(kGreen));
    Add(Ellipse({100, 50}, {130, 90}, 0.5).Color(kBlue));
    Add(Xline({0, -50}, {1, -50}).Color(kRed));
    Add(Ray({0, -100}, {1, -100}).Color(kBlue));
    EXPECT_THAT(Render(),
                AllOf(HasColorAt(World(-100, 90), kRed), IsBlankAt(World(-100, 50)), HasColorAt(World(24, 82), kGreen),
                      IsBlankAt(World(24, 18)), HasColorAt(World(130, 90), kBlue), HasColorAt(World(80, 65), kBlue),
                      HasColorAt(World(-195, -50), kRed), HasColorAt(World(195, -100), kBlue),
                      IsBlankAt(World(-10, -100))));
}

TEST_P(EveryRenderer, FillLeavesItsHoleOpen)
{
    const OdGePoint2dArray hole{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
    Add(Hatch(Rectangle({-50, -50}, {50, 50}))
            .With(&OdDbHatch::appendLoop, OdDbHatch::kDefault, hole, OdGeDoubleArray())
            .Color(kBlue));
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(35, 0), kBlue, 0), IsBlankAt(World(0, 0), 15)));
}

TEST_P(EveryRenderer, TranslucentFaceBlendsWithWhatLiesBelow)
{
    Add(Face(Rectangle({-50, -50}, {0, 50})).Color(kBlue));
    Add(Face(Rectangle({-25, -25}, {25, 25})).Color(kRed).Alpha(128));
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(-10, 0), {128, 0, 127}), HasColorAt(World(10, 0), {255, 127, 127})));
}

TEST_P(EveryRenderer, GradientFollowsEachInsertionAndItsClip)
{
    const auto block = AddBlock(Database(), "Tile",
                                {Hatch(Rectangle({0, 0}, {100, 50}))
                                     .With(&OdDbHatch::setGradient, OdCmColor(255, 0, 0), OdCmColor(0, 0, 255))});
    Add(Insert(block, {-150, 0}));
    Add(Insert(block, {0, 0}).With(&OdDbBlockReference::setClipBoundary, OdGePoint2dArray{{-5, -5}, {60, 60}}, false));
    constexpr OdCmEntityColor kHalfway(127, 0, 127);
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(-100, 25), kHalfway), HasColorAt(World(50, 25), kHalfway),
                                IsBlankAt(World(80, 25))));
}

namespace
{
/// A dashed circle, whose dashes follow its flattening, which follows the pixel size measured under each insertion.
OdDbObjectId DashedRing(OdDbDatabase& database)
{
    const auto dashes = AddLinetype(database, "Dashes", {3, -2});
    return AddBlock(database, "Ring", {Circle({0, 0}, 20).Color(kRed).Linetype(dashes)});
}

constexpr double kRingScale = 2;
/// Turned so, a ring's pixels measure otherwise than unturned.
constexpr double kRingTurn = OdaPI4;
} // namespace

TEST_P(EveryRenderer, AnInsertionIsDrawnAlikeWhateverWasDrawnBeforeIt)
{
    const auto ring = DashedRing(Database());
    const auto turned = Add(Insert(ring, {-100, 0}, kRingTurn, kRingScale).Color(kRed));
    Add(Insert(ring, {100, 0}, 0, kRingScale).Color(kRed));
    const QRect straightOne(World(50, 50), World(150, -50));
    const QImage afterTurned = Render().copy(straightOne);
    Erase(turned);
    // The same renderer draws the same insertion the same way, to the pixel.
    EXPECT_EQ(Render().copy(straightOne), afterTurned);
}

TEST_P(EveryRenderer, AnInsertionIsDrawnAlikeHoweverItsTransformIsSplit)
{
    const auto ring = DashedRing(Database());
    // A turn without a scale inside a scale without a turn.
    const auto turnedRing = AddBlock(Database(), "TurnedRing", {Insert(ring, {0, 0}, kRingTurn)});
    Add(Insert(turnedRing, {-100, 0}, 0, kRingScale).Color(kRed));
    Add(Insert(ring, {100, 0}, kRingTurn, kRingScale).Color(kRed));
    const QImage picture = Render();
    const QSize ringSize(101, 101);
    EXPECT_EQ(picture.copy(QRect(World(-150, 50), ringSize)), picture.copy(QRect(World(50, 50), ringSize)));
}
