/*
 * Moves the pointer over a small drawing and judges, mostly from the overlay's pixels, which
 * entities light up. Three red lines are added first and photographed unlit; later pictures are
 * compared with that one, or with one a test takes after adding entities of its own, so the plain
 * picture has to be taken before anything is lit. Some tests also ask for the preview data, which
 * names the entity that was found, while the pixels tell what is shown. What a selecting command
 * asks for in its highlight settings is tried with the document's state saying both that a command
 * runs and that it is selecting.
 */
#include "commands/WzHighlightSettings.h"
#include "input/TrackerFixture.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/objects/OdDbDictionary.h"
#include "sdk/db/objects/OdDbGroup.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"

using namespace testing;

namespace
{
/// Three lines cross at the origin; the first is the topmost.
class Rollover : public EveryWindow
{
protected:
    Rollover()
    {
        // Added in reverse, since what is added later lies on top: index 0 goes in last and is the
        // topmost.
        for (const int i : {2, 1, 0})
            m_lines[i] = Add(Line(m_tips[i] * -1, m_tips[i]).Color(kRed));
        m_plain = Overlay();
    }

    // Each line is sampled at 0.8 of its way to the tip, at (80, 0), (0, 80) and (56, 56), far
    // from the crossing where one line's light would pass for another's. The result is in order of
    // index, not of lighting, and is measured against m_plain, which a test must take again if it
    // changes how the lines look unlit.
    std::vector<int> LitLines()
    {
        std::vector<int> lit;
        for (const int i : {0, 1, 2})
        {
            if (HasChangedAt(m_plain, m_tips[i] * 0.8))
                lit.push_back(i);
        }
        return lit;
    }

    // Paints the badge over a copy of the picture: where it is already shown, nothing changes.
    // This counts on its pixels being wholly opaque or wholly clear, since a half-clear one would
    // blend a second time.
    bool ShowsImage(const QString& name, const QPoint& position)
    {
        const QImage badge(name);
        const QImage screen = Overlay();
        QImage expected = screen;
        QPainter(&expected).drawImage(position, badge);
        // An image that failed to load paints nothing and would pass the comparison, hence the
        // test for null.
        return !badge.isNull() && screen == expected;
    }

    // Gives the text a second scale, 1:4, at which a paper height of 10 is 40 units in the
    // drawing. The scale goes into the database's collection before the text refers to it.
    OdDbObjectId AddAnnotativeText(const At& position)
    {
        const auto scale = OdDbAnnotationScale::create("1:4", 1, 4);
        Database().objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->addContext(scale);
        const auto id = Add(Text(position, 10, "L"));
        const OdDbObjectPtr text = Edit(id);
        OdDbAnnotativeObjectPEPtr(text)->setAnnotative(text, true);
        OdDbObjectContextInterfacePtr(text)->addContext(text, *scale);
        return id;
    }

    const std::array<At, 3> m_tips{At(100, 0), At(0, 100), At(70, 70)};
    std::array<OdDbObjectId, 3> m_lines;
    QImage m_plain;
};
} // namespace

