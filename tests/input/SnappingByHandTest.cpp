// A new user asking for points by hand at every kind of window, with the real pointer: object snaps near the frame of
// a viewport or the edge of a tile, and the ortho and polar tips beside the pointer. The point that a click hands to
// the command is weighed against the entities' geometry and against what the window shows, and a tip against the band.

#include "commands/WzToolTip.h"
#include "input/RealPointerFixture.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewSettings.h"
#include "sdk/db/views/OdDbViewport.h"

#include <QStyleHints>

using namespace testing;

namespace
{
class RealPointerSnapping : public RealPointer
{
protected:
    RealPointerSnapping()
    {
        WzSettings().osnapOptions.Set(OsnapOption::PolarTracking, false);
        QObject::connect(&Input(), &CWzHostInputManager::PointAccepted,
                         [this](const OdGePoint3d& point) { m_accepted.push_back(point); });
    }

    /// Asks for a point with only that mode on, comes to rest at the pixel from a few pixels aside, and clicks there.
    void ClickFor(Mode mode, const QPoint& pixel)
    {
        Request({mode});
        // The pointer comes from afar: the toolkit takes a press near the place of a click made a moment before, in
        // another window too, for the second click of a double click.
        PointAt(pixel + QPoint(0, 4 * QGuiApplication::styleHints()->mouseDoubleClickDistance()));
        PointAt(pixel + QPoint(-4, 3));
        PointAt(pixel);
        Press(kLeft);
        Release(kLeft);
    }

    std::vector<OdGePoint3d> m_accepted;
};

INSTANTIATE_TEST_SUITE_P(, RealPointerSnapping, ValuesIn(EveryWindowKind()), PrintToStringParamName());
} // namespace

/// The frame of a viewport on a sheet hides what lies beyond it, and a click just inside takes nothing from there.
TEST_P(RealPointerSnapping, NothingBeyondTheFrameOfAViewportIsSnappedTo)
{
    // The viewport shows model space from -100 to 100 across.
    const OdGePoint3d beyond(104, 0, 0);
    const OdGePoint3d inside(96, 30, 0);
    Add(Line({-50, 0}, beyond).Color(kBlack));
    Add(Line({-50, 30}, inside).Color(kBlack));
    const OdDbObjectId viewport = AddViewport({140, 100}, 200, 140);
    Window().ShowLayout(SheetId());
    Database().setActiveViewportId(viewport);
    Screen();
    const auto shows = [&](const OdGePoint3d& point) {
        return View().pointInViewport(OdGePoint2d(Pixel(point).x(), Pixel(point).y()));
    };
    ASSERT_TRUE(shows(inside));
    ASSERT_FALSE(shows(beyond));

    ClickFor(Mode::kEnd, Pixel(inside) + QPoint(-2, 1));
    ClickFor(Mode::kEnd, Pixel({98, 0, 0}));
    ASSERT_THAT(m_accepted, SizeIs(2));
    EXPECT_THAT(m_accepted[0], IsAt(inside, 1e-9)) << "an end inside the frame";
    EXPECT_THAT(m_accepted[1], Not(IsAt(beyond, 1)));
    EXPECT_NEAR(m_accepted[1].x, 98, 1.5) << "the pointer's own place";
}

/// An end that lies on the frame shows there, half its marker inside, on whichever edge or corner.
TEST_P(RealPointerSnapping, AnEndOnTheFrameOfAViewportIsSnappedTo)
{
    // The viewport shows model space from -100 to 100 across and from -70 to 70 up.
    const struct
    {
        OdGePoint3d end;
        QPoint inwards;
    } onFrame[] = {{{100, -30, 0}, {-2, 1}},
                   {{40, -70, 0}, {1, -2}},
                   {{100, 70, 0}, {-2, 2}},
                   {{-100, 20, 0}, {2, 1}},
                   {{-60, 70, 0}, {1, 2}}};
    for (const auto& [end, inwards] : onFrame)
        Add(Line({0, 0}, end).Color(kBlack));
    const OdDbObjectId viewport = AddViewport({140, 100}, 200, 140);
    Window().ShowLayout(SheetId());
    Database().setActiveViewportId(viewport);
    Screen();

    for (const auto& [end, inwards] : onFrame)
        ClickFor(Mode::kEnd, Pixel(end) + inwards);
    ASSERT_THAT(m_accepted, SizeIs(std::size(onFrame)));
    for (std::size_t i = 0; i < std::size(onFrame); ++i)
        EXPECT_THAT(m_accepted[i], IsAt(onFrame[i].end, 1e-9))
            << "the end at " << onFrame[i].end.x << ", " << onFrame[i].end.y;
}

