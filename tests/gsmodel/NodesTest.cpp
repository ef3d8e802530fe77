/*
 * Checks how the nodes of the graphics model follow the drawing: what blocks pass on to their
 * references, when an entity is recorded again, and how hatches and external references are
 * refreshed. Most tests add entities, render, change something, then render again and look at
 * single pixels or at the node. Nodes are looked up after a render. The counting entities share
 * one counter, which Recordings resets before it renders, so an edit made just before the call is
 * included in the result.
 */
#include "ModelFixture.h"

#include "commands/WzRenderBaseGate.h"
#include "gsmodel/WzGsHatchNodeImpl.h"
#include "sdk/db/OdDbHostAppServices.h"
#include "sdk/db/WzDbExtension.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/objects/OdDbSortentsTable.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/xrefs/OdDbXRefMan.h"

namespace
{
TEST_F(GraphicsModel, NestedXlineShowsWhenAllBoundedGeometryIsOutOfView)
{
    const auto plain = AddBlock(Database(), "plain", {Line({0, 0}, {10, 0})});
    const auto infinite = AddBlock(Database(), "infinite", {Line({0, 0}, {0, 10}), Xline({0, 5}, {1, 5}).Color(kRed)});
    const auto outer = AddBlock(Database(), "outer", {Insert(infinite, {0, 0})});
    Add(Insert(plain, {0, 0}));
    Add(Insert(outer, {0, 0}));
    Render();
    // The plain block holds bounded lines only and reports no graphics of its own. The block with
    // the xline does, and so must the outer block, which reaches the xline only through its nested
    // reference.
    EXPECT_FALSE(Node(plain).HasGraphics());
    EXPECT_TRUE(Node(infinite).HasGraphics());
    EXPECT_TRUE(Node(outer).HasGraphics());

    LookAt({5000, 0});
    // The xline passes through y = 5 at every x, while the bounded lines end at 10. Skipping the
    // outer block because its bounded contents are out of view would lose it.
    EXPECT_THAT(Render(), HasColorAt(World(5000, 5), kRed));
}

TEST_F(GraphicsModel, SingleSegmentIsMeasuredFromItsOwnVertices)
{
    // Each record is followed by another in the same chunk, so a wider reading would take that one's vertex.
    const auto point = Add(Point({10, 20}));
    Add(Point({30, 40}));
    const auto line = Add(Line({0, 0}, {50, 0}));
    Add(Line({90, 90}, {80, 90}));
    Render();
    for (const auto& [id, min, max] : {std::tuple{point, OdGePoint3d(10, 20, 0), OdGePoint3d(10, 20, 0)},
                                       {line, OdGePoint3d(0, 0, 0), OdGePoint3d(50, 0, 0)}})
    {
        OdGeExtents3d extents;
        // A point counts as a segment too, with both corners of its box in the same place.
        ASSERT_TRUE(Node(id).IsSingleSegment(&extents));
        EXPECT_EQ(extents.minPoint(), min);
        EXPECT_EQ(extents.maxPoint(), max);
    }
}

TEST_F(GraphicsModel, DrawnEntityGivesTheBoxOfItsCacheOnFirstDemand)
{
    // Trackers ask a node for its box rather than have the entity measure itself, which costs more for texts and
    // blocks.
    constexpr double kCachePrecision = 1e-3;
    // Covers three different cases: plain geometry, a block reference and a text.
    const OdDbObjectId mark = AddBlock(Database(), "mark", {Circle({0, 0}, 5), Line({-5, 0}, {5, 0})});
    const std::vector<OdDbObjectId> ids{Add(Polyline({{0, 0}, {40, 10}, {80, 0}})), Add(Insert(mark, {100, 50}, 0, 2)),
                                        Add(Text({-60, -40}, 8, "Box"))};
    Render();
    for (const OdDbObjectId& id : ids)
    {
        const OdDbEntityPtr entity = id.safeOpenObject();
        OdGeExtents3d cached;
        ASSERT_NE(entity->gsNode(), nullptr);
        ASSERT_TRUE(entity->gsNode()->extents(cached));
        OdGeExtents3d measured;
        ASSERT_EQ(entity->getGeomExtents(measured), eOk);
        EXPECT_TRUE(cached.minPoint().isEqualTo(measured.minPoint(), OdGeTol(kCachePrecision)));
        EXPECT_TRUE(cached.maxPoint().isEqualTo(measured.maxPoint(), OdGeTol(kCachePrecision)));
    }
}

TEST_F(GraphicsModel, NodeOfAnEntityThatShowsNothingGivesNoBox)
{
    // Both are drawn first, so that their nodes have caches to measure; then the caches hold nothing of them.
    const OdDbObjectId blank = Add(Text({10, 10}, 8, ""));
    const OdDbObjectId erased = Add(Line({0, 0}, {50, 0}));
    Render();
    Erase(erased);
    Render();
    for (const OdDbObjectId& id : {blank, erased})
    {
        // The second argument allows an erased entity to be opened, which one of the two is.
        const OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForRead, true);
        OdGeExtents3d box;
        const bool hasBox = entity->gsNode() && entity->gsNode()->extents(box);
        // Having no node and giving no box are both fine. The one thing ruled out is to claim a
        // box and return invalid extents, which a caller would take for real ones.
        EXPECT_FALSE(hasBox && !box.isValidExtents()) << (id == blank ? "blank" : "erased");
    }
}

