/*
 * Update searches for the snap point at the cursor and lets Tab step through the candidates found
 * there. The first Tab takes a copy of the candidate list, and from then on m_cycleIndex names the
 * chosen one in it. Each later search may find another point, so Update sets the choice again
 * until the pointer leaves it, the candidates vanish, or the point is picked or cancelled.
 * DrawTracker paints centres and the marker, DrawDDTracker lights the geometry behind the chosen
 * candidate.
 */
#include "input/trackers/WzOsnapPointTracker.h"

#include "input/trackers/WzTrackerAccess.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzPixelStrokes.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUtils.h"
#include "kernel/WzVectorizeDevice.h"

#include <QPainter>

#include <algorithm>

namespace
{
bool IsSnapShown(CWzTrackerContext* context, const CWzHitTestInfo* hit)
{
    return wzIsUnderCursor(context, hit) && context->GetWzInputPointManager()->IsOsnapCalculationEnabled();
}
} // namespace

void CWzOsnapPointTracker::Update(CWzTrackerContext* context, CWzHitTestInfo* hit)
{
    if (!wzIsUnderCursor(context, hit))
        return;
    CWzInputPointManagerImpl& manager = wzManagerOf(*context);
    // A grip under the cursor takes precedence: no snap search is made, and Tab does nothing.
    if (manager.GetGripPoint())
        return;
    if (hit->IsKeyboardPressEvent() && hit->GetKey() == Qt::Key_Tab)
    {
        SwitchToNextOsnapPoint(*context);
        return;
    }
    // A choice is for the point being picked: the press takes it, Esc drops it, and the next point begins afresh.
    if (IsCycling() && (hit->IsLeftButtonDown() || hit->IsCancelPressed()))
        EndTabCycling();
    if (hit->IsLeftButtonDoubleClick() || manager.GetInputLevel() < CWzInputPointManagerImpl::kSnappingLevel)
        return;

    // Searches even during a cycle, because the checks below compare the choice with what is found
    // at the new position.
    manager.GetOsnapPoint(true);
    if (!IsCycling())
        return;
    // The user's choice holds while the pointer stays within the aperture of it; a search that waiting input cut
    // short says nothing about it.
    const CWzOsnapPointImpl& chosen = m_cycleCandidates[std::size_t(m_cycleIndex)];
    const bool isInReach = CWzUtils::IsPointInsidePointViewAperture(context->GetWzView(), manager.GetPrimaryPoint(),
                                                                    chosen.GetPoint(), WzSettings().aperture, true);
    // The cut-short test comes first, since an incomplete search could lack the candidates and end
    // the cycle wrongly.
    if (isInReach && (manager.IsOsnapSearchCutShort() || !CheckCyclingAbort(*context)))
        manager.SetOsnapPoint(&chosen);
    else
        EndTabCycling();
}

void CWzOsnapPointTracker::SwitchToNextOsnapPoint(CWzTrackerContext& context)
{
    CWzInputPointManagerImpl& manager = wzManagerOf(context);
    manager.ClearOtrackBasePoints();
    // Taken only when a cycle begins, so that further Tabs step through the same list in the same
    // order.
    if (!IsCycling())
        m_cycleCandidates = manager.GetSortedOsnapPoints(true);
    // With nothing to choose from, no cycle begins.
    if (m_cycleCandidates.empty())
        return;
    // Wraps around: with three candidates, index 2 is followed by 0.
    m_cycleIndex = (m_cycleIndex + 1) % int(m_cycleCandidates.size());
    manager.SetOsnapPoint(&m_cycleCandidates[std::size_t(m_cycleIndex)]);
}

// One match is enough to go on, be it the current point or any other found now. Points are
// compared with a tolerance, as they are calculated anew by each search.
bool CWzOsnapPointTracker::CheckCyclingAbort(CWzTrackerContext& context) const
{
    const auto isInCycle = [this](const CWzOsnapPoint& point) {
        return std::ranges::any_of(m_cycleCandidates, [&](const CWzOsnapPoint& candidate) {
            return candidate.IsEqualTo(point, OdGeContext::gTol.equalPoint());
        });
    };
    CWzInputPointManagerImpl& manager = wzManagerOf(context);
    const CWzOsnapPoint* current = manager.GetOsnapPoint(false);
    return !(current && isInCycle(*current)) && std::ranges::none_of(manager.GetSortedOsnapPoints(false), isInCycle);
}

// Index and list go together: an index left behind would read past the end of the emptied list.
void CWzOsnapPointTracker::EndTabCycling()
{
    m_cycleIndex = kNoCycle;
    m_cycleCandidates.clear();
}

void CWzOsnapPointTracker::DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    if (!IsSnapShown(context, hit))
        return;
    CWzInputPointManagerImpl& manager = wzManagerOf(*context);
    // Centres are shown even when no snap point is taken or the marker is switched off.
    for (const CWzOsnapPointNode& center : manager.GetOsnapCenterPoints())
    {
        OdGsDCPoint pixel;
        context->GetWzView()->PointToSCS(center.point, pixel);
        DrawCenter(pixel, *context);
    }

    const CWzOsnapPoint* point = manager.GetTakenOsnapPoint();
    if (point && WzSettings().osnapOptions.Has(OsnapOption::Marker))
        CWzOsnapPointImpl(*point).Draw(context, CWzOsnapPoint::GetOsnapColor());
}

// Draws a cross: with size 4 at (50, 50), the strokes run from (46, 50) to (54, 50) and from (50,
// 46) to (50, 54).
void CWzOsnapPointTracker::DrawCenter(const OdGsDCPoint& center, CWzTrackerContext& context)
{
    const int size = CWzOsnapPoint::GetCenterSize();
    QPainter& painter = *context.GetPainter();
    painter.setPen(QColor(toQRgb(CWzOsnapPoint::GetCenterColor(&context))));
    const QPoint pixel(center.x, center.y);
    wzDrawStroke(painter, pixel - QPoint(size, 0), pixel + QPoint(size, 0));
    wzDrawStroke(painter, pixel - QPoint(0, size), pixel + QPoint(0, size));
}

void CWzOsnapPointTracker::DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    if (!IsCycling() || !IsSnapShown(context, hit))
        return;
    // A candidate can carry two paths; one without objects is skipped.
    for (const bool first : {true, false})
    {
        const OdDbFullSubentPath& path = m_cycleCandidates[std::size_t(m_cycleIndex)].GetSubentPath(first);
        if (!path.objectIds().isEmpty())
            context->DrawDrawable(path, false, CWzViewDrawInfo::kNegativeHighlight);
    }
}

bool CWzOsnapPointTracker::CheckRegenAbort(const CWzInputPointManager*) const
{
    return GetWzSystemServices()->IsUserInterrupt();
}

void CWzOsnapPointTracker::OnWorldToEyeChanged(const CWzView* view)
{
    const CWzVectorizeDevice* device = view->GetWzVectorizeDevice();
    // The view leads to its document only through the device's database. If a link in that chain
    // is missing, there are no centres to clear.
    const CWzDocument* document =
        device ? GetWzSystemServices()->GetDocumentManager().GetDocument(device->GetWzDatabase()) : nullptr;
    if (CWzInputPointManagerImpl* manager = document ? wzManagerOf(*document) : nullptr)
        manager->GetCurrentInputContext()->ClearOsnapCenterPoints();
}
