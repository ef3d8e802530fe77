/*
 * These tests check which point the input manager reports for a cursor position, and which snap it
 * finds there. A typical test adds geometry, opens a request with snap modes and perhaps a base
 * point, moves the cursor, and then reads the rubber line point or the snap point. Grid, ortho,
 * snaps, grips and typed points compete for that answer, and several tests pin down who wins.
 * Settings, view and request state are shared through the fixture, so the order of calls within a
 * test matters.
 */
#include "commands/WzRenderBaseGate.h"
#include "commands/trackers/WzDynamicInputTracker.h"
#include "input/SpyTracker.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/views/OdDbViewSettings.h"
#include "support/InputFixture.h"

#include <QScopeGuard>
#include <QTest>

using namespace testing;
using Snap = CWzOsnapPoint;

namespace
{
class InputPoints : public InputFixture
{
protected:
    // Polar tracking would pull cursor points onto its rays and blur the expected values. The test
    // that needs it switches it on again.
    InputPoints() { WzSettings().osnapOptions.Set(OsnapOption::PolarTracking, false); }

    void ChangeViewport(const std::function<void(OdDbViewportSettings&)>& change)
    {
        // Casting to a reference throws if the view's object is not a viewport, so the change
        // never runs on a null pointer.
        change(dynamic_cast<OdDbViewportSettings&>(*Edit(View().viewportObjectId())));
    }
    OdGePoint3d RubberLinePointAt(const At& primary)
    {
        // Sets the point directly, without a mouse event, so the result depends on the grid and
        // ortho rules and not on pixel rounding.
        Input().SetPrimaryPoint(primary, true);
        return Input().GetRubberLinePoint();
    }
    void LookAlong(const OdGeVector3d& toCamera)
    {
        // The target is the origin and Z is up, so the direction must not be parallel to Z.
        View().setView(OdGePoint3d() + toCamera, {}, OdGeVector3d::kZAxis, 400, 300);
    }
};
} // namespace

TEST_F(InputPoints, GridSnapRoundsToTheNodesOfATurnedShiftedOrIsometricGrid)
{
    Request();
    ChangeViewport([](auto& viewport) {
        viewport.setSnapOn(true);
        viewport.setSnapIncrement({10, 10});
    });
    // Each coordinate goes to the nearest multiple of 10: 14.9 falls to 10 and 5.1 rises to 10.
    // The next check shows that exact halves go up, 15 to 20 and 5 to 10.
    EXPECT_THAT(RubberLinePointAt({14.9, 5.1}), IsAt({10, 10}));
    EXPECT_THAT(RubberLinePointAt({15, 5}), IsAt({20, 10}));

    ChangeViewport([](auto& viewport) { viewport.setSnapIsometric(true); });
    // The square grid would give (10, 10), so (5, 10) can only come from the isometric one.
    EXPECT_THAT(RubberLinePointAt({6, 11}), IsAt({5, 10}));

    ChangeViewport([](auto& viewport) {
        viewport.setSnapIsometric(false);
        viewport.setSnapBasePoint({1, 2});
        // The grid's axes are now (0.8, 0.6) and (-0.6, 0.8). From the base (1, 2) the cursor is
        // at (9, 5), which is 10.2 and -1.4 along them. That rounds to 10 and 0, and (1, 2) + (8,
        // 6) is (9, 8).
        viewport.setSnapAngle(std::atan2(3, 4));
    });
    EXPECT_THAT(RubberLinePointAt({10, 7}), IsAt({9, 8}));

    // Grid snap applies only while a point is being requested, so the same cursor now comes back
    // unchanged.
    Input().CancelRequest();
    EXPECT_THAT(RubberLinePointAt({10, 7}), IsAt({10, 7}));
}

