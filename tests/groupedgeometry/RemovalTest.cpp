/*
 * Checks what stays behind in the geometry cache when entities are erased, views are cleaned or
 * measuring is cut short. The fixture tests draw entities, change the cache or the drawing, and
 * mostly compare the result with a picture painted without the cache. The plain tests work on
 * grouped data, its manager and the normal helper directly, with no drawing. An erased element
 * keeps its index slots until the last live element of its data goes, and the expected counts and
 * positions follow from that.
 */
#include "groupedgeometry/CacheFixture.h"

#include "groupedgeometry/WzGsGroupedDataManager.h"
#include "groupedgeometry/chunks/WzGsPrimitiveBuffer.h"
#include "groupedgeometry/chunks/WzIndexedDataStorage.h"
#include "views/context/WzGsMetafileContext.h"

#include <random>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using Removal = CacheFixture;

namespace
{
/// Grouped data of one line strip through four points, with no manager.
struct FourPointStrip
{
    // Assembling stores each index raised by one, so vertices 0 to 3 become 1 to 4, and the
    // restart index becomes 0. The tests assert this layout first because their slot numbers rely
    // on it.
    FourPointStrip()
    {
        const OdGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
        const std::uint32_t indices[] = {0, 1, 2, 3, CWzGsPrimitiveBuffer::kRestartIndex};
        buffer.SetPrimitiveKind(kWzLineStrip);
        buffer.AddVertices(std::size(points), points, nullptr, 0, nullptr);
        buffer.AddIndices(std::size(indices), indices, 0, false);
        data.Assemble({{{}, &buffer}}, nullptr, false, false, false);
    }

    CWzGsPrimitiveBuffer buffer;
    CWzGsGroupedData data{nullptr};
};
} // namespace

