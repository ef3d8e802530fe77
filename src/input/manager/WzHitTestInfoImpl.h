#pragma once

#include "common/WzCustomEvent.h"
#include "kernel/WzHitTestInfo.h"

class CWzInputPointManagerImpl;
class CWzView;
class QDropEvent;
class QGestureEvent;
class QMimeData;

/// The record of the event that an input point manager is dispatching. The manager embeds it and refills it for every
/// event; it does nothing until it has been given a document.
class WZRENDER_EXPORT CWzHitTestInfoImpl : public CWzHitTestInfo
{
public:
    explicit CWzHitTestInfoImpl(CWzInputPointManagerImpl* manager) : m_manager(manager) {}

    void Init(QEvent* event);
    void Uninit();
    void SetDocument(CWzDocument* document) { m_document = document; }
    CWzDocument* GetWzDocument() const override { return m_document; }
    CWzInputPointManagerImpl* GetWzInputPointManager() const { return m_manager; }

    // The kind of event
    bool IsMouseEvent() const override { return m_type >= QEvent::MouseButtonPress && m_type <= QEvent::MouseMove; }
    bool IsDragEvent() const override { return m_type >= QEvent::DragEnter && m_type <= QEvent::DragLeave; }
    bool IsKeyboardPressEvent() const override { return m_type == QEvent::KeyPress; }
    bool IsKeyboardReleaseEvent() const override { return m_type == QEvent::KeyRelease; }
    bool IsMouseWheel() const override { return m_type == QEvent::Wheel; }
    bool IsGesture() const override { return m_type == QEvent::Gesture; }
    bool IsWzEvent() const override { return m_type >= WzEvent::kFirst && m_type <= WzEvent::kLast; }
    int GetWzEventType() const override { return m_customType; }
    bool IsActiveViewChanged() const override { return m_isActiveViewChanged; }
    /// A view has left its device. When it was the active one, the next event sees a change of the active view, even
    /// when the view that follows it takes its place in memory, as those of a newly shown layout do.
    void ForgetView(const CWzView* view)
    {
        if (view == m_activeView)
            m_activeView = nullptr;
    }

    // Mouse
    OdGsDCPoint GetMousePosition() const override;
    /// Whether the position is the real pointer's: not where a finger is, nor one that an application made up.
    bool IsPositionOfPointer() const { return m_isPositionOfPointer; }
    bool IsMouseOverActiveViewport() const override { return m_isOverActiveViewport && !m_isPointerAway; }
    /// Whether the pointer has left the window since its last event there. Until it comes back, its last position
    /// lies over no viewport, so that nothing is drawn at it.
    bool IsPointerAway() const { return m_isPointerAway; }
    void SetPointerAway() { m_isPointerAway = true; }
    bool IsMouseMoved() const override { return m_type == QEvent::MouseMove; }
    bool IsLeftMouseButtonPressed() const override { return IsPressed(Qt::LeftButton); }
    bool IsMiddleMouseButtonPressed() const override { return IsPressed(Qt::MiddleButton); }
    bool IsRightMouseButtonPressed() const override { return !IsGestureRunning() && IsPressed(Qt::RightButton); }
    bool IsLeftButtonDown() const override { return Is(QEvent::MouseButtonPress, Qt::LeftButton); }
    bool IsLeftButtonUp() const override { return Is(QEvent::MouseButtonRelease, Qt::LeftButton); }
    bool IsLeftButtonDoubleClick() const override { return Is(QEvent::MouseButtonDblClick, Qt::LeftButton); }
    bool IsMiddleButtonDown() const override { return Is(QEvent::MouseButtonPress, Qt::MiddleButton); }
    bool IsMiddleButtonUp() const override { return Is(QEvent::MouseButtonRelease, Qt::MiddleButton); }
    bool IsMiddleButtonDoubleClick() const override { return Is(QEvent::MouseButtonDblClick, Qt::MiddleButton); }
    bool IsRightButtonDown() const override { return IsRightButton(QEvent::MouseButtonPress); }
    bool IsRightButtonUp() const override { return IsRightButton(QEvent::MouseButtonRelease); }
    bool IsRightButtonDoubleClick() const override { return IsRightButton(QEvent::MouseButtonDblClick); }
    int GetWheelDelta() const override { return m_wheelDelta; }
    Qt::Orientation GetWheelOrientation() const override { return m_wheelOrientation; }

    // Keyboard
    bool IsShiftPressed() const override { return m_modifiers.testFlag(Qt::ShiftModifier); }
    bool IsCtrlPressed() const override { return m_modifiers.testFlag(Qt::ControlModifier); }
    bool IsAltPressed() const override { return m_modifiers.testFlag(Qt::AltModifier); }
    bool IsCancelPressed() const override { return IsKeyPress(Qt::Key_Escape); }
    bool IsSpacePressed() const override { return IsKeyPress(Qt::Key_Space); }
    bool IsArrowUpPressed() const override { return IsKeyPress(Qt::Key_Up); }
    bool IsArrowDownPressed() const override { return IsKeyPress(Qt::Key_Down); }
    int GetKey() const override { return m_key; }
    const CWzString& GetKeyText() const override { return m_keyText; }
    /// The modifier key that this event released, else 0.
    int GetModifierKeyClicked() const { return m_modifierKeyClicked; }

