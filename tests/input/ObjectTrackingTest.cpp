/*
 * Checks how object tracking acquires points, runs lines and curves through them and pulls the
 * cursor's point onto these. A point is acquired either by resting the pointer on a snap point or
 * by handing it straight to the input manager; the next pointer move then yields a tracked point,
 * read back from that manager, while the drawn curves are read as pixels of the overlay. A new
 * request drops the points acquired under the last one, which the tests with several cases count
 * on. The cursor is mostly put a unit or two off the expected point, so that the raw cursor
 * position would not pass.
 */
#include "input/TrackerFixture.h"
#include "input/otrack/WzOtrackCurves.h"

#include <QTest>

using namespace testing;

namespace
{
constexpr OdCmEntityColor kTrackingColor(0, 200, 0);

class ObjectTracking : public TrackerFixture
{
protected:
    // Skips the snap and the wait, so a test can acquire a point that no entity has. The path
    // names the entity, from the outermost reference inwards, for modes whose curve depends on it,
    // such as an extension or a parallel.
    void Acquire(Mode mode, const At& point, const OdDbObjectIdArray& path = {})
    {
        Input().AddOtrackBasePoint(CWzOsnapPointImpl(mode, point, OdDbFullSubentPath(path)), true);
    }

    void RestAt(const At& point)
    {
        MoveTo(point);
        // The wait keeps the event loop running, so the timer that turns a rest into an acquired
        // point can fire.
        QTest::qWait(300);
    }

    /// Without a tracking point, one that matches nothing.
    OdGePoint3d TrackedAt(const At& cursor)
    {
        MoveTo(cursor);
        const CWzOtrackPoint* point = Input().GetOtrackPoint();
        return point ? point->GetPoint() : OdGePoint3d(NAN, NAN, NAN);
    }

    // This moves the pointer too, so whatever is read from Input() afterwards belongs to this
    // cursor position.
    bool TracksAt(const At& cursor) { return TrackedAt(cursor).isFinite(); }

    bool ShowsCurveAt(const At& point) { return Value(Overlay(), HasColorAt(Pixel(point), kTrackingColor, 3)); }

    // Angles are in degrees, anticlockwise from the X axis: Polar(100, 90) is (0, 100) but for
    // rounding.
    static At Polar(double radius, double degrees)
    {
        return {radius * std::cos(OdaToRadian(degrees)), radius * std::sin(OdaToRadian(degrees))};
    }
};
} // namespace

TEST_F(ObjectTracking, RestingAcquiresPointsWhoseLinesCrossAndRestingAgainDropsOne)
{
    Add(Line({0, 0}, {100, 50}));
    Request({Mode::kEnd});
    RestAt({1, 1});
    RestAt({99, 49});
    ASSERT_THAT(Input().GetOtrackBasePoints(), SizeIs(2));

    // The level line through the end at (0, 0) and the upright one through the end at (100, 50)
    // cross at (100, 0), 3 units right of the cursor and 2 below it.
    EXPECT_THAT(TrackedAt({97, 2}), IsAt({100, 0}));
    EXPECT_EQ(Input().GetOtrackPoint()->GetOtrackType(), CWzOtrackPoint::kFromSeveralCurves);
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({100, 0}));
    const QImage screen = Overlay();
    EXPECT_THAT(RunsInRow(screen, Pixel({0, 0}).y()), SizeIs(Gt(100u))) << "dotted from side to side";
    EXPECT_THAT(RunsInColumn(screen, Pixel({100, 0}).x()), SizeIs(Gt(100u)));
    EXPECT_THAT(screen, HasColorAt(Pixel({103, 3}), kTrackingColor, 0)) << "the diagonal cross";

    EXPECT_FALSE(TracksAt({98, 48})) << "a snap point beats tracking";
    // Resting on a point that is already acquired takes it off the list, which leaves the one at
    // (0, 0) for the Tab key to clear.
    RestAt({99, 49});
    EXPECT_THAT(Input().GetOtrackBasePoints(), ElementsAre(Property(&CWzOsnapPoint::GetPoint, IsAt({0, 0}))));
    Key(Qt::Key_Tab);
    EXPECT_THAT(Input().GetOtrackBasePoints(), IsEmpty());
}

