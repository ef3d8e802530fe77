// What every renderer must show alike.

#include "sdk/db/annotation/OdDbAnnotationScale.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/entities/annotation/OdDbDimension.h"
#include "sdk/db/entities/annotation/OdDbMLeader.h"
#include "sdk/db/entities/areas/OdDbWipeout.h"
#include "sdk/db/entities/blocks/OdDbTable.h"
#include "sdk/db/entities/images/OdDbOle2Frame.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/entities/text/OdDbMText.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLinetypeTableRecord.h"
#include "sdk/db/tables/OdDbTextStyleTableRecord.h"
#include "support/Fixture.h"

using testing::AllOf;

namespace
{
/// A square image of clear bits, with a square of set bits in its top left corner. The set bits are the rarer value
/// and so the marks, which the palette shows black.
QImage OneBitWithMark(int edge, int markEdge)
{
    QImage image(edge, edge, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < markEdge; ++y)
        for (int x = 0; x < markEdge; ++x)
            image.setPixel(x, y, 1);
    return image;
}
} // namespace

/// The heads of dimensions and multileaders are fills: FILLMODE leaves their outlines only, as it does the widths of
/// polylines, and brings them back filled.
TEST_P(EveryRenderer, ArrowHeadsAreFilledOnlyWhileFillModeIsOn)
{
    constexpr double kArrowSize = 60;
    OdDbObjectId style;
    {
        const OdDbMLeaderStylePtr sizes = OdDbMLeaderStyle::createObject();
        sizes->setArrowSize(kArrowSize);
        style = Database().addOdDbObject(sizes);
    }
    Add(Entity<OdDbDimension>()
            .With(&OdDbDimension::setPoints, At(-150, 0), At(150, 0), At(0, -60))
            .With(&OdDbDimension::setTextHeight, kArrowSize)
            .Color(kRed));
    Add(Entity<OdDbMLeader>()
            .With(&OdDbMLeader::setVertices, OdGePoint3dArray{At(100, 60), At(190, 60)})
            .With(&OdDbMLeader::setMLeaderStyle, style)
            .Color(kRed));
    // Two thirds of the way from each tip, where a head is a third of its length wide, and beside the line that runs
    // through it.
    const QPoint insides[] = {World(-110, -57), World(140, 63)};
    const QPoint tips[] = {World(-150, -60), World(100, 60)};
    ASSERT_THAT(Render(), HasColorAt(insides[0], kRed, 0));
    for (const bool fillMode : {false, true})
    {
        SCOPED_TRACE(fillMode ? "filled" : "outlined");
        Database().setFILLMODE(fillMode);
        const QImage picture = Render();
        for (std::size_t i = 0; i < std::size(insides); ++i)
        {
            EXPECT_THAT(picture, HasColorAt(tips[i], kRed));
            if (fillMode)
                EXPECT_THAT(picture, HasColorAt(insides[i], kRed, 0));
            else
                EXPECT_THAT(picture, IsBlankAt(insides[i]));
        }
        ShowAfresh();
        EXPECT_THAT(picture, LooksLike(Render()));
    }
}

TEST_P(EveryRenderer, ErasedEntityLeavesThePicture)
{
    const auto id = Add(Line({0, 0}, {10, 0}).Color(kRed));
    ASSERT_THAT(Render(), HasColorAt(World(5, 0), kRed));
    Erase(id);
    EXPECT_THAT(Render(), IsBlank());
}

TEST_P(EveryRenderer, WhatAnEntityDrawsFromItsContentsShowsWhenTheyChangeAfterItWasShown)
{
    // Each case shows its entity, and then changes what the entity draws: the cache must not keep the extents or the
    // graphics that the entity had when it was first shown. A change is announced when the entity is closed, so each
    // statement lets go of what it opens.
    struct Change
    {
        std::string name;
        std::function<OdDbObjectId()> show;
        /// Answers the entity that shows the change.
        std::function<OdDbObjectId(const OdDbObjectId&)> change;
    };
    const auto table = [] { return Entity<OdDbTable>().With(&OdDbTable::setPosition, OdGePoint3d(-80, 30, 0)); };
    const auto fill = [](OdDbTable& cells) {
        cells.setSize(2, 2, 30, 80);
        cells.setTextString(0, 0, "AB");
        cells.setTextString(1, 1, "CD");
    };
    const auto paragraph = [](const OdString& contents) {
        return Entity<OdDbMText>()
            .With(&OdDbMText::setLocation, At(-80, 30))
            .With(&OdDbMText::setTextHeight, 20.0)
            .With(&OdDbMText::setContents, contents);
    };
    int blocks = 0;
    const auto block = [&](std::initializer_list<OdDbEntity*> entities) {
        return AddBlock(Database(), OdString(std::to_wstring(++blocks).c_str()), entities);
    };
    const Change changes[] = {
        {"TableAdded", [] { return OdDbObjectId(); },
         [&](const OdDbObjectId&) { return Add(table().With(fill).Color(kRed)); }},
        {"TableFilled", [&] { return Add(table().Color(kRed)); },
         [&](const OdDbObjectId& id) {
             fill(*Edit<OdDbTable>(id));
             return id;
         }},
        {"TableCellRetyped", [&] { return Add(table().With(fill).Color(kRed)); },
         [&](const OdDbObjectId& id) {
             Edit<OdDbTable>(id)->setTextString(0, 1, "EF");
             return id;
         }},
        {"TableGrown", [&] { return Add(table().With(&OdDbTable::setSize, 1u, 1u, 30.0, 80.0).Color(kRed)); },
         [&](const OdDbObjectId& id) {
             fill(*Edit<OdDbTable>(id));
             return id;
         }},
        {"ParagraphsWritten", [&] { return Add(paragraph("").Color(kRed)); },
         [&](const OdDbObjectId& id) {
             Edit<OdDbMText>(id)->setContents("FIRST\\PSECOND");
             return id;
         }},
        {"BlockFilledAfterItsReference",
         [&] {
             return Add(Insert(block({}), {-80, 30}).Color(kRed));
         },
         [&](const OdDbObjectId& id) {
             const OdDbObjectId filled = Edit<OdDbBlockReference>(id)->blockTableRecord();
             Add(Line({0, 0}, {160, -60}).Color(kRed), filled);
             Add(Text({0, -30}, 20, "IN").Color(kRed), filled);
             return id;
         }},
        {"AttributeAppended",
         [&] {
             return Add(Insert(block({Line({0, 0}, {10, 0})}), {-80, 30}).Color(kRed));
         },
         [&](const OdDbObjectId& id) {
             Edit<OdDbBlockReference>(id)->appendAttribute(
                 Entity<OdDbAttribute>()
                     .With(&OdDbAttribute::setPosition, OdGePoint3d(0, -30, 0))
                     .With(&OdDbAttribute::setHeight, 20.0)
                     .With(&OdDbAttribute::setTextString, "TAG")
                     .Color(kRed));
             return id;
         }},
    };
    for (const bool culled : {false, true})
        for (const Change& change : changes)
        {
            SCOPED_TRACE(change.name + (culled ? ", culled" : ""));
            // So far away, it makes the pass cull the drawing through its spatial index.
            const OdDbObjectId far = Add(Line({5000, 5000}, {5001, 5001}));
            Erase(far, !culled);
            const OdDbObjectId shown = change.show();
            const int inkBefore = CountPixels(Render(), kRed);
            const OdDbObjectId changed = change.change(shown);
            const QImage picture = Render();
            ShowAfresh();
            const QImage fresh = Render();
            EXPECT_GT(CountPixels(fresh, kRed), inkBefore);
            EXPECT_THAT(picture, LooksLike(fresh));
            Erase(changed);
            if (culled)
                Erase(far);
        }
}

TEST_P(EveryRenderer, OnlyACacheSparesVectorisingAgain)
{
    Add(CountedLine({0, 0}, {10, 0}));
    const QImage first = Render();
    const int count = WorldDrawCount();
    ASSERT_GT(count, 0);
    View().invalidate();
    EXPECT_EQ(Render(), first);
    EXPECT_EQ(WorldDrawCount() == count, GetParam().usesCache);
}

TEST_P(EveryRenderer, EachOfManyTextsOfOneColourLooksAsItDoesAlone)
{
    // Texts of one colour share a chunk of the cache, whose glyphs a renderer may draw together.
    constexpr int kTexts = 12;
    constexpr int kColumns = 4;
    const auto text = [](int index) {
        return Text({-180.0 + 100 * (index % kColumns), -100.0 + 80 * (index / kColumns)}, 16,
                    OdString(std::to_wstring(37 * index + 1).c_str()))
            .Color(kRed);
    };
    // The second frame draws from the buffers that the first one fills.
    const auto render = [this] {
        Render();
        View().invalidate();
        return Render();
    };

    QImage alone = render();
    const QRgb background = alone.pixel(0, 0);
    for (int index = 0; index < kTexts; ++index)
    {
        const OdDbObjectId id = Add(text(index));
        const QImage picture = render();
        Erase(id);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != background)
                    alone.setPixel(x, y, picture.pixel(x, y));
    }
    for (int index = 0; index < kTexts; ++index)
        Add(text(index));
    EXPECT_EQ(render(), alone);
}

TEST_P(EveryRenderer, CurvesPassThroughTheirPoints)
{
    Add(Circle({-100, 50}, 40).Color(kRed));
    Add(Arc({0, 50}, 40, 0, OdaPI2).Color(kGreen));
    Add(Ellipse({100, 50}, {130, 90}, 0.5).Color(kBlue));
    Add(Xline({0, -50}, {1, -50}).Color(kRed));
    Add(Ray({0, -100}, {1, -100}).Color(kBlue));
    EXPECT_THAT(Render(),
                AllOf(HasColorAt(World(-100, 90), kRed), IsBlankAt(World(-100, 50)), HasColorAt(World(24, 82), kGreen),
                      IsBlankAt(World(24, 18)), HasColorAt(World(130, 90), kBlue), HasColorAt(World(80, 65), kBlue),
                      HasColorAt(World(-195, -50), kRed), HasColorAt(World(195, -100), kBlue),
                      IsBlankAt(World(-10, -100))));
}

/// So near that only the arc of the circle that passes the screen is drawn: a mirror in the block turns the circle the
/// other way round, and an uneven scale makes it an ellipse, and either way the curve shows where it runs.
TEST_P(EveryRenderer, AHugeCircleInAMirroredOrStretchedBlockShowsWhereItPasses)
{
    constexpr double kRadius = 6.0;
    constexpr double kPixelsPerUnit = 1e6;
    const OdDbObjectId block = AddBlock(Database(), "Ring", {Circle({0, 0}, kRadius).Color(kRed)});
    for (const OdGeScale3d& scale : {OdGeScale3d(-1, 1, 1), OdGeScale3d(2, 1, 1)})
    {
        const OdDbObjectId ring = Add(Insert(block, {0, 0}, 0.3).With(&OdDbBlockReference::setScaleFactors, scale));
        const OdGeMatrix3d toWorld = Edit<OdDbBlockReference>(ring)->blockTransform();
        for (const double angle : {0.4, 2.0, 4.0})
        {
            const OdGePoint3d onCurve = toWorld * OdGePoint3d(kRadius * std::cos(angle), kRadius * std::sin(angle), 0);
            LookAt(onCurve, kPixelsPerUnit);
            EXPECT_THAT(Render(), HasColorAt(World(onCurve.x, onCurve.y), kRed))
                << "scaled " << scale.sx << " by " << scale.sy << " at " << angle;
        }
        Erase(ring);
    }
}

