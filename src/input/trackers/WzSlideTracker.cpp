/*
 * Update watches the active view and clears the device's slide once the view is redrawn,
 * regenerated or moved, while DrawTracker stretches the slide over the view it belongs to. The
 * stored viewing matrix is the baseline for noticing a move.
 */
#include "input/trackers/WzSlideTracker.h"

#include "common/WzCustomEvent.h"
#include "kernel/WzColor.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzExtendedRasterPE.h"
#include "kernel/WzHitTestInfo.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"
#include "sdk/gi/OdGiRasterImage.h"

namespace
{
/// The view's area less its outermost pixel on each side.
QRect InnerRect(const CWzView& view)
{
    // The corners may come in either order. (0, 600) and (800, 0) give a rectangle at (1, 1) of
    // 799 by 599.
    OdGsDCPoint a;
    OdGsDCPoint b;
    view.screenRect(a, b);
    return {std::min(a.x, b.x) + 1, std::min(a.y, b.y) + 1, std::abs(a.x - b.x) - 1, std::abs(a.y - b.y) - 1};
}
} // namespace

void CWzSlideTracker::Update(CWzTrackerContext*, CWzHitTestInfo* hit)
{
    const CWzDocument* document = hit->GetWzDocument();
    const CWzView* view = document ? document->GetActiveWzView() : nullptr;
    if (!view)
        return;

    // An empty baseline takes the current matrix, so the first update after a reset cannot count
    // as a move.
    const OdGeMatrix3d current = view->viewingMatrix();
    if (!m_viewingMatrix)
        m_viewingMatrix = current;
    const int event = hit->GetWzEventType();
    if (event == WzEvent::kRedrawFinished || event == WzEvent::kRegenFinished || *m_viewingMatrix != current)
    {
        document->GetWzDisplayDevice()->SetSlideImage(nullptr, nullptr);
        m_viewingMatrix.reset();
    }
}

void CWzSlideTracker::DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo*) const
{
    CWzView* view = nullptr;
    const OdSmartPtr<OdGiRasterImage> image = context->GetWzDocument()->GetWzDisplayDevice()->GetSlideImage(view);
    // A slide belongs to one view, and the others skip it. An image without width or height would
    // make the scale below divide by zero.
    if (!image || !view || view != context->GetWzView() || image->pixelWidth() == 0 || image->pixelHeight() == 0)
        return;

    const QRect target = InnerRect(*view);
    const QRectF source(0, 0, image->pixelWidth(), image->pixelHeight());
    // The right-hand factor applies first: the image is scaled to the target's size, then shifted
    // to its corner. Width and height scale separately, so the proportions may change.
    const CWzRasterDrawData data{.image = image,
                                 .painter = context->GetPainter(),
                                 .transform = OdGeMatrix3d::translation(OdGeVector3d(target.left(), target.top(), 0)) *
                                              OdGeMatrix3d::scaling(OdGeScale3d(target.width() / source.width(),
                                                                                target.height() / source.height(), 1)),
                                 .foreground = Qt::white,
                                 .background = QColor(toQRgb(context->GetBackground()))};
    OdSmartPtr<CWzExtendedRasterPE>(image)->DrawImageRect(data, source);
}
