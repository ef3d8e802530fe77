#include "host/WzHostEventReceiver.h"

#include "common/WzCustomEvent.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzSystemServices.h"

#include <algorithm>

namespace
{
/// The document may have been closed while the event was waiting.
CWzDisplayDevice* DeviceOf(const CWzDocument* document)
{
    const std::vector<CWzDocument*>& open = GetWzSystemServices()->GetDocumentManager().GetDocuments();
    return std::ranges::find(open, document) != open.end() ? document->GetWzDisplayDevice() : nullptr;
}
} // namespace

CWzHostEventReceiver::CWzHostEventReceiver()
{
    GetWzSystemServices()->SetEventReceiver(this);
}

void CWzHostEventReceiver::customEvent(QEvent* event)
{
    if (event->type() != WzEvent::kRedrawRequest)
        return;
    if (CWzDisplayDevice* device = DeviceOf(static_cast<CWzCustomEvent*>(event)->GetWzDocument()))
    {
        device->invalidate(); // in case the redraw comes too soon after the last one, and is dropped
        device->Redraw();
    }
}
