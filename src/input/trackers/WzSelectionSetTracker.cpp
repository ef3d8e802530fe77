/*
 * Decides from the event under the cursor whether the manager's selection sets are cleared.
 */
#include "input/trackers/WzSelectionSetTracker.h"

#include "input/trackers/WzTrackerAccess.h"
#include "kernel/WzIncrementalTimerHelper.h"

#include <algorithm>

void CWzSelectionSetTracker::Update(CWzTrackerContext* context, CWzHitTestInfo* hit)
{
    const CWzIncrementalTimerHelper timer(L"CWzSelectionSetTracker::Update");
    if (!wzIsUnderCursor(context, hit))
        return;
    const int event = hit->GetWzEventType();
    // Tested first, so that this event keeps the picks even in pan mode or with the middle button
    // down.
    if (event == WzEvent::kKeepPicks)
        return;
    if (hit->IsMouseWheel() || hit->IsMiddleButtonDown() || context->GetWzView()->IsPanMode() ||
        std::ranges::count(WzEvent::kDropPicks, event) != 0)
        wzManagerOf(*context).ClearSelectionSets();
}
