#include "commands/trackers/WzCursor.h"

#include "kernel/WzDocument.h"
#include "kernel/WzHitTestInfo.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzPixelStrokes.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"

#include <QPainter>

namespace
{
/// Pixels from the centre to the end of a hair that lies in the screen's plane.
constexpr double kHairLength = 30.0;

void DrawHair(QPainter& painter, const QPoint& center, const OdGeVector3d& eyeDirection, int gap)
{
    const QPointF direction(eyeDirection.x, -eyeDirection.y);
    const QPoint reach = (direction * kHairLength).toPoint();
    const QPoint start = (direction * gap).toPoint();
    if (reach.isNull())
        return;
    wzDrawStroke(painter, center + start, center + reach);
    wzDrawStroke(painter, center - start, center - reach);
}
} // namespace

void CWzCursor::Update(CWzTrackerContext* context, CWzHitTestInfo* hit)
{
    if (!hit->IsMouseEvent())
        return;
    m_isShown = true;

    // While the middle button navigates, the pointer's shape is that tracker's.
    QWidget* widget = context->GetWzDocument()->GetViewWidget();
    if (!widget || (hit->IsMiddleMouseButtonPressed() && !hit->IsMiddleButtonUp()))
        return;
    const Qt::CursorShape shape = hit->IsMouseOverActiveViewport() ? Qt::BlankCursor : Qt::ArrowCursor;
    if (widget->cursor().shape() != shape)
        widget->setCursor(shape);
}

void CWzCursor::DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    const CWzView& view = *context->GetWzView();
    if (!m_isShown || !context->IsForActiveView() || !hit->IsMouseOverActiveViewport() || view.IsPanMode() ||
        view.IsOrbitMode())
        return;

    // The pointer itself unless a snap has moved the cursor: after a zoom its world point is that of the old view.
    CWzInputPointManager& manager = *context->GetWzInputPointManager();
    QPoint center(hit->GetMousePosition().x, hit->GetMousePosition().y);
    if (!manager.GetCursorPoint().isEqualTo(manager.GetPrimaryPoint()))
        view.PointToSCS(manager.GetCursorPoint(), center);

    QPainter& painter = *context->GetPainter();
    painter.setPen(QColor(toQRgb(context->GetForeground())));
    painter.setBrush(Qt::NoBrush);
    const int pickBox = !hit->IsInsideCommand() || hit->IsInsideSelect() ? WzSettings().pickBox : 0;
    if (pickBox > 0)
        wzDrawFrame(painter, center - QPoint(pickBox, pickBox), center + QPoint(pickBox, pickBox));

    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    CWzInputPointManager::GetCursorSystem(&view, origin, xAxis, yAxis);
    for (const OdGeVector3d& axis : {xAxis, yAxis, xAxis.crossProduct(yAxis)})
        DrawHair(painter, center, view.getWorldToEyeTransform() * axis.normal(), pickBox);
}
