/*
 * Checks that the drawn cache can be written to a stream and read back without drawing the
 * entities again. The fixture fills the cache with many kinds of geometry, erases one reference
 * and keeps the resulting picture as the reference. The tests then write the model, the cache or
 * one node's ranges, read them back whole or cut short, and compare bytes, pictures and draw
 * counts. A stream fits only the set of items it was written from.
 */
#include "groupedgeometry/CacheFixture.h"

#include "groupedgeometry/chunks/WzGsChunk.h"
#include "kernel/WzRasterImage.h"
#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbRay.h"
#include "sdk/db/entities/images/OdDbOle2Frame.h"
#include "sdk/db/entities/images/OdDbRasterImage.h"
#include "sdk/db/entities/images/OdDbRasterImageDef.h"

#include <QDataStream>

namespace
{
/// A drawn cache that holds every kind of chunk.
class CacheStream : public CacheFixture
{
protected:
    CacheStream()
    {
        m_line = Line({5, 5}, {95, 5});
        Line({50, 8}, {50, 8});
        Polyline({{5, 12}, {20, 12}, {35, 15}}, 0.3);
        FilledSquare({40, 12}, 8);
        Text({5, 25}, 6);
        Add<OdDbCircle>([](OdDbCircle& circle) { circle.setCenter({60, 30, 0}), circle.setRadius(5); });
        Add<OdDbArc>([](OdDbArc& arc) { arc.setCenter({80, 30, 0}), arc.setRadius(5), arc.setEndAngle(2); });
        Add<OdDbRay>([](OdDbRay& ray) { ray.setBasePoint({5, 40, 0}), ray.setUnitDir({1, 0, 0}); });
        AddPictures();
        const OdDbObjectId block = NewBlock();
        Line({0, 0}, {10, 10}, kGreen, block);
        const auto erased = Insert(block, {5, 80});
        // The boundary keeps only the first half of the block's diagonal, so a clipped reference
        // is part of the cache as well.
        Edit<OdDbBlockReference>(Insert(block, {25, 80})->objectId())->setClipBoundary({{0, 0}, {5, 5}});
        UsePrimitiveRestart(true);
        m_device.Watch();
        // Erased after a first drawing, so that the cache that gets written has already lost
        // something. The picture is taken afterwards and does not show this reference.
        Edit(erased->objectId())->erase();
        m_picture = m_device.Paint();
    }

    // The raster image refers to its pixels through a definition in the database, while the frame
    // holds its picture directly.
    void AddPictures()
    {
        QImage pixels(4, 4, QImage::Format_ARGB32);
        pixels.fill(Qt::blue);
        m_image->SetQImage(pixels);
        const auto definition = OdDbRasterImageDef::createObject();
        definition->setImage(m_image);
        const OdDbObjectId definitionId = Database().addOdDbObject(definition);
        Add<OdDbRasterImage>([&](OdDbRasterImage& image) {
            image.setImageDefId(definitionId);
            image.setOrientation({5, 50, 0}, {20, 0, 0}, {0, 20, 0});
        });
        Add<OdDbOle2Frame>([&](OdDbOle2Frame& frame) {
            frame.setPicture(pixels);
            frame.setOrientation({40, 50, 0}, {20, 0, 0}, {0, 20, 0});
        });
    }

    template <class Owner>
    static QByteArray Write(const Owner& owner)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        EXPECT_TRUE(owner.Serialize(stream));
        return bytes;
    }

    // Returns the verdict of the reader without expecting success, since some tests need it to
    // refuse.
    template <class Owner>
    static bool Read(Owner& owner, const QByteArray& bytes)
    {
        QDataStream stream(bytes);
        return owner.Deserialize(stream);
    }

    CWzRasterImagePtr m_image = CWzRasterImage::createObject();
    CountedLine* m_line;
    QImage m_picture;
};
} // namespace

TEST_F(CacheStream, BringsBackThePictureWithoutVectorising)
{
    for (const int list : {int(Item::kLineLists), Item::kPolylineLists + Item::kWithPolylineInfo,
                           int(Item::kPointLists), int(Item::kTriangleLists)})
        ASSERT_FALSE(Chunks<CWzGsChunk>(list).empty()) << list;
    // Covers the remaining lists up to the end, so a kind of item added there without an entity in
    // the fixture makes this fail.
    for (int list = Item::kCircleList; list < Item::kListCount; ++list)
        ASSERT_FALSE(Chunks<CWzGsChunk>(list).empty()) << list;

    const QByteArray bytes = Write(Model());
    Model().CleanUpSerializedData();
    // Proves that the cache is really empty before it is read, as otherwise the old data could
    // pass for the restored data.
    EXPECT_TRUE(NodeOf(m_line).GetGsData()->IsEmpty());
    ASSERT_TRUE(Read(Model(), bytes));
    // Writing the restored model must give the same bytes, so nothing was dropped or reordered on
    // the way.
    EXPECT_EQ(Write(Model()), bytes);
    EXPECT_EQ(m_device.Paint(), m_picture);
    // The one drawing is that of the fixture. A second would mean that the line was vectorised
    // again instead of being taken from the stream.
    EXPECT_EQ(m_line->drawCount, 1);

    // The restored ranges must also work for later edits: the erasure has to find the line's own
    // elements and leave the others in place.
    Edit(m_line->objectId())->erase();
    m_device.Look({25, 25}, 50);
    EXPECT_TRUE(PaintsAsWithoutCache());
}

TEST_F(CacheStream, RefusesEveryTruncationAndAnAddedItem)
{
    const QByteArray bytes = Write(Cache());
    const QByteArray ranges = Write(*NodeOf(m_line).GetGsData());
    // Tries every seventh length of the large stream, and below every length of the short one.
    for (int length = 0; length < bytes.size(); length += 7)
        ASSERT_FALSE(Read(Cache(), bytes.left(length))) << length;
    for (int length = 0; length < ranges.size(); ++length)
        ASSERT_FALSE(Read(*NodeOf(m_line).GetGsData(), ranges.left(length))) << length;
    // The refused attempts must not have spoilt the cache for a complete stream.
    ASSERT_TRUE(Read(Cache(), bytes));
    EXPECT_EQ(m_device.Paint(), m_picture);

    Line({0, 0}, {9, 9}, 6);
    m_device.Paint();
    // The new line gives the cache an item that the stream does not know, so the old bytes no
    // longer fit.
    EXPECT_FALSE(Read(Cache(), bytes));
    // A stream without a device cannot take any bytes, and the writer has to report that.
    QDataStream withoutDevice;
    EXPECT_FALSE(Cache().Serialize(withoutDevice));
}

TEST_F(CacheStream, MemoryReportCountsEveryKind)
{
    CWzMemoryReport report;
    Model().CalculateMemoryData(report);
    for (const char* name : {"Spatial", "CWzSubGsData", "CWzGi3DMetafileNode_LineStripeIndexed", "CWzGsTextItem",
                             "CWzGsChildItem", "CWzGsInfiniteItem"})
        EXPECT_GT(report[name].instanceCount, 0U) << name;
    // The fixture draws one circle and one arc, and the arc is not counted under this name.
    EXPECT_EQ(report["CWzGsCircleItem"].instanceCount, 1U);
}
