// A drawing can hold entities that make no sense: zero sizes, numbers out of range, loops that do not close, blocks
// that hold themselves, references to files that are not there. Each may cost its own picture, but never the pass,
// the rest of the drawing or the picking of it.

#include "sdk/db/entities/text/OdDbMText.h"
#include "sdk/db/entities/underlays/OdDbPdfReference.h"
#include "selection/SelectionFixture.h"

#include <QElapsedTimer>

#include <limits>

namespace
{
class DegenerateDrawing;

struct BadDrawing
{
    std::string name;
    std::function<void(DegenerateDrawing&)> add;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kHuge = 1e300;

/// A pass over a handful of entities takes milliseconds; this is generous for the sanitizers, yet far from a hang.
constexpr qint64 kPromptMilliseconds = 10000;

class DegenerateDrawing : public SelectionFixture, public testing::WithParamInterface<std::tuple<Renderer, BadDrawing>>
{
public:
    DegenerateDrawing() : SelectionFixture(std::get<0>(GetParam())) {}

    /// Adds an entity, or lets the database refuse it: a refusal is a sound answer too.
    void AddOrRefuse(OdDbEntity* entity, const OdDbObjectId& blockId = {})
    {
        try
        {
            Add(entity, blockId);
        }
        catch (const OdError&)
        {
        }
    }
    using SelectionFixture::Database;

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

OdDbObjectId AddPdfThatIsNotThere(OdDbDatabase& database)
{
    const OdDbPdfDefinitionPtr definition = OdDbPdfDefinition::createObject();
    EXPECT_NE(definition->load("/nonexistent/location/map.pdf"), eOk);
    return database.addOdDbObject(definition);
}

std::vector<BadDrawing> BadDrawings()
{
    return {
        {"ZeroLengthLine",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Line({10, 10}, {10, 10}));
         }},
        {"ZeroRadiusCircle",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Circle({10, 10}, 0));
         }},
        {"ZeroScaleInsertion",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Insert(AddBlock(t.Database(), "Tiny", {Circle({0, 0}, 3)}), {10, 10}, 0.0, 0.0));
         }},
        {"MirroredInsertion",
         [](DegenerateDrawing& t) {
             const OdDbObjectId block = AddBlock(t.Database(), "Mirrored", {Circle({2, 0}, 1), Text({0, 0}, 1, "M")});
             t.AddOrRefuse(Insert(block, {10, 10}, 0.0, -1.0));
         }},
        {"HugeCoordinates",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Line({-kHuge, 10}, {kHuge, 12}));
             t.AddOrRefuse(Circle({kHuge, kHuge}, kHuge));
         }},
        {"NotANumber",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Line({kNaN, 10}, {10, 12}));
             t.AddOrRefuse(Circle({10, 10}, kNaN));
         }},
        {"Infinity",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Line({-kInfinity, 10}, {10, kInfinity}));
             t.AddOrRefuse(Text({kInfinity, 10}, 2, "far"));
         }},
        {"EmptyText",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Text({10, 10}, 2, ""));
         }},
        {"OpenHatchLoop",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Hatch(Outline{{5, 8}, {15, 8}}));
         }},
        {"SelfCrossingHatchLoop",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Hatch(Outline{{5, 8}, {15, 14}, {15, 8}, {5, 14}}, "ANSI31", 0.1));
         }},
        {"FarTooDenseHatch",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Hatch(Rectangle({5, 8}, {15, 14}), "ANSI31", 1e-9));
         }},
        {"HatchOfAPatternThatMakesNoSense",
         [](DegenerateDrawing& t) {
             const auto hatch = [&](const OdHatchPatternLine& line) {
                 t.AddOrRefuse(Hatch(Rectangle({5, 8}, {15, 14})).With([&](OdDbHatch& entity) {
                     entity.setPattern(OdHatchPattern{line});
                 }));
             };
             hatch({kNaN, {}, {0, 1}, {}});
             hatch({0, {kInfinity, 0}, {0, 1}, {1, -1}});
             hatch({0, {}, {0, 1e-300}, {1, -1}});
             hatch({0, {}, {kHuge, 1}, {1e-300, -1e-300}});
             hatch({0.3, {}, {0, 0.1}, {kNaN, -1}});
             hatch({0.3, {}, {0, 0.1}, {-kInfinity, 1e-9}});
             hatch({0, {}, {0, 0.1}, OdArray<double>(100'000, -1e-6)});
         }},
        {"BlockThatHoldsItself",
         [](DegenerateDrawing& t) {
             const OdDbObjectId block = AddBlock(t.Database(), "Itself", {Circle({0, 0}, 1)});
             t.AddOrRefuse(Insert(block, {0, 0}, 0.0, 0.5), block);
             t.AddOrRefuse(Insert(block, {10, 10}));
         }},
        {"BlocksNestedWithoutEnd",
         [](DegenerateDrawing& t) {
             // Far deeper than the stack of a thread could follow, each level with something to draw and to pick.
             constexpr int kLevels = 5000;
             OdDbObjectId inner = AddBlock(t.Database(), "Nest0", {Line({10, 10}, {12, 10})});
             for (int level = 1; level < kLevels; ++level)
                 inner = AddBlock(t.Database(), OdString(("Nest" + std::to_string(level)).c_str()),
                                  {Insert(inner, {0, 0}), Line({10, 10}, {12, 10})});
             t.AddOrRefuse(Insert(inner, {0, 0}));
         }},
        {"LinetypeOfCountlessDashes",
         [](DegenerateDrawing& t) {
             // Each dash a thousandth of a pixel, and the line as long as one pattern.
             constexpr int kDashes = 100'000;
             constexpr double kDash = 1e-4;
             std::vector<double> dashes;
             for (int i = 0; i < kDashes; ++i)
                 dashes.push_back(i % 2 == 0 ? kDash : -kDash);
             const OdDbObjectId linetype = AddLinetype(t.Database(), "Countless", dashes);
             t.AddOrRefuse(Line({0, 2}, {kDashes * kDash, 2}).Linetype(linetype));
         }},
        {"ParagraphOfBrokenCodes",
         [](DegenerateDrawing& t) {
             const auto paragraph = [&](const OdString& contents, double width, double height) {
                 t.AddOrRefuse(Entity<OdDbMText>()
                                   .With(&OdDbMText::setLocation, At(5, 10))
                                   .With(&OdDbMText::setTextHeight, height)
                                   .With(&OdDbMText::setWidth, width)
                                   .With(&OdDbMText::setContents, contents));
             };
             paragraph("\\S1^;\\U+D800\\U+12\\{\\fNo Such|b1;unclosed\\P\\", 0, 1);
             paragraph("a b c d e f g h", 1e-300, 1);
             paragraph("a b c", kNaN, 1);
             paragraph("wide", kHuge, kHuge);
             paragraph("\\P\\P\\P", 5, kInfinity);
         }},
        {"MissingFont",
         [](DegenerateDrawing& t) {
             const OdDbObjectId style = AddTrueTypeStyle(t.Database(), "Missing", "No Such Family At All");
             t.AddOrRefuse(Text({5, 10}, 2, "missing font", style));
         }},
        {"EmptyImage",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Image(AddImageDefinition(t.Database(), QImage()), {5, 8}, 10, 5));
         }},
        {"ImageOfNoSensibleSize",
         [](DegenerateDrawing& t) {
             QImage pixels(4, 4, QImage::Format_RGB32);
             pixels.fill(Qt::blue);
             const OdDbObjectId definition = AddImageDefinition(t.Database(), pixels);
             t.AddOrRefuse(Image(definition, {5, 8}, 0, 5));
             t.AddOrRefuse(Image(definition, {5, 8}, kNaN, 5));
             t.AddOrRefuse(Image(definition, {5, 8}, -10, kInfinity));
             t.AddOrRefuse(Image(definition, {-kHuge, 8}, kHuge, kHuge));
         }},
        {"MissingPdf",
         [](DegenerateDrawing& t) {
             t.AddOrRefuse(Entity<OdDbPdfReference>()
                               .With(&OdDbPdfReference::setDefinitionId, AddPdfThatIsNotThere(t.Database()))
                               .With(&OdDbPdfReference::setTransform, OdGeMatrix3d::translation({5, 8, 0})));
         }},
    };
}