TEST_F(InputPoints, OrthoYieldsToASnapAndThatToAGripAndThatToATypedPoint)
{
    Add(Line({42, 9}, {42, 100}));
    Database().setORTHOMODE(true);
    Request({}, At(0, 0));
    EXPECT_THAT(RubberLinePointAt({40, 7}), IsAt({40, 0}, 1e-6));
    EXPECT_THAT(RubberLinePointAt({7, -40}), IsAt({0, -40}, 1e-6));

    // Ortho is still on and would give (40, 0) for this cursor, but the line's end two units away
    // on each axis takes over.
    Request({Snap::kEnd}, At(0, 0));
    MoveTo({40, 7});
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({42, 9}));

    const CWzGripPointEx grip{{1, 2, 3}};
    Input().SetGripPoint(&grip);
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({1, 2, 3}));

    CWzDynamicInputTracker::GetTracker(&m_document)->SetLockedPoint(At(7, 8));
    // The grip is set again after the point was locked, so the typed point has to win over a grip
    // that came later.
    Input().SetGripPoint(&grip);
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({7, 8}));
}

TEST_F(InputPoints, OrthoFollowsTheIsometricAxesOrTheZAxisAndGivesUpOnAPlaneSeenEdgeOn)
{
    Database().setORTHOMODE(true);
    Request({}, At(0, 0));
    ChangeViewport([](auto& viewport) {
        viewport.setSnapIsometric(true);
        viewport.setSnapIsoPair(2);
    });
    // The cursor keeps x = 40 and moves up to the axis at 30 degrees, where y is 40 * tan(30),
    // about 23.1.
    EXPECT_THAT(RubberLinePointAt({40, 20}), IsAt({40, 40 / std::sqrt(3.0)}, 1e-6));
    ChangeViewport([](auto& viewport) { viewport.setSnapIsometric(false); });

    LookAlong({1, 1, 1});
    // Along this line of sight (-30, -30, 0) and (0, 0, 30) cover the same spot on the screen,
    // since they differ by 30 * (1, 1, 1). The cursor is therefore exactly over the Z axis.
    EXPECT_THAT(RubberLinePointAt({-30, -30}), IsAt({0, 0, 30}, 1e-6));
    m_document.Options().Set(DocumentOption::NoOrthoAlongZ);
    EXPECT_NEAR(RubberLinePointAt({-30, -31}).z, 0.0, 1e-6);

    // The camera looks along the XY plane, where a cursor position has no usable place on the
    // plane. Callers of GetOrthoPoint must expect null here.
    LookAlong({0, -1, 0});
    Input().SetPrimaryPoint({40, 0, 7}, true);
    EXPECT_EQ(Input().GetOrthoPoint(), nullptr);
}

TEST_F(InputPoints, OrthoTakesTheXAxisWhenTheCursorIsAsFarFromTheYAxisOnEitherGrid)
{
    Database().setORTHOMODE(true);
    Request({}, At(0, 0));
    EXPECT_THAT(RubberLinePointAt({30, 30}), IsAt({30, 0}, 1e-6));
    EXPECT_THAT(RubberLinePointAt({-20, -20}), IsAt({-20, 0}, 1e-6));
    // The cursor is 20 from the Y axis and 21 from the X axis, so the tie is broken and Y wins.
    EXPECT_THAT(RubberLinePointAt({-20, -21}), IsAt({0, -21}, 1e-6));

    // Axes at 30 and 90 degrees: from here both lines through the base point are 20 units away along the axes.
    ChangeViewport([](auto& viewport) {
        viewport.setSnapIsometric(true);
        viewport.setSnapIsoPair(2);
    });
    // The 30 degree axis is at height 10 for this x, so the cursor is 20 above it. Going back
    // along that axis to the vertical one is also 20. At 30.01 the first distance grows to 20.01
    // and the vertical axis becomes the nearer.
    const double x = 20 * std::cos(OdaPI / 6);
    EXPECT_THAT(RubberLinePointAt({x, 30}), IsAt({x, 10}, 1e-6));
    EXPECT_THAT(RubberLinePointAt({x, 30.01}), IsAt({0, 20.01}, 1e-6));
}

TEST_F(InputPoints, TheCursorMovesOnAnUprightPlaneWhenTheWorkingPlaneIsSeenEdgeOn)
{
    // The sight rays run parallel to the XY plane and never meet it, so the height of 7 can only
    // survive on a plane that faces the camera.
    LookAlong({0, -1, 0});
    MoveTo({40, 0, 7});
    EXPECT_THAT(Input().GetPrimaryPoint(), IsAt({40, 0, 7}, 1e-6));
}

