// Under the real pointer the trackers look alike in every kind of window: each covers the pixels, in the colours,
// that the raster engine of a painter window gives it, over the drawing and its highlights.

#include "commands/trackers/WzGrVecsTracker.h"
#include "commands/trackers/WzTripodTracker.h"
#include "commands/trackers/WzViewportFrameTracker.h"
#include "host/input/WzSelectTracker.h"
#include "input/RealPointerFixture.h"
#include "input/context/WzTrackerContextImpl.h"
#include "input/trackers/WzOtrackPointTracker.h"
#include "input/trackers/WzQRBDragModeTracker.h"
#include "input/trackers/WzSlideTracker.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUserIO.h"
#include "sdk/db/views/OdDbViewSettings.h"

#include <algorithm>

using namespace testing;
using DragMode = CWzQRBDragModeTracker::DragMode;

namespace
{
// Holds one changed pixel. The defaulted comparison goes member by member in the order of
// declaration, so y must stay before x for dots to sort row by row, and Between fills the fields
// in this same order.
struct Dot
{
    int y;
    int x;
    QRgb color;
    auto operator<=>(const Dot&) const = default;
};
using Dots = std::vector<Dot>;

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Dot. The
// column is printed first, unlike the field order, and the colour has no leading zeros: pure blue
// shows as #ff.
void PrintTo(const Dot& dot, std::ostream* out)
{
    *out << "(" << dot.x << ", " << dot.y << ") #" << std::hex << dot.color << std::dec;
}

/// Counts the paint events of a widget, which come when it has asked to be painted again.
class PaintCounter : public QObject
{
public:
    // The widget is watched through an event filter, which Qt removes when this object is
    // destroyed, so a counter may be shorter-lived than its widget.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // One repaint may bring both kinds of event and so raise the count by more than one. Test
        // whether the count has grown, not by how much.
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
            ++count;
        // Returning false passes the event on to the widget; true would swallow it and the window
        // would not paint.
        return false;
    }
};

// The tests share one pattern: take a picture without the tracker, turn the tracker on in the
// window and take another, then let a second tracker of the same class paint over the first
// picture with PaintedOver. The two lists of dots must be equal, in places and in colours. The
// pointer has to be in the same state for both, as the second tracker often reads the window's
// current hit test.
class TrackerLooks : public RealPointer
{
protected:
    /// The pixels of the second picture that differ from the first, row by row, with their colours.
    static Dots Between(const QImage& before, const QImage& after)
    {
        // Both pictures must have the same size, as the loops take their bounds from the first.
        // The mask drops alpha, so 0xff0000ff and 0x000000ff count as the same blue.
        Dots changed;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if ((before.pixel(x, y) & RGB_MASK) != (after.pixel(x, y) & RGB_MASK))
                    changed.push_back({y, x, after.pixel(x, y) & RGB_MASK});
        return changed;
    }

    /// What trackers add to the picture of the window when the raster engine paints them over it, each into the view
    /// as the display device clips it.
    template <class Draw>
    Dots PaintedOver(const QImage& picture, Draw draw)
    {
        // Painting goes to a separate picture: QImage detaches from shared data when a painter
        // opens on it, so the caller's picture stays untouched as the base of the comparison.
        QImage image = picture.convertToFormat(QImage::Format_RGB32);
        {
            // The inner scope ends the painter before Between reads the image.
            QPainter painter(&image);
            for (int i = 0; i < Device().numViews(); ++i)
            {
                CWzView& view = *static_cast<CWzView*>(Device().viewAt(i));
                // Saving and restoring around each view keeps its clip and whatever pen or
                // transform the tracker sets from reaching the next view.
                painter.save();
                painter.setClipPath(view.GetViewportExternalRegion());
                CWzTrackerContextImpl context(false, &view, &m_document, false, &painter);
                draw(context);
                painter.restore();
            }
        }
        // A pixel painted in the colour that it already had is missing from the list. Tests of the
        // white band therefore lay a blue face under it.
        return Between(picture, image);
    }

