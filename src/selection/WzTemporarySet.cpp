/*
 * Gathers the candidates of one selection operation and sifts them before they are merged into the
 * selection set. An entity found by a search enters through Selected, which checks the rules, adds
 * it and then brings in its hatch boundaries and groups; unchecked additions start at AddEntity.
 * Both ways end in AddPath, which applies the filters and files the path in a map, or in a list
 * that is sorted and freed of duplicates when first asked. A single pick is narrowed afterwards,
 * by SelectByPreview and then DoSingle. The set must have started its operation before this object
 * is built.
 */
#include "selection/WzTemporarySet.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzProperties.h"
#include "kernel/WzSettings.h"
#include "kernel/WzView.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/images/OdDbOle2Frame.h"
#include "sdk/db/objects/OdDbGroup.h"
#include "sdk/db/views/OdDbViewport.h"
#include "selection/WzAscendingRuns.h"
#include "selection/WzSelectionSetImplPrivate.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace
{
using Deferred = CWzSelectionFilter::Deferred;

/// A marker names the first of these that the entity knows it as.
constexpr OdDb::SubentType kSubentTypes[] = {OdDb::kClassSubentType, OdDb::kMlineSubentCache, OdDb::kVertexSubentType,
                                             OdDb::kEdgeSubentType, OdDb::kFaceSubentType};

/// Having been picked outweighs every other reason, whichever came first.
CWzEntityData::Flags CombinedFlags(CWzEntityData::Flags held, CWzEntityData::Flags offered)
{
    // The result is then kPicked alone: a group member that is also picked loses its group flag,
    // while a group member that is also a hatch boundary keeps both flags.
    const bool isPicked = offered == CWzEntityData::kPicked || held == CWzEntityData::kPicked;
    return isPicked ? CWzEntityData::kPicked : CWzEntityData::Flags(held | offered);
}

OdDbEntityPtr OpenEntity(const OdDbObjectId& id)
{
    // Null for an id that does not open and for an object that is no entity, so callers need one
    // test for both.
    return OdDbEntity::cast(id.openObject());
}

/// While a reference is edited in place, every set keeps to the working set from then on.
CWzSelectionRules MakeRules(CWzSelectionSetImplPrivate& set)
{
    const CWzSettings& settings = WzSettings();
    if (!settings.referenceEditName.isEmpty() && !settings.kernelOptions.Has(KernelOption::NoWorkingSetRule) &&
        !CWzCustBlockUtils::Get())
        set.SetRemoveFlags(set.GetRemoveFlags() | CWzSelectionSet::kRemoveOutsideWorkingSet);
    // The flags are read after the change above, so this operation already obeys the working set.
    return {set.GetWzDocument(), set.GetRemoveFlags(), set.GetViewportId()};
}

// Types are tried in the order of kSubentTypes, and the first that yields a path wins: a marker
// known both as an edge and as a face gives the paths of the edge. An error or an empty answer
// moves on to the next type.
OdDbFullSubentPathArray PathsAtMarker(const OdDbEntity& entity, OdGsMarker marker, const OdGePoint3d& pickPoint,
                                      const OdGeMatrix3d& toWorld)
{
    for (const OdDb::SubentType type : kSubentTypes)
    {
        try
        {
            OdDbFullSubentPathArray paths;
            if (entity.getSubentPathsAtGsMarker(type, marker, pickPoint, toWorld, paths) == eOk && !paths.isEmpty())
                return paths;
        }
        catch (const OdError&)
        {
            // The entity has no subentities of this type.
        }
    }
    return {};
}
} // namespace

// Building the rules may change the removal flags of the set itself. The pick point is the first
// vertex of the operation's record, and is left at its default where the record has none.
CWzTemporarySet::CWzTemporarySet(CWzSelectionSetImplPrivate& set, Store store)
    : m_pSet(&set), m_rules(MakeRules(set)), m_store(store)
{
    if (const CWzSelectionData* record = GetOperationRecord(); record && record->GetVertices())
        m_pickPoint = record->GetVertices()->point;
    if (const CWzDatabase* database = set.GetWzDatabase())
        m_oleSelectable = database->GetOptions().oleFramesSelectable;
}

