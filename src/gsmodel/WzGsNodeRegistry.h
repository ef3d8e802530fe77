#pragma once

#include "common/WzMemoryReport.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

class CWzGsNodeImpl;

/// Nodes that the graphics model must reach all at once, each once, in the order in which they were registered.
/// Whatever is done to all of them, such as invalidating them and so queueing them to be recorded again, then happens
/// in an order that the same edits always repeat, and never in that of the nodes' addresses.
/// Does not own the nodes; it is cleared only with the whole model.
class CWzGsNodeRegistry
{
public:
    void Insert(CWzGsNodeImpl* node)
    {
        if (m_members.insert(node).second)
            m_nodes.push_back(node);
    }
    void Clear()
    {
        m_nodes.clear();
        m_members.clear();
    }

    std::size_t GetCount() const { return m_nodes.size(); }
    std::vector<CWzGsNodeImpl*>::const_iterator begin() const { return m_nodes.begin(); }
    std::vector<CWzGsNodeImpl*>::const_iterator end() const { return m_nodes.end(); }

    std::size_t GetExtraBytes() const
    {
        return m_nodes.capacity() * sizeof(CWzGsNodeImpl*) + kWzSetNodeBytes * (m_members.size() + 1);
    }

private:
    std::vector<CWzGsNodeImpl*> m_nodes;
    std::unordered_set<const CWzGsNodeImpl*> m_members;
};
