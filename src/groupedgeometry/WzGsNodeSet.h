#pragma once

#include "common/WzExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CWzGsEntityNodeImpl;

/// A set of entity nodes, which it does not own, with insertion and removal in constant time.
/// Its order follows the calls made and never the nodes' addresses, so the same edits always give the same picture.
/// Every entity of a drawing is in two such sets, which is why it allocates nothing for a single node.
class WZRENDER_EXPORT CWzGsNodeSet
{
public:
    using Nodes = std::vector<CWzGsEntityNodeImpl*>;

    void Insert(CWzGsEntityNodeImpl* node);
    /// The last node takes the place of the erased one.
    void Erase(const CWzGsEntityNodeImpl* node);
    /// Empties the set and hands out its nodes, for a caller whose work on them may change the set.
    Nodes Take();

    const Nodes& GetNodes() const { return m_nodes; }
    bool IsEmpty() const { return m_nodes.empty(); }
    std::size_t GetCount() const { return m_nodes.size(); }
    Nodes::const_iterator begin() const { return m_nodes.begin(); }
    Nodes::const_iterator end() const { return m_nodes.end(); }

    std::size_t GetExtraBytes() const;

private:
    std::size_t GetHomeSlot(const CWzGsEntityNodeImpl* node) const;
    std::size_t GetNextSlot(std::size_t slot) const { return (slot + 1) & (m_table.size() - 1); }
    /// The slot that names the node, or the free one where it would go.
    std::size_t FindSlot(const CWzGsEntityNodeImpl* node) const;
    void FreeSlot(std::size_t slot);
    void GrowTable();

    Nodes m_nodes;
    /// A hash table with linear probing of positions in m_nodes. Its size is a power of two.
    std::vector<std::uint32_t> m_table;
};
