// The highlight and the rollover in each render mode of the views, and the views in their modes.

#include "input/TrackerFixture.h"
#include "sdk/db/objects/OdDbDictionary.h"
#include "sdk/db/objects/OdDbGroup.h"

using namespace testing;

namespace
{
// The modes run from 0 to 6 in the order of the enumeration, and the tests rely on that: the
// length of this list is the modulus when a second mode is derived from the first, and the last
// test compares modes with < and >.
constexpr OdDb::RenderMode kEveryMode[] = {OdDb::k2DOptimized,
                                           OdDb::kWireframe,
                                           OdDb::kHiddenLine,
                                           OdDb::kFlatShaded,
                                           OdDb::kGouraudShaded,
                                           OdDb::kFlatShadedWithWireframe,
                                           OdDb::kGouraudShadedWithWireframe};

/// Three level lines, of which the outer two make a group.
class HighlightInEveryMode : public EveryWindow
{
protected:
    HighlightInEveryMode()
    {
        for (const double y : m_heights)
            m_lines.push_back(Add(Line({-100, y}, {100, y}).Color(kRed)));
        const OdDbObjectId group =
            Edit<OdDbDictionary>(Database().getGroupDictionaryId())->setAt("pair", OdDbGroup::createObject());
        for (const std::size_t i : {0, 2})
            Edit<OdDbGroup>(group)->append(m_lines[i]);
    }

    /// Through the viewport, as a user switches it.
    void SetMode(OdDb::RenderMode mode) { Viewport()->setRenderMode(mode); }

    // Probes each line at x = 50, far from the pointer that the first test puts at x = -50, so
    // that a change there comes from the line and not from something drawn around the pointer. The
    // entries go from the top line to the bottom one.
    std::vector<bool> LitLines(const QImage& plain)
    {
        std::vector<bool> lit;
        for (const double y : m_heights)
            lit.push_back(HasChangedAt(plain, {50, y}));
        return lit;
    }

    const std::array<double, 3> m_heights{50, 0, -50};
    std::vector<OdDbObjectId> m_lines;
};
} // namespace

WZ_RUN_IN_EVERY_WINDOW(HighlightInEveryMode);

TEST_P(HighlightInEveryMode, AGroupIsLitWholeUnderThePointerAndWhenPicked)
{
    const At aside{150, 120};
    for (const OdDb::RenderMode mode : kEveryMode)
    {
        SCOPED_TRACE(mode);
        SetMode(mode);
        MoveTo(aside);
        // Taken anew in each mode, since the mode itself may alter how the lines are drawn, and
        // with the pointer off the lines, which end at x = 100.
        const QImage plain = Overlay();
        MoveTo({-50, 50});
        EXPECT_THAT(LitLines(plain), ElementsAre(true, false, true)) << "under the pointer";
        Click({-50, 50});
        // Ends the rollover, so that what is still lit is lit by the selection alone.
        MoveTo(aside);
        EXPECT_THAT(Input().MainSelection().GetIdArray(), UnorderedElementsAre(m_lines[0], m_lines[2]));
        EXPECT_THAT(LitLines(plain), ElementsAre(true, false, true)) << "picked";
        // Otherwise the plain picture of the next mode would already show the group lit.
        Input().MainSelection().Clear();
    }
}

TEST_P(HighlightInEveryMode, ASelectionIsLitInEveryViewportOfASheetWhateverItsMode)
{
    const At centres[] = {{-50, 0}, {50, 0}};
    const OdDbObjectId viewports[] = {AddViewport({centres[0].x, centres[0].y}, 90, 100),
                                      AddViewport({centres[1].x, centres[1].y}, 90, 100)};
    Window().ShowLayout(SheetId());
    LookAt({0, 0}, 2.0);
    for (const OdDb::RenderMode mode : kEveryMode)
    {
        // The second viewport is three modes ahead, wrapping round at seven: 0 goes with 3, 4 with
        // 0 and 6 with 2. The two modes of a pair thus differ, and over the loop each viewport
        // goes through all seven.
        const OdDb::RenderMode modes[] = {mode, OdDb::RenderMode((mode + 3) % std::size(kEveryMode))};
        for (std::size_t i = 0; i < std::size(viewports); ++i)
            Edit<OdDbViewport>(viewports[i])->setRenderMode(modes[i]);
        const QImage plain = Overlay();
        Input().MainSelection().Append(m_lines[1], false);
        const QImage lit = Overlay();
        Input().MainSelection().Clear();
        for (std::size_t i = 0; i < std::size(viewports); ++i)
        {
            SCOPED_TRACE(testing::Message() << "viewport " << i << " in mode " << modes[i]);
            // A strip of 50 by 6 units around the middle line. It ends 20 units short of the sides
            // of its viewport, which is 90 wide, so neither the border nor the other viewport
            // counts.
            const QRect alongTheLine(Pixel({centres[i].x - 25, 3}), Pixel({centres[i].x + 25, -3}));
            EXPECT_NE(PartOf(lit, alongTheLine), PartOf(plain, alongTheLine));
        }
        EXPECT_EQ(Overlay(), plain) << "after the selection is cleared, in mode " << mode;
    }
}

