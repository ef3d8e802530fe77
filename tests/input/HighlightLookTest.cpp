// What a highlight looks like: alike on every renderer, in patterns of pixels that do not grow with the pen.

#include "commands/WzHighlightSettings.h"
#include "input/TrackerFixture.h"
#include "kernel/WzSettings.h"
#include "sdk/db/entities/annotation/OdDbDimension.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/areas/OdDbWipeout.h"
#include "sdk/db/objects/OdDbSortentsTable.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"

#include <QScopeGuard>

#include <cmath>
#include <functional>
#include <numeric>

using namespace testing;

namespace
{
class HighlightLook : public EveryWindow
{
protected:
    HighlightLook() { Database().setLWDISPLAY(true); }

    /// The share of the row that is inked, and the longest inked stretch, between two points of a level line.
    std::pair<double, int> Dashes(const QImage& picture, const At& from, const At& to)
    {
        const QRect part(Pixel(from), Pixel(to));
        const QImage row = picture.copy(part.left(), part.top(), part.width(), 1);
        int inked = 0;
        int longest = 0;
        const std::vector<int> runs = RunsInRow(row, 0);
        for (std::size_t i = 0; i < runs.size(); i += 2)
        {
            inked += runs[i];
            longest = std::max(longest, runs[i]);
        }
        return {double(inked) / row.width(), longest};
    }

    /// The lengths of the inked stretches of one row of pixels.
    static std::vector<int> InkedRuns(const QImage& picture, int y, int left, int right)
    {
        const std::vector<int> runs = RunsInRow(picture.copy(left, y, right - left, 1), 0);
        std::vector<int> inked;
        for (std::size_t i = 0; i < runs.size(); i += 2)
            inked.push_back(runs[i]);
        return inked;
    }