TEST_F(InputPoints, OnTheHorizonOfAPerspectiveTheCursorKeepsItsLastPoint)
{
    // The up vector is the view direction turned by a right angle in the YZ plane, so it stays
    // perpendicular to it for both eyes.
    const auto lookFrom = [&](const At& eye) {
        View().setView(eye, {}, OdGeVector3d(0, eye.z, -eye.y).normal(), 400, 300, OdGsView::kPerspective);
    };
    // The first view only makes the focal length available, from which the second eye is placed.
    // With the eye that far back and 75 high, the level line of sight passes 75 units above the
    // middle.
    lookFrom({0, -80, 60});
    lookFrom({0, -View().focalLength(), 75}); // puts the horizon 75 pixels above the middle
    MoveToPixel({250, 200});
    const OdGePoint3d last = Input().GetPrimaryPoint();
    MoveToPixel({200, 75});
    // The second matcher rules out a fallback to the origin, which the first alone would miss if
    // the last point happened to be there.
    EXPECT_THAT(Input().GetPrimaryPoint(), AllOf(IsAt(last), Not(IsAt({0, 0}))));
}

TEST_F(InputPoints, TheGateSetsTheBasePointsFromWhichPerpendicularsAreSought)
{
    Add(Line({-100, 0}, {100, 0}));
    Database().setLASTPOINT({20, 50, 0});
    CWzRenderBaseGate& gate = *GetWzRenderBaseGate();
    // LASTPOINT serves as the base point because the request names none: the perpendicular from
    // (20, 50) meets the line at (20, 0).
    Request({Snap::kPerpendicular});
    MoveTo({22, 2});
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({20, 0}));

    gate.DisableLastPointAsOsnapBasePoint(&Input(), true);
    MoveTo({23, 2});
    // With LASTPOINT disabled there is nothing to drop a perpendicular from, so no snap is found.
    EXPECT_EQ(Input().GetOsnapPoint(false), nullptr);

    // The two base points have their feet at x = -60 and x = 25. The cursor at 22 is close only to
    // the second.
    gate.SetBasePoints(&Input(), {{-60, 50, 0}, {25, 50, 0}});
    MoveTo({22, 2});
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({25, 0}));
    gate.SetIPMRubberLinePoint(&Input(), {1, 2, 3});
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({1, 2, 3}));
}

TEST_F(InputPoints, SnapsReachIntoABlockInsertedWithoutDepth)
{
    // Drawings flattened onto the plan keep their blocks with a zero scale across it, and look as they did.
    constexpr double kTurn = 0.3;
    const At center(-100, -50);
    const OdGeVector3d along(std::cos(kTurn), std::sin(kTurn), 0);
    const OdDbObjectId block = AddBlock(Database(), "Flat", {Line({0, 0}, {40, 0}), Circle({0, 0}, 20)});
    // A zero Z scale makes the insert's matrix singular, so a search that needs its inverse to
    // bring the cursor into the block would find nothing.
    Add(Insert(block, center, kTurn).With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(1, 1, 0)));

    const At base(-100, 0);
    const OdGePoint3d end = center + along * 40;
    // Projects the base onto the turned line: the dot product is 50 * sin(0.3), about 14.8, which
    // lies within the line's length of 40.
    const OdGePoint3d foot = center + along * along.dotProduct(base - center);
    // A centre is sought with the cursor near the circle itself, 20 units away from the expected
    // answer.
    const OdGePoint3d onCircle = center + along.perpVector().normal() * 20;
    const OdGeVector3d aside(1, 1, 0);
    const struct
    {
        Snap::OsnapMode mode;
        OdGePoint3d cursor;
        OdGePoint3d expected;
    } cases[] = {
        {Snap::kEnd, end + aside, end},
        {Snap::kCenter, onCircle + aside, center},
        {Snap::kPerpendicular, foot + aside, foot},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mode);
        Request({test.mode}, base);
        MoveTo(test.cursor);
        // ASSERT stops the test here, because the next line dereferences the snap point.
        ASSERT_NE(Input().GetOsnapPoint(false), nullptr);
        EXPECT_THAT(Input().GetOsnapPoint(false)->GetPoint(), IsAt(test.expected, 1e-6));
        Input().CancelRequest();
    }
}

