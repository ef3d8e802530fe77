#include "painter/PainterFixture.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/images/OdDbOle2Frame.h"
#include "sdk/db/entities/images/OdDbRasterImageDef.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;
using testing::Not;

namespace
{
class Primitives : public PainterTest
{
protected:
    OdDbObjectId AddQuarters() { return Add(Image(AddImageDefinition(Database(), Quarters()), {0, 0}, 100, 100)); }
};

/// An image that the kernel cannot paint.
class ForeignImage : public OdGiRasterImage
{
public:
    OdUInt32 pixelWidth() const override { return 1; }
    OdUInt32 pixelHeight() const override { return 1; }
    OdUInt32 colorDepth() const override { return 8; }
    void scanLines(OdUInt8* bytes, OdUInt32, OdUInt32) const override { *bytes = 0; }
    OdUInt32 paletteDataSize() const override { return 0; }
    void paletteData(OdUInt8*) const override {}
};

/// An area filled whatever the drawing's fill mode, as an entity of another application may draw one.
class FilledArea : public OdDbLine
{
public:
    explicit FilledArea(OdGePoint3dArray corners) : m_corners(std::move(corners)) {}

private:
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        draw->subEntityTraits().setFillType(kOdGiFillAlways);
        draw->geometry().polygon(OdInt32(m_corners.size()), m_corners.data());
        return true;
    }

    OdGePoint3dArray m_corners;
};
} // namespace

WZ_RUN_ON_BOTH_ROADS(Primitives);

TEST_P(Primitives, SliverLeavesAnUnbrokenHairline)
{
    Add(Face({{0, 0}, {100, 0}, {50, -0.4}}));
    const QImage picture = Render();
    EXPECT_THAT(RunsInRow(picture, World(0, 0).y()), ElementsAre(Ge(100)));
    EXPECT_EQ(InkBox(picture).height(), 1);
}

// A line that ends on the edge of a pixel, as many do at whole units, arrives there a rounding error off when its
// points come through an insertion; the sums of a cut at a viewport's outline do the same. Either way it is the same
// line, and it keeps the same pixels.
TEST_P(Primitives, LineEndingOnTheEdgeOfAPixelShowsAlikeHoweverItsPointsArrive)
{
    // Lines across the picture, each starting on the edge of another row, at five slants.
    constexpr int kLines = 180;
    constexpr int kSlants = 5;
    constexpr double kLength = 9.3;
    constexpr double kSlantStep = 0.37;
    const At first{-190, -100};
    const double spacing = 2.11;
    const auto lines = [&](const auto& add) {
        for (int i = 0; i < kLines; ++i)
        {
            const At start{first.x + spacing * i, first.y + i};
            add(Line(start, {start.x + kSlantStep * (i % kSlants), start.y + kLength}));
        }
    };
    std::vector<OdDbObjectId> straight;
    lines([&](const auto& line) { straight.push_back(Add(line.Color(kRed))); });
    const QImage picture = Render();
    ASSERT_GT(CountPixels(picture, kRed), 0);

    for (const OdDbObjectId& id : straight)
        Erase(id);
    // Any insertion that is not a whole shift will do; these numbers have no meaning of their own.
    const At origin{0.1, 0.3};
    constexpr double kTurn = 0.7;
    const OdGeMatrix3d intoBlock =
        (OdGeMatrix3d::translation({origin.x, origin.y, 0.0}) * OdGeMatrix3d::rotation(kTurn, OdGeVector3d::kZAxis))
            .inverse();
    const OdDbObjectId block = AddBlock(Database(), "Turned");
    lines([&](const auto& line) {
        line->transformBy(intoBlock);
        Add(line.Color(kRed), block);
    });
    Add(Insert(block, origin, kTurn));
    // Not a pixel nearby but the very pixels: the end of a line is where such a difference shows.
    const QImage turned = Render();
    EXPECT_EQ(CountPixels(turned, kRed), CountPixels(picture, kRed));
    EXPECT_TRUE(turned == picture);
}

