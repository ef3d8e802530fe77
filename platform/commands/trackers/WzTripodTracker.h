#pragma once

#include "kernel/WzTracker.h"

/// Shows the UCS icon in every viewport that asks for it. The rendering library paints it, through the gate.
class CWzTripodTracker : public CWzTracker
{
public:
    CWzTripodTracker() : CWzTracker("CWzTripodTracker") {}

    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;
};
