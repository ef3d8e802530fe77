/*
 * Implements the record of a selected entity: its id, the properties read from the entity when the
 * record is made, and an ordered set of subentity paths. Merging, removing and toggling against
 * another record all run through ForAllSubentsDo, which chooses an operation for each path by
 * whether this record already holds it.
 */
#include "selection/WzEntityDataImpl.h"

#include "gsmodel/WzGsNodeImpl.h"
#include "sdk/db/OdDbEntity.h"
#include "selection/WzIteratorImpl.h"

#include <algorithm>

namespace
{
class CWzIteratorEntData final : public CWzIteratorImpl<CWzEntityData::Iterator, CEntityData::Paths>
{
public:
    using CWzIteratorImpl::CWzIteratorImpl;

    const OdDbFullSubentPath* Get() const override { return Done() ? nullptr : &*m_position; }
    bool Seek(const OdDbFullSubentPath& path) override { return MoveTo(m_container.find(path)); }
};

// Strictly longer: equal arrays do not count. Testing the size first keeps std::equal from reading
// past the end.
bool Extends(const OdDbObjectIdArray& longer, const OdDbObjectIdArray& prefix)
{
    return longer.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), longer.begin());
}
} // namespace

CEntityData::CEntityData(const OdDbObjectId& id) : m_id(id)
{
    // If nothing opens, the record keeps its id, with draw order 0 and no class.
    if (const OdDbEntityPtr entity = id.openObject())
        ReadEntity(*entity);
}

CEntityData::CEntityData(const OdDbObjectId& id, const OdDbEntity& entity) : m_id(id)
{
    ReadEntity(entity);
}

void CEntityData::ReadEntity(const OdDbEntity& entity)
{
    // Without a node the draw order stays as it was, which is 0 in a new record.
    if (const CWzGsNodeImpl* node = wzGsNodeFromObject(&entity))
        m_drawOrder = node->GetDrawOrder();
    m_layerId = entity.layerId();
    m_class = entity.isA();
}

CEntityData& CEntityData::operator=(const CEntityData& other)
{
    m_id = other.m_id;
    m_drawOrder = other.m_drawOrder;
    m_layerId = other.m_layerId;
    m_class = other.m_class;
    m_paths = other.m_paths;
    m_flags = other.m_flags;
    m_index = -1;
    return *this;
}

// The sign is the reverse of the usual one: ids 5 and 9 give 1. Only ids and paths count, not
// flags, layer or index.
int CEntityData::Compare(const CEntityData& a, const CEntityData& b)
{
    constexpr int kFirst = 1;
    constexpr int kSecond = -1;
    if (a.m_id != b.m_id)
        return a.m_id < b.m_id ? kFirst : kSecond;
    if (a.m_paths.size() != b.m_paths.size())
        return a.m_paths.size() < b.m_paths.size() ? kFirst : kSecond;
    // The sizes are equal by now, so walking the second set without an end of its own is sound.
    const auto [ownPath, otherPath] = std::mismatch(a.m_paths.rbegin(), a.m_paths.rend(), b.m_paths.rbegin());
    if (ownPath == a.m_paths.rend())
        return 0;
    return *ownPath < *otherPath ? kFirst : kSecond;
}

bool CEntityData::SubentAdd(OdDbFullSubentPath&& path)
{
    // Refuses a path when the next one in order goes deeper through the same objects, as (A) when
    // (A, B) follows. A duplicate also gives false.
    const auto next = m_paths.upper_bound(path);
    if (next != m_paths.end() && Extends(next->objectIds(), path.objectIds()))
        return false;
    return m_paths.insert(std::move(path)).second;
}

std::unique_ptr<CWzEntityData::Iterator> CEntityData::CreateIterator() const
{
    return std::make_unique<CWzIteratorEntData>(m_paths);
}

bool CEntityData::ForAllSubentsDo(const CWzEntityData& other, PathOperation whenPresent, PathOperation whenAbsent)
{
    // Walks a copy, so the set being iterated does not change; toggling a record with itself
    // empties it.
    if (&other == this)
        return ForAllSubentsDo(CEntityData(*this), whenPresent, whenAbsent);

    bool allSucceeded = true;
    for (const auto paths = other.CreateIterator(); !paths->Done(); paths->Next())
    {
        if (const PathOperation operation = m_paths.contains(*paths->Get()) ? whenPresent : whenAbsent)
            allSucceeded &= (this->*operation)(*paths->Get());
    }
    return allSucceeded;
}

bool CEntityData::MergeSubent(const CWzEntityData& other)
{
    return ForAllSubentsDo(other, nullptr, &CEntityData::SubentAdd);
}

bool CEntityData::SubentRemove(const CWzEntityData& other)
{
    return ForAllSubentsDo(other, &CEntityData::SubentRemove, nullptr);
}

bool CEntityData::SubentToggle(const CWzEntityData& other)
{
    return ForAllSubentsDo(other, &CEntityData::SubentRemove, &CEntityData::SubentAdd);
}
