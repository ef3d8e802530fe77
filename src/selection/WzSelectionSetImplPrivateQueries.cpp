// The views of the members: by order, by class, and for the programming interface.

#include "selection/WzSelectionSetImplPrivate.h"

#include "kernel/WzAPI.h"
#include "kernel/WzProperties.h"
#include "kernel/WzUserIO.h"
#include "sdk/db/OdDbEntity.h"
#include "selection/WzAscendingRuns.h"
#include "selection/WzIteratorImpl.h"
#include "selection/WzSelectionDataImpl.h"

#include <algorithm>
#include <numeric>

namespace
{
constexpr int kAllEntities = -1;
constexpr OdGsMarker kNoMarker = -1;

class CWzIteratorSelSet final
    : public CWzIteratorImpl<CWzSelectionSet::Iterator, std::vector<std::unique_ptr<CWzSelectionDataImpl>>>
{
public:
    using CWzIteratorImpl::CWzIteratorImpl;

    const CWzSelectionData* Get() const override { return Done() ? nullptr : m_position->get(); }
    bool Seek(const CWzSelectionData* const& record) override
    {
        return MoveTo(std::ranges::find_if(m_container, [&](const auto& own) { return own.get() == record; }));
    }
};

/// Entities that were never drawn share the draw order 0; their handles then keep them in the order of creation.
struct OrderedId
{
    std::uint64_t drawOrder;
    std::uint64_t handle;
    OdDbObjectId id;

