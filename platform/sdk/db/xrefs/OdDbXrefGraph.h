#pragma once

#include "sdk/db/OdDbObject.h"

/// A node of a directed graph, owned by the graph. A bad index throws OdError_InvalidIndex.
class OdDbGraphNode : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbGraphNode);

    int numOut() const { return int(m_out.size()); }
    OdDbGraphNode* out(int index) const { return m_out[index]; }
    OdDbGraphNode* in(int index) const { return m_in[index]; }

private:
    friend class OdDbXrefGraph;

    OdArray<OdDbGraphNode*> m_out;
    OdArray<OdDbGraphNode*> m_in;
};

/// A drawing or one external reference; its outgoing edges lead to the references that it holds.
class OdDbXrefGraphNode : public OdDbGraphNode
{
public:
    ODRX_DECLARE_MEMBERS(OdDbXrefGraphNode);

    /// The reference's block, in the drawing that holds it; null for the host drawing.
    OdDbObjectId blockId() const { return m_blockId; }

private:
    friend class OdDbXrefGraph;

    OdDbObjectId m_blockId;
};
using OdDbXrefGraphNodePtr = OdSmartPtr<OdDbXrefGraphNode>;

/// The external references of a drawing, nested ones too. It has no cycles, since loading refuses them.
class OdDbXrefGraph
{
public:
    /// Replaces the graph's contents. Ghosts are references whose blocks are erased.
    static void getFrom(const OdDbDatabase* host, OdDbXrefGraph& graph, bool includeGhosts = false);

    int numNodes() const { return int(m_nodes.size()); }
    OdDbXrefGraphNode* hostDwg() const { return m_nodes[0].get(); }
    /// Null when the block is not an external reference of the graph.
    OdDbXrefGraphNode* xrefNode(OdDbObjectId blockId) const;

private:
    void addReferences(OdDbXrefGraphNode& holder, const OdDbDatabase& drawing, bool includeGhosts);

    OdArray<OdDbXrefGraphNodePtr> m_nodes;
};
