/*
 * Checks by pixel colour what trackers, the selection, the cursor and the osnap marker leave on
 * the window, and how the mouse moves the view. Each test runs once per Variant, that is, per
 * pairing of a renderer with the tracker cache on or off. A test hands a SpyTracker something to
 * draw, moves the pointer or changes the view, then reads the result from Screen(). In the
 * fixture's starting view a unit is a pixel and the origin lies at pixel (200, 150).
 */
#include "input/SpyTracker.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUserIO.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "support/InputFixture.h"

#include <QTest>

#include <array>
#include <optional>

using namespace testing;
using Info = CWzViewDrawInfo;

namespace
{
struct Variant
{
    const char* name;
    WzRenderer renderer;
    bool usesTrackerCache;
};

// PrintToStringParamName builds the end of each test's name from this, so the names must differ
// and hold nothing but letters, digits and underscores.
void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.name;
}

class TrackerDrawing : public WithParamInterface<Variant>, public InputFixture
{
protected:
    TrackerDrawing() : InputFixture(GetParam().renderer)
    {
        WzSettings().graphicsOptions.Set(GraphicsOption::TrackerCache, GetParam().usesTrackerCache);
    }

    /// Has a tracker draw a line that is in no drawing.
    static void DrawLine(SpyTracker& tracker, const At& from, const At& to, const OdCmEntityColor& color)
    {
        // The lambda keeps the line itself, because the drawing happens after this function has
        // returned, and may happen many times.
        tracker.onDraw = [line = Line(from, to).Color(color)](CWzTrackerContext& context) {
            context.DrawDrawable(line, true, Info::kNoDecoration);
        };
    }

    /// Whether the stretch between two points no longer looks as it did.
    bool HasChanged(const QImage& before, const At& from, const At& to) const
    {
        // Pixels count downwards, so a stretch from (-50, 70) up to (-50, 110) runs from pixel
        // (150, 80) to (150, 40) and has to be normalised. The margin of 3 makes its single column
        // seven pixels wide, so a highlight beside the line counts too. Stretches compared must
        // therefore keep clear of neighbouring lines.
        const QRect area = QRect(Pixel(from), Pixel(to)).normalized().adjusted(-3, -3, 3, 3);
        return PartOf(Screen(), area) != PartOf(before, area);
    }
};

class ThrowingLine : public OdDbLine
{
    // The error comes up in the middle of drawing, when the line is asked for its traits.
    OdUInt32 subSetAttributes(OdGiDrawableTraits*) const override { throw OdError(eInvalidInput); }
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, TrackerDrawing,
                         Values(Variant{"Painter", WzRenderer::Painter, true},
                                Variant{"Core", WzRenderer::GLCore, true},
                                Variant{"CoreDirect", WzRenderer::GLCore, false},
                                Variant{"Glsl", WzRenderer::GLGlsl, true},
                                Variant{"FixedDirect", WzRenderer::GLFixed, false}),
                         PrintToStringParamName());

TEST_P(TrackerDrawing, MovesRedrawOnlyTheDynamicTrackers)
{
    const OdDbObjectId line = Add(CountedLine({-100, 80}, {100, 80}).Color(kGreen));
    SpyTracker cached(Input());
    SpyTracker live(Input());
    DrawLine(cached, {-100, -60}, {100, -60}, kRed);
    DrawLine(live, {-100, -90}, {100, -90}, kBlue);
    Input().CacheMe(&cached, true, 0);
    Screen();
    // Taken after the first picture, so that the count already holds the line's first drawing and
    // any later rise means that the model was drawn again.
    const int vectorised = WorldDrawCount();
    live.draws = 0;

    for (int x = 0; x < 4; ++x)
    {
        MoveTo({10.0 * x, 0});
        EXPECT_TRUE(View().isValid());
        // The cursor stands at x = 0, 10, 20 and 30 in turn, so its upright arm never covers the
        // colours read at x = 50. The black pixel 20 to its right lies on its level arm.
        EXPECT_THAT(Screen(), AllOf(HasColorAt(World(50, -60), kRed), HasColorAt(World(50, -90), kBlue),
                                    HasColorAt(World(50, 80), kGreen), HasColorAt(Pixel({10.0 * x + 20, 0}), kBlack)));
    }
    EXPECT_EQ(WorldDrawCount(), vectorised);
    // This count was not set back to 0 as the live one was: the one draw is the one that filled
    // the first picture, and the four moves added none.
    EXPECT_EQ(cached.draws, 1);
    EXPECT_GE(live.draws, 4);

    Edit<OdDbLine>(line)->transformBy(OdGeMatrix3d::translation({0, 30, 0}));
    // Both old places must clear: the line has gone from y = 80 to 110, and the red line at -60
    // goes with its tracker.
    Input().RemoveTracker(&cached);
    EXPECT_THAT(Screen(),
                AllOf(HasColorAt(World(50, 110), kGreen), IsBlankAt(World(50, 80)), IsBlankAt(World(50, -60))));
}

