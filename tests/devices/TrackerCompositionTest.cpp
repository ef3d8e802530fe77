/*
 * Checks how trackers, which lie over the drawing, and the highlight of the main selection reach
 * the picture, with the painter and with the OpenGL renderers. An Overlay registers itself with an
 * input manager, which has it drawn into the frames, and counts its calls so that a test can tell
 * replayed geometry from geometry drawn anew. The selection tests render the same selection
 * gathered and one entity at a time and demand equal images, so they need no expected colours. The
 * window tests send Qt events to the canvas and watch what trackers and tips make of them.
 */
#include "commands/WzRenderBaseGate.h"
#include "commands/WzToolTip.h"
#include "host/input/WzHostInputManager.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzTrackerContext.h"
#include "sdk/db/entities/annotation/OdDbDimension.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/entities/text/OdDbMText.h"
#include "sdk/db/tables/OdDbSymbolTable.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "support/InputFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

using namespace testing;

namespace
{
/// Draws an entity through the draw context and, if asked to, paints a green square.
class Overlay : public CWzTracker
{
public:
    // Registers with the manager for as long as the object lives, and says whether its geometry is
    // static. The manager is held by reference and used again in the destructor, so it must
    // outlive the overlay.
    Overlay(CWzInputPointManager& manager, OdDbEntity* entity, bool isStatic) : m_manager(manager), m_entity(entity)
    {
        manager.AddTracker(this, true);
        manager.CacheMe(this, isStatic, 0);
    }
    ~Overlay() override { m_manager.RemoveTracker(this); }

    void Update(CWzTrackerContext*, CWzHitTestInfo*) override { ++events; }
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo*) const override
    {
        // The default square is empty, so an overlay that was given none paints nothing here.
        context->GetPainter()->fillRect(square, Qt::green);
    }
    void DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo*) const override
    {
        // Counts before the check, so a call for the overall view of paper space counts too. The
        // entity is skipped in that view, which leaves it to appear on a sheet only through the
        // viewports.
        ++draws;
        if (m_entity && !context->GetWzView()->IsPaperSpaceOverall())
            context->DrawDrawable(m_entity, true, CWzViewDrawInfo::kNoDecoration);
    }

    QRect square;
    int events = 0;
    mutable int draws = 0;

private:
    CWzInputPointManager& m_manager;
    // Holds a reference of its own, so an entity made within the constructor call, as Transient
    // makes them, lives as long as the overlay.
    const OdDbEntityPtr m_entity;
};

/// The parameters are the renderer and whether tracker geometry is recorded and replayed.
class TrackerComposition : public WithParamInterface<std::tuple<Renderer, bool>>, public RenderFixture
{
protected:
    TrackerComposition() : RenderFixture(std::get<0>(GetParam()))
    {
        // Member initialisers run before this body, so m_input already exists when the option is
        // set.
        WzSettings().graphicsOptions.Set(GraphicsOption::TrackerCache, std::get<1>(GetParam()));
    }

    // Makes a line that takes its defaults from the database but is not added to it here. The
    // colour is set after the defaults, so they do not replace it.
    Entity<OdDbLine> Transient(const At& from, const At& to, const OdCmEntityColor& color)
    {
        return Line(from, to).With([&](OdDbLine& line) { line.setDatabaseDefaults(&Database()); }).Color(color);
    }

    // Optional so that a test can take the manager down and make it again after changing the
    // layout.
    std::optional<CWzHostInputManager> m_input{std::in_place, m_document};
};

class WindowInput : public InputFixture
{
protected:
    WindowInput() : InputFixture(WzRenderer::Painter) {}

    // The event is handled before sendEvent returns, which is why a temporary is enough.
    void Deliver(QEvent&& event) { QCoreApplication::sendEvent(&Canvas(), &event); }
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, TrackerComposition,
                         Combine(Values(WindowRenderer(WzRenderer::Painter), WindowRenderer(WzRenderer::GLCore),
                                        WindowRenderer(WzRenderer::GLGlsl), WindowRenderer(WzRenderer::GLFixed)),
                                 Bool()),
                         [](const auto& test) {
                             // Gives names such as GLCoreReplayed and GLCoreDirect. Both parts are
                             // needed, since each renderer runs twice and test names must be
                             // unique.
                             return std::get<0>(test.param).name + (std::get<1>(test.param) ? "Replayed" : "Direct");
                         });