// Expects a list that is still empty. Clearing the lent vectors drops their contents but keeps
// their capacity, and a settled count of 0 fits the empty list.
void CWzTemporarySet::LendListMemory(ListMemory memory)
{
    assert(m_list.empty());
    memory.list.clear();
    memory.order.clear();
    m_list = std::move(memory.list);
    m_order = std::move(memory.order);
    m_settledCount = 0;
}

// Ends the use of the list: the candidates are destroyed, and just the capacity goes back to the
// lender.
auto CWzTemporarySet::ReturnListMemory() -> ListMemory
{
    m_list.clear();
    m_order.clear();
    m_settledCount = 0;
    return {std::move(m_list), std::move(m_order)};
}

const CWzSelectionData* CWzTemporarySet::GetOperationRecord() const
{
    return m_pSet->GetOperationRecord();
}

bool CWzTemporarySet::IsNestedEntSelect() const
{
    return m_pSet->IsNestedEntSelect();
}

// Gets rules, set and counters as arguments, so that the copying of records can ask it without a
// candidate set.
bool CWzTemporarySet::IsValidId(const OdDbObjectId& id, Containers containers, const CWzSelectionRules& rules,
                                const CWzSelectionSetImplPrivate& set, RemoveInfo& removeInfo, std::uint32_t& found)
{
    const OdDbEntityPtr entity = OpenEntity(id);
    return entity && IsValidEntity(id, *entity, containers, rules, set, removeInfo, found);
}

// The checks stop at the first refusal, so an entity adds to one removal counter at most, and
// their order decides which. Excluded viewports, object filters and orphaned constraints refuse
// without counting.
bool CWzTemporarySet::IsValidEntity(const OdDbObjectId& id, const OdDbEntity& entity, Containers containers,
                                    const CWzSelectionRules& rules, const CWzSelectionSetImplPrivate& set,
                                    RemoveInfo& removeInfo, std::uint32_t& found)
{
    if (rules.IsOutsideWorkingSet(id))
    {
        ++removeInfo.outsideWorkingSet;
        return false;
    }
    if (rules.IsExcludedViewport(entity))
        return false;

    // The first container is the outermost. Both it and the entity go into the check; without a
    // container, or if it does not open, the entity takes both places.
    const OdDbEntityPtr container = containers.empty() ? nullptr : OpenEntity(containers.front());
    // The reason is a pointer to the counter in RemoveInfo that is to rise; null means that
    // nothing speaks against the entity.
    if (const WzRemoveReason reason = rules.CheckSpaceAndLayer(container ? *container : entity, entity))
    {
        ++(removeInfo.*reason);
        // Refused for its space or layer, the entity still counts as found; the other refusals
        // leave this number alone.
        ++found;
        return false;
    }
    if (!set.GetSelectionFilter().PassesObjectFilters(&entity))
        return false;
    if (rules.IsCloud(entity))
    {
        ++removeInfo.clouds;
        return false;
    }
    return !CWzSelectionRules::IsOrphanedConstraint(entity);
}

bool CWzTemporarySet::Admit(const OdDbObjectId& id, Containers containers)
{
    const OdDbEntityPtr entity = OpenEntity(id);
    return entity && Admit(id, *entity, containers);
}

bool CWzTemporarySet::Admit(const OdDbObjectId& id, const OdDbEntity& entity, Containers containers)
{
    // The check counts into a copy, which is kept just for the first counted refusal of an id. An
    // entity refused once as picked and once as a group member thus counts once.
    RemoveInfo counts = m_removeInfo;
    std::uint32_t found = 0;
    if (IsValidEntity(id, entity, containers, m_rules, *m_pSet, counts, found))
        return true;
    if (counts != m_removeInfo && m_countedRejections.insert(id).second)
        m_removeInfo = counts;
    return false;
}

void CWzTemporarySet::Selected(const OdDbObjectId& id, const OdGeMatrix3d& toWorld, Containers containers,
                               Markers markers)
{
    // Opened once for every question asked of it here.
    const OdDbEntityPtr entity = OpenEntity(id);
    // The test for OLE frames comes before Admit, so a frame that may not be selected is left out
    // without being counted as removed.
    if (!entity || (!m_oleSelectable && OdDbOle2Frame::cast(entity)) || !Admit(id, *entity, containers))
        return;
    AddEntity(id, *entity, containers, toWorld, markers, CWzEntityData::kPicked);
    AddAssociatives(*entity, m_pSet->GetPickStyle());
}