    /// The pointer rests a pixel away first, so that the window takes the pixel for a move.
    void RestAt(const QPoint& pixel)
    {
        PointAt(pixel + QPoint(1, 1));
        PointAt(pixel);
    }

    /// Off the middle of the window by a few pixels, so that no symmetry hides a shift.
    QPoint Pointer() const { return Pixel({0, 0}) + QPoint(7, -5); }

    // A failed assertion leaves only this function, not the test that called it. The wait is
    // needed because the canvas may take its new size some time after the call to resize.
    void ResizeWindow(const QSize& size)
    {
        Window().resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Canvas().size() == size; }));
        Screen();
    }

    void HideIcons()
    {
        for (int i = 0; i < Device().numViews(); ++i)
        {
            const OdDbObjectId viewport = static_cast<CWzView*>(Device().viewAt(i))->viewportObjectId();
            // The cast to a reference throws std::bad_cast if the viewport object has no view
            // settings, so a wrong object fails the test instead of being passed over.
            dynamic_cast<OdDbViewportSettings&>(*Edit(viewport)).setUcsIconVisible(false);
        }
    }

    // Reaches the viewport of View() alone; with several tiles, go through the views of the device
    // as HideIcons does.
    void ShowIcon(bool visible)
    {
        dynamic_cast<OdDbViewportSettings&>(*Edit(View().viewportObjectId())).setUcsIconVisible(visible);
    }
};

INSTANTIATE_TEST_SUITE_P(, TrackerLooks, ValuesIn(EveryWindowKind()), PrintToStringParamName());
} // namespace

TEST_P(TrackerLooks, EachDragModeCoversThePixelsOfAPainterWindow)
{
    // The band is white.
    Add(Face(Rectangle({-300, -300}, {300, 300})).Color(kBlue));
    // With the preview on, the face under the pointer would be highlighted, as the test of the
    // rubber band over a highlight relies on. Here the ground has to stay plain blue.
    WzSettings().selectionPreview = {};
    const At first(-40, -30);
    const At second(30, -30);
    struct Case
    {
        int mode;
        QPoint pointer;
        bool takesSecond = false;
    };
    const QPoint firstPixel = Pixel(first);
    // Two of the lines run exactly along the row and the column of the first point. The two arcs
    // have their pointers on opposite sides of the row that holds both fixed points, which share y
    // = -30.
    for (const auto& [mode, pointer, takesSecond] :
         {Case{DragMode::kLineToPoint, Pointer()}, Case{DragMode::kLineToPoint, firstPixel + QPoint(-31, 0)},
          Case{DragMode::kLineToPoint, firstPixel + QPoint(0, -23)}, Case{DragMode::kCircleByRadius, Pointer()},
          Case{DragMode::kCircleByDiameter, Pointer()}, Case{DragMode::kCircleByTwoPoints, Pointer()},
          Case{DragMode::kArc, Pointer(), true}, Case{DragMode::kArc, firstPixel + QPoint(-20, 20), true}})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " to " << pointer.x() << ", " << pointer.y());
        const OdGePoint3d* secondPoint = takesSecond ? &second : nullptr;
        // Ends the mode of the previous case, or its band would be part of the plain picture and
        // drop out of the comparison.
        ASSERT_EQ(Input().SetDragMode(DragMode::kNoDrag, nullptr, nullptr), kWzNormal);
        RestAt(pointer);
        const QImage plain = Overlay();
        ASSERT_EQ(Input().SetDragMode(mode, &first, secondPoint), kWzNormal);
        RestAt(pointer);

        // This band is never given to the window. It gets the same mode and points, and paints
        // only inside PaintedOver.
        CWzQRBDragModeTracker band;
        band.SetDragMode(&Input(), mode, &first, secondPoint);
        const Dots expected =
            PaintedOver(plain, [&](CWzTrackerContext& context) { band.DrawTracker(&context, nullptr); });
        // Without this check two empty lists would compare equal and the case would pass with
        // nothing drawn.
        ASSERT_THAT(expected, Not(IsEmpty()));
        EXPECT_EQ(Between(plain, Overlay()), expected);
    }
    ASSERT_EQ(Input().SetDragMode(DragMode::kNoDrag, nullptr, nullptr), kWzNormal);
    PointAt(Pointer());
    EXPECT_EQ(CountPixels(Overlay(), kWhite), 0) << "the band has gone";
}