TEST_F(GraphicsModel, BlockThatContainsItselfDrawsItsContentsOnce)
{
    const auto loop = AddBlock(Database(), "loop", {Line({0, 0}, {40, 0}).Color(kRed)});
    Add(Insert(loop, {100, 100}), loop);
    Add(Insert(loop, {0, 0}));
    const QImage picture = Render();
    EXPECT_THAT(picture, HasColorAt(World(20, 0), kRed));
    // A nested copy would lie at an offset of 100 in both directions, with the middle of its line
    // at (120, 100). It must stay blank, or the recursion would have no end.
    EXPECT_THAT(picture, IsBlankAt(World(120, 100)));
    EXPECT_FALSE(Node(loop).HasGraphics());
}

// The parameters are the number of references to the block and the number of recordings expected
// for one line in it.
class InlinedBlocks : public GraphicsModel, public testing::WithParamInterface<std::pair<int, int>>
{
};

// With six references the block is shared and its line is recorded once. With five it is inlined,
// so each reference records the line for itself. After the edits both variants must show the same
// picture.
TEST_P(InlinedBlocks, OnlyALargeAndCommonBlockIsSharedAndAnEditReachesEveryInstance)
{
    const auto [references, recordings] = GetParam();
    WzSettings().regenOptions.Set(RegenOption::InlineBlocks);
    const auto block = AddBlock(Database(), "part");
    for (int index = 0; index < 10; ++index)
        Add(Line({0, index * 2.0}, {20, index * 2.0}), block);
    const auto line = Add(Counted(Line({0, 40}, {20, 40}).Color(kRed)), block);
    for (int index = 0; index < references; ++index)
        Add(Insert(block, {index * 30.0 - 90, 0}));
    EXPECT_EQ(Recordings(), recordings);

    Edit<OdDbLine>(line)->transformBy(OdGeMatrix3d::translation({0, 60, 0}));
    // A new entity has to reach every instance as well, not just a change to one that is already
    // recorded.
    Add(Line({0, -50}, {20, -50}).Color(kBlue), block);
    const QImage picture = Render();
    for (int index = 0; index < references; ++index)
    {
        // Reference number index starts at index * 30 - 90 and its lines are 20 long, so index *
        // 30 - 80 is their middle. The red line moved from y = 40 to y = 100.
        EXPECT_THAT(picture, IsBlankAt(World(index * 30 - 80, 40)));
        EXPECT_THAT(picture, HasColorAt(World(index * 30 - 80, 100), kRed));
        EXPECT_THAT(picture, HasColorAt(World(index * 30 - 80, -50), kBlue));
    }
}
INSTANTIATE_TEST_SUITE_P(, InlinedBlocks, testing::Values(std::pair{6, 1}, std::pair{5, 5}));

TEST_F(GraphicsModel, GrownNestedBlockIsFoundWhereItNowLies)
{
    const auto inner = AddBlock(Database(), "inner", {Line({0, 0}, {10, 0})});
    Add(Insert(AddBlock(Database(), "outer", {Insert(inner, {0, 0})}), {0, 0}));
    LookAt({1000, 0});
    ASSERT_THAT(Render(), IsBlank());
    // The line goes into the inner block, two levels below model space, and far outside its former
    // box of 0 to 10. Both the inner and the outer box must grow, or the reference would still be
    // skipped as out of view.
    Add(Line({990, 0}, {1010, 0}).Color(kRed), inner);
    EXPECT_THAT(Render(), HasColorAt(World(1000, 0), kRed));
}

