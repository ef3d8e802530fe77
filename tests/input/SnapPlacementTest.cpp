// Snap points and their markers as a user meets them, on entities placed the way drawings place them, against truth
// worked out here.

#include "input/TrackerFixture.h"

using namespace testing;

namespace
{
class SnapPlacement : public WithParamInterface<Renderer>, public TrackerFixture
{
protected:
    /// The marker's outline lies on whole pixels; a point may fall between two.
    static constexpr int kPixelSlack = 1;

    SnapPlacement() : TrackerFixture(GetParam()) { WzSettings().osnapOptions.Set(OsnapOption::PolarTracking, false); }

    /// The smallest box around the marker's pixels near a point, empty when there are none.
    QRect MarkerAround(const OdGePoint3d& point)
    {
        const int reach = 3 * CWzOsnapPoint::GetOsnapSize();
        const QImage screen = Overlay();
        const QPoint centre = Pixel(point);
        QRect box;
        for (int y = centre.y() - reach; y <= centre.y() + reach; ++y)
            for (int x = centre.x() - reach; x <= centre.x() + reach; ++x)
                if (screen.rect().contains(x, y) && QColor(screen.pixel(x, y)) == QColor(Qt::green))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    /// The pixels that the glyph of a mode covers about its point, as its outline is laid out: a triangle of side 2s
    /// about its centroid for a midpoint, a square of side 2s for the rest.
    static QRect GlyphExtent(Mode mode, const QPoint& centre)
    {
        const int s = int(CWzOsnapPoint::GetOsnapSize());
        const auto rounded = [](double value) { return int(std::floor(value + 0.5)); };
        const double height = std::sqrt(3.0) * s;
        if (mode != Mode::kMid)
            return QRect(centre - QPoint(s, s), centre + QPoint(s, s));
        return QRect(QPoint(centre.x() - s, rounded(centre.y() - height * 2 / 3)),
                     QPoint(centre.x() + s, rounded(centre.y() + height / 3)));
    }

    /// Whether a marker whose glyph is as high as it is wide is drawn about the point.
    bool IsMarkedAt(const OdGePoint3d& point)
    {
        const QRect box = MarkerAround(point);
        const QPoint offset = box.center() - Pixel(point);
        return !box.isEmpty() && std::abs(offset.x()) <= kPixelSlack && std::abs(offset.y()) <= kPixelSlack;
    }

    /// Looks along a direction at a point, with the given number of units across the picture's height.
    void LookAlong(const OdGeVector3d& direction, const OdGePoint3d& target, double height,
                   OdGsView::Projection projection = OdGsView::kParallel)
    {
        const OdGeVector3d towardsEye = direction.normal();
        const OdGeVector3d up = OdGeVector3d::kYAxis - towardsEye * towardsEye.y;
        View().setView(target + towardsEye * height * 2, target, up.normal(), height * 4 / 3, height, projection);
        SaveCamera();
    }
};

INSTANTIATE_TEST_SUITE_P(, SnapPlacement,
                         Values(WindowRenderer(WzRenderer::Painter), WindowRenderer(WzRenderer::GLCore),
                                WindowRenderer(WzRenderer::GLGlsl), WindowRenderer(WzRenderer::GLFixed),
                                ImageWindowRenderer()),
                         PrintToStringParamName());
} // namespace

/// Seen from nearly above, the rims of a cylinder lie close together; the centre offered is that of the rim under the
/// pointer, however near the other rim's centre is.
TEST_P(SnapPlacement, AtTheRimOfABodyTheCentreIsThatRimsCentre)
{
    constexpr double kRadius = 25;
    constexpr double kHeight = 30;
    const OdGePoint3d base(-10, 5, 0);
    const OdGePoint3d top = base + OdGeVector3d(0, 0, kHeight);
    Add(SolidCylinder(base, kRadius, kHeight).Color(kBlack));
    LookAlong({0.3, -0.2, 1}, base, 120);
    const OdGeVector3d aside(kRadius, 0, 0);
    for (const OdGePoint3d& centre : {top, base})
    {
        SCOPED_TRACE(centre.z);
        EXPECT_THAT(SnapAt(centre + aside, Mode::kCenter), Optional(IsAt(centre, 1e-9))) << "offered at the rim itself";
        EXPECT_THAT(SnapAt(centre, Mode::kCenter, centre + aside), Optional(IsAt(centre, 1e-9)));
        EXPECT_TRUE(IsMarkedAt(centre));
    }
}

TEST_P(SnapPlacement, ALineCrossesTheEdgeOfABody)
{
    Add(SolidBox({-30, -20, 0}, {30, 20, 15}).Color(kBlack));
    Add(Line({-10, -40, 15}, {10, 40, 15}).Color(kBlack));
    const OdGePoint3d crossing(-5, -20, 15);
    LookAlong({1, -1, 1}, {0, 0, 8}, 120);
    EXPECT_THAT(SnapAt(crossing, Mode::kIntersection), Optional(IsAt(crossing, 1e-9)));
    EXPECT_TRUE(IsMarkedAt(crossing));
}

/// Every glyph covers the same pixels about its point in every kind of window, seen directly or through a viewport on a
/// sheet whose view is turned and zoomed.
TEST_P(SnapPlacement, EachMarkerCoversItsGlyphsPixelsAboutThePoint)
{
    const OdGePoint3d start(-150, -100, 0);
    const OdGePoint3d end(-50, -100, 0);
    const OdGePoint3d centre(60, 60, 0);
    constexpr double kRadius = 30;
    Add(Line(start, end).Color(kBlack));
    Add(Line({-120, -130}, {-120, -70}).Color(kBlack));
    Add(Circle(centre, kRadius).Color(kBlack));
    Add(Point({120, -60}).Color(kBlack));
    Add(Text({-150, 60}, 10, "mark").Color(kBlack));
    const OdGePoint3d onCircle = centre + OdGeVector3d(kRadius, 0, 0);
    const struct
    {
        Mode mode;
        OdGePoint3d point;
        std::optional<OdGePoint3d> via;
    } cases[] = {
        {Mode::kEnd, end, {}},
        {Mode::kMid, start.lerp(end, 0.5), {}},
        {Mode::kCenter, centre, onCircle},
        {Mode::kQuadrant, centre + OdGeVector3d(0, kRadius, 0), {}},
        {Mode::kIntersection, {-120, -100, 0}, {}},
        {Mode::kNode, {120, -60, 0}, {}},
        {Mode::kInsertion, {-150, 60, 0}, {}},
    };
    const OdDbObjectId viewport = AddViewport({140, 100}, 200, 140);
    {
        const OdDbViewportPtr turned = Edit<OdDbViewport>(viewport);
        turned->setViewTwist(0.4);
        turned->setViewHeight(330);
    }
    for (const bool onSheet : {false, true})
    {
        SCOPED_TRACE(onSheet ? "through a viewport" : "in model space");
        if (onSheet)
        {
            Window().ShowLayout(SheetId());
            Database().setActiveViewportId(viewport);
        }
        for (const auto& [mode, point, via] : cases)
        {
            SCOPED_TRACE(mode);
            ASSERT_THAT(SnapAt(point, mode, via), Optional(IsAt(point, 1e-9)));
            EXPECT_EQ(MarkerAround(point), GlyphExtent(mode, Pixel(point)));
        }
    }
}

/// The cursor lies on the working plane: far beyond a roof seen from close by, or behind the eye when the eye looks up
/// at a ceiling. The square about it must still cover as many pixels as the aperture has, for snaps and picks alike.
TEST_P(SnapPlacement, InAPerspectiveWhatLiesFarFromTheWorkingPlaneIsSnappedToAndLit)
{
    const OdGePoint3d start(-40, -10, 1000);
    const OdGePoint3d end(45, 20, 1000);
    const OdDbObjectId line = Add(Line(start, end).Color(kBlack));
    for (const OdGeVector3d& towardsEye : {OdGeVector3d(0.3, -0.5, 0.8), OdGeVector3d(0.3, -0.9, -0.2)})
    {
        SCOPED_TRACE(towardsEye.z > 0 ? "from above" : "from below");
        LookAlong(towardsEye, start.lerp(end, 0.5), 120, OdGsView::kPerspective);
        for (const OdGePoint3d& tip : {start, end})
        {
            EXPECT_THAT(SnapAt(tip, Mode::kEnd), Optional(IsAt(tip, 1e-9)));
            EXPECT_TRUE(IsMarkedAt(tip));
        }
        Input().CancelRequest();
        MoveToPixel(Pixel(start.lerp(end, 0.3)) + QPoint(1, 1));
        EXPECT_EQ(Input().GetSelectionPreviewData(), line);
    }
}

/// The clip planes of a view cut what it shows, and snapping keeps to what is shown.
TEST_P(SnapPlacement, WhatTheClipPlanesOfAViewHideOffersNoSnapPoint)
{
    Add(Line({-150, 0, -150}, {150, 0, 150}).Color(kBlack));
    Add(Line({-150, 60, 80}, {50, 60, 80}).Color(kBlack));
    Add(Line({-150, -60, 0}, {50, -60, 0}).Color(kBlack));
    View().setMode(OdGsView::kWireframe);
    View().setEnableFrontClip(true);
    View().setFrontClip(50);
    View().setEnableBackClip(true);
    View().setBackClip(-100);
    ASSERT_THAT(Overlay(), IsBlankAt(Pixel({-50, 60, 80}))) << "the line above the front clip is not drawn";
    const struct
    {
        Mode mode;
        OdGePoint3d hidden;
    } cases[] = {
        {Mode::kEnd, {150, 0, 150}},
        {Mode::kEnd, {-150, 0, -150}},
        {Mode::kMid, {-50, 60, 80}},
        {Mode::kNearest, {100, 0, 100}},
    };
    for (const auto& [mode, hidden] : cases)
    {
        SCOPED_TRACE(mode);
        EXPECT_EQ(SnapAt(hidden, mode), std::nullopt);
        EXPECT_TRUE(MarkerAround(hidden).isEmpty());
    }
    for (const OdGePoint3d& shown : {OdGePoint3d(50, -60, 0), OdGePoint3d(-150, -60, 0)})
        EXPECT_THAT(SnapAt(shown, Mode::kEnd), Optional(IsAt(shown, 1e-9))) << "what the clip leaves still snaps";
    EXPECT_THAT(SnapAt({20, 0, 20}, Mode::kNearest), Optional(IsAt({20, 0, 20}, 3)));
}

/// A wall that runs past the eye of a perspective: its end behind the eye shows nowhere, although the eye's line
/// through it meets the screen right beside the far end of the wall.
TEST_P(SnapPlacement, InAPerspectiveNothingBehindTheEyeIsSnappedTo)
{
    const OdGePoint3d behind(0, -300, 10);
    const OdGePoint3d ahead(30, 3000, 10);
    Add(Line(behind, ahead).Color(kBlack));
    View().setView({0, -100, 10}, {0, 0, 10}, OdGeVector3d::kZAxis, 80, 60, OdGsView::kPerspective);
    SaveCamera();
    ASSERT_LT((Pixel(behind) - Pixel(ahead)).manhattanLength(), 8);
    EXPECT_THAT(SnapAt(behind, Mode::kEnd), Optional(IsAt(ahead, 1e-6)));
    EXPECT_TRUE(IsMarkedAt(ahead));
}

/// Hatches are passed over unless the user asks for them; then the corners and sides of their loops are snapped to,
/// as they are drawn in a turned block.
TEST_P(SnapPlacement, WhenHatchesAreAskedForTheirLoopsSnap)
{
    const OdDbObjectId block = AddBlock(Database(), "hatched", {Hatch(Rectangle({0, 0}, {80, 50})).Color(kBlue)});
    constexpr double kTurn = 0.5;
    const OdGePoint3d position(-40, -30, 0);
    Add(Insert(block, position, kTurn));
    const auto placed = [&](double x, double y) {
        return position +
               OdGeVector3d(x * std::cos(kTurn) - y * std::sin(kTurn), x * std::sin(kTurn) + y * std::cos(kTurn), 0);
    };
    const OdGePoint3d corner = placed(80, 50);
    const OdGePoint3d side = placed(40, 0);
    EXPECT_EQ(SnapAt(corner, Mode::kEnd), std::nullopt) << "passed over by default";
    WzSettings().snapToHatches = true;
    EXPECT_THAT(SnapAt(corner, Mode::kEnd), Optional(IsAt(corner, 1e-9)));
    EXPECT_TRUE(IsMarkedAt(corner));
    EXPECT_THAT(SnapAt(side, Mode::kMid), Optional(IsAt(side, 1e-9)));
}

/// A site plan in a national grid at a millimetre to a pixel, and a small part far out: each snap lands on the point
/// itself, and its marker about the pixel that shows the point.
TEST_P(SnapPlacement, FarFromTheOriginAndFineEachSnapIsExactAndMarkedAtItsPixel)
{
    const struct
    {
        OdGeVector3d offset;
        double unit;
    } placements[] = {{{500000, 5000000, 0}, 1e-3}, {{32500000, 5800000, 0}, 1e-4}, {{1e6, 1e6, 0}, 1e-6}, {{}, 1e4}};
    for (const auto& [offset, unit] : placements)
    {
        SCOPED_TRACE(testing::Message() << "at " << offset.x << " with " << unit << " to a pixel");
        const auto at = [&](double x, double y) { return OdGePoint3d(x * unit, y * unit, 0) + offset; };
        const OdGePoint3d start = at(-150.3, -100.2);
        const OdGePoint3d end = at(-50.4, -100.2);
        const OdGePoint3d centre = at(60.3, 60.1);
        const double radius = 30 * unit;
        const std::vector<OdDbObjectId> added = {
            Add(Line(start, end).Color(kBlack)), Add(Line(at(-120.1, -130), at(-110.3, -70)).Color(kBlack)),
            Add(Circle(centre, radius).Color(kBlack)), Add(Point(at(120.2, -60.3)).Color(kBlack)),
            Add(Text(at(-150.2, 60.4), 10 * unit, "mark").Color(kBlack))};
        View().setView(OdGePoint3d::kOrigin + offset + OdGeVector3d::kZAxis, OdGePoint3d::kOrigin + offset,
                       OdGeVector3d::kYAxis, 400 * unit, 300 * unit);
        SaveCamera();
        const OdGePoint3d onCircle = centre + OdGeVector3d(radius, 0, 0);
        // Where the second line reaches the first, worked out near the origin.
        const double reach = (-100.2 + 130) / 60;
        const OdGePoint3d crossing = at(-120.1 + 9.8 * reach, -100.2);
        const struct
        {
            Mode mode;
            OdGePoint3d point;
            std::optional<OdGePoint3d> via;
        } cases[] = {
            {Mode::kEnd, end, {}},
            {Mode::kMid, start.lerp(end, 0.5), {}},
            {Mode::kCenter, centre, onCircle},
            {Mode::kQuadrant, centre + OdGeVector3d(0, radius, 0), {}},
            {Mode::kIntersection, crossing, {}},
            {Mode::kNode, at(120.2, -60.3), {}},
            {Mode::kInsertion, at(-150.2, 60.4), {}},
        };
        for (const auto& [mode, point, via] : cases)
        {
            SCOPED_TRACE(mode);
            EXPECT_THAT(SnapAt(point, mode, via), Optional(IsAt(point, unit * 1e-3)));
            EXPECT_EQ(MarkerAround(point), GlyphExtent(mode, Pixel(point)));
        }
        // From a last point above the first line and to the left of the circle: the foot on the line, and the touches
        // on the circle seen from there.
        const OdGePoint3d from = at(-100.2, 20.1);
        Database().setLASTPOINT(from);
        const OdGePoint3d foot(from.x, start.y, 0);
        EXPECT_THAT(SnapAt(foot, Mode::kPerpendicular), Optional(IsAt(foot, unit * 1e-3)));
        const double distance = from.distanceTo(centre);
        const double turn = std::acos(radius / distance);
        const OdGeVector3d towardsFrom = (from - centre).normal();
        for (const double side : {-1.0, 1.0})
        {
            const OdGePoint3d touch =
                centre + OdGeVector3d(towardsFrom).rotateBy(side * turn, OdGeVector3d::kZAxis) * radius;
            SCOPED_TRACE(side);
            EXPECT_THAT(SnapAt(touch, Mode::kTangent), Optional(IsAt(touch, unit * 1e-3)));
        }
        const OdGePoint3d along = start.lerp(end, 0.37);
        const std::optional<OdGePoint3d> nearest = SnapAt(along, Mode::kNearest);
        ASSERT_TRUE(nearest);
        EXPECT_NEAR(nearest->y, start.y, unit * 1e-3) << "on the line";
        EXPECT_NEAR(nearest->x, Input().GetCursorPoint().x, unit) << "beside the pointer";
        Input().CancelRequest();
        for (const OdDbObjectId& id : added)
            Erase(id);
    }
}
