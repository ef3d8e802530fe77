/*
 * Copies what one Qt event says into members that can be queried while the event is handled. Init
 * resets the values that belong to a single event, records the type, and then hands the event to
 * the gesture reader or the general reader, with further steps for continuous and drag events.
 * Values that it does not reset, such as modifiers and buttons, carry over from earlier events.
 * Drag payloads are decoded by helpers that look up addresses among the open documents. Uninit
 * lets go of the document, after which Init does nothing and the state queries answer false.
 */
#include "input/manager/WzHitTestInfoImpl.h"

#include "input/manager/WzInputEvents.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzView.h"

#include <QCursor>
#include <QDataStream>
#include <QGesture>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <array>
#include <type_traits>

namespace
{
constexpr char kDatabaseFormat[] = "DATABASE";
constexpr char kEntitiesFormat[] = "ENTITIES";
constexpr char kBasePointFormat[] = "BASE_POINT";
constexpr char kDropGeometryCommand[] = "._DROPGEOMETRY";

/// Whatever the element reader may read. Qt's reader of a variant believes the counts of the lists that it holds.
template <class Element>
bool MayRead(QDataStream& stream)
{
    if constexpr (!std::is_same_v<Element, QVariant>)
        return true;
    // Only whole numbers are written as the addresses of entities; other types mean that the payload is not ours.
    constexpr std::array<quint32, 4> kAddressTypes{QMetaType::ULongLong, QMetaType::LongLong, QMetaType::UInt,
                                                   QMetaType::Int};
    // Peeking leaves the stream where it is, so the variant's own reader still starts at the type
    // number. The byte order is copied because this second stream would otherwise use its default.
    QDataStream header(stream.device()->peek(sizeof(quint32)));
    header.setByteOrder(stream.byteOrder());
    quint32 type = QMetaType::UnknownType;
    header >> type;
    return header.status() == QDataStream::Ok && std::ranges::count(kAddressTypes, type) > 0;
}

/// A list in Qt's stream form; empty on any error. A drag may come from another process, so the count is believed
/// only as far as the bytes bear it out.
template <class Element>
std::vector<Element> ReadList(const QByteArray& bytes, qint64 leastElementSize)
{
    QDataStream stream(bytes);
    quint32 count = 0;
    stream >> count;
    // Tested before the vector is allocated, so a huge count costs no memory. With 24 bytes left
    // and elements of 8, a count of 3 passes and a count of 4 gives an empty list. Empty input
    // leaves the count at 0.
    if (count > stream.device()->bytesAvailable() / leastElementSize)
        return {};

    std::vector<Element> elements(count);
    for (Element& element : elements)
    {
        // One bad element discards the whole list, so callers never see a partly read one.
        if (!MayRead<Element>(stream) || (stream >> element).status() != QDataStream::Ok)
            return {};
    }
    return elements;
}

/// The id at an address in one of the open drawings; null for an address that names no object of theirs, since a
/// payload can come from any program.
OdDbObjectId FindOpenObject(quint64 address)
{
    for (const CWzDocument* document : GetWzSystemServices()->GetDocumentManager().GetDocuments())
    {
        if (const CWzDatabase* database = document->GetWzDatabase())
        {
            if (const OdDbObjectId id = database->idAtAddress(std::uintptr_t(address)); !id.isNull())
                return id;
        }
    }
    return {};
}

OdDbObjectIdArray ReadEntities(const QByteArray& bytes)
{
    // The type number and null flag that Qt writes before each variant's value, 5 bytes together.
    // It is a lower bound: 10 remaining bytes allow a count of 2 at most, though real values need
    // more.
    constexpr qint64 kVariantHeaderSize = sizeof(quint32) + sizeof(qint8);
    OdDbObjectIdArray ids;
    // An address that matches nothing still adds a null id, so the result is as long as the list
    // that was read.
    for (const QVariant& address : ReadList<QVariant>(bytes, kVariantHeaderSize))
        ids.append(FindOpenObject(address.toULongLong()));
    return ids;
}

// The address is only compared, never followed. Text that is not a number arrives here as 0, and
// that gives null even if some document has no database.
CWzDatabase* FindOpenDatabase(quint64 address)
{
    for (const CWzDocument* document : GetWzSystemServices()->GetDocumentManager().GetDocuments())
    {
        if (reinterpret_cast<quintptr>(document->GetWzDatabase()) == address)
            return document->GetWzDatabase();
    }
    return nullptr;
}

// Cuts towards zero instead of rounding as QPointF::toPoint does: (10.9, -0.5) becomes (10, 0).
QPoint Truncated(const QPointF& point)
{
    return {int(point.x()), int(point.y())};
}
} // namespace

