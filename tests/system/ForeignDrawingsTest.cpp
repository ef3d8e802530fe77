// Drawings written by other programs hold data that ours would never write: insertions scaled by nothing or by
// millions, blocks that hold each other, polylines that stand still or bulge without end, normals of any length,
// heights below nought. Each entity of that kind is shown, picked and measured as soundly as its data allows, drawn
// alike from the cache and afresh, and never costs the view of the rest of the drawing.

#include "input/RealPointerFixture.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/entities/text/OdDbAttributeDefinition.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "selection/SelectionFixture.h"

#include <QElapsedTimer>

#include <optional>

namespace
{
class ForeignDrawing;

/// An entity as another program may have written it, in red, and where it shows when it shows at all.
struct ForeignEntity
{
    std::string name;
    std::function<OdDbObjectId(ForeignDrawing&)> add;
    /// A point on what the entity draws.
    std::optional<At> onIt;
    /// A point near it where it draws nothing.
    std::optional<At> inTheAir;
};

/// A pass over a handful of entities takes milliseconds; this is generous for the sanitizers, yet far from a hang.
constexpr qint64 kPromptMilliseconds = 10000;

const OdCmEntityColor kGood = kGreen;
const OdCmEntityColor kForeign = kRed;
/// What a block holds takes the colour of the insertion that shows it.
constexpr int kByBlock = OdCmEntityColor::kACIbyBlock;
const At kGoodFrom{0, 0};
const At kGoodTo{20, 0};
const At kGoodMiddle{10, 0};
/// Deeper than drawings nest, yet as deep as is drawn.
constexpr int kDeepNest = 100;
/// A chain of blocks so long that following it to its end would overflow the stack of the thread that walks it.
constexpr int kEndlessNest = 10000;
/// Where the entities are placed, in the middle of the fixture's view.
const At kPlace{10, 5};

/// A block of its own name.
OdDbObjectId NewBlock(OdDbDatabase& database, std::initializer_list<OdDbEntity*> entities)
{
    static int blocks = 0;
    return AddBlock(database, OdString(("Foreign" + std::to_string(++blocks)).c_str()), entities);
}

class ForeignDrawing : public SelectionFixture, public testing::WithParamInterface<std::tuple<Renderer, ForeignEntity>>
{
public:
    ForeignDrawing() : SelectionFixture(std::get<0>(GetParam())) {}

    using SelectionFixture::Add;
    using SelectionFixture::Database;

