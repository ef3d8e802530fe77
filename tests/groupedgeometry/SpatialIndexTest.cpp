/*
 * Checks that the spatial index hands over what lies in a region and that cutting long geometry
 * into pieces loses nothing. The drawing tests count the indices and segments sent to the device,
 * or compare the picture with one painted without the index or the cache. The last two tests use
 * the index template alone, with a minimal record and a collector, and compare what it finds with
 * a known answer.
 */
#include "groupedgeometry/CacheFixture.h"

#include "groupedgeometry/chunks/WzIndexedDataStorage.h"
#include "groupedgeometry/spatial/WzSpatialIndex2d.h"

#include <random>

namespace
{
class SpatialDrawing : public CacheFixture
{
protected:
    // Gives the reference picture. The option is global, so it is put back before returning, and
    // the paint has to happen between the two calls.
    QImage PaintWithoutIndex()
    {
        WzSettings().kernelOptions.Set(KernelOption::NoSpatialIndex);
        const QImage picture = m_device.Paint();
        WzSettings().kernelOptions.Set(KernelOption::NoSpatialIndex, false);
        return picture;
    }

    /// Across the whole view, and long enough to be cut.
    OdDbPolyline* Zigzag(double y)
    {
        // The 401 points run from x = 0 to x = 100 in steps of 0.25 and alternate between y and y
        // + 1. That makes 400 segments, or 800 indices in a line list.
        std::vector<OdGePoint2d> points;
        for (int i = 0; i <= 400; ++i)
            points.emplace_back(i * 0.25, y + i % 2);
        return Polyline(points);
    }
};

// The least a record needs to live in the index. Its extents are set by hand, so there is nothing
// to update, and returning 0 from Split means that it is never cut.
struct Box : CWzSpatialRecord<Box>
{
    void UpdateExtents(const CWzView*) {}
    const OdGeExtents2d& GetExtents2d() const { return extents; }
    double GetSize() const { return size; }
    std::size_t Split(const OdGeExtents2d&, int, std::vector<Box*>&, const CWzView*) { return 0; }

    OdGeExtents2d extents;
    double size = 1;
};

// Runs one query and returns the records visited. Being a set, the result holds a record once even
// if it is visited again.
std::set<Box*> Find(CWzSpatialIndex2d<Box>& index, const OdGeExtents2d& region)
{
    struct Collector : CWzSpatialContext2d<Box>
    {
        bool Visit(Box* box, bool, bool, bool) override { return found.insert(box).second; }
        bool IsAborted() override { return false; }
        std::set<Box*> found;
    } collector;
    index.Query(nullptr, CWzSpatialBox2d(region), collector);
    return collector.found;
}
} // namespace

TEST_F(SpatialDrawing, OnlyLinesInTheActiveAreaReachTheDrawLists)
{
    Grid(100, 100);
    m_device.Look({25, 75}, 10.2);
    // Ten by ten lines with two indices each are expected, 200 in all, out of the whole grid.
    EXPECT_EQ(m_device.Watch().listedIndices, 2U * 10 * 10);
    EXPECT_EQ(m_device.Paint(), PaintWithoutIndex());
}

