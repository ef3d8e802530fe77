/*
 * Draws blocks through the graphics cache and checks that nested, clipped, coloured and edited
 * insertions come out as they do when the cache is not used. Most tests build blocks inside
 * blocks, paint, and compare the two pictures. Others count recordings, segments or points to show
 * that work is shared between insertions. The parameterised tests repeat this for each way of
 * drawing a block, chosen through settings before anything is painted.
 */
#include "groupedgeometry/CacheFixture.h"

#include "groupedgeometry/chunks/WzChildChunk.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbXline.h"

using testing::SizeIs;

using CachedBlocks = CacheFixture;

TEST_F(CachedBlocks, InsertionsShareOneRecordingAndShrinkToPoints)
{
    const OdDbObjectId block = NewBlock();
    const auto line = Line({0, 0}, {5, 5}, kRed, block);
    std::vector<OdDbObjectId> insertions;
    // Integer division gives the row, so the insertions stand 9 apart from (10, 10) on. The
    // block's line spans 5, so they do not overlap.
    for (int i = 0; i < 99; ++i)
        insertions.push_back(Insert(block, {10 + i % 10 * 9.0, 10 + i / 10 * 9.0})->objectId());
    const OdDbObjectId outermost = Insert(block, {2, 2})->objectId();

    EXPECT_EQ(m_device.Watch().segments, 100U);
    EXPECT_EQ(line->drawCount, 1);
    const auto chunks = Chunks<CWzGi3DMetafileNode_ChildData>(Item::kChildList);
    ASSERT_THAT(chunks, SizeIs(1));
    ASSERT_EQ(chunks[0]->GetSlotCount(), 1U);
    EXPECT_EQ(chunks[0]->GetModifiers(0).size(), 100U);

    m_device.Look({50, 50}, 4000);
    EXPECT_THAT(m_device.Watch().worldPoints, SizeIs(100));
    Edit(outermost)->erase();
    EXPECT_THAT(m_device.Watch().worldPoints, SizeIs(99));
    // The insertion at (2, 2) alone set the lower left corner of the extents. Once it is erased
    // they have to shrink to the first of the grid, at (10, 10).
    EXPECT_EQ(m_device.View().GetRealExtents().minPoint(), OdGePoint3d(10, 10, 0));

    m_device.Look({50, 50}, 100);
    EXPECT_EQ(m_device.Watch().segments, 99U);
    EXPECT_EQ(line->drawCount, 1);
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_F(CachedBlocks, XlineAtAnyDepthKeepsAnInsertionFromBeingCulled)
{
    const OdDbObjectId inner = NewBlock();
    const OdDbObjectId outer = NewBlock();
    Line({0, 0}, {1, 1}, kRed, inner);
    Insert(inner, {0, 0}, 1, 0, outer);
    const auto reference = Insert(outer, {1000, 50});
    Line({10, 10}, {20, 10});
    // This paint comes first so that the far insertion has already been judged out of view. Adding
    // the xline two levels down must then undo that decision, because an infinite line can cross
    // the view wherever its insertion lies.
    m_device.Paint();
    EXPECT_FALSE(NodeOf(reference).HasGraphics());

    Add<OdDbXline>([](OdDbXline& line) { line.setUnitDir({1, 0, 0}); }, inner);
    EXPECT_TRUE(PaintsAsWithoutCache());
    EXPECT_TRUE(NodeOf(reference).HasGraphics());
}

namespace
{
enum class BlockRoad
{
    Inlined,
    OneByOne,
    AllAtOnce
};

/// The three ways in which a block's contents reach the context.
class EveryBlockRoad : public CacheFixture, public testing::WithParamInterface<BlockRoad>
{
protected:
    EveryBlockRoad()
    {
        // Settings are made before the first paint. With neither option set, the blocks go down
        // the AllAtOnce road.
        WzSettings().regenOptions.Set(RegenOption::InlineBlocks, GetParam() == BlockRoad::Inlined);
        WzSettings().kernelOptions.Set(KernelOption::NoInstancedDraw, GetParam() == BlockRoad::OneByOne);
    }

    OdDbObjectId BlockOfManyKinds()
    {
        const OdDbObjectId block = NewBlock();
        Line({0, 0}, {15, 0}, kByBlock, block);
        FilledSquare({0, 2}, 3, block);
        Text({0, 7}, 4, block);
        Add<OdDbCircle>([](OdDbCircle& circle) { circle.setCenter({16, 5, 0}), circle.setRadius(2); }, block);
        return block;
    }
};
INSTANTIATE_TEST_SUITE_P(, EveryBlockRoad,
                         testing::Values(BlockRoad::Inlined, BlockRoad::OneByOne, BlockRoad::AllAtOnce));
} // namespace

TEST_P(EveryBlockRoad, NestedInsertionsArePlacedAndColouredByTheirReferences)
{
    const OdDbObjectId inner = BlockOfManyKinds();
    const OdDbObjectId outer = NewBlock();
    // This nested insertion passes on the colour of the outer reference, so its ByBlock line
    // appears in colour 2. The next one has colour 5 of its own, which stops the outer colour
    // there.
    Edit<OdDbEntity>(Insert(inner, {0, 0}, 1, 0, outer)->objectId())->setColorIndex(kByBlock);
    Edit<OdDbEntity>(Insert(inner, {0, 14}, 1, 0.2, outer)->objectId())->setColorIndex(5);
    Line({-2, 0}, {-2, 20}, kByBlock, outer);
    for (const auto& reference : {Insert(outer, {10, 5}), Insert(outer, {60, 5}, 1.2, 0.3)})
        Edit<OdDbEntity>(reference->objectId())->setColorIndex(2);
    // A negative x factor mirrors the block, and unequal factors of 1.5 and 1 stretch it as well.
    Edit<OdDbBlockReference>(Insert(outer, {40, 60})->objectId())->setScaleFactors({-1.5, 1, 1});
    EXPECT_TRUE(PaintsAsWithoutCache());
    m_device.Look({70, 20}, 30);
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_P(EveryBlockRoad, ClipsFollowTheirInsertions)
{
    const OdDbObjectId inner = BlockOfManyKinds();
    const OdDbObjectId outer = NewBlock();
    Insert(inner, {3, 1}, 1, 0.2, outer);
    Add<OdDbXline>([](OdDbXline& line) { line.setBasePoint({0, 13, 0}), line.setUnitDir({1, 0, 0}); }, inner);
    // The side from (12, -1) to (8, 18) is slanted and one insertion is turned, so clipping to an
    // upright box would not match. The xline has no end of its own and shows where the clip cuts.
    for (const auto& reference : {Insert(outer, {10, 10}, 2), Insert(outer, {60, 40}, 2, 0.5)})
        Edit<OdDbBlockReference>(reference->objectId())->setClipBoundary({{-1, -1}, {12, -1}, {8, 18}, {-1, 18}});
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_P(EveryBlockRoad, DashesAndEditsReachEveryInsertion)
{
    const OdDbObjectId block = NewBlock();
    const auto line = Line({0, 0}, {35, 0}, kRed, block);
    Insert(block, {5, 10});
    Insert(block, {5, 40}, 2, 0.4);
    // Painting once before the edits gives the cache something to keep. Each later comparison
    // would then reveal a recording that an edit failed to renew.
    ASSERT_TRUE(PaintsAsWithoutCache());
    Edit<OdDbLine>(line->objectId())->setLinetype(DashedLinetype());
    EXPECT_TRUE(PaintsAsWithoutCache());
    Line({0, 0}, {0, 20}, kGreen, block);
    EXPECT_TRUE(PaintsAsWithoutCache());
    Edit(line->objectId())->erase();
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_P(EveryBlockRoad, BlocksThatContainEachOtherAreDrawnOnce)
{
    const OdDbObjectId first = NewBlock();
    const OdDbObjectId second = NewBlock();
    Line({0, 0}, {10, 0}, kRed, first);
    Line({0, 0}, {10, 0}, kGreen, second);
    Insert(second, {0, 10}, 1, 0, first);
    Insert(first, {10, 10});
    ASSERT_EQ(m_device.Watch().segments, 2U);
    Insert(first, {0, 10}, 1, 0, second);
    // The first block now contains itself by way of the second. Following the loop would never
    // end, so the repeated insertion must add nothing to the two segments counted before.
    EXPECT_EQ(m_device.Watch().segments, 2U);
}

TEST_P(EveryBlockRoad, DashedCircleInTurnedNestedInsertionsIsFlattenedAsWithoutTheCache)
{
    const OdDbObjectId inner = NewBlock();
    const OdDbObjectId outer = NewBlock();
    const OdDbObjectId dashed = DashedLinetype();
    Add<OdDbCircle>(
        [&](OdDbCircle& circle) {
            circle.setCenter({3.21, 5.44, 0}), circle.setRadius(4), circle.setColorIndex(kRed);
            circle.setLinetype(dashed);
        },
        inner);
    // Two insertions, so that the circle is drawn once for each instance of the inner block. The flattening tolerance
    // depends on how the circle's own space is turned, here by both insertions and by the view.
    Insert(inner, {6.76, -2.2}, 1.25, 1.5, outer);
    // This instance is turned by 0 + 1 and scaled by 1.25, the one before by 1.5 + 1 and 1.25 *
    // 1.25 = 1.5625. The same circle thus has a radius of 5 here and 6.25 there, and one
    // flattening cannot be taken over for the other.
    Insert(inner, {5.91, 1.41}, 1, 0, outer);
    Insert(outer, {79.3, 96.8}, 1.25, 1);
    m_device.Look({87.9, 88.5}, 58, 0.4);
    EXPECT_TRUE(PaintsAsWithoutCache());
}