// The type has to be stored before the readers run, since ReadInput switches on it, and the
// position has to be read before the viewport test at the end.
void CWzHitTestInfoImpl::Init(QEvent* event)
{
    if (!m_document)
        return;

    m_wheelDelta = 0;
    m_wheelOrientation = Qt::Vertical;
    m_modifierKeyClicked = 0;
    m_cursorGraphicsCount = 0;
    m_drag = {};
    m_type = event->type();
    m_customType = IsWzEvent() ? m_type : WzEvent::kRedrawRequest;

    const CWzView* view = m_document->GetActiveWzView();
    // The exchange stores the new view and yields the old one, so the flag is true only for the
    // first event after a change.
    m_isActiveViewChanged = std::exchange(m_activeView, view) != view;

    if (IsGesture() && !IsRightMouseButtonPressed())
        ReadGesture(static_cast<const QGestureEvent&>(*event));
    else
        ReadInput(*event);
    ReadContinuousEvent(*event);
    if (IsDragMoveEvent())
    {
        const auto& drag = static_cast<const QDropEvent&>(*event);
        if (drag.mimeData())
            ReadPayload(*drag.mimeData());
        m_drag.action = drag.dropAction();
    }

    // Without an active view the flag keeps its previous value.
    if (view)
    {
        m_isOverActiveViewport =
            view->IsPaperSpaceOverall() || view->pointInViewport(OdGePoint2d(m_position.x, m_position.y));
    }
    m_skipKeyboardInput = false;
}

// The entities are cleared here because they live outside m_drag and Init does not reset them.
void CWzHitTestInfoImpl::Uninit()
{
    m_dragEntities.clear();
    m_document = nullptr;
}

// Reads one gesture per event: pan goes before pinch, and pinch before swipe. The kind stays 0 if
// the event holds none of them.
void CWzHitTestInfoImpl::ReadGesture(const QGestureEvent& event)
{
    m_gestureKind = 0;
    // Looks up a gesture and, only if it is present, records its kind and state. The kind asked
    // for is what makes the casts below valid.
    const auto take = [&](Qt::GestureType kind) {
        const QGesture* gesture = event.gesture(kind);
        if (gesture)
        {
            m_gestureKind = kind;
            m_gestureState = _GestureState(gesture->state());
        }
        return gesture;
    };

    if (const auto* pan = static_cast<const QPanGesture*>(take(Qt::PanGesture)))
        m_panOffset = {pan->delta().x(), pan->delta().y()};
    else if (const auto* pinch = static_cast<const QPinchGesture*>(take(Qt::PinchGesture)))
    {
        const QPoint center = Truncated(pinch->centerPoint());
        m_pinchScaleFactor = pinch->scaleFactor();
        m_pinchCenter = {center.x(), center.y()};
        m_pinchRotation = pinch->rotationAngle();
    }
    else if (const auto* swipe = static_cast<const QSwipeGesture*>(take(Qt::SwipeGesture)))
        m_swipeAngle = swipe->swipeAngle();
}

