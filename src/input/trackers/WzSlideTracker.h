#pragma once

#include "common/WzExport.h"
#include "kernel/WzTracker.h"
#include "sdk/ge/OdGeMatrix3d.h"

/// Paints the display device's slide over its view, and takes it down after a redraw, a regeneration or a move of the
/// camera.
class WZRENDER_EXPORT CWzSlideTracker : public CWzTracker
{
public:
    void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) override;
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;

private:
    OdGeMatrix3d m_viewingMatrix; ///< The identity while none has been captured.
};
