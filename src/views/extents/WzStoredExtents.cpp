/*
 * Writes a view's measured extents to the database, as EXTMIN and EXTMAX for a model view and as
 * PEXTMIN and PEXTMAX for the current sheet. wzStoreExtents does not check the thread itself, so
 * wzCanStoreExtents has to be asked first.
 */
#include "views/extents/WzStoredExtents.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzView.h"
#include "sdk/db/views/OdDbViewport.h"

#include <QCoreApplication>
#include <QThread>

namespace
{
/// The paper-space variables describe the current sheet, but any sheet can be plotted.
bool ShowsAnotherSheet(const CWzView& view, const CWzDatabase& database)
{
    // A view whose object is not a viewport counts as showing the current sheet.
    const OdDbViewportPtr viewport = OdDbViewport::cast(view.viewportObjectId().openObject());
    return viewport && viewport->blockId() != database.getPaperSpaceId();
}
} // namespace

bool wzCanStoreExtents()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object no thread qualifies.
    return application && application->thread() == QThread::currentThread();
}

void wzStoreExtents(CWzView& view, const OdGeExtents3d& extents)
{
    CWzVectorizeDevice* device = view.GetWzVectorizeDevice();
    CWzDatabase* database = device ? device->GetWzDatabase() : nullptr;
    if (!database)
        return;

    if (!view.IsOverall() && !view.IsPaperSpaceOverall())
    {
        database->setEXTMIN(extents.minPoint());
        database->setEXTMAX(extents.maxPoint());
    }
    else if (!ShowsAnotherSheet(view, *database))
    {
        database->setPEXTMIN(extents.minPoint());
        database->setPEXTMAX(extents.maxPoint());
    }
}