TEST_P(HighlightInEveryMode, ASelectionStaysLitAsTheModeChanges)
{
    const At aside{150, 120};
    MoveTo(aside);
    std::map<OdDb::RenderMode, QImage> plain;
    for (const OdDb::RenderMode mode : kEveryMode)
    {
        SetMode(mode);
        // The references have to exist before anything is selected, one for each mode.
        plain[mode] = Overlay();
    }
    // The selection is made once, in this mode, and is not touched while the modes change below.
    SetMode(OdDb::k2DOptimized);
    Input().MainSelection().Append(m_lines[1], false);
    for (const OdDb::RenderMode mode : kEveryMode)
    {
        SCOPED_TRACE(mode);
        SetMode(mode);
        EXPECT_THAT(LitLines(plain[mode]), ElementsAre(false, true, false));
    }
    Input().MainSelection().Clear();
    // The selection was cleared in the last mode of the list; going through them again shows that
    // no mode kept a highlight from before.
    for (const OdDb::RenderMode mode : kEveryMode)
    {
        SCOPED_TRACE(mode);
        SetMode(mode);
        EXPECT_THAT(LitLines(plain[mode]), ElementsAre(false, false, false));
    }
}

TEST_P(HighlightInEveryMode, InTheActiveViewportOfASheetALineAndAGroupLightUpWhateverItsMode)
{
    // With a height of 120 a viewport reaches from -60 to 60 and takes in the lines at 50 and -50.
    const OdDbObjectId viewports[] = {AddViewport({-50, 0}, 90, 120), AddViewport({50, 0}, 90, 120)};
    Edit<OdDbViewport>(viewports[0])->setRenderMode(OdDb::kHiddenLine);
    Edit<OdDbViewport>(viewports[1])->setRenderMode(OdDb::kGouraudShaded);
    Window().ShowLayout(SheetId());
    LookAt({0, 0}, 2.0);
    for (const OdDbObjectId& viewport : viewports)
    {
        Database().setActiveViewportId(viewport);
        // Between the lines, 20 units below the upper one and 30 above the middle one, so that
        // nothing is under the pointer in the plain picture.
        MoveTo({30, 30});
        const QImage plain = Overlay();
        const auto lit = [&] {
            std::vector<bool> changed;
            for (const double y : m_heights)
                changed.push_back(HasChangedAt(plain, {-30, y}));
            return changed;
        };
        MoveTo({-20, 0});
        EXPECT_THAT(lit(), ElementsAre(false, true, false));
        MoveTo({-20, 50});
        EXPECT_THAT(lit(), ElementsAre(true, false, true));
    }
}

TEST_P(HighlightInEveryMode, EachTileOfModelSpaceShowsItsOwnModeAfterEverySwitch)
{
    // An open box over a line drawn before it, away from the level lines: the line shows through the box where
    // nothing hides, and the box is filled where it is shaded.
    Add(Line({-30, -80, -20}, {30, -80, -20}).Color(kBlue));
    // The box spans z from -10 to 10 and the line lies at z = -20, so from above the line is
    // behind the box.
    Add(Box({-15, -95, -10}, {15, -65, 10}).Color(kGreen));
    ShowModelInTwoTiles();
    Screen();
    std::vector<CWzView*> tiles;
    for (int i = 0; i < Device().numViews(); ++i)
    {
        tiles.push_back(static_cast<CWzView*>(Device().viewAt(i)));
        tiles.back()->StartTransaction();
        tiles.back()->setView({0, 0, 1}, {}, OdGeVector3d::kYAxis, 200, 300);
        tiles.back()->EndTransaction();
    }
    // The array of modes below has two entries and is indexed by tile, so a third tile would read
    // past its end.
    ASSERT_EQ(tiles.size(), 2u);
    for (const OdDb::RenderMode mode : kEveryMode)
    {
        const OdDb::RenderMode modes[] = {mode, OdDb::RenderMode((mode + 3) % std::size(kEveryMode))};
        for (std::size_t i = 0; i < tiles.size(); ++i)
            Edit<OdDbViewportTableRecord>(tiles[i]->viewportObjectId())->setRenderMode(modes[i]);
        const QImage picture = Overlay();
        for (std::size_t i = 0; i < tiles.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "tile " << i << " in mode " << modes[i]);
            QPoint onTheLine;
            QPoint inTheBox;
            tiles[i]->PointToSCS({5, -80, 0}, onTheLine);
            // This point is 7 units off the line and 8 inside the edge of the box at y = -65, so
            // the line cannot colour it.
            tiles[i]->PointToSCS({5, -73, 0}, inTheBox);
            EXPECT_EQ(testing::Value(picture, HasColorAt(inTheBox, kGreen, 0, 40)), modes[i] > OdDb::kHiddenLine)
                << "box filled";
            // Modes 0 and 1 hide nothing, and modes 3 to 6 fill the box. kHiddenLine, which is 2,
            // meets neither condition: the box stays unfilled and still covers the line.
            EXPECT_EQ(testing::Value(picture, HasColorAt(onTheLine, kBlue)), modes[i] < OdDb::kHiddenLine)
                << "line seen through the box";
        }
    }
}