TEST_P(Primitives, FaceShowsTheBackgroundInItsHole)
{
    const OdGePoint3dArray corners{{0, 0, 0},   {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
                                   {30, 30, 0}, {70, 30, 0}, {70, 70, 0},   {30, 70, 0}};
    Add(Entity<OdDbShell>()
            .With(&OdDbShell::setShell, corners, OdInt32Array{4, 0, 1, 2, 3, -4, 7, 6, 5, 4})
            .With(&OdDbShell::setFilled, true)
            .Color(kRed));
    const QImage picture = Render();
    EXPECT_THAT(picture, AllOf(HasColorAt(World(15, 50), kRed), HasColorAt(World(85, 50), kRed),
                               HasColorAt(World(50, 15), kRed), IsBlankAt(World(50, 50), 15)));
    const auto side = AllOf(Ge(30), Le(31));
    EXPECT_THAT(RunsInRow(picture, World(50, 50).y()), ElementsAre(side, AllOf(Ge(39), Le(40)), side));
}

TEST(Polygon, IsFilledWithoutOutlineAndLeavesThePen)
{
    QImage picture(120, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QPen pen(Qt::red, 5);
    painter.setPen(pen);
    painter.setBrush(Qt::blue);
    const QPointF triangle[] = {{0, 0}, {100, 0}, {50, 5}};
    CWzGDIContext::DrawPolygon(&painter, {}, triangle, 3, true);
    EXPECT_THAT(picture, HasColorAt({50, 2}, kBlue, 0));
    EXPECT_EQ(CountPixels(picture, kRed), 0);

    const QPointF speck[] = {{110, 10}, {110.4, 10}, {110.4, 10.4}, {110, 10.4}};
    CWzGDIContext::DrawPolygon(&painter, {}, speck, 4, true);
    EXPECT_THAT(CountPixels(picture, kRed), AllOf(Ge(1), Le(4)));
    EXPECT_EQ(painter.pen(), pen);
}

/// An area whose outline is long for its size, as a thin band's is, keeps its fill where it is more than a pixel
/// across, however thin its other parts.
TEST_P(Primitives, AreaWithThinPartsIsStillFilledWhereItIsWide)
{
    // Eight arms as long as the picture is high, about a body four pixels across.
    constexpr int kArms = 8;
    constexpr double kArm = 140;
    constexpr double kBody = 2;
    OdGePoint3dArray star;
    for (int i = 0; i < 2 * kArms; ++i)
    {
        const double angle = OdaPI * i / kArms;
        star.push_back(OdGePoint3d::kOrigin +
                       OdGeVector3d(std::cos(angle), std::sin(angle), 0) * (i % 2 ? kBody : kArm));
    }
    const OdDbObjectId starId = Add(OdDbObjectImpl<FilledArea>::createObject(star));
    EXPECT_THAT(Render(), HasColorAt(World(0, 0), kBlack, 0));
    Erase(starId);

    // A block of 40 by 20 with forty teeth of half a unit, a hundred and twenty long.
    constexpr int kTeeth = 40;
    constexpr double kPitch = 1;
    constexpr double kTooth = 0.5;
    constexpr double kToothLength = 120;
    OdGePoint3dArray comb{{-20, -120, 0}, {20, -120, 0}, {20, -100, 0}};
    for (int tooth = kTeeth - 1; tooth >= 0; --tooth)
    {
        const double x = -20 + kPitch * tooth;
        comb.append(
            {{x + kTooth, -100, 0}, {x + kTooth, -100 + kToothLength, 0}, {x, -100 + kToothLength, 0}, {x, -100, 0}});
    }
    comb.push_back({-20, -100, 0});
    Add(OdDbObjectImpl<FilledArea>::createObject(comb));
    EXPECT_THAT(Render(), HasColorAt(World(0, -110), kBlack, 0));
}

TEST(Polyline, WithinAPixelIsAPointUnlessSmallObjectsAreSwitchedOff)
{
    const CWzHostSession session;
    /// In the white of the default traits, on black.
    const auto drawn = [](bool smallObjectsOff, std::initializer_list<OdGePoint3d> points) {
        QImage page(20, 10, QImage::Format_RGB32);
        page.fill(Qt::black);
        QPainter painter(&page);
        CWzGDIContext context;
        context.SetPainter(&painter);
        context.SetDisableSmallObjectsAsPoints(smallObjectsOff);
        context.GetViewDrawInfo()->SetUseTransparency(false);
        context.BeginUpdate({});
        context.polylineOut(OdInt32(points.size()), std::data(points));
        context.EndUpdate();
        return page;
    };
    const QImage stub = drawn(false, {{10.2, 5.1, 0}, {10.4, 4.9, 0}});
    EXPECT_EQ(CountPixels(stub, kWhite), 1);
    EXPECT_THAT(stub, HasColorAt({10, 5}, kWhite, 0));
    EXPECT_THAT(drawn(false, {{10.2, 5.1, 0}}), HasColorAt({10, 5}, kWhite, 0));
    // In the pixel that a line through the point lights, though a pixel's corner is nearer.
    EXPECT_THAT(drawn(false, {{10.7, 5.6, 0}}), HasColorAt({10, 5}, kWhite, 0));
    EXPECT_THAT(drawn(false, {{10.5, 5.5, 0}, {10.6, 5.5, 0}}), HasColorAt({10, 5}, kWhite, 0));

    EXPECT_EQ(CountPixels(drawn(true, {{10.2, 5.1, 0}, {10.2, 5.1, 0}}), kWhite), 0);
    EXPECT_EQ(CountPixels(drawn(true, {{10.2, 5.1, 0}}), kWhite), 0);
    EXPECT_THAT(drawn(true, {{10.2, 5.1, 0}, {15.2, 5.1, 0}}), HasColorAt({13, 5}, kWhite, 0));
}

TEST_P(Primitives, WideArcOfAPolylineKeepsItsWidth)
{
    const OdDbPlanarPath path{{{{-50, 0}, 1.0, 10, 10}, {{50, 0}}}};
    Add(Polyline({}).With(&OdDbPolyline::setPath, path));
    const QImage picture = Render();
    EXPECT_THAT(RunsInColumn(picture, World(0, 0).x()), ElementsAre(AllOf(Ge(9), Le(11))));
    EXPECT_THAT(picture, AllOf(HasColorAt(World(0, -50), kBlack), IsBlankAt(World(0, 50)), IsBlankAt(World(50, 4))));
}

TEST_P(Primitives, NativeTextCoversTheBoxOfItsOutlines)
{
    Add(Text({-120, -60}, 30, "%%uHamburg", AddTrueTypeStyle(Database(), "Sans"))
            .With(&OdDbText::setRotation, 0.5)
            .With(&OdDbText::setOblique, 0.2));

    QImage native = BlankPage();
    QPainter painter(&native);
    painter.setRenderHints(painter.renderHints(), false);
    Painter().Device().SetUseTextAntialiasing(true);
    RenderOn(painter);
    EXPECT_EQ(painter.renderHints(), QPainter::RenderHints());

    const auto greyPixels = [](const QImage& picture) {
        return picture.width() * picture.height() - CountPixels(picture, kWhite) - CountPixels(picture, kBlack);
    };
    EXPECT_GT(greyPixels(native), 100);

    Painter().onContext = [](CWzGDIContext& context) {
        context.SetUseTTFOutput(false);
        context.SetUseTextAntialiasing(false);
    };
    const QRect outlines = InkBox(Render());
    ASSERT_GT(outlines.width(), 150);
    EXPECT_LE((InkBox(native).topLeft() - outlines.topLeft()).manhattanLength(), 3);
    EXPECT_LE((InkBox(native).bottomRight() - outlines.bottomRight()).manhattanLength(), 3);
}

TEST_P(Primitives, MirroredTextIsMirrored)
{
    const auto id = Add(Text({10, 0}, 60, "L", AddTrueTypeStyle(Database(), "Sans")));
    const QRect upright = InkBox(Render());
    Edit<OdDbEntity>(id)->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(-1, 1, 1)));
    const double left = upright.left() - World(0, 0).x();
    const double right = upright.right() - World(0, 0).x();
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(-left - 3, 50), kBlack), IsBlankAt(World(-right + 3, 50))));
}

