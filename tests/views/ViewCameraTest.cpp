/*
 * Moves cameras and checks them through the pixels that known points land on, the values the view
 * reports and the calls its reactors get. Most expected pixels follow from a window of 1000 by 800
 * that shows 100 by 80 units: ten pixels to the unit, the target at (500, 400) and rows counted
 * downwards. Later tests follow a camera into the viewport history, the database record and a
 * binary record, from which it must come back unchanged.
 */
#include "kernel/WzFiler.h"
#include "kernel/WzGsDumpContext.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUserIO.h"
#include "kernel/WzViewReactor.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/ge/OdGeBoundBlock3d.h"
#include "sdk/ge/OdGePlane.h"
#include "views/ViewFixture.h"

#include <QBuffer>

namespace
{
// Counts the notices of a changed camera, so that a test can tell one notice from none or from
// several.
struct MoveCounter : CWzViewReactor
{
    void OnWorldToEyeChanged(const CWzView*) override { ++moves; }
    int moves = 0;
};

using ViewCamera = ViewFixture;

/// Every number of a camera, to be compared exactly: the comparisons of points and vectors allow for rounding.
std::vector<double> CameraNumbers(const CWzView& view)
{
    std::vector<double> numbers;
    for (const OdGeVector3d& axis : {view.position().asVector(), view.target().asVector(), view.upVector()})
        numbers.insert(numbers.end(), {axis.x, axis.y, axis.z});
    // Takes the reference field, which can differ from the field widened to fit the window.
    const OdGeVector2d field = view.GetReferenceField();
    numbers.insert(numbers.end(), {field.x, field.y, view.lensLength(), double(view.isPerspective())});
    return numbers;
}

TEST_F(ViewCamera, WidensTheFieldToTheWindowAndMapsPointsBothWays)
{
    EXPECT_DOUBLE_EQ(View().fieldWidth(), 100);
    EXPECT_DOUBLE_EQ(View().fieldHeight(), 80);
    // Ten units right and up from the target are 100 pixels each: 500 + 100 and 400 - 100.
    EXPECT_EQ(PixelOf({10, 10, 0}), QPoint(600, 300));

    OdGePoint3d point;
    EXPECT_EQ(View().PointToWCS(OdGsDCPoint(600, 300), OdGePlane::kXYPlane, point), kWzNormal);
    EXPECT_THAT(point, IsAt(10, 10, 0));
    // This plane is seen edge-on, so the line of sight through the pixel never meets it in one
    // point; the call fails and must leave the point from before untouched.
    EXPECT_EQ(View().PointToWCS(OdGsDCPoint(0, 0), OdGePlane({}, OdGeVector3d::kXAxis), point), kWzError);
    EXPECT_THAT(point, IsAt(10, 10, 0));

    View().zoom(2);
    EXPECT_EQ(PixelOf({10, 10, 0}), QPoint(700, 200));
}

TEST_F(ViewCamera, AnUpVectorThatOnlyLeansUpShowsTheFieldAskedFor)
{
    // Seen from 45 degrees above the horizon, with the world's Z axis given as up.
    View().setView({30, -40, 50}, {}, OdGeVector3d::kZAxis, 100, 80);
    // Level and at right angles to the line of sight, as 30 * 0.8 - 40 * 0.6 = 0, so it is seen at
    // full length.
    const OdGeVector3d across(0.8, 0.6, 0);
    EXPECT_EQ(PixelOf(OdGePoint3d() + across * 10) - PixelOf({}), QPoint(100, 0));
    // At 45 degrees a height of 10 units appears as 10 * 0.707, or 71 pixels upwards.
    EXPECT_EQ(PixelOf({0, 0, 10}) - PixelOf({}), QPoint(0, -71));
    // The given up vector is not square to the line of sight; used as it stands, it would skew the
    // matrix.
    EXPECT_TRUE(View().getEyeToWorldTransform().isUniScaledOrtho());
}

TEST_F(ViewCamera, PerspectiveDoublesWhatIsHalfwayToTheEye)
{
    LookDown(OdGsView::kPerspective);
    EXPECT_EQ(View().mode(), OdGsView::kWireframe);
    EXPECT_NEAR(View().focalLength(), 152.46, 0.005);
    // 76.23 is half the focal length, so 10 units there cover 200 pixels instead of 100.
    EXPECT_EQ(PixelOf({10, 0, 76.23}), QPoint(700, 400));

    const double halfway = View().focalLength() / 2;
    OdGePoint3d point;
    // The way back: the ray through that pixel must meet the plane at the same height at x = 10
    // again.
    ASSERT_EQ(View().PointToWCS(QPointF(700, 400), OdGePlane({0, 0, halfway}, OdGeVector3d::kZAxis), point), kWzNormal);
    EXPECT_THAT(point, IsAt(10, 0, halfway));

    View().setMode(OdGsView::k2DOptimized);
    EXPECT_FALSE(View().isPerspective());
}

TEST_F(ViewCamera, PicksOnTheUcsOrOnItsSideWhenThatIsSeenEdgeOn)
{
    OdGePoint3d point;
    Edit<OdDbViewportTableRecord>(View().viewportObjectId())
        ->setUcs({0, 0, 7}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    // Seen from above, the pick lands on the XY plane of the UCS and so takes its height of 7.
    ASSERT_EQ(View().PointToWCSOnUCS(OdGsDCPoint(600, 300), point), kWzNormal);
    EXPECT_THAT(point, IsAt(10, 10, 7));

    // From the front the XY plane of the UCS is only a line, so the pick falls on its XZ plane: y
    // stays 0 and the pixel gives x and z.
    View().setView({0, -1, 0}, {0, 0, 0}, OdGeVector3d::kZAxis, 100, 50);
    ASSERT_EQ(View().PointToWCSOnUCS(OdGsDCPoint(600, 300), point), kWzNormal);
    EXPECT_THAT(point, IsAt(10, 0, 10));

    // From the side the YZ plane takes over, so x stays 0.
    View().setView({1, 0, 0}, {0, 0, 0}, OdGeVector3d::kZAxis, 100, 50);
    ASSERT_EQ(View().PointToWCSOnUCS(OdGsDCPoint(600, 300), point), kWzNormal);
    EXPECT_THAT(point, IsAt(0, 10, 10));
}

TEST_F(ViewCamera, EachMoveInvalidatesAndTellsTheReactorsOnce)
{
    struct Move
    {
        std::function<void(CWzViewImpl&)> run;
        OdGePoint3d position, target;
        OdGeVector3d up;
    };
    // Each row starts from the eye at (0, 0, 1), the target at the origin and Y up. A dolly shifts
    // eye and target alike, an orbit turns the eye about the target, and a pan turns the target
    // about the eye. The zoom leaves all three vectors alone but still has to count as a change.
    const Move moves[] = {
        {[](auto& view) { view.dolly(3, 4, 5); }, {3, 4, 6}, {3, 4, 5}, {0, 1, 0}},
        {[](auto& view) { view.roll(OdaPI2); }, {0, 0, 1}, {0, 0, 0}, {-1, 0, 0}},
        {[](auto& view) { view.orbit(OdaPI2, 0); }, {0, -1, 0}, {0, 0, 0}, {0, 0, 1}},
        {[](auto& view) { view.orbit(0, OdaPI2); }, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}},
        {[](auto& view) { view.pan(0, OdaPI2); }, {0, 0, 1}, {-1, 0, 1}, {0, 1, 0}},
        {[](auto& view) { view.zoom(-1); }, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}},
    };
    for (const Move& move : moves)
    {
        LookDown(OdGsView::kParallel);
        // Makes the view valid, without which the later check for invalidation would prove
        // nothing.
        Update();
        MoveCounter counter;
        View().AddViewReactor(&counter);
        // Adding the same reactor again must not double its notices, and one removal must be
        // enough.
        View().AddViewReactor(&counter);
        LookDown(OdGsView::kParallel);
        EXPECT_TRUE(View().isValid()) << "the same camera is no change";

        move.run(View());
        // The counter lives only for this round of the loop, so the view must let go of it before
        // the round ends.
        View().RemoveViewReactor(&counter);
        EXPECT_EQ(counter.moves, 1);
        EXPECT_FALSE(View().isValid());
        EXPECT_THAT(View().position(), IsAt(move.position.x, move.position.y, move.position.z));
        EXPECT_THAT(View().target(), IsAt(move.target.x, move.target.y, move.target.z));
        EXPECT_THAT(View().upVector(), IsAt(move.up.x, move.up.y, move.up.z));
    }
}