/// A viewport clipped to a circle shows the model only within it, and a click just inside takes nothing from beyond.
TEST_P(RealPointerSnapping, NothingBeyondTheClipOfAViewportIsSnappedToButItsEdgeIs)
{
    // On the sheet the viewport and its clip are centred where model space has its origin.
    const OdGePoint2d middle(140, 100);
    const double radius = 60;
    const OdDbObjectId paper = OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId();
    const OdDbObjectId ring = Add(Circle({middle.x, middle.y}, radius), paper);
    const OdDbObjectId viewport = AddViewport(middle, 200, 140);
    Edit<OdDbViewport>(viewport)->setNonRectClipEntityId(ring);
    Edit<OdDbViewport>(viewport)->setNonRectClipOn();
    const OdGePoint3d inside(0, 55, 0);
    const OdGePoint3d onClip(radius, 0, 0);
    const OdGeVector3d aslant = OdGeVector3d(-1, 1, 0).normal();
    const OdGePoint3d beyond = OdGePoint3d::kOrigin + aslant * (radius + 3);
    const OdGePoint3d pointer = OdGePoint3d::kOrigin + aslant * (radius - 3);
    for (const OdGePoint3d& end : {inside, onClip, beyond})
        Add(Line({0, 0}, end).Color(kBlack));
    Window().ShowLayout(SheetId());
    Database().setActiveViewportId(viewport);
    Screen();

    ClickFor(Mode::kEnd, Pixel(inside) + QPoint(-2, 1));
    ClickFor(Mode::kEnd, Pixel(onClip) + QPoint(-2, 1));
    ClickFor(Mode::kEnd, Pixel(pointer));
    ASSERT_THAT(m_accepted, SizeIs(3));
    EXPECT_THAT(m_accepted[0], IsAt(inside, 1e-9)) << "an end inside the clip";
    EXPECT_THAT(m_accepted[1], IsAt(onClip, 1e-9)) << "an end on the clip";
    EXPECT_THAT(m_accepted[2], Not(IsAt(beyond, 1))) << "an end beyond the clip";
    EXPECT_THAT(m_accepted[2], IsAt(pointer, 1.5)) << "the pointer's own place";
}

/// A tile shows nothing of the model beyond its edge; what its neighbour shows there is another part of the model.
TEST_P(RealPointerSnapping, NothingBeyondTheEdgeOfATileIsSnappedTo)
{
    ShowModelInTwoTiles();
    Screen();
    for (const int index : {0, 1})
    {
        CWzView& tile = *static_cast<CWzView*>(Device().viewAt(index));
        tile.StartTransaction();
        tile.setView({0, 0, 1}, {}, OdGeVector3d::kYAxis, 200, 300);
        tile.EndTransaction();
    }
    const CWzView& left = *static_cast<CWzView*>(Device().viewAt(0));
    ASSERT_TRUE(left.IsActive());
    const OdGePoint3d inside(95, 80, 0);
    const OdGePoint3d beyond(103, 50, 0);
    Add(Line({0, 80}, inside).Color(kBlack));
    Add(Line({0, 50}, beyond).Color(kBlack));
    Screen();

    ClickFor(Mode::kEnd, PixelIn(left, inside) + QPoint(-2, 1));
    ClickFor(Mode::kEnd, PixelIn(left, {97, 50}));
    ASSERT_THAT(m_accepted, SizeIs(2));
    EXPECT_THAT(m_accepted[0], IsAt(inside, 1e-9)) << "an end inside the tile";
    EXPECT_THAT(m_accepted[1], Not(IsAt(beyond, 1)));
    EXPECT_NEAR(m_accepted[1].x, 97, 1.5) << "the pointer's own place";
}

