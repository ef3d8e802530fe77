#include "sdk/gs/OdGsBaseModel.h"

#include "sdk/gs/OdGsNode.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdGsModel, OdRxObject)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdGsBaseModel, OdGsModel)

OdGsBaseModel::~OdGsBaseModel()
{
    detachAll();
}

void OdGsBaseModel::detachAll()
{
    // All links go first, so that a dying node cannot reach a dead one through a drawable.
    for (OdGsNode* node = m_firstNode; node; node = node->m_next)
        node->unlinkDrawable();
    while (m_firstNode)
        delete m_firstNode;
}

void OdGsBaseModel::link(OdGsNode& node)
{
    node.m_previous = m_lastNode;
    (m_lastNode ? m_lastNode->m_next : m_firstNode) = &node;
    m_lastNode = &node;
    ++m_nodeCount;
}

void OdGsBaseModel::unlink(OdGsNode& node)
{
    (node.m_previous ? node.m_previous->m_next : m_firstNode) = node.m_next;
    (node.m_next ? node.m_next->m_previous : m_lastNode) = node.m_previous;
    --m_nodeCount;
}