TEST_F(ViewCamera, PerspectiveZoomApproachesTheTargetAndThenWalksOn)
{
    View().setView({0, 0, 0.2}, {0, 0, 0}, OdGeVector3d::kYAxis, 100, 50, OdGsView::kPerspective);
    // Twice as near: the eye goes from 0.2 to 0.1 and the width from 100 to 50.
    View().zoom(2);
    EXPECT_THAT(View().position(), IsAt(0, 0, 0.1));
    EXPECT_DOUBLE_EQ(View().fieldWidth(), 50);

    View().zoom(2);
    // So close to the target, the next zoom no longer narrows the field but moves the target on by
    // 0.1 along the line of sight.
    EXPECT_THAT(View().target(), IsAt(0, 0, -0.1));
    EXPECT_DOUBLE_EQ(View().fieldWidth(), 50);
}

TEST_F(ViewCamera, RejectedChangeLeavesNoTrace)
{
    MoveCounter counter;
    View().AddViewReactor(&counter);
    CWzUserIO& user = GetWzSystemServices()->GetUserIO();
    // Discards earlier output, so that each later call returns just the message of the zoom before
    // it.
    user.TakeOutput();
    const std::vector<double> before = CameraNumbers(View());

    View().zoom(1e30);
    EXPECT_EQ(user.TakeOutput(), QString("Already zoomed in as far as possible.\n"));
    View().zoom(1e-30);
    EXPECT_EQ(user.TakeOutput(), QString("Already zoomed out as far as possible.\n"));
    // Neither a distance that is not a number nor an eye placed on its own target, which leaves no
    // direction to look in, may reach the camera.
    View().dolly(std::nan(""), 0, 0);
    View().setView({}, {}, OdGeVector3d::kYAxis, 1, 1);

    EXPECT_EQ(counter.moves, 0);
    EXPECT_TRUE(View().isValid());
    // Compares the numbers exactly, so even a camera that was changed and set back with rounding
    // would be noticed.
    EXPECT_EQ(CameraNumbers(View()), before);
    EXPECT_EQ(PixelOf({10, 10, 0}), QPoint(600, 300));
    View().RemoveViewReactor(&counter);
}

