/*
 * Checks what a view reports as the extents of its drawing, the outline of its viewport, and the
 * same camera and extents reached through the view protocol. Extents are measured by drawing the
 * entities, then reused until the drawing changes; which database variables they are written to
 * depends on the calling thread and the current layout. As in the camera tests, the window has
 * 1000 by 800 pixels with ten to the unit unless a test moves it.
 */
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/ge/OdGeBoundBlock3d.h"
#include "views/ViewFixture.h"
#include "views/protocol/WzAbstractViewPE.h"

#include <thread>

namespace
{
// Draws a fixed line and counts the calls, which tells a new measurement from a remembered one.
// The counter is mutable because drawing is a const operation.
class CountedLine : public OdStaticRxObject<OdGiDrawable>
{
public:
    mutable int draws = 0;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        ++draws;
        const OdGePoint3d ends[] = {{10, 0, 0}, {20, 5, 0}};
        draw->geometry().polyline(2, ends);
        return true;
    }
};

class ViewExtents : public ViewFixture
{
protected:
    // The view refers to the line, which is destroyed before the device of the base class, so the
    // layout has to be taken down here first.
    ~ViewExtents() override { m_device.DestroyLayout(); }

    CountedLine m_line;
};

TEST_F(ViewExtents, AreMeasuredOnceForEachStateOfTheDrawing)
{
    View().add(&m_line, nullptr);
    // Already set when measuring starts; the incomplete result must not be remembered, as the next
    // call without the flag has to find the line.
    const volatile bool abort = true;
    EXPECT_FALSE(View().GetRealExtents(&abort).isValidExtents());

    EXPECT_THAT(View().GetRealExtents().maxPoint(), IsAt(20, 5, 0));
    // Counts from here on: a camera move, even one in a transaction, changes nothing in the
    // drawing and must not cause a new measurement.
    m_line.draws = 0;
    View().StartTransaction();
    View().dolly(5, 0, 0);
    View().EndTransaction();
    EXPECT_THAT(View().GetRealExtents().minPoint(), IsAt(10, 0, 0));
    EXPECT_EQ(m_line.draws, 0);

    AddLine({-3, 0, 0}, {0, 0, 0});
    EXPECT_THAT(View().GetRealExtents().minPoint(), IsAt(-3, 0, 0));
}

TEST_F(ViewExtents, WorldAndEyeBoxesAreNeverMixedUp)
{
    View().add(&m_line, nullptr);
    View().dolly(5, 0, 0);
    // The second round asks again after both kinds of box have been measured, when a mixed-up
    // cache would answer with the wrong one.
    for (int round = 0; round < 2; ++round)
    {
        OdGeBoundBlock3d box;
        ASSERT_TRUE(View().ViewExtentsWCS(box));
        EXPECT_THAT(box.minPoint(), IsAt(10, 0, 0));
        ASSERT_TRUE(View().GetGeomExtents(box));
        // The camera moved by 5, so the world x of 10 is 5 in eye coordinates.
        EXPECT_THAT(box.minPoint(), IsAt(5, 0, 0));
    }

    EXPECT_TRUE(View().ZoomExtentsWCS());
    EXPECT_EQ(PixelOf({15, 2.5, 0}), QPoint(500, 400));
    // The line is 10 units wide, and with the margin of 2 percent its right end is 490 pixels from
    // the centre.
    EXPECT_EQ(PixelOf({20, 2.5, 0}), QPoint(990, 400));
}

TEST_F(ViewExtents, OnlyTheApplicationThreadWritesThemToTheDatabase)
{
    AddLine({1, 2, 0}, {3, 4, 0});
    const OdGePoint3d before = Database().getEXTMAX();
    // The other thread gets the right extents but leaves the database as it is; it is joined at
    // once, so the view is never used by two threads together.
    std::thread([&] { EXPECT_THAT(View().GetRealExtents().maxPoint(), IsAt(3, 4, 0)); }).join();
    EXPECT_EQ(Database().getEXTMAX(), before);

    // Changes the drawing, so that this thread has something new to measure and write.
    AddLine({1, 2, 0}, {5, 6, 0});
    View().GetRealExtents();
    EXPECT_THAT(Database().getEXTMAX(), IsAt(5, 6, 0));
}

