/*
 * Creates display devices and pictures for sibling libraries and measures the extents of entities.
 * Measuring takes one of two paths: it sums what the graphics nodes have cached, or it draws the
 * entities into a context that only calculates extents.
 */
#include "entry/WzRenderBaseGateImpl.h"

#include "devices/WzDisplayDeviceImpl.h"
#include "kernel/WzDocument.h"
#include "kernel/WzGsNode.h"
#include "kernel/WzUserIO.h"
#include "kernel/WzView.h"
#include "kernel/WzViewDrawInfo.h"
#include "sdk/db/OdDbEntity.h"
#include "views/extents/WzExtentsCalculationContext.h"
#include "views/view/WzPictureImpl.h"

#include <QScopeGuard>

namespace
{
// Large enough that the active area excludes nothing from the measurement.
constexpr double kUnbounded = 1e300;

// Entities without a graphics node are passed over without an error. An id that does not open ends
// the sum, and what was added before it stays in `extents`.
int AddCachedExtents(const OdDbObjectIdArray& ids, const CWzView* view, OdGeExtents3d& extents)
{
    for (const OdDbObjectId& id : ids)
    {
        const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        if (!entity)
            return kWzError;
        if (auto* node = static_cast<CWzGsNode*>(entity->gsNode()))
            extents.addExt(node->GetExtents(view));
    }
    return kWzNormal;
}

bool DrawEntities(const OdDbObjectIdArray& ids, const CWzViewDrawInfo& info, CWzViewDrawContext& context)
{
    context.BeginUpdate(info);
    // Ends the pass on every way out, including the early return below and an exception from
    // drawing.
    const auto endPass = qScopeGuard([&] { context.EndUpdate(); });
    for (const OdDbObjectId& id : ids)
    {
        const OdDbEntityPtr entity = id.openObject();
        if (!entity)
            return false;
        context.DrawObject(entity);
    }
    return true;
}

int AddDrawnExtents(const OdDbObjectIdArray& ids, const CWzView& view, OdGeExtents3d& extents)
{
    CWzViewDrawInfo info;
    info.InitializeFromWzView(&view);
    info.SetExtentsCalculationActive(true);
    info.SetInitialActiveAreaInViewCoordinates(
        {{-kUnbounded, -kUnbounded, -kUnbounded}, {kUnbounded, kUnbounded, kUnbounded}});

    CWzExtentsCalculationContext context(nullptr);
    if (!DrawEntities(ids, info, context))
        return kWzError;
    // Reached only when all entities were drawn, so an error adds nothing.
    extents.addExt(context.GetCalculatedExtents().GetExtents());
    return kWzNormal;
}
} // namespace

CWzRenderBaseGateImpl::CWzRenderBaseGateImpl()
{
    // Registration stores this object's address, so the object must stay where it was constructed.
    SetWzRenderBaseGate(this);
}

CWzDisplayDevice* CWzRenderBaseGateImpl::CreateWzDisplayDevice(CWzDocument* document, CWzDisplayContext* display)
{
    auto* device = new CWzDisplayDeviceImpl(document);
    device->SetDisplayContext(display);
    return device;
}

bool CWzRenderBaseGateImpl::GetTrackerPicture(CWzDisplayDevice* device, QImage& image, std::uint32_t)
{
    static_cast<CWzDisplayDeviceImpl*>(device)->GetTrackerPicture(image);
    return true;
}

CWzPicture* CWzRenderBaseGateImpl::CreatePicture(CWzGLPlatformContext*)
{
    return new CWzPictureImpl;
}

int CWzRenderBaseGateImpl::GetExtents(const OdDbObjectIdArray& ids, OdGeExtents3d& extents, bool fromCachedGraphics)
{
    // Reset first, so that the caller's earlier box is never enlarged.
    extents = {};
    const CWzDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return kWzError;

    const CWzView* view = document->GetActiveWzView();
    if (fromCachedGraphics)
        return AddCachedExtents(ids, view, extents);
    // Drawing needs a view to take its settings from, whereas the cached path accepts a null one.
    return view ? AddDrawnExtents(ids, *view, extents) : kWzError;
}
