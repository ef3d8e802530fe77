/*
 * Checks what the cache records, how often it vectorises an entity for that, and whether the
 * result still paints like the drawing after edits, layer changes and moves of the view. A test
 * adds entities, calls Paint or Watch to have them recorded, and then looks at items, chunks,
 * order values or the lines' draw counts. Counts have to be read before PaintsAsWithoutCache is
 * called, because its direct painting vectorises the entities once more.
 */
#include "groupedgeometry/CacheFixture.h"

#include "groupedgeometry/chunks/WzIndexedChunks.h"
#include "groupedgeometry/recorder/WzGiSimplifier.h"
#include "kernel/WzGLDriverInfo.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbXline.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "views/context/WzGsMetafileContext.h"

using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

namespace
{
using Recording = CacheFixture;

// Matches a line by its count, so that Each can apply it to a whole list of lines.
auto WasDrawn(int times)
{
    return testing::ResultOf([](const CountedLine* line) { return line->drawCount; }, times);
}
} // namespace

TEST_F(Recording, GroupsLinesByTraitsAndVectorisesEachOnce)
{
    const auto lines = Grid(40, 25);
    m_device.Paint();
    // One item for the red lines and one for the green ones, however many lines there are.
    ASSERT_THAT(Cache().GetItems(), SizeIs(2));
    for (const auto& [key, item] : Cache().GetItems())
        EXPECT_EQ(key.viewKey, 10000);

    CacheDevice second(m_document);
    second.View().setMode(OdGsView::kWireframe);
    m_device.Paint();
    second.Paint();
    // Cleaning up for one view must not cost the recorded geometry, so the next paint still
    // vectorises nothing.
    Cache().CleanData(&m_device.View(), false);
    m_device.Paint();
    EXPECT_THAT(lines, Each(WasDrawn(1)));

    // The edited line is recorded once more for both views together, which makes 2, while its
    // neighbours in the same item stay at 1.
    Edit<OdDbLine>(lines.back()->objectId())->setEndPoint({90, 90, 0});
    m_device.Paint();
    second.Paint();
    EXPECT_EQ(lines.back()->drawCount, 2);
    EXPECT_THAT(std::vector(lines.begin(), lines.end() - 1), Each(WasDrawn(1)));
    EXPECT_TRUE(PaintsAsWithoutCache());
    EXPECT_TRUE(PaintsAsWithoutCache(second));
}

TEST_F(Recording, LineWithThicknessIsRecordedOncePerView)
{
    const auto line = Line({10, 10}, {90, 40});
    Edit<OdDbLine>(line->objectId())->setThickness(5);
    CacheDevice second(m_document);
    second.View().setMode(OdGsView::kWireframe);
    // Both views are painted twice. The count of 2 shows that either view made its own recording
    // and then reused it.
    for (CacheDevice* device : {&m_device, &second, &m_device, &second})
        EXPECT_FALSE(IsBlank(device->Paint()));
    EXPECT_EQ(line->drawCount, 2);
}

TEST_F(Recording, LongPolylineFillsChunksWithoutLosingASegment)
{
    struct Case
    {
        int maxVertices;
        int maxIndices;
        bool primitiveRestart;
        std::size_t chunkCount;
    };
    const OdSmartPtr<OnePolyline> polyline = OdDbObjectImpl<OnePolyline>::createObject();
    // A zigzag from x = 0 to 99.995, wholly inside the default view, so that none of its 19999
    // segments is culled.
    for (int i = 0; i < 20000; ++i)
        polyline->points.push_back({i * 0.005, i % 2 ? 10.0 : 20.0, 0});
    m_document.Add(polyline);

    // Without restart a segment takes two indices, so 3000 indices hold 1500 segments and 19999
    // segments need 14 chunks. As a strip a segment takes about one index, and 7 chunks are
    // enough. With the larger limits the vertices run out first in both modes, which gives 2
    // chunks.
    for (const Case& test :
         {Case{3000, 3000, false, 14}, {3000, 3000, true, 7}, {16384, 32768, true, 2}, {16384, 32768, false, 2}})
    {
        CWzGLDriverInfo::Override(kCompatibilityProfile, CWzGLDriverInfo::Facts{.maxElemVertices = test.maxVertices,
                                                                                .maxElemIndices = test.maxIndices});
        UsePrimitiveRestart(test.primitiveRestart);
        EXPECT_EQ(m_device.Watch().segments, 19999U);
        const auto chunks = Chunks<CWzIndexedDataStorage>(
            test.primitiveRestart ? Item::kPolylineLists + Item::kWithPolylineInfo : Item::kLineLists);
        ASSERT_EQ(chunks.size(), test.chunkCount);
        if (test.chunkCount == 2)
        {
            // One slot is not a point of the polyline, which leaves 16383 points, or 16382
            // segments. The other 3617 segments need 3618 points; the sum is 20001 because the
            // point at the seam is stored in both chunks.
            EXPECT_EQ(chunks[0]->GetGroupedData().GetSlotCount() - 1, 16383U);
            EXPECT_EQ(chunks[1]->GetGroupedData().GetSlotCount() - 1, 3618U);
        }
        // Drops the recording, so that the next case records under its own limits.
        NodeOf(polyline).Invalidate(nullptr);
    }
}

