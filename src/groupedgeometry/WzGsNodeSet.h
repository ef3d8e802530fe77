#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

class CWzGsEntityNodeImpl;

/// A set of entity nodes, which it does not own, with insertion and removal in constant time.
/// Its order follows the calls made and never the nodes' addresses, so the same edits always give the same picture.
class CWzGsNodeSet
{
public:
    using Nodes = std::vector<CWzGsEntityNodeImpl*>;

    void Insert(CWzGsEntityNodeImpl* node)
    {
        if (m_positions.try_emplace(node, m_nodes.size()).second)
            m_nodes.push_back(node);
    }

    /// The last node takes the place of the erased one.
    void Erase(CWzGsEntityNodeImpl* node)
    {
        const auto found = m_positions.find(node);
        if (found == m_positions.end())
            return;
        const std::size_t position = found->second;
        m_nodes[position] = m_nodes.back();
        m_positions[m_nodes.back()] = position;
        m_nodes.pop_back();
        m_positions.erase(found);
    }

    /// Empties the set and hands out its nodes, for a caller whose work on them may change the set.
    Nodes Take()
    {
        Nodes nodes = std::move(m_nodes);
        *this = CWzGsNodeSet();
        return nodes;
    }

    const Nodes& GetNodes() const { return m_nodes; }
    bool IsEmpty() const { return m_nodes.empty(); }
    std::size_t GetCount() const { return m_nodes.size(); }
    Nodes::const_iterator begin() const { return m_nodes.begin(); }
    Nodes::const_iterator end() const { return m_nodes.end(); }

    /// For memory reports: a slot in the array, a hash node and its bucket for each element and for the head.
    std::size_t GetExtraBytes() const
    {
        constexpr std::size_t kBytesPerNode = 4 * sizeof(void*) + sizeof(std::size_t);
        return (GetCount() + 1) * kBytesPerNode;
    }

private:
    Nodes m_nodes;
    std::unordered_map<CWzGsEntityNodeImpl*, std::size_t> m_positions;
};
