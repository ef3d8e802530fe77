#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/gs/OdGsDevice.h"
#include "sdk/gs/OdGsModel.h"

class OdDbLayout;
class OdDbViewport;
class OdGiContextForDbDatabase;

/// Remembers which layout a device shows, and makes the views for its viewports. It does not follow the database:
/// whoever holds it tells it of new viewports. It owns neither the device nor the Gi context, which must outlive it.
class OdGsLayoutHelper : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdGsLayoutHelper);

    OdDbObjectId layoutId() const { return m_layoutId; }
    /// The device's model, which may be null.
    OdGsModel* gsModel() const { return m_model; }

    void addView(OdGsView* view) { m_device->addView(view); }
    virtual bool eraseView(OdGsView* view) { return m_device->eraseView(view); }

protected:
    OdGsLayoutHelper(const OdDbObjectId& layoutId, OdGsDevice* device, OdGiContextForDbDatabase* context);

    /// Adds a view that shows a block through a viewport object.
    OdGsViewPtr addViewOf(const OdDbObjectId& viewportId, const OdDbObjectId& blockId);

private:
    OdDbObjectId m_layoutId;
    OdGsDevice* m_device;
    OdGiContextForDbDatabase* m_context;
    OdGsModelPtr m_model;
};

using OdGsLayoutHelperPtr = OdSmartPtr<OdGsLayoutHelper>;

/// The model layout: one view for each "*Active" viewport record, tiled over the device.
class OdGsModelLayoutHelper : public OdGsLayoutHelper
{
public:
    ODRX_DECLARE_MEMBERS(OdGsModelLayoutHelper);

    OdGsModelLayoutHelper(const OdDbLayout& layout, OdGsDevice* device, OdGiContextForDbDatabase* context);
};

/// A paper layout: first the view of the sheet, then one view of model space for each viewport on it.
/// Every view keeps the whole of its screen rectangle; placing that rectangle on the sheet is up to the device.
class OdGsPaperLayoutHelper : public OdGsLayoutHelper
{
public:
    ODRX_DECLARE_MEMBERS(OdGsPaperLayoutHelper);

    OdGsPaperLayoutHelper(const OdDbLayout& layout, OdGsDevice* device, OdGiContextForDbDatabase* context);

    OdGsViewPtr overallView() const { return m_overallView; }
    /// The view of a viewport that is off starts hidden.
    OdGsViewPtr addViewport(const OdDbViewport* viewport);
    /// Copies the camera, clipping, appearance and frozen layers of a viewport into a view.
    void initGsView(OdGsView* view, const OdDbViewport* viewport) const;
    bool eraseView(OdGsView* view) override;

private:
    OdGsViewPtr m_overallView;
};

using OdGsPaperLayoutHelperPtr = OdSmartPtr<OdGsPaperLayoutHelper>;

namespace OdDbGsManager
{
/// Fills the device with the views of a layout. Throws when the id is not that of a layout.
OdGsLayoutHelperPtr setupLayoutViews(const OdDbObjectId& layoutId, OdGsDevice* device,
                                     OdGiContextForDbDatabase* context);
} // namespace OdDbGsManager