TEST_F(ViewExtents, OfASheetAreStoredOnlyWhileItIsTheCurrentOne)
{
    AddLine({1, 2, 0}, {3, 4, 0}, OdDbLayoutPtr(SheetId().openObject())->getBlockTableRecordId());
    m_device.InitializeLayout(SheetId());
    const OdGePoint3d corner = View().GetRealExtents().maxPoint();
    EXPECT_EQ(Database().getPEXTMAX(), corner);

    // Creating a layout does not make it current, so the extents of this one are measured for the
    // view but not stored over those of the first sheet.
    const OdDbObjectId other = Database().createLayout("Other");
    AddLine({1, 2, 0}, {900, 900, 0}, OdDbLayoutPtr(other.openObject())->getBlockTableRecordId());
    m_device.InitializeLayout(other);
    EXPECT_THAT(View().GetRealExtents().maxPoint(), IsAt(900, 900, 0));
    EXPECT_EQ(Database().getPEXTMAX(), corner);
}

TEST_F(ViewExtents, LimitsStandInForAnEmptyDrawing)
{
    Database().setLIMMAX({42, 30});
    OdGeBoundBlock3d box;
    ASSERT_TRUE(View().GetGeomExtents(box));
    EXPECT_THAT(box.maxPoint(), IsAt(42, 30, 0));

    Database().setLIMMAX({0, 0});
    ASSERT_TRUE(View().GetGeomExtents(box));
    // With limits that enclose nothing the answer is still a box with some size, not an invalid
    // one.
    EXPECT_THAT(box.maxPoint(), IsAt(0.5, 0.5, 0.5));
}

using ViewOutline = ViewFixture;

TEST_F(ViewOutline, OfARectangleFollowsTheCamera)
{
    EXPECT_EQ(View().GetViewportInternalRegion().boundingRect(), QRectF(0, 0, 1000, 800));
    // One pixel larger than the internal region on each side.
    EXPECT_EQ(View().GetViewportExternalRegion().boundingRect(), QRectF(-1, -1, 1002, 802));

    View().dolly(50, 0, 0);
    EXPECT_THAT(
        View().GetViewportInternalRegionWCS(),
        testing::ElementsAre(IsAt(0, 40, 0), IsAt(0, -40, 0), IsAt(100, -40, 0), IsAt(100, 40, 0), IsAt(0, 40, 0)));
}

TEST_F(ViewOutline, VisiblePartEndsAtTheDevice)
{
    // As large as the window but moved 500 pixels right and 200 down, so parts of it lie beyond
    // the right and lower edges.
    View().setViewport(OdGsDCRect({500, 1000}, {1500, 200}));
    EXPECT_EQ(View().visibleScreenRect().round(), OdGsDCRect({500, 800}, {1000, 200}));
    // Measured from the viewport's own centre at pixel (1000, 600), ten pixels to the unit: 500
    // gives -50, 800 gives -20 and 200 gives 40.
    EXPECT_EQ(View().visibleScreenRectInViewCoordinates().round(), OdGsDCRect({-50, -20}, {0, 40}));
    // Rows are counted from the bottom here: 800 - 800 = 0 and 800 - 200 = 600.
    EXPECT_EQ(View().GetGLScreenRect(), OdGsDCRect({500, 0}, {1000, 600}));

    // Touches the window only along its right edge, which does not count as being on screen.
    View().setViewport(OdGsDCRect({1000, 800}, {2000, 0}));
    EXPECT_FALSE(View().isViewportOnScreen());
}