/// Beside the pointer the tip tells how long the band from the base point is and which way it runs, in the UCS that
/// the ortho and polar lines follow: at once, for the place where the pointer has come.
TEST_P(RealPointerSnapping, TheDirectionTipTellsOfTheBandWhereThePointerIs)
{
    const OdGePoint3d base(0, 0, 0);
    const struct
    {
        bool isOrtho;
        std::string prefix;
    } modes[] = {{true, "Ortho: "}, {false, "Polar: "}};
    for (const double turn : {0.0, OdaToRadian(30)})
    {
        SCOPED_TRACE(testing::Message() << "UCS turned by " << OdaToDegree(turn));
        const OdGeVector3d xAxis(std::cos(turn), std::sin(turn), 0);
        dynamic_cast<OdDbViewSettings&>(*Edit(View().viewportObjectId()))
            .setUcs({10, 10, 0}, xAxis, OdGeVector3d::kZAxis.crossProduct(xAxis));
        const auto band = [&] {
            const OdGeVector3d along = Input().GetRubberLinePoint() - base;
            const double angle = OdGe::normalizedAngle(std::atan2(along.y, along.x) - turn);
            return QString("%1 < %2\u00B0").arg(along.length(), 0, 'f', 4).arg(qRound(OdaToDegree(angle)) % 360);
        };
        for (const auto& [isOrtho, prefix] : modes)
        {
            SCOPED_TRACE(prefix);
            Database().setORTHOMODE(isOrtho);
            WzSettings().osnapOptions.Set(OsnapOption::PolarTracking, !isOrtho);
            Request({}, base);
            for (const OdGePoint2d& inUcs : {OdGePoint2d(70, 2), OdGePoint2d(3, 60), OdGePoint2d(-50, -4)})
            {
                PointAt(At(base + xAxis * inUcs.x + OdGeVector3d::kZAxis.crossProduct(xAxis) * inUcs.y));
                EXPECT_EQ(CWzToolTip::GetText().toQString().toStdString(), prefix + band().toStdString());
            }
            Input().CancelRequest();
        }
    }
}

/// A centre found in one tile is remembered while the point is asked for, but where another tile shows another part of
/// the model it is not offered.
TEST_P(RealPointerSnapping, ACentreRememberedInOneTileIsNotSnappedToBeyondTheEdgeOfAnother)
{
    ShowModelInTwoTiles();
    Screen();
    CWzView& left = *static_cast<CWzView*>(Device().viewAt(0));
    CWzView& right = *static_cast<CWzView*>(Device().viewAt(1));
    for (const auto& [tile, middle] : {std::pair(&left, OdGePoint3d(-60, 0, 0)), std::pair(&right, OdGePoint3d())})
    {
        tile->StartTransaction();
        tile->setView(middle + OdGeVector3d::kZAxis, middle, OdGeVector3d::kYAxis, 200, 300);
        tile->EndTransaction();
    }
    // The right tile shows from -100 to 100 across, so the centre lies just beyond its left edge.
    const OdGePoint3d centre(-103, 50, 0);
    Add(Circle(centre, 30).Color(kBlack));
    Screen();

    Request({Mode::kCenter});
    PointAt(PixelIn(left, {-73, 44}));
    PointAt(PixelIn(left, {-73, 50}));
    ASSERT_THAT(Input().GetOsnapCenterPoints(), Contains(Field(&CWzOsnapPointNode::point, IsAt(centre))));

    Database().setActiveViewportId(right.viewportObjectId());
    Screen();
    ASSERT_TRUE(right.IsActive());
    PointAt(PixelIn(right, {-95, 54}));
    PointAt(PixelIn(right, {-97, 50}));
    Press(kLeft);
    Release(kLeft);
    ASSERT_THAT(m_accepted, SizeIs(1));
    EXPECT_THAT(m_accepted[0], Not(IsAt(centre, 1)));
    EXPECT_NEAR(m_accepted[0].x, -97, 1.5) << "the pointer's own place";
}