TEST_F(ObjectTracking, PolarSnapStepsBackAlongALineOrEitherWayAlongAnArc)
{
    // The arc runs from (0, 100) round to (-100, 0), so its extension from the acquired end goes
    // clockwise, through 70 degrees.
    const auto arc = Add(Arc({0, 0}, 100, OdaPI2, OdaPI));
    Viewport()->setSnapOn(true);
    WzSettings().snapType = SnapType::Polar;
    Request({Mode::kExtension});
    Acquire(Mode::kEnd, {0, 0});
    Acquire(Mode::kExtension, {0, 100}, {arc});

    EXPECT_THAT(TrackedAt({37, 2}), IsAt({37, 0})) << "no distance, no steps";
    WzSettings().polarDistance = 10;
    // The distance of 37 goes down to the full step of 30, although 40 is nearer.
    EXPECT_THAT(TrackedAt({37, 1}), IsAt({30, 0}));
    // The cursor is 20 degrees past the end of the arc, which is 34.9 units along a radius of 100.
    // That steps back to 30 units, or 0.3 radians, and so to about 72.8 degrees.
    EXPECT_THAT(TrackedAt(Polar(100, 70)), IsAt(Polar(100, 90 - OdaToDegree(0.3)), 1e-6));
}

TEST_F(ObjectTracking, PolarAnglesFollowTheSettingsAndTheLastAngleOfTheRunningCommand)
{
    // Lists which of the probed directions from the base point are tracked. The tracked point must
    // lie within 1.5 units of the probe at radius 140, so a line at a neighbouring angle does not
    // count.
    const auto trackedAngles = [&] {
        std::vector<int> angles;
        for (const int degrees : {10, 25, 30, 45, 90, 120, 210})
        {
            if (TrackedAt(Polar(140, degrees)).isEqualTo(Polar(140, degrees), 1.5))
                angles.push_back(degrees);
        }
        return angles;
    };
    // The unreadable entry and the empty one must be skipped without losing the 25 after them.
    WzSettings().additionalPolarAngles = "10;abc;;25";
    WzSettings().polarOptions = {PolarOption::RelativeToLastAngle};
    // Set before the request starts, this angle must have no effect: 45 is missing from the
    // result.
    Database().setLASTANGLE(45);
    Request({}, At(0, 0));
    EXPECT_THAT(trackedAngles(), ElementsAre(90));
    // Set while the request runs, it turns the polar lines: 30, 120 and 210 are 30 plus 0, 90 and
    // 180.
    Database().setLASTANGLE(30);
    EXPECT_THAT(trackedAngles(), ElementsAre(30, 120, 210));

    WzSettings().polarOptions = {PolarOption::AdditionalAngles};
    // Multiples go on past a full turn: 2 x 225 = 450 gives 90, and 5 x 225 = 1125 gives 45 after
    // three turns.
    WzSettings().polarIncrement = 225;
    EXPECT_THAT(trackedAngles(), ElementsAre(10, 25, 45, 90));
    // The base angle shifts everything by 20: the additional 10 and 25 become 30 and 45, while the
    // multiples move to 20, 65, 110 and so on, none of which is probed.
    Database().setANGBASE(OdaToRadian(20));
    EXPECT_THAT(trackedAngles(), ElementsAre(30, 45));

    // A full turn holds 3.6 billion such steps, too many to try one after the other on a pointer
    // move.
    WzSettings().polarIncrement = 1e-7;
    EXPECT_TRUE(TracksAt({50, 77})) << "and promptly";
}

TEST_F(ObjectTracking, OfTwoParallelLinesTheNearerWins)
{
    Request();
    Acquire(Mode::kEnd, {-100, 3});
    Acquire(Mode::kEnd, {-150, -3});
    // The cursor is 1 unit from the line at -3 and 5 from the one at 3, which was acquired first.
    EXPECT_THAT(TrackedAt({50, -2}), IsAt({50, -3}));
}

