// A new user selecting by hand at every kind of window, with the real pointer and keyboard: boxes that reach past the
// window, a tile or a viewport's frame, or above the horizon of a perspective; a drag given up half-way or taken
// through a zoom; double clicks; and clicks after the view has changed under a resting pointer. What is selected is
// weighed against the entities' geometry, and what the window shows against what is selected.

#include "input/RealPointerFixture.h"

#include <QStyleHints>

using namespace testing;

namespace
{
using Ids = std::vector<OdDbObjectId>;

class RealPointerSelecting : public RealPointer
{
protected:
    Ids Selected()
    {
        const OdDbObjectIdArray ids = Input().MainSelection().GetIdArray();
        Ids sorted(ids.begin(), ids.end());
        std::ranges::sort(sorted);
        return sorted;
    }
    static Ids Sorted(Ids ids)
    {
        std::ranges::sort(ids);
        return ids;
    }

    /// Presses at one pixel, drags through the middle to the other and, unless told otherwise, lets go there.
    void DragBox(const QPoint& from, const QPoint& to, bool release = true)
    {
        PointAt(from);
        Press(kLeft);
        PointAt((from + to) / 2);
        PointAt(to);
        if (release)
            Release(kLeft);
    }

    /// Whether the window shows the outline of the box at a corner, which the box's pen draws in the foreground's
    /// colour.
    bool ShowsCornerAt(const QImage& picture, const QPoint& corner) const
    {
        return HasColorAt(corner, kBlack, 1, 40).Matches(picture);
    }

    void ResizeWindow(const QSize& size)
    {
        Window().resize(Window().size() + size - Canvas().size());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Canvas().size() == size; }));
        Screen();
    }
};

INSTANTIATE_TEST_SUITE_P(, RealPointerSelecting, ValuesIn(EveryWindowKind()), PrintToStringParamName());
} // namespace

/// Looking level across the ground, the upper half of the window shows the sky, where the pointer's ray meets the
/// ground only behind the eye. A box with a corner there still takes what its rectangle shows.
TEST_P(RealPointerSelecting, InAPerspectiveABoxWithACornerAboveTheHorizonTakesWhatItsRectangleShows)
{
    const OdDbObjectId post = Add(Line({0, 0, 0}, {0, 0, 40}).Color(kRed));
    const OdDbObjectId aside = Add(Line({45, 0, 0}, {45, 0, 40}).Color(kBlue));
    View().StartTransaction();
    View().setView({0, -120, 16}, {0, 0, 10}, OdGeVector3d::kZAxis, 100, 75, OdGsView::kPerspective);
    View().EndTransaction();
    Screen();
    const QPoint foot = Pixel({0, 0, 0});
    const QPoint top = Pixel({0, 0, 40});
    ASSERT_LT(top.y(), Pixel({0, 1e6, 0}).y()) << "the post rises above the horizon";
    const QPoint aboveLeft = top + QPoint(-20, -15);
    const QPoint belowRight = foot + QPoint(20, 15);
    ASSERT_LT(belowRight.x(), Pixel({45, 0, 0}).x() - 5) << "the second post is beyond the box";

    DragBox(aboveLeft, belowRight, false);
    const QImage dragging = Overlay();
    EXPECT_TRUE(ShowsCornerAt(dragging, aboveLeft)) << "the box starts where it was pressed";
    EXPECT_TRUE(ShowsCornerAt(dragging, belowRight)) << "and reaches the pointer";
    Release(kLeft);
    EXPECT_EQ(Selected(), Ids{post}) << "a window from the sky down";

    Type("Escape");
    DragBox(belowRight, aboveLeft);
    EXPECT_EQ(Selected(), Ids{post}) << "a window up into the sky";

    Type("Escape");
    const QPoint acrossBoth = Pixel({45, 0, 20}) + QPoint(10, -40);
    DragBox(acrossBoth, Pixel({0, 0, 20}) + QPoint(-10, 10));
    EXPECT_EQ(Selected(), Sorted({post, aside})) << "a crossing from the sky down to the left";

    Type("Escape");
    PointAt(top + QPoint(1, 4));
    Press(kLeft);
    Release(kLeft);
    EXPECT_EQ(Selected(), Ids{post}) << "a click on the post where it stands against the sky";
}

