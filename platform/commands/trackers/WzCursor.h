#pragma once

#include "kernel/WzTracker.h"

/// The crosshair, which takes the place of the system's pointer over the active viewport. It has the pick box at its
/// centre unless a command is asking for a point.
class CWzCursor : public CWzTracker
{
public:
    CWzCursor() : CWzTracker("CWzCursor") {}

    void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) override;
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;

    /// For when the pointer leaves the window; its next event shows the crosshair again.
    void Hide() { m_isShown = false; }

private:
    bool m_isShown = false;
};