void CWzTemporarySet::AddEntity(const OdDbObjectId& id, CWzEntityData::Flags flags)
{
    AddEntity(id, {}, OdGeMatrix3d::kIdentity, {}, flags);
}

void CWzTemporarySet::AddEntity(const OdDbObjectId& id, Containers containers, const OdGeMatrix3d& toWorld,
                                Markers markers, CWzEntityData::Flags flags)
{
    if (const OdDbEntityPtr entity = OpenEntity(id))
        AddEntity(id, *entity, containers, toWorld, markers, flags);
}

void CWzTemporarySet::AddEntity(const OdDbObjectId& id, const OdDbEntity& entity, Containers containers,
                                const OdGeMatrix3d& toWorld, Markers markers, CWzEntityData::Flags flags)
{
    // In a nested selection the parts at the markers take the place of the whole; the entity
    // itself is added when no marker yields a path.
    if (IsNestedEntSelect() && AddSubentities(entity, containers, toWorld, markers, flags))
        return;

    // Outermost container first, entity last: containers A, B and entity C give the path A, B, C,
    // filed under A. The open entity is passed on only without containers, when it is itself what
    // the path is filed under.
    OdDbObjectIdArray ids(containers.begin(), containers.end());
    ids.append(id);
    AddPath(OdDbFullSubentPath(std::move(ids)), toWorld, flags, containers.empty() ? &entity : nullptr);
}

/// False when the entity is still to be added as a whole.
bool CWzTemporarySet::AddSubentities(const OdDbEntity& entity, Containers containers, const OdGeMatrix3d& toWorld,
                                     Markers markers, CWzEntityData::Flags flags)
{
    bool added = false;
    for (const OdGsMarker marker : markers)
    {
        // True although nothing more was added: otherwise the caller would add the whole entity
        // after an abort.
        if (m_pSet->IsOperationAborted())
            return true;
        for (OdDbFullSubentPath& path : PathsAtMarker(entity, marker, m_pickPoint, toWorld))
        {
            // The paths start at the entity, so its containers are put in front to make them start
            // at the outermost one.
            path.objectIds().insert(path.objectIds().begin(), containers.begin(), containers.end());
            AddEntity(std::move(path), toWorld, flags);
            added = true;
        }
    }
    return added;
}

void CWzTemporarySet::AddEntity(OdDbFullSubentPath path, const OdGeMatrix3d& toWorld, CWzEntityData::Flags flags)
{
    AddPath(std::move(path), toWorld, flags, nullptr);
}

void CWzTemporarySet::AddPath(OdDbFullSubentPath path, const OdGeMatrix3d& toWorld, CWzEntityData::Flags flags,
                              const OdDbEntity* outermost)
{
    if (!ApplyCustomFilter(path, toWorld))
        return;
    const OdDbObjectIdArray& ids = path.objectIds();
    const CWzSelectionFilter& filter = m_pSet->GetSelectionFilter();
    // The filter list judges the innermost object, though the candidate is filed under the
    // outermost. In a nested selection it is not asked here.
    if (filter.m_filter && !IsNestedEntSelect() && !filter.PassesFilterList(ids.last().openObject(), Deferred::Settle))
        return;
    if (m_store == Store::List)
        return AppendToList(std::move(path), flags, outermost);

    // Whole drawings offer their ids in long ascending runs, which the hint turns mostly into appending.
    const OdDbObjectId id = ids.first();
    // try_emplace with a hint returns no flag for an insertion, so the growth of the map has to
    // tell it.
    const std::size_t countBefore = m_entities.size();
    CEntityData& candidate = (outermost ? m_entities.try_emplace(m_entities.end(), id, id, *outermost)
                                        : m_entities.try_emplace(m_entities.end(), id, id))
                                 ->second;
    const bool isNew = m_entities.size() != countBefore;
    candidate.SetFlags(CombinedFlags(candidate.GetFlags(), flags));

    // A known candidate gets a further path only in a nested selection, and only for a part. A
    // whole entity offered twice, say as picked and as a group member, keeps one path and merely
    // combines its flags.
    const bool namesPart = ids.size() > 1 || path.subentId().type() != OdDb::kNullSubentType;
    if (isNew || (IsNestedEntSelect() && namesPart))
        candidate.SubentAdd(std::move(path));
}