/// A crossing dragged leftwards past the window's edge and let go out there takes what the window shows under it, but
/// nothing of what lies beyond, and the window is done with the drag.
TEST_P(RealPointerSelecting, ACrossingLetGoBeyondTheWindowsEdgeTakesWhatItCrossesAndEnds)
{
    const OdDbObjectId nearEdge = Add(Line({-195, -50}, {-195, 50}).Color(kRed));
    Add(Line({-215, -50}, {-215, 50}).Color(kRed)); // beyond the edge, where the window shows nothing
    Add(Line({150, -50}, {150, 50}).Color(kBlue));
    const QImage plain = Overlay();
    const QPoint from = Pixel({100, 20});

    PointAt(from);
    Press(kLeft);
    PointAt(Pixel({0, 0}));
    PointAt(Pixel({-150, -10}));
    PointAt(QPoint(-30, Pixel({-150, -30}).y()));
    Release(kLeft);
    EXPECT_EQ(Selected(), Ids{nearEdge});

    Type("Escape");
    PointAt(Pixel({50, -60}));
    EXPECT_THAT(Overlay(), LooksLike(plain)) << "no box follows the pointer back in";
}

/// Escape while the button is still down gives the box up: letting go then takes nothing, and the next drag is a box
/// of its own.
TEST_P(RealPointerSelecting, EscapeInTheMiddleOfADragGivesTheBoxUp)
{
    const OdDbObjectId line = Add(Line({-20, -20}, {20, 20}).Color(kRed));
    const QImage plain = Overlay();

    DragBox(Pixel({-60, 60}), Pixel({60, -60}), false);
    Type("Escape");
    PointAt(Pixel({70, -70}));
    EXPECT_THAT(Overlay(), LooksLike(plain)) << "the box has gone while the button is held";
    Release(kLeft);
    EXPECT_THAT(Selected(), IsEmpty());
    PointAt(Pixel({80, -80}));
    EXPECT_THAT(Overlay(), LooksLike(plain)) << "and stays gone";

    DragBox(Pixel({-60, 60}), Pixel({60, -60}));
    EXPECT_EQ(Selected(), Ids{line});
}

/// Shift takes away from the selection, and what is taken away no longer shows selected; a change of the window's size
/// shows the selection anew where its entities now are.
TEST_P(RealPointerSelecting, ShiftTakesAwayAndTheWindowShowsWhatIsSelectedThroughAResize)
{
    const OdDbObjectId left = Add(Line({-100, -40}, {-40, 40}).Color(kRed));
    const OdDbObjectId right = Add(Line({40, -40}, {100, 40}).Color(kBlue));
    const QImage plain = Overlay();

    DragBox(Pixel({-120, 60}), Pixel({120, -60}));
    ASSERT_EQ(Selected(), Sorted({left, right}));
    const QImage both = Overlay();
    Hold("shift");
    PointAt(Pixel({70, 0}));
    Press(kLeft);
    Release(kLeft);
    LetGo("shift");
    EXPECT_EQ(Selected(), Ids{left});
    PointAt(Pixel({0, -90}));
    const QImage one = Overlay();
    EXPECT_THAT(PartOf(one, {Pixel({30, 50}), Pixel({110, -50})}),
                LooksLike(PartOf(plain, {Pixel({30, 50}), Pixel({110, -50})})))
        << "the line taken away shows plain";
    EXPECT_THAT(PartOf(one, {Pixel({-110, 50}), Pixel({-30, -50})}),
                LooksLike(PartOf(both, {Pixel({-110, 50}), Pixel({-30, -50})})))
        << "the other still shows selected";

    ResizeWindow(Canvas().size() + QSize(120, 60));
    PointAt(Pixel({0, -90}));
    const QImage resized = Overlay();
    Type("Escape");
    const QImage plainResized = Overlay();
    PointAt(Pixel({-70, 0}));
    Press(kLeft);
    Release(kLeft);
    ASSERT_EQ(Selected(), Ids{left});
    PointAt(Pixel({0, -90}));
    EXPECT_THAT(resized, LooksLike(Overlay())) << "as if it had been selected at this size";

    Hold("shift");
    DragBox(Pixel({-30, 50}), Pixel({-80, -50}));
    LetGo("shift");
    EXPECT_THAT(Selected(), IsEmpty()) << "a crossing with Shift takes away what it crosses";
    PointAt(Pixel({0, -90}));
    EXPECT_THAT(Overlay(), LooksLike(plainResized)) << "and nothing shows selected";
}

