/*
 * Reads a UCS with its elevation from the active viewport and writes it to one viewport or to
 * those of a whole drawing. The form for a drawing relies on the one for a single viewport.
 */
#include "commands/WzCCSInfo.h"

#include "kernel/WzDatabase.h"
#include "sdk/db/views/OdDbViewTableRecord.h"

// Everything is reset first, so without usable view settings the defaults remain, not the values
// of an earlier call.
void CWzCCSInfo::Init(const CWzDatabase& database)
{
    *this = {};
    const OdDbObjectPtr viewport = database.GetActiveViewportId().openObject();
    const auto* settings = dynamic_cast<const OdDbViewSettings*>(viewport.get());
    if (!settings)
        return;
    settings->getUcs(origin, xAxis, yAxis);
    elevation = settings->elevation();
    namedUcsId = settings->ucsName();
    orthoUcs = settings->orthoUcs();
}

void CWzCCSInfo::Apply(const OdDbObjectId& viewportId) const
{
    const OdDbObjectPtr viewport = viewportId.openObject(OdDb::kForWrite);
    auto* settings = dynamic_cast<OdDbViewSettings*>(viewport.get());
    if (!settings)
        return;
    // The named UCS is tried first, then the orthographic one, and the bare origin and axes serve
    // only when both are refused.
    if (!settings->setUcs(namedUcsId) && !settings->setUcs(orthoUcs))
        settings->setUcs(origin, xAxis, yAxis);
    settings->setElevation(elevation);
}

void CWzCCSInfo::Apply(CWzDatabase& database) const
{
    // The active viewport gets the UCS even if it saves one of its own; only the other tiles are
    // asked about that.
    Apply(database.GetActiveViewportId());
    if (!database.IsModelLayoutActive())
        return;
    const OdSmartPtr<OdDbSymbolTable> table = database.getViewportTableId().openObject();
    for (const auto records = table->newIterator(); !records->done(); records->step())
    {
        const OdDbViewportTableRecordPtr tile = records->getObject();
        if (tile->isActive() && !tile->isUcsSavedWithViewport())
            Apply(tile->objectId());
    }
}