const OdCmEntityColor kGood = kGreen;
const At kGoodFrom{0, 0};
const At kGoodTo{20, 0};
const At kGoodMiddle{10, 0};
} // namespace

TEST_P(DegenerateDrawing, CostsOnlyItself)
{
    const OdDbObjectId good = Add(Line(kGoodFrom, kGoodTo).Color(kGood));
    std::get<1>(GetParam()).add(*this);

    EXPECT_THAT(PromptRender(), HasColorAt(World(kGoodMiddle.x, kGoodMiddle.y), kGood));
    EXPECT_THAT(Pick(kGoodMiddle), testing::Contains(good));
    // A second pass, from whatever the first one left in the cache.
    EXPECT_THAT(PromptRender(), HasColorAt(World(kGoodMiddle.x, kGoodMiddle.y), kGood));
}

INSTANTIATE_TEST_SUITE_P(, DegenerateDrawing,
                         testing::Combine(testing::ValuesIn(AllRenderers()), testing::ValuesIn(BadDrawings())),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

using EmptyWindow = EveryRenderer;

TEST_P(EmptyWindow, ANoughtByNoughtWindowDrawsNothingAndHarmsNothing)
{
    Add(Line({-50, 0}, {50, 0}).Color(kGood));
    Resize(0, 0);
    Resize(400, 300);
    LookAt({0, 0});
    EXPECT_THAT(Render(), HasColorAt(World(0, 0), kGood));
}

WZ_RUN_ON_EVERY_RENDERER(EmptyWindow);

namespace
{
/// Drawings flattened onto the plan keep their blocks with a zero scale across it. Such a block looks as it did,
/// or as its outline, and must be picked where it is seen.
class FlattenedInsertion : public SelectionFixture, public testing::WithParamInterface<Renderer>
{
protected:
    FlattenedInsertion() : SelectionFixture(GetParam()) {}
};
} // namespace

TEST_P(FlattenedInsertion, IsPickedWhereItIsDrawn)
{
    const OdDbObjectId block = AddBlock(Database(), "Flat", {Circle({0, 0}, 2).Color(OdCmEntityColor::kACIbyBlock)});
    const struct
    {
        const char* name;
        At position;
        double rotation;
        OdGeScale3d scale;
        At onIt;
    } cases[] = {
        {"without depth", {0, 5}, 0.0, {1, 1, 0}, {2, 5}},
        {"without depth, turned", {10, 5}, 0.3, {1, 1, 0}, {10, 7}},
        {"without height", {20, 5}, 0.0, {1, 0, 1}, {21, 5}},
    };
    constexpr double kReach = 0.3;
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        const OdDbObjectId id = Add(Insert(block, test.position, test.rotation)
                                        .Color(kRed)
                                        .With(&OdDbBlockReference::setScaleFactors, test.scale));
        EXPECT_THAT(Render(), HasColorAt(World(test.onIt.x, test.onIt.y), kRed));
        EXPECT_THAT(Pick(test.onIt), ElementsAre(id));
        EXPECT_THAT(
            Crossing({test.onIt.x - kReach, test.onIt.y - kReach}, {test.onIt.x + kReach, test.onIt.y + kReach}),
            ElementsAre(id));
        EXPECT_THAT(Pick(test.position + OdGeVector3d(0, -4, 0)), IsEmpty()) << "where it is not drawn";
        Erase(id);
    }
}

