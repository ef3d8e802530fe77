#pragma once

#include "common/WzExport.h"
#include "kernel/WzTracker.h"

/// Empties the manager's working selection sets while the view moves, so that no pick outlives the view it was made in.
class WZRENDER_EXPORT CWzSelectionSetTracker : public CWzTracker
{
public:
    CWzSelectionSetTracker() : CWzTracker("CWzSelectionSetTracker") {}

    void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) override;
};
