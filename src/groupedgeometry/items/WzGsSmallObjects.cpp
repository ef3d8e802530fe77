#include "groupedgeometry/items/WzGsSmallObjects.h"

#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/chunks/WzGsChunk.h"
#include "groupedgeometry/items/WzGsSimpleItem.h"

namespace
{
// With a pixel 0.5 wide, a size of 0.3 becomes a point and 0.5 does not. The answer is whether the
// node has shown by then, so if the point did not count, the caller goes on to draw in full.
bool DrawAsPointIfTiny(CWzGsMetafileContext* context, double size, const OdGePoint3d& point)
{
    if (!(size > 0.0 && size < context->GetScreenPixelSize()))
        return false;
    context->DrawPoint(point, context->GetWzGsTraitsCalculator().GetEffectiveColor(), false);
    return wzIsNodeDrawn(context);
}
} // namespace

bool wzDrawSmallItem(const CWzGsSimpleItem& item, CWzGsMetafileContext* context, const OdGePoint3d& referencePoint)
{
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    if (item.GetSize() == 0.0)
        return true;
    if (info->IsExtentsCalculationActive())
        return false;
    // Culling comes before the selection test, so items outside the view are dropped in a
    // selection pass too.
    if (!context->CheckExtents(item.GetStoredExtents(), false))
        return true;
    if (info->IsInsideSelect())
        return false;
    const CWzCurrentDrawOrderScope order(context, item.GetDrawOrder());
    return wzDrawReducedNode(context) || DrawAsPointIfTiny(context, item.GetSize(), referencePoint);
}

bool wzDrawSmallChunk(const CWzGsChunk& chunk, CWzGsMetafileContext* context, const OdGePoint3d& referencePoint,
                      const CWzModifierTransformations* modifiers)
{
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    if (chunk.GetSize() == 0.0)
        return true;
    // Unlike an item, a chunk in a selection pass is not even culled here.
    if (info->IsInsideSelect() || info->IsExtentsCalculationActive())
        return false;
    if (wzDrawReducedNode(context))
        return true;
    // With modifiers, neither the chunk's own box nor one point could stand for all the instances,
    // so both tests are skipped.
    return !modifiers && (!context->CheckExtents(chunk.GetExtents(), false) ||
                          DrawAsPointIfTiny(context, chunk.GetSize(), referencePoint));
}

bool wzDrawReducedNode(CWzGsMetafileContext* context)
{
    const CWzNodeStatus* status = context->GetActiveNodeStatus();
    if (!status || !status->IsReducedToPointOrBox())
        return false;

    // The node's point and box are in model coordinates, and the context is in those of the geometry.
    const CWzGsGroupedGeometry* geometry = context->GetActiveGeometry();
    const OdGeMatrix3d& toGeometry = geometry ? geometry->GetModelToGeometryMatrix() : OdGeMatrix3d::kIdentity;
    const std::uint32_t color = context->GetWzGsTraitsCalculator().GetEffectiveColor();
    // The point takes precedence. The box is dereferenced without a test, which relies on a
    // reduced node having one of the two.
    if (status->GetOnlyPoint())
    {
        context->DrawPoint(toGeometry * *status->GetOnlyPoint(), color, false);
        return true;
    }
    OdGeExtents3d box = *status->GetOnlyBox();
    box.transformBy(toGeometry);
    context->DrawBox(box, color, false);
    return true;
}

bool wzIsNodeDrawn(const CWzGsMetafileContext* context)
{
    // Without an active node status the answer is false.
    const CWzNodeStatus* status = context->GetActiveNodeStatus();
    return status && status->IsDrawn();
}

bool wzIsHiddenByTraits(const CWzGsMetafileContext* context)
{
    return !context->GetViewDrawInfo()->IsExtentsCalculationActive() &&
           !context->GetWzGsViewGate().IsEffectivelyVisible();
}