TEST_P(TrackerLooks, TheCrosshairAndThePickBoxCoverThePixelsOfAPainterWindowInPlanAndInATurnedView)
{
    for (const OdGeVector3d& direction : {OdGeVector3d::kZAxis, OdGeVector3d(1, -2, 1.5)})
    {
        SCOPED_TRACE(testing::Message() << "from " << direction.x << ", " << direction.y << ", " << direction.z);
        LookFrom(direction * 100);
        RestAt(Pointer());
        // The order matters: Overlay hides the crosshair, so the picture that shows it must be
        // taken first.
        const QImage shown = Screen();
        const QImage plain = Overlay();
        CWzCursor reference;
        {
            // The reference takes its position from the window's own hit test. The context has no
            // painter, since at this point nothing is to be drawn.
            CWzTrackerContextImpl context(false, &View(), &m_document, false, nullptr);
            reference.Update(&context, Input().GetHitTestInfo());
        }
        const Dots expected = PaintedOver(
            plain, [&](CWzTrackerContext& context) { reference.DrawTracker(&context, Input().GetHitTestInfo()); });
        ASSERT_THAT(expected, Not(IsEmpty()));
        EXPECT_EQ(Between(plain, shown), expected);
    }
}

TEST_P(TrackerLooks, TheRubberBandLiesOverTheHighlightOfTheEntityUnderThePointer)
{
    const OdDbObjectId face = Add(Face(Rectangle({-300, -300}, {300, 300})).Color(kBlue));
    const At first(-40, -30);
    RestAt(Pointer());
    // Makes sure that the highlight is there; otherwise the band would be compared over a plain
    // face and the test would say nothing about what lies on top.
    ASSERT_EQ(Input().GetSelectionPreviewData(), face);
    const QImage highlighted = Overlay();
    ASSERT_EQ(Input().SetDragMode(DragMode::kLineToPoint, &first, nullptr), kWzNormal);
    RestAt(Pointer());

    CWzQRBDragModeTracker band;
    band.SetDragMode(&Input(), DragMode::kLineToPoint, &first, nullptr);
    EXPECT_EQ(Between(highlighted, Overlay()),
              PaintedOver(highlighted, [&](CWzTrackerContext& context) { band.DrawTracker(&context, nullptr); }));
}

