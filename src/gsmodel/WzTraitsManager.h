#pragma once

#include "views/traits/WzGiSubEntityTraitsData.h"

#include <map>

/// A graphics model's pool of traits records, so that a million entities share the few that differ.
/// A pooled record keeps its address until it is released or the pool is cleared.
class WZRENDER_EXPORT CWzTraitsManager
{
public:
    /// The pooled record equal to the given one, which is copied in when there is none. Counts one more use.
    const CWzGiSubEntityTraitsData* Acquire(const CWzGiSubEntityTraitsData& traits);
    /// Counts one use less, and destroys the record with the last.
    void Release(const CWzGiSubEntityTraitsData& traits);
    void Clear() { m_useCounts.clear(); }

    std::size_t GetCount() const { return m_useCounts.size(); }
    /// The heap memory of the pool, for memory reports.
    std::size_t GetExtraBytes() const;

private:
    /// Records that look alike still stay apart when they belong to different kinds of drawable: a line must not
    /// be handed the record that says "compound object".
    struct Less
    {
        bool operator()(const CWzGiSubEntityTraitsData& left, const CWzGiSubEntityTraitsData& right) const;
    };

    std::map<CWzGiSubEntityTraitsData, std::uint32_t, Less> m_useCounts;
};
