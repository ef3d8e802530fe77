#include "entry/WzRenderBaseGateImpl.h"

#include "gsmodel/WzGsNodeImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/xrefs/OdDbXRefMan.h"
#include "sdk/db/xrefs/OdDbXrefGraph.h"

#include <set>

namespace
{
void Reload(OdDbObjectId blockId)
{
    const OdDbBlockTableRecordPtr block = blockId.openObject(OdDb::kForWrite);
    if (!block)
        return;
    // Setting the path anew makes the loader look for the drawing again.
    const OdString path = block->pathName();
    OdDbXRefMan::unload(block);
    block->setPathName({});
    block->setPathName(path);
    OdDbXRefMan::load(block);

    OdDbObjectIdArray references;
    block->getBlockReferenceIds(references, true, false);
    for (const OdDbObjectId id : references)
        if (CWzGsNodeImpl* node = wzGsNodeFromStub(id))
            node->Invalidate(nullptr);
    if (CWzGsNodeImpl* node = wzGsNodeFromObject(block))
    {
        node->Invalidate(nullptr);
        // All of it: the drawing's entities are other ones now, or have changed without the model hearing of it.
        node->CleanData(nullptr, true);
    }
}

void ReloadWithNested(const OdDbDatabase* host, OdDbObjectId blockId, std::set<OdDbObjectId>& visited)
{
    OdDbXrefGraph graph;
    OdDbXrefGraph::getFrom(host, graph, false);
    if (!graph.xrefNode(blockId) || !visited.insert(blockId).second)
        return;
    Reload(blockId);

    // The drawing that was nested before may be gone, and its ids with it.
    OdDbXrefGraph::getFrom(host, graph, false);
    const OdDbXrefGraphNode* node = graph.xrefNode(blockId);
    for (int index = 0; node && index < node->numOut(); ++index)
        ReloadWithNested(host, OdDbXrefGraphNodePtr(node->out(index))->blockId(), visited);
}
} // namespace

void CWzRenderBaseGateImpl::InvalidateNestedXref(CWzDatabase*, const OdDbObjectId& blockId)
{
    std::set<OdDbObjectId> visited;
    if (const CWzDocument* document = ACTIVE_DOCUMENT())
        ReloadWithNested(document->GetWzDatabase(), blockId, visited);
}
