/*
 * Turns a layout into views on a device. `setupLayoutViews` opens the layout, gives the device its
 * context and builds the helper for model or paper space, whose constructor makes the views
 * through `addViewOf`. Those views share the single model that the base constructor obtained, or
 * go without one when the context does not use Gs models.
 */
#include "sdk/gs/OdGsLayoutHelper.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/gi/OdGiContextForDbDatabase.h"
#include "sdk/gs/OdAbstractViewPE.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdGsLayoutHelper, OdRxObject)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdGsModelLayoutHelper, OdGsLayoutHelper)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdGsPaperLayoutHelper, OdGsLayoutHelper)

OdGsLayoutHelper::OdGsLayoutHelper(const OdDbObjectId& layoutId, OdGsDevice* device, OdGiContextForDbDatabase* context)
    : m_layoutId(layoutId), m_device(device), m_context(context),
      m_model(context->useGsModel() ? device->createModel() : nullptr)
{
}

OdGsViewPtr OdGsLayoutHelper::addViewOf(const OdDbObjectId& viewportId, const OdDbObjectId& blockId)
{
    // Filled before the view exists, because `createView` takes the viewport's identity as an
    // argument.
    OdGsClientViewInfo info;
    m_context->fillGsClientViewInfo(viewportId, info);

    const OdGsViewPtr view = m_device->createView(&info, true);
    OdAbstractViewPEPtr(view)->setView(view, viewportId.safeOpenObject());
    view->add(blockId.safeOpenObject(), m_model);
    view->setViewportBorderVisibility(false);
    // The device receives the view last, when its camera is set and it already holds its block.
    addView(view);
    return view;
}

OdGsModelLayoutHelper::OdGsModelLayoutHelper(const OdDbLayout& layout, OdGsDevice* device,
                                             OdGiContextForDbDatabase* context)
    : OdGsLayoutHelper(layout.objectId(), device, context)
{
    for (const OdDbObjectId& viewportId : layout.getViewportArray())
        addViewOf(viewportId, layout.getBlockTableRecordId());
}

OdGsPaperLayoutHelper::OdGsPaperLayoutHelper(const OdDbLayout& layout, OdGsDevice* device,
                                             OdGiContextForDbDatabase* context)
    : OdGsLayoutHelper(layout.objectId(), device, context)
{
    // The overall viewport shows the layout's own block and is added first, so the sheet precedes
    // the viewports on it. The loop skips its id, which would otherwise get a second view, of
    // model space.
    const OdDbObjectId overallId = layout.overallVportId();
    m_overallView = addViewOf(overallId, layout.getBlockTableRecordId());

    for (const OdDbObjectId& viewportId : layout.getViewportArray())
        if (viewportId != overallId)
            addViewport(OdDbViewportPtr(viewportId.safeOpenObject()));
}

OdGsViewPtr OdGsPaperLayoutHelper::addViewport(const OdDbViewport* viewport)
{
    const OdGsViewPtr view = addViewOf(viewport->objectId(), viewport->database()->getModelSpaceId());
    if (!viewport->isOn())
        view->hide();
    return view;
}

void OdGsPaperLayoutHelper::initGsView(OdGsView* view, const OdDbViewport* viewport) const
{
    OdAbstractViewPEPtr(view)->setView(view, viewport);
}

bool OdGsPaperLayoutHelper::eraseView(OdGsView* view)
{
    // Holds a reference across the call: releasing `m_overallView` could otherwise drop the last
    // one before the base class passes the view to the device.
    const OdGsViewPtr erased = view;
    if (erased == m_overallView)
        m_overallView.release();
    return OdGsLayoutHelper::eraseView(erased);
}

OdGsLayoutHelperPtr OdDbGsManager::setupLayoutViews(const OdDbObjectId& layoutId, OdGsDevice* device,
                                                    OdGiContextForDbDatabase* context)
{
    const OdDbLayoutPtr layout = layoutId.safeOpenObject();
    // Must precede the helper, whose constructor already creates and fills the views.
    device->setUserGiContext(context);
    if (layout->modelType())
        return OdRxObjectImpl<OdGsModelLayoutHelper>::createObject(*layout, device, context);
    return OdRxObjectImpl<OdGsPaperLayoutHelper>::createObject(*layout, device, context);
}

void OdGiContextForDbDatabase::fillGsClientViewInfo(OdDbStub* viewportId, OdGsClientViewInfo& info) const
{
    // Paper viewports and model viewport records are unrelated classes, so both casts are tried.
    // If neither fits, the number stays as the caller left it, 0 in a fresh `info`, and
    // `viewportId` then becomes 0 instead of its default -1.
    const OdDbObjectPtr object = OdDbObjectId(viewportId).openObject();
    if (const OdDbViewportPtr viewport = OdDbViewport::cast(object))
        info.acadWindowId = viewport->number();
    else if (const OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(object))
        info.acadWindowId = record->number();
    info.viewportId = info.acadWindowId;
    info.viewportObjectId = viewportId;
}