TEST_P(EveryRenderer, FillLeavesItsHoleOpen)
{
    const OdGePoint2dArray hole{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
    Add(Hatch(Rectangle({-50, -50}, {50, 50}))
            .With(&OdDbHatch::appendLoop, OdDbHatch::kDefault, hole, OdGeDoubleArray())
            .Color(kBlue));
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(35, 0), kBlue, 0), IsBlankAt(World(0, 0), 15)));
}

TEST_P(EveryRenderer, MaskedTextShowsOverItsMask)
{
    // The glyphs and the mask are geometry of different kinds and colours: lines and triangles in a stroke font, texts
    // and triangles in a TrueType one. The insertions of a block draw its cache, once for each.
    const auto paragraph = [](const At& location, OdDbObjectId style, bool masked) {
        return Entity<OdDbMText>()
            .With(&OdDbMText::setLocation, location)
            .With(&OdDbMText::setTextHeight, 20.0)
            .With(&OdDbMText::setContents, "MASKED TEXT")
            .With(&OdDbMText::setTextStyle, style)
            .With(&OdDbMText::setBackgroundFill, masked)
            .With(&OdDbMText::setBackgroundFillColor, OdCmColor(kYellow.red(), kYellow.green(), kYellow.blue()))
            .Color(kRed);
    };
    int blocks = 0;
    const auto render = [&](OdDbObjectId style, bool masked) {
        const OdDbObjectId block =
            AddBlock(Database(), OdString(std::to_wstring(++blocks).c_str()), {paragraph({0, 0}, style, masked)});
        const OdDbObjectId paragraphs[] = {Add(paragraph({-180, 140}, style, masked)), Add(Insert(block, {-180, 70})),
                                           Add(Insert(block, {-180, 0}))};
        const QImage picture = Render();
        for (const OdDbObjectId& id : paragraphs)
            Erase(id);
        return picture;
    };
    for (const OdDbObjectId style : {OdDbObjectId(), AddTrueTypeStyle(Database(), "Sans")})
    {
        SCOPED_TRACE(style.isNull() ? "stroke font" : "TrueType");
        const int ink = CountPixels(render(style, false), kRed);
        ASSERT_GT(ink, 500);
        const QImage masked = render(style, true);
        EXPECT_GT(CountPixels(masked, kYellow), 0);
        EXPECT_NEAR(CountPixels(masked, kRed), ink, ink / 20);
    }
}

TEST_P(EveryRenderer, WhatIsDrawnLaterLiesOverWhatWasDrawnBefore)
{
    // Squares about the origin that hide what lies below them, in their own colour or in the background's.
    struct Cover
    {
        std::string name;
        std::function<OdDbObjectId()> add;
        OdCmEntityColor shows;
    };
    const Outline square = Rectangle({-50, -50}, {50, 50});
    const Cover covers[] = {
        {"SolidHatch", [&] { return Add(Hatch(square).Color(kBlue)); }, kBlue},
        {"Face", [&] { return Add(Face(square).Color(kBlue)); }, kBlue},
        {"Wipeout",
         [&] {
             return Add(
                 Entity<OdDbWipeout>().With(&OdDbWipeout::setBoundary, OdGePoint3dArray(square.begin(), square.end())));
         },
         kBackground},
    };
    const auto line = [this](double y) { return Add(Line({-100, y}, {100, y}).Color(kRed)); };
    // Where a renderer cannot dash cached lines, it vectorises the entities again.
    const OdDbObjectId dashes = AddLinetype(Database(), "Dashes", {10, -5});
    const auto dashedLine = [&](double y) { return Add(Line({-100, y}, {100, y}).Color(kRed).Linetype(dashes)); };
    const OdDbObjectId bar = AddBlock(Database(), "Bar", {Line({-100, 0}, {100, 0}).Color(kRed)});
    const auto insertBar = [&](double y) { return Add(Insert(bar, {0, y})); };
    const QRect aboveTheMiddle(World(-45, 45), World(45, 0));
    for (const bool culled : {false, true})
    {
        // So far away, it makes the pass cull the drawing through its spatial index.
        const OdDbObjectId far = Add(Line({5000, 5000}, {5001, 5001}));
        Erase(far, !culled);
        for (const Cover& cover : covers)
        {
            SCOPED_TRACE(cover.name + (culled ? ", culled" : ""));
            // A line and an insertion of one before the cover above the middle, and after it below. An entity takes
            // its place in the draw order when the statement that adds it closes it.
            std::vector<OdDbObjectId> drawn;
            drawn.push_back(line(30));
            drawn.push_back(insertBar(10));
            drawn.push_back(dashedLine(40));
            drawn.push_back(cover.add());
            drawn.push_back(line(-10));
            drawn.push_back(insertBar(-30));
            drawn.push_back(dashedLine(-40));
            const QImage picture = Render();
            EXPECT_THAT(picture, AllOf(HasColorAt(World(0, 20), cover.shows, 0), HasColorAt(World(-80, 30), kRed),
                                       HasColorAt(World(-80, 10), kRed), HasColorAt(World(0, -10), kRed),
                                       HasColorAt(World(0, -30), kRed)));
            EXPECT_EQ(CountPixels(PartOf(picture, aboveTheMiddle), kRed), 0);
            EXPECT_GT(CountPixels(PartOf(picture, QRect(World(-45, -38), World(45, -42))), kRed), 45);
            for (const OdDbObjectId& id : drawn)
                Erase(id);
        }
    }
}

TEST_P(EveryRenderer, TranslucentFaceBlendsWithWhatLiesBelow)
{
    Add(Face(Rectangle({-50, -50}, {0, 50})).Color(kBlue));
    Add(Face(Rectangle({-25, -25}, {25, 25})).Color(kRed).Alpha(128));
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(-10, 0), {128, 0, 127}), HasColorAt(World(10, 0), {255, 127, 127})));
}

TEST_P(EveryRenderer, GradientFollowsEachInsertionAndItsClip)
{
    const auto block = AddBlock(Database(), "Tile",
                                {Hatch(Rectangle({0, 0}, {100, 50}))
                                     .With(&OdDbHatch::setGradient, OdCmColor(255, 0, 0), OdCmColor(0, 0, 255))});
    Add(Insert(block, {-150, 0}));
    Add(Insert(block, {0, 0}).With(&OdDbBlockReference::setClipBoundary, OdGePoint2dArray{{-5, -5}, {60, 60}}, false));
    constexpr OdCmEntityColor kHalfway(127, 0, 127);
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(-100, 25), kHalfway), HasColorAt(World(50, 25), kHalfway),
                                IsBlankAt(World(80, 25))));
}

TEST_P(EveryRenderer, OneBitImageInksItsMarksAloneAndAlikeAtEveryScale)
{
    // At the tenth of a pixel for each unit, GL draws a reduced copy of the image.
    struct Case
    {
        int edge;
        double pixelsPerUnit;
    };
    Database().setIMAGEFRAME(0);
    for (const auto [edge, pixelsPerUnit] : {Case{200, 1.0}, Case{2000, 0.1}})
    {
        SCOPED_TRACE(edge);
        const auto id =
            Add(Image(AddImageDefinition(Database(), OneBitWithMark(edge, edge / 4)), {0, 0}, edge, edge).Color(kRed));
        LookAt({edge / 2.0, edge / 2.0}, pixelsPerUnit);
        const QImage picture = Render();
        EXPECT_EQ(InkBox(picture), QRect(100, 50, 50, 50));
        EXPECT_THAT(picture, HasColorAt({125, 75}, kRed, 0));
        EXPECT_GE(CountPixels(picture, kRed), 48 * 48);
        Erase(id);
    }
}

TEST_P(EveryRenderer, EmbeddedObjectPaintsItselfInEveryView)
{
    Add(Entity<OdDbOle2Frame>()
            .With(&OdDbOle2Frame::setPicture, Quarters())
            .With(&OdDbOle2Frame::setOrientation, At(0, 0), OdGeVector3d(100, 0, 0), OdGeVector3d(0, 60, 0)));
    const auto showsQuarters = [this] {
        return AllOf(HasColorAt(World(45, 35), kRed), HasColorAt(World(55, 35), kGreen),
                     HasColorAt(World(45, 25), kBlue), HasColorAt(World(55, 25), kYellow));
    };
    LookAt({50, 30});
    EXPECT_THAT(Render(), showsQuarters());
    View().orbit(0.4, 0.3);
    EXPECT_THAT(Render(), showsQuarters()) << "orbited";
    View().roll(0.5);
    EXPECT_THAT(Render(), showsQuarters()) << "rolled";
    // So close that only the part of the object on the screen is painted.
    LookAt({50, 30}, 30);
    View().orbit(0.3, 0.2);
    EXPECT_THAT(Render(), showsQuarters()) << "close";
}

namespace
{
/// How much is inked, counting each pixel by how dark it is.
double Ink(const QImage& picture, const QRect& area)
{
    double ink = 0.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += 1.0 - qGray(picture.pixel(x, y)) / 255.0;
    return ink;
}
} // namespace

TEST_P(EveryRenderer, ClippedTextKeepsTheWeightOfItsGlyphs)
{
    const auto block = AddBlock(Database(), "Label",
                                {Text({0, 0}, 30, "BEDROOM", AddTrueTypeStyle(Database(), "Sans")).Color(kBlack)});
    const auto label = Add(Insert(block, {-150, -15}));
    // D, R and O, which have holes, and E, which has none.
    const QRect middle(World(-125, 25), World(-20, -20));
    const double whole = Ink(Render(), middle);
    ASSERT_GT(whole, 100.0);

    Edit<OdDbBlockReference>(label)->setClipBoundary(OdGePoint2dArray{{10, -20}, {400, 60}}, false);
    const QImage clipped = Render();
    // The painter's own text and filled outlines differ by about a hundredth; an outline stroked around them, by a
    // fifth.
    EXPECT_NEAR(Ink(clipped, middle), whole, whole * 0.05);
}

