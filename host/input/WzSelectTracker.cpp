/*
 * Selects with the left button: a click picks at its point, and a click that finds nothing leaves
 * a first corner for a box. That corner, kept in world coordinates, is the state shared by the
 * methods: Select finishes a box if it is set and picks otherwise, and DrawTracker draws only
 * while it is set. DoAction handles cancel and viewport changes before it judges the click, since
 * both may drop the corner.
 */
#include "host/input/WzSelectTracker.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzHitTestInfo.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{
// An alpha of 50 out of 255 keeps the entities under the box visible.
constexpr QRgb kWindowFill = qRgba(60, 120, 255, 50);
constexpr QRgb kCrossingFill = qRgba(60, 220, 90, 50);

QPoint PointerOf(const CWzHitTestInfo& hit)
{
    const OdGsDCPoint position = hit.GetMousePosition();
    return {position.x, position.y};
}

QPoint OnScreen(const CWzView& view, const OdGePoint3d& point)
{
    QPoint pixel;
    view.PointToSCS(point, pixel);
    return pixel;
}

/// A corner of a box moved into the part of the window that the view shows. A corner that lies there stays as it is.
OdGePoint3d IntoView(const CWzView& view, const QRectF& shown, const OdGePoint3d& corner)
{
    QPointF pixel;
    view.PointToSCS(corner, pixel);
    const QPointF within(std::clamp(pixel.x(), shown.left(), shown.right()),
                         std::clamp(pixel.y(), shown.top(), shown.bottom()));
    OdGePoint3d moved = corner;
    // A pixel has no depth, so it is taken back onto the plane through the target, square to the
    // view direction. With a shown width of 0 to 800, a corner at x 950 moves to 800.
    if (within != pixel)
        view.PointToWCS(within, OdGePlane(view.target(), view.viewDir()), moved);
    return moved;
}
} // namespace

void CWzSelectTracker::DoAction(CWzHitTestInfo* hit)
{
    if (hit->IsInsideCommand())
        return;

    if (hit->IsCancelPressed())
    {
        CWzSelectionSet& selection = *hit->GetWzDocument()->GetMainSelectionSet();
        // Escape goes one step at a time: with a box open it drops only the box, and the selection
        // is cleared by the next one.
        if (!std::exchange(m_firstCorner, {}) && selection.GetLength() > 0)
        {
            selection.Clear();
            GetWzSystemServices()->PrintMessage(QApplication::translate("CWzSelectTracker", "Selection cleared\n"));
        }
    }
    else if (hit->IsActiveViewChanged() || ActivateViewport(*hit))
        CancelBox();
    // The toolkit makes the second of two quick clicks a double click, which must end a box as any second click does.
    const bool isClick = hit->IsLeftButtonDown() || (hit->IsLeftButtonDoubleClick() && m_firstCorner);
    // The release after a plain click has hardly any travel, so the box stays open and waits for
    // the second click.
    if ((isClick && hit->IsMouseOverActiveViewport()) || (hit->IsLeftButtonUp() && HasBeenDragged(*hit)))
        Select(*hit);
}

// Returns true only if another viewport became active; the selection has then been emptied as
// well.
bool CWzSelectTracker::ActivateViewport(const CWzHitTestInfo& hit)
{
    CWzDocument& document = *hit.GetWzDocument();
    CWzDatabase& database = *document.GetWzDatabase();
    if (!(database.IsModelLayoutActive() ? hit.IsLeftButtonDown() : hit.IsLeftButtonDoubleClick()))
        return false;

    CWzDisplayDevice& device = *document.GetWzDisplayDevice();
    const CWzView* view = device.HitTest(hit.GetMousePosition());
    if (!view || view->IsActive())
        return false;
    database.setActiveViewportId(view->viewportObjectId());
    document.GetMainSelectionSet()->Clear();
    return true;
}

bool CWzSelectTracker::HasBeenDragged(const CWzHitTestInfo& hit) const
{
    if (!m_firstCorner)
        return false;
    // The corner is projected anew, so the travel is measured from where it appears now. At a
    // start distance of 10, a move of 6 across and 5 down counts as a drag with 11.
    const QPoint travel = PointerOf(hit) - OnScreen(*hit.GetWzDocument()->GetActiveWzView(), *m_firstCorner);
    return travel.manhattanLength() >= QApplication::startDragDistance();
}

void CWzSelectTracker::Select(const CWzHitTestInfo& hit)
{
    CWzDocument& document = *hit.GetWzDocument();
    const CWzView* view = document.GetActiveWzView();
    const OdGePoint3d point = document.GetWzInputPointManager()->GetPrimaryPoint();
    CWzSelectionSetImpl& selection = *document.GetMainSelectionSet()->ss_impl();
    // The mode is set on the document's shared selection, so it is switched off again at the end.
    selection.SetRemoveMode(hit.IsShiftPressed());
    selection.SetNestedEntSelect(hit.IsCtrlPressed());

    // Turns the pick box from screen size into a length in the drawing: at 20 pixels per unit, a
    // setting of 5 gives 0.25.
    const double pickBox = (view->getEyeToScreenMatrix().inverse() * OdGeVector3d(WzSettings().pickBox, 0, 0)).length();
    // The corner is cleared as it is read, so the box ends here whatever it finds.
    if (const auto corner = std::exchange(m_firstCorner, {}))
    {
        // The box is drawn only where the view shows the drawing, and what it shows elsewhere, in another tile or
        // beyond a viewport's frame or the window's edge, is not the user's to choose from this view.
        const QRectF shown = view->GetViewportInternalRegion().boundingRect();
        selection.SelectByBox(IntoView(*view, shown, *corner), IntoView(*view, shown, point), view, nullptr);
    }
    else if (!selection.SelectByPoint(point, pickBox, view, nullptr, true))
        m_firstCorner = point;

    // A click that has just opened a box has selected nothing yet, so there is no result to print.
    if (!m_firstCorner)
        selection.PrintResults(&GetWzSystemServices()->GetUserIO());
    selection.SetRemoveMode(false);
}

void CWzSelectTracker::DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    if (!m_firstCorner || !context->IsForActiveView())
        return;

    const QPoint first = OnScreen(*context->GetWzView(), *m_firstCorner);
    const QPoint second = PointerOf(*hit);
    // With the first corner at x 300, a pointer at 200 makes a crossing; one at 300 or beyond
    // makes a window.
    const bool isCrossing = second.x() < first.x();
    QPainter& painter = *context->GetPainter();
    painter.setPen(QPen(QColor(toQRgb(context->GetForeground())), 0.0, isCrossing ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(QColor::fromRgba(isCrossing ? kCrossingFill : kWindowFill));
    painter.drawRect(QRectF(first, second).normalized());
}