TEST_P(TrackerComposition, StaticTrackersAreDrawnOnceAndDynamicOnesInEveryFrame)
{
    Add(Face(Rectangle({-20, -80}, {20, 80})).Color(kYellow));
    const Overlay kept(*m_input, Transient({-100, 50}, {100, 50}, kRed), true);
    Overlay live(*m_input, Transient({-100, -50}, {100, -50}, kBlue), false);
    live.square = {300, 20, 30, 30};

    // The lines cross the yellow face, so red and blue at x = 10 show that trackers lie over the
    // drawing, and yellow at y = 70 shows that they leave the rest of it alone.
    for (int frame = 0; frame < 2; ++frame)
    {
        EXPECT_THAT(Render(), AllOf(HasColorAt(World(10, 50), kRed), HasColorAt(World(10, -50), kBlue),
                                    HasColorAt({315, 35}, kGreen), HasColorAt(World(10, 70), kYellow)));
    }
    // Two frames were rendered, yet the static tracker was asked for its geometry once, while the
    // dynamic one was asked at least once a frame.
    EXPECT_EQ(kept.draws, 1);
    EXPECT_GE(live.draws, 2);

    // The static line must follow the view when it moves up by 30. World(-80, 80) is now the pixel
    // that held y = 50 before, 50 above the centre, so a stale picture of the trackers would show
    // red there.
    LookAt({0, 30});
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(-80, 50), kRed), IsBlankAt(World(-80, 80))));

    WzSettings().graphicsOptions.Set(GraphicsOption::TrackersOff, true);
    const QImage bare = Render();
    EXPECT_EQ(CountPixels(bare, kRed) + CountPixels(bare, kGreen) + CountPixels(bare, kBlue), 0);
}

TEST_P(TrackerComposition, TrackersStayInsideEveryViewport)
{
    // The manager is made again only when layout, size and view are in place. No overlay may exist
    // while it is replaced, since each one keeps a reference to it.
    m_input.reset();
    AddViewport({70, 60}, 80, 60);
    const OdDbObjectId round = AddViewport({200, 130}, 80, 80);
    Edit<OdDbViewport>(round)->setNonRectClipEntityId(Add(Circle({200, 130}, 40), Database().getPaperSpaceId()));
    Edit<OdDbViewport>(round)->setNonRectClipOn();
    ShowLayout(SheetId());
    Resize(800, 600);
    LookAt({140, 100}, 2.0);
    m_input.emplace(m_document);
    const Overlay kept(*m_input, Transient({-500, 25}, {500, 25}, kRed), true);
    const Overlay live(*m_input, Transient({-500, -25}, {500, -25}, kBlue), false);

    const QImage picture = Render();
    // The first viewport spans x from 30 to 110, so 105 is inside and 115 outside. At 25 above or
    // below its centre the circle reaches sqrt(40 * 40 - 25 * 25) = 31.2 to the side, to x =
    // 231.2. So 226 is inside, while 237 is outside the circle yet within the 80 wide frame, and
    // clipping to the rectangle alone would fail.
    for (const auto& [y, color] : {std::pair(25, kRed), std::pair(-25, kBlue)})
    {
        EXPECT_THAT(picture, AllOf(HasColorAt(World(105, 60 + y), color), IsBlankAt(World(115, 60 + y))));
        EXPECT_THAT(picture, AllOf(HasColorAt(World(226, 130 + y), color), IsBlankAt(World(237, 130 + y))));
    }
}

TEST_P(TrackerComposition, ThePainterPassReachesTheFrameByEveryRoad)
{
    Add(Face(Rectangle({-20, -80}, {20, 80})).Color(kYellow));
    Overlay live(*m_input, nullptr, false);
    for (const bool throughImage : {false, true})
    {
        WzSettings().bufferOptions.Set(BufferOption::PainterPassThroughTexture, false);
        WzSettings().bufferOptions.Set(BufferOption::PainterPassThroughImage, throughImage);
        // The square moves between the rounds, so a green area left over from the first would
        // raise the second count from 900 to 1800.
        live.square = {300, throughImage ? 100 : 20, 30, 30};
        Window().Device().InvalidateAllViewports();

        const QImage picture = Render();
        EXPECT_THAT(picture, AllOf(HasColorAt(live.square.center(), kGreen), HasColorAt(World(10, 70), kYellow)));
        EXPECT_EQ(CountPixels(picture, kGreen), 30 * 30);
    }
}

