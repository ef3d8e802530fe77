#include "devices/windows/WzWidgetImpl.h"

#include "devices/windows/WzCursorTips.h"
#include "input/manager/WzInputPointManagerImpl.h"
#include "kernel/WzDocument.h"
#include "kernel/WzSettings.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

template <class W>
CWzInputPointManagerImpl* TWidgetImpl<W>::GetWzInputPointManager() const
{
    const CWzDocument* document = GetWzDocument();
    return document ? static_cast<CWzInputPointManagerImpl*>(document->GetWzInputPointManager()) : nullptr;
}

template <class W>
bool TWidgetImpl<W>::ShowsActiveDocument() const
{
    return GetWzDocument() && GetWzDocument() == ACTIVE_DOCUMENT();
}

template <class W>
void TWidgetImpl<W>::UpdateTrackers(QEvent* event)
{
    if (CWzInputPointManager* manager = GetWzInputPointManager())
        manager->UpdateTrackers(event);
}

template <class W>
bool TWidgetImpl<W>::event(QEvent* event)
{
    CWzInputPointManagerImpl* manager = GetWzInputPointManager();
    WzCursorTips::HideStaleTip(manager);

    switch (event->type())
    {
    case QEvent::ToolTip:
        WzCursorTips::ShowSnapTip(manager);
        break;
    case QEvent::MouseMove:
    {
        // The tip tells of the band to where the pointer has come, which the move's own handling works out.
        const bool isHandled = W::event(event);
        WzCursorTips::HideStaleTip(manager);
        WzCursorTips::ShowDirectionTip(manager);
        return isHandled;
    }
    case QEvent::Gesture:
        return HandleTouch(event);
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        if (WzSettings().interfaceOptions.Has(InterfaceOption::TouchInput))
            return HandleTouch(event);
        break;
    case QEvent::KeyPress:
        // While a point is being picked, Tab belongs to the trackers and not to the focus chain.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && manager && manager->IsPending())
        {
            UpdateTrackers(event);
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return W::event(event);
}

template <class W>
bool TWidgetImpl<W>::HandleTouch(QEvent* event)
{
    const bool isHandled = W::event(event);
    if (!ShowsActiveDocument())
        return isHandled;
    UpdateTrackers(event);
    event->accept();
    return true;
}

template <class W>
void TWidgetImpl<W>::mousePressEvent(QMouseEvent* event)
{
    W::mousePressEvent(event);
    CWzInputPointManagerImpl* manager = GetWzInputPointManager();
    if (manager && event->button() == Qt::MiddleButton && event->modifiers() == Qt::NoModifier)
        manager->PreEnablePanCursor();
    UpdateTrackers(event);
    event->accept();
}

template <class W>
void TWidgetImpl<W>::mouseReleaseEvent(QMouseEvent* event)
{
    W::mouseReleaseEvent(event);
    UpdateTrackers(event);
    event->accept();
}

template <class W>
void TWidgetImpl<W>::mouseDoubleClickEvent(QMouseEvent* event)
{
    UpdateTrackers(event);
    event->accept();
}

template <class W>
void TWidgetImpl<W>::mouseMoveEvent(QMouseEvent* event)
{
    W::mouseMoveEvent(event);
    if (ShowsActiveDocument())
        UpdateTrackers(event);
}

template <class W>
void TWidgetImpl<W>::wheelEvent(QWheelEvent* event)
{
    W::wheelEvent(event);
    if (ShowsActiveDocument())
        UpdateTrackers(event);
}

template <class W>
void TWidgetImpl<W>::keyPressEvent(QKeyEvent* event)
{
    W::keyPressEvent(event);
    event->ignore();
}

template <class W>
void TWidgetImpl<W>::enterEvent(QEvent* event)
{
    W::enterEvent(event);
    // No tracker draws a cursor in the window of a background document.
    if (!ShowsActiveDocument())
        return W::setCursor(Qt::ArrowCursor);

    // The pointer may come back at the very place where it left, or a window may appear under a pointer at rest, and
    // then the toolkit sends no move. One is made up and sent to the widget, so that it takes the road of every move
    // and brings back the cursor, the marks and the direction tips at once.
    const auto* enter = dynamic_cast<const QEnterEvent*>(event);
    const QPoint position = enter ? enter->pos() : W::mapFromGlobal(QCursor::pos());
    QMouseEvent move(QEvent::MouseMove, position, W::mapToGlobal(position), Qt::NoButton,
                     QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(this, &move);
}

template <class W>
void TWidgetImpl<W>::leaveEvent(QEvent* event)
{
    W::leaveEvent(event);
    // Also for a background document, whose marks may be left from when it was the active one.
    if (CWzInputPointManagerImpl* manager = GetWzInputPointManager())
        manager->PointerLeft(event);
}

template class TWidgetImpl<QWidget>;
template class TWidgetImpl<QGLWidget>;
template class TWidgetImpl<QOpenGLWidget>;
