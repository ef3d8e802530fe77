#pragma once

#include "kernel/WzTracker.h"
#include "sdk/ge/OdGePoint3d.h"

#include <optional>

class CWzDocument;

/// What the left button does between commands. A click on an entity selects it; one beside any starts a box, which a
/// second click or the end of a drag completes: a window to the right, a crossing to the left, each cut down to what
/// its view shows. Shift deselects, Ctrl reaches into blocks and solids, and Escape clears. A click in another tiled
/// viewport activates that one, and on a sheet a double click enters or leaves a viewport.
class CWzSelectTracker : public CWzTracker
{
public:
    CWzSelectTracker() : CWzTracker("CWzSelectTracker") {}

    void DoAction(CWzHitTestInfo* hit) override;
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;
    void CancelBox() { m_firstCorner.reset(); }

private:
    bool ActivateViewport(const CWzHitTestInfo& hit);
    bool HasBeenDragged(const CWzHitTestInfo& hit) const;
    void Select(const CWzHitTestInfo& hit);

    std::optional<OdGePoint3d> m_firstCorner;
};
