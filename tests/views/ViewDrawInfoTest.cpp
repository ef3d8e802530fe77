/*
 * Checks the matrices, areas and snapshots derived from a tilted camera, in parallel and in
 * perspective projection. The field of 30 by 20 units is fitted to a window of 400 by 200 pixels
 * by widening it to 40 by 20, which gives ten pixels to the unit at the target. The fixture copies
 * the view into the draw info once; a later change of the view does not pass through that step
 * again.
 */
#include "kernel/WzUtils.h"
#include "kernel/WzViewDrawInfo.h"
#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeLinearEnt3d.h"
#include "views/WzViewImpl.h"

#include <gmock/gmock.h>

namespace
{
/// A camera on a 400 by 200 window, without a device.
class DrawInfo : public testing::TestWithParam<OdGsView::Projection>
{
protected:
    DrawInfo()
    {
        m_view.setViewport(OdGsDCRect({0, 200}, {400, 0}));
        m_view.setView({105, 20, 60}, {100, 50, 0}, OdGeVector3d(0, 2, 1).normal(), 30, 20, GetParam());
        m_info.InitializeFromWzView(&m_view);
    }

    OdStaticRxObject<CWzViewImpl> m_view;
    CWzViewDrawInfo m_info;
};
} // namespace

TEST_P(DrawInfo, OpenGLMatricesGiveTheViewsPixelsWithRowsCountedUpwards)
{
    // Applied from right to left: world to eye, eye to normalized coordinates, then to pixels.
    const OdGeMatrix3d toPixels = CWzViewDrawInfo::GetAdjustedViewportMatrix(&m_info) *
                                  CWzViewDrawInfo::GetAdjustedProjectionMatrix(&m_info, 1, -1) *
                                  m_info.GetWorldToEyeMatrix();
    const OdGePoint3d point(108, 47, 5);
    const OdGePoint3d expected = m_view.worldToDeviceMatrix() * point;
    EXPECT_NEAR((toPixels * point).x, expected.x, 1e-9);
    // OpenGL counts rows from the bottom, the view from the top of the 200 pixel high window.
    EXPECT_NEAR((toPixels * point).y, 200 - expected.y, 1e-9);
}

TEST_P(DrawInfo, TheHighDepthIsNearestAndTheRangeIsKeptExactly)
{
    const OdGeMatrix3d projection = CWzViewDrawInfo::GetAdjustedProjectionMatrix(&m_info, 1, 0);
    // Eye z grows towards the viewer, so the high end of the range maps to -1, the nearest depth,
    // and the low end to 1.
    EXPECT_NEAR((projection * OdGePoint3d(0, 0, 1)).z, -1, 1e-12);
    EXPECT_NEAR((projection * OdGePoint3d(0, 0, 0)).z, 1, 1e-12);

    const double unbounded = CWzViewDrawInfo::kUnboundedDepth;
    // Even over the unbounded range a point 500 units behind the target must stay strictly between
    // the two depth limits.
    EXPECT_LT(
        std::abs(
            (CWzViewDrawInfo::GetAdjustedProjectionMatrix(&m_info, unbounded, -unbounded) * OdGePoint3d(1, 1, -500)).z),
        1);
}

TEST_P(DrawInfo, TheActiveAreaOfAContourHoldsWhatIsSeenThroughIt)
{
    const OdGeMatrix3d toWorld = m_view.getEyeToWorldTransform();
    m_info.SetInitialActiveAreaByWCSContour(&m_view, {toWorld * OdGePoint3d(1, 2, 0), toWorld * OdGePoint3d(3, 5, 0)});
    const OdGeExtents3d area = m_info.GetInitialActiveAreaInViewCoordinates();
    EXPECT_TRUE(area.contains(OdGePoint3d(3, 5, 0)));
    // This point is twice as far from the eye as the target, so perspective shows it at half its
    // offset, (2, 3), inside the contour from (1, 2) to (3, 5); in parallel projection it stays
    // outside at (4, 6).
    EXPECT_EQ(area.contains(OdGePoint3d(4, 6, -m_view.focalLength())), m_view.isPerspective());
    EXPECT_FALSE(area.contains(OdGePoint3d(-1, 3, 0)));
}

TEST_P(DrawInfo, ASnapshotRestoresTheFieldThatWasSetNotTheFittedOne)
{
    CWzViewportSnapShot snapshot;
    ASSERT_TRUE(snapshot.InitializeFromView(&m_view));
    const OdGeMatrix3d before = m_view.worldToDeviceMatrix();
    m_view.setView({0, 0, 1}, {}, OdGeVector3d::kYAxis, 1, 1);
    snapshot.ApplyToView(&m_view);
    // Restoring the fitted 40 by 20 would show the same picture now, but would lose the field to
    // start from when the window changes its shape.
    EXPECT_EQ(m_view.GetReferenceField(), OdGeVector2d(30, 20));
    EXPECT_EQ(m_view.worldToDeviceMatrix(), before);
}

TEST_P(DrawInfo, AperturesAreMeasuredInPixels)
{
    // Ten pixels to the unit: each curve passes five pixels from the target.
    const OdGeMatrix3d toWorld = m_view.getEyeToWorldTransform();
    // The defining points lie 7 and 8 units away, but the line is infinite and its nearest point
    // is at (0.5, 0).
    const OdGeLine3d line(toWorld * OdGePoint3d(0.5, 7, 0), toWorld * OdGePoint3d(0.5, 8, 0));
    // The centre at 2.5 less the radius 2 leaves the same 0.5 units.
    const OdGeCircArc3d circle(toWorld * OdGePoint3d(2.5, 0, 0), m_view.viewDir(), 2);
    for (const double aperture : {4.0, 6.0})
    {
        EXPECT_EQ(CWzUtils::IsLineInsidePointViewAperture(&m_view, line, m_view.target(), aperture), aperture > 5);
        EXPECT_EQ(CWzUtils::IsArcInsidePointViewAperture(&m_view, circle, m_view.target(), aperture), aperture > 5);
    }
}

TEST_P(DrawInfo, OnlyCachedEyeBoxesExpireWithTheCamera)
{
    CWzStaticSceneData scene;
    CWzStaticSceneData::Stamp stamp;
    OdGeExtents3d box({0, 0, 0}, {1, 1, 1});
    for (const auto kind : {CWzStaticSceneData::kEyeDisplay, CWzStaticSceneData::kWorldDisplay})
    {
        // A miss, an update with the same stamp and then a hit, done for both kinds before the
        // camera moves.
        ASSERT_FALSE(scene.HasCachedExtents(kind, m_view, stamp, box));
        scene.UpdateExtents(kind, stamp, box);
        ASSERT_TRUE(scene.HasCachedExtents(kind, m_view, stamp, box));
    }
    m_view.dolly(1, 0, 0);
    // A box in eye coordinates depends on where the camera stands, a box in world coordinates does
    // not.
    EXPECT_FALSE(scene.HasCachedExtents(CWzStaticSceneData::kEyeDisplay, m_view, stamp, box));
    EXPECT_TRUE(scene.HasCachedExtents(CWzStaticSceneData::kWorldDisplay, m_view, stamp, box));
}

INSTANTIATE_TEST_SUITE_P(Projections, DrawInfo, testing::Values(OdGsView::kParallel, OdGsView::kPerspective));