TEST_P(EveryRenderer, WidthFactorOfZeroStandsForTheFontsOwnWidth)
{
    // A width factor of 0, of the text or of its style, stands for the default one.
    const OdDbObjectId trueType = AddTrueTypeStyle(Database(), "Sans");
    const OdDbObjectId unsetWidth = AddTrueTypeStyle(Database(), "Unset width");
    Edit<OdDbTextStyleTableRecord>(unsetWidth)->setXScale(0.0);
    const struct Case
    {
        const char* name;
        OdDbObjectId style;
        double widthFactor;
        OdDbObjectId plainStyle;
    } cases[] = {{"strokes", {}, 0.0, {}}, {"TrueType", trueType, 0.0, trueType}, {"style", unsetWidth, 1.0, trueType}};

    const auto drawn = [this](const OdDbObjectId& id) {
        OdGeExtents3d extents;
        const QImage picture = Render();
        EXPECT_EQ(Edit<OdDbText>(id)->getGeomExtents(extents), eOk);
        Erase(id);
        return std::pair(picture, extents);
    };
    for (const auto& [name, style, widthFactor, plainStyle] : cases)
    {
        SCOPED_TRACE(name);
        const auto text = [](const OdDbObjectId& style) { return Text({-150, -15}, 30, "WIDTH", style).Color(kBlue); };
        const OdDbObjectId plainId = Add(text(plainStyle));
        const auto [plain, plainExtents] = drawn(plainId);
        const OdDbObjectId narrowId = Add(text(style).With(&OdDbText::setWidthFactor, widthFactor));
        const auto [narrow, narrowExtents] = drawn(narrowId);
        ASSERT_GT(InkBox(plain).width(), 100);
        EXPECT_THAT(narrow, LooksLike(plain));
        EXPECT_TRUE(narrowExtents.isEqualTo(plainExtents));
    }
}

TEST_P(EveryRenderer, TextsOfALinetypeShowWhetherOrNotTheirDashNamesAStyle)
{
    // A text of a dash without a style of its own is drawn in the drawing's standard one.
    constexpr double kLetterHeight = 20;
    int linetypes = 0;
    const auto render = [&](const OdDbObjectId& style) {
        const OdDbObjectId linetype =
            AddLinetype(Database(), OdString(std::to_wstring(++linetypes).c_str()), {20, -30});
        const auto record = Edit<OdDbLinetypeTableRecord>(linetype);
        record->setTextAt(1, "W");
        record->setShapeStyleAt(1, style);
        record->setShapeScaleAt(1, kLetterHeight);
        record->setShapeOffsetAt(1, {-25, -kLetterHeight / 2});
        const OdDbObjectId line = Add(Line({-150, 0}, {150, 0}).Color(kBlack).Linetype(linetype));
        const QImage picture = Render();
        Erase(line);
        return picture;
    };
    const QImage named = render(Database().getTextStyleStandardId());
    ASSERT_GE(InkBox(named).height(), kLetterHeight);
    EXPECT_THAT(render({}), LooksLike(named));
}

TEST_P(EveryRenderer, LineSeenEndOnShowsAsADot)
{
    // Towards the eye, away from it, and both ways.
    const OdDbObjectId alongTheView[] = {Add(Ray({-100, 50, 0}, {-100, 50, 1}).Color(kRed)),
                                         Add(Ray({0, 50, 0}, {0, 50, -1}).Color(kGreen)),
                                         Add(Xline({100, 50, 0}, {100, 50, 1}).Color(kBlue))};
    const QImage along = Render();
    EXPECT_THAT(along, AllOf(HasColorAt(World(-100, 50), kRed), HasColorAt(World(0, 50), kGreen),
                             HasColorAt(World(100, 50), kBlue)));
    EXPECT_TRUE(QRect(World(-100, 50), World(100, 50)).adjusted(-2, -2, 2, 2).contains(InkBox(along)));
    for (const OdDbObjectId& id : alongTheView)
        Erase(id);

    // In perspective, through the eye, which lies a focal length from the target.
    View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, View().fieldWidth(), View().fieldHeight(),
                   OdGsView::kPerspective);
    const OdGePoint3d eye(0, 0, View().focalLength());
    const auto beyond = [&](const OdGePoint3d& point) { return point + (point - eye); };
    Add(Ray({-100, 50, 0}, beyond({-100, 50, 0})).Color(kRed));
    Add(Xline({0, 0, 0}, beyond({0, 0, 0})).Color(kBlue));
    const QImage through = Render();
    EXPECT_THAT(through, AllOf(HasColorAt(World(-100, 50), kRed), HasColorAt(World(0, 0), kBlue)));
    EXPECT_TRUE(QRect(World(-100, 50), World(0, 0)).normalized().adjusted(-2, -2, 2, 2).contains(InkBox(through)));
}

TEST_P(EveryRenderer, LineSeenEndOnInAnOrbitedViewShowsAsADot)
{
    // Along a slanted view, the direction that points at the eye is not exact to the last bit.
    const OdGeVector3d toEye(1, -1, 1);
    View().setView(OdGePoint3d::kOrigin + toEye * 100, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, View().fieldWidth(),
                   View().fieldHeight(), OdGsView::kParallel);
    const At rayBase(20, 30, 0);
    const At xlineBase(-50, 0, 0);
    Add(Ray(rayBase, rayBase + toEye.normal()).Color(kRed));
    Add(Xline(xlineBase, xlineBase - toEye.normal()).Color(kBlue));
    const QImage picture = Render();
    EXPECT_THAT(picture, AllOf(HasColorAt(World(rayBase.x, rayBase.y), kRed),
                               HasColorAt(World(xlineBase.x, xlineBase.y), kBlue)));
    // A dot, however a renderer rounds it, and not a line.
    constexpr int kMostPixelsOfADot = 9;
    EXPECT_LE(CountPixels(picture, kRed), kMostPixelsOfADot);
    EXPECT_LE(CountPixels(picture, kBlue), kMostPixelsOfADot);
}

namespace
{
struct Camera
{
    std::string name;
    OdGePoint3d eye;
    OdGePoint3d target;
    OdGeVector3d up;
    OdGsView::Projection projection = OdGsView::kParallel;
};
} // namespace

class ClippedBlock : public EveryRenderer
{
protected:
    /// A block with a floor line and two posts that stand 50 to 60 high inside the square from (0, 0) to (40, 40).
    OdDbObjectId AddPosts(const OdString& name)
    {
        const OdDbObjectId block = AddBlock(Database(), name);
        Add(Line({5, 20, 0}, {35, 20, 0}).Color(kRed), block);
        Add(Line({10, 10, 50}, {10, 10, 60}).Color(kGreen), block);
        Add(Line({30, 30, 50}, {30, 30, 60}).Color(kBlue), block);
        return block;
    }
};
namespace
{
/// Every renderer, and the painter also in a window, which draws entity by entity.
std::vector<Renderer> RenderersAndPainterWindow()
{
    std::vector renderers = AllRenderers();
    renderers.push_back(WindowRenderer(WzRenderer::Painter));
    return renderers;
}
} // namespace
INSTANTIATE_TEST_SUITE_P(, ClippedBlock, testing::ValuesIn(RenderersAndPainterWindow()),
                         testing::PrintToStringParamName());

/// What a painter window draws as the direct painter does, vectorising each entity afresh.
class AlsoInAPainterWindow : public EveryRenderer
{
protected:
    /// A green image of 80 by 60 units about the origin, in a black frame when IMAGEFRAME asks for one.
    Entity<OdDbRasterImage> GreenImage()
    {
        QImage green(4, 4, QImage::Format_RGB32);
        green.fill(Qt::green);
        return Image(AddImageDefinition(Database(), green), {-40, -30}, 80, 60).Color(kBlack);
    }
};
INSTANTIATE_TEST_SUITE_P(, AlsoInAPainterWindow, testing::ValuesIn(RenderersAndPainterWindow()),
                         testing::PrintToStringParamName());

TEST_P(AlsoInAPainterWindow, QuickTextShowsEachTextAsTheFrameOfItsBox)
{
    Database().setQTEXTMODE(true);
    for (const OdDbObjectId style : {OdDbObjectId(), AddTrueTypeStyle(Database(), "Sans")})
    {
        const auto text = Add(Text({-150, -20}, 40, "HHHH", style).Color(kBlack));
        const QImage picture = Render();
        const QRect frame = InkBox(picture);
        ASSERT_GT(frame.width(), 100);
        // Each side inked from end to end, and nothing within.
        const auto isInked = [&](int x, int y) { return picture.pixel(x, y) != picture.pixel(0, 0); };
        int gaps = 0;
        for (int x = frame.left(); x <= frame.right(); ++x)
            gaps += !isInked(x, frame.top()) + !isInked(x, frame.bottom());
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            gaps += !isInked(frame.left(), y) + !isInked(frame.right(), y);
        EXPECT_EQ(gaps, 0);
        constexpr int kBesideTheFrame = 3;
        EXPECT_THAT(picture.copy(frame.adjusted(kBesideTheFrame, kBesideTheFrame, -kBesideTheFrame, -kBesideTheFrame)),
                    IsBlank());
        Erase(text);
    }
}

TEST_P(AlsoInAPainterWindow, ImageIsFramedWhenImageFrameAsksForIt)
{
    for (const std::int16_t frame : {1, 0})
    {
        SCOPED_TRACE(frame);
        Database().setIMAGEFRAME(frame);
        ShowAfresh();
        const auto image = Add(GreenImage());
        const QImage picture = Render();
        EXPECT_THAT(picture, HasColorAt(World(0, 0), kGreen, 0));
        EXPECT_EQ(CountPixels(picture, kBlack) > 0, frame != 0);
        Erase(image);
    }
}

TEST_P(AlsoInAPainterWindow, ImageFrameGoesAndComesBackWithItsVariable)
{
    Add(GreenImage());
    ASSERT_GT(CountPixels(Render(), kBlack), 0);
    Database().setIMAGEFRAME(0);
    EXPECT_EQ(CountPixels(Render(), kBlack), 0);
    Database().setIMAGEFRAME(1);
    EXPECT_GT(CountPixels(Render(), kBlack), 0);
}

TEST_P(AlsoInAPainterWindow, TrueTypeTextIsFilledOrOutlinedAsTextFillChanges)
{
    Add(Text({-150, -30}, 60, "HIH", AddTrueTypeStyle(Database(), "Sans")).Color(kBlack));
    const auto darkPixels = [this] {
        constexpr int kMidGrey = 128;
        const QImage picture = Render();
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < kMidGrey;
        return dark;
    };
    const int filled = darkPixels();
    ASSERT_GT(filled, 500);
    Database().setTEXTFILL(false);
    EXPECT_LT(darkPixels(), filled / 2);
    Database().setTEXTFILL(true);
    EXPECT_NEAR(darkPixels(), filled, filled / 20);
}

TEST_P(AlsoInAPainterWindow, LineWeightShowsAndGoesWithLineWeightDisplay)
{
    Add(Line({-150, 0}, {150, 0}).Color(kBlack).Weight(OdDb::kLnWt211));
    constexpr int kThin = 2;
    ASSERT_LE(InkBox(Render()).height(), kThin);
    Database().setLWDISPLAY(true);
    EXPECT_GT(InkBox(Render()).height(), 2 * kThin);
    Database().setLWDISPLAY(false);
    EXPECT_LE(InkBox(Render()).height(), kThin);
}

