/*
 * These tests feed hand-built Qt events to the input manager's one hit-test object and read the
 * results back through its getters. Init takes one event at a time, and the tests chain several
 * Inits on the same object to see which values carry over and which are reset. Drag events are
 * built from a shared payload that a test edits between calls.
 */
#include "support/InputFixture.h"

#include <QGesture>
#include <QMimeData>

using namespace testing;

namespace
{
// Writes the values in argument order with QDataStream's default format, so the bytes match what a
// reader of the same types expects.
template <class... Values>
QByteArray Streamed(const Values&... values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    (stream << ... << values);
    return bytes;
}

class HitTestInfo : public InputFixture
{
protected:
    // The event ends with this call, so a getter used afterwards cannot lean on it. The payload is
    // a member and outlives both.
    void Drag()
    {
        QDragMoveEvent event({10, 20}, Qt::CopyAction, &m_payload, Qt::LeftButton, {});
        m_hit.Init(&event);
    }

    CWzHitTestInfoImpl& m_hit = *Input().GetHitTestInfoImpl();
    QMimeData m_payload;
};
} // namespace

TEST_F(HitTestInfo, KeepsWhatAnEventDoesNotCarryAndResetsWhatBelongsToOne)
{
    MoveToPixel({30, 40});
    QWheelEvent wheel({30, 40}, {}, {}, {-240, 0}, {}, {}, Qt::NoScrollPhase, false);
    m_hit.Init(&wheel);
    EXPECT_EQ(m_hit.GetWheelDelta(), -240);
    EXPECT_EQ(m_hit.GetWheelOrientation(), Qt::Horizontal);
    m_hit.SkipKeyboardInput();

    // A key event has no position or wheel data: the pixel from the earlier move stays, while the
    // delta of -240 and the skip flag must be gone.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, {});
    m_hit.Init(&release);
    EXPECT_EQ(m_hit.GetMousePosition(), OdGsDCPoint(30, 40));
    EXPECT_EQ(m_hit.GetWheelDelta(), 0);
    EXPECT_EQ(m_hit.GetModifierKeyClicked(), Qt::Key_Shift);
    EXPECT_FALSE(m_hit.GetSkipKeyboardInput());
    EXPECT_FALSE(m_hit.IsWzEvent());

    QTouchEvent withoutPoints(QEvent::TouchBegin);
    m_hit.Init(&withoutPoints);
    EXPECT_EQ(m_hit.GetMousePosition(), OdGsDCPoint(30, 40));
    EXPECT_EQ(m_hit.GetModifierKeyClicked(), 0);
    EXPECT_TRUE(m_hit.IsMouseOverActiveViewport());
}

TEST_F(HitTestInfo, DuringAMoveThePositionIsTheLivePointers)
{
    MoveToPixel({30, 40});
    // Moves the cursor without another Init, so a position remembered from the move would still
    // read (30, 40).
    QCursor::setPos(Canvas().mapToGlobal({70, 80}));
    EXPECT_EQ(m_hit.GetMousePosition(), OdGsDCPoint(70, 80));
}

TEST_F(HitTestInfo, APanHidesAPinchOfTheSameEvent)
{
    QPanGesture pan;
    pan.setOffset({7, -3});
    QPinchGesture pinch;
    pinch.setScaleFactor(2.0);
    // The fractions show that the centre is truncated: rounding would give (11, 21).
    pinch.setCenterPoint({10.9, 20.9});

    // The pinch comes first in the list, so the pan does not win by its place.
    QGestureEvent both({&pinch, &pan});
    m_hit.Init(&both);
    EXPECT_TRUE(m_hit.IsGesturePan());
    EXPECT_EQ(m_hit.GetGesturePanOffset(), OdGePoint2d(7, -3));

    QGestureEvent alone({&pinch});
    m_hit.Init(&alone);
    EXPECT_TRUE(m_hit.IsGesturePinch());
    EXPECT_EQ(m_hit.GetGesturePinchScaleFactor(), 2.0);
    EXPECT_EQ(m_hit.GetGesturePinchCenterPoint(), OdGsDCPoint(10, 20));
}

TEST_F(HitTestInfo, ReadsADragAndTrustsItsIdsOnlyFromThisProcess)
{
    const OdDbObjectId line = AddLine({}, {1, 0, 0});
    m_payload.setData("DATABASE", QByteArray::number(quint64(&Database())));
    m_payload.setData("ENTITIES", Streamed(QVariantList{quint64(static_cast<OdDbStub*>(line))}));
    m_payload.setData("BASE_POINT", Streamed(QVector<double>{1, 2, 3}));
    m_payload.setText("._dropgeometry");
    m_payload.setUrls({QUrl::fromLocalFile("/parts/door")});
    Drag();
    EXPECT_EQ(m_hit.GetDragDropDatabase(), &Database());
    EXPECT_THAT(m_hit.GetDragDropBasePoint(), IsAt({1, 2, 3}));
    EXPECT_EQ(m_hit.GetDragDropPath(), "/parts/door");

    // The payload still names the database, yet a drop reports none, while its ids still resolve.
    QDropEvent drop({5, 6}, Qt::CopyAction, &m_payload, {}, {});
    m_hit.Init(&drop);
    EXPECT_EQ(m_hit.GetDragDropDatabase(), nullptr);
    EXPECT_THAT(m_hit.GetDragDropEntities(), ElementsAre(line));

    m_payload.setData("DATABASE", "12345");
    Drag();
    EXPECT_EQ(m_hit.GetDragDropDatabase(), nullptr);
    EXPECT_THAT(m_hit.GetDragDropEntities(), IsEmpty());

    // Without a database, each id must still be an object of an open drawing; any other number is no object.
    m_payload.removeFormat("DATABASE");
    const auto address = quint64(static_cast<OdDbStub*>(line));
    // Bad ids become null ids in their own places and the repeated id stays, so the result lines
    // up with the sent list.
    m_payload.setData("ENTITIES", Streamed(QVariantList{address, address + 1, quint64(0x1000), address}));
    Drag();
    EXPECT_THAT(m_hit.GetDragDropEntities(), ElementsAre(line, OdDbObjectId(), OdDbObjectId(), line));
    EXPECT_THAT(m_hit.GetDragDropBasePoint(), IsAt({1, 2, 3}));
}

TEST_F(HitTestInfo, AMalformedDragYieldsNothing)
{
    m_payload.setText("._DROPGEOMETRY");
    // The last holds a list whose count Qt's own reader would believe.
    for (const QByteArray& bytes :
         {QByteArray("x"), Streamed(quint32(0xFFFFFFF0), 1.0, 2.0, 3.0),
          Streamed(quint32(2), QVariant(quint64(8)), quint32(QVariant::ULongLong), qint8(0)),
          Streamed(quint32(1), quint32(QMetaType::QByteArrayList), qint8(0), quint32(0x33340029))})
    {
        // The same bytes serve both formats: one byte is too short for a count, 0xFFFFFFF0
        // promises far more than the three doubles that follow, and the third entry breaks off
        // inside its second element.
        m_payload.setData("ENTITIES", bytes);
        m_payload.setData("BASE_POINT", bytes);
        Drag();
        EXPECT_THAT(m_hit.GetDragDropEntities(), IsEmpty());
        EXPECT_THAT(m_hit.GetDragDropBasePoint(), IsAt({0, 0, 0}));
        EXPECT_TRUE(m_hit.GetDragDropPath().isEmpty());
    }
}