/// Two clicks on an empty place start a box and end it again, so that the window is not left with a box that follows
/// the pointer; two clicks on an entity select it once.
TEST_P(RealPointerSelecting, ADoubleClickLeavesNoBoxOpen)
{
    const OdDbObjectId line = Add(Line({-50, 20}, {50, 20}).Color(kRed));
    const QImage plain = Overlay();

    PointAt(Pixel({0, -60}));
    DoubleClick(kLeft);
    PointAt(Pixel({80, -90}));
    EXPECT_THAT(Overlay(), LooksLike(plain)) << "no box follows the pointer";
    EXPECT_THAT(Selected(), IsEmpty());

    PointAt(Pixel({10, 20}));
    DoubleClick(kLeft);
    EXPECT_EQ(Selected(), Ids{line});
    PointAt(Pixel({80, -90}));
    PointAt(Pixel({90, -100}));
    const QImage selected = Overlay();
    Type("Escape");
    Type("Escape");
    PointAt(Pixel({10, 20}));
    Press(kLeft);
    Release(kLeft);
    PointAt(Pixel({80, -90}));
    PointAt(Pixel({90, -100}));
    EXPECT_THAT(Overlay(), LooksLike(selected)) << "as a single click shows it";
}

/// The wheel zooms while the button is held; the box keeps its first corner in the drawing, and takes what lies under
/// it where the button is let go.
TEST_P(RealPointerSelecting, AWindowDraggedThroughAZoomTakesWhatItsRectangleShowsAtTheEnd)
{
    const OdDbObjectId inner = Add(Line({5, -5}, {25, -25}).Color(kRed));
    Add(Line({40, -40}, {60, -60}).Color(kBlue));
    const At corner(-10, 10);
    PointAt(Pixel(corner));
    Press(kLeft);
    PointAt(Pixel({30, -30}));
    Turn(2);
    ASSERT_GT(Pixel({60, -60}).x(), Pixel({30, -30}).x() + 40) << "the drawing has grown";
    const QPoint end = Pixel({35, -35});
    PointAt(end + QPoint(3, 3));
    PointAt(end);
    const QImage dragging = Overlay();
    EXPECT_TRUE(HasColorAt(Pixel(corner), kBlack, 1, 40).Matches(dragging)) << "the first corner";
    Release(kLeft);
    EXPECT_EQ(Selected(), Ids{inner});
}

/// Far from the origin and zoomed far in, and zoomed far out, a box takes what lies wholly within it.
TEST_P(RealPointerSelecting, AWindowTakesWhatItHoldsFarInAndFarOut)
{
    struct Scale
    {
        At center;
        double pixelsPerUnit;
    };
    for (const Scale& scale : {Scale{{4e6, -3e6}, 1e4}, Scale{{0, 0}, 1e-6}})
    {
        SCOPED_TRACE(scale.pixelsPerUnit);
        const double unit = 1 / scale.pixelsPerUnit;
        const auto at = [&](double x, double y) { return At(scale.center.x + x * unit, scale.center.y + y * unit); };
        const OdDbObjectId inside = Add(Line(at(-40, -30), at(40, 30)).Color(kRed));
        const OdDbObjectId across = Add(Line(at(50, -30), at(90, 30)).Color(kBlue));
        LookAt(scale.center, scale.pixelsPerUnit);
        Screen();
        DragBox(Pixel(at(-60, 50)), Pixel(at(70, -50)));
        EXPECT_EQ(Selected(), Ids{inside});
        Type("Escape");
        DragBox(Pixel(at(70, 50)), Pixel(at(-30, -50)));
        EXPECT_EQ(Selected(), Sorted({inside, across}));
        Type("Escape");
        Erase(inside);
        Erase(across);
    }
}

/// In a viewport that the user has entered, a crossing that reaches past the viewport's frame takes what the viewport
/// shows under it, but nothing of the model that lies beyond the frame, where the sheet shows no model.
TEST_P(RealPointerSelecting, ACrossingInAnEnteredViewportTakesNothingBeyondItsFrame)
{
    const OdDbObjectId viewport = AddViewport({140, 100}, 200, 140);
    Window().ShowLayout(SheetId());
    Database().setActiveViewportId(viewport);
    Screen();
    const OdDbObjectId shown = Add(Line({-60, -20}, {-60, 20}).Color(kRed));
    Add(Line({-130, -20}, {-130, 20}).Color(kBlue));
    DragBox(Pixel({-40, 30}), Pixel({-140, -30}));
    EXPECT_EQ(Selected(), Ids{shown});
}