TEST_P(Primitives, LoopSmallerThanAPixelShowsWhereverItFalls)
{
    const auto id = Add(Text({0, 0}, 8, "."));
    for (double shift = 0.0; shift < 1.0; shift += 0.1)
    {
        Edit<OdDbText>(id)->setPosition({shift, shift * 0.7, 0});
        EXPECT_THAT(Render(), Not(IsBlank())) << shift;
    }
}

TEST_P(Primitives, AnEndOnTheEdgeOfAPixelLightsItHoweverItIsRounded)
{
    // A cache built bit by bit and one built at once hand the painter the same end a rounding apart. At one unit a
    // pixel, with the origin on the corner of one, whole coordinates lie on the edges of pixels.
    constexpr double kRounding = 1e-12;
    const auto id = Add(Line({10, 20}, {10, 40}));
    const QImage exact = Render();
    for (const double shift : {kRounding, -kRounding})
    {
        Edit<OdDbLine>(id)->setStartPoint({10, 20 + shift, 0});
        EXPECT_EQ(Render(), exact) << shift;
    }
}

TEST_P(Primitives, ImageIsUprightTurnsWithItsSidesAndIsCutToItsBoundary)
{
    const auto id = AddQuarters();
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(25, 75), kRed), HasColorAt(World(75, 75), kGreen),
                                HasColorAt(World(25, 25), kBlue), HasColorAt(World(75, 25), kYellow)));

    Edit<OdDbRasterImage>(id)->setOrientation({}, {0, 100, 0}, {-100, 0, 0});
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(-75, 25), kRed), HasColorAt(World(-25, 75), kYellow)));

    Edit<OdDbRasterImage>(id)->setOrientation({}, {-100, 0, 0}, {0, 100, 0});
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(-25, 75), kRed), HasColorAt(World(-75, 25), kYellow)));

    Edit<OdDbRasterImage>(id)->setClipBoundary({{-0.5, -0.5}, {19.5, -0.5}, {-0.5, 19.5}});
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(-25, 75), kRed), IsBlankAt(World(-75, 25))));
}