TEST_F(ViewOutline, OfAClippedViewportIsItsCurve)
{
    const OdDbObjectId viewportId = AddViewport({100, 100}, 80, 80);
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter({100, 100, 0});
    circle->setRadius(40);
    const OdDbObjectId circleId = m_document.Add(circle, viewportId.openObject()->ownerId());
    {
        // The block lets go of the opened viewport before the layout is set up from it.
        const OdDbViewportPtr viewport = Edit(viewportId);
        viewport->setNonRectClipEntityId(circleId);
        viewport->setNonRectClipOn();
        viewport->setViewHeight(160);
    }
    m_device.InitializeLayout(SheetId());
    Update();

    const auto contains = [&](double x, double y) {
        const QPoint pixel = PixelOf({x, y, 0});
        return View(1).pointInViewport(OdGePoint2d(pixel.x(), pixel.y()));
    };
    EXPECT_FALSE(View(1).IsRectangular());
    EXPECT_TRUE(contains(135, 100));
    // Inside the 80 by 80 frame but outside the circle: the distance from the centre is 49.5, the
    // radius 40.
    EXPECT_FALSE(contains(135, 135));
    ASSERT_GT(View(1).GetViewportExternalRegionWCS().size(), 16u);
    // A view height of 160 in a frame of 80 doubles lengths, so the radius of 40 on the sheet is
    // 80 in the model.
    for (const OdGePoint3d& point : View(1).GetViewportExternalRegionWCS())
        EXPECT_NEAR(point.asVector().length(), 80, 1e-6);
}

class AbstractView : public ViewFixture
{
protected:
    OdAbstractViewPEPtr m_protocol = &View();
};

TEST_F(AbstractView, StretchesOnlyADirectionThatWouldDrownInRounding)
{
    // Target x, length of the direction and expected eye height. The protocol takes a direction
    // where the view takes an eye point. Next to a coordinate of 1000 a direction of 1e-6 would
    // lose most of its digits when added to the target, so it is lengthened to 1000; the same
    // length is kept near the origin.
    const std::tuple<double, double, double> cases[] = {{1000, 1e-6, 1000}, {1000, 1, 1}, {0.5, 1e-6, 1e-6}};
    for (const auto& [targetX, length, height] : cases)
    {
        m_protocol->setView(&View(), {targetX, 0, 0}, {0, 0, length}, OdGeVector3d::kYAxis, 10, 10, false);
        EXPECT_DOUBLE_EQ(View().position().z, height);
    }
}

TEST_F(AbstractView, CopiesAStoredViewWithItsOffsetTwistAndClipAtTheEye)
{
    const OdDbViewTableRecordPtr stored = OdDbViewTableRecord::createObject();
    stored->setViewTarget({10, 0, 0});
    stored->setViewDirection({0, 0, 30});
    stored->setViewTwist(OdaPI2);
    stored->setViewCenter({0, 5});
    stored->setFrontClipOn(true);
    stored->setRenderMode(OdDb::kHiddenLine);

    m_protocol->setView(&View(), stored);
    EXPECT_THAT(View().upVector(), IsAt(1, 0, 0));
    // The quarter twist turns the up vector to +X, so the offset of 5 along the view's vertical
    // moves the target from x = 10 to 15.
    EXPECT_THAT(View().target(), IsAt(15, 0, 0));
    // No clip distance was set; the result equals the length of the view direction, which puts the
    // plane at the eye.
    EXPECT_EQ(View().frontClip(), 30);
    EXPECT_FALSE(View().isBackClipped());
    EXPECT_EQ(View().mode(), OdGsView::kHiddenLine);
}