    OdDbObjectId Block(std::initializer_list<OdDbEntity*> entities) { return NewBlock(Database(), entities); }

protected:
    /// Renders, and fails when the pass takes too long.
    QImage PromptRender()
    {
        QElapsedTimer timer;
        timer.start();
        QImage picture = Render();
        EXPECT_LT(timer.elapsed(), kPromptMilliseconds) << "the pass took too long";
        return picture;
    }
};

Entity<OdDbBlockReference> Scaled(const Entity<OdDbBlockReference>& reference, const OdGeScale3d& scale)
{
    return reference.With(&OdDbBlockReference::setScaleFactors, scale);
}

/// Blocks that each insert the next, the last of them holding a circle of radius 1 about its origin.
OdDbObjectId NestedBlocks(ForeignDrawing& t, int depth)
{
    OdDbObjectId inner = t.Block({Circle({0, 0}, 1).Color(kByBlock)});
    for (int level = 1; level < depth; ++level)
        inner = t.Block({Insert(inner, {0, 0}).Color(kByBlock)});
    return inner;
}

std::vector<ForeignEntity> ForeignEntities()
{
    constexpr double kMillions = 1e9;
    return {
        {"AHugeBlockInsertedTiny",
         [](ForeignDrawing& t) {
             return t.Add(Insert(t.Block({Circle({0, 0}, kMillions).Color(kByBlock)}), kPlace, 0.0, 1 / kMillions)
                              .Color(kForeign));
         },
         At(11, 5), kPlace},
        {"ATinyBlockInsertedHuge",
         [](ForeignDrawing& t) {
             return t.Add(Insert(t.Block({Circle({0, 0}, 1 / kMillions).Color(kByBlock)}), kPlace, 0.0, kMillions)
                              .Color(kForeign));
         },
         At(11, 5), kPlace},
        {"AnInsertionMirroredAndStretched",
         [](ForeignDrawing& t) {
             return t.Add(
                 Scaled(Insert(t.Block({Circle({0, 0}, 1).Color(kByBlock)}), kPlace), {-3, 2, 1}).Color(kForeign));
         },
         At(7, 5), kPlace},
        {"AnInsertionMirroredInDepth",
         [](ForeignDrawing& t) {
             return t.Add(
                 Scaled(Insert(t.Block({Line({0, 0}, {4, 2}).Color(kByBlock)}), kPlace), {1, 1, -1}).Color(kForeign));
         },
         At(12, 6), At(12, 5)},
        {"BlocksThatHoldEachOther",
         [](ForeignDrawing& t) {
             const OdDbObjectId first = t.Block({Circle({0, 0}, 1).Color(kByBlock)});
             const OdDbObjectId second = t.Block({Insert(first, {0, 0}, 0.0, 2.0).Color(kByBlock)});
             t.Add(Insert(second, {0, 0}, 0.0, 2.0).Color(kByBlock), first);
             return t.Add(Insert(first, kPlace).Color(kForeign));
         },
         At(11, 5), kPlace},
        {"AVeryDeepNestOfBlocks",
         [](ForeignDrawing& t) { return t.Add(Insert(NestedBlocks(t, kDeepNest), kPlace).Color(kForeign)); }, At(11, 5),
         kPlace},
        {"AChainOfBlocksDeeperThanIsFollowed",
         [](ForeignDrawing& t) { return t.Add(Insert(NestedBlocks(t, kEndlessNest), kPlace).Color(kForeign)); },
         {},
         At(11, 5)},
        {"AnEmptyBlock",
         [](ForeignDrawing& t) { return t.Add(Insert(t.Block({}), kPlace).Color(kForeign)); },
         {},
         kPlace},
        {"ABlockWhoseBasePointIsFarFromItsContents",
         [](ForeignDrawing& t) {
             constexpr double kFar = 1e7;
             const OdDbObjectId block = t.Block({Circle({kFar, kFar}, 1).Color(kByBlock)});
             Edit<OdDbBlockTableRecord>(block)->setOrigin({kFar, kFar, 0});
             return t.Add(Insert(block, kPlace).Color(kForeign));
         },
         At(11, 5), kPlace},
        {"AConstantAttributeDefinition",
         [](ForeignDrawing& t) {
             const OdDbObjectId block = t.Block({Entity<OdDbAttributeDefinition>()
                                                     .With(&OdDbAttributeDefinition::setTag, "TAG")
                                                     .With(&OdDbAttributeDefinition::setTextString, "IIII")
                                                     .With(&OdDbAttributeDefinition::setConstant, true)
                                                     .With(&OdDbAttributeDefinition::setHeight, 4.0)
                                                     .Color(kByBlock)});
             return t.Add(Insert(block, kPlace).Color(kForeign));
         },
         {},
         At(10, 3)},
        {"AnAttributeOfNoHeight",
         [](ForeignDrawing& t) {
             const OdDbObjectId id =
                 t.Add(Insert(t.Block({Circle({0, 0}, 1).Color(kByBlock)}), kPlace).Color(kForeign));
             Edit<OdDbBlockReference>(id)->appendAttribute(Entity<OdDbAttribute>()
                                                               .With(&OdDbAttribute::setTag, "TAG")
                                                               .With(&OdDbAttribute::setTextString, "flat")
                                                               .With(&OdDbAttribute::setHeight, 0.0));
             return id;
         },
         At(11, 5), kPlace},
        {"APolylineWithRepeatedVertices",
         [](ForeignDrawing& t) {
             return t.Add(Polyline({{5, 5}, {5, 5}, {15, 5}, {15, 5}, {15, 5}}).Color(kForeign));
         },
         At(10, 5), At(10, 7)},
        {"AClosedPolylineThatRepeatsItsFirstVertex",
         [](ForeignDrawing& t) {
             return t.Add(ClosedPolyline({{5, 2}, {15, 2}, {15, 8}, {5, 8}, {5, 2}}).Color(kForeign));
         },
         At(5, 5), kPlace},
        {"APolylineOfOneVertex",
         [](ForeignDrawing& t) { return t.Add(Polyline({kPlace}).Color(kForeign)); },
         {},
         At(12, 5)},
        {"APolylineOfOneVertexWithWidth",
         [](ForeignDrawing& t) { return t.Add(ClosedPolyline({kPlace}, 2.0).Color(kForeign)); },
         {},
         At(12, 5)},
        {"ABulgeOfHugeMagnitude",
         [](ForeignDrawing& t) {
             const Entity<OdDbPolyline> polyline = Polyline({{5, 5}, {15, 5}}).Color(kForeign);
             OdDbPlanarPath path = polyline->path();
             path.vertices[0].bulge = 1e12;
             polyline->setPath(path);
             return t.Add(polyline);
         },
         {},
         {}},
        {"AnArcOfNoSweep",
         [](ForeignDrawing& t) { return t.Add(Arc(kPlace, 2, 1.0, 1.0).Color(kForeign)); },
         {},
         kPlace},
        {"AnArcOfNoRadius",
         [](ForeignDrawing& t) { return t.Add(Arc(kPlace, 0, 0.0, 1.0).Color(kForeign)); },
         {},
         At(12, 5)},
        {"ACircleWithANormalOfSevenUnits",
         [](ForeignDrawing& t) {
             return t.Add(Circle(kPlace, 2).With(&OdDbCircle::setNormal, OdGeVector3d(0, 0, 7)).Color(kForeign));
         },
         At(12, 5), kPlace},
        {"ACircleWithANormalOfNoLength",
         [](ForeignDrawing& t) {
             return t.Add(Circle(kPlace, 2).With(&OdDbCircle::setNormal, OdGeVector3d()).Color(kForeign));
         },
         At(12, 5), kPlace},
        {"ACircleWithATiltedNormal",
         [](ForeignDrawing& t) {
             // Tilted about y, it looks from above like an ellipse as wide as its radius is long times cos 60.
             return t.Add(Circle(kPlace, 4)
                              .With(&OdDbCircle::setNormal, OdGeVector3d(1, 0, 1 / std::sqrt(3.0)))
                              .Color(kForeign));
         },
         At(10, 9), kPlace},
        {"AHatchWithoutLoops",
         [](ForeignDrawing& t) { return t.Add(Entity<OdDbHatch>().Color(kForeign)); },
         {},
         kPlace},
        {"AHatchOfManyTinyLoops",
         [](ForeignDrawing& t) {
             // Three pixels across, so that every renderer lights the same ones.
             constexpr int kSide = 100;
             constexpr double kPitch = 0.6;
             constexpr double kEdge = 0.3;
             const auto square = [&](int i, int j) {
                 const OdGePoint2d corner(5 + i * kPitch, 2 + j * kPitch);
                 return OdGePoint2dArray{corner, corner + OdGeVector2d(kEdge, 0), corner + OdGeVector2d(kEdge, kEdge),
                                         corner + OdGeVector2d(0, kEdge)};
             };
             const Entity<OdDbHatch> hatch = Entity<OdDbHatch>().Color(kForeign);
             for (int i = 0; i < kSide; ++i)
                 for (int j = 0; j < kSide; ++j)
                     hatch->appendLoop(OdDbHatch::kPolyline, square(i, j));
             hatch->setPattern(OdDbHatch::kPreDefined, "SOLID");
             return t.Add(hatch);
         },
         At(5.15, 2.15), At(4.5, 1.5)},
        {"AHatchWhoseLoopTouchesItself",
         [](ForeignDrawing& t) {
             return t.Add(Hatch(Outline{{5, 2}, {10, 5}, {15, 2}, {15, 8}, {10, 5}, {5, 8}}).Color(kForeign));
         },
         At(6, 5), At(10, 7)},
        {"AnImageOfNoWidth",
         [](ForeignDrawing& t) {
             QImage picture(4, 4, QImage::Format_RGB32);
             picture.fill(Qt::red);
             return t.Add(Image(AddImageDefinition(t.Database(), picture), {5, 2}, 0, 6));
         },
         {},
         At(7, 5)},
        {"ATextOfNoHeight",
         [](ForeignDrawing& t) { return t.Add(Text(kPlace, 0, "flat").Color(kForeign)); },
         {},
         At(10, 7)},
        {"ATextOfNegativeHeight",
         [](ForeignDrawing& t) { return t.Add(Text(kPlace, -3, "IIII").Color(kForeign)); },
         {},
         At(10, 12)},
        {"ATextSlantedFlat",
         [](ForeignDrawing& t) {
             // Other programs keep the slant within 85 degrees either way; at 90 the letters would lie along their
             // line, out to where numbers end.
             return t.Add(Text({5, 5}, 3, "IIII").With(&OdDbText::setOblique, OdaPI2).Color(kForeign));
         },
         {},
         At(25, 5)},
        {"ALinetypeErasedWhileInUse",
         [](ForeignDrawing& t) {
             const OdDbObjectId linetype = AddLinetype(t.Database(), "Erased", {0.5, -0.01});
             const OdDbObjectId id = t.Add(Line({5, 5}, {15, 5}).Linetype(linetype).Color(kForeign));
             Edit(linetype)->erase();
             return id;
         },
         {},
         At(10, 7)},
        {"ATextStyleErasedWhileInUse",
         [](ForeignDrawing& t) {
             const OdDbObjectId style = AddTrueTypeStyle(t.Database(), "Erased");
             const OdDbObjectId id = t.Add(Text({5, 5}, 3, "IIII", style).Color(kForeign));
             Edit(style)->erase();
             return id;
         },
         {},
         At(10, 12)},
        {"ALayerThatIsAnotherKindOfObject",
         [](ForeignDrawing& t) {
             // Erased, so that only a renderer that took it for the layer would show it.
             const OdDbObjectId other = t.Add(Point({20, 8}));
             const OdDbObjectId id = t.Add(Line({5, 5}, {15, 5}).Layer(other).Color(kForeign));
             Edit(other)->erase();
             return id;
         },
         At(10, 5), At(20, 8)},
        {"ALineAtAQuadrillionUnits",
         [](ForeignDrawing& t) {
             constexpr double kFar = 1e15;
             return t.Add(Line({kFar, kFar}, {kFar + 10, kFar}).Color(kForeign));
         },
         {},
         {}},
    };
}
} // namespace