    // Gestures
    bool IsGesturePan() const override { return m_gestureKind == Qt::PanGesture; }
    bool IsGesturePinch() const override { return m_gestureKind == Qt::PinchGesture; }
    _GestureState GetGestureState() const override { return m_gestureState; }
    const OdGePoint2d& GetGesturePanOffset() const override { return m_panOffset; }
    double GetGesturePinchScaleFactor() const override { return m_pinchScaleFactor; }
    const OdGsDCPoint& GetGesturePinchCenterPoint() const override { return m_pinchCenter; }
    double GetGesturePinchRollAngle() const override { return m_pinchRotation; }
    double GetGestureSwipeAngle() const override { return m_swipeAngle; }

    // The continuous event
    bool IsContinuousEvent() const override { return m_type == WzEvent::kContinuous; }
    std::int32_t GetCountinousEventFlags() const { return m_continuousFlags; }
    const OdGePoint3d& GetCountinuousEventPoint() const { return m_continuousPoint; }

    // Drag and drop
    bool IsDragMoveEvent() const override { return m_type == QEvent::DragMove; }
    CWzDatabase* GetDragDropDatabase() const override { return m_drag.database; }
    const OdDbObjectIdArray& GetDragDropEntities() const override { return m_dragEntities; }
    const CWzString& GetDragDropPath() const override { return m_drag.path; }
    const OdGePoint3d& GetDragDropBasePoint() const override { return m_drag.basePoint; }
    Qt::DropAction GetDragDropAction() const { return m_drag.action; }

    // The document's state; all false without one
    bool IsInsideDragSelectSequence() const override;
    bool IsInsideDragDropSequence() const override;
    bool IsInsideLISP() const override;
    bool IsInsideCommand() const override;
    bool IsInsideSelect() const override;

    // What trackers tell the manager and the host. All but the skipped release last until the next event.
    void EnableSystemCursorGraphics() override { ++m_cursorGraphicsCount; }
    void DisableSystemCursorGraphics() override { --m_cursorGraphicsCount; }
    int SystemCursorDisableCount() const override { return m_cursorGraphicsCount; }
    void ClearCursorDisableCount() { m_cursorGraphicsCount = 0; }
    void SkipNextRightMouseButtonUpEvent() override { m_skipNextRightButtonUp = true; }
    bool GetSkipNextRightMouseButtonUpEvent() const { return m_skipNextRightButtonUp; }
    void SetSkipNextRightMouseButtonUpEvent(bool skip) { m_skipNextRightButtonUp = skip; }
    void SkipKeyboardInput() override { m_skipKeyboardInput = true; }
    bool GetSkipKeyboardInput() const { return m_skipKeyboardInput; }
    void SetSkipKeyboardInput(bool skip) { m_skipKeyboardInput = skip; }

private:
    struct Drag
    {
        CWzDatabase* database = nullptr;
        CWzString path;
        OdGePoint3d basePoint;
        Qt::DropAction action = Qt::IgnoreAction;
    };

    bool Is(QEvent::Type type, Qt::MouseButton button) const { return m_type == type && m_button == button; }
    bool IsPressed(Qt::MouseButton button) const { return m_button == button || m_buttons.testFlag(button); }
    bool IsKeyPress(Qt::Key key) const { return IsKeyboardPressEvent() && m_key == key; }
    /// A touch screen reports a held finger as the right button, which must not count during a gesture.
    bool IsGestureRunning() const { return m_gestureState == kGestureStarted || m_gestureState == kGestureUpdated; }
    bool IsRightButton(QEvent::Type type) const { return Is(type, Qt::RightButton) && !IsGestureRunning(); }

    void ReadGesture(const QGestureEvent& event);
    void ReadInput(const QEvent& event);
    void ReadContinuousEvent(const QEvent& event);
    void ReadPayload(const QMimeData& payload);
    void SetPosition(const QPoint& position) const { m_position = {position.x(), position.y()}; }
    /// A position that an event brings; the pointer is back in the window.
    void TakePosition(const QPoint& position)
    {
        SetPosition(position);
        m_isPointerAway = false;
    }

    CWzInputPointManagerImpl* const m_manager;
    CWzDocument* m_document = nullptr;
    const CWzView* m_activeView = nullptr; ///< Only compared; null once it has gone.
    bool m_isActiveViewChanged = false;
    QEvent::Type m_type = QEvent::None;
    int m_customType = 0;

    Qt::MouseButton m_button = Qt::NoButton;
    Qt::MouseButtons m_buttons;
    mutable OdGsDCPoint m_position;
    bool m_isPositionOfPointer = true;
    bool m_isOverActiveViewport = false;
    bool m_isPointerAway = false;
    int m_wheelDelta = 0;
    Qt::Orientation m_wheelOrientation = Qt::Vertical;

    Qt::KeyboardModifiers m_modifiers;
    int m_key = 0;
    CWzString m_keyText;
    int m_modifierKeyClicked = 0;

    int m_gestureKind = 0; ///< A `Qt::GestureType`, or 0 for none.
    _GestureState m_gestureState = kNoGesture;
    OdGePoint2d m_panOffset;
    double m_pinchScaleFactor = 0.0;
    OdGsDCPoint m_pinchCenter;
    double m_pinchRotation = 0.0;
    double m_swipeAngle = 0.0;

    std::int32_t m_continuousFlags = 0;
    OdGePoint3d m_continuousPoint;
    Drag m_drag;
    OdDbObjectIdArray m_dragEntities; ///< Outlives the drag move, so that the drop can use it.

    int m_cursorGraphicsCount = 0;
    bool m_skipNextRightButtonUp = false;
    bool m_skipKeyboardInput = false;
};