TEST_P(TrackerDrawing, WhichTrackerDrawsOverTheOtherDoesNotDependOnWhereTheyLie)
{
    const auto drawnOnTop = [this](bool firstAtTheLowerAddress) {
        // The slots of an array have a fixed order in memory, so the order of registration can be
        // swapped against the order of addresses. Trackers made one by one on the heap would leave
        // that to chance.
        std::array<std::optional<SpyTracker>, 2> trackers;
        SpyTracker& first = trackers[firstAtTheLowerAddress ? 0 : 1].emplace(Input());
        SpyTracker& last = trackers[firstAtTheLowerAddress ? 1 : 0].emplace(Input());
        DrawLine(first, {-100, -60}, {100, -60}, kRed);
        DrawLine(last, {-100, -60}, {100, -60}, kBlue);
        MoveTo({0, 0});
        // The picture must be taken here, while the trackers live; they unregister on return.
        return Screen().pixel(World(50, -60));
    };
    EXPECT_EQ(drawnOnTop(true), drawnOnTop(false));
}

TEST_P(TrackerDrawing, StaticTrackersShowInBothTiledViewports)
{
    ShowModelInTwoTiles();
    ASSERT_EQ(Device().numViews(), 2);

    SpyTracker cached(Input());
    DrawLine(cached, {-10, 0}, {10, 0}, kRed);
    Input().CacheMe(&cached, true, 0);
    Screen();
    // Each tile is 200 pixels wide with the origin in its middle, so the line from -10 to 10 shows
    // around x = 100 and x = 300. Pixel 150 is 50 units from the first middle and stays blank.
    for (int i = 0; i < 2; ++i)
        Device().viewAt(i)->setView({0, 0, 1}, {}, OdGeVector3d::kYAxis, 200, 300);
    cached.draws = 0;
    EXPECT_THAT(Screen(), AllOf(HasColorAt({100, 150}, kRed), HasColorAt({300, 150}, kRed), IsBlankAt({150, 150})));
    // One draw for each view, counted from after the views were changed.
    EXPECT_EQ(cached.draws, 2);
}

TEST_P(TrackerDrawing, APathShowsOnlyItsPartAndInItsPlace)
{
    const OdDbObjectId outline = Add(Polyline({{-150, 50}, {-50, 50}, {-50, 120}}));
    const OdDbObjectId block = AddBlock(Database(), "pair", {Line({0, 20}, {80, 20})});
    const OdDbObjectId inner = Add(Line({0, 0}, {80, 0}), block);
    const OdDbObjectId reference = Add(Insert(block, {50, -80}));
    const QImage plain = Screen();

    SpyTracker tracker(Input());
    tracker.onDraw = [&](CWzTrackerContext& context) {
        // Edges count from 1: the second is the upright one from (-50, 50) to (-50, 120).
        context.DrawDrawable(OdDbFullSubentPath(outline, OdDb::kEdgeSubentType, 2), false, Info::kTrackHighlight);
        // The path runs from the outermost reference inwards. Its insertion point carries the
        // inner line from y = 0 to y = -80, between x = 50 and 130.
        context.DrawDrawable(OdDbFullSubentPath(OdDbObjectIdArray{reference, inner}), false, Info::kTrackHighlight);
    };
    EXPECT_TRUE(HasChanged(plain, {-50, 70}, {-50, 110}));
    EXPECT_FALSE(HasChanged(plain, {-140, 50}, {-70, 50}));
    EXPECT_TRUE(HasChanged(plain, {60, -80}, {120, -80}));
    // The block's other line lies here, at 20 - 80 = -60; a change would mean that the whole
    // reference was drawn.
    EXPECT_FALSE(HasChanged(plain, {60, -60}, {120, -60}));
    // This is where the inner line would show if the reference's transform were left out.
    EXPECT_FALSE(HasChanged(plain, {10, 0}, {70, 0}));
}