TEST_F(ViewCamera, TransactionsKeepTenCamerasAndWriteTheLastIntoTheRecord)
{
    // One transaction more than the history holds. Each entry is the camera from before its
    // transaction, with targets at x = 0 to 10; the eleventh pushes out the one at 0, so entry 0
    // has x = 1.
    for (int step = 0; step < 11; ++step)
    {
        View().StartTransaction();
        View().dolly(1, 0, 0);
        View().EndTransaction();
    }
    ASSERT_EQ(View().GetViewportHistorySize(), 10u);
    EXPECT_THAT(View().GetViewportHistory(0).GetTarget(), IsAt(1, 0, 0));
    EXPECT_TRUE(View().IsFieldAspectMaintained());

    // A second device on the same layout gets its camera from the database, which shows that the
    // last target, x = 11, was written there.
    SpyDevice reopened;
    reopened.InitializeLayout(Database().modelLayoutId());
    EXPECT_THAT(reopened.View().target(), IsAt(11, 0, 0));
    EXPECT_DOUBLE_EQ(reopened.View().GetReferenceField().y, 80);

    // Steps back from x = 11 to 10, which puts that point at the centre of the window.
    EXPECT_TRUE(View().SetPreviousData());
    EXPECT_EQ(PixelOf({10, 0, 0}), QPoint(500, 400));
}