TEST_P(AlsoInAPainterWindow, ThickLinesKeepTheDashesGapsAndDotsOfTheirLinetype)
{
    // Gaps narrower than the lines are thick: caps that reached into them would close them.
    constexpr int kDash = 20;
    constexpr int kGap = 10;
    constexpr double kLength = 300;
    constexpr double kDashedY = 60;
    constexpr double kDottedY = -60;
    Database().setLWDISPLAY(true);
    const auto line = [&](double y, const OdString& name, const std::vector<double>& dashes) {
        Add(Line({-kLength / 2, y}, {kLength / 2, y})
                .Color(kBlack)
                .Weight(OdDb::kLnWt211)
                .Linetype(AddLinetype(Database(), name, dashes)));
    };
    line(kDashedY, "Dashed", {kDash, -kGap});
    line(kDottedY, "DashDot", {kDash, -kGap, 0, -kGap});
    const QImage picture = Render();
    const std::vector<int> across = RunsInColumn(picture, World(-kLength / 2 + kDash / 2.0, 0).x());
    ASSERT_GT(across.front(), kGap);

    // Along the middle of each line, and not counting the dashes that its ends cut.
    constexpr int kRounding = 2;
    const std::vector<int> dashed = RunsInRow(picture, World(0, kDashedY).y());
    ASSERT_GE(dashed.size(), 2 * std::size_t(kLength / (kDash + kGap)) - 1);
    for (std::size_t i = 1; i + 1 < dashed.size(); ++i)
        EXPECT_NEAR(dashed[i], i % 2 ? kGap : kDash, kRounding) << "run " << i;
    // A dot is as wide as its line is thick, and leaves some of the gaps on either side.
    const std::vector<int> dotted = RunsInRow(picture, World(0, kDottedY).y());
    EXPECT_GE(dotted.size(), 4 * std::size_t(kLength / (kDash + 2 * kGap)) - 1);
}

TEST_P(AlsoInAPainterWindow, ThickCurvesKeepTheGapsOfTheirLinetype)
{
    // A curve reaches the device as short segments, so a dash turns at joints, some of them close to its ends.
    constexpr int kDash = 12;
    constexpr int kGap = 6;
    constexpr double kRadius = 80;
    Database().setLWDISPLAY(true);
    Add(Circle({0, 0}, kRadius)
            .Color(kBlack)
            .Weight(OdDb::kLnWt211)
            .Linetype(AddLinetype(Database(), "Dashed", {kDash, -kGap})));
    const QImage picture = Render();

    // Along the middle of the ring, a gap is where the background shows.
    constexpr double kStepsPerUnit = 4;
    const int steps = int(Oda2PI * kRadius * kStepsPerUnit);
    int gaps = 0;
    bool inked = true;
    for (int step = 0; step <= steps; ++step)
    {
        const double angle = Oda2PI * step / steps;
        const QPoint pixel = World(kRadius * std::cos(angle), kRadius * std::sin(angle));
        const bool isInk = picture.pixel(pixel) != picture.pixel(0, 0);
        gaps += inked && !isInk;
        inked = isInk;
    }
    // Where the circle starts and ends, a renderer may cut a dash in two.
    constexpr int kSeamGaps = 2;
    EXPECT_NEAR(gaps, Oda2PI * kRadius / (kDash + kGap), kSeamGaps);
}

TEST_P(AlsoInAPainterWindow, ThickFillsKeepToTheirBoundaries)
{
    // A line weight thickens lines, not the area that a fill, a face or the width of a polyline covers.
    Database().setLWDISPLAY(true);
    const OdDbObjectId fills[] = {
        Add(Hatch(Rectangle({-150, -40}, {-70, 40})).Color(kBlue).Weight(OdDb::kLnWt211)),
        Add(Hatch(Rectangle({-40, -40}, {40, 40}))
                .With(&OdDbHatch::setGradient, OdCmColor(255, 0, 0), OdCmColor(0, 0, 255))
                .Weight(OdDb::kLnWt211)),
        Add(Face(Rectangle({70, -40}, {150, 40}), {kRed, kGreen, kBlue, kYellow}).Weight(OdDb::kLnWt211)),
        // Its dashes end where the polyline does.
        Add(Polyline({{-150, 100}, {140, 100}}, 40)
                .Color(kBlue)
                .Weight(OdDb::kLnWt211)
                .Linetype(AddLinetype(Database(), "Dashed", {40, -10})))};
    const QRect expected[] = {QRect(World(-150, 40), World(-70, -40)), QRect(World(-40, 40), World(40, -40)),
                              QRect(World(70, 40), World(150, -40)), QRect(World(-150, 120), World(140, 80))};
    const QImage picture = Render();
    for (std::size_t i = 0; i < std::size(fills); ++i)
    {
        SCOPED_TRACE(i);
        const QRect box = InkBox(PartOf(picture, expected[i].adjusted(-10, -10, 10, 10)));
        constexpr int kRounding = 1;
        EXPECT_NEAR(box.width(), expected[i].width(), kRounding);
        EXPECT_NEAR(box.height(), expected[i].height(), kRounding);
    }
}

TEST_P(AlsoInAPainterWindow, ThickTextLooksTheSameWhateverItsLinetype)
{
    // Text is never dashed, so the pen that draws its strokes keeps the ends of a line's.
    Database().setLWDISPLAY(true);
    const auto text = [] { return Text({-150, -30}, 60, "HOLA").Color(kBlack).Weight(OdDb::kLnWt140); };
    const OdDbObjectId plain = Add(text());
    const QImage expected = Render();
    Erase(plain);
    Add(text().Linetype(AddLinetype(Database(), "Dashed", {20, -10})));
    EXPECT_THAT(Render(), LooksLike(expected));
}

TEST_P(AlsoInAPainterWindow, TrueTypeTextAndItsDecorationsTakeNoLineweight)
{
    // Letters and the lines under and over them alike, whether the painter shows them as its own text or as outlines,
    // and whether or not the edge of the view cuts them.
    Database().setLWDISPLAY(true);
    const OdDbObjectId forward = AddTrueTypeStyle(Database(), "Sans");
    const OdDbObjectId backward = AddTrueTypeStyle(Database(), "Backward");
    Edit<OdDbTextStyleTableRecord>(backward)->setIsBackwards(true);
    const struct Case
    {
        const char* name;
        OdDbObjectId style;
        At position;
    } cases[] = {{"forward", forward, {0, -20}}, {"backward", backward, {0, -20}}, {"cut", forward, {120, -20}}};
    for (const auto& [name, style, position] : cases)
    {
        SCOPED_TRACE(name);
        const auto text = [&](OdDb::LineWeight weight) {
            return Add(Text(position, 40, "%%uHI%%u %%oxy", style).Color(kBlack).Weight(weight));
        };
        const OdDbObjectId thin = text(OdDb::kLnWt000);
        const QImage expected = Render();
        Erase(thin);
        const OdDbObjectId heavy = text(OdDb::kLnWt200);
        EXPECT_THAT(Render(), LooksLike(expected));
        Erase(heavy);
    }
}

TEST_P(AlsoInAPainterWindow, WidePolylinesAreDashedByTheirLinetype)
{
    constexpr int kDash = 20;
    constexpr int kGap = 10;
    constexpr double kLength = 300;
    constexpr double kWidth = 8;
    const OdDbObjectId dashed = AddLinetype(Database(), "Dashed", {kDash, -kGap});
    const OdDbObjectId dots = AddLinetype(Database(), "Dots", {0, -kGap});
    const auto polyline = [](double y, double startWidth, double endWidth) {
        const Entity<OdDbPolyline> polyline;
        polyline->addVertexAt(0, {-kLength / 2, y}, 0.0, startWidth, endWidth);
        polyline->addVertexAt(1, {kLength / 2, y}, 0.0, startWidth, endWidth);
        return polyline.Color(kBlack);
    };
    constexpr double kConstantY = 100;
    constexpr double kTaperedY = 50;
    constexpr double kDottedY = 0;
    Add(polyline(kConstantY, kWidth, kWidth).Linetype(dashed));
    Add(polyline(kTaperedY, 2, 2 * kWidth).Linetype(dashed));
    Add(polyline(kDottedY, kWidth, kWidth).Linetype(dots));
    // A half circle below, whose pattern runs on from the straight segment before it.
    constexpr double kRadius = 60;
    constexpr double kArcY = -60;
    const auto bent = [] {
        const Entity<OdDbPolyline> polyline;
        polyline->addVertexAt(0, {-kLength / 2, kArcY}, 0.0, kWidth, kWidth);
        polyline->addVertexAt(1, {-kRadius, kArcY}, 1.0, kWidth, kWidth);
        polyline->addVertexAt(2, {kRadius, kArcY}, 0.0, kWidth, kWidth);
        return polyline.Color(kBlack).With(&OdDbPolyline::setPlinegen, true);
    };
    Add(bent().Linetype(dashed));
    const QImage picture = Render();

    // Along the middle of each, and not counting the dashes that its ends cut.
    constexpr int kRounding = 2;
    const std::vector<int> constant = RunsInRow(picture, World(0, kConstantY).y());
    ASSERT_GE(constant.size(), 2 * std::size_t(kLength / (kDash + kGap)) - 1);
    for (std::size_t i = 1; i + 1 < constant.size(); ++i)
        EXPECT_NEAR(constant[i], i % 2 ? kGap : kDash, kRounding) << "run " << i;
    EXPECT_EQ(RunsInRow(picture, World(0, kTaperedY).y()).size(), constant.size());
    // A dot is a square as wide as the polyline.
    const std::vector<int> dotted = RunsInRow(picture, World(0, kDottedY).y());
    ASSERT_GE(dotted.size(), 2 * std::size_t(kLength / kGap) - 1);
    for (std::size_t i = 2; i + 1 < dotted.size(); i += 2)
        EXPECT_NEAR(dotted[i], kWidth, kRounding) << "run " << i;

    // The arc is dashed all the way round, its pattern of a length as along the line.
    const auto inkedAt = [&](double angle) {
        const QPoint pixel = World(kRadius * std::cos(angle), kArcY - kRadius * std::sin(angle));
        return picture.pixel(pixel) != picture.pixel(0, 0);
    };
    constexpr int kSteps = 720;
    int dashes = 0;
    bool wasInked = true;
    for (int step = 0; step <= kSteps; ++step)
    {
        const bool inked = inkedAt(OdaPI * (1.0 + double(step) / kSteps));
        dashes += inked && !wasInked;
        wasInked = inked;
    }
    const double patterns = OdaPI * kRadius / (kDash + kGap);
    EXPECT_NEAR(dashes, patterns, 1.5);
}