    /// The inked stretches along a level or upright edge from one point to another, on whichever of the rows or
    /// columns beside it holds most ink, since renderers round an edge either way. The first and the last, which the
    /// ends may cut short, are left out.
    static std::vector<int> EdgeRuns(const QImage& picture, QPoint from, QPoint to)
    {
        const bool isLevel = from.y() == to.y();
        const QPoint across = isLevel ? QPoint(0, 1) : QPoint(1, 0);
        const QPoint along = isLevel ? QPoint(1, 0) : QPoint(0, 1);
        const int length = isLevel ? std::abs(to.x() - from.x()) : std::abs(to.y() - from.y());
        const QPoint start(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
        std::vector<int> best;
        for (const int offset : {-1, 0, 1})
        {
            QImage line(length, 1, QImage::Format_RGB32);
            for (int i = 0; i < length; ++i)
                line.setPixel(i, 0, picture.pixel(start + across * offset + along * i));
            const std::vector<int> runs = InkedRuns(line, 0, 0, length);
            if (std::reduce(runs.begin(), runs.end()) > std::reduce(best.begin(), best.end()))
                best = runs;
        }
        return best.size() > 2 ? std::vector<int>(best.begin() + 1, best.end() - 1) : std::vector<int>{};
    }

    /// The share of the pixels along a drawn line, from a tenth of it to nine tenths, that are inked. A pixel counts
    /// when it or a neighbour across the line is, since renderers round a slanted line either way.
    static double InkedShareAlong(const QImage& picture, QPoint from, QPoint to)
    {
        const QPoint span = to - from;
        const int steps = std::max(std::abs(span.x()), std::abs(span.y()));
        const QPoint across = std::abs(span.x()) >= std::abs(span.y()) ? QPoint(0, 1) : QPoint(1, 0);
        const int first = steps / 10;
        const int last = steps - first;
        int inked = 0;
        for (int i = first; i < last; ++i)
        {
            const QPoint at = from + span * i / steps;
            const auto isInked = [&](QPoint pixel) { return picture.pixel(pixel) != picture.pixel(0, 0); };
            inked += isInked(at - across) || isInked(at) || isInked(at + across) ? 1 : 0;
        }
        return double(inked) / (last - first);
    }

    OdDbObjectId AddWipeout(const Outline& corners)
    {
        return Add(
            Entity<OdDbWipeout>().With(&OdDbWipeout::setBoundary, OdGePoint3dArray(corners.begin(), corners.end())));
    }

    /// Lines added after the fill lie over it; the one at 45 degrees runs along the pattern of a selected fill. Inside
    /// the fill, selecting it too, before or after them, must leave every pixel of theirs as it was, whether tracker
    /// geometry is replayed or drawn straight away. They do not cross, since one selected line may show through
    /// another where they do.
    void ExpectLinesOverAFillAsTheyWere(const OdDbObjectId& fill)
    {
        const std::vector<OdDbObjectId> lines{Add(Line({-150, 40}, {150, 40}).Color(kRed)),
                                              Add(Line({-80, -80}, {20, 20}).Color(kRed)),
                                              Add(Line({-40, -80}, {80, 20}).Color(kRed))};
        const QRect inside(Pixel({-70, 70}), Pixel({70, -70}));
        const auto look = [&](const std::vector<OdDbObjectId>& selected) {
            Input().MainSelection().Clear();
            for (const OdDbObjectId& id : selected)
                Input().MainSelection().Append(id, false);
            return InkOf(Overlay().copy(inside), kRed);
        };

        for (const bool isReplayed : {true, false})
        {
            SCOPED_TRACE(isReplayed ? "replayed" : "drawn straight away");
            WzSettings().graphicsOptions.Set(GraphicsOption::TrackerCache, isReplayed);
            for (const bool areLinesSelected : {false, true})
            {
                SCOPED_TRACE(areLinesSelected ? "lines selected" : "lines not selected");
                const std::vector<OdDbObjectId> selectedLines = areLinesSelected ? lines : std::vector<OdDbObjectId>{};
                const QImage linesAlone = look(selectedLines);
                ASSERT_GT(CountPixels(linesAlone, kRed), 150);

                std::vector<OdDbObjectId> fillFirst{fill};
                fillFirst.insert(fillFirst.end(), selectedLines.begin(), selectedLines.end());
                std::vector<OdDbObjectId> fillLast = selectedLines;
                fillLast.push_back(fill);
                EXPECT_EQ(look(fillFirst), linesAlone) << "fill first";
                EXPECT_EQ(look(fillLast), linesAlone) << "fill last";
            }
        }
    }

    /// The pixels of that colour alone, on the background.
    static QImage InkOf(const QImage& picture, const OdCmEntityColor& color)
    {
        QImage ink(picture.size(), QImage::Format_RGB32);
        ink.fill(Qt::white);
        const QRgb wanted = qRgb(color.red(), color.green(), color.blue());
        for (int y = 0; y < picture.height(); ++y)
        {
            for (int x = 0; x < picture.width(); ++x)
            {
                const QRgb pixel = picture.pixel(x, y);
                if (std::abs(qRed(pixel) - qRed(wanted)) <= kColorTolerance &&
                    std::abs(qGreen(pixel) - qGreen(wanted)) <= kColorTolerance &&
                    std::abs(qBlue(pixel) - qBlue(wanted)) <= kColorTolerance)
                    ink.setPixel(x, y, wanted);
            }
        }
        return ink;
    }

    OdDbObjectId AddDimension(const At& first, const At& second, const At& onLine, const OdDbObjectId& space = {})
    {
        return Add(Entity<OdDbDimension>()
                       .With(&OdDbDimension::setPoints, first, second, onLine)
                       .With(&OdDbDimension::setTextHeight, 8.0)
                       .Color(kRed),
                   space);
    }

    /// The rollover over a point, which finds what may cover its highlight near the pointer, looks as when it asks
    /// every entity of the space; and it lights something up.
    void ExpectHoveredAsWhenWalked(const At& over, const At& away, const OdDbObjectId& hovered)
    {
        const auto hover = [&] {
            MoveTo(away);
            MoveTo(over);
            EXPECT_EQ(Input().GetSelectionPreviewData(), hovered);
            return Overlay();
        };
        MoveTo(away);
        const QImage plain = Overlay();
        const QImage nearby = hover();
        EXPECT_NE(nearby, plain);
        WzSettings().kernelOptions.Set(KernelOption::NoSpatialIndex);
        const auto restore = qScopeGuard([] { WzSettings().kernelOptions.Set(KernelOption::NoSpatialIndex, false); });
        EXPECT_EQ(nearby, hover());
    }

    OdDbObjectId Select(OdDbEntity* entity)
    {
        const OdDbObjectId id = Add(entity);
        Input().MainSelection().Append(id, false);
        return id;
    }
};
} // namespace

TEST_P(HighlightLook, ASelectedLineIsDashedInPixelsWhateverItsWidth)
{
    Select(Line({-150, 50}, {150, 50}).Color(kRed));
    Select(Line({-150, -50}, {150, -50}).Color(kRed).Weight(OdDb::kLnWt050));
    const QImage picture = Overlay();
    for (const double y : {50, -50})
    {
        // Three pixels lit and three dark, as OpenGL stipples it.
        const auto [share, longest] = Dashes(picture, {-120, y}, {120, y});
        EXPECT_NEAR(share, 0.5, 0.05) << y;
        EXPECT_LE(longest, 4) << y;
    }
    EXPECT_EQ(InkBox(picture.copy(QRect(Pixel({-10, -40}), Pixel({10, -60})))).height(),
              InkBox(Screen().copy(QRect(Pixel({-10, -40}), Pixel({10, -60})))).height());
}

TEST_P(HighlightLook, AHoveredLineGrowsByTwoPixelsOfAFineStipple)
{
    Add(Line({-150, 0}, {150, 0}).Color(kRed));
    MoveTo({0, 0});
    const QImage picture = Overlay();
    const QRect across(Pixel({-100, 10}), Pixel({100, -10}));
    const QRect ink = InkBox(picture.copy(across));
    ASSERT_EQ(ink.height(), 3);

    // The line itself stays whole; beside it the stipple lights single pixels.
    for (const int y : {ink.top(), ink.bottom()})
        EXPECT_THAT(InkedRuns(picture, across.top() + y, across.left(), across.right()), Each(1)) << y;
}

TEST_P(HighlightLook, SelectedTextAndFillsKeepTheirColourInFiveOfEightPixels)
{
    const OdDbObjectId text = Add(Text({-180, 40}, 40, "BEDROOM", AddTrueTypeStyle(Database(), "Sans")).Color(kRed));
    const OdDbObjectId face = Add(Face(Rectangle({40, -120}, {140, -20})).Color(kRed));
    for (const auto& [id, area] : {std::pair(text, QRect(Pixel({-190, 90}), Pixel({20, 30}))),
                                   std::pair(face, QRect(Pixel({30, -10}), Pixel({150, -130})))})
    {
        const int plain = CountPixels(Overlay().copy(area), kRed);
        ASSERT_GT(plain, 1000);
        Input().MainSelection().Append(id, false);
        EXPECT_NEAR(double(CountPixels(Overlay().copy(area), kRed)) / plain, 5.0 / 8, 0.06);
        Input().MainSelection().Clear();
    }
}

TEST_P(HighlightLook, ASelectedSolidKeepsEveryEdgeInAnOrbitedView)
{
    // Each edge of the box is drawn by both faces that meet there, one way and the other; seen from almost above,
    // the edges of its top and bottom and its sides seen edge-on cover each other too.
    constexpr double kLow = -60;
    constexpr double kHigh = 60;
    constexpr int kShortestMeasuredEdge = 20;
    constexpr double kLeastInkedShare = 0.3;
    const OdDbObjectId box = Add(SolidBox({kLow, kLow, kLow}, {kHigh, kHigh, kHigh}).Color(kRed));
    Input().MainSelection().Append(box, false);
    for (const OdGeVector3d& direction : {OdGeVector3d(1, -1.5, 1), OdGeVector3d(0.01, -0.01, 1)})
    {
        SCOPED_TRACE(testing::PrintToString(std::vector{direction.x, direction.y, direction.z}));
        LookFrom(direction);
        const QImage selected = Overlay();
        for (const double a : {kLow, kHigh})
            for (const double b : {kLow, kHigh})
                for (const auto& [from, to] :
                     {std::pair(At(kLow, a, b), At(kHigh, a, b)), std::pair(At(a, kLow, b), At(a, kHigh, b)),
                      std::pair(At(a, b, kLow), At(a, b, kHigh))})
                {
                    const QPoint span = Pixel(to) - Pixel(from);
                    if (std::max(std::abs(span.x()), std::abs(span.y())) < kShortestMeasuredEdge)
                        continue;
                    SCOPED_TRACE(testing::PrintToString(std::pair(Pixel(from), Pixel(to))));
                    // A lone line keeps half; edges that lie a pixel apart may fill each other's gaps.
                    EXPECT_GT(InkedShareAlong(selected, Pixel(from), Pixel(to)), kLeastInkedShare);
                }
    }
}

TEST_P(HighlightLook, AHoveredLineLeavesTheDashesOfAnotherAsTheyWere)
{
    // Where a renderer cannot dash the stored lines, dashed entities are vectorised again whenever they are drawn.
    Add(Line({-150, 50}, {150, 50}).Color(kRed).Linetype(AddLinetype(Database(), "Dashed", {20, -10})));
    Add(Line({-150, -50}, {150, -50}).Color(kRed));
    MoveTo({0, -120});
    const QImage plain = Overlay();
    MoveTo({0, -50});
    const QRect dashes(Pixel({-150, 60}), Pixel({150, 40}));
    EXPECT_EQ(Overlay().copy(dashes), plain.copy(dashes));
}

TEST_P(HighlightLook, ASelectedEllipseIsDashedLikeALine)
{
    // Drawn from the cache as many short segments, which must not each start the dashes afresh.
    const OdDbObjectId ellipse = Add(Ellipse({0, 0}, {150, 0}, 0.5).Color(kRed));
    const QRect area(Pixel({-160, 85}), Pixel({160, -85}));
    const int plain = CountPixels(Overlay().copy(area), kRed);
    ASSERT_GT(plain, 500);
    Input().MainSelection().Append(ellipse, false);
    EXPECT_NEAR(double(CountPixels(Overlay().copy(area), kRed)) / plain, 0.5, 0.15);
}

TEST_P(HighlightLook, ASelectedWipeoutLeavesTheLinesOverItAsTheyWere)
{
    ExpectLinesOverAFillAsTheyWere(AddWipeout(Rectangle({-100, -100}, {100, 100})));
}

TEST_P(HighlightLook, ASelectedSolidHatchLeavesTheLinesOverItAsTheyWere)
{
    const OdDbObjectId hatch = Add(Hatch(Rectangle({-100, -100}, {100, 100})).Color(kBlue));
    ExpectLinesOverAFillAsTheyWere(hatch);
}

TEST_P(HighlightLook, AFillOverASelectedLineHidesItsHighlight)
{
    const OdDbObjectId line = Add(Line({-150, 0}, {150, 0}).Color(kRed));
    AddWipeout(Rectangle({-100, -30}, {-20, 30}));
    Add(Hatch(Rectangle({20, -30}, {100, 30})).Color(kBlue));
    const QRect wipedOut(Pixel({-90, 20}), Pixel({-30, -20}));
    const QRect hatched(Pixel({30, 20}), Pixel({90, -20}));
    const QRect bare(Pixel({-150, 5}), Pixel({-110, -5}));
    const QImage unselected = Overlay();

    Input().MainSelection().Append(line, false);
    const QImage selected = Overlay();
    ASSERT_NE(selected.copy(bare), unselected.copy(bare));
    EXPECT_EQ(selected.copy(wipedOut), unselected.copy(wipedOut));
    EXPECT_EQ(selected.copy(hatched), unselected.copy(hatched));
}

TEST_P(HighlightLook, AHoveredOrPreviewedWipeoutLeavesTheLinesOverItAsTheyWere)
{
    // These are drawn straight over the views rather than into a picture of their own.
    const OdDbObjectId wipeout = AddWipeout(Rectangle({-100, -100}, {100, 100}));
    Add(Line({-150, 20}, {150, 20}).Color(kRed));
    Add(Line({-80, -80}, {80, 80}).Color(kRed));
    const QRect inside(Pixel({-70, 70}), Pixel({70, -70}));
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"hovered",
         [&] {
             MoveTo({-50, -70});
         }},
        {"previewed", [&] { Input().GetSelectionSet(kPreviewEntities)->Add(wipeout); }}};
    for (const auto& [way, light] : ways)
    {
        SCOPED_TRACE(way);
        MoveTo({0, -150});
        const QImage plain = Overlay();
        ASSERT_GT(CountPixels(plain.copy(inside), kRed), 150);
        light();
        const QImage lit = Overlay();
        ASSERT_NE(lit, plain);
        EXPECT_EQ(InkOf(lit.copy(inside), kRed), InkOf(plain.copy(inside), kRed));
        Input().GetSelectionSet(kPreviewEntities)->Clear();
    }
}

