// What the render modes that show the drawing in depth make of its flat areas.

#include "sdk/db/entities/areas/OdDbPolygonMesh.h"
#include "sdk/db/entities/areas/OdDbWipeout.h"
#include "sdk/db/entities/text/OdDbMText.h"
#include "support/Fixture.h"

using testing::AllOf;

namespace
{
constexpr OdGsView::RenderMode kShadedModes[] = {OdGsView::kFlatShaded, OdGsView::kGouraudShaded,
                                                 OdGsView::kFlatShadedWithWireframe,
                                                 OdGsView::kGouraudShadedWithWireframe};

/// Every renderer that draws one entity over another in the order they come; the painter's cache draws by traits.
std::vector<Renderer> RenderersInDrawOrder()
{
    std::vector renderers = GLRenderers();
    renderers.insert(renderers.begin(), {DirectPainter(), WindowRenderer(WzRenderer::Painter)});
    return renderers;
}

/// The modes that show the drawing in depth, in which GL keeps no draw order among what shares a plane.
constexpr OdGsView::RenderMode kModesInDepth[] = {OdGsView::kWireframe,
                                                  OdGsView::kHiddenLine,
                                                  OdGsView::kFlatShaded,
                                                  OdGsView::kGouraudShaded,
                                                  OdGsView::kFlatShadedWithWireframe,
                                                  OdGsView::kGouraudShadedWithWireframe};

class InShadedModes : public EveryRenderer
{
protected:
    /// Each mode in turn, first drawn afresh and then from what the first picture cached.
    void ForEachPicture(const std::function<void(const QImage&)>& check,
                        std::span<const OdGsView::RenderMode> modes = kShadedModes)
    {
        for (const OdGsView::RenderMode mode : modes)
        {
            SCOPED_TRACE(mode);
            View().setMode(mode);
            check(Render());
            View().invalidate();
            check(Render());
        }
    }

    /// A blue text on a mask, whose colour is yet to be chosen.
    static Entity<OdDbMText> MaskedText(const At& location)
    {
        return Entity<OdDbMText>()
            .With(&OdDbMText::setLocation, location)
            .With(&OdDbMText::setTextHeight, 20.0)
            .With(&OdDbMText::setContents, "Mask")
            .With(&OdDbMText::setBackgroundFill, true)
            .Color(kBlue);
    }