TEST_P(TrackerComposition, TheTrackerPictureHasNoViewsAndLeavesTheWindowAsItWas)
{
    Add(Face(Rectangle({-20, -80}, {20, 80})).Color(kYellow));
    const Overlay kept(*m_input, Transient({-100, 50}, {100, 50}, kRed), true);

    // The second round follows a normal frame, which shows that neither kind of picture spoils the
    // other.
    for (int round = 0; round < 2; ++round)
    {
        QImage trackers;
        ASSERT_TRUE(GetWzRenderBaseGate()->GetTrackerPicture(&Window().Device(), trackers, 0));
        ASSERT_EQ(trackers.size(), QSize(400, 300));
        EXPECT_THAT(trackers, HasColorAt(World(10, 50), kRed));
        // The yellow face covers this point in the window, but the tracker picture must be fully
        // transparent here.
        EXPECT_EQ(qAlpha(trackers.pixel(World(10, 70))), 0);
        EXPECT_THAT(Render(), AllOf(HasColorAt(World(10, 50), kRed), HasColorAt(World(10, 70), kYellow)));
    }
}

TEST_P(TrackerComposition, ASelectedLineGlowsWhereThereAreShaders)
{
    WzSettings().highlightStyle = HighlightStyle::Glow;
    const OdDbObjectId line = Add(Line({-100, 60}, {100, 60}).Color(kRed));
    const auto isGlowing = [&] {
        // Two units above the line and so beside its own stroke, where the glow shows as clearly
        // more blue than red.
        const QColor beside = Render().pixelColor(World(0, 62));
        return beside.blue() > beside.red() + 20;
    };
    ASSERT_FALSE(isGlowing());

    m_input->MainSelection().Add(line);
    m_input->UpdateOnMainSelectionChanged();
    const std::string renderer = std::get<0>(GetParam()).name;
    // Nothing changes between the two passes, so the glow must also hold in a frame that only
    // repeats the last one.
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_EQ(isGlowing(), renderer == "GLCore" || renderer == "GLGlsl");
    EXPECT_THAT(Render(), IsBlankAt(World(0, 80)));

    Erase(line);
    // The line is neither taken out of the selection nor followed by a selection update: erasing
    // it must be enough to end the glow.
    EXPECT_FALSE(isGlowing());
}

TEST_F(WindowInput, TabReachesTheTrackersOnlyWhileAPointIsAskedFor)
{
    Overlay watcher(Input(), nullptr, false);
    Deliver(QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, {}));
    EXPECT_EQ(watcher.events, 0);

    Input().RequestPoint();
    // Asking for a point may itself update the trackers, so the count starts again and holds the
    // Tab key alone.
    watcher.events = 0;
    Deliver(QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, {}));
    EXPECT_EQ(watcher.events, 1);
}

TEST_F(WindowInput, TipsTellTheDirectionOrTheSnap)
{
    Add(Line({-100, -80}, {-50, -80}));
    Render();
    const auto restAt = [&](const QPoint& pixel) {
        // A tip tells of the point that the move to it has found.
        MoveToPixel(pixel);
        Deliver(QHelpEvent(QEvent::ToolTip, pixel, pixel));
        return CWzToolTip::GetText().toQString().toStdString();
    };

    Database().setORTHOMODE(true);
    Input().RequestPoint(OdGePoint3d::kOrigin);
    // Ortho keeps the larger offset from the origin, so (20, 100) becomes 100 straight up. Polar
    // tracking below pulls (80, 1) onto the ray at 0 degrees, while (80, 40) lies at about 27
    // degrees and gets no tip.
    EXPECT_EQ(restAt(World(20, 100)), "Ortho: 100.0000 < 90\u00B0");
    Database().setORTHOMODE(false);
    EXPECT_EQ(restAt(World(80, 1)), "Polar: 80.0000 < 0\u00B0");
    EXPECT_EQ(restAt(World(80, 40)), "");
    // One unit from the line's end at (-50, -80), near enough for an object snap, whose tip has a
    // type of its own.
    restAt(World(-51, -80));
    EXPECT_EQ(CWzToolTip::GetType(), CWzToolTip::kOsnap);
}

TEST_F(WindowInput, TheScreenPictureFramesTheActiveViewportHeavily)
{
    const OdDbObjectId viewport = AddViewport({140, 100}, 200, 140);
    Window().ShowLayout(SheetId());
    // Counts the black pixels in a strip one pixel high, from 4 pixels left of the viewport's left
    // edge to 5 right of it. The count is thus the width of the frame in that row.
    const auto frameWidth = [&] {
        QImage picture;
        Window().Device().GetScreenPicture(picture);
        const int left = int(Database().GetWzView(viewport)->visibleScreenRect().m_min.x);
        return CountPixels(picture.copy(left - 4, 150, 10, 1), kBlack);
    };
    EXPECT_EQ(frameWidth(), 1);
    Database().setActiveViewportId(viewport);
    EXPECT_GE(frameWidth(), 3);
}

