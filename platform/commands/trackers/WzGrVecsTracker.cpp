/*
 * Keeps a list of lines in world coordinates and paints them whenever the tracker is drawn. Their
 * ends are projected anew each time. Lines leave the list by view, through RemoveVectors, or all
 * at once, when Update meets either of two events.
 */
#include "commands/trackers/WzGrVecsTracker.h"

#include "kernel/WzColor.h"
#include "kernel/WzHitTestInfo.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzView.h"

#include <QPainter>

namespace
{
constexpr int kRedrawFinished = 1261;
constexpr int kRegenFinished = 1263;
constexpr int kLastColorIndex = 255;
} // namespace

void CWzGrVecsTracker::AddVector(const CWzView* view, int colorIndex, const OdGePoint3d& from, const OdGePoint3d& to,
                                 int highlight)
{
    m_vectors.push_back({view, colorIndex, from, to, highlight != 0});
}

void CWzGrVecsTracker::RemoveVectors(const CWzView* view)
{
    // Lines meant for all views hold null, so a change in one view does not remove them.
    std::erase_if(m_vectors, [view](const Vector& vector) { return vector.view == view; });
}

void CWzGrVecsTracker::Update(CWzTrackerContext*, CWzHitTestInfo* hit)
{
    if (hit->GetWzEventType() == kRedrawFinished || hit->GetWzEventType() == kRegenFinished)
        m_vectors.clear();
}

void CWzGrVecsTracker::DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo*) const
{
    const CWzView* view = context->GetWzView();
    for (const Vector& vector : m_vectors)
    {
        if (vector.view && vector.view != view)
            continue;
        // An index of -1 or 256 takes the foreground; the test also keeps the palette lookup
        // within 0 to 255.
        const bool isIndexed = vector.colorIndex >= 0 && vector.colorIndex <= kLastColorIndex;
        const std::uint32_t color =
            isIndexed ? view->GetWzVectorizeDevice()->GetPalette()[vector.colorIndex] : context->GetForeground();
        QPointF from;
        QPointF to;
        view->PointToSCS(vector.from, from);
        view->PointToSCS(vector.to, to);
        // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's transform.
        context->GetPainter()->setPen(
            QPen(QColor(toQRgb(color)), 0.0, vector.isHighlighted ? Qt::DashLine : Qt::SolidLine));
        context->GetPainter()->drawLine(from, to);
    }
}
