#pragma once

#include "common/WzExport.h"
#include "kernel/WzTracker.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <optional>

/// Paints the display device's slide over its view, and takes it down after a redraw, a regeneration or a move of the
/// camera.
class WZRENDER_EXPORT CWzSlideTracker : public CWzTracker
{
public:
    void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) override;
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;

private:
    /// The active view's viewing matrix as the last event found it. The identity is a matrix like any other: a plan
    /// view of the world that looks at its origin has it.
    std::optional<OdGeMatrix3d> m_viewingMatrix;
};
