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

TEST_P(EveryRenderer, LineSeenEndOnShowsAsADot)
{
    // Towards the eye, away from it, and both ways.
    const OdDbObjectId alongTheView[] = {Add(Ray({-100, 50, 0}, {-100, 50, 1}).Color(kRed)),
                                         Add(Ray({0, 50, 0}, {0, 50, -1}).Color(kGreen)),
                                         Add(Xline({100, 50, 0}, {100, 50, 1}).Color(kBlue))};
    const QImage along = Render();
    EXPECT_THAT(along, AllOf(HasColorAt(World(-100, 50), kRed), HasColorAt(World(0, 50), kGreen),
                             HasColorAt(World(100, 50), kBlue)));
    EXPECT_TRUE(QRect(World(-100, 50), World(100, 50)).adjusted(-2, -2, 2, 2).contains(InkBox(along)));
    for (const OdDbObjectId& id : alongTheView)
        Erase(id);

    // In perspective, through the eye, which lies a focal length from the target.
    View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, View().fieldWidth(), View().fieldHeight(),
                   OdGsView::kPerspective);
    const OdGePoint3d eye(0, 0, View().focalLength());
    const auto beyond = [&](const OdGePoint3d& point) { return point + (point - eye); };
    Add(Ray({-100, 50, 0}, beyond({-100, 50, 0})).Color(kRed));
    Add(Xline({0, 0, 0}, beyond({0, 0, 0})).Color(kBlue));
    const QImage through = Render();
    EXPECT_THAT(through, AllOf(HasColorAt(World(-100, 50), kRed), HasColorAt(World(0, 0), kBlue)));
    EXPECT_TRUE(QRect(World(-100, 50), World(0, 0)).normalized().adjusted(-2, -2, 2, 2).contains(InkBox(through)));
}