/// An entity offered again is folded into its first offer when the list is settled, as the map would have kept it.
void CWzTemporarySet::AppendToList(OdDbFullSubentPath path, CWzEntityData::Flags flags, const OdDbEntity* outermost)
{
    // The map serves to make a node and holds it just until extract() below. The id is stored
    // beside the node, so sorting and searching need not look into it.
    const OdDbObjectId id = path.objectIds().first();
    const auto made = (outermost ? m_nodeMaker.try_emplace(id, id, *outermost) : m_nodeMaker.try_emplace(id, id)).first;
    CEntityData& candidate = made->second;
    candidate.SetFlags(CombinedFlags(CWzEntityData::kNoFlags, flags));
    candidate.SubentAdd(std::move(path));
    m_list.push_back({id, m_nodeMaker.extract(made)});
}

void CWzTemporarySet::SettleList()
{
    // Also catches the empty list, for which the steps below would go past the end of m_order.
    if (m_settledCount == m_list.size())
        return;
    // The order is rebuilt from all offers, including those folded earlier; combining their flags
    // again changes nothing.
    m_settledCount = m_list.size();
    m_order.resize(m_list.size());
    std::iota(m_order.begin(), m_order.end(), std::size_t(0));
    const auto byId = [this](std::size_t a, std::size_t b) { return m_list[a].id < m_list[b].id; };

    // Stable, so that the first offer of an entity stays first.
    SortAscendingRuns(m_order.begin(), m_order.end(), byId);

    // Later offers of an entity are folded into its first, as the map would have kept them.
    auto kept = m_order.begin();
    // Offers with the ids 7, 3, 7, 5 are sorted to the positions 1, 3, 0, 2. Position 2 repeats
    // the id of position 0, gives it its flags and falls out, leaving 1, 3, 0. The folded offer
    // stays in m_list, so go through m_order to meet each entity once.
    for (auto offer = std::next(kept); offer != m_order.end(); ++offer)
    {
        CEntityData& first = m_list[*kept].entity.mapped();
        if (m_list[*offer].id == m_list[*kept].id)
            first.SetFlags(CombinedFlags(first.GetFlags(), m_list[*offer].entity.mapped().GetFlags()));
        else
            *++kept = *offer;
    }
    m_order.erase(std::next(kept), m_order.end());
}

// The positions point into m_list and cover the offers made so far; after a further offer, ask
// again.
auto CWzTemporarySet::GetListOrder() -> const std::vector<std::size_t>&
{
    SettleList();
    return m_order;
}

// In the list this is a binary search over the settled order. Alternating additions and lookups
// sorts the list again each time.
bool CWzTemporarySet::IsCandidate(const OdDbObjectId& id)
{
    if (m_store == Store::Map)
        return m_entities.contains(id);
    SettleList();
    return std::ranges::binary_search(m_order, id, {}, [this](std::size_t position) { return m_list[position].id; });
}

bool CWzTemporarySet::ApplyCustomFilter(const OdDbFullSubentPath& path, const OdGeMatrix3d& toWorld) const
{
    const CWzSelectionSetFilter* filter = m_pSet->GetCustomFilter();
    return !filter || filter->Accepts(path, toWorld, GetOperationRecord());
}

// Opens the object only if there is a filter to ask. Passing is not final: conditions deferred
// here are put again by AddPath with Deferred::Settle.
bool CWzTemporarySet::ApplySimpleFilters(const OdDbObjectId& id) const
{
    const CWzSelectionFilter& filter = m_pSet->GetSelectionFilter();
    return (!filter.m_filter && filter.m_objectFilters.empty()) || filter.Passes(id.openObject(), Deferred::Pass);
}

void CWzTemporarySet::AddAssociatives(const OdDbObjectId& id, int pickStyle)
{
    if (const OdDbEntityPtr entity = pickStyle != 0 ? id.openObject() : nullptr)
        AddAssociatives(*entity, pickStyle);
}

