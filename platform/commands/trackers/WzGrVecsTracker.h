#pragma once

#include "kernel/WzTracker.h"
#include "kernel/WzViewReactor.h"
#include "sdk/ge/OdGePoint3d.h"

#include <vector>

/// Temporary lines that a program has put on the screen. They last until the next redraw, or until their view changes.
class CWzGrVecsTracker : public CWzTracker, public CWzViewReactor
{
public:
    CWzGrVecsTracker() : CWzTracker("CWzGrVecsTracker") {}

    /// A null view stands for all views, and a colour index outside the palette for the foreground.
    /// Highlighted lines are dashed.
    void AddVector(const CWzView* view, int colorIndex, const OdGePoint3d& from, const OdGePoint3d& to, int highlight);
    void RemoveVectors(const CWzView* view);

    void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) override;
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;
    void OnWorldToEyeChanged(const CWzView* view) override { RemoveVectors(view); }

private:
    struct Vector
    {
        const CWzView* view;
        int colorIndex;
        OdGePoint3d from;
        OdGePoint3d to;
        bool isHighlighted;
    };

    std::vector<Vector> m_vectors;
};