TEST_F(ViewCamera, TransactionOfAViewWithoutViewportObjectEndsQuietly)
{
    // A view made directly by the device, with no viewport object that could take the camera at
    // the end of the transaction.
    const CWzViewImplPtr view = m_device.createView();
    view->StartTransaction();
    view->EndTransaction();
    EXPECT_FALSE(view->InsideTransaction());
    EXPECT_TRUE(view->IsFieldAspectMaintained());
}

TEST_F(ViewCamera, KeepingTheScaleHoldsThePictureStillAndSurvivesACollapsedWindow)
{
    WzSettings().regenOptions.Set(RegenOption::KeepScaleOnResize);
    View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 100, 80);
    m_device.Update(1200, 500, false);
    // With the scale and the top left corner kept, the new centre pixel (600, 250) shows the world
    // point (10, 15); had the target stayed in the centre, the point would now be at (700, 150).
    EXPECT_EQ(PixelOf({10, 10, 0}), QPoint(600, 300));

    // A window without area has no scale of its own, so the one from before must still be known
    // when the size returns.
    m_device.Update(0, 0, false);
    m_device.Update(1200, 500, false);
    EXPECT_EQ(PixelOf({10, 10, 0}), QPoint(600, 300));
}

TEST_F(ViewCamera, ZoomExtentsFitsAWorldBoxFromAnyDirection)
{
    View().setView({0, -1, 0}, {0, 0, 0}, OdGeVector3d::kZAxis, 100, 50);
    View().zoomExtents({100, 0, 10}, {300, 5, 30});
    EXPECT_EQ(PixelOf({200, 0, 20}), QPoint(500, 400));
    // From the front the box is 200 wide and 20 high, so the width decides, and a margin of 2
    // percent makes it 204.
    EXPECT_NEAR(View().fieldWidth(), 204, 1e-9);

    View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 100, 50, OdGsView::kPerspective);
    View().zoomExtents({-10, -8, -10}, {10, 8, 10});
    // The near face looks larger than the middle of the box, so it is the one to fit: 500 / 1.02 =
    // 490 pixels from the centre to the right and 400 / 1.02 = 392 upwards.
    EXPECT_EQ(PixelOf({10, 8, 10}), QPoint(990, 8)) << "the near face fills the window but for the margin";
}

TEST_F(ViewCamera, DeviationFollowsZoomAndViewResolution)
{
    EXPECT_DOUBLE_EQ(View().GetDeviation(0, {}), 0.005);
    Edit<OdDbViewportTableRecord>(View().viewportObjectId())->setCircleSides(100);
    View().zoom(2);
    // Doubling the zoom makes the permitted deviation finer, but the setting of 100 circle sides
    // outweighs that and the value grows fivefold.
    EXPECT_DOUBLE_EQ(View().GetDeviation(0, {}), 0.025);
    // Less than one pixel wide, the window gives no usable scale, and the answer is a huge finite
    // deviation instead of a division by nearly nothing.
    m_device.Update(0.5, 800, false);
    EXPECT_EQ(View().GetDeviation(0, {}), 1e100);
}