TEST_F(ObjectTracking, UnderOrthoThePointIsWhereATrackingLineCrossesTheOrthoLine)
{
    Database().setORTHOMODE(true);
    Request({}, At(0, 0));
    Acquire(Mode::kEnd, {80, 60});
    // The cursor is farther along X than along Y, so the ortho line is the X axis. The upright
    // line through (80, 60) crosses it at (80, 0), although the cursor is 20 units above.
    EXPECT_THAT(TrackedAt({77, 20}), IsAt({80, 0}, 1e-6));
    // The line near this cursor is the level one at y = 60, which never meets the X axis.
    EXPECT_FALSE(TracksAt({150, 59})) << "this line runs along the ortho line";
}

TEST_F(ObjectTracking, FollowsTheCursorUpTheZLineAndInAViewAlongTheWorkingPlane)
{
    LookFrom({1, -2, 1});
    Request();
    Acquire(Mode::kEnd, {20, 10});
    // The tolerance is a whole unit, since the height along the Z line comes from a pixel of the
    // cursor.
    EXPECT_THAT(TrackedAt({20, 10, 70}), IsAt({20, 10, 70}, 1.0));
    Input().setOtrackZLineEnabled(false);
    EXPECT_FALSE(TracksAt({20, 10, 90}));

    LookFrom({0, -1, 0});
    // The working plane is seen edge on, so the cursor gives no depth; y = 10 comes from the level
    // line through the acquired point.
    EXPECT_THAT(TrackedAt({90, 0, 2}), IsAt({90, 10}, 1e-6));
}

TEST_F(ObjectTracking, TheDisplaySettingDecidesHowMuchOfALineShows)
{
    struct Case
    {
        TrackingDisplay display;
        bool showsWholeLine;
        bool showsPolarRay;
    };
    Request({}, At(0, -80));
    Acquire(Mode::kEnd, {-50, 60});
    // On the acquired line, (-20, 60) lies between the point and the cursor and shows under each
    // setting, while (-150, 60) lies behind the point and needs whole lines. On the polar ray,
    // (150, -80) is beyond the cursor and still shows when lines stop at the tracking point;
    // (-150, -80) is behind the base point and never does.
    for (const auto& [display, showsWholeLine, showsPolarRay] :
         {Case{TrackingDisplay::WholeLines, true, true}, Case{TrackingDisplay::ToTrackingPoint, false, true},
          Case{TrackingDisplay::NoPolarLines, true, false},
          Case{TrackingDisplay::ToTrackingPointNoPolarLines, false, false}})
    {
        SCOPED_TRACE(int(display));
        WzSettings().trackingDisplay = display;
        MoveTo({80, 61});
        EXPECT_TRUE(ShowsCurveAt({-20, 60}));
        EXPECT_EQ(ShowsCurveAt({-150, 60}), showsWholeLine);
        MoveTo({80, -79});
        EXPECT_EQ(ShowsCurveAt({150, -80}), showsPolarRay);
        EXPECT_FALSE(ShowsCurveAt({-150, -80}));
    }
}

TEST_F(ObjectTracking, ALineShowsEvenWhenItsPointIsFarOutsideTheView)
{
    Request();
    Acquire(Mode::kEnd, {-1e6, 20});
    EXPECT_THAT(TrackedAt({50, 22}), IsAt({50, 20}));
    EXPECT_TRUE(ShowsCurveAt({-100, 20}));
}

TEST_F(ObjectTracking, AnArcIsExtendedFromTheEndThatWasAcquired)
{
    Add(Arc({0, 0}, 100, 0, OdaPI2));
    Request({Mode::kExtension});
    RestAt({2, 100});
    ASSERT_THAT(Input().GetOtrackBasePoints(), SizeIs(1));

    const OdGePoint3d point = TrackedAt(Polar(104, 150));
    EXPECT_NEAR(point.asVector().length(), 100, 1e-9);
    // The angle comes from a pixel of the cursor, hence the loose tolerance here, while the radius
    // above is exact because the point is brought onto the circle.
    EXPECT_THAT(point, IsAt(Polar(100, 150), 1.0));
    // The curve is drawn from the acquired end at 90 degrees to the cursor at 150: 120 is on it,
    // 200 is past the cursor, and 70 lies on the arc itself.
    EXPECT_TRUE(ShowsCurveAt(Polar(100, 120)));
    EXPECT_FALSE(ShowsCurveAt(Polar(100, 200)));
    EXPECT_FALSE(ShowsCurveAt(Polar(100, 70)));

    MoveTo(Polar(104, 45));
    EXPECT_TRUE(ShowsCurveAt(Polar(100, 70))) << "back along the arc";
    EXPECT_FALSE(ShowsCurveAt(Polar(100, 120)));
}

