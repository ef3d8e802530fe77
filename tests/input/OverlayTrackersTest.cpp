/*
 * Checks what is drawn over the model: the UCS icons, a slide, the rubber bands of the drag modes
 * and the mark of a circle's centre. The icons are painted straight into a blank picture through a
 * tracker context, while the others go through the window and its input and are read from the
 * overlay. Icon positions are counted in pixels from the lower left corner of the view, whereas
 * the bands and the mark are probed at model points.
 */
#include "commands/WzRenderBaseGate.h"
#include "input/TrackerFixture.h"
#include "input/context/WzTrackerContextImpl.h"
#include "input/trackers/WzQRBDragModeTracker.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUserIO.h"

using namespace testing;
using Drag = CWzQRBDragModeTracker;

namespace
{
class Overlays : public TrackerFixture
{
protected:
    /// What a painter pass of the active view draws on a blank picture.
    template <class Draw>
    QImage Paint(Draw draw)
    {
        QImage image(Canvas().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CWzTrackerContextImpl context(false, &View(), &m_document, false, &painter);
        draw(context);
        return image;
    }

    /// Red, green and blue axes, and black marks.
    QImage ModelIcon(const At& origin, bool checkBoundary = false)
    {
        return Paint([&](CWzTrackerContext& context) {
            GetWzRenderBaseGate()->DrawModelTripod(&context, nullptr, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, origin, Qt::red,
                                                   Qt::green, Qt::blue, Qt::black, 1, checkBoundary, 1);
        });
    }

    // Screen rows grow downwards, so going up is subtracted.
    QPoint FromLowerLeft(int right, int up) const
    {
        OdGsDCPoint lowerLeft;
        OdGsDCPoint upperRight;
        View().screenRect(lowerLeft, upperRight);
        return {lowerLeft.x + right, lowerLeft.y - up};
    }

    // The call also reports a view through its argument, which is not needed here.
    bool HasSlide()
    {
        CWzView* view = nullptr;
        return !Window().Device().GetSlideImage(view).isNull();
    }
};
} // namespace

TEST_F(Overlays, TheModelIconStandsInTheCornerOrOnAnOriginThatLeavesItRoom)
{
    Resize(900, 800);
    Render();
    SaveCamera();
    Viewport()->setUcsIconAtOrigin(false);
    QImage icon = ModelIcon({0, 0});
    // Opposite corners of the square around the icon's origin, which stands 75 pixels from both
    // sides.
    for (const QPoint& corner : {FromLowerLeft(68, 68), FromLowerLeft(82, 82)})
        EXPECT_THAT(icon, HasColorAt(corner, kBlack, 0));
    EXPECT_THAT(icon, IsBlankAt(FromLowerLeft(78, 75))) << "the axes start at the square";
    EXPECT_THAT(icon, AllOf(HasColorAt(FromLowerLeft(171, 75), kRed, 0), IsBlankAt(FromLowerLeft(173, 75))));
    EXPECT_THAT(icon, AllOf(HasColorAt(FromLowerLeft(75, 171), kGreen, 0), IsBlankAt(FromLowerLeft(75, 173))));
    EXPECT_THAT(icon, HasColorAt(FromLowerLeft(185, 75), kRed, 0)) << "the middle of the X";
    EXPECT_EQ(CountPixels(icon, kBlue), 1) << "Z is seen end on";

    Viewport()->setUcsIconAtOrigin(true);
    EXPECT_THAT(ModelIcon({400, 0}), HasColorAt(Pixel({400, 0}), kBlack));
    // The boundary check finds no room for the icon at this origin and sends it back to the
    // corner.
    icon = ModelIcon({400, 0}, true);
    // No square is drawn here, so the red axis already shows 3 pixels from the origin, where the
    // first icon was blank.
    EXPECT_THAT(icon, AllOf(HasColorAt(FromLowerLeft(78, 75), kRed, 0), IsBlankAt(Pixel({400, 0}))));
    EXPECT_EQ(CountPixels(icon, kBlack), 0) << "neither the world's UCS nor at its origin";

    // Seen from +Y, the X axis points to the left and would run off the view from the corner, so
    // the icon has to stand further right: its Z axis is looked for around 120 instead of 75.
    LookFrom({0, 1, 0});
    EXPECT_THAT(ModelIcon({1000, 0}, true), HasColorAt(FromLowerLeft(120, 170), kBlue, 1))
        << "X points out of the view";
}

TEST_F(Overlays, ThePaperIconIsATriangleInOneColour)
{
    Resize(900, 800);
    Render();
    Viewport()->setUcsIconAtOrigin(false);
    const QImage icon = Paint([](CWzTrackerContext& context) {
        GetWzRenderBaseGate()->DrawPaperTripod(&context, nullptr, Qt::red, Qt::red, Qt::red, Qt::blue, 1);
    });
    // The first two points are the ends of the slanting side, and (99, 123) is its middle.
    for (const auto& [right, up] : {std::pair{75, 171}, {123, 75}, {99, 123}, {89, 89}, {103, 82}, {82, 117}})
        EXPECT_THAT(icon, HasColorAt(FromLowerLeft(right, up), kBlue, 0));
    EXPECT_EQ(CountPixels(icon, kRed), 0);
}

TEST_F(Overlays, ASlideFillsItsViewUntilARedrawOrAMoveOfTheCamera)
{
    // One pixel more than 400 by 200, four times the picture's size; the slide is expected to
    // start at (1, 1) and fill the rest.
    Resize(401, 201);
    LookAt({5, 5});
    Render();
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(50, 25, 50, 25, Qt::blue);
    const auto slide = GetWzSystemServices()->CreateRasterImage();
    slide->SetQImage(picture);
    // A finished redraw takes a slide away, as shown below, so this one is sent while there is
    // none to lose.
    Send(WzEvent::kRedrawFinished);

    Window().Device().SetSlideImage(slide, &View());
    MoveTo({0, 0});
    MoveTo({10, 10});
    const QImage screen = Overlay();
    const qreal ratio = screen.devicePixelRatio();
    EXPECT_EQ(InkBox(screen), QRect(QPoint(1, 1) * ratio, QSize(400, 200) * ratio));
    // Enlarged four times, the blue quarter begins at (201, 101), and the two probes lie 3 pixels
    // to either side of that corner.
    EXPECT_THAT(screen, AllOf(HasColorAt({198, 98}, kRed, 0), HasColorAt({203, 103}, kBlue, 0)));
    Send(WzEvent::kRedrawFinished);
    EXPECT_FALSE(HasSlide());

    Window().Device().SetSlideImage(slide, &View());
    MoveTo({0, 0});
    LookAt({50, 5});
    // The slide is looked for after a pointer move that follows the camera's; pointer moves with a
    // still camera left it in place above.
    MoveTo({10, 10});
    EXPECT_FALSE(HasSlide());
}

TEST_F(Overlays, EachDragModeDrawsItsRubberBand)
{
    // The band is white.
    Add(Face(Rectangle({-300, -300}, {300, 300})).Color(kBlue));
    const At first(0, 0);
    const At second(100, 0);
    struct Case
    {
        int mode;
        int pointCount;
        At on;
        At off;
    };
    // The cursor will be at (0, 60), 60 units from the first point. By radius the circle passes
    // through (-60, 0), by diameter through (-30, 0), and by two points it has its centre at (0,
    // 30) and passes through (-30, 30). The parallel to the two points runs at y = 60, and the
    // line to the point ends at (0, 0), so (0, -30) is off it.
    for (const auto& [mode, pointCount, on, off] :
         {Case{Drag::kVerticalLine, 0, {0, -100}, {100, 60}}, Case{Drag::kHorizontalLine, 0, {100, 60}, {0, -100}},
          Case{Drag::kParallelLine, 2, {-150, 60}, {50, 0}}, Case{Drag::kLineToPoint, 1, {0, 30}, {0, -30}},
          Case{Drag::kCircleByRadius, 1, {-60, 0}, {-30, 0}}, Case{Drag::kCircleByDiameter, 1, {-30, 0}, {-60, 0}},
          Case{Drag::kCircleByTwoPoints, 1, {-30, 30}, {0, -30}}, Case{Drag::kArc, 2, {35, 35}, {35, -35}}})
    {
        SCOPED_TRACE(mode);
        // A wrong number of points is refused: one where the mode takes none, none where it takes
        // one or two. The refusal must leave no base point behind.
        EXPECT_EQ(Input().SetDragMode(mode, pointCount == 0 ? &first : nullptr, nullptr), kWzError);
        EXPECT_FALSE(Input().GetBasePoint());
        ASSERT_EQ(Input().SetDragMode(mode, pointCount > 0 ? &first : nullptr, pointCount > 1 ? &second : nullptr),
                  kWzNormal);
        // The next pointer move has to bring the base point back from the drag mode's own first
        // point.
        Input().SetBasePoint(nullptr);
        MoveTo({0, 60});
        EXPECT_EQ(Input().GetBasePoint() != nullptr, pointCount > 0);
        EXPECT_THAT(Overlay(), AllOf(HasColorAt(Pixel(on), kWhite), Not(HasColorAt(Pixel(off), kWhite))));
    }
    EXPECT_EQ(Input().SetDragMode(3, nullptr, nullptr), kWzError);
    // Ending the drag accepts a point that it has no use for.
    EXPECT_EQ(Input().SetDragMode(Drag::kNoDrag, &first, nullptr), kWzNormal);
    EXPECT_EQ(CountPixels(Overlay(), kWhite), 0);
}

TEST_F(Overlays, ACentreThatTheCursorHasPassedIsMarkedUntilTheViewChanges)
{
    Add(Circle({0, 0}, 80));
    const QImage plain = Overlay();
    Request({Mode::kCenter});
    MoveTo({80, 0});
    // The pointer leaves the circle, so a mark still seen at the centre is one that was kept.
    MoveTo({150, 100});
    EXPECT_TRUE(HasChangedAt(plain, {0, 0}));
    LookAt({10, 0});
    EXPECT_THAT(Overlay(), IsBlankAt(Pixel({0, 0}), 5));
}
