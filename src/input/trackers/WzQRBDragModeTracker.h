#pragma once

#include "common/WzExport.h"
#include "kernel/WzTracker.h"
#include "sdk/ge/OdGePoint3d.h"

/// The rubber band that the host's programming interface can attach to the cursor. Its first point serves as the base
/// point of the running request.
class WZRENDER_EXPORT CWzQRBDragModeTracker : public CWzTracker
{
public:
    enum DragMode : int
    {
        kNoDrag = -1,
        // Without points
        kVerticalLine = 1,
        kHorizontalLine = 2,
        // With the first point
        kLineToPoint = 8,
        kCircleByRadius = 16,
        kCircleByDiameter = 32,
        kCircleByTwoPoints = 64,
        // With both
        kParallelLine = 4,
        kArc = 128,
    };

    /// Answers `kWzError`, and ends the dragging, for an unknown mode or for points that do not fit it.
    int SetDragMode(CWzInputPointManager* manager, int mode, const OdGePoint3d* first, const OdGePoint3d* second);

    void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) override;
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;

private:
    void ApplyBasePoint(CWzInputPointManager& manager) const;

    DragMode m_mode = kNoDrag;
    OdGePoint3d m_first;
    OdGePoint3d m_second;
};