TEST_F(ObjectTracking, APolylineIsExtendedAlongTheSegmentsThatMeetAtAVertex)
{
    const Outline corners{{0, 0}, {50, 0}, {50, 50}};
    const auto open = Add(Polyline(corners));
    const auto closed = Add(ClosedPolyline(corners));
    struct Case
    {
        OdDbObjectId polyline;
        At acquired;
        // In the order of the lines y = 0, x = 50 and y = x. The last is the closing segment,
        // which the open polyline lacks.
        std::array<bool, 3> extendsSegment;
    };
    for (const auto& [polyline, acquired, extendsSegment] :
         {Case{open, {0, 0}, {true, false, false}}, Case{open, {50, 0}, {true, true, false}},
          Case{open, {50, 50}, {false, true, false}}, Case{closed, {0, 0}, {true, false, true}},
          Case{open, {20, 0}, {false, false, false}}})
    {
        Request({Mode::kExtension});
        Acquire(Mode::kExtension, acquired, {polyline});
        // Each probe is a unit off one of the three lines, on its far extension. The point (20, 0)
        // is no vertex, so nothing is extended from it.
        EXPECT_EQ((std::array{TracksAt({-90, 1}), TracksAt({51, -90}), TracksAt({-70, -71})}), extendsSegment)
            << acquired.x << ", " << acquired.y;
    }
}

TEST_F(ObjectTracking, ALineInATurnedBlockIsExtendedAsItShows)
{
    const auto block = AddBlock(Database(), "turned");
    const auto line = Add(Line({0, 0}, {40, 0}), block);
    // The turn by 90 degrees and the shift bring the end (40, 0) of the line to (10, 40), from
    // where it runs on upwards.
    const auto reference = Add(Insert(block, {10, 0}, OdaPI2));
    Request({Mode::kExtension});
    Acquire(Mode::kExtension, {10, 40}, {reference, line});
    EXPECT_THAT(TrackedAt({12, 100}), IsAt({10, 100}));
}

TEST_F(ObjectTracking, ParallelAndPerpendicularLinesRunThroughTheBasePoint)
{
    WzSettings().osnapOptions.Set(OsnapOption::PolarTracking, false);
    const auto line = Add(Line({0, 0}, {20, 20}));
    Request({Mode::kParallel}, At(0, 50));
    Acquire(Mode::kParallel, {10, 10}, {line});
    // The line through (0, 50) in the direction (1, 1) is y = x + 50, which holds (-60, -10).
    EXPECT_THAT(TrackedAt({-61, -9}), IsAt({-60, -10}));

    Request({Mode::kPerpendicular}, At(120, 40));
    Acquire(Mode::kPerpendicular, {10, 10}, {line});
    // The foot of (120, 40) on y = x is (80, 80), well past the end at (20, 20). The perpendicular
    // through both is x + y = 160, which holds (60, 100).
    EXPECT_THAT(TrackedAt({61, 101}), IsAt({60, 100})) << "through the foot on the extended line";

    Request({Mode::kPerpendicular}, At(15, 15));
    Acquire(Mode::kPerpendicular, {10, 10}, {line});
    EXPECT_FALSE(TracksAt({16, 14})) << "the base point lies on the line";
}

TEST_F(ObjectTracking, ABasePointOnTheEntityGetsNoPerpendicularLineFromRounding)
{
    // On a turned line, the foot of a point of the line misses the point by rounding, in a direction of no meaning.
    WzSettings().osnapOptions.Set(OsnapOption::PolarTracking, false);
    const auto line = Add(Line({0, 0}, Polar(100, 37)));
    for (const double along : {40, 41})
    {
        const At base = Polar(along, 37);
        Request({Mode::kPerpendicular}, base);
        Acquire(Mode::kPerpendicular, Polar(10, 37), {line});
        // A line through the base point in any direction passes within 7.5 degrees of a probe,
        // which at 30 units is less than 4 units away, so a stray line has little room to slip
        // between the probes.
        constexpr double kStep = 15;
        for (double degrees = 0; degrees < 360; degrees += kStep)
            EXPECT_FALSE(TracksAt(base + Polar(30, degrees).asVector())) << along << " at " << degrees;
    }
}