TEST_P(HighlightLook, ASelectedWipeoutDashesItsFrameAlikeOnEveryEdge)
{
    // The frame lies over the fill, whose patterned highlight would otherwise break up its top and left edges.
    Input().MainSelection().Append(AddWipeout(Rectangle({-100, -30}, {-20, 30})), false);
    const QImage picture = Overlay();
    // Short of the corners.
    const std::vector<int> alongTheBottom = EdgeRuns(picture, Pixel({-90, -30}), Pixel({-30, -30}));
    ASSERT_THAT(alongTheBottom, Not(IsEmpty()));
    EXPECT_EQ(EdgeRuns(picture, Pixel({-90, 30}), Pixel({-30, 30})), alongTheBottom);
    const std::vector<int> downTheRight = EdgeRuns(picture, Pixel({-20, 20}), Pixel({-20, -20}));
    ASSERT_THAT(downTheRight, Not(IsEmpty()));
    EXPECT_EQ(EdgeRuns(picture, Pixel({-100, 20}), Pixel({-100, -20})), downTheRight);
}

TEST_P(HighlightLook, AGlowingWipeoutLeavesTheLinesOverItInTheirColour)
{
    // Where shaders blur the highlight into a glow, which the blur also spreads a little over what lies on it.
    WzSettings().highlightStyle = HighlightStyle::Glow;
    const OdDbObjectId wipeout = AddWipeout(Rectangle({-100, -60}, {100, 60}));
    Add(Line({-150, 20}, {150, 20}).Color(kRed));
    Input().MainSelection().Append(wipeout, false);
    const QImage picture = Overlay();
    const QPoint onTheLine = Pixel({0, 20});
    int reddest = -255;
    for (const int dy : {-1, 0, 1})
    {
        const QColor color = picture.pixelColor(onTheLine + QPoint(0, dy));
        reddest = std::max(reddest, color.red() - color.blue());
    }
    EXPECT_GT(reddest, 0);
}