TEST_F(InputPoints, ATemporaryUcsBecomesTheWorkingPlaneOnlyUnderTheOverride)
{
    Request();
    Input().setTemporaryUCSData({{0, 0, 25}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, true});
    for (const bool isOverridden : {false, true})
    {
        Input().setTrackUcsOverride(isOverridden);
        // The working plane has to be dropped after the override changes and before the cursor
        // moves, or the point could be taken on the plane of the previous pass.
        Input().InvalidateWorkingPlane();
        MoveTo({10, 20});
        EXPECT_THAT(Input().GetPrimaryPoint(), IsAt({10, 20, isOverridden ? 25.0 : 0.0}));
    }
}

TEST_F(InputPoints, TheCursorSticksToASnapOnlyWithTheMagnetAndDuringARequest)
{
    Add(Line({0, 0}, {100, 0}));
    Request({Snap::kEnd});
    MoveTo({97, 0});
    EXPECT_EQ(Input().GetRubberLinePoint(), OdGePoint3d(100, 0, 0));

    // Without the magnet the snap is still found and reported, but the rubber line point stays
    // under the cursor at 98 instead of jumping to 100.
    WzSettings().osnapOptions.Set(OsnapOption::Magnet, false);
    MoveTo({98, 0});
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({98, 0}));
    ASSERT_NE(Input().GetOsnapPoint(false), nullptr);
    EXPECT_EQ(Input().GetOsnapPoint(false)->GetMode(), Snap::kEnd);

    Input().CancelRequest();
    MoveTo({97, 0});
    EXPECT_EQ(Input().GetOsnapPoint(true), nullptr);
}

TEST_F(InputPoints, AClickDeliversTheCandidateThatTabHasChosen)
{
    Add(Line({2, 0}, {100, 0}));
    Add(Line({-5, 0}, {-100, 0}));
    std::vector<OdGePoint3d> points;
    QObject::connect(&Input(), &CWzHostInputManager::PointAccepted,
                     [&](const auto& point) { points.push_back(point); });
    Request({Snap::kEnd});
    MoveTo({0, 0});
    // Both ends are in reach, and the nearer one, 2 units away against 5, is offered first.
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({2, 0}));
    Key(Qt::Key_Tab);
    // Two presses end on (-5, 0), not back at (2, 0), and the click must deliver that choice
    // although the cursor never moved.
    Key(Qt::Key_Tab);
    Press();
    EXPECT_THAT(points, ElementsAre(IsAt({-5, 0})));
    EXPECT_FALSE(Input().IsPending());
    EXPECT_FALSE(m_document.State().command.insideCommand);
}

TEST_F(InputPoints, AnInterruptedSearchIsTriedAgainAtTheSamePlace)
{
    Add(Line({0, 0}, {100, 0}));
    Request({Snap::kEnd});
    Input().SetPrimaryPoint({97, 0, 0}, true);
    // Collected before the interrupt is installed, so that only the snap search itself can be cut
    // short.
    CWzSelectionSet* nearby = Input().GetSelectionSet(kEntitiesInAperture);

    // Input arrives only after the collection has begun.
    int questions = 0;
    // The query is global and captures a local counter, so the guard removes it however the test
    // ends.
    const auto restore = qScopeGuard([] { GetWzSystemServices()->SetInterruptQuery({}); });
    // The first question is answered with no and every later one with yes.
    GetWzSystemServices()->SetInterruptQuery([&](const auto&) { return ++questions > 1; });
    bool aborted = false;
    EXPECT_THAT(Input().GetCurrentInputContext()->SelectOsnapSubentPaths(&View(), nearby, true, aborted), IsEmpty());
    EXPECT_TRUE(aborted);

    GetWzSystemServices()->SetInterruptQuery({});
    // The cursor has not moved since the aborted search. If its empty result were kept as the
    // answer for this place, no snap would be found.
    EXPECT_NE(Input().GetOsnapPoint(true), nullptr);
}

