#include "entry/WzRenderBaseGateImpl.h"

#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzGsNodeImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/xrefs/OdDbXRefMan.h"
#include "sdk/db/xrefs/OdDbXrefGraph.h"

#include <QScopeGuard>

#include <set>

namespace
{
void Reload(CWzGsModelImpl* model, OdDbObjectId blockId)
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
    // The host hears of its own blocks' changes, but not of those of the blocks nested in the drawing.
    if (const OdDbDatabase* drawing = block->xrefDatabase(); drawing && model)
        model->InvalidateReferencedDrawing(*drawing);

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

/// Reloads a reference and then those nested in it. A reference that is already on the way down from the first one
/// is not entered again, so that a circular chain ends; one reached along two ways is reloaded on each.
void ReloadWithNested(const CWzDatabase* host, OdDbObjectId blockId, std::set<OdDbObjectId>& path)
{
    OdDbXrefGraph graph;
    OdDbXrefGraph::getFrom(host, graph, false);
    if (!graph.xrefNode(blockId) || !path.insert(blockId).second)
        return;
    const auto leave = qScopeGuard([&] { path.erase(blockId); });
    Reload(CWzGsModelImpl::Of(host), blockId);

    // The drawing that was nested before may be gone, and its ids with it.
    OdDbXrefGraph::getFrom(host, graph, false);
    const OdDbXrefGraphNode* node = graph.xrefNode(blockId);
    for (int index = 0; node && index < node->numOut(); ++index)
        ReloadWithNested(host, OdDbXrefGraphNodePtr(node->out(index))->blockId(), path);
}
} // namespace

void CWzRenderBaseGateImpl::InvalidateNestedXref(CWzDatabase*, const OdDbObjectId& blockId)
{
    std::set<OdDbObjectId> path;
    if (const CWzDocument* document = ACTIVE_DOCUMENT())
        ReloadWithNested(document->GetWzDatabase(), blockId, path);
}