TEST_P(ForeignDrawing, IsShownPickedAndCachedSoundly)
{
    const ForeignEntity& foreign = std::get<1>(GetParam());
    const OdDbObjectId good = Add(Line(kGoodFrom, kGoodTo).Color(kGood));
    const OdDbObjectId id = foreign.add(*this);

    const QImage picture = PromptRender();
    EXPECT_THAT(picture, HasColorAt(World(kGoodMiddle.x, kGoodMiddle.y), kGood));
    EXPECT_THAT(Pick(kGoodMiddle), ElementsAre(good));
    if (foreign.onIt)
    {
        EXPECT_THAT(picture, HasColorAt(World(foreign.onIt->x, foreign.onIt->y), kForeign)) << "where it is drawn";
        EXPECT_THAT(Pick(*foreign.onIt), ElementsAre(id)) << "where it is drawn";
        const OdGeVector3d reach(kAperture, kAperture, 0);
        EXPECT_THAT(Crossing(*foreign.onIt - reach, *foreign.onIt + reach), ElementsAre(id)) << "where it is drawn";
    }
    if (foreign.inTheAir)
    {
        EXPECT_THAT(picture, IsBlankAt(World(foreign.inTheAir->x, foreign.inTheAir->y))) << "where it is not drawn";
        EXPECT_THAT(Pick(*foreign.inTheAir), IsEmpty()) << "where it is not drawn";
    }
    EXPECT_THAT(PromptRender(), LooksLike(picture)) << "drawn again from the cache";
    ShowAfresh();
    EXPECT_THAT(PromptRender(), LooksLike(picture)) << "drawn by a graphics model built afresh";
}