TEST_F(InputPoints, AcquiredPointsToggleAndTheOldestOfNineGoes)
{
    Request();
    const auto acquire = [&](double x, Snap::OsnapMode mode = Snap::kEnd) {
        Input().AddOtrackBasePoint(CWzOsnapPointImpl(mode, {x, 0, 0}), false);
    };
    // Nine points go in at 0, 20 and so on to 160, and the first drops out, leaving eight.
    for (int i = 0; i < 9; ++i)
        acquire(20 * i);
    // 44 is close enough to 40 to count as the same point, so it removes that one instead of
    // adding another. Seven remain, starting with 20 and 60.
    acquire(44);
    ASSERT_THAT(Input().GetOtrackBasePoints(), SizeIs(7));
    EXPECT_THAT(Input().GetOtrackBasePoints()[0].GetPoint(), IsAt({20, 0}));
    EXPECT_THAT(Input().GetOtrackBasePoints()[1].GetPoint(), IsAt({60, 0}));

    Input().ClearOtrackBasePoints();
    WzSettings().osnapOptions.Set(OsnapOption::ObjectSnapTracking, false);
    acquire(0);
    acquire(20, Snap::kParallel);
    acquire(40, Snap::kParallel);
    acquire(60, Snap::kExtension);
    // Of four points offered with object snap tracking off, two stay. Only the number is checked,
    // not which ones.
    EXPECT_THAT(Input().GetOtrackBasePoints(), SizeIs(2));
}

TEST_F(InputPoints, ACopyOfAContextOwnsItsTrackingCurves)
{
    WzSettings().osnapOptions.Set(OsnapOption::PolarTracking);
    Request({}, At(0, 0));
    MoveTo({60, 2});
    const auto firstCurve = [&] {
        const CWzOtrackCurve* curves[2] = {};
        Input().GetOtrackPointAndCurves(curves[0], curves[1]);
        return curves[0];
    };
    const CWzOtrackCurve* original = firstCurve();
    ASSERT_NE(original, nullptr);

    {
        // The copy is assigned back and then destroyed, so curves shared between contexts would be
        // gone by the time they are read below.
        const CWzInputContext copy(*Input().GetCurrentInputContext());
        *Input().GetCurrentInputContext() = copy;
    }
    // The old pointer may no longer be valid and is only compared, never dereferenced.
    EXPECT_NE(firstCurve(), original);
    EXPECT_THAT(firstCurve()->GetClosestPoint({70, 9, 0}, {}), IsAt({70, 0}));
}

TEST_F(InputPoints, ALoneSecondPathBecomesTheFirstAndSurvivesACopy)
{
    const OdDbFullSubentPath path(AddLine({}, {1, 0, 0}));
    CWzRenderBaseGate& gate = *GetWzRenderBaseGate();
    // The source point lives only until the end of this statement, so the copy must hold
    // everything it is asked for later.
    const auto copy = gate.CopyOsnapPoint(gate.GetOsnapPoint(Snap::kExtension, {1, 2, 3}, {}, path).get());
    EXPECT_EQ(copy->GetSubentPath(true), path);
    EXPECT_EQ(copy->GetSubentPath(false), OdDbFullSubentPath());
    EXPECT_EQ(copy->GetModeName(), "Extension");
    // Copying null yields an empty point, not a null pointer.
    EXPECT_TRUE(gate.CopyOsnapPoint(nullptr)->GetModeName().isEmpty());
}