TEST_P(Primitives, ImageOfOddHeightShowsEveryRow)
{
    QImage picture(1, 3, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(0, 1, Qt::green);
    picture.setPixelColor(0, 2, Qt::blue);
    Add(Image(AddImageDefinition(Database(), picture), {0, 0}, 30, 90));
    const QImage shown = Render();
    for (const auto& [bottom, color] : {std::pair(60, kRed), {30, kGreen}, {0, kBlue}})
        EXPECT_THAT(shown, AllOf(HasColorAt(World(15, bottom + 3), color), HasColorAt(World(15, bottom + 27), color)));
}

TEST_P(Primitives, ImageInAClippedBlockIsClipped)
{
    const auto block =
        AddBlock(Database(), "Photo", {Image(AddImageDefinition(Database(), Quarters()), {0, 0}, 100, 100)});
    Add(Insert(block, {0, 0}).With(&OdDbBlockReference::setClipBoundary, OdGePoint2dArray{{-5, -5}, {40, 110}}, false));
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(25, 75), kRed), IsBlankAt(World(75, 75))));
}

TEST_P(Primitives, DraggedImageIsOnlyItsFrame)
{
    AddQuarters();
    Painter().onPass = [](CWzViewDrawInfo& info) { info.SetIsDragging(true); };
    EXPECT_THAT(Render(), AllOf(IsBlankAt(World(50, 50), 40), HasColorAt(World(50, 100), kBlack),
                                HasColorAt(World(0, 50), kBlack)));
}

TEST_P(Primitives, EmbeddedObjectPaintsItselfAtAnyZoom)
{
    Add(Entity<OdDbOle2Frame>()
            .With(&OdDbOle2Frame::setPicture, Quarters())
            .With(&OdDbOle2Frame::setOrientation, At(0, 0), OdGeVector3d(100, 0, 0), OdGeVector3d(0, 60, 0)));
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(25, 45), kRed), HasColorAt(World(75, 15), kYellow)));
    LookAt({25, 45}, 1000);
    EXPECT_THAT(Render(), HasColorAt(World(25, 45), kRed));
}

TEST(ForeignImage, ThrowsAndLeavesThePainterUnclipped)
{
    QImage page(50, 50, QImage::Format_RGB32);
    QPainter painter(&page);
    const CWzHostSession session;
    CWzGDIContext context;
    context.SetPainter(&painter);
    context.BeginUpdate({});
    const OdStaticRxObject<ForeignImage> image;
    const OdGePoint2d boundary[] = {{-0.5, -0.5}, {0.5, 0.5}};
    EXPECT_THROW(context.DrawImage({}, {9, 0, 0}, {0, 9, 0}, &image, boundary, 2, false, 50, 50, 0, nullptr),
                 OdError_NotThatKindOfClass);
    EXPECT_FALSE(painter.hasClipping());
    context.EndUpdate();
}