TEST_P(Rollover, ShiftSpaceStepsFromTheTopmostDownAndAPickTakesWhatIsLit)
{
    MoveTo({0, 0});
    for (const int expected : {0, 1, 2, 0})
    {
        EXPECT_THAT(LitLines(), ElementsAre(expected));
        Key(Qt::Key_Space, Qt::ShiftModifier);
    }
    Input().MainSelection().SelectByPoint({}, 3, &View(), nullptr, true);
    EXPECT_THAT(Input().MainSelection().GetIdArray(), ElementsAre(m_lines[1]));

    MoveTo({1, 0});
    Key(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(Input().GetSelectionPreviewData(), m_lines[2]) << "what is selected is passed over";

    Input().MainSelection().Clear();
    MoveTo({-150, 100});
    EXPECT_THAT(LitLines(), IsEmpty());
}

TEST_P(Rollover, ALockedEntityShowsAPadlockAndIfFilteredHidesThoseBelow)
{
    const auto layer = AddLayer(Database(), "locked");
    Edit<OdDbLayerTableRecord>(layer)->setIsLocked(true);
    Edit<OdDbEntity>(m_lines[0])->setLayer(layer);
    // Taken again, since the change of layer may alter how the line looks when unlit.
    m_plain = Overlay();
    // The badge stands clear of the pick box: a pickBox of 3 gives (-18, -28).
    const QPoint offset(-15 - WzSettings().pickBox, -25 - WzSettings().pickBox);

    MoveTo({0, 0});
    // No line at all is lit here, though the two below are not locked: the filtered one on top
    // still takes the hover.
    EXPECT_THAT(LitLines(), IsEmpty());
    EXPECT_TRUE(ShowsImage(":/images/lockedlayer.png", Pixel({0, 0}) + offset));

    // With an empty filter the locked line lights like any other, and keeps its padlock. The
    // pointer then moves by one unit, so that the hover is worked out under the new setting.
    WzSettings().previewFilter = {};
    MoveTo({1, 0});
    EXPECT_THAT(LitLines(), ElementsAre(0));
    EXPECT_TRUE(ShowsImage(":/images/lockedlayer.png", Pixel({1, 0}) + offset));

    // Without any selection preview the padlock goes too, so the whole picture must match.
    WzSettings().selectionPreview = {};
    MoveTo({0, 0});
    EXPECT_EQ(Overlay(), m_plain);
}

TEST_P(Rollover, AGroupLightsUpTogetherUnderItsPickStyleAndAChangeEndsTheHighlight)
{
    const auto group =
        Edit<OdDbDictionary>(Database().getGroupDictionaryId())->setAt("pair", OdDbGroup::createObject());
    for (const int i : {0, 2})
        Edit<OdDbGroup>(group)->append(m_lines[i]);
    MoveTo({40, 0});
    EXPECT_THAT(LitLines(), ElementsAre(0, 2));
    WzSettings().pickStyle = {};
    MoveTo({41, 0});
    EXPECT_THAT(LitLines(), ElementsAre(0));

    // The pointer stays where it is: erasing the entity must by itself end the highlight.
    Erase(m_lines[0]);
    EXPECT_TRUE(Input().GetSelectionPreviewData().isNull());
}

TEST_P(Rollover, AHatchLightsUpWithItsAssociatedBoundaryUnderItsPickStyle)
{
    // The boundary stands apart from the fill, so that the light of one does not pass for that of the other.
    const OdDbObjectId boundary = Add(ClosedPolyline(Rectangle({100, -100}, {150, -50})).Color(kRed));
    const OdDbObjectId hatch = Add(Hatch(Rectangle({110, -90}, {140, -60})).Color(kBlue).With([&](OdDbHatch& fill) {
        fill.setAssocObjIds({boundary});
    }));
    const QImage plain = Overlay();
    MoveTo({125, -75});
    ASSERT_EQ(Input().GetSelectionPreviewData(), hatch);
    // The middle of the boundary's lower edge, 10 units below the fill.
    EXPECT_FALSE(HasChangedAt(plain, {125, -100}));

    WzSettings().pickStyle.Set(PickStyle::HatchBoundaries);
    MoveTo({126, -75});
    // The preview data still names the hatch alone; the boundary is lit along with it.
    EXPECT_EQ(Input().GetSelectionPreviewData(), hatch);
    EXPECT_TRUE(HasChangedAt(plain, {125, -100}));
}

TEST_P(Rollover, TheLitEntityMayChangeAfterTheManagerHasGone)
{
    MoveTo({0, 0});
    ASSERT_EQ(Input().GetSelectionPreviewData(), m_lines[0]);
    // The manager goes while its line is still lit. If it stayed registered for news of that line,
    // the edits that follow would call into an object already destroyed.
    CloseInput();
    Edit<OdDbLine>(m_lines[0])->setEndPoint({100, 10, 0});
    Erase(m_lines[0]);
    EXPECT_TRUE(m_lines[0].isErased());
}

TEST_P(Rollover, CtrlLightsOneSegmentAndCtrlSpaceTheNext)
{
    // An open polyline of three segments. The pointer goes to the corner of the first two, and the
    // third is 50 units off, so stepping goes from the first to the second and back to the first.
    Add(Polyline({{-150, 100}, {-100, 100}, {-100, 50}, {-150, 50}}).Color(kRed));
    const QImage plain = Overlay();
    const auto litSegments = [&] {
        return std::array{HasChangedAt(plain, {-125, 100}), HasChangedAt(plain, {-100, 75}),
                          HasChangedAt(plain, {-125, 50})};
    };

    // Built by hand so that the move itself carries Ctrl. The system cursor is put at the same
    // point, so that the event and the cursor agree on the position.
    QMouseEvent move(QEvent::MouseMove, Pixel({-100, 100}), Qt::NoButton, {}, Qt::ControlModifier);
    QCursor::setPos(Canvas().mapToGlobal(move.pos()));
    Input().UpdateTrackers(&move);
    EXPECT_THAT(litSegments(), ElementsAre(true, false, false));
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_THAT(litSegments(), ElementsAre(false, true, false));
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_THAT(litSegments(), ElementsAre(true, false, false));
}

TEST_P(Rollover, CtrlSpaceAfterAPlainMoveStepsPastTheFirstSegment)
{
    Add(Polyline({{-150, 100}, {-100, 100}, {-100, 50}, {-150, 50}}).Color(kRed));
    const QImage plain = Overlay();
    const auto litSegments = [&] {
        return std::array{HasChangedAt(plain, {-125, 100}), HasChangedAt(plain, {-100, 75}),
                          HasChangedAt(plain, {-125, 50})};
    };
    MoveTo({-100, 100});
    EXPECT_THAT(litSegments(), ElementsAre(true, true, true)) << "the whole entity, with no segment chosen";
    // The step counts from the first segment although none was chosen, so a single press lights
    // the second. In the test above the Ctrl move had already chosen the first.
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_THAT(litSegments(), ElementsAre(false, true, false)) << "past the first of the two under the cursor";
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_THAT(litSegments(), ElementsAre(true, false, false));
}

TEST_P(Rollover, ASelectingCommandMayAskForTheNestedEntityOrDrawTheHighlightItself)
{
    Add(Insert(AddBlock(Database(), "pair", {Line({0, 0}, {50, 0}), Line({0, 30}, {50, 30})}), {-150, -100}));
    const QImage plain = Overlay();
    m_document.State().command.insideCommand = true;
    MoveTo({-140, -100});
    EXPECT_EQ(Overlay(), plain) << "this command is not selecting";

    m_document.State().insideSelect = true;
    CWzHighlightSettings& settings = CWzHighlightSettings::GetInstance(&m_document);
    settings.nested = true;
    MoveTo({-141, -100});
    // The second line of the block, 30 units higher, must stay dark: only the nested entity is
    // lit, not the whole reference.
    EXPECT_TRUE(HasChangedAt(plain, {-120, -100}));
    EXPECT_FALSE(HasChangedAt(plain, {-120, -70}));

    // The path holds two ids, the reference and the line in it. A handler that returns true has
    // taken over the drawing, so nothing else is lit.
    settings.handlers.push_back([](const OdDbFullSubentPath& path) { return path.objectIds().size() == 2; });
    MoveTo({-142, -100});
    EXPECT_EQ(Overlay(), plain);
}

TEST_P(Rollover, ALitNestedEntityKeepsWhatItsReferencesGiveIt)
{
    /// The pixels that show a primary colour, or a darker shade of it.
    const auto ShadesOf = [](const QImage& picture, const OdCmEntityColor& primary) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
            {
                const QRgb pixel = picture.pixel(x, y);
                // A channel must be present exactly where the primary has it: for a pure blue, (0,
                // 0, 128) counts, while (10, 0, 128), black and white do not.
                const auto isShade = [](int channel, int primaryChannel) {
                    return (channel > 0) == (primaryChannel > 0);
                };
                count += isShade(qRed(pixel), primary.red()) && isShade(qGreen(pixel), primary.green()) &&
                         isShade(qBlue(pixel), primary.blue());
            }
        return count;
    };
    // By block, it takes the colour of the references; on layer 0, their layer and so that layer's colour.
    const OdDbObjectId zero = Database().getLayerZeroId();
    const OdCmEntityColor byBlock(OdCmEntityColor::kByBlock);
    const OdDbObjectId inner = AddBlock(
        Database(), "inner", {Line({0, 0}, {100, 0}).Color(byBlock).Layer(zero), Line({0, 20}, {100, 20}).Layer(zero)});
    // The reference in between is by block and on layer 0 as well, so it passes on what the
    // outermost one gives: blue to the line at -130, and the colour of layer Green to the one at
    // -110.
    const OdDbObjectId outer = AddBlock(Database(), "outer", {Insert(inner, {0, 0}).Color(byBlock).Layer(zero)});
    Add(Insert(outer, {-150, -130}).Color(kBlue).Layer(AddLayer(Database(), "Green", kGreen)));
    m_document.State().command.insideCommand = true;
    m_document.State().insideSelect = true;
    CWzHighlightSettings::GetInstance(&m_document).nested = true;
    const QImage unlit = Overlay();
    for (const bool isReplayed : {true, false})
    {
        WzSettings().graphicsOptions.Set(GraphicsOption::TrackerCache, isReplayed);
        for (const auto& [y, color] : {std::pair(-130.0, kBlue), std::pair(-110.0, kGreen)})
        {
            SCOPED_TRACE(testing::Message() << (isReplayed ? "replayed" : "drawn straight away") << ", at " << y);
            MoveTo({-100, y - 1});
            MoveTo({-100, y});
            const QRect around(Pixel({-140, y + 5}), Pixel({-60, y - 5}));
            const QImage band = PartOf(Overlay(), around);
            ASSERT_NE(band, PartOf(unlit, around)) << "the line is lit";
            // The painter's hover darkens what it lights.
            EXPECT_EQ(ShadesOf(band, color) + CountPixels(band, kBackground), band.width() * band.height());
        }
    }
}