TEST_P(TrackerDrawing, PartsOfOneEntityDrawnApartAllShow)
{
    const OdDbObjectId outline = Add(Polyline({{-150, 50}, {-50, 50}, {-50, 120}, {50, 120}}));
    const OdDbObjectId other = Add(Line({-100, -60}, {100, -60}));
    const QImage plain = Screen();

    SpyTracker tracker(Input());
    tracker.onDraw = [&](CWzTrackerContext& context) {
        context.DrawDrawable(OdDbFullSubentPath(outline, OdDb::kEdgeSubentType, 1), false, Info::kTrackHighlight);
        // Another entity comes between the two edges, so the second call for the outline does not
        // directly follow the first.
        context.DrawDrawable(OdDbFullSubentPath(other), false, Info::kTrackHighlight);
        context.DrawDrawable(OdDbFullSubentPath(outline, OdDb::kEdgeSubentType, 3), false, Info::kTrackHighlight);
    };
    EXPECT_TRUE(HasChanged(plain, {-140, 50}, {-70, 50}));
    EXPECT_FALSE(HasChanged(plain, {-50, 70}, {-50, 110}));
    EXPECT_TRUE(HasChanged(plain, {-40, 120}, {40, 120}));
    EXPECT_TRUE(HasChanged(plain, {-90, -60}, {90, -60}));
}

TEST_P(TrackerDrawing, AnErrorLeavesNoTransformOrDecorationBehindAndSparesTheCursor)
{
    const OdDbObjectId block = AddBlock(Database(), "faulty");
    const OdDbObjectId reference = Add(Insert(block, {0, 70}));
    Screen();
    // No reference to this block exists, so the faulty line is met through the tracker's path and
    // not when the model itself is drawn.
    const OdDbObjectId faulty = Add(OdDbObjectImpl<ThrowingLine>::createObject(), AddBlock(Database(), "unshown"));

    SpyTracker tracker(Input());
    tracker.onDraw = [&, line = Line({-100, -60}, {100, -60}).Color(kRed)](CWzTrackerContext& context) {
        try
        {
            context.DrawDrawable(OdDbFullSubentPath(OdDbObjectIdArray{reference, faulty}), true, Info::kHidden);
        }
        catch (const OdError&)
        {
        }
        // A transform left over from the reference would move this line from y = -60 to 10, and a
        // leftover kHidden would keep it from showing.
        context.DrawDrawable(line, true, Info::kNoDecoration);
    };
    // Unlike the error above, this one leaves the callback, and the cursor must be drawn all the
    // same.
    tracker.onPaint = [](CWzTrackerContext&) { throw OdError(eInvalidInput); };
    MoveTo({0, 0});
    EXPECT_THAT(Screen(), AllOf(HasColorAt(World(50, -60), kRed), HasColorAt(Pixel({20, 0}), kBlack)));
    EXPECT_EQ(Input().GetCurrentTrackerStatus(), nullptr);
}

TEST_P(TrackerDrawing, TheTrackerPictureHasTheTrackersWithoutTheDrawing)
{
    Add(Line({-100, 80}, {100, 80}).Color(kGreen));
    SpyTracker tracker(Input());
    DrawLine(tracker, {-100, -60}, {100, -60}, kRed);
    Screen();
    QImage picture;
    Window().Device().GetTrackerPicture(picture);
    EXPECT_THAT(picture, AllOf(HasColorAt(World(50, -60), kRed), Not(HasColorAt(World(50, 80), kGreen))));
}