/// A polyline of thin and wide segments is filed under two kinds of geometry, lines and filled bands. Where its dashes
/// are drawn by vectorising it again, one of them draws all of it, and a translucent dash shows whether it was drawn
/// twice.
TEST_P(AlsoInAPainterWindow, ATranslucentDashedPolylineOfThinAndWideSegmentsIsDrawnOnce)
{
    constexpr double kWidth = 10;
    constexpr std::uint8_t kHalf = 128;
    // Each of the linetypes shows its dashes the way it can: the first with the shader where there is one, the second,
    // whose dots no shader draws, only by vectorising.
    for (const std::vector<double>& pattern : {std::vector<double>{20, -10}, std::vector<double>{20, -5, 0, -5}})
    {
        SCOPED_TRACE(pattern.size() == 2 ? "dashes" : "dashes and dots");
        const OdDbObjectId linetype = AddLinetype(Database(), pattern.size() == 2 ? "Dashes" : "DashDot", pattern);
        const OdDbObjectId id = Add([&] {
            const Entity<OdDbPolyline> polyline;
            polyline->addVertexAt(0, {-150, 0});
            polyline->addVertexAt(1, {0, 0}, 0.0, kWidth, kWidth);
            polyline->addVertexAt(2, {150, 0});
            return polyline.Color(kBlack).Alpha(kHalf).Linetype(linetype);
        }());
        // Black at half strength over the white background.
        constexpr OdCmEntityColor kOnce(127, 127, 127);
        constexpr int kBlending = 8;
        const QImage picture = Render();
        EXPECT_THAT(picture, HasColorAt(World(-140, 0), kOnce, 1, kBlending)) << "thin";
        EXPECT_THAT(picture, HasColorAt(World(10, kWidth / 4), kOnce, 0, kBlending)) << "wide";
        Erase(id);
    }
}

/// The same polyline in a block that takes its linetype from each of its references, drawn in one pass: each reference
/// dashes it its own way, and each shows it once, neither twice nor in part.
TEST_P(AlsoInAPainterWindow, ATranslucentPolylineOfThinAndWideSegmentsShowsOnceInEveryReferenceOfItsBlock)
{
    constexpr double kWidth = 10;
    constexpr std::uint8_t kHalf = 128;
    constexpr double kApart = 80;
    const OdDbObjectId band =
        AddBlock(Database(), "Band", {[&] {
                     const Entity<OdDbPolyline> polyline;
                     polyline->addVertexAt(0, {-150, 0});
                     polyline->addVertexAt(1, {0, 0}, 0.0, kWidth, kWidth);
                     polyline->addVertexAt(2, {150, 0});
                     return polyline.Color(kBlack).Alpha(kHalf).Linetype(Database().getLinetypeByBlockId());
                 }()});
    const std::pair<const char*, OdDbObjectId> linetypes[] = {
        {"dashes", AddLinetype(Database(), "Dashes", {20, -10})},
        {"dashes and dots", AddLinetype(Database(), "DashDot", {20, -5, 0, -5})},
        {"continuous", Database().getLinetypeContinuousId()}};
    for (int i = 0; i < 3; ++i)
        Add(Insert(band, {0, kApart * (1 - i)}).Linetype(linetypes[i].second));

    constexpr OdCmEntityColor kOnce(127, 127, 127);
    constexpr int kBlending = 8;
    const QImage picture = Render();
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(linetypes[i].first);
        const double y = kApart * (1 - i);
        EXPECT_THAT(picture, HasColorAt(World(-140, y), kOnce, 1, kBlending)) << "thin";
        EXPECT_THAT(picture, HasColorAt(World(10, y + kWidth / 4), kOnce, 0, kBlending)) << "wide";
    }
}

TEST_P(AlsoInAPainterWindow, WideAndThinLinesOfAScaledBlockShowTheSameDashes)
{
    const OdDbObjectId linetype = AddLinetype(Database(), "Dashed", {20, -10});
    const OdDbObjectId block = AddBlock(Database(), "Lines");
    Add(Line({-75, 30}, {75, 30}).Color(kBlack).Linetype(linetype), block);
    Add(Polyline({{-75, 0}, {75, 0}}, 4).Color(kBlack).Linetype(linetype), block);
    Add(Insert(block, {0, 0}, 0.0, 2.0));
    const QImage picture = Render();
    const auto thin = int(RunsInRow(picture, World(0, 60).y()).size());
    ASSERT_GT(thin, 5);
    // The core profile centres the dashes of a thin line, which adds a dash and a gap.
    constexpr int kCentred = 2;
    EXPECT_NEAR(int(RunsInRow(picture, World(0, 0).y()).size()), thin, kCentred);
}

TEST_P(AlsoInAPainterWindow, LinesTakeTheNewDashesOfAnEditedLinetype)
{
    const OdDbObjectId linetype = AddLinetype(Database(), "Dashed", {20, -10});
    Add(Line({-150, 60}, {150, 60}).Color(kBlack).Linetype(linetype));
    Add(Polyline({{-150, 0}, {150, 0}}, 8).Color(kBlack).Linetype(linetype));
    const auto runs = [this] {
        const QImage picture = Render();
        return std::pair(RunsInRow(picture, World(0, 60).y()).size(), RunsInRow(picture, World(0, 0).y()).size());
    };
    const auto before = runs();
    ASSERT_GT(before.first, 10u);
    // Half as many patterns.
    Edit<OdDbLinetypeTableRecord>(linetype)->setDashes({50, -10});
    const auto after = runs();
    EXPECT_NEAR(after.first, before.first / 2, 1);
    EXPECT_NEAR(after.second, before.second / 2, 1);
}

/// A linetype, which a face's edges would take, must not change how its inside is shaded.
TEST_P(AlsoInAPainterWindow, AnUnlitFaceBlendsTheColoursOfItsCorners)
{
    const OdCmEntityColor corners[] = {kRed, kGreen, kBlue, kYellow};
    const Outline square = Rectangle({-100, -100}, {100, 100});
    const auto nearest = [&corners](QRgb pixel) {
        const auto distance = [pixel](const OdCmEntityColor& color) {
            return std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green()) +
                   std::abs(qBlue(pixel) - color.blue());
        };
        return std::ranges::min_element(corners, {}, distance) - std::begin(corners);
    };
    const std::pair<const char*, OdDbObjectId> linetypes[] = {{"continuous", {}},
                                                              {"dashed", AddLinetype(Database(), "Dashed", {12, -6})}};
    for (const auto& [name, linetype] : linetypes)
    {
        SCOPED_TRACE(name);
        const OdDbObjectId face =
            Add(Face(square, {corners[0], corners[1], corners[2], corners[3]}).Linetype(linetype));
        // The second frame draws from the buffers that the first one fills.
        Render();
        View().invalidate();
        const QImage picture = Render();
        // Near each corner its own colour, whichever way the face is cut into triangles.
        constexpr double kInside = 0.8;
        for (std::size_t i = 0; i < square.size(); ++i)
            EXPECT_EQ(nearest(picture.pixel(World(square[i].x * kInside, square[i].y * kInside))), std::ptrdiff_t(i))
                << "corner " << i;
        Erase(face);
    }
}

TEST_P(AlsoInAPainterWindow, DashesGrowAndShrinkAsModelSpaceLinetypesFollowTheAnnotationScaleOrNot)
{
    // At 1:10, dashes that follow the scale are ten times as long: a line of few dashes in place of many.
    const OdDbAnnotationScalePtr scale = OdDbAnnotationScale::create("1:10", 1, 10);
    Database().objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->addContext(scale);
    Database().setCANNOSCALE(scale);
    Add(Line({-150, 0}, {150, 0}).Color(kBlack).Linetype(AddLinetype(Database(), "Dashed", {10, -10})));
    const auto dashes = [this] {
        constexpr int kMidGrey = 128;
        const QImage picture = Render();
        const int row = World(0, 0).y();
        int count = 0;
        bool inked = false;
        for (int x = 0; x < picture.width(); ++x)
        {
            // Renderers round a line along the edges of pixels into the row on either side.
            bool now = false;
            for (int y = row - 1; y <= row + 1; ++y)
                now = now || qGray(picture.pixel(x, y)) < kMidGrey;
            count += now && !inked;
            inked = now;
        }
        return count;
    };
    constexpr int kDashesOfTheBareScale = 15;
    constexpr int kFewestOfTheBareScale = kDashesOfTheBareScale - 2;
    ASSERT_GE(dashes(), kFewestOfTheBareScale);
    Database().setMSLTSCALE(true);
    EXPECT_LE(dashes(), 2);
    Database().setMSLTSCALE(false);
    EXPECT_GE(dashes(), kFewestOfTheBareScale);
}

namespace
{
std::vector<Renderer> Windows()
{
    std::vector renderers = GLRenderers();
    renderers.push_back(WindowRenderer(WzRenderer::Painter));
    return renderers;
}
} // namespace

/// Windows alone: they keep the recorded graphics until the library finds them stale, where a painter by itself has
/// nobody to tell it of a change and is given its settings before it draws.
class InEveryWindow : public EveryRenderer
{
};
INSTANTIATE_TEST_SUITE_P(, InEveryWindow, testing::ValuesIn(Windows()), testing::PrintToStringParamName());

TEST_P(InEveryWindow, FieldBackdropGoesAndComesBackWithFieldDisplay)
{
    constexpr OdCmEntityColor kBackdropGrey(192, 192, 192);
    Add(Text({-150, -20}, 40, "HHHH").Color(kBlack).With(&OdDbText::setHasFields, true));
    ASSERT_GT(CountPixels(Render(), kBackdropGrey), 0);
    Database().setFIELDDISPLAY(false);
    EXPECT_EQ(CountPixels(Render(), kBackdropGrey), 0);
    Database().setFIELDDISPLAY(true);
    EXPECT_GT(CountPixels(Render(), kBackdropGrey), 0);
}

/// An annotative table draws its grid and its texts itself, with no block under it, and like a dimension it grows
/// and shrinks with the annotation scale at once, as a fresh picture shows it.
TEST_P(InEveryWindow, AnnotativeTablesAndDimensionsFollowTheAnnotationScale)
{
    const OdDbAnnotationScalePtr full = OdDbAnnotationScale::create("1:1", 1, 1);
    const OdDbAnnotationScalePtr half = OdDbAnnotationScale::create("1:2", 1, 2);
    OdDbObjectContextCollection* scales =
        Database().objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    scales->addContext(full);
    scales->addContext(half);
    Database().setCANNOSCALE(full);
    const auto annotative = [&](OdDbEntity& entity) {
        OdDbAnnotativeObjectPEPtr(&entity)->setAnnotative(&entity, true);
        for (const OdDbAnnotationScalePtr& scale : {full, half})
            OdDbObjectContextInterfacePtr(&entity)->addContext(&entity, *scale);
    };
    const struct
    {
        std::string name;
        std::function<OdDbObjectId()> add;
    } cases[] = {
        {"Table",
         [&] {
             return Add(Entity<OdDbTable>()
                            .With(&OdDbTable::setPosition, OdGePoint3d(-60, 20, 0))
                            .With(&OdDbTable::setSize, 2u, 2u, 15.0, 30.0)
                            .With(&OdDbTable::setTextString, 0u, 0u, OdString("AB"))
                            .With(annotative)
                            .Color(kRed));
         }},
        {"Dimension",
         [&] {
             return Add(Entity<OdDbDimension>()
                            .With(&OdDbDimension::setPoints, At(-60, 0), At(60, 0), At(0, 20))
                            .With(&OdDbDimension::setTextHeight, 10.0)
                            .With(annotative)
                            .Color(kRed));
         }},
    };
    for (const auto& [name, add] : cases)
    {
        SCOPED_TRACE(name);
        Database().setCANNOSCALE(full);
        const OdDbObjectId id = add();
        const int inkAtFullScale = CountPixels(Render(), kRed);
        Database().setCANNOSCALE(half);
        const QImage picture = Render();
        ShowAfresh();
        const QImage fresh = Render();
        EXPECT_GT(CountPixels(fresh, kRed), inkAtFullScale);
        EXPECT_THAT(picture, LooksLike(fresh));
        Erase(id);
    }
}