    /// A point inside the entity's box, this far from its lower left corner.
    static At InsideOf(const OdDbObjectId& id, double inset)
    {
        OdGeExtents3d extents;
        EXPECT_EQ(Edit<OdDbEntity>(id)->getGeomExtents(extents), eOk);
        return extents.minPoint() + OdGeVector3d(inset, inset, 0);
    }
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, InShadedModes, testing::ValuesIn(RenderersInDrawOrder()), testing::PrintToStringParamName());

TEST_P(InShadedModes, MasksKeepTheirColourUnlitAndHideWhatLiesBelow)
{
    // Below the masks, and seen from above.
    for (int x = -190; x <= 190; x += 10)
        Add(Line({x + 0.5, -140, -1}, {x + 0.5, 140, -1}).Color(kRed));
    const Outline corners = Rectangle({-150, -50}, {-50, 50});
    Add(Entity<OdDbWipeout>().With(&OdDbWipeout::setBoundary, OdGePoint3dArray(corners.begin(), corners.end())));
    const auto backgroundMask = Add(MaskedText({20, 80}).With(&OdDbMText::setUseBackgroundColor, true));
    const auto ownMask = Add(MaskedText({20, -40}).With(&OdDbMText::setBackgroundFillColor, OdCmColor(255, 255, 0)));
    // The backdrop that marks a text's fields is a mask of a grey of its own.
    constexpr OdCmEntityColor kBackdropGrey(192, 192, 192);
    Add(Text({-150, -130}, 20, "HHHH").Color(kBlack).With(&OdDbText::setHasFields, true));
    // A face and a solid fill of the background's colour, which stay lit where there are lights.
    Add(Face(Rectangle({120, 60}, {180, 120})).Color(kWhite));
    Add(Hatch(Rectangle({120, -120}, {180, -60})).Color(kWhite));
    // White under the built-in lights, seen from above; the painter has no lights.
    constexpr OdCmEntityColor kLitWhite(232, 232, 232);
    const OdCmEntityColor lit = GetParam().usesOpenGL ? kLitWhite : kBackground;

    const QPoint inWipeout = World(-100, 0);
    const QPoint inBackgroundMask = World(InsideOf(backgroundMask, 2).x, InsideOf(backgroundMask, 2).y);
    const QPoint inOwnMask = World(InsideOf(ownMask, 2).x, InsideOf(ownMask, 2).y);
    ForEachPicture([&](const QImage& picture) {
        EXPECT_THAT(picture, IsBlankAt(inWipeout, 6)) << "wipeout";
        EXPECT_THAT(picture, IsBlankAt(inBackgroundMask)) << "mask in the background's colour";
        EXPECT_THAT(picture, HasColorAt(inOwnMask, kYellow, 0)) << "mask in its own colour";
        EXPECT_THAT(picture, AllOf(HasColorAt(World(150, 90), lit, 0, 6), HasColorAt(World(150, -90), lit, 0, 6)))
            << "face and fill";
        EXPECT_GT(CountPixels(picture, kBackdropGrey), 100) << "field backdrop";
    });
}

TEST_P(InShadedModes, MasksStayBehindTheirOwnTextAndFrame)
{
    const Outline corners = Rectangle({-150, -50}, {-50, 50});
    Add(Entity<OdDbWipeout>().With(&OdDbWipeout::setBoundary, OdGePoint3dArray(corners.begin(), corners.end())));
    const OdDbObjectId trueType = AddTrueTypeStyle(Database(), "Sans");
    const OdDbObjectId masks[] = {
        Add(MaskedText({20, 80}).With(&OdDbMText::setUseBackgroundColor, true)),
        Add(MaskedText({20, -40}).With(&OdDbMText::setBackgroundFillColor, OdCmColor(255, 255, 0))),
        Add(MaskedText({20, 20})
                .With(&OdDbMText::setUseBackgroundColor, true)
                .With(&OdDbMText::setTextStyle, trueType))};
    // Nearly as much of each text shows as in the two-dimensional mode, which draws in draw order, or more where the
    // hidden-line mode draws the edges of TrueType glyphs too.
    const auto textInk = [&](const QImage& picture) {
        std::vector<int> ink;
        for (const OdDbObjectId& id : masks)
        {
            OdGeExtents3d extents;
            EXPECT_EQ(Edit<OdDbMText>(id)->getGeomExtents(extents), eOk);
            const QRect area(World(extents.minPoint().x, extents.maxPoint().y),
                             World(extents.maxPoint().x, extents.minPoint().y));
            ink.push_back(CountPixels(PartOf(picture, area), kBlue));
        }
        return ink;
    };
    std::vector<int> leastInk = textInk(Render());
    ASSERT_THAT(leastInk, testing::Each(testing::Gt(100)));
    for (int& ink : leastInk)
        ink -= ink / 10;
    ForEachPicture(
        [&](const QImage& picture) {
            EXPECT_THAT(textInk(picture), testing::Pointwise(testing::Ge(), leastInk));
            EXPECT_THAT(picture, AllOf(HasColorAt(World(-100, 50), kBlack), HasColorAt(World(-150, 0), kBlack)))
                << "the wipeout's frame";
        },
        kModesInDepth);
}

namespace
{
class InHiddenLine : public EveryRenderer
{
};
} // namespace

WZ_RUN_ON_EVERY_RENDERER(InHiddenLine);

TEST_P(InHiddenLine, EdgeAlongFacesOfNoAreaStaysInked)
{
    // The second column of vertices collapses onto the third, so the faces between them have no area and lie along
    // the edge at x = 40. A flat mesh hides nothing of itself.
    const OdGePoint3dArray vertices{{0, 0, 0}, {40, 0, 0}, {40, 0, 0}, {0, 40, 0}, {40, 40, 0}, {40, 40, 0}};
    Add(Entity<OdDbPolygonMesh>().With(&OdDbPolygonMesh::setMesh, 2, 3, vertices).Color(kRed));
    for (const OdGsView::RenderMode mode : {OdGsView::kWireframe, OdGsView::kHiddenLine})
    {
        SCOPED_TRACE(mode);
        View().setMode(mode);
        for (const bool cached : {false, true})
        {
            SCOPED_TRACE(cached ? "from the cache" : "afresh");
            if (!cached)
                View().invalidate();
            const QImage picture = Render();
            for (int y = 8; y <= 32; y += 6)
            {
                EXPECT_THAT(picture, HasColorAt(World(40, y), kRed)) << "collapsed edge at y = " << y;
                EXPECT_THAT(picture, HasColorAt(World(0, y), kRed)) << "plain edge at y = " << y;
            }
        }
    }
}

TEST_P(InHiddenLine, ABoxSeenAlongItsSidesShowsEveryEdgeOfItsTop)
{
    // Seen from above, the sides of each box show no area: they hide nothing, not even the edges along them.
    Add(Box({-80, -20, -10}, {-40, 20, 10}).Color(kRed));
    Add(SolidBox({40, -20, -10}, {80, 20, 10}).Color(kRed));
    Add(Line({-100, -10, -20}, {100, -10, -20}).Color(kBlue));
    View().setMode(OdGsView::kHiddenLine);
    for (const bool cached : {false, true})
    {
        SCOPED_TRACE(cached ? "from the cache" : "afresh");
        if (!cached)
            View().invalidate();
        const QImage picture = Render();
        for (const double left : {-80, 40})
        {
            SCOPED_TRACE(left);
            for (const auto& [x, y] : {std::pair(left + 20, 20.0), std::pair(left + 20, -20.0), std::pair(left, 0.0),
                                       std::pair(left + 40, 0.0)})
                EXPECT_THAT(picture, HasColorAt(World(x, y), kRed)) << "the edge through (" << x << ", " << y << ")";
            EXPECT_THAT(picture, IsBlankAt(World(left + 20, -10), 3)) << "the line below";
        }
        EXPECT_THAT(picture, HasColorAt(World(0, -10), kBlue)) << "the line between";
    }
}

TEST_P(InHiddenLine, BoxesOfABlockSeenAlongTheirSidesShowEveryEdgeHoweverEachIsTurned)
{
    // Two of the insertions are turned alike and two are not turned; the sides of each show no area from above.
    const OdDbObjectId block = AddBlock(Database(), "box", {Box({-20, -20, -10}, {20, 20, 10}).Color(kRed)});
    constexpr double kTurn = 0.3;
    const std::pair<double, double> insertions[] = {{-130, 0.0}, {-50, 0.0}, {30, kTurn}, {110, kTurn}};
    for (const auto& [x, turn] : insertions)
        Add(Insert(block, {x, 0}, turn));
    View().setMode(OdGsView::kHiddenLine);
    for (const bool cached : {false, true})
    {
        SCOPED_TRACE(cached ? "from the cache" : "afresh");
        if (!cached)
            View().invalidate();
        const QImage picture = Render();
        for (const auto& [x, turn] : insertions)
        {
            SCOPED_TRACE(x);
            const OdGeMatrix3d place =
                OdGeMatrix3d::translation({x, 0, 0}) * OdGeMatrix3d::rotation(turn, OdGeVector3d::kZAxis);
            for (const OdGePoint3d& middle :
                 {OdGePoint3d(0, 20, 10), OdGePoint3d(0, -20, 10), OdGePoint3d(20, 0, 10), OdGePoint3d(-20, 0, 10)})
            {
                const OdGePoint3d at = place * middle;
                EXPECT_THAT(picture, HasColorAt(World(at.x, at.y), kRed))
                    << "the edge through (" << at.x << ", " << at.y << ")";
            }
        }
    }
}