TEST_P(TrackerDrawing, ClicksAndBoxesSelectAndTheSelectionShowsUntilEscape)
{
    const OdDbObjectId upper = Add(Line({-100, 60}, {100, 60}).Color(kRed));
    const OdDbObjectId lower = Add(Line({-100, -60}, {100, -60}).Color(kRed));
    const QImage plain = Screen();
    const auto selected = [&] { return Input().MainSelection().GetIdArray(); };
    CWzUserIO& io = GetWzSystemServices()->GetUserIO();

    // Throws away earlier output, so that "1 found" below can come from this click alone.
    io.TakeOutput();
    Click({0, 60});
    // Takes the cursor away from the stretches that are compared with the plain picture.
    MoveTo({-170, 0});
    EXPECT_THAT(selected(), ElementsAre(upper));
    EXPECT_THAT(io.TakeOutput().toQString().toStdString(), HasSubstr("1 found"));
    EXPECT_TRUE(HasChanged(plain, {20, 60}, {90, 60}));
    EXPECT_FALSE(HasChanged(plain, {20, -60}, {90, -60}));

    Click({-20, -80});
    Click({20, -40});
    EXPECT_THAT(selected(), ElementsAre(upper)) << "a window takes only what is wholly inside";
    // From right to left the box also takes what it merely crosses, such as the lower line, which
    // runs far out on both sides.
    MoveTo({20, -80});
    Press();
    MoveTo({-20, -40}, Qt::LeftButton);
    Release();
    EXPECT_THAT(selected(), ElementsAre(upper, lower));
    Click({0, 60}, Qt::ShiftModifier);
    EXPECT_THAT(selected(), ElementsAre(lower));

    MoveTo({-170, 0});
    Screen();
    Erase(lower);
    // The selection is looked at after pending events have run, as the erased line may leave it
    // through them.
    QCoreApplication::processEvents();
    EXPECT_THAT(selected(), IsEmpty());
    EXPECT_THAT(Screen(), IsBlankAt(World(50, -60), 10));

    Click({0, 60});
    MoveTo({-170, 0});
    Key(Qt::Key_Escape);
    EXPECT_FALSE(HasChanged(plain, {20, 60}, {90, 60}));
}

TEST_P(TrackerDrawing, TheMiddleButtonPansAndOrbitsAndTheWheelZoomsAboutThePointer)
{
    Add(Face(Rectangle({40, 40}, {60, 60})).Color(kRed));
    Screen();
    MoveToPixel({100, 100});
    Press(Qt::MiddleButton);
    MoveToPixel({130, 120}, Qt::MiddleButton);
    EXPECT_TRUE(View().IsPanMode());
    // The face reaches 10 pixels to each side of its middle, which the drag takes from (250, 100)
    // to (280, 120).
    EXPECT_THAT(Screen(), AllOf(HasColorAt({280, 120}, kRed), IsBlankAt({250, 100})));
    Release(Qt::MiddleButton);
    EXPECT_FALSE(View().IsPanMode() || View().InsideTransaction());

    MoveTo({50, 50});
    Wheel(3);
    EXPECT_EQ(Pixel({50, 50}), QPoint(280, 120));
    // This pixel is 16 from the middle both ways, outside the face until it has grown by more than
    // 1.6 times.
    EXPECT_THAT(Screen(), HasColorAt({296, 136}, kRed));

    Press(Qt::MiddleButton, Qt::ShiftModifier);
    MoveToPixel({280, 60}, Qt::MiddleButton);
    // Up first and then sideways, so that the view both tips and turns; the z axis must still
    // stand upright on the screen.
    MoveToPixel({320, 60}, Qt::MiddleButton);
    Release(Qt::MiddleButton);
    EXPECT_EQ(Pixel({0, 0, 50}).x(), Pixel({0, 0, 0}).x());
    EXPECT_LT(View().viewDir().y, -0.1) << "dragging up tips the drawing away, towards a view from the front";
}

TEST_P(TrackerDrawing, TheWheelKeepsThePointUnderThePointerThereUpToEitherLimit)
{
    Add(Line({-100, -50}, {100, 50}).Color(kRed));
    const At held(50, 25);
    MoveTo(held);
    const QPoint pixel = Pixel(held);
    // Each limit is reached well within this many notches, and turning on beyond it changes nothing.
    constexpr int kTurns = 80;
    constexpr int kNotchesPerTurn = 5;
    for (const int direction : {1, -1})
    {
        for (int turn = 0; turn < kTurns; ++turn)
        {
            Wheel(direction * kNotchesPerTurn);
            // Measured against the first pixel and not the one before, so small slips that add up
            // over the turns are caught.
            ASSERT_LE((Pixel(held) - pixel).manhattanLength(), 1) << "after " << turn << " turns of " << direction;
        }
    }
}