TEST_F(GraphicsModel, DrawOrderTableRenumbersWithoutRecording)
{
    const auto first = Add(Counted(Line({0, 0}, {50, 0})));
    const auto second = Add(Counted(Line({0, 0}, {0, 50})));
    Render();
    // Both start in the order in which they were added.
    ASSERT_LT(Node(first).GetDrawOrder(), Node(second).GetDrawOrder());

    // An ordinary edit leaves the order as it is, so that no pass walks the whole block for it.
    const CWzGsEntityNodeImpl& space = Node(Database().getModelSpaceId());
    ASSERT_TRUE(space.HasFlag(kGsNodeDrawOrderCurrent));
    Edit<OdDbLine>(first)->transformBy(OdGeMatrix3d::translation({0, 5, 0}));
    EXPECT_TRUE(space.HasFlag(kGsNodeDrawOrderCurrent));
    // Only the moved line is recorded again. Its neighbour shares the counter and would make this
    // 2.
    EXPECT_EQ(Recordings(), 1);

    // Changing the order must swap the numbers of the two nodes while their recorded geometry
    // stays in use.
    Edit<OdDbBlockTableRecord>(Database().getModelSpaceId())->getSortentsTable()->moveToTop({first});
    EXPECT_EQ(Recordings(), 0);
    EXPECT_GT(Node(first).GetDrawOrder(), Node(second).GetDrawOrder());
}

TEST_F(GraphicsModel, HatchTurnsIntoAFillWhenItsGapsAreBelowAPixel)
{
    struct : CWzGsModelReactor
    {
        void GsItemCreated(const CWzGsGroupedGeometryItem*) override { ++items; }
        int items = 0;
    } reactor;
    // Horizontal lines one unit apart, the first at y = 0.5. So y = 0 lies in the middle of a gap,
    // which is what the pixel checks below rely on.
    const OdHatchPattern lines{{0, {0, 0.5}, {0, 1}, {}}};
    const auto withLines = [&](OdDbHatch& hatch) { hatch.setPattern(lines); };
    Add(Hatch(Rectangle({-50, -50}, {50, 50})).With(withLines).Color(kRed));

    LookAt({0, 0}, 10);
    const QImage close = Render();
    EXPECT_THAT(close, HasColorAt(World(0, 0.5), kRed));
    EXPECT_THAT(close, IsBlankAt(World(0, 0)));

    LookAt({0, 0}, 0.5);
    Model().AddGsModelReactor(&reactor);
    // At half a pixel per unit the gaps are half a pixel wide and the hatch appears as a fill. Its
    // 100 units cover 50 pixels each way, which gives 2500, with some tolerance for the edges.
    EXPECT_NEAR(CountPixels(Render(), kRed), 50 * 50, 110);
    // The fill is a single new item. The exchange also resets the counter for the next check.
    EXPECT_EQ(std::exchange(reactor.items, 0), 1);
    LookAt({0, 0}, 10);
    EXPECT_EQ(Render(), close);
    // The pattern lines are still in the cache, so going back to the close view records nothing.
    EXPECT_EQ(reactor.items, 0);

    // An open loop has no inside to fill, so only the pattern is ever recorded.
    const auto open = [](OdDbHatch& hatch) {
        hatch.appendLoop(OdDbHatch::kNotClosed, {{100, 0}, {200, 0}, {200, 90}, {100, 90}});
    };
    Add(Entity<OdDbHatch>().With(open).With(withLines).Color(kRed));
    LookAt({150, 0}, 10);
    Render();
    // The close view has just recorded the new hatch, and those items must not count below.
    reactor.items = 0;
    LookAt({150, 0}, 0.5);
    Render();
    EXPECT_EQ(reactor.items, 0);
    // The reactor is a local object and has to be unregistered before it goes out of scope.
    Model().RemoveGsModelReactor(&reactor);
}

/// A hatch that runs out of memory while it draws, as long as it is told to.
class FailingHatch : public OdDbHatch
{
public:
    // The flag is shared with the test, which can switch the failure on and off after the hatch
    // has been added to the drawing.
    FailingHatch(const OdDbHatch& original, std::shared_ptr<bool> fails) : m_fails(std::move(fails))
    {
        OdDbHatch::operator=(original);
    }

protected:
    void drawScaled(OdGiWorldDraw* draw, double factor) const override
    {
        if (*m_fails)
            throw std::bad_alloc();
        OdDbHatch::drawScaled(draw, factor);
    }

private:
    std::shared_ptr<bool> m_fails;
};

