#include "kernel/WzView.h"

#include "sdk/db/views/OdDbViewport.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(CWzView, OdGsView)

OdGeMatrix3d CWzView::EyeToPaperSpace(const OdDbObjectId& viewportId)
{
    const OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject());
    if (!viewport || OdZero(viewport->viewHeight()))
        return {};
    // The eye origin of the sheet's own view is the middle of its picture, not of its frame.
    if (viewport->isOverall())
        return viewport->eyeToWorld() *
               OdGeMatrix3d::translation({viewport->viewCenter().x, viewport->viewCenter().y, 0.0});
    return OdGeMatrix3d::translation(viewport->centerPoint().asVector()) *
           OdGeMatrix3d::scaling(viewport->customScale());
}