/// On a site plan in a national grid seen at a millimetre to a pixel, the wheel keeps the point under the pointer there
/// as it does near the origin, down to detail far finer than a millimetre.
TEST_P(TrackerDrawing, FarFromTheOriginTheWheelKeepsThePointUnderThePointerThere)
{
    // Near 32500000 a float moves in steps of 2, which is 2000 pixels in this view, while a double
    // moves in steps of about 4e-9.
    const OdGeVector3d offset(32500000, 5800000, 0);
    constexpr double kUnit = 1e-3;
    const auto at = [&](double x, double y) { return At(OdGePoint3d(x * kUnit, y * kUnit, 0) + offset); };
    Add(Line(at(-100, -50), at(100, 50)).Color(kRed));
    View().setView(OdGePoint3d::kOrigin + offset + OdGeVector3d::kZAxis, OdGePoint3d::kOrigin + offset,
                   OdGeVector3d::kYAxis, 400 * kUnit, 300 * kUnit);
    // The pointer rests on whole pixels, so it misses this place by a fraction. Zoomed in a
    // thousand times, a miss of 0.3 pixels would become 300, hence the point held is read back
    // from the cursor.
    MoveTo(at(50.3, 25.2));
    // The point that the pointer's pixel shows.
    const At held = Input().GetCursorPoint();
    const QPoint pixel = Pixel(held);
    // Down to a thousandth of a millimetre to a pixel, and back out.
    constexpr int kNotches = 5;
    constexpr int kTurns = 12;
    for (const int direction : {1, -1})
        for (int turn = 0; turn < kTurns; ++turn)
        {
            Wheel(direction * kNotches);
            ASSERT_LE((Pixel(held) - pixel).manhattanLength(), 1) << "after " << turn << " turns of " << direction;
        }
    EXPECT_THAT(Screen(), HasColorAt(Pixel(at(0, 0)), kRed));
}

TEST_P(TrackerDrawing, StoredVectorsLastUntilTheViewChanges)
{
    // No tracker is involved: the manager keeps this vector, in colour index 1, which is red.
    Input().AddGrVecsVector(&View(), 1, {-50, 20, 0}, {50, 20, 0}, 0);
    EXPECT_THAT(Screen(), HasColorAt(World(0, 20), kRed));
    LookAt({1, 1});
    EXPECT_THAT(Screen(), IsBlank());
}

TEST_P(TrackerDrawing, TheRealPointerSnapsToAnEndAndShowsItsMarker)
{
    Add(Line({0, 0}, {100, 0}));
    AdmitRealPointer();
    Request({CWzOsnapPoint::kEnd});
    for (const At& point : {At(33, -44), At(97, 0)})
    {
        QCursor::setPos(Canvas().mapToGlobal(Pixel(point)));
        // The system delivers the move through the event loop, so the test waits until the manager
        // has it. The primary point stays at the pointer's own place, (97, 0), while the rubber
        // line point jumps to the end at (100, 0).
        ASSERT_TRUE(QTest::qWaitFor([&] { return Input().GetPrimaryPoint().isEqualTo(point); }));
    }
    EXPECT_EQ(Input().GetRubberLinePoint(), OdGePoint3d(100, 0, 0));

    const int size = CWzOsnapPoint::GetOsnapSize();
    const QImage screen = Screen();
    for (const QPoint& corner : {QPoint(size, size), QPoint(-size, size), QPoint(size, -size), QPoint(-size, -size)})
    {
        EXPECT_THAT(screen, HasColorAt(Pixel({100, 0}) + corner, kGreen));
        // Two pixels further out on each diagonal, past the marker's corner. Multiplying before
        // dividing keeps it exact: with a size of 5, 5 * 7 / 5 gives 7.
        EXPECT_THAT(screen, Not(HasColorAt(Pixel({100, 0}) + corner * (size + 2) / size, kGreen)));
    }
}

TEST_P(TrackerDrawing, InATurnedViewTheWheelZoomsAboutThePointerAndTheMiddleButtonDragsTheTargetAlong)
{
    Add(Face(Rectangle({40, 40}, {60, 60})).Color(kRed));
    const QPoint drag(30, 20);
    for (const OdGsView::Projection projection : {OdGsView::kParallel, OdGsView::kPerspective})
    {
        SCOPED_TRACE(projection);
        // Sets the view afresh for each projection, so the second does not start from the zoom and
        // drag of the first.
        View().setView({300, -400, 250}, {}, OdGeVector3d::kZAxis, 400, 300, projection);
        const QPoint seen = Pixel({50, 50});
        MoveToPixel(seen);
        Wheel(3);
        EXPECT_LE((Pixel({50, 50}) - seen).manhattanLength(), 1);
        EXPECT_THAT(Screen(), HasColorAt(seen, kRed));

        // Only what lies in the plane of the target keeps to the pointer in a perspective.
        const OdGePoint3d target = View().target();
        const QPoint held = Pixel(target);
        MoveToPixel(held);
        Press(Qt::MiddleButton);
        MoveToPixel(held + drag, Qt::MiddleButton);
        Release(Qt::MiddleButton);
        EXPECT_LE((Pixel(target) - held - drag).manhattanLength(), 1);
    }
}