TEST_F(Recording, PiecesOfACurveBecomeOneStripWithPrimitiveRestart)
{
    Polyline({{10, 10}, {40, 10}, {70, 10}, {90, 40}}, 0.5);
    // Has to come before Watch, since the choice between strips and separate lines is made while
    // recording.
    UsePrimitiveRestart(true);
    m_device.Watch();
    const auto strips = Chunks<CWzIndexedDataStorage>(Item::kPolylineLists + Item::kWithPolylineInfo);
    ASSERT_THAT(strips, SizeIs(1));
    // Index 0 marks a strip's boundary. The three arcs join end to end, so there must be a single
    // mark and not one for each arc.
    EXPECT_EQ(std::ranges::count(strips[0]->GetGroupedData().GetIndices(), 0U), 1);
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_F(Recording, PartsShareTheirEntitysDrawOrderAndMoveWithIt)
{
    InlineBlocks();
    Grid(4, 1);
    const OdDbObjectId block = NewBlock();
    // The colour differs from the grid's, so the parts do not mix with the grid's lines.
    const std::array parts{Line({0, 0}, {9, 0}, 5, block), Line({0, 3}, {9, 3}, 5, block),
                           Line({0, 6}, {9, 6}, 5, block)};
    const auto fifth = Insert(block, {50, 50});
    m_device.Watch();

    CWzGsData& data = *NodeOf(fifth).GetGsData();
    // Reads one order value for each range: the range points into the indices, and the index found
    // there gives the slot of the value.
    const auto orderValues = [&] {
        std::vector<float> values;
        for (const CWzSubGsData* sub = data.GetFirstSubData(); sub; sub = sub->GetNext())
            for (const CWzGsChunkRange& range : sub->GetRanges())
            {
                const CWzGsGroupedData& arrays = static_cast<CWzIndexedDataStorage*>(range.chunk)->GetGroupedData();
                values.push_back(arrays.GetOrderValues()[arrays.GetIndices()[range.first]]);
            }
        return values;
    };
    // The four grid lines take orders 0 to 3, so the reference has 4. Its parts follow in steps of
    // a quarter, which keeps them all below 5, the order of a next entity.
    EXPECT_THAT(orderValues(), ElementsAre(4.0F, 4.25F, 4.5F));
    // The argument counts from one, so 8 puts the entity at order 7. The fractions stay, and
    // nothing is vectorised again.
    data.ModifyDrawOrder(8);
    EXPECT_THAT(orderValues(), ElementsAre(7.0F, 7.25F, 7.5F));
    EXPECT_THAT(parts, Each(WasDrawn(1)));
}

TEST_F(Recording, HiddenEntityLendsItsFlagsToNoLookAlike)
{
    // Added first and alike in everything but visibility. If its traits were shared whole, the two
    // lines below would vanish with it.
    Edit<OdDbEntity>(Line({10, 10}, {90, 10})->objectId())->setVisibility(OdDb::kInvisible);
    const std::array lookAlikes{Line({10, 50}, {90, 50}), Line({10, 70}, {90, 70})};
    EXPECT_TRUE(PaintsAsWithoutCache());
    for (const CountedLine* line : lookAlikes)
        EXPECT_EQ(NodeOf(line).GetTraits()->GetAttributeFlags() & OdGiDrawable::kDrawableIsInvisible, 0U);
}

TEST_F(Recording, TranslucentEntitiesKeepTheirTurn)
{
    // Blending depends on the order of drawing, so the two red lines may not share an item across
    // the green one between them.
    for (const int color : {kRed, kGreen, kRed})
        Edit<OdDbEntity>(Line({10, 10}, {90, 90}, color)->objectId())
            ->setTransparency(OdCmTransparency(std::uint8_t(128)));
    Line({10, 90}, {90, 10});
    m_device.Watch();
    std::vector<int> orders;
    for (const auto& [key, item] : Cache().GetItems())
        orders.push_back(key.drawOrder);
    // Also checks that the items are kept in drawing order, and that the opaque line comes after
    // the translucent ones.
    EXPECT_THAT(orders, ElementsAre(0, 1, 2, 3));
}

TEST_F(Recording, DashedLinesAreVectorisedAgainOnlyWhileVisible)
{
    const OdDbObjectId dashed = DashedLinetype();
    const auto solid = Line({5, 10}, {95, 10});
    const auto visible = Line({5, 50}, {95, 50});
    const auto outOfSight = Line({500, 50}, {600, 50});
    for (const auto& line : {visible, outOfSight})
        Edit<OdDbEntity>(line->objectId())->setLinetype(dashed);
    // Two paints, to tell the one vectorising for the recording from those that come with every
    // paint: the visible dashed line reaches 1 + 2 = 3, while the one beyond the view's edge stays
    // at 1.
    m_device.Paint();
    m_device.Paint();
    EXPECT_EQ(solid->drawCount, 1);
    EXPECT_EQ(visible->drawCount, 3);
    EXPECT_EQ(outOfSight->drawCount, 1);
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_F(Recording, LayerChangesShowInWhatWasRecorded)
{
    const auto layer = OdDbLayerTableRecord::createObject();
    layer->setName("Walls");
    const OdDbObjectId layerId = Edit<OdDbSymbolTable>(Database().getLayerTableId())->add(layer);
    const OdDbObjectId block = NewBlock();
    constexpr int kByLayer = 256;
    // Three ways to depend on the layer: by-layer inside the reference, by-block inside the
    // reference, and by-layer directly in model space.
    Line({0, 0}, {30, 0}, kByLayer, block);
    Line({0, 5}, {30, 5}, kByBlock, block);
    Edit<OdDbEntity>(Insert(block, {10, 60})->objectId())->setLayer(layerId);
    Edit<OdDbEntity>(Line({5, 50}, {95, 50}, kByLayer)->objectId())->setLayer(layerId);
    // Not on the layer, so there is still something to see while the layer is off or frozen.
    Line({5, 5}, {95, 5});
    ASSERT_TRUE(PaintsAsWithoutCache());

    // From here on only the layer's record is edited, never the entities, so the cache has to
    // notice the change by itself.
    Edit<OdDbLayerTableRecord>(layerId)->setColorIndex(kGreen);
    EXPECT_TRUE(PaintsAsWithoutCache());
    Edit<OdDbLayerTableRecord>(layerId)->setLinetypeObjectId(DashedLinetype());
    EXPECT_TRUE(PaintsAsWithoutCache());
    for (const bool hide : {true, false})
    {
        Edit<OdDbLayerTableRecord>(layerId)->setIsOff(hide);
        EXPECT_TRUE(PaintsAsWithoutCache());
    }
    for (const bool hide : {true, false})
    {
        Edit<OdDbLayerTableRecord>(layerId)->setIsFrozen(hide);
        EXPECT_TRUE(PaintsAsWithoutCache());
    }
}

TEST_F(Recording, EveryKindIsInPlaceWhenLaterViewsDifferFromTheFirst)
{
    const auto addAllKinds = [&](double x) {
        Line({x, 20}, {x + 20, 25});
        Polyline({{x, 28}, {x + 10, 28}, {x + 20, 33}}, 0.4);
        FilledSquare({x, 36}, 6);
        Text({x, 45}, 5);
        Add<OdDbCircle>([&](OdDbCircle& circle) { circle.setCenter({x + 10, 58, 0}), circle.setRadius(5); });
        Add<OdDbArc>([&](OdDbArc& arc) { arc.setCenter({x + 10, 66, 0}), arc.setRadius(5), arc.setEndAngle(2); });
        Add<OdDbHatch>([&](OdDbHatch& hatch) {
            hatch.appendLoop(0, {{x, 74}, {x + 15, 74}, {x + 15, 80}, {x, 80}});
            hatch.setColorIndex(kGreen);
        });
    };
    addAllKinds(25);
    // The first set is recorded in a turned view and the second in a straight, shifted one. Both
    // then share a picture, where geometry tied to the view it was recorded in would be out of
    // place.
    m_device.Look({40, 55}, 100, 0.7);
    ASSERT_TRUE(PaintsAsWithoutCache());
    m_device.Look({55, 45}, 100);
    addAllKinds(55);
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_F(Recording, XlinesStayInPlaceThroughAnyPan)
{
    InlineBlocks();
    const auto xline = [](OdDbXline& line) { line.setBasePoint({10, 5, 0}), line.setUnitDir({3, 1, 0}); };
    const OdDbObjectId block = NewBlock();
    Add<OdDbXline>(xline, block);
    Insert(block, {30, 20}, 2.0, 1.0);
    Add<OdDbXline>(xline);
    // The xline in model space passes through (3010, 1005), so it crosses the picture even at the
    // distant centre.
    for (const OdGePoint2d& center : {OdGePoint2d(50, 50), {3010, 1020}, {-20, 10}})
    {
        m_device.Look(center, 100);
        EXPECT_TRUE(PaintsAsWithoutCache());
    }
    // An infinite line has no extents to add, yet the cache must not pass for empty, or the lines
    // could be skipped.
    EXPECT_FALSE(Cache().GetOverallExtents(nullptr, &m_device.View()).isValidExtents());
    EXPECT_FALSE(Cache().IsEmptyExtents());
}

TEST_F(Recording, ScratchCacheLeavesTheNodesAlone)
{
    const OdDbObjectId block = NewBlock();
    const auto line = Line({0, 0}, {10, 0}, kRed, block);
    const auto reference = Insert(block, {20, 20});
    // Gives the nodes their own recording first, to have something that the scratch cache could
    // disturb.
    m_device.Watch();

    CWzViewDrawInfo info;
    info.InitializeFromWzView(&m_device.View());
    const auto context = std::make_unique<CWzGsMetafileContext>();
    context->BeginUpdate(info);
    CWzGsGroupedGeometry scratch;
    scratch.SetIsSpace(true);
    CWzGiSimplifier(context.get(), 1.0).DrawDrawable(&Database(), &scratch, reference);
    context->EndUpdate();

    // The chunks are put together before the extents are asked for. The line from (0, 0) to (10,
    // 0), moved by (20, 20), gives the box expected below.
    scratch.AssembleChunks(nullptr);
    EXPECT_EQ(scratch.GetOverallExtents(nullptr, nullptr), OdGeExtents3d({20, 20, 0}, {30, 20, 0}));
    // A second piece of data here would mean that drawing into the scratch cache had also recorded
    // into the line's node.
    EXPECT_EQ(NodeOf(line).GetGsData()->GetFirstSubData()->GetNext(), nullptr);
}

TEST_F(Recording, EntityThatIsNotFiniteCostsOnlyItself)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Line({nan, 0}, {nan, nan});
    // These coordinates are finite as doubles, but their squares overflow, and they do not fit
    // into a float.
    Line({1e300, 1e300}, {2e300, 1e300});
    Add<OdDbCircle>([&](OdDbCircle& circle) { circle.setRadius(nan); });
    Grid(10, 10);
    // Shows 0.05 to 3.95 in both directions, which holds the lines of 4 by 4 cells. With two
    // indices to a line that makes 32, and the limit of 36 leaves room for the two odd lines;
    // without culling the grid alone would list 200.
    m_device.Look({2, 2}, 3.9);
    EXPECT_LE(m_device.Watch().listedIndices, 2U * (16 + 2)) << "the index still culls";
    EXPECT_TRUE(PaintsAsWithoutCache());
}
