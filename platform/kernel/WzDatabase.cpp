/*
 * Answers questions that depend on which layout and viewport are current, and finds the on-screen
 * view that belongs to a viewport. The answers are worked out afresh on each call from the
 * database and its document's display device, so they follow a change of layout.
 */
#include "kernel/WzDatabase.h"

#include "kernel/WzDatabaseReactor.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzView.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"

ODRX_DEFINE_MEMBERS(CWzDatabase, OdDbDatabase)
ODRX_DEFINE_ABSTRACT_MEMBERS(CWzDatabaseReactor, OdDbDatabaseReactor)

OdDbObjectId CWzDatabase::GetActiveViewportId(const OdDbObjectId& layoutId) const
{
    // The null id takes the database's own active viewport; an id that does not open as a layout
    // gives the null id.
    if (layoutId.isNull())
        return activeViewportId();
    const OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
    return layout ? layout->activeViewportId() : OdDbObjectId::kNull;
}

OdDbObjectId CWzDatabase::GetActiveBlockId() const
{
    const OdDbLayoutPtr layout = currentLayoutId().openObject();
    const bool onSheet = layout && !IsModelLayoutActive() && layout->activeViewportId() == layout->overallVportId();
    return onSheet ? layout->getBlockTableRecordId() : getModelSpaceId();
}

CWzView* CWzDatabase::GetWzView(const OdDbObjectId& viewportId) const
{
    const CWzDocument* document = GetWzSystemServices()->GetDocumentManager().GetDocument(this);
    CWzDisplayDevice* device = document ? document->GetWzDisplayDevice() : nullptr;
    if (!device || viewportId.isNull())
        return nullptr;
    for (int index = 0; index < device->numViews(); ++index)
    {
        const CWzViewPtr view = CWzView::cast(device->viewAt(index));
        if (view && view->viewportObjectId() == viewportId)
            return view;
    }
    return nullptr;
}

const OdDbViewportSettings& CWzDatabase::GetActiveViewportSettings() const
{
    // The settings are a base that the opened object may or may not have, hence the dynamic cast.
    // The fallback record is created once and shared by all drawings.
    if (const auto* settings = dynamic_cast<const OdDbViewportSettings*>(activeViewportId().openObject().get()))
        return *settings;
    static const OdDbViewportTableRecordPtr defaults = OdDbViewportTableRecord::createObject();
    return *defaults;
}

void CWzDatabase::EndUpdate()
{
    // An end without a begin is dropped. Were the count to fall to -1, the next BeginUpdate would
    // only bring it to 0 and IsUpdating would stay false.
    if (m_updateDepth > 0)
        --m_updateDepth;
}
