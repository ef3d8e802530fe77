#include "commands/trackers/WzPanZoomTracker.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzHitTestInfo.h"
#include "kernel/WzSettings.h"

#include <cmath>

namespace
{
constexpr double kZoomPerNotch = 1.25;
constexpr double kWheelDeltaPerNotch = 120.0;
constexpr double kOrbitRadiansPerPixel = 0.008;
/// How far the point under the pointer may drift in a zoom, by rounding alone.
constexpr double kSlipPixels = 0.5;

/// Moves the picture by so many pixels.
void Pan(CWzView& view, double right, double down)
{
    view.dolly(-right * view.fieldWidth() / std::abs(view.screenWidth()),
               down * view.fieldHeight() / std::abs(view.screenHeight()), 0.0);
}

/// Turns the drawing as on a turntable, so that what is upright in the world stays upright on the screen.
void Orbit(CWzView& view, double right, double down)
{
    const OdGeMatrix3d turn =
        OdGeMatrix3d::rotation(-right * kOrbitRadiansPerPixel, OdGeVector3d::kZAxis, view.target()) *
        OdGeMatrix3d::rotation(-down * kOrbitRadiansPerPixel, view.getEyeToWorldTransform().getCsXAxis(),
                               view.target());
    view.setView(turn * view.position(), view.target(), turn * view.upVector(), view.fieldWidth(), view.fieldHeight(),
                 view.isPerspective() ? OdGsView::kPerspective : OdGsView::kParallel);
}

/// Zooms so that what lies under a pixel stays there. Far out, where the view may not move its target as far as that
/// needs, it does not zoom at all, so that the point under the pointer never slips away.
void ZoomAt(CWzView& view, const OdGsDCPoint& pixel, double factor)
{
    const OdGePoint3d position = view.position();
    const OdGePoint3d target = view.target();
    const OdGeVector3d up = view.upVector();
    const double fieldWidth = view.fieldWidth();
    const double fieldHeight = view.fieldHeight();

    OdGePoint2d before;
    OdGePoint2d after;
    view.PointToView(pixel, before);
    view.zoom(factor);
    view.PointToView(pixel, after);
    const OdGePoint3d wanted =
        view.target() + view.getEyeToWorldTransform() * OdGeVector3d(before.x - after.x, before.y - after.y, 0.0);
    view.dolly(before.x - after.x, before.y - after.y, 0.0);

    const double slip = kSlipPixels * view.fieldWidth() / std::abs(view.screenWidth());
    if (view.target().distanceTo(wanted) > slip)
    {
        view.setView(position, target, up, fieldWidth, fieldHeight,
                     view.isPerspective() ? OdGsView::kPerspective : OdGsView::kParallel);
    }
}

/// The tiled viewport of the model that the pointer is over, so that the user moves what they look at. On a sheet the
/// active view moves, which is the sheet itself or the viewport that the user has entered.
CWzView& ViewUnderPointer(const CWzHitTestInfo& hit)
{
    CWzDocument& document = *hit.GetWzDocument();
    CWzView& active = *document.GetActiveWzView();
    if (!document.GetWzDatabase()->IsModelLayoutActive())
        return active;
    CWzView* tile = document.GetWzDisplayDevice()->HitTest(hit.GetMousePosition());
    return tile ? *tile : active;
}

void Navigate(CWzView& view, const CWzHitTestInfo& hit)
{
    if (hit.IsMouseWheel())
        ZoomAt(view, hit.GetMousePosition(), std::pow(kZoomPerNotch, hit.GetWheelDelta() / kWheelDeltaPerNotch));
    else if (!hit.IsGesture())
        view.ZoomExtentsWCS();
    else if (hit.IsGesturePinch())
        ZoomAt(view, hit.GetMousePosition(), hit.GetGesturePinchScaleFactor());
    else
        Pan(view, hit.GetGesturePanOffset().x, hit.GetGesturePanOffset().y);
}
} // namespace

bool CWzPanZoomTracker::IsEager(const CWzHitTestInfo* hit) const
{
    if (m_draggedView)
        return hit->IsMouseEvent();
    return (hit->IsMouseWheel() && hit->GetWheelOrientation() == Qt::Vertical) ||
           (hit->IsGesture() && (hit->IsGesturePan() || hit->IsGesturePinch())) ||
           (WzSettings().middleButtonPan && (hit->IsMiddleButtonDown() || hit->IsMiddleButtonDoubleClick()));
}

void CWzPanZoomTracker::DoAction(CWzHitTestInfo* hit)
{
    if (m_draggedView)
    {
        // The release is lost when it happens while the document takes no input.
        const bool isActiveViewChanged = hit->GetWzDocument()->GetActiveWzView() != m_activeViewAtBegin;
        if (hit->IsMiddleButtonUp() || !hit->IsMiddleMouseButtonPressed() || isActiveViewChanged)
            EndDrag();
        else
            Drag(hit->GetMousePosition());
        return;
    }

    CWzView& view = ViewUnderPointer(*hit);
    if (hit->IsMiddleButtonDown())
        BeginDrag(view, *hit);
    else
    {
        view.StartTransaction();
        Navigate(view, *hit);
        view.EndTransaction();
    }
}

void CWzPanZoomTracker::BeginDrag(CWzView& view, const CWzHitTestInfo& hit)
{
    const bool orbits = hit.IsShiftPressed() && !view.IsPaperSpaceOverall();
    m_draggedView = &view;
    m_activeViewAtBegin = hit.GetWzDocument()->GetActiveWzView();
    m_lastPosition = hit.GetMousePosition();
    view.StartTransaction();
    if (orbits)
        view.SetOrbitMode(true);
    else
        view.SetPanMode(true);
    if (QWidget* widget = hit.GetWzDocument()->GetViewWidget())
        widget->setCursor(orbits ? QCursor(Qt::SizeAllCursor) : GetActivePanCursor());
}

void CWzPanZoomTracker::Drag(const OdGsDCPoint& position)
{
    const int right = position.x - m_lastPosition.x;
    const int down = position.y - m_lastPosition.y;
    m_lastPosition = position;
    if (right == 0 && down == 0)
        return;

    if (m_draggedView->IsOrbitMode())
        Orbit(*m_draggedView, right, down);
    else
        Pan(*m_draggedView, right, down);
}

void CWzPanZoomTracker::EndDrag()
{
    const CWzViewPtr view = std::exchange(m_draggedView, nullptr);
    view->SetPanMode(false);
    view->SetOrbitMode(false);
    view->EndTransaction();
    // The short cuts of the drag leave a rough picture.
    view->invalidate();
}