TEST_P(HighlightLook, WhatCoversAHoveredFillStaysUnderWhatLiesOverIt)
{
    // The line lies over the hatch, and the wipeout over the line away from the hatch.
    Add(Hatch(Rectangle({-100, -30}, {-20, 30})).Color(kBlue));
    Add(Line({-150, 0}, {150, 0}).Color(kRed));
    AddWipeout(Rectangle({40, -30}, {120, 30}));
    const QRect hatched(Pixel({-90, 20}), Pixel({-30, -20}));
    const QRect wipedOut(Pixel({50, 20}), Pixel({110, -20}));
    MoveTo({0, -150});
    const QImage plain = Overlay();

    MoveTo({-60, -20});
    const QImage hovered = Overlay();
    ASSERT_NE(hovered.copy(hatched), plain.copy(hatched));
    EXPECT_EQ(hovered.copy(wipedOut), plain.copy(wipedOut));
}

TEST_P(HighlightLook, AHoveredGradientShowsTheHighlightsPatternUnderTheCrosshair)
{
    Add(Hatch(Rectangle({-100, -80}, {100, 80}))
            .With(&OdDbHatch::setGradient, OdCmColor(190, 225, 245), OdCmColor(60, 130, 200)));
    const QRect inside(Pixel({-90, 70}), Pixel({-40, 40}));
    const QImage plain = Overlay();

    MoveTo({0, 0});
    ASSERT_FALSE(Input().GetSelectionPreviewData().isNull());
    constexpr QPoint kAlongUpperHair(0, -20);
    EXPECT_THAT(Screen(), HasColorAt(Pixel({0, 0}) + kAlongUpperHair, kBlack));
    const QImage hovered = Overlay();
    EXPECT_NE(hovered.copy(inside), plain.copy(inside)) << "lit";
    EXPECT_THAT(hovered.copy(inside), LooksLike(plain.copy(inside), inside.width() * inside.height() / 2))
        << "in a pattern of single pixels, with the gradient's colours between them";
}