TEST_P(Rollover, ASelectingCommandMayAskForTheSubentitiesUnderTheCursor)
{
    Add(Polyline({{-150, 100}, {-100, 100}, {-100, 50}, {-150, 50}}).Color(kRed));
    const QImage plain = Overlay();
    m_document.State().command.insideCommand = true;
    m_document.State().insideSelect = true;
    CWzHighlightSettings& settings = CWzHighlightSettings::GetInstance(&m_document);
    settings.subentities = true;
    MoveTo({-125, 100});
    EXPECT_TRUE(HasChangedAt(plain, {-125, 100}));
    EXPECT_FALSE(HasChangedAt(plain, {-100, 75})) << "only the segment under the cursor";

    settings.subentityKind = OdDb::kFaceSubentType;
    MoveTo({-126, 100});
    // The segment at x = -100, dark a moment ago, is now lit with the rest.
    EXPECT_TRUE(HasChangedAt(plain, {-100, 75})) << "a polyline has no faces, so the whole of it is lit";
}

TEST_P(Rollover, ASelectingCommandMayAskToSeeThroughTheViewportsOfASheet)
{
    AddViewport({120, 100}, 160, 120);
    Window().ShowLayout(SheetId());
    const QImage plain = Overlay();
    ASSERT_TRUE(View().IsPaperSpaceOverall());
    m_document.State().command.insideCommand = true;
    m_document.State().insideSelect = true;
    MoveTo({160, 100});
    // The viewport's centre is (120, 100). The sample lies 40 units left of it and the pointer 40
    // right, on the same model line, so the pointer's own marks are not mistaken for light.
    EXPECT_FALSE(HasChangedAt(plain, {80, 100}));

    CWzHighlightSettings::GetInstance(&m_document).inactiveViewports = true;
    MoveTo({165, 100});
    EXPECT_EQ(Input().GetSelectionPreviewData(), m_lines[0]);
    EXPECT_TRUE(HasChangedAt(plain, {80, 100}));
}