// Each case casts to the event class that Qt uses for those types. Types not listed change
// nothing.
void CWzHitTestInfoImpl::ReadInput(const QEvent& event)
{
    switch (m_type)
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        m_modifiers = mouse.modifiers();
        m_buttons = mouse.buttons();
        m_button = mouse.button();
        // A finger on the screen comes as mouse events made up by the toolkit, and leaves the pointer where it is.
        m_isPositionOfPointer = mouse.source() == Qt::MouseEventNotSynthesized;
        TakePosition(mouse.pos());
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    {
        const auto& points = static_cast<const QTouchEvent&>(event).touchPoints();
        // Only the first finger counts. With the option off, or without touch points, the former
        // position stays.
        if (WzSettings().interfaceOptions.Has(InterfaceOption::TouchInput) && !points.isEmpty())
        {
            m_isPositionOfPointer = false;
            TakePosition(Truncated(points.front().pos()));
        }
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    {
        const auto& key = static_cast<const QKeyEvent&>(event);
        m_modifiers = key.modifiers();
        m_key = key.key();
        m_keyText = key.text();
        // Qt numbers Shift, Control, Meta and Alt consecutively, so the range covers exactly these
        // four. Init clears the value, so it is set only during the release itself.
        if (IsKeyboardReleaseEvent() && m_key >= Qt::Key_Shift && m_key <= Qt::Key_Alt)
            m_modifierKeyClicked = m_key;
        break;
    }
    case QEvent::Wheel:
    {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        const QPoint turn = wheel.angleDelta();
        // The larger turn decides the axis, and a tie counts as vertical. A turn of (30, -120)
        // gives a delta of -120, vertical.
        const bool isHorizontal = std::abs(turn.x()) > std::abs(turn.y());
        m_wheelDelta = isHorizontal ? turn.x() : turn.y();
        m_wheelOrientation = isHorizontal ? Qt::Horizontal : Qt::Vertical;
        m_modifiers = wheel.modifiers();
        m_isPositionOfPointer = true;
        TakePosition(wheel.position().toPoint());
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    {
        const auto& drop = static_cast<const QDropEvent&>(event);
        m_modifiers = drop.keyboardModifiers();
        m_buttons = drop.mouseButtons();
        m_isPositionOfPointer = true;
        TakePosition(drop.pos());
        break;
    }
    case QEvent::Leave:
    case QEvent::DragLeave:
        m_isPointerAway = true;
        break;
    default:
        break;
    }
}

// The flags fall back to 0 for any other event, while the point keeps its last value.
void CWzHitTestInfoImpl::ReadContinuousEvent(const QEvent& event)
{
    const auto* continuous = IsContinuousEvent() ? dynamic_cast<const CWzContinuousEvent*>(&event) : nullptr;
    m_continuousFlags = continuous ? continuous->GetFlags() : 0;
    if (continuous)
        m_continuousPoint = continuous->GetPoint();
}

// The database is resolved first, because a named database that is not open here makes the entity
// addresses meaningless. A payload that names no database may still bring entities.
void CWzHitTestInfoImpl::ReadPayload(const QMimeData& payload)
{
    const bool namesDatabase = payload.hasFormat(kDatabaseFormat);
    if (namesDatabase)
        m_drag.database = FindOpenDatabase(payload.data(kDatabaseFormat).toULongLong());

    // Ids are addresses, which mean nothing outside the process that wrote them.
    if (namesDatabase && !m_drag.database)
        m_dragEntities.clear();
    else if (payload.hasFormat(kEntitiesFormat))
        m_dragEntities = ReadEntities(payload.data(kEntitiesFormat));

    // A missing format yields empty data and so an empty list. With fewer than three numbers, the
    // base point stays as Init reset it.
    const std::vector<double> base = ReadList<double>(payload.data(kBasePointFormat), sizeof(double));
    if (base.size() >= 3)
        m_drag.basePoint = {base[0], base[1], base[2]};

    // File addresses are looked at only when the text is this command, in any case. Without a
    // local file first in the list, the path is empty.
    if (payload.text().compare(QLatin1String(kDropGeometryCommand), Qt::CaseInsensitive) == 0)
        m_drag.path = payload.urls().value(0).toLocalFile();
}

// For moves this asks for the pointer's place at the time of the call, so two calls during one
// event may differ. Touch positions and other events return the stored point.
OdGsDCPoint CWzHitTestInfoImpl::GetMousePosition() const
{
    // Moves queue up while a slow one is handled; the pointer itself is never behind.
    if ((IsMouseMoved() || IsDragMoveEvent()) && m_isPositionOfPointer && m_document && m_document->GetViewWidget())
        SetPosition(m_document->GetViewWidget()->mapFromGlobal(QCursor::pos()));
    return m_position;
}

// This query and those below read the document's state when called, not a copy taken by Init, so
// an answer can change while one event is handled.
bool CWzHitTestInfoImpl::IsInsideDragSelectSequence() const
{
    return m_document && m_document->State().insideDragSelectSequence;
}

bool CWzHitTestInfoImpl::IsInsideDragDropSequence() const
{
    return m_document && m_document->State().insideDragDropSequence;
}

bool CWzHitTestInfoImpl::IsInsideLISP() const
{
    return m_document && m_document->State().command.insideLisp;
}

bool CWzHitTestInfoImpl::IsInsideCommand() const
{
    return m_document && m_document->State().command.insideCommand;
}

bool CWzHitTestInfoImpl::IsInsideSelect() const
{
    return m_document && m_document->State().insideSelect;
}