TEST_P(ClippedBlock, LooksFromEverySideAsWhatLiesInsideItsClip)
{
    const Camera cameras[] = {
        {"FromTheFront", {20, -200, 30}, {20, 20, 30}, OdGeVector3d::kZAxis},
        {"FromTheRight", {200, 20, 30}, {20, 20, 30}, OdGeVector3d::kZAxis},
        {"FromBelow", {-60, -150, -120}, {20, 20, 30}, OdGeVector3d::kZAxis},
        {"Oblique", {140, -160, 150}, {20, 20, 30}, OdGeVector3d::kZAxis},
        {"InPerspective", {20, -200, 30}, {20, 20, 30}, OdGeVector3d::kZAxis, OdGsView::kPerspective},
    };
    const OdDbObjectId posts = AddPosts("Posts");
    // Beside the square and behind it.
    Add(Line({60, 20, 50}, {60, 20, 60}).Color(kRed), posts);
    Add(Line({20, 70, 50}, {20, 70, 60}).Color(kRed), posts);
    const auto clipped = Add(
        Insert(posts, {0, 0}).With(&OdDbBlockReference::setClipBoundary, OdGePoint2dArray{{0, 0}, {40, 40}}, false));
    const OdDbObjectId inside = AddPosts("Inside");
    for (const Camera& camera : cameras)
    {
        SCOPED_TRACE(camera.name);
        View().setView(camera.eye, camera.target, camera.up, 100, 75, camera.projection);
        Erase(clipped, false);
        const QImage shown = Render();
        Erase(clipped);
        const auto reference = Add(Insert(inside, {0, 0}));
        const QImage expected = Render();
        Erase(reference);
        ASSERT_THAT(expected, testing::Not(IsBlank()));
        EXPECT_THAT(shown, LooksLike(expected, 4));
    }
}

namespace
{
constexpr int kStarPoints = 5;

/// A star drawn in one stroke from point to point, so that its outline crosses itself and leaves its inner pentagon
/// outside by the odd-even rule.
Outline Pentagram(const At& center, double radius)
{
    Outline star;
    for (int k = 0; k < kStarPoints; ++k)
    {
        const double angle = OdaPI2 + k * 4 * OdaPI / kStarPoints;
        star.push_back(At(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)));
    }
    return star;
}

/// The point at the given share of a star's radius towards its point `turn`, or between two points for a turn
/// halfway between them.
At OnStar(const At& center, double radius, double turn, double share)
{
    const double angle = OdaPI2 + turn * 2 * OdaPI / kStarPoints;
    return At(center.x + share * radius * std::cos(angle), center.y + share * radius * std::sin(angle));
}

OdGePoint2dArray Corners(const Outline& outline)
{
    OdGePoint2dArray corners;
    for (const At& corner : outline)
        corners.push_back({corner.x, corner.y});
    return corners;
}
} // namespace

TEST_P(ClippedBlock, ABoundaryThatCrossesItselfKeepsWhatTheOddEvenRuleEncloses)
{
    // The lines of the grid lie closer than the width of a look, so that every look where it is kept finds ink.
    constexpr double kGridStep = 4;
    constexpr int kReach = 2;
    constexpr double kSize = 60;
    const At tieCenter(-100, 0);
    const At starCenter(90, 0);
    const Outline bowTie{{tieCenter.x - kSize, -kSize},
                         {tieCenter.x + kSize, kSize},
                         {tieCenter.x + kSize, -kSize},
                         {tieCenter.x - kSize, kSize}};

    // Both lobes of the bow tie and each point of the star; the bow tie's waist above and below, the star's inner
    // pentagon, its notches, and beyond both.
    Outline inside{{tieCenter.x - kSize / 2, 0}, {tieCenter.x + kSize / 2, 0}};
    Outline outside{{tieCenter.x, kSize / 2},
                    {tieCenter.x, -kSize / 2},
                    {tieCenter.x, 1.4 * kSize},
                    starCenter,
                    OnStar(starCenter, kSize, 0, 0.2)};
    for (int point = 0; point < kStarPoints; ++point)
    {
        inside.push_back(OnStar(starCenter, kSize, point, 0.6));
        outside.push_back(OnStar(starCenter, kSize, point + 0.5, 0.65));
    }

    const OdDbObjectId square = AddBlock(Database(), "Square", {Face(Rectangle({-180, -100}, {180, 100})).Color(kRed)});
    const OdDbObjectId grid = AddBlock(Database(), "Grid");
    for (double at = -180; at <= 180; at += kGridStep)
        Add(Line({at, -100}, {at, 100}).Color(kRed), grid);
    for (double at = -100; at <= 100; at += kGridStep)
        Add(Line({-180, at}, {180, at}).Color(kRed), grid);

    for (const auto& [name, block] : {std::pair{"FilledSquare", square}, std::pair{"Grid", grid}})
    {
        SCOPED_TRACE(name);
        const auto clipBy = [&](const Outline& boundary) {
            return Add(Insert(block, {0, 0}).With(&OdDbBlockReference::setClipBoundary, Corners(boundary), false));
        };
        const OdDbObjectId tie = clipBy(bowTie);
        const OdDbObjectId star = clipBy(Pentagram(starCenter, kSize));
        const QImage picture = Render();
        for (const At& at : inside)
            EXPECT_THAT(picture, HasColorAt(World(at.x, at.y), kRed, kReach)) << at.x << ", " << at.y;
        for (const At& at : outside)
            EXPECT_THAT(picture, IsBlankAt(World(at.x, at.y), kReach)) << at.x << ", " << at.y;
        Erase(tie);
        Erase(star);
    }
}

namespace
{
/// The pixel that lies the given share of the way from one pixel to another, or beyond it.
QPoint Along(QPoint from, QPoint to, double share)
{
    return from + (to - from) * share;
}
} // namespace