/// Among many entities, the one under the pointer lights up under what lies over it, and the picture changes nowhere
/// else.
TEST_P(HighlightLook, AmongManyEntitiesTheHoveredOneLightsUnderWhatLiesOverIt)
{
    constexpr int kColumns = 40;
    constexpr int kRows = 30;
    constexpr double kSpacing = 10.0;
    // The grid leaves room in the middle, for the dimension, the fill over its right end and their highlights.
    const QRectF middle(-80, -40, 160, 80);
    for (int index = 0; index < kColumns * kRows; ++index)
    {
        const At at(-198 + kSpacing * (index % kColumns), -148 + kSpacing * (index / kColumns));
        if (middle.contains(at.x, at.y))
            continue;
        if (index % 3 == 0)
            Add(Line(at, At(at.x + 5, at.y + 3)).Color(kGreen));
        else if (index % 3 == 1)
            Add(Text(at, 4, "7").Color(kYellow));
        else
            Add(Circle(at, 2).Color(kBlue));
    }
    const OdDbObjectId dimension = Add(Entity<OdDbDimension>()
                                           .With(&OdDbDimension::setPoints, At(-50, -10), At(50, -10), At(-50, 10))
                                           .With(&OdDbDimension::setTextHeight, 8.0)
                                           .Color(kRed));
    Add(Hatch(Rectangle({15, -30}, {70, 35})).Color(kBlue));
    MoveTo({-70, -35});
    const QImage plain = Overlay();

    MoveTo({-30, 10});
    ASSERT_EQ(Input().GetSelectionPreviewData(), dimension);
    const QImage hovered = Overlay();
    const QRect uncovered(Pixel({-55, 25}), Pixel({10, -15}));
    const QRect covered(Pixel({20, 30}), Pixel({65, -25}));
    EXPECT_NE(hovered.copy(uncovered), plain.copy(uncovered));
    EXPECT_EQ(hovered.copy(covered), plain.copy(covered));
    const auto around = [&](QImage picture) {
        QPainter(&picture).fillRect(
            QRect(Pixel({middle.left(), middle.bottom()}), Pixel({middle.right(), middle.top()})), Qt::black);
        return picture;
    };
    EXPECT_EQ(around(hovered), around(plain));
}

