#include "views/protocol/WzAbstractViewportPE.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzUtils.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/ge/OdGeBoundBlock3d.h"
#include "views/WzViewImpl.h"

ODRX_DEFINE_HOSTED_ABSTRACT_MEMBERS(CWzAbstractViewportPE, OdDbAbstractViewportDataForDbViewport)
ODRX_DEFINE_HOSTED_ABSTRACT_MEMBERS(CWzAbstractViewportTableRecordPE, OdDbAbstractViewportDataForDbVpTabRec)
ODRX_DEFINE_HOSTED_ABSTRACT_MEMBERS(CWzAbstractViewTableRecordPE, OdDbAbstractViewportDataForDbViewTabRec)

namespace
{
/// The view that shows an object of the given class, or null. Throws unless the object is in a kernel database.
template <class Viewport>
CWzViewImplPtr ViewShowing(const OdRxObject* object)
{
    const auto* viewport = dynamic_cast<const Viewport*>(object);
    if (!viewport)
        throw OdError_NotThatKindOfClass();
    if (!viewport->database())
        throw OdError(eNoDatabase);
    return CWzDatabasePtr(viewport->database())->GetWzView(viewport->objectId());
}
} // namespace

bool CWzAbstractViewportPE::viewExtents(const OdRxObject* viewport, OdGeBoundBlock3d& extents) const
{
    return getExtentsImpl(viewport, extents, false);
}

bool CWzAbstractViewportPE::getExtentsImpl(const OdRxObject* viewport, OdGeBoundBlock3d& extents, bool plot) const
{
    const CWzViewImplPtr view = ViewShowing<OdDbViewport>(viewport);
    if (!view)
        return plot ? plotExtents(viewport, extents, false, true)
                    : OdDbAbstractViewportDataForDbViewport::viewExtents(viewport, extents);

    OdGeExtents3d box = CWzViewportSnapShot::ViewablePart(view->GetRealExtentsImpl(plot, nullptr));
    if (!CWzViewportSnapShot::IsViewExtentsValid(box))
        box = view->GetLimits();
    box.transformBy(worldToEye(viewport));
    extents.set(box.minPoint(), box.maxPoint());
    return true;
}

bool CWzAbstractViewportPE::plotExtents(const OdRxObject* viewport, OdGeBoundBlock3d& extents) const
{
    if (!getExtentsImpl(viewport, extents, true))
        return false;

    const auto* entity = dynamic_cast<const OdDbViewport*>(viewport);
    bool hasSomethingToPlot = true;
    if (!oddbExtendPlotExtentsForOverallViewport(this, viewport, entity, extents, hasSomethingToPlot))
        return false;
    if (!hasSomethingToPlot)
    {
        const CWzViewImplPtr view = ViewShowing<OdDbViewport>(viewport);
        oddbAbstractViewportDataForDbViewportSetLimits(entity, extents, view ? view->viewingMatrix() : OdGeMatrix3d());
    }
    return true;
}

bool CWzAbstractViewportTableRecordPE::viewExtents(const OdRxObject* record, OdGeBoundBlock3d& extents) const
{
    const CWzViewImplPtr view = ViewShowing<OdDbViewportTableRecord>(record);
    if (!view)
        return OdDbAbstractViewportDataForDbVpTabRec::viewExtents(record, extents);

    const OdGeExtents3d drawn = view->GetRealExtents();
    OdGeExtents3d inEye;
    CWzUtils::TransformExtents(drawn.isValidExtents() ? drawn : view->GetLimits(), inEye, view->viewingMatrix());
    extents.set(inEye.minPoint(), inEye.maxPoint());
    return true;
}
