/*
 * Follows the active document to its device and window and takes that window's painting lock, or
 * returns an empty locker when a link is missing.
 */
#include "kernel/WzDisplayDevice.h"

#include "kernel/WzDisplayContext.h"
#include "kernel/WzDocument.h"

CWzMutex::Locker CWzDisplayDevice::lockDisplayDevicePainting()
{
    const CWzDocument* document = ACTIVE_DOCUMENT();
    const CWzDisplayDevice* device = document ? document->GetWzDisplayDevice() : nullptr;
    CWzDisplayContext* window = device ? device->GetDisplayContext() : nullptr;
    return window ? window->lockPainting() : CWzMutex::Locker();
}
