#pragma once

#include "kernel/WzTracker.h"
#include "kernel/WzView.h"

#include <QCursor>

/// Navigates the view under the pointer: the middle button pans, with Shift it orbits, its double click shows
/// everything, and the wheel zooms about the pointer. Two fingers pan and pinch. Each movement is one view transaction.
class CWzPanZoomTracker : public CWzTracker
{
public:
    CWzPanZoomTracker() : CWzTracker("CWzPanZoomTracker") {}

    bool IsEager(const CWzHitTestInfo* hit) const override;
    void DoAction(CWzHitTestInfo* hit) override;

    static QCursor GetActivePanCursor() { return Qt::ClosedHandCursor; }

private:
    void BeginDrag(CWzView& view, const CWzHitTestInfo& hit);
    void Drag(const OdGsDCPoint& position);
    void EndDrag();

    CWzViewPtr m_draggedView; ///< Set while the middle button is held.
    /// Only compared: a drag ends when the document turns to another view, as on a change of layout.
    const CWzView* m_activeViewAtBegin = nullptr;
    OdGsDCPoint m_lastPosition;
};
