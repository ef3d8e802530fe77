/*
 * Walks the block tables depth first, from the host down through nested drawings. Each reference
 * block gets one node, and edges are recorded at both ends as bare pointers, valid only while the
 * graph holds its nodes.
 */
#include "sdk/db/xrefs/OdDbXrefGraph.h"

#include "sdk/db/tables/OdDbBlockTableRecord.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbGraphNode, OdRxObject)
ODRX_DEFINE_MEMBERS(OdDbXrefGraphNode, OdDbGraphNode)

void OdDbXrefGraph::getFrom(const OdDbDatabase* host, OdDbXrefGraph& graph, bool includeGhosts)
{
    // Made even for a null host, so that hostDwg() has a node to return.
    graph.m_nodes = {OdDbXrefGraphNode::createObject()};
    if (host)
        graph.addReferences(*graph.hostDwg(), *host, includeGhosts);
}

OdDbXrefGraphNode* OdDbXrefGraph::xrefNode(OdDbObjectId blockId) const
{
    const auto found = std::ranges::find(m_nodes, blockId, &OdDbXrefGraphNode::blockId);
    // The host's node has a null id too, so a null argument would otherwise find it.
    return blockId.isNull() || found == m_nodes.end() ? nullptr : found->get();
}

void OdDbXrefGraph::addReferences(OdDbXrefGraphNode& holder, const OdDbDatabase& drawing, bool includeGhosts)
{
    const OdDbSymbolTablePtr blocks = drawing.getBlockTableId().safeOpenObject();
    for (const OdDbObjectId id : blocks->recordIds())
    {
        const OdDbBlockTableRecordPtr block = id.openObject(OdDb::kForRead, includeGhosts);
        if (!block || !block->isFromExternalReference())
            continue;
        OdDbXrefGraphNode* node = xrefNode(id);
        // When two blocks show the same database, its nested blocks are met twice: they gain a
        // second incoming edge, but are not walked again.
        if (!node)
        {
            node = m_nodes.emplace_back(OdDbXrefGraphNode::createObject());
            node->m_blockId = id;
            if (const OdDbDatabase* nested = block->xrefDatabase())
                addReferences(*node, *nested, includeGhosts);
        }
        holder.m_out.append(node);
        node->m_in.append(&holder);
    }
}