TEST_P(Rollover, ThePreviewSetIsLitUntilTheViewMoves)
{
    // Away from all the lines, so that what lights up comes from the preview set and not from the
    // rollover.
    MoveTo({-150, 100});
    CWzSelectionSet& preview = *Input().GetSelectionSet(kPreviewEntities);
    preview.Add(m_lines[1]);
    EXPECT_THAT(LitLines(), ElementsAre(1));
    Send(WzEvent::kKeepPicks);
    EXPECT_EQ(preview.GetLength(), 1u);
    Send(WzEvent::kDropPicks[0]);
    EXPECT_THAT(LitLines(), IsEmpty());
}

TEST_P(Rollover, ASelectedAnnotativeTextShowsItsOtherScale)
{
    // The painter highlights with dashes of the background's colour, which need something to show on.
    Add(Face(Rectangle({-170, 65}, {-90, 120})).Color(kBlue));
    const auto text = AddAnnotativeText({-150, 50});
    const QImage plain = Overlay();
    // The text stands on y = 50. At height 10 it ends at 60, below this area; at 1:4 it reaches
    // 90, well inside it.
    const QRect above(Pixel({-160, 110}), Pixel({-100, 70}));
    const auto showsLargerText = [&] { return PartOf(Overlay(), above) != PartOf(plain, above); };

    Input().MainSelection().Append(text, false);
    EXPECT_TRUE(showsLargerText());
    // The text stays selected while it moves, and the larger copy has to follow it out of the area
    // and back without a new selection.
    Edit<OdDbEntity>(text)->transformBy(OdGeMatrix3d::translation({0, -150, 0}));
    EXPECT_FALSE(showsLargerText());
    Edit<OdDbEntity>(text)->transformBy(OdGeMatrix3d::translation({0, 150, 0}));
    EXPECT_TRUE(showsLargerText());
    Input().MainSelection().Clear();
    EXPECT_FALSE(showsLargerText());

    MoveTo({-146, 50});
    EXPECT_TRUE(ShowsImage(":/images/annotative_multiple_scale_20.png", Pixel({-146, 50}) - QPoint(18, 28)));
}