TEST_F(InputPoints, EachModeHasItsOwnMarker)
{
    // Offsets are in pixels from the projected point, with y growing downwards. The blank pixel
    // tells a marker from others that share its inked ones.
    struct Glyph
    {
        Snap::OsnapMode mode;
        std::vector<QPoint> inked;
        QPoint blank;
    };
    const Glyph glyphs[] = {{Snap::kEnd, {{-12, -12}, {12, 0}}, {0, 0}},
                            {Snap::kMid, {{0, -14}, {12, 7}}, {12, -12}},
                            {Snap::kCenter, {{0, 12}, {-12, 0}}, {12, 12}},
                            {Snap::kNode, {{0, 0}, {0, 12}}, {0, 6}},
                            {Snap::kQuadrant, {{6, 6}, {0, -12}}, {9, 9}},
                            {Snap::kIntersection, {{0, 0}, {12, -12}}, {0, 12}},
                            {Snap::kInsertion, {{-12, 3}, {12, -3}}, {12, -12}},
                            {Snap::kPerpendicular, {{-12, -12}, {0, 0}, {12, 12}}, {12, 0}},
                            {Snap::kTangent, {{12, -12}, {0, 12}}, {12, 12}},
                            {Snap::kNearest, {{0, 0}, {0, 12}, {0, -12}}, {12, 0}},
                            {Snap::kVisualIntersection, {{0, 0}, {12, 0}}, {6, 0}},
                            {Snap::kParallel, {{12, -6}, {-12, 6}}, {0, 0}},
                            {Snap::kExtension, {}, {0, 0}}};
    // The size is measured from the middle outwards, so a square marker has its corners at 12
    // pixels on either side.
    WzSettings().osnapSize = 12;
    SpyTracker painter(Input());
    for (const Glyph& glyph : glyphs)
    {
        SCOPED_TRACE(glyph.mode);
        const CWzOsnapPointImpl point(glyph.mode, {});
        // The colour has red in its lowest byte. The callback refers to this pass's point, so the
        // screen must be taken before the pass ends.
        painter.onPaint = [&](auto& context) { GetWzRenderBaseGate()->DrawOsnapPoint(&point, &context, 0x0000FF); };
        const QImage screen = Screen();
        for (const QPoint& offset : glyph.inked)
            EXPECT_THAT(screen, HasColorAt(Pixel({0, 0}) + offset, kRed));
        EXPECT_THAT(screen, IsBlankAt(Pixel({0, 0}) + glyph.blank));
    }
}

TEST_F(InputPoints, SnapsLandOnTheirPointsInATurnedViewAndInPerspective)
{
    const OdGeVector3d tilt = OdGeVector3d(1, 0, 1).normal();
    const OdGePoint3d ringCenter(-60, 20, 30);
    Add(Line({50, 30, 0}, {50, 30, 60}));
    Add(Circle(ringCenter, 25).With(&OdDbCircle::setNormal, tilt));
    Add(Line({-30, -50, 20}, {30, -50, 20}));
    // Crosses the line above it halfway, at (0, -50, 20), so the two truly meet in space and not
    // just on the screen.
    Add(Line({0, -80, -10}, {0, -20, 50}));
    Add(Line({-30, 60, 10}, {30, 60, 10}));
    const OdGePoint3d onRing = ringCenter + tilt.perpVector().normal() * 25;

    // The perpendicular onto the line at y = 60, z = 10 keeps the base's x, which gives (5, 60,
    // 10).
    const At base(5, 0, 0);
    const struct
    {
        Snap::OsnapMode mode;
        OdGePoint3d cursor;
        OdGePoint3d expected;
    } cases[] = {
        {Snap::kEnd, {50, 30, 58}, {50, 30, 60}},
        {Snap::kMid, {50, 30, 32}, {50, 30, 30}},
        {Snap::kCenter, onRing, ringCenter},
        {Snap::kIntersection, {1, -50, 21}, {0, -50, 20}},
        {Snap::kPerpendicular, {7, 60, 10}, {5, 60, 10}},
    };
    for (const OdGsView::Projection projection : {OdGsView::kParallel, OdGsView::kPerspective})
    {
        // The camera stays the same for both passes, so only the projection differs.
        View().setView({100, -120, 90}, {}, OdGeVector3d::kZAxis, 300, 225, projection);
        for (const auto& test : cases)
        {
            SCOPED_TRACE(testing::Message() << test.mode << " in projection " << projection);
            Request({test.mode}, base);
            MoveTo(test.cursor);
            ASSERT_NE(Input().GetOsnapPoint(false), nullptr);
            EXPECT_THAT(Input().GetOsnapPoint(false)->GetPoint(), IsAt(test.expected, 1e-6));
            Input().CancelRequest();
        }
    }
}
