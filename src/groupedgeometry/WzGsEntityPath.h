#pragma once

#include "sdk/db/OdDbObjectId.h"

#include <cstddef>
#include <memory>

/// The object ids from an outermost entity down to the entity that drew something.
/// Nearly every path is one id long and needs no array; the copies of a longer one share theirs.
class CWzGsEntityPath
{
public:
    CWzGsEntityPath() = default;
    CWzGsEntityPath(const OdDbObjectIdArray& ids)
    {
        if (!ids.isEmpty())
            m_first = ids.first();
        if (ids.size() > 1)
            m_nested = std::make_shared<const OdDbObjectIdArray>(ids);
    }

    /// The outermost entity; null for the empty path.
    OdDbObjectId GetFirst() const { return m_first; }
    /// The entity that drew; null for the empty path.
    OdDbObjectId GetLast() const { return m_nested ? m_nested->last() : m_first; }

    void AppendTo(OdDbObjectIdArray& ids) const
    {
        if (m_nested)
            ids.append(*m_nested);
        else if (!m_first.isNull())
            ids.append(m_first);
    }

    bool operator==(const CWzGsEntityPath& other) const
    {
        return m_first == other.m_first &&
               (m_nested == other.m_nested || (m_nested && other.m_nested && *m_nested == *other.m_nested));
    }

    std::size_t GetHash() const
    {
        constexpr std::size_t kMultiplier = 31;
        const std::hash<OdDbObjectId> hashOf;
        if (!m_nested)
            return hashOf(m_first);
        std::size_t hash = 0;
        for (const OdDbObjectId& id : *m_nested)
            hash = hash * kMultiplier + hashOf(id);
        return hash;
    }

    std::size_t GetExtraBytes() const
    {
        return m_nested ? sizeof(OdDbObjectIdArray) + m_nested->capacity() * sizeof(OdDbObjectId) : 0;
    }

private:
    OdDbObjectId m_first;
    std::shared_ptr<const OdDbObjectIdArray> m_nested;
};