TEST_P(Rollover, TabStepsThroughTheSnapCandidatesAndLightsTheirEntities)
{
    // The ends lie 1, 4 and 7 units from the pointer at (-100, 80), and Tab takes the nearest
    // first. They are added in the order 1, 2, 0, so that neither the order of adding nor its
    // reverse would pass. The lines run away from the pointer, which keeps their far parts apart.
    const std::array<At, 3> ends{At(-101, 80), At(-100, 84), At(-100, 73)};
    const std::array<OdGeVector3d, 3> directions{{{-50, 0, 0}, {0, 50, 0}, {0, -50, 0}}};
    for (const int i : {1, 2, 0})
        Add(Line(ends[i], ends[i] + directions[i]).Color(kRed));
    const QImage plain = Overlay();
    Request({Mode::kEnd});
    MoveTo({-100, 80});
    for (const int expected : {0, 1, 2, 0})
    {
        Key(Qt::Key_Tab);
        ASSERT_TRUE(Input().GetOsnapPoint(false));
        EXPECT_THAT(Input().GetOsnapPoint(false)->GetPoint(), IsAt(ends[expected]));
        // Sampled 35 units from the snapped end, clear of the pointer and of marks at the end
        // itself.
        for (const int i : {0, 1, 2})
            EXPECT_EQ(HasChangedAt(plain, ends[i] + directions[i] * 0.7), i == expected) << i;
    }
    MoveTo({150, -100});
    EXPECT_EQ(Overlay(), plain) << "leaving the candidates ends the cycle";
}

WZ_RUN_IN_EVERY_WINDOW(Rollover);

TEST_P(Rollover, InATurnedViewTheEntityUnderTheCursorLights)
{
    // An upright line, which only a turned view shows at any length. Pointing at height 60 finds
    // it only if the pick follows the view's projection.
    const auto post = Add(Line({150, -100, 0}, {150, -100, 80}).Color(kBlue));
    for (const OdGsView::Projection projection : {OdGsView::kParallel, OdGsView::kPerspective})
    {
        SCOPED_TRACE(projection);
        View().setView({300, -400, 250}, {}, OdGeVector3d::kZAxis, 400, 300, projection);
        MoveTo({150, -100, 60});
        EXPECT_EQ(Input().GetSelectionPreviewData(), post);
        // Away from the origin, where all three lines would be under the cursor.
        MoveTo({70, 0, 0});
        EXPECT_EQ(Input().GetSelectionPreviewData(), m_lines[0]);
        // Over nothing, which also clears the hover before the next projection is set.
        MoveTo({200, -200, 0});
        EXPECT_EQ(Input().GetSelectionPreviewData(), OdDbObjectId());
    }
}
