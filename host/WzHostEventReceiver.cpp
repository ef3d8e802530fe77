#include "host/WzHostEventReceiver.h"

#include "common/WzCustomEvent.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzSystemServices.h"

#include <algorithm>

namespace
{
/// The document may have been closed while the event was waiting.
bool IsOpen(const CWzDocument* document)
{
    const std::vector<CWzDocument*>& open = GetWzSystemServices()->GetDocumentManager().GetDocuments();
    return std::ranges::find(open, document) != open.end();
}
} // namespace

CWzHostEventReceiver::CWzHostEventReceiver()
{
    GetWzSystemServices()->SetEventReceiver(this);
}

void CWzHostEventReceiver::customEvent(QEvent* event)
{
    const auto* custom = dynamic_cast<const CWzCustomEvent*>(event);
    const CWzDocument* document = custom ? custom->GetWzDocument() : nullptr;
    if (!IsOpen(document))
        return;

    if (CWzInputPointManager* manager = document->GetWzInputPointManager())
        manager->UpdateTrackers(event);
    if (CWzDisplayDevice* device = document->GetWzDisplayDevice(); device && event->type() == WzEvent::kRedrawRequest)
    {
        device->invalidate(); // in case the redraw comes too soon after the last one, and is dropped
        device->Redraw();
    }
}