TEST_F(ObjectTracking, APointAtAnotherHeightGetsALineOverTheBasePointUnlessItIsStraightAbove)
{
    WzSettings().polarIncrement = 0;
    Request({}, At(0, 0));
    Input().setOtrackZLineEnabled(false);
    // This point is straight above the base point, so the two give no direction in the plane. The
    // Z line is off because, seen from above, it would be met at this very place.
    Acquire(Mode::kEnd, {0, 0, 30});
    EXPECT_FALSE(TracksAt({1, 1}));
    Acquire(Mode::kEnd, {40, 40, 30});
    // The line runs in the direction from the base point to (40, 40), but at the height of the
    // acquired point.
    EXPECT_THAT(TrackedAt({79, 81}), IsAt({80, 80, 30}));
}

TEST_F(ObjectTracking, ALineCrossesAnEllipseOnTheCursorsSide)
{
    const auto ellipse = Add(Ellipse({0, 0}, {100, 0}, 0.5));
    Request({Mode::kExtension});
    Acquire(Mode::kExtension, {100, 0}, {ellipse});
    Acquire(Mode::kEnd, {-180, 30});
    // At y = 30 the ellipse with half axes 100 and 50 has x = 100 * sqrt(1 - 0.36) = 80 on either
    // side; the cursor at 84 or -84 decides which crossing is taken.
    for (const double x : {-80.0, 80.0})
        EXPECT_THAT(TrackedAt({x * 1.05, 30}), IsAt({x, 30}, 1e-6));
}

TEST_F(ObjectTracking, RestingOnANearestOrInsertionPointAcquiresNothing)
{
    Add(Line({0, 0}, {100, 0}));
    const auto block = AddBlock(Database(), "mark");
    Add(Line({0, 0}, {0, 30}), block);
    Add(Insert(block, {150, 0}, 0));
    for (const auto& [mode, rest] : {std::pair{Mode::kNearest, At(50, 2)}, std::pair{Mode::kInsertion, At(151, 1)}})
    {
        Request({mode});
        RestAt(rest);
        // The snap itself must be there, or the empty list below would prove nothing.
        ASSERT_NE(Input().GetOsnapPoint(false), nullptr);
        EXPECT_EQ(Input().GetOsnapPoint(false)->GetMode(), mode);
        EXPECT_THAT(Input().GetOtrackBasePoints(), IsEmpty());
    }
}

TEST_F(ObjectTracking, WithTrackingOffRestingAcquiresNothingNotEvenAnExtension)
{
    WzSettings().osnapOptions.Set(OsnapOption::ObjectSnapTracking, false);
    Add(Line({0, 0}, {100, 0}));
    Request({Mode::kEnd, Mode::kExtension});
    RestAt({99, 1});
    EXPECT_THAT(Input().GetOtrackBasePoints(), IsEmpty());
    EXPECT_FALSE(TracksAt({150, 2}));
    // With neither snap nor tracking the point is the cursor itself, 2 units off the line.
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({150, 2}));

    WzSettings().osnapOptions.Set(OsnapOption::ObjectSnapTracking, true);
    RestAt({99, 1});
    EXPECT_THAT(TrackedAt({150, 2}), IsAt({150, 0}));
    WzSettings().osnapOptions.Set(OsnapOption::ObjectSnapTracking, false);
    Input().Refresh();
    EXPECT_FALSE(TracksAt({150, 1})) << "what was acquired goes with the switch";
}