TEST_P(TrackerLooks, TheUcsIconCoversThePixelsOfAPainterWindowInEveryViewSizeAndTileAndAfterAPan)
{
    CWzTripodTracker icon;
    const auto draw = [&](CWzTrackerContext& context) { icon.DrawTracker(&context, nullptr); };
    // The directions look from straight above, from above at a slant, and from below, where z is
    // negative.
    for (const OdGeVector3d& direction : {OdGeVector3d::kZAxis, OdGeVector3d(1, -1, 1), OdGeVector3d(-1, -2, -1)})
    {
        for (const QSize& size : {QSize(400, 300), QSize(530, 410)})
        {
            SCOPED_TRACE(testing::Message() << "from " << direction.x << ", " << direction.y << ", " << direction.z
                                            << " at " << size.width() << " x " << size.height());
            // The resize comes before LookFrom, which keeps whatever field width and height the
            // view has at that moment.
            ResizeWindow(size);
            ShowIcon(false);
            LookFrom(direction * 100);
            // This pixel lies inside both window sizes, and the pointer returns to it before the
            // second picture.
            RestAt(QPoint(300, 40));
            const QImage plain = Overlay();
            ShowIcon(true);
            RestAt(QPoint(300, 40));
            const Dots expected = PaintedOver(plain, draw);
            ASSERT_THAT(expected, Not(IsEmpty()));
            EXPECT_EQ(Between(plain, Overlay()), expected);
        }
    }

    // A pan that takes the origin out of the view puts the icon in the corner.
    Drag(kMiddle, Pointer(), Pointer() + QPoint(-300, 0));
    // The window is 530 pixels wide by now, with the origin at about column 265; a drag of 300 to
    // the left takes it to about -35, outside the canvas.
    ASSERT_FALSE(Canvas().rect().contains(Pixel({0, 0})));
    RestAt(QPoint(300, 40));
    const QImage panned = Overlay();
    // The icon is already on screen here, so the picture without it comes second, by switching the
    // trackers off. The option must be set back before the next picture with trackers is taken.
    WzSettings().graphicsOptions.Set(GraphicsOption::TrackersOff, true);
    const QImage plain = Overlay();
    WzSettings().graphicsOptions.Set(GraphicsOption::TrackersOff, false);
    const Dots inCorner = PaintedOver(plain, draw);
    ASSERT_THAT(inCorner, Not(IsEmpty()));
    EXPECT_EQ(Between(plain, panned), inCorner);

    // Each tile has its own icon, and the frames.
    ShowModelInTwoTiles();
    for (int i = 0; i < Device().numViews(); ++i)
    {
        const OdDbObjectId viewport = static_cast<CWzView*>(Device().viewAt(i))->viewportObjectId();
        dynamic_cast<OdDbViewportSettings&>(*Edit(viewport)).setUcsIconVisible(true);
    }
    RestAt(QPoint(300, 40));
    const QImage tiled = Overlay();
    WzSettings().graphicsOptions.Set(GraphicsOption::TrackersOff, true);
    const QImage bare = Overlay();
    WzSettings().graphicsOptions.Set(GraphicsOption::TrackersOff, false);
    CWzViewportFrameTracker frames;
    // Icon and frames are painted in one pass for each view, because the picture with trackers off
    // lacks both.
    EXPECT_EQ(Between(bare, tiled), PaintedOver(bare, [&](CWzTrackerContext& context) {
                  draw(context);
                  frames.DrawTracker(&context, Input().GetHitTestInfo());
              }));
}

TEST_P(TrackerLooks, TheFramesOfViewportsCoverThePixelsOfAPainterWindowOnTilesAndOnASheet)
{
    Add(Line({-30, -20}, {40, 25}).Color(kBlack));
    CWzViewportFrameTracker frames;
    const auto expectFramesAsPainted = [&] {
        // TrackersOff takes away the icons too, while the reference paints frames alone, so icons
        // left visible would show up as extra dots.
        HideIcons();
        RestAt(QPoint(300, 40));
        const QImage framed = Overlay();
        WzSettings().graphicsOptions.Set(GraphicsOption::TrackersOff, true);
        const QImage plain = Overlay();
        WzSettings().graphicsOptions.Set(GraphicsOption::TrackersOff, false);
        const Dots expected = PaintedOver(
            plain, [&](CWzTrackerContext& context) { frames.DrawTracker(&context, Input().GetHitTestInfo()); });
        ASSERT_THAT(expected, Not(IsEmpty()));
        EXPECT_EQ(Between(plain, framed), expected);
    };
    ShowModelInTwoTiles();
    expectFramesAsPainted();
    ResizeWindow({450, 330});
    expectFramesAsPainted();

    const OdDbObjectId viewport = AddViewport({140, 100}, 200, 140);
    Window().ShowLayout(SheetId());
    Database().setActiveViewportId(viewport);
    expectFramesAsPainted();
}