TEST_F(Removal, ErasingALineLeavesItsChunkInPlace)
{
    const std::array lines{Line({10, 10}, {90, 10}), Line({10, 50}, {90, 50}), Line({10, 90}, {90, 90})};
    m_device.Paint();
    CWzGsGroupedDataManager& manager = *Model().GetGsGroupedDataManager();
    // A record that still counts as new is not reported as modified, so the new set must be
    // emptied before the erasure can show in the modified set.
    manager.ClearNewCreatedNodesSet();
    const auto chunks = Chunks<CWzIndexedDataStorage>(Item::kLineLists);
    ASSERT_THAT(chunks, SizeIs(1));
    CWzGsGroupedData& data = chunks[0]->GetGroupedData();

    Edit(lines[0]->objectId())->erase();
    EXPECT_TRUE(PaintsAsWithoutCache());
    EXPECT_EQ(data.GetIndexCount(), 6U);
    // Removed indices become 0 and so point at the front vertex. The first line held vertices 1
    // and 2, so vertex 3 is the start of the second line, which is still drawn.
    EXPECT_EQ(data.GetVertices().front(), data.GetVertices()[3]) << "removed indices must land on a live vertex";
    EXPECT_THAT(manager.GetModifiedNodesSet(), ElementsAre(&data));

    Edit(lines[1]->objectId())->erase();
    Edit(lines[2]->objectId())->erase();
    EXPECT_EQ(data.GetVertices().capacity() + data.GetIndices().capacity(), 0U);
    EXPECT_TRUE(IsBlank(m_device.Paint()));
    EXPECT_THAT(Cache().GetItems(), IsEmpty());
    EXPECT_THAT(manager.GetRegisteredNodesSet(), IsEmpty());

    // The cache holds no items by now, so the restored line has to be recorded afresh rather than
    // put back into its old slots.
    Edit(lines[1]->objectId())->erase(false);
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_F(Removal, EntityThatStoppedBeingGroupableCanStillBeErased)
{
    InlineBlocks();
    const OdDbObjectId block = NewBlock();
    Line({0, 0}, {30, 0}, kRed, block);
    Polyline({{0, 10}, {30, 10}}, 0.5, block);
    const auto reference = Insert(block, {20, 20});
    m_device.Paint();
    CacheDevice second(m_document);
    second.View().setMode(OdGsView::kWireframe);
    EXPECT_TRUE(PaintsAsWithoutCache(second));
    // Only the data of the wireframe view is cleaned, and the first device must go on painting
    // correctly.
    Cache().CleanData(&second.View(), false);
    EXPECT_TRUE(PaintsAsWithoutCache());

    Cache().CleanData(nullptr, false);
    // The reference is erased after its cached data was cleaned, so the erasure must cope with a
    // node that has nothing left to remove.
    Edit(reference->objectId())->erase();
    EXPECT_TRUE(IsBlank(m_device.Paint()));
}

TEST_F(Removal, CleaningEverythingLeavesNoNodeARange)
{
    const auto line = Line({10, 10}, {90, 10});
    m_device.Paint();
    Cache().CleanData(nullptr, true);
    EXPECT_TRUE(NodeOf(line).GetGsData()->IsEmpty());
    // Invalidating a node without ranges must do no harm, and the next paint must record the line
    // again.
    NodeOf(line).Invalidate(nullptr);
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_F(Removal, AbortedMeasuringDoesNotPassForAnEmptyCache)
{
    struct AbortedContext : CWzGsMetafileContext
    {
        bool CheckRegenAbort() const override { return true; }
    };
    Line({10, 10}, {90, 10});
    m_device.Watch();
    Cache().InvalidateExtents();
    Cache().GetOverallExtents(std::make_unique<AbortedContext>().get(), &m_device.View());
    // A measurement that was cut short must leave the extents invalid. Were they marked valid, the
    // next call would hand out the incomplete box instead of measuring again.
    EXPECT_FALSE(Cache().IsExtentsValid());
    EXPECT_EQ(Cache().GetOverallExtents(nullptr, &m_device.View()), OdGeExtents3d({10, 10, 0}, {90, 10, 0}));
}

// The second removal covers two slots that are already dead, so it takes only one more element.
// Adding up the counts would give 2 + 3 = 5, which is every slot, and the live index 4 would be
// wiped with the rest. Only the last removal may empty the data.
TEST(GroupedData, OverlappingRemovalsDoNotWipeLiveElements)
{
    FourPointStrip strip;
    CWzGsGroupedData& data = strip.data;
    ASSERT_THAT(data.GetIndices(), ElementsAre(1, 2, 3, 4, 0));

    data.RemoveElements(0, 2);
    data.RemoveElements(0, 3);
    EXPECT_THAT(data.GetIndices(), ElementsAre(0, 0, 0, 4, 0));
    data.RemoveElements(3, 2);
    EXPECT_EQ(data.GetSlotCount(), 0U);
}

TEST(GroupedData, ADrawListOfEveryIndexInOrderIsTheIndicesThemselves)
{
    constexpr std::uint32_t kMark = 9;
    struct Case
    {
        const char* what;
        std::vector<CWzGsOffset> ranges; ///< A count of 0 lists the mark instead.
        bool isWhole;
        std::vector<std::uint32_t> list;
    };
    const Case cases[] = {
        {"one range of all", {{0, 5}}, true, {}},
        {"ranges one after the other", {{0, 2}, {2, 3}}, true, {}},
        {"a part", {{0, 2}}, false, {1, 2}},
        {"out of order", {{2, 3}, {0, 2}}, false, {3, 4, 0, 1, 2}},
        {"a range again after all", {{0, 5}, {0, 2}}, false, {1, 2, 3, 4, 0, 1, 2}},
        {"something else between", {{0, 2}, {0, 0}, {2, 3}}, false, {1, 2, kMark, 3, 4, 0}},
    };
    FourPointStrip strip;
    CWzGsGroupedData& data = strip.data;
    ASSERT_THAT(data.GetIndices(), ElementsAre(1, 2, 3, 4, 0));

    for (const Case& listed : cases)
    {
        for (const CWzGsOffset& range : listed.ranges)
        {
            if (range.count == 0)
                data.ListIndex(kMark);
            else
                data.ListRange(range);
        }
        EXPECT_TRUE(data.HasDrawList()) << listed.what;
        // Settling returns true when the ranges add up to all five indices in order, and the list
        // then stays empty. Otherwise it spells the indices out: the range {2, 3} followed by {0,
        // 2} gives 3, 4, 0 and then 1, 2.
        EXPECT_EQ(data.SettleDrawList(), listed.isWhole) << listed.what;
        EXPECT_EQ(data.GetDrawList(), listed.list) << listed.what;
        data.ClearDrawList();
        EXPECT_FALSE(data.HasDrawList()) << listed.what;
    }
}

TEST(GroupedDataManager, SumsTheGpuMemoryOfDeadRecordsAndLetsGoOfLiveOnes)
{
    auto manager = std::make_unique<CWzGsGroupedDataManager>();
    // Each temporary dies at the end of its statement and leaves its vertex and index counts with
    // the manager: 1500 and 600 make 2100. The third has id 0, and its 14 are not counted.
    CWzGsGroupedData(manager.get()).GetVBORecord() = {.id = 1, .vertexCount = 500, .indexCount = 1000};
    CWzGsGroupedData(manager.get()).GetVBORecord() = {.id = 2, .vertexCount = 200, .indexCount = 400};
    CWzGsGroupedData(manager.get()).GetVBORecord() = {.id = 0, .vertexCount = 7, .indexCount = 7};
    EXPECT_EQ(manager->GetDeletedItemsSize(), 2100U);

    CWzGsGroupedData survivor(manager.get());
    survivor.Clear();
    EXPECT_THAT(manager->GetModifiedNodesSet(), IsEmpty()) << "a new record is uploaded anyway";
    manager.reset();
    // The record outlives its manager here. Destroying the manager must have cut the link, or this
    // call would reach freed memory.
    survivor.Clear();
}

TEST(PrimitiveBuffer, NormalsBecomeUnitVectorsOrStayZero)
{
    // The square of 3e200 overflows a double, so the length cannot come from plain squares. The
    // exact result is 4 / 5 = 0.8.
    EXPECT_FLOAT_EQ(wzUnitNormal({3e200, 0, 4e200}).z, 0.8F);
    const CWzVector3d zero = wzUnitNormal({0, 0, 0});
    EXPECT_THAT((std::array{zero.x, zero.y, zero.z}), ElementsAre(0, 0, 0));
}

TEST_F(Removal, NodeSetAgreesWithAStandardSet)
{
    const auto lines = Grid(30, 10);
    m_device.Watch();
    std::mt19937 random(1);
    CWzGsNodeSet set;
    std::set<CWzGsEntityNodeImpl*> expected;
    for (int step = 0; step < 5000; ++step)
    {
        CWzGsEntityNodeImpl* node = &NodeOf(lines[random() % lines.size()]);
        if (random() % 2)
            set.Insert(node), expected.insert(node);
        else
            set.Erase(node), expected.erase(node);
        // Nodes are picked at random, so inserting one already present and erasing an absent one
        // both occur, and neither may change the count. Checking after each step stops the test at
        // the first difference.
        ASSERT_EQ(set.GetCount(), expected.size());
    }
    EXPECT_THAT(set.Take(), testing::UnorderedElementsAreArray(expected));
}