TEST_F(ObjectTracking, AnEventInTheSamePlaceTracksAfreshButKeepsASnap)
{
    Add(Line({60, -40}, {60, -10}));
    Request({Mode::kEnd});
    Acquire(Mode::kEnd, {-100, 3});
    EXPECT_THAT(TrackedAt({50, 2}), IsAt({50, 3}));
    Input().ClearOtrackBasePoints();
    Acquire(Mode::kEnd, {-100, 1});
    // Changing the acquired points does not track again by itself, so the point on the line at y =
    // 3 is still reported.
    EXPECT_THAT(Input().GetOtrackPoint()->GetPoint(), IsAt({50, 3})) << "until the next event";
    Release();
    ASSERT_NE(Input().GetOtrackPoint(), nullptr);
    EXPECT_THAT(Input().GetOtrackPoint()->GetPoint(), IsAt({50, 1}));

    MoveTo({61, -12});
    const OdGePoint3d snapped = Input().GetRubberLinePoint();
    EXPECT_THAT(snapped, IsAt({60, -10}));
    // A mark that a new evaluation of the snap would overwrite with (60, -10).
    Input().SetRubberLinePoint({7, 7, 7});
    Release();
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({7, 7, 7})) << "a snap keeps the points of the place";
}

TEST_F(ObjectTracking, AnExtensionSnapLetsTrackingGoOnAndStaysTheSnap)
{
    const auto line = Add(Line({0, 0}, {100, 0}));
    Request({Mode::kExtension});
    Acquire(Mode::kExtension, {100, 0}, {line});
    EXPECT_THAT(TrackedAt({102, 1}), IsAt({102, 0}));
    const CWzOsnapPoint* snap = Input().GetOsnapPoint(false);
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->GetMode(), Mode::kExtension);
    EXPECT_THAT(snap->GetPoint(), IsAt({100, 0}));
    // The snap goes on reporting the end that is extended, while the point handed to the command
    // is the tracked one.
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({102, 0}));
}

// Whether the entity goes before the rest has acquired its point or after, and by an erase or by undoing its creation,
// nothing of it is left to snap to, to acquire or to click, although the pointer does not move.
TEST_F(ObjectTracking, AnErasedEntityTakesItsSnapAndItsAcquiredPointWithIt)
{
    std::optional<OdGePoint3d> clicked;
    QObject::connect(&Input(), &CWzHostInputManager::PointAccepted, [&](const OdGePoint3d& point) { clicked = point; });
    const At cursor(97, 2);
    for (const bool hasAcquired : {false, true})
    {
        for (const bool undoing : {false, true})
        {
            SCOPED_TRACE(testing::Message() << (hasAcquired ? "acquired" : "resting") << (undoing ? ", undone" : ""));
            const auto kept = Add(Line({-100, 60}, {40, 60}));
            const auto line = Add(Line({0, 0}, {100, 0}));
            Request({Mode::kEnd});
            // Acquires the end (40, 60) of the line that stays, to show below that the erase takes
            // away nothing but the points of the erased line.
            RestAt({39, 59});
            // Moving without waiting leaves the rest unfinished, so the entity goes before its
            // point is acquired.
            hasAcquired ? RestAt(cursor) : MoveTo(cursor);
            ASSERT_NE(Input().GetOsnapPoint(false), nullptr);

            Database().setUndoing(undoing);
            Erase(line);
            Database().setUndoing(false);
            // Long enough for a rest begun before the erase to end; it must not acquire the
            // vanished point.
            QTest::qWait(300);
            EXPECT_EQ(Input().GetOsnapPoint(false), nullptr);
            EXPECT_THAT(Input().GetOtrackBasePoints(), ElementsAre(Property(&CWzOsnapPoint::GetPoint, IsAt({40, 60}))));
            EXPECT_THAT(Overlay(), IsBlankAt(Pixel({100, 0}), CWzOsnapPoint::GetOsnapSize() + 1));
            clicked.reset();
            Press();
            Release();
            ASSERT_TRUE(clicked);
            // The click gives the place of the cursor and not the former end at (100, 0).
            EXPECT_THAT(*clicked, IsAt(cursor, 0.5));
            Erase(kept);
        }
    }
}