TEST_P(TrackerComposition, InPerspectiveShowWhatLiesBehindTheTarget)
{
    // Beyond the target and beside the field there, yet within the picture.
    const At from(32, 60, 0);
    const At to(40, 60, 0);
    // The eye is about 80.6 from the target, and the line lies at a depth of about 124. It is
    // drawn at 80.6 / 124 = 0.65 of its size, so x from 32 to 40 lands at 20.8 to 26, inside the
    // field's half width of 30.
    View().setView({0, -60, 40}, {0, 10, 0}, OdGeVector3d::kZAxis, 60, 42, OdGsView::kPerspective);
    // As an entity of the drawing, and then as what a tracker draws.
    const OdDbObjectId line = Add(Transient(from, to, kBlue));
    const int drawn = CountPixels(Render(), kBlue);
    // Without this, a line that shows nowhere would let the comparisons below match nothing with
    // nothing.
    ASSERT_GT(drawn, 0);
    Erase(line);
    for (const bool isStatic : {false, true})
    {
        SCOPED_TRACE(isStatic ? "static" : "dynamic");
        const Overlay overlay(*m_input, Transient(from, to, kBlue), isStatic);
        EXPECT_NEAR(CountPixels(Render(), kBlue), drawn, 2);
    }
}

namespace
{
/// The main selection's highlight, as the tracker cache replays it.
class SelectionHighlight : public WithParamInterface<Renderer>, public RenderFixture
{
protected:
    SelectionHighlight() : RenderFixture(GetParam()) { Resize(400, 300); }

    /// With `oneByOne`, every selected entity is drawn and highlighted before the next.
    QImage RenderSelected(const std::vector<OdDbObjectId>& ids, bool oneByOne)
    {
        WzSettings().graphicsOptions.Set(GraphicsOption::HighlightOneByOne, oneByOne);
        // The selection is built from nothing in each call, so the result does not depend on the
        // call before, and an empty list gives the plain drawing. Selection and option stay set
        // afterwards; tests rely on that when they change the selection and call Render
        // themselves.
        CWzSelectionSetImpl& selection = m_input.MainSelection();
        selection.Clear();
        for (const OdDbObjectId& id : ids)
            selection.Add(id);
        m_input.UpdateOnMainSelectionChanged();
        return Render();
    }