TEST_P(FlattenedInsertion, CutsWhatReachesFarBeyondTheViewWhereItLies)
{
    // Longer than any renderer draws whole, so that each cuts it to the view first.
    constexpr double kFarOut = 1e5;
    const OdDbObjectId block =
        AddBlock(Database(), "Long", {Line({-kFarOut, 0}, {kFarOut, 0}).Color(OdCmEntityColor::kACIbyBlock)});
    Add(Insert(block, {0, 5}, 0.0).Color(kRed).With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(1, 1, 0)));
    const QImage picture = Render();
    EXPECT_THAT(picture, HasColorAt(World(10, 5), kRed));
    // A line is a row of pixels, or two where it lies on their edge.
    constexpr int kLineRows = 2;
    EXPECT_LE(InkBox(picture).height(), kLineRows) << "nothing but the line";
}

WZ_RUN_ON_EVERY_RENDERER(FlattenedInsertion);

using VastLinetype = EveryRenderer;

TEST_P(VastLinetype, ADashLongerThanAnyLineDrawsTheLineWhole)
{
    // Longer than a float can hold, as the dashes of a linetype from another program may be.
    constexpr double kVastDash = 1e39;
    Add(Line({-40, 0}, {40, 0}).Color(kRed).Linetype(AddLinetype(Database(), "Vast", {kVastDash, -kVastDash})));
    const QImage picture = Render();
    for (const double x : {-30.0, 0.0, 30.0})
        EXPECT_THAT(picture, HasColorAt(World(x, 0), kRed)) << x;
}

WZ_RUN_ON_EVERY_RENDERER(VastLinetype);