/// A box dragged from one tile into the other is drawn in its own tile alone, and takes only what that shows under it.
TEST_P(RealPointerSelecting, ABoxDraggedIntoTheOtherTileTakesOnlyWhatItsOwnTileShows)
{
    ShowModelInTwoTiles();
    Screen();
    // Each tile shows the origin in its middle, one unit to a pixel, and so a hundred units to either side.
    for (int i = 0; i < Device().numViews(); ++i)
    {
        CWzView& tile = *static_cast<CWzView*>(Device().viewAt(i));
        tile.StartTransaction();
        tile.setView({0, 0, 1}, {}, OdGeVector3d::kYAxis, 200, 300);
        tile.EndTransaction();
    }
    const OdDbObjectId rightOfOrigin = Add(Line({50, -20}, {50, 20}).Color(kRed));
    const OdDbObjectId leftOfOrigin = Add(Line({-50, -20}, {-50, 20}).Color(kRed));
    Add(Line({120, -20}, {120, 20}).Color(kBlue));
    Add(Line({-120, -20}, {-120, 20}).Color(kBlue));
    CWzView& left = *static_cast<CWzView*>(Device().viewAt(0));
    CWzView& right = *static_cast<CWzView*>(Device().viewAt(1));
    ASSERT_TRUE(left.IsActive());

    DragBox(PixelIn(left, {-70, 40}), PixelIn(left, {130, -40}));
    EXPECT_THAT(Selected(), UnorderedElementsAre(rightOfOrigin, leftOfOrigin)) << "a window into the right tile";

    Type("Escape");
    Type("Escape");
    PointAt(PixelIn(right, {0, 80}));
    Press(kLeft);
    Release(kLeft);
    ASSERT_TRUE(right.IsActive());
    DragBox(PixelIn(right, {-30, 40}), PixelIn(right, {-130, -40}));
    EXPECT_EQ(Selected(), Ids{leftOfOrigin}) << "a crossing into the left tile";
}

/// A command moves the view under a pointer at rest, which brings a line under it: the line lights in place of the one
/// that lay under the pointer before, and a click there, with no move between, takes it.
TEST_P(RealPointerSelecting, AClickAfterTheViewHasMovedUnderTheRestingPointerTakesWhatIsNowUnderIt)
{
    const OdDbObjectId line = Add(Line({-100, 30}, {100, 30}).Color(kRed));
    const OdDbObjectId below = Add(Line({-100, 0}, {100, 0}).Color(kBlue));
    const QPoint rest = Pixel({0, 0});
    // The pointer comes from afar: the toolkit takes a press near the place of a click made a moment before, in
    // another window too, for the second click of a double click.
    PointAt(rest + QPoint(0, 4 * QGuiApplication::styleHints()->mouseDoubleClickDistance()));
    PointAt(rest + QPoint(1, 1));
    PointAt(rest);
    ASSERT_EQ(Input().GetSelectionPreviewData(), below);
    LookAt({0, 30});
    Screen();
    ASSERT_EQ(Pixel({0, 30}), rest) << "the line has come under the pointer";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Input().GetSelectionPreviewData() == line; })) << "it lights";
    Press(kLeft);
    Release(kLeft);
    EXPECT_EQ(Selected(), Ids{line});
}

/// A click that comes before the window has drawn a change of its view, as one that waits behind a command's zoom,
/// takes what the user was shown under the resting pointer, not what lies there in the picture still to come.
TEST_P(RealPointerSelecting, AClickBeforeTheWindowShowsTheViewsChangeTakesWhatItShowedUnderThePointer)
{
    Add(Line({-100, 30}, {100, 30}).Color(kRed));
    const OdDbObjectId shown = Add(Line({-100, 0}, {100, 0}).Color(kBlue));
    MoveToPixel(Pixel({0, 0}));
    ASSERT_EQ(Input().GetSelectionPreviewData(), shown);
    LookAt({0, 30});
    InputFixture::Press();
    InputFixture::Release();
    EXPECT_EQ(Selected(), Ids{shown});
}
