// The window kinds under the real pointer: lighting, snapping, zooming and activating as a user does them.

#include "input/RealPointerFixture.h"

using namespace testing;

namespace
{
INSTANTIATE_TEST_SUITE_P(, RealPointer, ValuesIn(EveryWindowKind()), PrintToStringParamName());

/// Tiles the model into a left and a right viewport, each 200 pixels wide and centred on the origin.
class RealPointerOnTiles : public RealPointer
{
protected:
    // Each tile's view is 200 units wide and 300 high on 200 by 300 pixels, so one unit starts out
    // as one pixel and the pixel offsets in a test can be read as units.
    RealPointerOnTiles()
    {
        ShowModelInTwoTiles();
        Screen();
        for (CWzView* tile : {&Left(), &Right()})
        {
            tile->StartTransaction();
            tile->setView({0, 0, 1}, {}, OdGeVector3d::kYAxis, 200, 300);
            tile->EndTransaction();
        }
    }

    CWzView& Left() const { return *static_cast<CWzView*>(Device().viewAt(0)); }
    CWzView& Right() const { return *static_cast<CWzView*>(Device().viewAt(1)); }
    static QRect LeftHalf() { return {0, 0, 200, 300}; }
};

INSTANTIATE_TEST_SUITE_P(, RealPointerOnTiles,
                         Values(WindowRenderer(WzRenderer::Painter), WindowRenderer(WzRenderer::GLCore),
                                WindowRenderer(WzRenderer::GLFixed)),
                         PrintToStringParamName());
} // namespace

// The left tile stays active while the pointer works over the right one, so a zoom or pan sent to
// the active tile, rather than to the one under the pointer, would show in both.
TEST_P(RealPointerOnTiles, TheWheelAndTheMiddleButtonMoveTheTileUnderThePointer)
{
    Add(Face(Rectangle({10, 10}, {30, 30})).Color(kRed));
    ASSERT_TRUE(Left().IsActive());
    const QImage before = Overlay();
    const At held(20, 20);
    const QPoint pixel = PixelIn(Right(), held);

    PointAt(pixel);
    Turn(3);
    EXPECT_LE((PixelIn(Right(), held) - pixel).manhattanLength(), 1);
    // Fewer than 133.3 units across 200 pixels means more than 1.5 pixels to a unit. The square's
    // sides, 10 pixels from its middle before, are then over 15 away, so the place 15 right and 15
    // up has come inside it.
    EXPECT_LT(Right().fieldWidth(), 200 / 1.5);
    EXPECT_THAT(Overlay(), HasColorAt(pixel + QPoint(15, -15), kRed)) << "the square has grown about the pointer";

    const QPoint drag(-30, 20);
    // The pan passes halfway at (-15, 10) and ends 30 pixels to the left, still over the right
    // tile. Letting go must end both the pan mode and the transaction.
    Drag(kMiddle, pixel, pixel + drag);
    EXPECT_LE((PixelIn(Right(), held) - pixel - drag).manhattanLength(), 1);
    EXPECT_FALSE(Right().IsPanMode() || Right().InsideTransaction());

    EXPECT_EQ(Left().fieldWidth(), 200);
    EXPECT_EQ(Left().target(), OdGePoint3d::kOrigin);
    EXPECT_EQ(PartOf(Overlay(), LeftHalf()), PartOf(before, LeftHalf())) << "the active tile stays as it was";
    EXPECT_TRUE(Left().IsActive());
}