/// Whatever the entity's extents, a zoom to them shows the drawing: the good line lies in the picture, which is not
/// blank, and the camera stays finite.
TEST_P(ForeignDrawing, LeavesTheDrawingInViewAfterAZoomToItsExtents)
{
    Add(Line(kGoodFrom, kGoodTo).Color(kGood));
    std::get<1>(GetParam()).add(*this);
    View().ZoomExtentsWCS();
    const QImage picture = PromptRender();
    EXPECT_THAT(picture, testing::Not(IsBlank()));
    EXPECT_TRUE(picture.rect().contains(World(kGoodMiddle.x, kGoodMiddle.y))) << "the good line is out of sight";
    const OdGePoint3d target = View().target();
    EXPECT_TRUE(std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.z));
    EXPECT_TRUE(std::isfinite(View().fieldWidth()) && View().fieldWidth() > 0);
}

INSTANTIATE_TEST_SUITE_P(, ForeignDrawing,
                         testing::Combine(testing::ValuesIn(AllRenderers()), testing::ValuesIn(ForeignEntities())),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

namespace
{
/// Geometry that lies or reaches far from the part of it that is seen.
class FarReaching : public SelectionFixture, public testing::WithParamInterface<Renderer>
{
protected:
    FarReaching() : SelectionFixture(GetParam()) {}
};
} // namespace

/// A small part placed a thousand billion units out, where doubles hold it to a hundredth: a zoom to its extents
/// goes as near as their precision allows, rather than staying where the part is not.
TEST_P(FarReaching, ASmallPartFarOutIsShownByAZoomToItsExtents)
{
    constexpr double kFar = 1e15;
    const At from(kFar, kFar);
    const At to(kFar + 10, kFar + 5);
    const OdDbObjectId id = Add(Line(from, to).Color(kForeign));
    View().ZoomExtentsWCS();
    const QImage picture = Render();
    EXPECT_GT(CountPixels(picture, kForeign), 0);
    const At middle(kFar + 5, kFar + 2.5);
    EXPECT_THAT(Pick(middle), ElementsAre(id));
}

/// A centre line two hundred metres long in a drawing in millimetres reaches far beyond a view of some of its dashes:
/// where it is seen it is dashed as a short line is.
TEST_P(FarReaching, ALongDashedLineIsDashedWhereItIsSeen)
{
    constexpr double kHalfLength = 1e5;
    // A dash and a gap of ten pixels each at the fixture's scale.
    const OdDbObjectId linetype = AddLinetype(Database(), "DASHED", {1, -1});
    Add(Line({10 - kHalfLength, 5}, {10 + kHalfLength, 5}).Linetype(linetype).Color(kForeign));
    const QImage picture = Render();
    const int row = World(10, 5).y();
    const int ink = CountPixels(PartOf(picture, QRect(0, row - 1, picture.width(), 3)), kForeign);
    EXPECT_GT(ink, picture.width() / 4);
    EXPECT_LT(ink, picture.width() * 3 / 4) << "drawn solid";
}

WZ_RUN_ON_EVERY_RENDERER(FarReaching);

using ForeignLinetype = FarReaching;

/// A linetype of gaps alone, as a damaged file may hold, shows nothing of its line.
TEST_P(ForeignLinetype, OfGapsAloneShowsNothing)
{
    const OdDbObjectId linetype = AddLinetype(Database(), "GAPS", {-1, -2});
    Add(Line({5, 5}, {15, 5}).Linetype(linetype).Color(kForeign));
    EXPECT_EQ(CountPixels(Render(), kForeign), 0);
}

WZ_RUN_ON_EVERY_RENDERER(ForeignLinetype);

namespace
{
/// A window at one unit to a pixel, with the origin in its middle.
class ForeignSnap : public TrackerFixture, public testing::WithParamInterface<Renderer>
{
protected:
    ForeignSnap() : TrackerFixture(GetParam()) {}

    OdDbObjectId Block(std::initializer_list<OdDbEntity*> entities) { return NewBlock(Database(), entities); }
    /// Keeps each case of a test apart from the next.
    void ClearModelSpace()
    {
        const OdDbBlockTableRecordPtr space = Database().getModelSpaceId().openObject();
        for (const OdDbObjectId& id : std::vector(space->entityIds()))
            if (!id.isErased())
                Erase(id);
    }
};
} // namespace

/// The pointer snaps to the points of what an entity draws, however its data is put.
TEST_P(ForeignSnap, LandsOnThePointsThatTheEntityShows)
{
    using enum CWzOsnapPoint::OsnapMode;
    const auto line = [] { return Line({0, 0}, {50, 0}); };
    const struct
    {
        const char* name;
        std::function<void()> add;
        Mode mode;
        At expected;
    } cases[] = {
        {"a polyline that repeats its vertices",
         [&] {
             Add(Polyline({{-100, 0}, {-100, 0}, {100, 0}, {100, 0}}));
         },
         kMid,
         {0, 0}},
        {"an insertion mirrored and stretched",
         [&] {
             Add(Scaled(Insert(Block({line()}), {0, 0}), {-2, 1, 1}));
         },
         kEnd,
         {-100, 0}},
        {"an insertion without depth",
         [&] {
             Add(Scaled(Insert(Block({line()}), {0, 0}), {1, 1, 0}));
         },
         kEnd,
         {50, 0}},
        {"blocks that hold each other",
         [&] {
             const OdDbObjectId first = Block({line()});
             const OdDbObjectId second = Block({Insert(first, {0, 0}, 0.0, 2.0)});
             Add(Insert(second, {0, 0}, 0.0, 2.0), first);
             Add(Insert(first, {0, 0}));
         },
         kEnd,
         {50, 0}},
        {"a very deep nest of blocks",
         [&] {
             OdDbObjectId inner = Block({line()});
             for (int level = 1; level < kDeepNest; ++level)
                 inner = Block({Insert(inner, {0, 0})});
             Add(Insert(inner, {0, 0}));
         },
         kEnd,
         {50, 0}},
        {"a block whose base point is far from its contents",
         [&] {
             constexpr double kFar = 1e7;
             const OdDbObjectId block = Block({Line({kFar, kFar}, {kFar + 50, kFar})});
             Edit<OdDbBlockTableRecord>(block)->setOrigin({kFar, kFar, 0});
             Add(Insert(block, {0, 0}));
         },
         kEnd,
         {50, 0}},
        {"a tiny block inserted huge",
         [&] {
             Add(Insert(Block({Circle({0, 0}, 5e-8)}), {0, 0}, 0.0, 1e9));
         },
         kQuadrant,
         {50, 0}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        test.add();
        Screen();
        const std::optional<OdGePoint3d> snap = SnapAt(test.expected, test.mode);
        ASSERT_TRUE(snap.has_value());
        EXPECT_THAT(*snap, IsAt(test.expected, 1e-6));
        ClearModelSpace();
    }
}

INSTANTIATE_TEST_SUITE_P(, ForeignSnap, testing::ValuesIn(EveryWindowKind()), testing::PrintToStringParamName());