    bool operator<(const OrderedId& other) const
    {
        return drawOrder != other.drawOrder ? drawOrder < other.drawOrder : handle < other.handle;
    }
};

/// The marker of the entity's first path.
OdGsMarker MarkerOf(const CEntityData& data)
{
    if (data.GetSubentPaths().empty())
        return kNoMarker;
    const OdDbFullSubentPath& path = *data.GetSubentPaths().begin();
    OdGsMarkerArray markers;
    if (const OdDbEntityPtr entity = path.objectIds().last().openObject())
        entity->getGsMarkersAtSubentPath(path, markers);
    return markers.isEmpty() ? kNoMarker : markers.first();
}

bool AppendDescription(CWzResbufList& list, const CEntityData& entity, const CWzSelectionData& record)
{
    CWzEntityName name{};
    if (CWzAPI::GetADSName(name, entity.GetId()) != kWzNormal)
        return false;

    list.Append(WzGroupCode::kListBegin);
    list.Append(WzGroupCode::kShort, std::int32_t(record.GetSelectionMethod()));
    list.Append(WzGroupCode::kEntityName, name);
    list.Append(WzGroupCode::kShort, static_cast<std::int16_t>(MarkerOf(entity)));
    if (record.GetPolygonId() < 0)
        list.Append(WzGroupCode::kShort, static_cast<std::int16_t>(record.GetPolygonId()));
    else
        list.Append(record.GetResbufList());
    list.Append(WzGroupCode::kListEnd);
    return true;
}

/// Sorts by draw order, and by handle where draw orders are equal, whatever order the ids come in. A block numbers its
/// entities 1, 2, 3 and so on, so the draw orders of many members are mostly distinct and close together: they are then
/// counted into place, which for a million members is several times quicker than comparing them.
void SortByDrawOrder(std::vector<OrderedId>& ids)
{
    // Counting pays while the draw orders span at most this many values for each id, and for more than a few ids.
    constexpr std::uint64_t kValuesPerId = 4;
    constexpr std::size_t kFewestToCount = 4096;
    if (ids.size() < kFewestToCount)
        return std::sort(ids.begin(), ids.end());
    const auto [lowest, highest] = std::ranges::minmax(ids, {}, &OrderedId::drawOrder);
    if (highest.drawOrder - lowest.drawOrder >= kValuesPerId * ids.size())
        return std::sort(ids.begin(), ids.end());

    const std::uint64_t base = lowest.drawOrder;
    std::vector<std::uint32_t> starts(highest.drawOrder - base + 2, 0);
    for (const OrderedId& id : ids)
        ++starts[id.drawOrder - base + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<OrderedId> sorted(ids.size());
    for (const OrderedId& id : ids)
        sorted[starts[id.drawOrder - base]++] = id;

    // Ids of one draw order, such as those never drawn, go by handle.
    for (auto run = sorted.begin(); run != sorted.end();)
    {
        const auto end =
            std::find_if(run, sorted.end(), [&](const OrderedId& id) { return id.drawOrder != run->drawOrder; });
        if (end - run > 1)
            std::sort(run, end);
        run = end;
    }
    ids.swap(sorted);
}

/// Each record's members, topmost first; those of a selection of everything by handle, newest first.
void AppendInRecordOrder(const CWzSelectionData& record, std::span<OrderedId> own, OdDbObjectIdArray& ids)
{
    if (record.GetNonGraphicalMethod() == CWzSelectionData::kAll)
        SortAscendingRuns(own.begin(), own.end(),
                          [](const OrderedId& a, const OrderedId& b) { return a.handle < b.handle; });
    else
        SortAscendingRuns(own.begin(), own.end(), std::less<>());
    std::transform(own.rbegin(), own.rend(), std::back_inserter(ids), std::mem_fn(&OrderedId::id));
}
} // namespace

void CWzSelectionSetImplPrivate::PopulateIdArray(bool withLISP) const
{
    m_idArray.clear();
    if (withLISP)
        m_idArrayLISP.clear();
    std::vector<OrderedId> all;
    all.reserve(m_members.size());

    if (withLISP)
    {
        for (const auto& record : m_selectionData)
        {
            const std::size_t first = all.size();
            for (const auto& [id, entity] : record->GetEntities())
            {
                if (IsOperationAborted())
                    return;
                all.push_back({entity.GetDrawOrder(), id.getHandle(), id});
            }
            AppendInRecordOrder(*record, std::span(all).subspan(first), m_idArrayLISP);
        }
    }
    else
    {
        // Each entity of the records is a member once, so the members' table lists the same ids.
        for (const auto& [id, member] : m_members)
        {
            if (IsOperationAborted())
                return;
            all.push_back({member.drawOrder, id.getHandle(), id});
        }
    }

    SortByDrawOrder(all);
    m_idArray.reserve(all.size());
    std::ranges::transform(all, std::back_inserter(m_idArray), &OrderedId::id);
    m_idArrayValid = true;
    m_idArrayLISPValid = withLISP;
}

void CWzSelectionSetImplPrivate::PopulateIdArrayLISP() const
{
    m_idArrayLISP.clear();
    std::vector<OrderedId> own;
    for (const auto& record : m_selectionData)
    {
        own.clear();
        for (const auto& [id, entity] : record->GetEntities())
            own.push_back({entity.GetDrawOrder(), id.getHandle(), id});
        AppendInRecordOrder(*record, own, m_idArrayLISP);
    }
    m_idArrayLISPValid = true;
}

const OdDbObjectIdArray& CWzSelectionSetImplPrivate::GetIdArray() const
{
    if (!m_idArrayValid)
        PopulateIdArray(false);
    return m_idArray;
}

const OdDbObjectIdArray& CWzSelectionSetImplPrivate::GetIdArrayLISP() const
{
    // A rebuild of both may be stopped as it goes; the array in draw order, once built, is not rebuilt.
    if (!m_idArrayValid)
        PopulateIdArray(true);
    else if (!m_idArrayLISPValid)
        PopulateIdArrayLISP();
    return m_idArrayLISP;
}

OdDbObjectId CWzSelectionSetImplPrivate::GetFirstObjectId() const
{
    const OdDbObjectIdArray& ids = GetIdArray();
    return ids.isEmpty() ? OdDbObjectId::kNull : ids.first();
}

const CWzEntityData* CWzSelectionSetImplPrivate::GetEntityData(const OdDbObjectId& id) const
{
    const Member* member = m_members.Find(id);
    return member ? member->entity : nullptr;
}

std::uint64_t CWzSelectionSetImplPrivate::SubentGetLength(std::uint64_t index) const
{
    return MemberAt(GetId(index)).entity->SubentGetLength();
}

const OdDbFullSubentPath& CWzSelectionSetImplPrivate::SubentGetId(std::uint64_t index, std::uint64_t pathIndex) const
{
    const CEntityData::Paths& paths = MemberAt(GetId(index)).entity->GetSubentPaths();
    return pathIndex < paths.size() ? *std::next(paths.begin(), std::ptrdiff_t(pathIndex)) : kNullPath;
}

const CWzSelectionData* CWzSelectionSetImplPrivate::GetSelectionData(std::uint64_t index) const
{
    return index < m_selectionData.size() ? m_selectionData[index].get() : nullptr;
}

std::unique_ptr<CWzSelectionSet::Iterator> CWzSelectionSetImplPrivate::CreateIterator() const
{
    return std::make_unique<CWzIteratorSelSet>(m_selectionData);
}

void CWzSelectionSetImplPrivate::GetClassesFound(std::vector<OdRxClass*>& classes,
                                                 std::vector<std::uint64_t>& counts) const
{
    for (const auto& [rxClass, count] : m_objectsByClass)
    {
        classes.push_back(rxClass);
        counts.push_back(count);
    }
}

void CWzSelectionSetImplPrivate::GetObjectsByClass(OdRxClass* rxClass, OdDbObjectIdArray& ids) const
{
    const auto entry = m_objectsByClass.find(rxClass);
    if (entry == m_objectsByClass.end())
        return;
    // In ascending order, as callers have always had them.
    ids.clear();
    ids.reserve(entry->second);
    for (const auto& [id, member] : m_members)
        if (member.isCounted && member.countedClass == rxClass)
            ids.push_back(id);
    std::ranges::sort(ids);
}

OdRxClass* CWzSelectionSetImplPrivate::FindCommonBaseClass(const ClassMap& objects)
{
    std::vector<OdRxClass*> classes;
    for (const auto& entry : objects)
        classes.push_back(entry.first);
    if (const CWzCustBlockUtils* utils = CWzCustBlockUtils::Get())
        utils->AdjustClasses(classes);
    // An entity that was erased before it was added has no class.
    std::erase(classes, nullptr);

    OdRxClass* base = classes.empty() ? nullptr : classes.front();
    for (const OdRxClass* rxClass : classes)
    {
        while (base && !rxClass->isDerivedFrom(base))
            base = base->myParent();
    }
    return base;
}

int CWzSelectionSetImplPrivate::GetNTH(int n, OdDbObjectId& id) const
{
    const OdDbObjectIdArray& ids = GetIdArrayLISP();
    if (n < 0 || n >= std::ssize(ids))
        return kWzError;
    id = ids[n];
    return kWzNormal;
}

int CWzSelectionSetImplPrivate::GetNTHX(int n, qrb_resbufW** list) const
{
    if (!list)
        return kWzError;
    *list = nullptr;
    const std::span all(GetIdArrayLISP());
    if (n < kAllEntities || n >= std::ssize(all))
        return kWzError;

    CWzResbufList entities;
    CWzResbufList polygons;
    for (const OdDbObjectId& id : n == kAllEntities ? all : all.subspan(n, 1))
    {
        const Member& member = MemberAt(id);
        if (!AppendDescription(entities, *member.entity, *member.record))
            return kWzError;
        if (member.record->GetPolygonId() < 0)
            polygons.Append(member.record->GetResbufList());
    }
    entities.Append(polygons.Release());
    *list = entities.Release().release();
    return kWzNormal;
}