TEST(TrackingCurves, APolarLineIsARayButItsCloneIsNot)
{
    const CWzOsnapPointImpl origin(CWzOsnapPoint::kEnd, {});
    const auto type = CWzOtrackCurve::kOfAcquiredPoint;
    CWzOtrackPolarLineImpl ray(type, OdGeLine3d(OdGePoint3d(), OdGeVector3d::kXAxis), origin);
    // This upright line crosses the X axis at x = -5, behind the start of the ray, so the ray
    // misses it while the clone, which is a full line, meets it.
    const CWzOtrackLineImpl behind(type, OdGeLine3d({-5, 0, 0}, OdGeVector3d::kYAxis), origin);
    const CWzOtrackCircArcImpl circle(OdGeCircArc3d({20, 0, 0}, {0, 0, 1}, {1, 0, 0}, 5, 1, 2), origin);

    OdGePoint3d point;
    EXPECT_FALSE(ray.IntersectWith(&behind, point, {}));
    ray.SetCursorDistance(1);
    const std::unique_ptr<CWzOtrackCurve> clone(ray.Clone());
    EXPECT_TRUE(clone->IntersectWith(&behind, point, {}));
    // The distance of 1 set on the ray is not carried over; the clone starts from the largest
    // value.
    EXPECT_EQ(clone->GetCursorDistance(), std::numeric_limits<double>::max());

    for (const double x : {15.0, 25.0})
    {
        // The point goes in as the place to search near and comes out as the crossing, so it
        // decides between x = 15 and x = 25. Both lie outside the arc's range of 1 to 2 radians.
        point = {x + 1, 1, 0};
        ASSERT_TRUE(ray.IntersectWith(&circle, point, {})) << "the whole circle counts";
        EXPECT_THAT(point, IsAt({x, 0}));
    }
}

namespace
{
class ObjectTrackingInEveryWindow : public EveryWindow
{
};
WZ_RUN_IN_EVERY_WINDOW(ObjectTrackingInEveryWindow);
} // namespace

/// A site plan in a national grid seen at a millimetre to a pixel, and a small part far out: the lines from acquired
/// points cross where they do at full size, and are drawn through the pixels of their points.
TEST_P(ObjectTrackingInEveryWindow, FarFromTheOriginAndFineLinesCrossAtThePointAndShowOnItsPixels)
{
    const struct
    {
        OdGeVector3d offset;
        double unit;
    } placements[] = {
        {{}, 1}, {{500000, 5000000, 0}, 1e-3}, {{32500000, 5800000, 0}, 1e-4}, {{1e6, 1e6, 0}, 1e-6}, {{}, 1e4},
        {{}, 30}};
    for (const auto& [offset, unit] : placements)
    {
        SCOPED_TRACE(testing::Message() << "at " << offset.x << " with " << unit << " to a pixel");
        // Takes coordinates in pixels from the middle of the view and scales them before the
        // offset is added, so that the same numbers serve each placement.
        const auto at = [&](double x, double y) { return At(OdGePoint3d(x * unit, y * unit, 0) + offset); };
        View().setView(OdGePoint3d::kOrigin + offset + OdGeVector3d::kZAxis, OdGePoint3d::kOrigin + offset,
                       OdGeVector3d::kYAxis, 400 * unit, 300 * unit);
        SaveCamera();
        const OdDbObjectId line = Add(Line(at(0.3, 0.2), at(100.3, 50.2)).Color(kBlack));
        Request({Mode::kEnd});
        MoveTo(at(1.3, 1.2));
        QTest::qWait(300);
        MoveTo(at(99.3, 49.2));
        QTest::qWait(300);
        ASSERT_THAT(Input().GetOtrackBasePoints(), SizeIs(2));
        MoveTo(at(97.3, 2.2));
        const CWzOtrackPoint* tracked = Input().GetOtrackPoint();
        ASSERT_TRUE(tracked);
        EXPECT_THAT(tracked->GetPoint(), IsAt(at(100.3, 0.2), unit * 1e-6));
        const QImage screen = Overlay();
        EXPECT_THAT(RunsInRow(screen, Pixel(at(0.3, 0.2)).y()), SizeIs(Gt(100u))) << "dotted from side to side";
        EXPECT_THAT(RunsInColumn(screen, Pixel(at(100.3, 0.2)).x()), SizeIs(Gt(100u)));
        EXPECT_THAT(screen, HasColorAt(Pixel(at(103.3, 3.2)), kTrackingColor, 0)) << "the diagonal cross";
        // The next placement expects exactly two acquired points, so the request, the points and
        // the line of this one have to go first.
        Input().CancelRequest();
        Key(Qt::Key_Tab);
        Erase(line);
    }
}