TEST_F(SpatialDrawing, SplitPolylinesSurviveTheRemovalOfTheirNeighbours)
{
    std::vector<OdDbPolyline*> polylines;
    for (int i = 0; i < 90; ++i)
        polylines.push_back(Zigzag(i));
    CacheDevice inactive(m_document);
    inactive.View().setMode(OdGsView::kWireframe);
    inactive.Paint();
    m_device.Look({20, 45}, 30);
    EXPECT_LT(m_device.Watch().listedIndices, 30U * 800) << "most of each polyline is out of sight";
    // Without a second piece the polyline would not have been split, and the removals below would
    // prove nothing about split ones.
    ASSERT_NE(NodeOf(polylines[45]).GetGsData()->GetFirstSubData()->GetNext(), nullptr);
    EXPECT_TRUE(PaintsAsWithoutCache());

    // Of every three neighbours one is erased, the next is invalidated for the inactive view only,
    // and the third is left alone. The last index used is 88, within the 90 polylines.
    for (std::size_t i = 0; i < polylines.size(); i += 3)
    {
        Edit(polylines[i]->objectId())->erase();
        NodeOf(polylines[i + 1]).Invalidate(&inactive.View());
    }
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_F(SpatialDrawing, SplitStripsLoseNoSegment)
{
    for (int i = 0; i < 90; ++i)
    {
        const OdSmartPtr<OnePolyline> strip = OdDbObjectImpl<OnePolyline>::createObject();
        for (int k = 0; k <= 400; ++k)
            strip->points.push_back({k * 0.25, 1.0 * i + k % 2, 0});
        m_document.Add(strip);
    }
    Line({1000, 0}, {1001, 0});
    UsePrimitiveRestart(true);
    const Calls calls = m_device.Watch();
    // An uncut strip takes 402 indices, its 401 points and a restart. A cut repeats the point at
    // the joint so that no segment is lost, which raises the number of indices but not of
    // segments. The far line must not be listed, as it would make the total 36001.
    EXPECT_GT(calls.listedIndices, 90U * 403) << "the ranges have been cut";
    EXPECT_EQ(calls.segments, 90U * 400);
}

TEST_F(SpatialDrawing, CleaningAnotherViewLosesNothingFromTheIndex)
{
    const auto lines = Grid(20, 20);
    CacheDevice other(m_document);
    other.View().setMode(OdGsView::kWireframe);
    other.Paint();
    m_device.Look({5, 5}, 8);
    m_device.Paint();
    Cache().CleanData(&other.View(), false);
    // The edit comes after the other view was cleaned, so the line must still be found through the
    // index at its new place.
    Edit<OdDbLine>(lines.front()->objectId())->setEndPoint({4, 4, 0});
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_F(SpatialDrawing, LongRunsOnOneSideBecomeSegmentsOfTheirOwn)
{
    Zigzag(0);
    m_device.Watch();
    const CWzIndexedDataStorage& chunk = *Chunks<CWzIndexedDataStorage>(Item::kLineLists).at(0);
    // The centre lies at x = 50, where two segments meet. Moving the cut to 50.1 puts it inside
    // segment 200, which runs from 50 to 50.25.
    const double middle = chunk.GetExtents().center().x + 0.1;
    std::vector<CWzGsChunk::Segment> segments;
    EXPECT_EQ(chunk.Classify({0, 800}, 0, middle, segments), CWzGsChunk::kBothSides);
    std::vector<std::array<std::uint64_t, 3>> found;
    for (const CWzGsChunk::Segment& segment : segments)
        found.push_back({segment.side, segment.range.first, segment.range.count});
    // Segments 0 to 199 lie on side 1 and take indices 0 to 399. Segment 200 crosses the cut, so
    // its two indices get 3, both sides. The other 199 segments lie on side 2 with 398 indices
    // from 402 on.
    EXPECT_EQ(found, (decltype(found){{1, 0, 400}, {3, 400, 2}, {2, 402, 398}}));
}

TEST(SpatialIndex, AgreesWithASearchOfAllRecordsAsItGrowsAndShrinks)
{
    std::mt19937 random(1);
    const auto randomBox = [&](double reach, double side) {
        std::uniform_real_distribution<> place(-reach, reach);
        const OdGePoint2d corner(place(random), place(random));
        return OdGeExtents2d(corner, corner + OdGeVector2d(side, side));
    };
    CWzSpatialIndex2d<Box> index;
    // Declared after the index, so that the boxes are destroyed before it.
    std::vector<std::unique_ptr<Box>> boxes;
    // Each round reaches much further than the one before, so the index has to grow to take in
    // boxes outside its current area.
    for (const double reach : {0.001, 10.0, 1e4, 1e17})
    {
        for (int i = 0; i < 500; ++i)
        {
            // Many are the very same point, which no halving can tell apart.
            Box* box = boxes.emplace_back(std::make_unique<Box>()).get();
            box->extents = i % 5 ? randomBox(reach, reach / 50) : OdGeExtents2d({reach, reach}, {reach, reach});
            index.Add(box);
        }
        for (int query = 0; query < 20; ++query)
        {
            const OdGeExtents2d region = randomBox(reach, reach);
            std::set<Box*> expected;
            for (const auto& box : boxes)
                if (CWzSpatialBox2d(region).Intersects(box->extents))
                    expected.insert(box.get());
            ASSERT_EQ(Find(index, region), expected);
            // The index is not told about this. Destroying a box must take it out of the index, or
            // the next query would visit a dangling pointer.
            std::erase_if(boxes, [&](const auto&) { return random() % 50 == 0; });
        }
    }
    boxes.clear();
    // Once the last record is gone, the index must have shrunk back to a single node.
    EXPECT_EQ(index.GetNodeCount(), 1U);
}

TEST(SpatialIndex, AlwaysVisitsUnboundedRecordsAndNeverEmptyOnes)
{
    CWzSpatialIndex2d<Box> index;
    Box unbounded;
    Box empty;
    // A negative size marks a record without bounds, which is found although its extents were not
    // set. A size of 0 marks an empty one, which is passed over although its extents equal the
    // region asked for.
    unbounded.size = -2;
    empty.size = 0;
    empty.extents = {{0, 0}, {1, 1}};
    index.Add(&unbounded);
    index.Add(&empty);
    EXPECT_EQ(Find(index, empty.extents), std::set{&unbounded});
}
