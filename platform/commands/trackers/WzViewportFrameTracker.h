#pragma once

#include "kernel/WzTracker.h"

/// Shows where viewports end and which one is active: tiles get a frame when there are several, and the active
/// viewport, tile or not, a heavy one. A viewport on a sheet draws its own thin frame, as an entity.
class CWzViewportFrameTracker : public CWzTracker
{
public:
    CWzViewportFrameTracker() : CWzTracker("CWzViewportFrameTracker") {}

    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo*) const override;
};