// Writes views one after the other into a byte array and reads them back, so that whole cameras
// can be compared as bytes.
class ViewRecord : public ViewFixture
{
protected:
    static QByteArray Save(std::initializer_list<const CWzView*> views)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CWzFiler filer(&buffer);
        for (const CWzView* view : views)
            EXPECT_EQ(view->Save(&filer), eOk);
        return buffer.data();
    }

    // Takes the bytes by value because the buffer works on them in place. Stops at the first
    // record that fails, leaving the views after it as they were.
    static OdResult Load(QByteArray bytes, std::initializer_list<CWzView*> views,
                         CWzGsDumpContext* dumpContext = nullptr)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CWzFiler filer(&buffer);
        for (CWzView* view : views)
            if (const OdResult result = view->Load(&filer, dumpContext); result != eOk)
                return result;
        return eOk;
    }

    // Sets values that a new view would hardly have by itself. Sevenths and thirds of the seed
    // have no exact binary form, so a record that kept fewer digits would not load back equal.
    static CWzViewImplPtr UnusualView(double seed)
    {
        const CWzViewImplPtr view = CWzViewImpl::createObject();
        view->setView({seed, 1, 2}, {3, seed / 7, 4}, OdGeVector3d::kZAxis, seed / 3, 9, OdGsView::kPerspective);
        view->setViewport(OdGePoint2d(0.1, 0.2), OdGePoint2d(0.7, 0.9));
        view->setViewport(OdGsDCRectDouble({1.5, 300}, {seed * 10, 2.5}));
        view->setViewportBorderProperties(0xFF112233, 3);
        view->setEnableFrontClip(true);
        view->setBackClip(-seed);
        view->setLensLength(35);
        return view;
    }
};

TEST_F(ViewRecord, ConsecutiveRecordsLoadBackExactly)
{
    const CWzViewImplPtr first = UnusualView(11), second = UnusualView(23);
    const CWzViewImplPtr firstCopy = CWzViewImpl::createObject(), secondCopy = CWzViewImpl::createObject();
    // Asks for derived values before loading, so that any kept from the default camera would show
    // up in the comparisons below.
    secondCopy->worldToDeviceMatrix();
    secondCopy->GetViewportInternalRegion();
    const QByteArray bytes = Save({first, second});

    ASSERT_EQ(Load(bytes, {firstCopy, secondCopy}), eOk);
    // Saving the copies again compares all that a record holds; it also shows that the first load
    // stopped exactly where the second record begins.
    EXPECT_EQ(Save({firstCopy, secondCopy}), bytes);
    EXPECT_EQ(secondCopy->worldToDeviceMatrix(), second->worldToDeviceMatrix());
    EXPECT_EQ(secondCopy->GetViewportInternalRegion(), second->GetViewportInternalRegion());
    EXPECT_EQ(secondCopy->backClip(), -23);
    EXPECT_TRUE(secondCopy->isFrontClipped());

    const OdGsViewPtr clone = CWzViewImpl::createObject();
    second->viewParameters(clone);
    EXPECT_EQ(Save({CWzViewPtr(clone)}), Save({second}));
}

TEST_F(ViewRecord, BadRecordsAreRefusedAndChangeNothing)
{
    const QByteArray good = Save({&View()});
    const CWzViewImplPtr view = UnusualView(5);
    const QByteArray before = Save({view});

    // Spoils just the first byte and leaves the length as it was.
    EXPECT_EQ(Load("S" + good.mid(1), {view}), 4);
    // Cuts the record off after every possible number of bytes, from none to all but the last.
    for (int length = 0; length < good.size(); ++length)
        ASSERT_EQ(Load(good.left(length), {view}), 4) << length;
    // None of the failed loads may have left part of a camera behind.
    EXPECT_EQ(Save({view}), before);

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    CWzFiler filer(&readOnly);
    EXPECT_EQ(view->Save(&filer), 4);
}

TEST_F(ViewRecord, DrawablesComeBackOnlyThroughADumpContext)
{
    // Takes the saved id for the address of a stub, which holds only while the database that wrote
    // the record is still alive in this process.
    struct LiveObjects : CWzGsDumpContext
    {
        OdGiDrawablePtr GetDrawable(std::uint64_t id, std::uint64_t) override
        {
            return OdDbObjectId(reinterpret_cast<OdDbStub*>(id)).openObject();
        }
    } liveObjects;
    const CWzViewImplPtr view = CWzViewImpl::createObject();

    // Without a context the record still loads, but its drawables are left out.
    Load(Save({&View()}), {view});
    EXPECT_EQ(view->numDrawables(), 0u);
    Load(Save({&View()}), {view}, &liveObjects);
    ASSERT_EQ(view->numDrawables(), 1u);
    EXPECT_EQ(OdDbObjectId(view->drawableAt(0)->id()), Database().getModelSpaceId());
}
} // namespace
