/*
 * Strokes the outline of a view, heavy for the active one and thin for the other tiles of the
 * model layout. A device with a single view gets no frame, nor does the sheet itself.
 */
#include "commands/trackers/WzViewportFrameTracker.h"

#include "kernel/WzColor.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzView.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr double kThinFrame = 1.0;
// A pen is centred on its path, so 2 of the 4 units fall inside the outline.
constexpr double kHeavyFrame = 4.0; ///< The painter's clip leaves little more than its inner half.
} // namespace

void CWzViewportFrameTracker::DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo*) const
{
    QPainter* painter = context->GetPainter();
    const CWzView* view = context->GetWzView();
    const CWzVectorizeDevice* device = view ? view->GetWzVectorizeDevice() : nullptr;
    if (!painter || !device || device->numViews() < 2 || view->IsPaperSpaceOverall())
        return;

    const bool isActive = context->IsForActiveView();
    // Outside the model layout only the active view gets past this point.
    if (!isActive && !device->GetWzDatabase()->IsModelLayoutActive())
        return;

    QPen pen(QColor::fromRgb(toQRgb(context->GetForeground())), isActive ? kHeavyFrame : kThinFrame);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->strokePath(view->GetViewportInternalRegion(), pen);
}
