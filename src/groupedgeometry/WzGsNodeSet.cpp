#include "groupedgeometry/WzGsNodeSet.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kMinTableSize = 4;
/// With at least this many slots to a node, probes stay short.
constexpr std::size_t kSlotsPerNode = 2;
} // namespace

void CWzGsNodeSet::Insert(CWzGsEntityNodeImpl* node)
{
    if ((m_nodes.size() + 1) * kSlotsPerNode > m_table.size())
        GrowTable();
    const std::size_t slot = FindSlot(node);
    if (m_table[slot] != kFree)
        return;
    m_nodes.push_back(node);
    m_table[slot] = static_cast<std::uint32_t>(m_nodes.size() - 1);
}

void CWzGsNodeSet::Erase(const CWzGsEntityNodeImpl* node)
{
    if (m_nodes.empty())
        return;
    const std::size_t slot = FindSlot(node);
    const std::uint32_t position = m_table[slot];
    if (position == kFree)
        return;
    m_table[FindSlot(m_nodes.back())] = position;
    m_nodes[position] = m_nodes.back();
    m_nodes.pop_back();
    FreeSlot(slot);
}

CWzGsNodeSet::Nodes CWzGsNodeSet::Take()
{
    return std::exchange(*this, {}).m_nodes;
}

std::size_t CWzGsNodeSet::GetExtraBytes() const
{
    return m_nodes.capacity() * sizeof(Nodes::value_type) + m_table.capacity() * sizeof(std::uint32_t);
}

std::size_t CWzGsNodeSet::GetHomeSlot(const CWzGsEntityNodeImpl* node) const
{
    // Nodes lie at even strides in memory; the upper half of this product spreads them over the table.
    constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    constexpr int kHalfWord = 32;
    return (reinterpret_cast<std::uintptr_t>(node) * kGoldenRatio >> kHalfWord) & (m_table.size() - 1);
}

std::size_t CWzGsNodeSet::FindSlot(const CWzGsEntityNodeImpl* node) const
{
    std::size_t slot = GetHomeSlot(node);
    while (m_table[slot] != kFree && m_nodes[m_table[slot]] != node)
        slot = GetNextSlot(slot);
    return slot;
}

/// A free slot ends a probe, so the entries that were pushed past this one are entered again.
void CWzGsNodeSet::FreeSlot(std::size_t slot)
{
    m_table[slot] = kFree;
    for (slot = GetNextSlot(slot); m_table[slot] != kFree; slot = GetNextSlot(slot))
    {
        const std::uint32_t position = std::exchange(m_table[slot], kFree);
        m_table[FindSlot(m_nodes[position])] = position;
    }
}

void CWzGsNodeSet::GrowTable()
{
    m_table.assign(std::max(kMinTableSize, 2 * m_table.size()), kFree);
    for (std::uint32_t position = 0; position < m_nodes.size(); ++position)
        m_table[FindSlot(m_nodes[position])] = position;
}