    CWzHostInputManager m_input{m_document};
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, SelectionHighlight,
                         Values(WindowRenderer(WzRenderer::Painter), WindowRenderer(WzRenderer::GLCore),
                                WindowRenderer(WzRenderer::GLGlsl), WindowRenderer(WzRenderer::GLFixed)),
                         PrintToStringParamName());

TEST_P(SelectionHighlight, EntitiesThatDoNotOverlapLookAsWhenHighlightedOneByOne)
{
    const std::vector<OdDbObjectId> ids{
        Add(Line({-180, 120}, {-60, 120}).Color(kRed)),
        Add(Line({-180, 90}, {-60, 60}).Color(kBlue).Weight(OdDb::kLnWt050)),
        Add(Circle({70, 80}, 30).Color(kGreen)),
        Add(Polyline({{-180, 20}, {-120, 40}, {-60, 20}}, 3.0).Color(kYellow)),
        Add(Face(Rectangle({20, -20}, {80, 20})).Color(kBlue)),
        Add(Text({-180, -100}, 20, "Chunk").Color(kRed)),
        Add(Line({100, -120}, {180, -60}).Color(2)),
    };
    // Not selected, so it has to look the same beside the highlighted entities whichever way those
    // are drawn.
    Add(Line({-190, -40}, {190, -40}).Color(kGreen));
    const QImage unselected = Render();

    for (const auto& selected : {std::vector{ids.front()}, ids})
    {
        const QImage together = RenderSelected(selected, false);
        // Keeps the next comparison from passing on two equal pictures that both lack the
        // highlight.
        EXPECT_NE(together, unselected);
        EXPECT_EQ(together, RenderSelected(selected, true));
    }
}

TEST_P(SelectionHighlight, ReferencesTextsAndArcsLookAsWhenHighlightedOneByOne)
{
    constexpr int kByBlock = OdCmEntityColor::kACIbyBlock;
    const OdDbObjectId dashes = AddLinetype(Database(), "Dashes", {4, -3});
    // The circle takes the colour of its reference, green, yellow or red below, while the arc
    // stays blue in all of them.
    const OdDbObjectId mark =
        AddBlock(Database(), "Mark",
                 {Circle({0, 0}, 12).Color(kByBlock), Line({-12, 0}, {12, 0}), Line({0, -16}, {0, 16}).Linetype(dashes),
                  Arc({0, 0}, 18, 0, OdaPI2).Color(kBlue)});
    // Appends the attribute before the reference goes into the drawing, and gives it a colour of
    // its own, yellow against the reference's red.
    const auto labelled = [&](const At& at) {
        const auto reference = Insert(mark, at, 0.3, 1.2).Color(kRed);
        reference->appendAttribute(Entity<OdDbAttribute>()
                                       .With(&OdDbAttribute::setPosition, At(at.x + 20, at.y))
                                       .With(&OdDbAttribute::setHeight, 10.0)
                                       .With(&OdDbAttribute::setTextString, "A1")
                                       .Color(kYellow));
        return reference;
    };
    const std::vector<OdDbObjectId> ids{
        Add(Insert(mark, {-150, 110}).Color(kGreen)),
        Add(Insert(mark, {-90, 110}, 0.5, 0.8).Color(kYellow)),
        Add(labelled({30, 110})),
        Add(Arc({-150, 20}, 30, 0.2, 2.5).Color(kGreen)),
        Add(Entity<OdDbMText>()
                .With(&OdDbMText::setLocation, At(-60, 40))
                .With(&OdDbMText::setTextHeight, 14.0)
                .With(&OdDbMText::setContents, "FIRST\\PSECOND")
                .Color(kBlue)),
        Add(Entity<OdDbDimension>()
                .With(&OdDbDimension::setPoints, At(-150, -100), At(0, -100), At(-150, -130))
                .With(&OdDbDimension::setTextHeight, 12.0)
                .Color(kRed)),
        Add(Text({60, -60}, 16, "Batch").Color(kGreen)),
    };
    const QImage unselected = Render();

    // ids[2] is the labelled reference, so the attribute is also highlighted without selected
    // neighbours.
    for (const auto& selected : {std::vector{ids.front()}, std::vector{ids[2]}, ids})
    {
        const QImage together = RenderSelected(selected, false);
        EXPECT_NE(together, unselected);
        EXPECT_EQ(together, RenderSelected(selected, true));
    }
}

/// Circles, arcs and texts of every kind, and references whose nested blocks take their properties "by block", in a
/// plain and a shaded mode: gathered or not, what the user sees is the same, and an entity taken out of the selection
/// shows as it would had it never been in it.
TEST_P(SelectionHighlight, WideCurvesFontsAndNestedBlocksLookAsWhenHighlightedOneByOneInEveryMode)
{
    constexpr int kByBlock = OdCmEntityColor::kACIbyBlock;
    // Makes line weights show; without it the weights given below would leave no mark on the
    // picture.
    Database().setLWDISPLAY(true);
    const OdDbObjectId dashes = AddLinetype(Database(), "Dashes", {4, -3});
    const OdDbObjectId sans = AddTrueTypeStyle(Database(), "Sans");
    const OdDbObjectId inner =
        AddBlock(Database(), "Inner",
                 {Circle({0, 0}, 8).Color(kByBlock).Weight(OdDb::kLnWtByBlock), Line({-8, -8}, {8, 8}).Color(kByBlock),
                  Arc({0, 0}, 12, 0, OdaPI).Color(kByBlock).Linetype(dashes)});
    // Here "by block" passes through two levels: a green reference to Outer makes the first Inner
    // green, and with it Inner's circle. The second Inner is blue and ends the chain, so its parts
    // are blue in any reference.
    const OdDbObjectId outer = AddBlock(Database(), "Outer",
                                        {Insert(inner, {0, 0}).Color(kByBlock).Weight(OdDb::kLnWtByBlock),
                                         Insert(inner, {30, 0}, 0.5).Color(kBlue), Circle({15, 20}, 5)});
    const std::vector<OdDbObjectId> ids{
        Add(Circle({-150, 110}, 20).Color(kRed).Weight(OdDb::kLnWt080)),
        Add(Arc({-80, 100}, 25, 0.3, 2.8).Color(kGreen).Weight(OdDb::kLnWt050)),
        Add(Circle({-20, 110}, 18).Color(kBlue).Linetype(dashes)),
        Add(Text({20, 100}, 22, "Sans", sans).Color(kRed)),
        Add(Text({100, 100}, 18, "Stroke").Color(kBlue)),
        Add(Insert(outer, {-160, 20}).Color(kGreen).Weight(OdDb::kLnWt060)),
        Add(Insert(outer, {-60, 20}, 0.0, 1.5).Color(kYellow)),
        Add(Insert(inner, {60, 20}).Color(kRed).Weight(OdDb::kLnWt100)),
        Add(Insert(inner, {120, 20}).Color(kBlue)),
        Add([&] {
            const auto reference = Insert(inner, {-160, -60}).Color(kGreen);
            reference->appendAttribute(Entity<OdDbAttribute>()
                                           .With(&OdDbAttribute::setPosition, At(-140, -70))
                                           .With(&OdDbAttribute::setHeight, 16.0)
                                           .With(&OdDbAttribute::setTextString, "Type")
                                           .With(&OdDbAttribute::setTextStyle, sans)
                                           .Color(kByBlock));
            return reference;
        }()),
    };
    for (const OdGsView::RenderMode mode : {OdGsView::k2DOptimized, OdGsView::kGouraudShaded})
    {
        SCOPED_TRACE(mode);
        View().setMode(mode);
        const QImage unselected = RenderSelected({}, false);
        // The second reference of each block is left out of the first selection, and every reference of them is
        // in the second.
        const std::vector<OdDbObjectId> some{ids[0], ids[1], ids[3], ids[5], ids[7], ids[9]};
        for (const std::vector<OdDbObjectId>& selected : {std::vector{ids[5]}, std::vector{ids[3]}, some, ids})
        {
            const QImage together = RenderSelected(selected, false);
            EXPECT_NE(together, unselected);
            EXPECT_EQ(together, RenderSelected(selected, true));
        }

        // The picture to come back to is taken first. Then the text is selected along with the
        // same two entities and removed again, which has to undo all that its highlight added.
        const QImage withoutText = RenderSelected({ids[0], ids[5]}, false);
        RenderSelected({ids[0], ids[3], ids[5]}, false);
        m_input.MainSelection().Remove(ids[3]);
        m_input.UpdateOnMainSelectionChanged();
        EXPECT_EQ(Render(), withoutText);
    }
}

/// Entities smaller than a pixel show as a point each, highlighted or not; many of them, of every kind, in a grid that
/// keeps them apart, among a few whole ones.
TEST_P(SelectionHighlight, EntitiesSmallerThanAPixelLookAsWhenHighlightedOneByOne)
{
    constexpr int kColumns = 12;
    constexpr int kRows = 8;
    constexpr double kSpacing = 25.0;
    constexpr double kTiny = 0.3;
    const OdDbObjectId dot = AddBlock(Database(), "Dot", {Circle({0, 0}, 1.0), Line({-1, 0}, {1, 0})});
    const OdDbObjectId walls = AddLayer(Database(), "Walls", kGreen);
    // The index runs through eight kinds, so the 96 entities of the grid hold 12 of each. The
    // casts give the branches, whose builders differ in type, one type to return.
    const auto tiny = [&](int index, const At& at) -> OdDbEntityPtr {
        switch (index % 8)
        {
        case 0:
            return static_cast<OdDbEntity*>(Line(at, At(at.x + kTiny, at.y + kTiny / 2)).Color(kRed));
        case 1:
            return static_cast<OdDbEntity*>(Circle(at, kTiny / 2).Color(kBlue));
        case 2:
            // The only kind that is given no colour: it shows the green of its layer.
            return static_cast<OdDbEntity*>(Text(at, kTiny, "7").Layer(walls));
        case 3:
            // The block is 2 units wide, and the scale kTiny / 3 = 0.1 shrinks it to 0.2, below a
            // pixel like the others.
            return static_cast<OdDbEntity*>(Insert(dot, at, 0.0, kTiny / 3).Color(kYellow));
        case 4:
            return static_cast<OdDbEntity*>(
                Polyline({at, At(at.x + kTiny, at.y), At(at.x + kTiny, at.y + kTiny)}).Color(2));
        case 5:
            return static_cast<OdDbEntity*>(Entity<OdDbMText>()
                                                .With(&OdDbMText::setLocation, at)
                                                .With(&OdDbMText::setTextHeight, kTiny / 3)
                                                .With(&OdDbMText::setContents, "A\\PB")
                                                .Color(kGreen));
        case 6:
            return static_cast<OdDbEntity*>(Entity<OdDbDimension>()
                                                .With(&OdDbDimension::setPoints, at, At(at.x + kTiny, at.y), at)
                                                .With(&OdDbDimension::setTextHeight, kTiny / 3)
                                                .Color(kBlue));
        default:
            return static_cast<OdDbEntity*>(Hatch({at, At(at.x + kTiny, at.y), At(at.x, at.y + kTiny)}).Color(kRed));
        }
    };
    std::vector<OdDbObjectId> ids;
    // Index 13, for example, goes to column 1 of row 1, at (-115, -75). The grid spans x from -140
    // to 135 and y from -100 to 75, clear of the line and the circle added after it.
    for (int index = 0; index < kColumns * kRows; ++index)
        ids.push_back(
            Add(tiny(index, {-140 + kSpacing * (index % kColumns), -100 + kSpacing * (index / kColumns)}).get()));
    ids.push_back(Add(Line({-150, 120}, {150, 120}).Color(kBlue)));
    ids.push_back(Add(Circle({0, -125}, 10).Color(kYellow)));
    for (const OdGsView::RenderMode mode : {OdGsView::k2DOptimized, OdGsView::kGouraudShaded})
    {
        SCOPED_TRACE(mode);
        View().setMode(mode);
        const QImage unselected = RenderSelected({}, false);

        // Some renderers show a point highlighted as it shows plain, so only the whole selection is sure to differ.
        for (const auto& selected : {std::vector{ids.front()}, std::vector{ids[2]}, ids})
            EXPECT_EQ(RenderSelected(selected, false), RenderSelected(selected, true));
        EXPECT_NE(RenderSelected(ids, false), unselected);

        const QImage withoutFirst = RenderSelected({ids.begin() + 1, ids.end()}, false);
        const QImage all = RenderSelected(ids, false);
        m_input.MainSelection().Remove(ids.front());
        m_input.UpdateOnMainSelectionChanged();
        EXPECT_EQ(Render(), withoutFirst);
        // The entity comes back last, where RenderSelected had added it first, and the picture
        // must not depend on that order.
        m_input.MainSelection().Add(ids.front());
        m_input.UpdateOnMainSelectionChanged();
        EXPECT_EQ(Render(), all);
    }
}

/// Stroke glyphs whose strokes cross and meet one another, many texts of one colour and some of another, so that the
/// highlights of a whole chunk of them go out together: within each text a later stroke still covers the highlight of
/// an earlier one where they meet, as when the texts are highlighted one by one.
TEST_P(SelectionHighlight, StrokeTextsWithCrossingStrokesLookAsWhenHighlightedOneByOne)
{
    constexpr int kColumns = 4;
    constexpr int kRows = 8;
    std::vector<OdDbObjectId> ids;
    // Red and blue alternate by column, except that rows 0, 3 and 6 are red throughout. That makes
    // 22 red texts and 10 blue ones.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            ids.push_back(Add(Text({-190.0 + 95 * column, 120.0 - 32 * row}, 18, "#XW*8")
                                  .Color(column % 2 == 0 || row % 3 == 0 ? kRed : kBlue)));
    const QImage unselected = Render();

    const std::vector<OdDbObjectId> firstHalf{ids.begin(), ids.begin() + ids.size() / 2};
    // ids[5] is the second text of the second row, a blue one, and the first half is the four
    // upper rows.
    for (const std::vector<OdDbObjectId>& selected : {std::vector{ids[5]}, firstHalf, ids})
    {
        const QImage together = RenderSelected(selected, false);
        EXPECT_NE(together, unselected);
        EXPECT_EQ(together, RenderSelected(selected, true));
    }
}