TEST_F(AbstractView, UcsIsTheViewportsAndIsWrittenOnlyWhenItDiffers)
{
    m_protocol->setUcs(&View(), {1, 2, 3}, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
    const std::uint64_t changes = Database().changeCount();
    m_protocol->setUcs(&View(), {1, 2, 3}, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
    // Setting the same UCS again must not count as a change to the drawing.
    EXPECT_EQ(Database().changeCount(), changes);

    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    m_protocol->getUcs(&View(), origin, xAxis, yAxis);
    EXPECT_THAT(origin, IsAt(1, 2, 3));
    EXPECT_TRUE(m_protocol->setUcs(&View(), OdDb::kFrontView));
    // The result says whether anything was changed, so repeating the call gives false.
    EXPECT_FALSE(m_protocol->setUcs(&View(), OdDb::kFrontView));

    // Without a viewport object the answers are neutral; without a view the camera cannot be asked for.
    const OdGsViewPtr bare = m_device.createView();
    EXPECT_FALSE(m_protocol->hasUcs(bare) || m_protocol->setUcs(bare, OdDb::kTopView));
    m_protocol->getUcs(bare, origin, xAxis, yAxis);
    // The axis still held (0, 1, 0) from the call before, so the neutral answer is really written.
    EXPECT_THAT(xAxis, IsAt(1, 0, 0));
    EXPECT_THROW(m_protocol->target(&Database()), OdError_NotThatKindOfClass);
}

TEST_F(AbstractView, ZoomToAPointShowsTheLimits)
{
    Database().setLIMMAX({200, 160});
    Database().setEXTMIN({0, 0, 0});
    Database().setEXTMAX({10, 20, 0});
    // A box without size cannot set a scale: the target becomes the centre of the stored extents,
    // (5, 10), and the width comes from the limits, which have the same 5 to 4 shape as the
    // window.
    View().zoomExtents({7, 7, 7}, {7, 7, 7});
    EXPECT_THAT(View().target(), IsAt(5, 10, 0));
    EXPECT_DOUBLE_EQ(View().fieldWidth(), 200);
}

TEST_F(AbstractView, ViewportThatNoViewShowsHasTheExtentsOfItsEntities)
{
    AddLine({1, 2, 0}, {3, 4, 0});
    const OdDbObjectPtr viewport = AddViewport({400, 100}, 80, 60).openObject();
    OdGeBoundBlock3d box;
    ASSERT_TRUE(OdAbstractViewPEPtr(viewport)->viewExtents(viewport, box));
    EXPECT_THAT(box.maxPoint(), IsAt(3, 4, 0));

    const OdDbViewportPtr loose = OdDbViewport::createObject();
    // A viewport that was never added to a database has no entities to measure, which is an error
    // and not an empty box.
    EXPECT_THROW(OdAbstractViewPEPtr(loose)->viewExtents(loose, box), OdError);

    // The plot of a sheet takes in the frames of its viewports.
    m_device.InitializeLayout(SheetId());
    Update();
    ASSERT_TRUE(m_protocol->plotExtents(&View(), box, false, true));
    // The box is in eye coordinates and has to be mapped back; the frame's right edge is at 400 +
    // 80 / 2 = 440.
    EXPECT_NEAR((View().getEyeToWorldTransform() * box.maxPoint()).x, 440, 1e-6);
}
} // namespace

TEST_F(ViewExtents, ShowEverythingFramesADrawingThatReachesFartherThanACameraMayStand)
{
    AddLine({0, 0, 0}, {10, 5, 0});
    // From a length that is shown in full to one whose square, 1e310, is too large for a double.
    for (const double reach : {1e15, 1e20, 1e30, 1e155})
    {
        SCOPED_TRACE(reach);
        const OdDbObjectId far = AddLine({0, 0, 0}, {reach, 0, 0});
        EXPECT_TRUE(View().ZoomExtentsWCS());
        // Beyond 1e20 only the part up to that distance is framed, so the target settles at half
        // of it.
        const double shown = std::min(reach, 1e20);
        EXPECT_NEAR(View().target().x, shown / 2, shown * 1e-9);
        EXPECT_GT(View().fieldWidth(), shown);
        EXPECT_LT(View().fieldWidth(), shown * 1.1);
        // Takes the long line out again, so that the next round measures only its own.
        Edit(far)->erase();
    }
}