TEST_P(TrackerLooks, TheSelectionBoxCoversThePixelsOfAPainterWindowThroughAZoomUntilItEnds)
{
    const QPoint from = Pointer();
    // The first box is drawn to the right, a window, and the second to the left, a crossing; the
    // branch at the end of the loop tells them apart by the same comparison.
    for (const QPoint& to : {from + QPoint(61, 47), from + QPoint(-83, -29)})
    {
        SCOPED_TRACE(to.x() < from.x() ? "crossing" : "window");
        RestAt(from);
        const QImage plain = Overlay();
        Press(kLeft);
        // A second box, which the raster engine paints, starts with the same click.
        CWzSelectTracker reference;
        // Runs while the pointer is still on the pressed pixel, so both boxes get the same first
        // corner. Moving the pointer before this call would give the reference another one.
        reference.DoAction(Input().GetHitTestInfo());
        Release(kLeft);
        PointAt(from + (to - from) / 2);
        PointAt(to);
        const auto draw = [&](CWzTrackerContext& context) {
            reference.DrawTracker(&context, Input().GetHitTestInfo());
        };
        const Dots expected = PaintedOver(plain, draw);
        ASSERT_THAT(expected, Not(IsEmpty()));
        EXPECT_EQ(Between(plain, Overlay()), expected);

        // The first corner keeps its place in the drawing.
        Turn(1);
        // The plain picture still serves as the base after the zoom, as this test adds nothing to
        // the drawing that could change size.
        const Dots zoomed = PaintedOver(plain, draw);
        // Guards against a wheel turn that did nothing, which would make the next comparison a
        // repeat of the last.
        EXPECT_NE(zoomed, expected);
        EXPECT_EQ(Between(plain, Overlay()), zoomed);
        // A window is completed and a crossing given up.
        if (to.x() > from.x())
        {
            Press(kLeft);
            Release(kLeft);
        }
        else
            Type("Escape");
        EXPECT_EQ(Overlay(), plain);
    }
}

TEST_P(TrackerLooks, ASlideCoversThePixelsOfAPainterWindowUntilAZoom)
{
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Only the lower right quarter is blue, so a slide that is mirrored or upside down differs
    // from the expected one. The temporary painter ends with this statement, before the picture is
    // handed over.
    QPainter(&picture).fillRect(50, 25, 50, 25, Qt::blue);
    const auto slide = GetWzSystemServices()->CreateRasterImage();
    slide->SetQImage(picture);
    RestAt(Pointer());
    const QImage plain = Overlay();
    Window().Device().SetSlideImage(slide, &View());
    RestAt(Pointer());
    CWzSlideTracker reference;
    const Dots expected =
        PaintedOver(plain, [&](CWzTrackerContext& context) { reference.DrawTracker(&context, nullptr); });
    ASSERT_THAT(expected, Not(IsEmpty()));
    EXPECT_EQ(Between(plain, Overlay()), expected);

    // A zoom of the view that looks at the world's origin from above, whose viewing matrix is the identity, takes
    // it down.
    ASSERT_EQ(View().viewingMatrix(), OdGeMatrix3d::kIdentity);
    Turn(1);
    EXPECT_EQ(Overlay(), plain);
}

TEST_P(TrackerLooks, TrackingLinesCoverThePixelsOfAPainterWindowUntilThePointerLeaves)
{
    Add(Line({-150, -60}, {-40, -20}).Color(kBlack));
    Request({CWzOsnapPoint::kEnd});
    RestAt(Pointer());
    const QImage plain = Overlay();
    // The point is acquired directly, without hovering over the end of the line, and it is that
    // line's own end, (-40, -20).
    Input().AddOtrackBasePoint(CWzOsnapPointImpl(CWzOsnapPoint::kEnd, At(-40, -20), OdDbFullSubentPath()), true);
    // Beside the horizontal line through the acquired point.
    RestAt(Pixel({60, -21}));
    // The pointer is one unit below the horizontal through y = -20. If that were too far for
    // tracking there would be no point here, and no lines to compare.
    ASSERT_NE(Input().GetOtrackPoint(), nullptr);
    CWzOtrackPointTracker reference;
    const Dots expected = PaintedOver(
        plain, [&](CWzTrackerContext& context) { reference.DrawTracker(&context, Input().GetHitTestInfo()); });
    ASSERT_THAT(expected, Not(IsEmpty()));
    EXPECT_EQ(Between(plain, Overlay()), expected);

    PointOutside();
    EXPECT_EQ(Overlay(), plain);
}