/// Texts whose highlighted strokes wait to be drawn, then, apart from them, entities that change the state of what is
/// drawn next: filled faces and hatches, which hidden-line mode paints in the background colour, and a translucent
/// face. The
/// texts keep their own colour and stand where they stand alone.
TEST_P(SelectionHighlight, TextsFollowedByFacesLookAsWhenHighlightedOneByOne)
{
    for (const OdDb::RenderMode mode : {OdDb::k2DOptimized, OdDb::kHiddenLine})
    {
        SCOPED_TRACE(mode);
        // The mode is set on the viewport's record in the database here, not on the view as in the
        // other tests.
        Edit<OdDbViewportTableRecord>(View().viewportObjectId())->setRenderMode(mode);
        LookAt({0, 0});
        std::vector<OdDbObjectId> ids;
        for (int row = 0; row < 4; ++row)
        {
            ids.push_back(Add(Text({-180.0, 110.0 - 40 * row}, 18, "#XW*8").Color(kRed)));
            ids.push_back(Add(Face(Rectangle({20.0, 95.0 - 40 * row}, {80.0, 120.0 - 40 * row})).Color(kBlue)));
            ids.push_back(
                Add(Face(Rectangle({110.0, 95.0 - 40 * row}, {150.0, 120.0 - 40 * row})).Color(kGreen).Alpha(128)));
            ids.push_back(Add(Hatch(Rectangle({160.0, 95.0 - 40 * row}, {190.0, 120.0 - 40 * row})).Color(kYellow)));
        }
        const QImage unselected = RenderSelected({}, false);
        const QImage together = RenderSelected(ids, false);
        EXPECT_NE(together, unselected);
        EXPECT_EQ(together, RenderSelected(ids, true));
        // The next mode adds the same entities in the same places, so these must go first or the
        // two sets would overlap.
        for (const OdDbObjectId& id : ids)
            Edit<OdDbEntity>(id)->erase();
    }
}

