#pragma once

#include "kernel/WzString.h"
#include "sdk/db/OdDbObjectId.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/gs/OdGsDefs.h"

class CWzDatabase;
class CWzDocument;

/// The input event that is being dispatched, as trackers see it. What an event does not carry keeps the value of the
/// last event that did: during a key press, the position is that of the last mouse event.
class CWzHitTestInfo
{
public:
    enum _GestureState : int
    {
        kNoGesture = 0,
        kGestureStarted = 1,
        kGestureUpdated = 2,
        kGestureFinished = 3,
        kGestureCancelled = 4
    };

    virtual ~CWzHitTestInfo() = default;

    // The kind of event
    virtual bool IsMouseEvent() const = 0;
    virtual bool IsDragEvent() const = 0;
    virtual bool IsKeyboardPressEvent() const = 0;
    virtual bool IsKeyboardReleaseEvent() const = 0;
    virtual bool IsMouseWheel() const = 0;
    virtual bool IsGesture() const = 0;
    virtual bool IsGesturePan() const = 0;
    virtual bool IsGesturePinch() const = 0;
    virtual _GestureState GetGestureState() const = 0;
    virtual bool IsWzEvent() const = 0;
    /// That of the redraw request for an event that is not the library's own.
    virtual int GetWzEventType() const = 0;

    /// In the pixels of the document's widget. During a move it is where the pointer is now.
    virtual OdGsDCPoint GetMousePosition() const = 0;
    // Held, or the subject of the last mouse event
    virtual bool IsLeftMouseButtonPressed() const = 0;
    virtual bool IsMiddleMouseButtonPressed() const = 0;
    virtual bool IsRightMouseButtonPressed() const = 0;
    virtual bool IsShiftPressed() const = 0;
    virtual bool IsCtrlPressed() const = 0;
    virtual bool IsAltPressed() const = 0;
    virtual bool IsMouseMoved() const = 0;
    virtual bool IsLeftButtonDown() const = 0;
    virtual bool IsLeftButtonUp() const = 0;
    virtual bool IsMiddleButtonDown() const = 0;
    virtual bool IsMiddleButtonUp() const = 0;
    virtual bool IsRightButtonDown() const = 0;
    virtual bool IsRightButtonUp() const = 0;
    virtual bool IsMouseOverActiveViewport() const = 0;
    virtual int GetWheelDelta() const = 0;
    virtual Qt::Orientation GetWheelOrientation() const = 0;

    // Gestures; angles are in degrees
    virtual const OdGePoint2d& GetGesturePanOffset() const = 0;
    virtual double GetGesturePinchScaleFactor() const = 0;
    virtual const OdGsDCPoint& GetGesturePinchCenterPoint() const = 0;
    virtual double GetGesturePinchRollAngle() const = 0;
    virtual double GetGestureSwipeAngle() const = 0;

    virtual bool IsRightButtonDoubleClick() const = 0;
    virtual bool IsMiddleButtonDoubleClick() const = 0;
    virtual bool IsLeftButtonDoubleClick() const = 0;
    virtual bool IsInsideDragSelectSequence() const = 0;
    virtual bool IsInsideDragDropSequence() const = 0;
    virtual bool IsCancelPressed() const = 0;
    virtual bool IsSpacePressed() const = 0;
    virtual bool IsArrowUpPressed() const = 0;
    virtual bool IsArrowDownPressed() const = 0;
    /// A button or a drag has been held for a while.
    virtual bool IsContinuousEvent() const = 0;
    virtual bool IsInsideLISP() const = 0;
    virtual bool IsInsideCommand() const = 0;
    virtual bool IsInsideSelect() const = 0;
    virtual int GetKey() const = 0;
    virtual const CWzString& GetKeyText() const = 0;
    virtual CWzDocument* GetWzDocument() const = 0;

    // What trackers tell the manager and the host
    virtual void EnableSystemCursorGraphics() = 0;
    virtual void DisableSystemCursorGraphics() = 0;
    virtual int SystemCursorDisableCount() const = 0;
    virtual void SkipNextRightMouseButtonUpEvent() = 0;
    virtual void SkipKeyboardInput() = 0;

    virtual bool IsActiveViewChanged() const = 0;

    // What is being dragged; read during drag moves only
    virtual bool IsDragMoveEvent() const = 0;
    virtual CWzDatabase* GetDragDropDatabase() const = 0;
    virtual const OdDbObjectIdArray& GetDragDropEntities() const = 0;
    virtual const CWzString& GetDragDropPath() const = 0;
    virtual const OdGePoint3d& GetDragDropBasePoint() const = 0;
};
