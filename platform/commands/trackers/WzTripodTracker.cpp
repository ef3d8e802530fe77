/*
 * Decides whether a view shows a UCS icon and which one, and leaves the painting to the gate. The
 * viewport object behind the view says whether the icon is wanted. A sheet gets the paper icon,
 * other views the model icon along the axes of their own UCS.
 */
#include "commands/trackers/WzTripodTracker.h"

#include "commands/WzRenderBaseGate.h"
#include "kernel/WzColor.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbObject.h"
#include "sdk/gs/OdDbAbstractViewportData.h"

#include <QColor>

namespace
{
// Middle tones, which read on a black screen and on white paper alike.
constexpr QRgb kXAxisColor = qRgb(225, 70, 70);
constexpr QRgb kYAxisColor = qRgb(60, 175, 75);
constexpr QRgb kZAxisColor = qRgb(80, 130, 245);
constexpr double kPenWidth = 1.0;
constexpr double kIconScale = 0.7;
} // namespace

void CWzTripodTracker::DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    const CWzView* view = context->GetWzView();
    const OdDbObjectPtr viewport = view->viewportObjectId().openObject();
    const OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::cast(viewport);
    CWzRenderBaseGate* gate = GetWzRenderBaseGate();
    // The data is null when the viewport object does not offer it, so this is tested before the
    // object is asked about the icon.
    if (!gate || !data || !data->isUcsIconVisible(viewport))
        return;

    const QColor foreground(toQRgb(context->GetForeground()));
    if (view->IsPaperSpaceOverall())
    {
        // The sheet loses its icon while another view is active, and returns either way, so it
        // never gets a model icon.
        if (context->IsForActiveView())
            gate->DrawPaperTripod(context, hit, kXAxisColor, kYAxisColor, kZAxisColor, foreground, kPenWidth);
        return;
    }

    // While the sheet is being edited, its viewports are only pictures on it.
    CWzVectorizeDevice& device = *context->GetWzView()->GetWzVectorizeDevice();
    if (device.GetActiveWzView() == device.GetPaperSpaceOverallView())
        return;

    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    OdAbstractViewPEPtr(view)->getUcs(view, origin, xAxis, yAxis);
    // The UCS supplies only two axes. Their cross product gives the third, right-handed: (1,0,0)
    // and (0,1,0) make (0,0,1).
    gate->DrawModelTripod(context, hit, xAxis, yAxis, xAxis.crossProduct(yAxis), origin, kXAxisColor, kYAxisColor,
                          kZAxisColor, foreground, kPenWidth, true, kIconScale);
}