TEST_P(TrackerLooks, ABandEndsOnThePixelsOfItsPointAndOfTheCursorAndACircleIsCentredOnItsPoint)
{
    // The band is white. Points fall between pixels.
    Add(Face(Rectangle({-3000, -3000}, {3000, 3000})).Color(kBlue));
    WzSettings().selectionPreview = {};
    LookAt({0.3, 0.7}, 1.37);
    const At first(-40.2, -30.9);
    const QPoint center = Pixel(first);
    RestAt(Pointer());
    const QImage plain = Overlay();
    const auto isBand = [](const QImage& picture, const QPoint& pixel) {
        return (picture.pixel(pixel) & RGB_MASK) == (qRgb(255, 255, 255) & RGB_MASK);
    };
    // Each circle stays in the window.
    for (const QPoint& offset : {QPoint(37, -52), QPoint(-61, 20), QPoint(50, 45), QPoint(-20, -70)})
    {
        const QPoint pointer = center + offset;
        SCOPED_TRACE(testing::Message() << "to " << pointer.x() << ", " << pointer.y());
        ASSERT_EQ(Input().SetDragMode(DragMode::kLineToPoint, &first, nullptr), kWzNormal);
        RestAt(pointer);
        const QImage line = Overlay();
        EXPECT_TRUE(isBand(line, pointer) && isBand(line, center));

        ASSERT_EQ(Input().SetDragMode(DragMode::kCircleByRadius, &first, nullptr), kWzNormal);
        RestAt(pointer);
        // A default QRect is null, and uniting it with the first dot gives just that dot's square.
        // The box then grows to the circle's extent: columns 10 to 20, for example, have their
        // centre at 15. A piece of the line from the mode before would widen the box and shift the
        // centre.
        QRect box;
        for (const Dot& dot : Between(plain, Overlay()))
            box |= QRect(dot.x, dot.y, 1, 1);
        EXPECT_EQ(box.center(), center) << box.left() << ".." << box.right() << ", " << box.top() << ".."
                                        << box.bottom();
    }
}

TEST_P(TrackerLooks, ADragModeShowsAndEndsWithoutWaitingForAMove)
{
    // The band is white.
    Add(Face(Rectangle({-300, -300}, {300, 300})).Color(kBlue));
    WzSettings().selectionPreview = {};
    const At first(-40, -30);
    RestAt(Pointer());
    const QImage plain = Overlay();
    // Created after the plain picture; the loop still waits before reading the count, so only
    // later paints are taken as an answer to the change of mode.
    PaintCounter paints(Canvas());
    // The order matters: the first round puts up the band that the second takes down.
    for (const int mode : {int(DragMode::kLineToPoint), int(DragMode::kNoDrag)})
    {
        SCOPED_TRACE(mode);
        QTest::qWait(100); // for the paints that are on their way already
        const int before = paints.count;
        ASSERT_EQ(Input().SetDragMode(mode, &first, nullptr), kWzNormal);
        // Comes before Overlay, so that a paint caused by taking the picture cannot pass for one
        // that the change of mode asked for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > before; })) << "the window paints again";
        // One comparison serves both rounds: the picture must differ from the plain one with the
        // line on, and match it once the mode has ended.
        EXPECT_EQ(Overlay() == plain, mode == DragMode::kNoDrag);
    }
}

TEST_P(TrackerLooks, StoredVectorsCoverThePixelsOfAPainterWindow)
{
    RestAt(Pointer());
    const QImage plain = Overlay();
    // A plain one in red and a highlighted one in blue, as the window's and as a second store of vectors.
    CWzGrVecsTracker reference;
    Input().AddGrVecsVector(&View(), 1, {-150.3, -80.6, 0}, {120.2, 40.7, 0}, 0);
    Input().AddGrVecsVector(&View(), 5, {-90.5, 100.2, 0}, {140.8, -20.3, 0}, 1);
    // Keep these calls the same as the two above, in the same order: the vectors cross near (68,
    // 17), where the colour depends on which is drawn last.
    reference.AddVector(&View(), 1, {-150.3, -80.6, 0}, {120.2, 40.7, 0}, 0);
    reference.AddVector(&View(), 5, {-90.5, 100.2, 0}, {140.8, -20.3, 0}, 1);
    RestAt(Pointer());
    const Dots expected =
        PaintedOver(plain, [&](CWzTrackerContext& context) { reference.DrawTracker(&context, nullptr); });
    ASSERT_THAT(expected, Not(IsEmpty()));
    EXPECT_EQ(Between(plain, Overlay()), expected);
}
