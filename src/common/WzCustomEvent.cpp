/*
 * Asks the kernel's event receiver for a repaint through Qt's event queue, so the caller neither
 * paints nor waits. Redrawing the active document invalidates its views first and posts the
 * request after that.
 */
#include "common/WzCustomEvent.h"

#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzSystemServices.h"
#include "sdk/gs/OdGsView.h"

#include <QCoreApplication>

CWzCustomEvent::~CWzCustomEvent() = default;

void wzPostRedrawRequest(CWzDocument* document)
{
    // postEvent takes ownership of the event, so it has to come from new and is not deleted here.
    QCoreApplication::postEvent(GetWzSystemServices()->GetEventReceiver(),
                                new CWzCustomEvent(document, WzEvent::kRedrawRequest));
}

void wzRedrawActiveDocument()
{
    CWzDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return;
    if (CWzDisplayDevice* device = document->GetWzDisplayDevice())
        for (int index = 0; index < device->numViews(); ++index)
            device->viewAt(index)->invalidate();
    wzPostRedrawRequest(document);
}
