/*
 * Pools equal traits records in an ordered map from record to use count. Less decides what counts
 * as equal, so Acquire and Release find the same entry for the same content.
 */
#include "gsmodel/WzTraitsManager.h"

#include "common/WzMemoryReport.h"

#include <tuple>

bool CWzTraitsManager::Less::operator()(const CWzGiSubEntityTraitsData& left,
                                        const CWzGiSubEntityTraitsData& right) const
{
    if (const std::strong_ordering look = left.Compare(right); look != 0)
        return look < 0;
    const auto origin = [](const CWzGiSubEntityTraitsData& traits) {
        return std::tuple(traits.GetAttributeFlags(), traits.GetChangeMask(), traits.IsSelectionGeom(),
                          traits.GetSelectionFlags(), reinterpret_cast<std::uintptr_t>(traits.GetLayerNode()));
    };
    // The layer node takes part by its address, so the order of the pool can differ between runs;
    // only equality matters here.
    return origin(left) < origin(right);
}

const CWzGiSubEntityTraitsData* CWzTraitsManager::Acquire(const CWzGiSubEntityTraitsData& traits)
{
    // An entry already there keeps its count, and a new one starts at 0, so the first use makes it
    // 1.
    auto& [pooled, useCount] = *m_useCounts.try_emplace(traits, 0).first;
    ++useCount;
    return &pooled;
}

void CWzTraitsManager::Release(const CWzGiSubEntityTraitsData& traits)
{
    // A record that is not pooled is ignored. The argument may be the pooled record itself, so it
    // must not be used after the erase.
    const auto entry = m_useCounts.find(traits);
    if (entry != m_useCounts.end() && --entry->second == 0)
        m_useCounts.erase(entry);
}

std::size_t CWzTraitsManager::GetExtraBytes() const
{
    constexpr std::size_t kRecordBytes = 232;
    constexpr std::size_t kByBlockTraitsBytes = 120;
    std::size_t bytes = kWzMapNodeBytes;
    for (const auto& [traits, useCount] : m_useCounts)
        bytes += kRecordBytes + (traits.GetByBlockTraits() ? kByBlockTraitsBytes : 0);
    return bytes;
}