TEST_P(EveryRenderer, InfiniteLinesInPerspectiveRunTowardsTheirVanishingPoint)
{
    const Camera cameras[] = {
        {"FromAbove", {0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, OdGsView::kPerspective},
        {"Tilted", {-300, -400, 250}, {20, 30, 10}, OdGeVector3d::kZAxis, OdGsView::kPerspective},
    };
    for (const Camera& camera : cameras)
    {
        SCOPED_TRACE(camera.name);
        View().setView(camera.eye, camera.target, camera.up, View().fieldWidth(), View().fieldHeight(),
                       camera.projection);
        const OdGeVector3d towardsTheEye = (camera.eye - camera.target).normal();
        const OdGeVector3d right = camera.up.crossProduct(towardsTheEye).normal();
        const OdGeVector3d up = towardsTheEye.crossProduct(right);
        const OdGePoint3d eye = camera.target + towardsTheEye * View().focalLength();
        const auto inView = [&](double x, double y) { return camera.target + right * x + up * y; };
        const auto pixel = [&](const OdGePoint3d& point) { return World(point.x, point.y, point.z); };

        // All parallel to the axis of the view, which they meet at its centre, and one through the eye.
        const OdGePoint3d away = inView(-100, 50);
        const OdGePoint3d near = inView(100, 50);
        const OdGePoint3d both = inView(-100, -50);
        const OdGePoint3d seenEndOn = inView(50, -50);
        const OdDbObjectId lines[] = {Add(Ray(away, away - towardsTheEye).Color(kRed)),
                                      Add(Ray(near, near + towardsTheEye).Color(kBlue)),
                                      Add(Xline(both, both + towardsTheEye).Color(kBlack)),
                                      Add(Xline(seenEndOn, seenEndOn + (seenEndOn - eye)).Color(kGreen))};
        const QImage picture = Render();
        const QPoint center = pixel(camera.target);
        EXPECT_THAT(picture, AllOf(HasColorAt(pixel(away), kRed), HasColorAt(Along(pixel(away), center, 0.5), kRed),
                                   HasColorAt(Along(pixel(away), center, 0.95), kRed),
                                   IsBlankAt(Along(pixel(away), center, 1.5))));
        EXPECT_THAT(picture, AllOf(HasColorAt(pixel(near), kBlue), HasColorAt(Along(pixel(near), center, -0.5), kBlue),
                                   HasColorAt(Along(pixel(near), center, -0.7), kBlue),
                                   IsBlankAt(Along(pixel(near), center, 0.5))));
        EXPECT_THAT(picture, AllOf(HasColorAt(Along(pixel(both), center, 0.5), kBlack),
                                   HasColorAt(Along(pixel(both), center, -0.7), kBlack)));
        EXPECT_THAT(picture, HasColorAt(pixel(seenEndOn), kGreen));
        EXPECT_LE(CountPixels(picture, kGreen), 9);
        for (const OdDbObjectId& id : lines)
            Erase(id);
    }
}

namespace
{
/// A dashed circle, whose dashes follow its flattening, which follows the pixel size measured under each insertion.
OdDbObjectId DashedRing(OdDbDatabase& database)
{
    const auto dashes = AddLinetype(database, "Dashes", {3, -2});
    return AddBlock(database, "Ring", {Circle({0, 0}, 20).Color(kRed).Linetype(dashes)});
}

constexpr double kRingScale = 2;
/// Turned so, a ring's pixels measure otherwise than unturned.
constexpr double kRingTurn = OdaPI4;
} // namespace

TEST_P(EveryRenderer, AnInsertionIsDrawnAlikeWhateverWasDrawnBeforeIt)
{
    const auto ring = DashedRing(Database());
    const auto turned = Add(Insert(ring, {-100, 0}, kRingTurn, kRingScale).Color(kRed));
    Add(Insert(ring, {100, 0}, 0, kRingScale).Color(kRed));
    const QRect straightOne(World(50, 50), World(150, -50));
    const QImage afterTurned = Render().copy(straightOne);
    Erase(turned);
    // The same renderer draws the same insertion the same way, to the pixel.
    EXPECT_EQ(Render().copy(straightOne), afterTurned);
}

TEST_P(EveryRenderer, AnInsertionIsDrawnAlikeHoweverItsTransformIsSplit)
{
    const auto ring = DashedRing(Database());
    // A turn without a scale inside a scale without a turn.
    const auto turnedRing = AddBlock(Database(), "TurnedRing", {Insert(ring, {0, 0}, kRingTurn)});
    Add(Insert(turnedRing, {-100, 0}, 0, kRingScale).Color(kRed));
    Add(Insert(ring, {100, 0}, kRingTurn, kRingScale).Color(kRed));
    const QImage picture = Render();
    const QSize ringSize(101, 101);
    EXPECT_EQ(picture.copy(QRect(World(-150, 50), ringSize)), picture.copy(QRect(World(50, 50), ringSize)));
}

TEST_P(EveryRenderer, EntityMovedInTheDrawOrderGoesUnderAndOverAtOnce)
{
    const auto sortents = [this] {
        return Edit<OdDbBlockTableRecord>(Database().getModelSpaceId())->getSortentsTable();
    };
    // A line and an insertion of one over a fill are sent under it, and then the fill under them.
    const QPoint middle = World(0, 0);
    const OdDbObjectId bar = AddBlock(Database(), "Bar", {Line({-100, 0}, {100, 0}).Color(kBlue)});
    const OdDbObjectId fill = Add(Hatch(Rectangle({-50, -50}, {50, 50})).Color(kRed));
    const OdDbObjectId line = Add(Line({-100, 0}, {100, 0}).Color(kBlue));
    const OdDbObjectId insert = Add(Insert(bar, {0, 20}));
    const QPoint inserted = World(0, 20);
    ASSERT_THAT(Render(), AllOf(HasColorAt(middle, kBlue, 0), HasColorAt(inserted, kBlue, 0)));
    sortents()->moveToBottom({line, insert});
    EXPECT_THAT(Render(),
                AllOf(HasColorAt(middle, kRed, 0), HasColorAt(inserted, kRed, 0), HasColorAt(World(-75, 0), kBlue)));
    sortents()->moveToBottom({fill});
    EXPECT_THAT(Render(), AllOf(HasColorAt(middle, kBlue, 0), HasColorAt(inserted, kBlue, 0)));
}

/// In the plane of a fill, a wipeout drawn after it and a line drawn after both lie over what came before them by draw
/// order alone, in a view from aside as in a plan view, whether the pictures come from the cache or afresh. A view in
/// perspective leaves the 2D mode for the wireframe, which a parallel view may keep too.
TEST_P(EveryRenderer, AWipeoutHidesTheFillInItsPlaneBelowItFromEverySide)
{
    struct Seen
    {
        Camera camera;
        OdGsView::RenderMode mode;
    };
    const Seen views[] = {
        {{"Oblique", {140, -160, 150}, {0, 0, 0}, OdGeVector3d::kZAxis}, OdGsView::k2DOptimized},
        {{"ObliqueInWireframe", {140, -160, 150}, {0, 0, 0}, OdGeVector3d::kZAxis}, OdGsView::kWireframe},
        {{"InPerspective", {140, -160, 150}, {0, 0, 0}, OdGeVector3d::kZAxis, OdGsView::kPerspective},
         OdGsView::k2DOptimized},
    };
    Add(Hatch(Rectangle({-60, -40}, {60, 40})).Color(kBlue));
    const Outline cover = Rectangle({0, -20}, {90, 20});
    Add(Entity<OdDbWipeout>().With(&OdDbWipeout::setBoundary, OdGePoint3dArray(cover.begin(), cover.end())));
    // In the plane of both, after them.
    Add(Line({-80, 0}, {80, 0}).Color(kRed));
    // Inside the wipeout, away from its frame and from the line.
    constexpr double kStep = 4.0;
    std::vector<OdGePoint3d> hidden;
    for (double x = 4; x < 60; x += kStep)
        for (const double y : {-16.0, -12.0, -8.0, -4.0, 4.0, 8.0, 12.0, 16.0})
            hidden.push_back({x, y, 0});
    // So that the first view from aside draws from a cache already built.
    ASSERT_THAT(Render(), HasColorAt(World(30, 10), kBackground, 0));
    for (const auto& [camera, mode] : views)
        for (const bool afresh : {false, true})
        {
            SCOPED_TRACE(camera.name + (afresh ? ", afresh" : ", from the cache"));
            if (afresh)
                ShowAfresh();
            View().setMode(mode);
            View().setView(camera.eye, camera.target, camera.up, 200, 150, camera.projection);
            const QImage picture = Render();
            ASSERT_THAT(picture, AllOf(HasColorAt(World(-30, 20), kBlue, 0), HasColorAt(World(30, 0), kRed),
                                       HasColorAt(World(-30, 0), kRed)));
            int showingThrough = 0;
            for (const OdGePoint3d& point : hidden)
                showingThrough += picture.pixel(World(point.x, point.y)) !=
                                  qRgb(kBackground.red(), kBackground.green(), kBackground.blue());
            EXPECT_EQ(showingThrough, 0);
            for (const double x : {10.0, 30.0, 50.0, 70.0})
                EXPECT_THAT(picture, HasColorAt(World(x, 0), kRed)) << "line at " << x;
            // The frame, where it crosses the fill.
            for (const At& onFrame : {At(20, 20), At(40, -20), At(0, 10), At(0, -10)})
                EXPECT_THAT(picture, HasColorAt(World(onFrame.x, onFrame.y), kBlack))
                    << "frame at " << onFrame.x << ", " << onFrame.y;
        }
}

namespace
{
/// Views in which draw order is not the depth, and a little from aside, as after a short orbit.
struct SeenAside
{
    Camera camera;
    OdGsView::RenderMode mode;
};
const SeenAside kViewsAside[] = {
    {{"ObliqueInWireframe", {80, -100, 150}, {0, 0, 0}, OdGeVector3d::kZAxis}, OdGsView::kWireframe},
    {{"InPerspective", {80, -100, 150}, {0, 0, 0}, OdGeVector3d::kZAxis, OdGsView::kPerspective},
     OdGsView::k2DOptimized},
};

const Outline kCover = Rectangle({-40, -20}, {40, 20});

Entity<OdDbWipeout> CoveringWipeout()
{
    return Entity<OdDbWipeout>().With(&OdDbWipeout::setBoundary, OdGePoint3dArray(kCover.begin(), kCover.end()));
}

/// Across the cover and beyond it, in the plane of the cover.
Entity<OdDbLine> CrossingLine()
{
    return Line({-80, 0}, {80, 0}).Color(kRed);
}

/// Under the whole cover.
Entity<OdDbHatch> FillUnderTheCover()
{
    return Hatch(Rectangle({-60, -35}, {60, 35})).Color(kBlue);
}
} // namespace

/// Where draw order is not the depth, in the wireframe and in perspective, what is drawn later in one plane lies over
/// what was drawn before it there, as on the painters, whether the picture comes from the cache or afresh.
TEST_P(EveryRenderer, WhatIsDrawnLaterInAPlaneLiesOverWhatWasDrawnBeforeInViewsFromAside)
{
    struct Case
    {
        std::string name;
        std::function<void()> add;
        std::function<void(const QImage&)> expect;
        /// The entities of a block share the step of its insertion in the draw order, too little of a lift to cover
        /// a line of their plane where a perspective sees the plane aslant.
        bool inPerspective = true;
    };
    // Along the line inside the cover, and a grid inside the cover, away from its frame.
    std::vector<OdGePoint3d> alongTheLine;
    for (double x = -34; x <= 34; x += 2)
        alongTheLine.push_back({x, 0, 0});
    std::vector<OdGePoint3d> insideTheCover;
    for (double x = -34; x <= 34; x += 4)
        for (const double y : {-14.0, -9.0, -4.0, 4.0, 9.0, 14.0})
            insideTheCover.push_back({x, y, 0});
    const auto countAt = [this](const QImage& picture, const std::vector<OdGePoint3d>& points,
                                const OdCmEntityColor& color, int reach) {
        return std::ranges::count_if(points, [&](const OdGePoint3d& point) {
            return testing::Value(picture, HasColorAt(World(point.x, point.y), color, reach));
        });
    };
    const auto lineOutside = [this](const QImage& picture) {
        EXPECT_THAT(picture, AllOf(HasColorAt(World(-60, 0), kRed), HasColorAt(World(60, 0), kRed)));
    };
    int blocks = 0;
    const auto insert = [&](std::initializer_list<OdDbEntity*> entities) {
        Add(Insert(AddBlock(Database(), OdString(("InOrder" + std::to_string(++blocks)).c_str()), entities), {0, 0}));
    };
    const auto lineHidden = [&](const QImage& picture) {
        lineOutside(picture);
        EXPECT_EQ(countAt(picture, alongTheLine, kRed, 1), 0);
    };
    const auto lineShown = [&](const QImage& picture) {
        lineOutside(picture);
        EXPECT_EQ(countAt(picture, alongTheLine, kRed, 1), std::ssize(alongTheLine));
    };
    const auto fillHidden = [&](const QImage& picture) {
        EXPECT_THAT(picture, HasColorAt(World(-50, 30), kBlue, 0));
        EXPECT_EQ(countAt(picture, insideTheCover, kBlue, 0), 0);
    };
    const auto fillShown = [&](const QImage& picture) {
        EXPECT_EQ(countAt(picture, insideTheCover, kBlue, 0), std::ssize(insideTheCover));
    };
    const Case cases[] = {
        {"LineBeforeWipeout",
         [&] {
             Add(CrossingLine());
             Add(CoveringWipeout());
         },
         lineHidden},
        {"LineAfterWipeout",
         [&] {
             Add(CoveringWipeout());
             Add(CrossingLine());
         },
         lineShown},
        {"FillBeforeWipeout",
         [&] {
             Add(FillUnderTheCover());
             Add(CoveringWipeout());
         },
         fillHidden},
        {"FillAfterWipeout",
         [&] {
             Add(CoveringWipeout());
             Add(FillUnderTheCover());
         },
         fillShown},
        {"LineBeforeWipeoutInABlock",
         [&] {
             insert({CrossingLine(), CoveringWipeout()});
         },
         lineHidden, false},
        {"LineAfterWipeoutInABlock",
         [&] {
             insert({CoveringWipeout(), CrossingLine()});
         },
         lineShown},
        {"TextOverItsMaskOverAFill",
         [&] {
             Add(FillUnderTheCover());
             Add(Entity<OdDbMText>()
                     .With(&OdDbMText::setLocation, At(-35, 10))
                     .With(&OdDbMText::setTextHeight, 20.0)
                     .With(&OdDbMText::setContents, "MASK")
                     .With(&OdDbMText::setBackgroundFill, true)
                     .With(&OdDbMText::setBackgroundFillColor,
                           OdCmColor(kYellow.red(), kYellow.green(), kYellow.blue()))
                     .Color(kRed));
         },
         [&](const QImage& picture) {
             constexpr int kLeastInk = 150;
             constexpr int kLeastMask = 400;
             EXPECT_GT(CountPixels(picture, kRed), kLeastInk);
             EXPECT_GT(CountPixels(picture, kYellow), kLeastMask);
         }},
    };
    for (const Case& drawn : cases)
    {
        ShowAfresh();
        View().setMode(OdGsView::k2DOptimized);
        LookAt({0, 0});
        drawn.add();
        // So that the first view from aside draws from a cache already built.
        Render();
        for (const auto& [camera, mode] : kViewsAside)
            for (const bool afresh : {false, true})
            {
                if (camera.projection == OdGsView::kPerspective && !drawn.inPerspective)
                    continue;
                SCOPED_TRACE(drawn.name + ", " + camera.name + (afresh ? ", afresh" : ", from the cache"));
                if (afresh)
                    ShowAfresh();
                View().setMode(mode);
                View().setView(camera.eye, camera.target, camera.up, 200, 150, camera.projection);
                drawn.expect(Render());
            }
        std::vector<OdDbObjectId> drawnIds;
        for (OdDbObjectIteratorPtr it = Edit<OdDbBlockTableRecord>(Database().getModelSpaceId())->newIterator();
             !it->done(); it->step())
            drawnIds.push_back(it->objectId());
        for (const OdDbObjectId& id : drawnIds)
            Erase(id);
    }
}

/// Sent under a wipeout and back over it while the cache holds them, a line and a fill of its plane go under and over
/// at once in views from aside too.
TEST_P(EveryRenderer, EntityMovedInTheDrawOrderGoesUnderAndOverAtOnceInViewsFromAside)
{
    const auto sortents = [this] {
        return Edit<OdDbBlockTableRecord>(Database().getModelSpaceId())->getSortentsTable();
    };
    const OdDbObjectId fill = Add(Hatch(Rectangle({-60, -35}, {60, -5})).Color(kBlue));
    Add(CoveringWipeout());
    const OdDbObjectId line = Add(CrossingLine());
    for (const auto& [camera, mode] : kViewsAside)
    {
        SCOPED_TRACE(camera.name);
        View().setMode(mode);
        View().setView(camera.eye, camera.target, camera.up, 200, 150, camera.projection);
        const QPoint onTheLine = World(20, 0);
        const QPoint onTheFill = World(20, -12);
        ASSERT_THAT(Render(), AllOf(HasColorAt(onTheLine, kRed), IsBlankAt(onTheFill, 0)));
        sortents()->moveToBottom({line});
        sortents()->moveToTop({fill});
        EXPECT_THAT(Render(), AllOf(IsBlankAt(onTheLine), HasColorAt(onTheFill, kBlue, 0)));
        sortents()->moveToTop({line});
        sortents()->moveToBottom({fill});
        EXPECT_THAT(Render(), AllOf(HasColorAt(onTheLine, kRed), IsBlankAt(onTheFill, 0)));
    }
}

/// A viewport of a sheet that shows the model from aside in the wireframe keeps its draw order within a plane too.
TEST_P(EveryRenderer, ASheetsViewportFromAsideInTheWireframeKeepsDrawOrderInAPlane)
{
    const OdDbObjectId viewport = AddViewport({0, 0}, 240, 180);
    {
        const auto settings = Edit<OdDbViewport>(viewport);
        settings->setViewTarget({0, 0, 0});
        settings->setViewDirection({80, -100, 150});
        settings->setViewHeight(150);
        settings->setRenderMode(OdDb::kWireframe);
    }
    ShowLayout(SheetId());
    LookAt({0, 0});
    const auto ink = [&](bool lineFirst) {
        std::vector<OdDbObjectId> drawn;
        if (lineFirst)
            drawn.push_back(Add(CrossingLine()));
        drawn.push_back(Add(CoveringWipeout()));
        if (!lineFirst)
            drawn.push_back(Add(CrossingLine()));
        const int red = CountPixels(Render(), kRed);
        for (const OdDbObjectId& id : drawn)
            Erase(id);
        return red;
    };
    const int whole = ink(false);
    ASSERT_GT(whole, 100);
    // The cover hides half of the line's length.
    EXPECT_LT(ink(true), whole * 6 / 10);
}

namespace
{
/// Geometry of one kind, drawn its own way by each renderer, inside the cover.
struct Covered
{
    std::string name;
    std::function<OdDbEntityPtr(OdDbDatabase&)> make;
};

template <class T>
OdDbEntityPtr Kept(const Entity<T>& entity)
{
    return static_cast<T*>(entity);
}

QImage RedPicture()
{
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    return red;
}

const Covered kCoveredKinds[] = {
    {"Circle",
     [](OdDbDatabase&) -> OdDbEntityPtr {
         return Kept(Circle({0, 0}, 15).Color(kRed));
     }},
    {"StrokeText",
     [](OdDbDatabase&) -> OdDbEntityPtr {
         return Kept(Text({-25, -8}, 15, "ABC").Color(kRed));
     }},
    {"TrueTypeText",
     [](OdDbDatabase& database) -> OdDbEntityPtr {
         return Kept(Text({-25, -8}, 15, "ABC", AddTrueTypeStyle(database, "Sans")).Color(kRed));
     }},
    {"WidePolyline",
     [](OdDbDatabase&) -> OdDbEntityPtr {
         return Kept(Polyline({{-30, 0}, {30, 5}}, 4).Color(kRed));
     }},
    {"DashedLine",
     [](OdDbDatabase& database) -> OdDbEntityPtr {
         return Kept(Line({-30, 0}, {30, 5}).Color(kRed).Linetype(AddLinetype(database, "Dashes", {6, -3})));
     }},
    {"Image",
     [](OdDbDatabase& database) -> OdDbEntityPtr {
         return Kept(Image(AddImageDefinition(database, RedPicture()), {-30, -15}, 60, 30));
     }},
};
} // namespace

/// Each kind of geometry in the plane of a wipeout, in a drawing of its own, hidden by the wipeout drawn after it and
/// shown over the wipeout drawn before it, in views from aside, from the cache as afresh.
class EveryKindUnderAWipeout : public testing::WithParamInterface<std::tuple<Renderer, Covered, bool>>,
                               public RenderFixture
{
protected:
    EveryKindUnderAWipeout() : RenderFixture(std::get<0>(GetParam())) {}
};

TEST_P(EveryKindUnderAWipeout, FollowsDrawOrderInViewsFromAside)
{
    const auto& [renderer, kind, before] = GetParam();
    Database().setIMAGEFRAME(0);
    if (before)
        Add(kind.make(Database()).get());
    Add(CoveringWipeout());
    if (!before)
        Add(kind.make(Database()).get());
    Render();
    for (const auto& [camera, mode] : kViewsAside)
        for (const bool afresh : {false, true})
        {
            SCOPED_TRACE(camera.name + (afresh ? ", afresh" : ", from the cache"));
            if (afresh)
                ShowAfresh();
            View().setMode(mode);
            View().setView(camera.eye, camera.target, camera.up, 200, 150, camera.projection);
            constexpr int kLeastInk = 40;
            const int ink = CountPixels(Render(), kRed);
            if (before)
                EXPECT_EQ(ink, 0);
            else
                EXPECT_GT(ink, kLeastInk);
        }
}
INSTANTIATE_TEST_SUITE_P(, EveryKindUnderAWipeout,
                         testing::Combine(testing::ValuesIn(AllRenderers()), testing::ValuesIn(kCoveredKinds),
                                          testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name +
                                    (std::get<2>(info.param) ? "Before" : "After");
                         });

/// The insertions of one block take their own places in the draw order in views from aside too: a line drawn between
/// two insertions of a wipeout lies over the first and under the second.
TEST_P(EveryRenderer, InsertionsOfAWipeoutTakeTheirOwnPlacesInTheDrawOrderInViewsFromAside)
{
    const OdDbObjectId block = AddBlock(Database(), "Cover", {CoveringWipeout()});
    Add(Insert(block, {-30, 0}));
    Add(CrossingLine());
    Add(Insert(block, {30, 0}));
    Render();
    for (const auto& [camera, mode] : kViewsAside)
        for (const bool afresh : {false, true})
        {
            SCOPED_TRACE(camera.name + (afresh ? ", afresh" : ", from the cache"));
            if (afresh)
                ShowAfresh();
            View().setMode(mode);
            View().setView(camera.eye, camera.target, camera.up, 200, 150, camera.projection);
            const QImage picture = Render();
            EXPECT_THAT(picture, AllOf(HasColorAt(World(-55, 0), kRed), IsBlankAt(World(55, 0))));
        }
}

/// Tapered from a point and bent, a dashed polyline reaches the device as pieces of ever more corners. Drawn first,
/// each piece is the first to need so many.
class FirstDrawnDashes : public AlsoInAPainterWindow
{
protected:
    void ExpectDashesAlongTheTaper(bool closed, bool dashedAlongTheWhole)
    {
        const auto polyline = [&] {
            const Entity<OdDbPolyline> polyline;
            polyline->addVertexAt(0, {-76.144, -1.62}, -0.4638, 0.0, 7.964);
            polyline->addVertexAt(1, {-68.524, 20.03}, 0.9046, 3.03, 3.03);
            polyline->setClosed(closed);
            return polyline.Color(kBlack).With(&OdDbPolyline::setPlinegen, dashedAlongTheWhole);
        };
        constexpr double kPixelsPerUnit = 2.0;
        LookAt({-72, 9}, kPixelsPerUnit);
        const OdDbObjectId dashed = Add(polyline().Linetype(AddLinetype(Database(), "Dashed", {12, -6})));
        const int dashedInk = CountPixels(Render(), kBlack);
        Erase(dashed);
        Add(polyline());
        const int solidInk = CountPixels(Render(), kBlack);
        constexpr int kLeastSolidInk = 300;
        ASSERT_GT(solidInk, kLeastSolidInk);
        // A third of the pattern is gaps.
        constexpr double kLeastShare = 0.5;
        EXPECT_GT(dashedInk, kLeastShare * solidInk);
    }
};
INSTANTIATE_TEST_SUITE_P(, FirstDrawnDashes, testing::ValuesIn(RenderersAndPainterWindow()),
                         testing::PrintToStringParamName());

TEST_P(FirstDrawnDashes, ATaperedBulgedClosedPolylineDashedAlongTheWholeShowsItsDashes)
{
    ExpectDashesAlongTheTaper(true, true);
}

TEST_P(FirstDrawnDashes, ATaperedBulgedOpenPolylineDashedSegmentBySegmentShowsItsDashes)
{
    ExpectDashesAlongTheTaper(false, false);
}

/// An infinite line that runs off sideways, seen in perspective from a little above: its picture is straight, through
/// every point of it on the way to its vanishing point.
TEST_P(EveryRenderer, AnInfiniteLineInPerspectivePassesThroughItsPointsAllTheWay)
{
    View().setView({300, -400, 250}, {0, 0, 0}, OdGeVector3d::kZAxis, 400, 300, OdGsView::kPerspective);
    const OdGePoint3d base(20, 10, 5);
    const OdGeVector3d direction = OdGeVector3d::kYAxis;
    for (const bool isRay : {true, false})
    {
        SCOPED_TRACE(isRay ? "ray" : "xline");
        const OdDbObjectId id =
            isRay ? Add(Ray(base, base + direction).Color(kBlue)) : Add(Xline(base, base + direction).Color(kBlue));
        const QImage picture = Render();
        for (const double distance : {0.0, 100.0, 200.0, 300.0, 400.0})
        {
            const OdGePoint3d point = base + direction * distance;
            EXPECT_THAT(picture, HasColorAt(World(point.x, point.y, point.z), kBlue)) << distance;
        }
        Erase(id);
    }
}