/// In hidden line seen from aside, faces are drawn in the background's colour with their edges; texts among raised
/// faces keep their own colour and highlight as when they are highlighted one by one.
TEST_P(SelectionHighlight, TextsAmongRaisedFacesInHiddenLineLookAsWhenHighlightedOneByOne)
{
    View().setMode(OdGsView::kHiddenLine);
    View().setView({-150, -260, 320}, {0, 0, 0}, OdGeVector3d::kZAxis, 420, 315);
    std::vector<OdDbObjectId> ids;
    for (int row = 0; row < 4; ++row)
    {
        const double y = 110.0 - 60 * row;
        ids.push_back(Add(Text({-180.0, y}, 18, "#XW*8").Color(kRed)));
        // The lower edge rises with the row while the upper one stays at 30. The first face is
        // thus the steepest, from 0 to 30, and the last one lies level at 30.
        ids.push_back(Add(
            Face({At(20, y - 20, 10.0 * row), At(80, y - 20, 10.0 * row), At(80, y + 20, 30.0), At(20, y + 20, 30.0)})
                .Color(kBlue)));
        ids.push_back(Add(Text({100.0, y}, 14, "8W").Color(kGreen)));
    }
    const QImage unselected = RenderSelected({}, false);
    const QImage together = RenderSelected(ids, false);
    EXPECT_NE(together, unselected);
    EXPECT_EQ(together, RenderSelected(ids, true));
}

