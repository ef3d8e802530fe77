#pragma once

#include "sdk/db/OdDbObjectId.h"

#include <algorithm>
#include <compare>
#include <utility>

/// Names a face, an edge or a vertex within one entity. Indices count from 1.
class OdDbSubentId
{
public:
    constexpr OdDbSubentId() = default;
    constexpr OdDbSubentId(OdDb::SubentType type, OdGsMarker index) : m_type(type), m_index(index) {}

    constexpr OdDb::SubentType type() const { return m_type; }
    constexpr void setType(OdDb::SubentType type) { m_type = type; }
    constexpr OdGsMarker index() const { return m_index; }
    constexpr void setIndex(OdGsMarker index) { m_index = index; }

    constexpr auto operator<=>(const OdDbSubentId&) const = default;

private:
    OdDb::SubentType m_type = OdDb::kNullSubentType;
    OdGsMarker m_index = 0;
};

/// Names an entity, or a subentity of it, as seen through the block references that contain it: the ids run from
/// the outermost reference to the entity.
class OdDbFullSubentPath
{
public:
    OdDbFullSubentPath() = default;
    OdDbFullSubentPath(OdDb::SubentType type, OdGsMarker index) : m_subentId(type, index) {}
    explicit OdDbFullSubentPath(OdDbObjectId id, OdDbSubentId subentId = {}) : m_subentId(subentId)
    {
        m_objectIds.append(id);
    }
    OdDbFullSubentPath(OdDbObjectId id, OdDb::SubentType type, OdGsMarker index)
        : OdDbFullSubentPath(id, OdDbSubentId(type, index))
    {
    }
    explicit OdDbFullSubentPath(OdDbObjectIdArray ids, OdDbSubentId subentId = {})
        : m_objectIds(std::move(ids)), m_subentId(subentId)
    {
    }

    const OdDbObjectIdArray& objectIds() const { return m_objectIds; }
    OdDbObjectIdArray& objectIds() { return m_objectIds; }
    const OdDbSubentId& subentId() const { return m_subentId; }
    OdDbSubentId& subentId() { return m_subentId; }

    friend bool operator==(const OdDbFullSubentPath& a, const OdDbFullSubentPath& b)
    {
        return a.m_subentId == b.m_subentId &&
               std::equal(a.m_objectIds.begin(), a.m_objectIds.end(), b.m_objectIds.begin(), b.m_objectIds.end());
    }
    /// By ids and then by subentity, so that a path sorts directly before the paths that extend it.
    friend bool operator<(const OdDbFullSubentPath& a, const OdDbFullSubentPath& b)
    {
        const auto byIds = std::lexicographical_compare_three_way(a.m_objectIds.begin(), a.m_objectIds.end(),
                                                                  b.m_objectIds.begin(), b.m_objectIds.end());
        return byIds != 0 ? byIds < 0 : a.m_subentId < b.m_subentId;
    }

private:
    OdDbObjectIdArray m_objectIds;
    OdDbSubentId m_subentId;
};

using OdDbFullSubentPathArray = OdArray<OdDbFullSubentPath>;