TEST_P(RealPointer, InASecondWindowOfTheDocumentThePointerLightsSnapsAndZoomsWhereItIs)
{
    const OdDbObjectId line = Add(Line({-100, 0}, {100, 0}).Color(kRed));
    Add(Face(Rectangle({10, 10}, {30, 30})).Color(kBlue));
    const std::unique_ptr<CWzDocumentWindow> second = OpenSecondWindow();
    const CWzView& view = *second->Device().GetActiveWzView();
    QWidget& canvas = second->Canvas();
    const auto pixelInSecond = [&](const At& point) { return PixelIn(view, point); };
    // The user comes from the first window, which has the keyboard.
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    // Setting the focus on a widget that already has it sends no event, so it is cleared first and
    // the canvas takes it afresh.
    Canvas().clearFocus();
    Canvas().setFocus();
    PointAt(At(0, -100));
    ASSERT_EQ(m_document.GetViewWidget(), &Canvas());

    PointAt(pixelInSecond({50, 2}), &canvas);
    EXPECT_EQ(Input().GetSelectionPreviewData(), line);
    EXPECT_THAT(Input().GetPrimaryPoint(), IsAt({50, 2}, 1e-6));

    const QPoint held = pixelInSecond({20, 20});
    PointAt(held, &canvas);
    Turn(3);
    EXPECT_LE((pixelInSecond({20, 20}) - held).manhattanLength(), 1);
    EXPECT_THAT(second->Grab(), HasColorAt(held + QPoint(15, -15), kBlue)) << "the square has grown about the pointer";

    Request({CWzOsnapPoint::kEnd});
    PointAt(pixelInSecond({97, 2}), &canvas);
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({100, 0}));
    const int size = CWzOsnapPoint::GetOsnapSize();
    EXPECT_THAT(second->Grab(), HasColorAt(pixelInSecond({100, 0}) + QPoint(size, size), kGreen)) << "its marker";
    const QImage first = Screen();
    // The line is red and the square blue, so green or black here would come from a marker or a
    // crosshair.
    EXPECT_EQ(CountPixels(first, kGreen) + CountPixels(first, kBlack), 0)
        << "the first window shows neither the marker nor the crosshair of a pointer that is not in it";
}

TEST_P(RealPointer, TheDocumentWhoseWindowTheUserTurnsToBecomesTheActiveOne)
{
    const OdDbObjectId line = Add(Line({-100, 0}, {100, 0}).Color(kRed));
    // Declared first and so destroyed last, after the window and the input manager that are built
    // on it.
    CWzHostDocument other;
    const std::unique_ptr<CWzDocumentWindow> otherWindow = OpenSecondWindow(&other);
    CWzHostInputManager otherInput(other);
    Activate(*otherWindow);
    ASSERT_TRUE(other.IsActive());
    PointAt(At(50, 2));
    EXPECT_TRUE(Input().GetSelectionPreviewData().isNull()) << "a document in the background takes no moves";

    Activate(Window());
    EXPECT_TRUE(m_document.IsActive());
    // Not the place used before: PointAt() returns without a move when the pointer is already
    // there, and it takes a move to light the line.
    PointAt(At(52, 1));
    EXPECT_EQ(Input().GetSelectionPreviewData(), line);
    EXPECT_THAT(Input().GetPrimaryPoint(), IsAt({52, 1}, 1e-6));
}

TEST_P(RealPointer, ThroughATurnedViewportOnASheetTheSnapAndItsMarkerLandOnThePoint)
{
    const OdGePoint3d end(40, 25, 10);
    Add(Line({-30, -20, 0}, end).Color(kBlack));
    const OdDbObjectId viewport = AddViewport({140, 100}, 200, 140);
    {
        const OdDbViewportPtr turned = Edit<OdDbViewport>(viewport);
        turned->setViewDirection({1, -1, 1});
        turned->setViewTwist(0.4);
        turned->setViewHeight(100);
    }
    Window().ShowLayout(SheetId());
    Database().setActiveViewportId(viewport);
    Request({CWzOsnapPoint::kEnd});
    // The pointer comes to rest 2 pixels left of the end and 1 below it, so a match within 1e-9
    // has to come from the line's geometry and not from the pointer's pixel.
    PointAt(Pixel(end) + QPoint(-6, 4));
    PointAt(Pixel(end) + QPoint(-2, 1));
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt(end, 1e-9));
    // On a denser screen the marker's outline lies on the edge of one of its pixels, which cannot be told from the
    // next.
    if (Canvas().devicePixelRatioF() != 1.0)
        return;
    const int size = CWzOsnapPoint::GetOsnapSize();
    const QImage screen = Overlay();
    for (const QPoint& corner : {QPoint(size, size), QPoint(-size, size), QPoint(size, -size), QPoint(-size, -size)})
    {
        EXPECT_THAT(screen, HasColorAt(Pixel(end) + corner, kGreen, 0));
        // Multiplying before dividing gives the place one pixel farther out: with a size of 5, (5,
        // 5) becomes (30, 30) and then (6, 6). Green at the corner but not there pins down the
        // marker's size.
        EXPECT_THAT(screen, Not(HasColorAt(Pixel(end) + corner * (size + 1) / size, kGreen, 0)));
    }
}