/// Two viewports on the model: each shows the highlighted texts as when they are highlighted one by one.
TEST_P(SelectionHighlight, StrokeTextsInTwoViewportsLookAsWhenHighlightedOneByOne)
{
    ShowModelInTwoTiles();
    // All views get the same camera, so the texts, which start at x = -90 in a field from -100 to
    // 100, stand in each of them.
    for (int i = 0; i < Device().numViews(); ++i)
        Device().viewAt(i)->setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 200, 300);

    std::vector<OdDbObjectId> ids;
    for (int row = 0; row < 6; ++row)
        ids.push_back(Add(Text({-90.0, 110.0 - 40 * row}, 24, "#XW*8").Color(row % 2 == 0 ? kRed : kBlue)));
    const QImage unselected = RenderSelected({}, false);
    const QImage together = RenderSelected(ids, false);
    EXPECT_NE(together, unselected);
    EXPECT_EQ(together, RenderSelected(ids, true));
}

TEST_P(SelectionHighlight, ADeselectedEntityLosesItsHighlightAtOnce)
{
    const OdDbObjectId kept = Add(Line({-150, 50}, {150, 50}).Color(kRed));
    const OdDbObjectId dropped = Add(Line({-150, -50}, {150, -50}).Color(kBlue));
    const QImage keptAlone = RenderSelected({kept}, false);
    // The second line's highlight must show in the picture first, or the comparison at the end
    // would prove nothing.
    ASSERT_NE(RenderSelected({kept, dropped}, false), keptAlone);

    // Goes through Remove and not RenderSelected, which would clear the selection and build it
    // anew, so the highlight has to vanish by the removal alone.
    m_input.MainSelection().Remove(dropped);
    m_input.UpdateOnMainSelectionChanged();
    EXPECT_EQ(Render(), keptAlone);
}