/// What covers a hovered dimension is found near the pointer as walking the whole space finds it: lines without end,
/// an entity of a block, a fill that the draw order brought to the top, in a turned view and after a pan.
TEST_P(HighlightLook, WhatCoversAHoveredDimensionIsFoundAsWhenTheWholeSpaceIsWalked)
{
    const OdDbObjectId broughtUp = Add(Hatch(Rectangle({-20, -15}, {0, 5})).Color(kYellow));
    const OdDbObjectId dimension = AddDimension({-50, -10}, {50, -10}, {-50, 10});
    Add(Xline({-40, -30}, {40, 30}).Color(kBlue));
    Add(Ray({-45, -40}, {-45, 40}).Color(kGreen));
    const OdDbObjectId cover = AddBlock(Database(), "Cover", {Hatch(Rectangle({0, 0}, {10, 12})).Color(kBlue)});
    Add(Insert(cover, {20, -15}));
    Edit<OdDbBlockTableRecord>(Database().getModelSpaceId())->getSortentsTable()->moveToTop({broughtUp});

    const std::vector<std::pair<const char*, std::function<void()>>> views{
        {"straight", [] {}},
        {"turned",
         [&] {
             View().StartTransaction();
             View().setView({0, 0, 1}, {}, {std::sin(0.5), std::cos(0.5), 0}, View().fieldWidth(),
                            View().fieldHeight());
             View().EndTransaction();
         }},
        {"panned",
         [&] {
             View().StartTransaction();
             View().dolly({60, 25, 0});
             View().EndTransaction();
         }},
    };
    for (const auto& [name, change] : views)
    {
        SCOPED_TRACE(name);
        change();
        ExpectHoveredAsWhenWalked({-30, 10}, {-30, -70}, dimension);
    }
}

