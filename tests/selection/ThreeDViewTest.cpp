/*
 * Checks picks, windows and crossings from an oblique camera, first over a mixed scene in both
 * projections, then over a line that runs past a perspective camera. Turn has to come before
 * Beside, which works from the view's current transforms. Points are given in world coordinates,
 * so the same expectations serve both projections.
 */
#include "selection/SelectionFixture.h"

namespace
{
/// A view turned off the Z axis: from above, in front and to the right of the origin.
class ThreeDView : public testing::WithParamInterface<Renderer>, public SelectionFixture
{
protected:
    ThreeDView() : SelectionFixture(GetParam()) {}

    void Turn(OdGsView::Projection projection)
    {
        View().setView({30, -40, 25}, {0, 0, 0}, OdGeVector3d::kZAxis, 30, 22.5, projection);
    }
    /// The world point that the screen shows so far from where it shows `point`, in units of the target plane.
    OdGePoint3d Beside(const OdGePoint3d& point, double right, double up) const
    {
        // The offset is added in eye space with z untouched, so the result keeps the depth of
        // `point` and moves only across the view.
        return View().getEyeToWorldTransform() * (View().getWorldToEyeTransform() * point + OdGeVector3d(right, up, 0));
    }
};

TEST_P(ThreeDView, PicksAndWindowsTakeWhatIsSeenInShadedParallelAndPerspectiveViews)
{
    const OdGeVector3d tilt = OdGeVector3d(1, 0, 1).normal();
    const auto post = Add(Line({5, 5, 0}, {5, 5, 8}));
    const auto ring = Add(Circle({0, 0, 5}, 4).With(&OdDbCircle::setNormal, tilt));
    const auto box = Add(SolidBox({-12, -12, 0}, {-6, -6, 6}).Color(kBlue));
    const auto block = AddBlock(Database(), "Tri", {Line({0, 0}, {3, 0}), Line({3, 0}, {0, 3}), Line({0, 3}, {0, 0})});
    const auto ref =
        Add(Insert(block, {8, -8, 2}, 0, 2).With(&OdDbBlockReference::setNormal, OdGeVector3d(0, 1, 1).normal()));
    const OdGeMatrix3d blockToWorld = Edit<OdDbBlockReference>(ref)->blockTransform();
    // A point of the circle itself: the plane's x axis for this normal is world Y, which gives (0,
    // 4, 5).
    const OdGePoint3d onRing = OdGePoint3d(0, 0, 5) + OdGeMatrix3d::planeToWorld(tilt) * OdGeVector3d(4, 0, 0);
    View().setMode(OdGsView::kGouraudShaded);
    for (const OdGsView::Projection projection : {OdGsView::kParallel, OdGsView::kPerspective})
    {
        SCOPED_TRACE(projection);
        Turn(projection);
        EXPECT_THAT(Pick({5, 5, 4}), ElementsAre(post));
        EXPECT_THAT(Pick(onRing), ElementsAre(ring));
        EXPECT_THAT(Pick({0, 0, 5}), IsEmpty());
        EXPECT_THAT(Pick({-9, -9, 6}), ElementsAre(box));
        EXPECT_THAT(Pick(blockToWorld * OdGePoint3d(1.5, 0, 0)), ElementsAre(ref));
        // Inside the triangle but off its three lines, which enclose no fill, so nothing is hit.
        EXPECT_THAT(Pick(blockToWorld * OdGePoint3d(1, 1, 0)), IsEmpty());

        const OdGePoint3d boxMiddle(-9, -9, 3);
        // This 2 by 2 window lies inside the box's outline, and a window takes only what it holds
        // whole. The window of 20 below clears the corners, which are about 5.2 from the middle.
        EXPECT_THAT(InWindow(Beside(boxMiddle, -1, -1), Beside(boxMiddle, 1, 1)), IsEmpty());
        EXPECT_THAT(Crossing(Beside(boxMiddle, 1, 1), Beside(boxMiddle, -1, -1)), ElementsAre(box));
        EXPECT_THAT(InWindow(Beside(boxMiddle, -10, -10), Beside(boxMiddle, 10, 10)), ElementsAre(box));
    }
}

TEST_P(ThreeDView, WhatLiesBehindTheEyeOfAPerspectiveIsNotPickedWhereItsMirrorImageWouldBe)
{
    const OdGePoint3d behind(60, -60, 50);
    const auto past = Add(Line({0, 0, 0}, behind).Color(kGreen));
    Turn(OdGsView::kPerspective);
    ASSERT_THAT(Render(), HasColorAt(World(6, -6, 5), kGreen));

    const OdGePoint3d eye = View().getWorldToEyeTransform() * behind;
    const double focalLength = View().focalLength();
    ASSERT_GT(eye.z, focalLength);
    // Negative for a point behind the eye, which flips x and y. With the eye 55.9 from the target
    // and the point at depth 97.5, it is about -1.34.
    const double fold = focalLength / (focalLength - eye.z);
    const OdGePoint3d mirrored = View().getEyeToWorldTransform() * OdGePoint3d(eye.x * fold, eye.y * fold, 0);
    EXPECT_THAT(Pick(mirrored), IsEmpty());
    EXPECT_THAT(Crossing(Beside(mirrored, 1, 1), Beside(mirrored, -1, -1)), IsEmpty());
    EXPECT_THAT(Pick({6, -6, 5}), ElementsAre(past));

    // The line must stay pickable after the camera's field and position change; the render
    // confirms first that the point is still shown.
    View().zoom(3);
    View().dolly(0, 0, 50);
    ASSERT_THAT(Render(), HasColorAt(World(6, -6, 5), kGreen));
    EXPECT_THAT(Pick({6, -6, 5}), ElementsAre(past));
}

INSTANTIATE_TEST_SUITE_P(, ThreeDView, testing::ValuesIn(AllRenderers()), testing::PrintToStringParamName());
} // namespace