TEST_F(GraphicsModel, HatchThatFailsToRecordKeepsItsDrawOrderAndSettings)
{
    const OdHatchPattern lines{{0, {0, 0.5}, {0, 1}, {}}};
    const auto fails = std::make_shared<bool>(false);
    // One line comes before the hatch and one after it in the code, though both are added first,
    // so the hatch has neighbours in the draw order.
    Add(Line({-50, -60}, {50, -60}));
    Add(Line({-50, 60}, {50, 60}));
    const Entity<OdDbHatch> original =
        Hatch(Rectangle({-50, -50}, {50, 50})).With([&](OdDbHatch& hatch) { hatch.setPattern(lines); }).Color(kRed);
    const auto hatch = Add(Entity<OdDbHatch>(OdDbObjectImpl<FailingHatch>::createObject(*original, fails)));
    // The node class must be the one for hatches even though the entity is of a derived class, or
    // the test would exercise another path.
    ASSERT_NE(dynamic_cast<CWzGsHatchNodeImpl*>(&Node(hatch)), nullptr);
    const std::uint64_t order = Node(hatch).GetDrawOrder();

    // Both ways of recording it: its pattern lines close up, its fill from afar.
    for (const double pixelsPerUnit : {10.0, 0.5})
    {
        LookAt({0, 0}, pixelsPerUnit);
        *fails = true;
        // Drops what was recorded, so that the next render has to record the hatch and runs into
        // the failure.
        Node(hatch).Invalidate(nullptr);
        // Only the drawing SDK's errors are caught on the way; this one reaches the caller.
        EXPECT_THROW(Render(), std::bad_alloc) << pixelsPerUnit;
        EXPECT_EQ(Node(hatch).GetDrawOrder(), order) << pixelsPerUnit;
        // Recording may switch these settings for its own use. They must be back to their former
        // values even when it is left by an exception, or later drawing would run with the wrong
        // ones.
        EXPECT_FALSE(GetWzDbExtension()->IsHatchOptimizationEnabled()) << pixelsPerUnit;
        EXPECT_FALSE(GetWzDbExtension()->GetHatchSolidFill(OdDbHatchPtr(hatch.openObject()))) << pixelsPerUnit;

        *fails = false;
        Node(hatch).Invalidate(nullptr);
        // With the failure switched off the same hatch must draw again. The point lies on a
        // pattern line, so it is red in the close view and in the fill alike.
        EXPECT_THAT(Render(), HasColorAt(World(0, 0.5), kRed)) << pixelsPerUnit;
    }
}

TEST_F(GraphicsModel, HatchFollowsEditsAndErasure)
{
    const auto hatch = Add(Hatch(Rectangle({0, 0}, {40, 40})).Color(kRed));
    Render();
    Edit<OdDbHatch>(hatch)->transformBy(OdGeMatrix3d::translation({-100, 0, 0}));
    // The square moved from 0 to 40 in x to -100 to -60, so its middle is now at x = -80.
    EXPECT_THAT(Render(), testing::AllOf(IsBlankAt(World(20, 20)), HasColorAt(World(-80, 20), kRed)));
    Erase(hatch);
    EXPECT_THAT(Render(), IsBlank());
    // Brings the hatch back. It must reappear at the moved position, not at the one where it was
    // first added.
    Erase(hatch, false);
    Model().Regen(&View(), false);
    EXPECT_THAT(Render(), HasColorAt(World(-80, 20), kRed));
}

TEST_F(GraphicsModel, ReloadedExternalReferenceShowsItsNewContent)
{
    const CWzDatabasePtr outer = CWzDatabase::createObject();
    const CWzDatabasePtr inner = CWzDatabase::createObject();
    const auto addTo = [](CWzDatabase* drawing, OdDbEntity* entity) {
        return Edit<OdDbBlockTableRecord>(drawing->getModelSpaceId())->appendOdDbEntity(entity);
    };
    // With fading on, the colours of a reference would be mixed and the exact pixel checks would
    // fail.
    WzSettings().xrefFadePercent = 0;
    OdDbHostAppServices* files = Database().appServices();
    files->publishDrawing("outer", outer);
    files->publishDrawing("inner", inner);

    const auto line = addTo(inner, Line({0, 0}, {50, 0}).Color(kRed));
    addTo(outer, Insert(OdDbXRefMan::attach(outer, "inner", "inner"), {0, 0}));
    // The chain leads back to its start, and so cannot be loaded.
    addTo(inner, Insert(OdDbXRefMan::attach(inner, "outer", "outer"), {0, 0}));
    const auto block = OdDbXRefMan::attach(&Database(), "outer", "outer");
    Add(Insert(block, {0, 0}));
    ASSERT_THAT(Render(), HasColorAt(World(25, 0), kRed));

    Edit<OdDbLine>(line)->transformBy(OdGeMatrix3d::translation({0, 40, 0}));
    addTo(outer, Line({0, -40}, {50, -40}).Color(kBlue));
    // Only the outer block is named, yet the change to the red line was made one level deeper, in
    // the inner drawing. The blue line shows that the outer drawing is refreshed, the red one that
    // the inner drawing is too.
    GetWzRenderBaseGate()->InvalidateNestedXref(&Database(), block);
    const QImage picture = Render();
    EXPECT_THAT(picture, IsBlankAt(World(25, 0)));
    EXPECT_THAT(picture, HasColorAt(World(25, 40), kRed));
    EXPECT_THAT(picture, HasColorAt(World(25, -40), kBlue));
    files->withdrawDrawing(outer);
    files->withdrawDrawing(inner);
}
} // namespace
