// The records that the library writes of its views, its devices and its cache are read back only in the process that
// wrote them, yet a host may hand back any bytes. Cut short at any length, each read must fail and leave what it read
// into as it was, or at least still working.

#include "devices/WzDisplayDeviceImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzFiler.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "support/Fixture.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <limits>

using namespace testing;

namespace
{
/// The one failure code of the view and device records.
constexpr int kBadRecord = 4;

template <class Object>
QByteArray Saved(const Object& object)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CWzFiler filer(&buffer);
    EXPECT_EQ(object.Save(&filer), eOk);
    return buffer.data();
}

template <class Object>
int Loaded(Object& object, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CWzFiler filer(&buffer);
    return int(object.Load(&filer, nullptr));
}

/// What a device's record holds before its views.
QByteArray DeviceRecordHeader(int viewCount)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CWzFiler filer(&buffer);
    filer.WriteChar('S');
    filer.WriteInt32(viewCount);
    return buffer.data();
}

/// A small drawing with each kind of cached geometry: curves, a wide polyline, a fill, text, an unbounded line and a
/// clipped block reference, whose node carries a clip record. Small, since the cache test draws it once a byte.
class TruncatedStream : public RenderFixture
{
protected:
    TruncatedStream()
    {
        Resize(kPictureSize, kPictureSize);
        Add(Line({-40, -40}, {40, 30}).Color(kRed));
        Add(Circle({20, 20}, 10).Layer(AddLayer(Database(), "Walls", kBlue)));
        Add(Polyline({{-40, -20}, {-20, -10}}, 3.0));
        Add(Hatch(Rectangle({10, -30}, {30, -10})).Color(kYellow));
        Add(Text({-40, 30}, 8, "S"));
        Add(Ray({0, -45}, {1, -44}).Color(kGreen));
        const OdDbObjectId block = AddBlock(Database(), "Window", {Line({0, 0}, {20, 20})});
        const OdDbObjectId clipped = Add(Insert(block, {-30, 0}));
        Edit<OdDbBlockReference>(clipped)->setClipBoundary({{0, 0}, {10, 10}});
        m_picture = Render();
    }

    static constexpr int kPictureSize = 100;
    QImage m_picture;
};
} // namespace

TEST_F(TruncatedStream, AViewRecordCutShortIsRefusedAndTheViewDrawsOn)
{
    const QByteArray record = Saved(View());
    View().zoom(2);
    const QImage zoomed = Render();
    const QByteArray zoomedRecord = Saved(View());

    for (int length = 0; length < record.size(); ++length)
        ASSERT_EQ(Loaded(View(), record.left(length)), kBadRecord) << length << " of " << record.size();
    EXPECT_EQ(Saved(View()), zoomedRecord);
    EXPECT_EQ(Render(), zoomed);

    ASSERT_EQ(Loaded(View(), record), eOk);
    EXPECT_EQ(Render(), m_picture);
}

TEST_F(TruncatedStream, AViewRecordOfAModeThatNoViewKnowsIsRefusedAndTheViewDrawsOn)
{
    // Two records that differ in one setting alone show where the record holds it.
    const auto placeOf = [&](const auto& set, auto known, auto other) {
        set(known);
        const QByteArray first = Saved(View());
        set(other);
        const QByteArray second = Saved(View());
        set(known);
        const auto differ = std::ranges::mismatch(first, second);
        return int(differ.in1 - first.begin());
    };
    const struct
    {
        const char* name;
        int place;
    } settings[] = {
        {"render mode", placeOf([&](OdGsView::RenderMode mode) { View().setMode(mode); }, OdGsView::k2DOptimized,
                                OdGsView::kWireframe)},
        {"clear colour", placeOf([&](OdGsView::ClearColor color) { View().setClearColor(color); },
                                 OdGsView::kTransparent, OdGsView::kDeviceBackground)},
    };
    const QByteArray record = Saved(View());
    for (const auto& setting : settings)
    {
        SCOPED_TRACE(setting.name);
        for (const std::int32_t unknown : {-2, 8, 14352574, std::numeric_limits<std::int32_t>::min()})
        {
            QByteArray bad = record;
            qToLittleEndian(unknown, bad.data() + setting.place);
            EXPECT_EQ(Loaded(View(), bad), kBadRecord) << unknown;
            EXPECT_EQ(Saved(View()), record) << unknown;
        }
    }
    EXPECT_EQ(Render(), m_picture);
}

TEST_F(TruncatedStream, ADeviceRecordCutShortKeepsTheViewsReadWhole)
{
    CWzDisplayDeviceImpl source(&m_document);
    const QByteArray view = Saved(View());
    ASSERT_EQ(Loaded(source, DeviceRecordHeader(2) + view + view), eOk);
    const QByteArray record = Saved(source);
    const int header = int(DeviceRecordHeader(0).size());
    // Read without a dump context, the views hold no drawables, and their records are shorter.
    const int viewSize = (int(record.size()) - header) / 2;

    for (int length = 0; length < record.size(); ++length)
    {
        CWzDisplayDeviceImpl device(&m_document);
        ASSERT_EQ(Loaded(device, record.left(length)), kBadRecord) << length << " of " << record.size();
        const int whole = std::max(0, length - header) / viewSize;
        ASSERT_EQ(device.numViews(), whole) << length;
        EXPECT_EQ(Saved(device), DeviceRecordHeader(whole) + record.mid(header, whole * viewSize)) << length;
    }
}

TEST_F(TruncatedStream, ACacheStreamCutShortFailsAndTheCacheDrawsOn)
{
    CWzGsModelImpl& model = *CWzGsModelImpl::Of(&Database());
    const auto write = [&model] {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        EXPECT_TRUE(model.Serialize(stream));
        model.CleanUpSerializedData();
        return bytes;
    };
    const auto read = [&model](const QByteArray& bytes) {
        QDataStream stream(bytes);
        return model.Deserialize(stream);
    };

    // A failed read has the cache made anew at the next pass, at other addresses, so each cut is taken from a
    // snapshot of its own, after a pass that shows that the cache draws on.
    const QByteArray first = write();
    ASSERT_TRUE(read(first));
    const int fullLength = int(first.size());
    for (int length = 0; length < fullLength; ++length)
    {
        const QByteArray bytes = write();
        ASSERT_FALSE(read(bytes.left(length))) << length << " of " << fullLength;
        ASSERT_EQ(Render(), m_picture) << length;
    }
    EXPECT_TRUE(read(write()));
    EXPECT_EQ(Render(), m_picture);
}