TEST_P(HighlightLook, OnASheetAViewportOverAHoveredDimensionIsFoundAsWhenTheWholeSheetIsWalked)
{
    Add(Line({-150, 0}, {150, 0}).Color(kBlue));
    Window().ShowLayout(SheetId());
    const OdDbObjectId paper = OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId();
    const OdDbObjectId dimension = AddDimension({90, 80}, {190, 80}, {90, 100}, paper);
    AddViewport({180, 90}, 40, 40);
    ExpectHoveredAsWhenWalked({110, 100}, {110, 30}, dimension);
}

/// A selecting command that sees through the viewports of a sheet lights a dimension of the model under the fill that
/// lies over it, as the model's own view would.
TEST_P(HighlightLook, ThroughAViewportAFillOverAHoveredDimensionIsFoundAsWhenTheWholeSpaceIsWalked)
{
    const OdDbObjectId dimension = AddDimension({-50, -10}, {50, -10}, {-50, 10});
    Add(Hatch(Rectangle({15, -30}, {70, 35})).Color(kBlue));
    AddViewport({120, 100}, 160, 120);
    Window().ShowLayout(SheetId());
    m_document.State().command.insideCommand = true;
    m_document.State().insideSelect = true;
    CWzHighlightSettings::GetInstance(&m_document).inactiveViewports = true;
    const At onTheLine(80, 110);
    ExpectHoveredAsWhenWalked(onTheLine, {80, 60}, dimension);
}

WZ_RUN_IN_EVERY_WINDOW(HighlightLook);

/// A site plan in a national grid seen at a millimetre to a pixel, and a small part far out, highlight as a drawing at
/// one unit to a pixel does: the same dashes, the same glow of the hovered line.
TEST_P(HighlightLook, FarFromTheOriginAndFineASelectionAndTheRolloverLookAsAtFullSize)
{
    const struct
    {
        OdGeVector3d offset;
        double unit;
    } placements[] = {{{}, 1}, {{500000, 5000000, 0}, 1e-3}, {{32500000, 5800000, 0}, 1e-4}, {{1e6, 1e6, 0}, 1e-6}};
    QImage first;
    for (const auto& [offset, unit] : placements)
    {
        SCOPED_TRACE(testing::Message() << "at " << offset.x << " with " << unit << " to a pixel");
        const auto at = [&](double x, double y) { return At(OdGePoint3d(x * unit, y * unit, 0) + offset); };
        View().setView(OdGePoint3d::kOrigin + offset + OdGeVector3d::kZAxis, OdGePoint3d::kOrigin + offset,
                       OdGeVector3d::kYAxis, 400 * unit, 300 * unit);
        SaveCamera();
        const std::vector<OdDbObjectId> added = {
            Select(Line(at(-150.3, 50.2), at(150.3, 50.2)).Color(kRed)),
            Select(Line(at(-150.3, -50.2), at(150.3, -20.2)).Color(kRed).Weight(OdDb::kLnWt050)),
            Select(Circle(at(100.3, 100.2), 20 * unit).Color(kRed)),
            Add(Line(at(-150.3, 0.2), at(150.3, 0.2)).Color(kBlue)),
        };
        MoveTo(at(0, 0.2));
        const QImage picture = Overlay();
        if (first.isNull())
            first = picture;
        else
            EXPECT_THAT(picture, LooksLike(first, 10));
        Input().MainSelection().Clear();
        MoveTo(at(0, -120));
        for (const OdDbObjectId& id : added)
            Erase(id);
    }
}
