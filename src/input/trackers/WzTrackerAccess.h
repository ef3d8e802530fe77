/// What the library's own trackers know beyond the kernel's interfaces.
#pragma once

#include "input/manager/WzInputPointManagerImpl.h"
#include "kernel/WzDocument.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"

/// Every input point manager derives from the library's.
inline CWzInputPointManagerImpl& wzManagerOf(CWzTrackerContext& context)
{
    return static_cast<CWzInputPointManagerImpl&>(*context.GetWzInputPointManager());
}

/// Null while the document has none.
inline CWzInputPointManagerImpl* wzManagerOf(const CWzDocument& document)
{
    return static_cast<CWzInputPointManagerImpl*>(document.GetWzInputPointManager());
}

/// Whether the call is for the active view, and the cursor is in it.
inline bool wzIsUnderCursor(const CWzTrackerContext* context, const CWzHitTestInfo* hit)
{
    return context && hit && context->GetWzView() && context->IsForActiveView() && hit->IsMouseOverActiveViewport();
}