// Associates are added through AddEntity and not through Selected, so they bring no associates of
// their own: a hatch in a picked group does not pull in its boundary. Each has to pass Admit
// first.
void CWzTemporarySet::AddAssociatives(const OdDbEntity& entity, int pickStyle)
{
    if (pickStyle == 0)
        return;
    if (const OdDbHatchPtr hatch = pickStyle & int(PickStyle::HatchBoundaries) ? OdDbHatch::cast(&entity) : nullptr)
    {
        OdDbObjectIdArray boundary;
        hatch->getAssocObjIds(boundary);
        for (const OdDbObjectId& curveId : boundary)
        {
            if (Admit(curveId))
                AddEntity(curveId, CWzEntityData::kHatchBoundary);
        }
    }
    if (pickStyle & int(PickStyle::Groups))
        AddGroupsOf(entity);
}

void CWzTemporarySet::AddGroupsOf(const OdDbEntity& entity)
{
    for (const OdDbObjectId& reactorId : entity.getPersistentReactors())
    {
        const OdDbGroupPtr group = OdDbGroup::cast(reactorId.openObject());
        // A group is walked once per candidate set, however many of its members are picked. The
        // entity itself is offered again among the members, and CombinedFlags keeps it picked.
        if (!group || !m_groups.insert(reactorId).second || !group->isSelectable())
            continue;
        for (const OdDbObjectIteratorPtr members = group->newIterator(); !members->done(); members->next())
        {
            if (m_pSet->IsOperationAborted())
                return;
            if (Admit(members->objectId()))
                AddEntity(members->objectId(), CWzEntityData::kGroupMember);
        }
    }
}

void CWzTemporarySet::KeepOnly(Entities::const_iterator candidate)
{
    // Extracted before the clearing, so that the node survives it. The groups are forgotten as
    // well; otherwise AddGroupsOf would take them as done and DoSingle could not bring their
    // members back.
    auto kept = m_entities.extract(candidate);
    m_entities.clear();
    m_groups.clear();
    m_entities.insert(std::move(kept));
}

void CWzTemporarySet::SelectByPreview(const OdDbObjectId& id)
{
    // Works on the map. If the previewed entity is not among the candidates, they all stay, and
    // DoSingle chooses.
    const auto previewed = m_entities.find(id);
    if (previewed == m_entities.end())
        return;
    KeepOnly(previewed);
    // The refusals concerned the wider search, so they are not reported once the previewed entity
    // is settled on.
    m_removeInfo = {};
    m_countedRejections.clear();
}

void CWzTemporarySet::DoSingle()
{
    if (m_entities.size() > 1)
    {
        auto topmost = m_entities.end();
        for (auto candidate = m_entities.begin(); candidate != m_entities.end(); ++candidate)
        {
            // Entities that came along as group members or hatch boundaries do not compete; among
            // the picked ones, the one that CWzDrawOrderSort puts first wins.
            if ((candidate->second.GetFlags() & CWzEntityData::kPicked) &&
                (topmost == m_entities.end() || CWzDrawOrderSort(candidate->second, topmost->second)))
                topmost = candidate;
        }
        // Without a picked candidate there is nothing to choose by, and all of them stay.
        if (topmost == m_entities.end())
            return;
        KeepOnly(topmost);
    }
    // Also reached with a single candidate from the start or from the preview, so its associates
    // are added in each case.
    if (!m_entities.empty())
        AddAssociatives(m_entities.begin()->first, m_pSet->GetPickStyle());
}

void CWzTemporarySet::AddPolygonalViewports()
{
    const CWzDatabase* database = m_pSet->GetWzDatabase();
    CWzDisplayDevice* device = database ? m_pSet->GetWzDocument()->GetWzDisplayDevice() : nullptr;
    if (!device || database->IsModelLayoutActive())
        return;

    for (int i = 0; i < device->numViews(); ++i)
    {
        const OdDbObjectId id = CWzViewPtr(device->viewAt(i))->viewportObjectId();
        const OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject());
        // A viewport follows the entity that clips it. The second lookup leaves one alone that is
        // already a candidate. AddEntity skips the rules, but the filters in AddPath still apply.
        if (viewport && IsCandidate(viewport->nonRectClipEntityId()) && !IsCandidate(id))
            AddEntity(id, CWzEntityData::kClippedViewport);
    }
}
