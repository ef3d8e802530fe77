#pragma once

#include "kernel/WzSelectionSetImpl.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "selection/WzEntityDataImpl.h"
#include "selection/WzSelectionRules.h"

#include <map>
#include <span>
#include <unordered_set>
#include <vector>

class CWzSelectionSetImplPrivate;

/// The candidates of one selection operation, until the set merges them. It decides whether an object may be selected
/// at all and counts why not, turns hits into entity records with their paths, and adds what comes with an entity:
/// its groups, a hatch's boundary, the viewport of a clip boundary. Made after the operation's record is open.
class CWzTemporarySet
{
public:
    using Entities = std::map<OdDbObjectId, CEntityData>;
    /// A candidate of the list: its entity record in a node of the map's kind, which moves into the operation's record
    /// as it is.
    struct Offer
    {
        OdDbObjectId id;
        Entities::node_type entity;
    };
    /// Candidates in the order in which they were offered, an entity offered again once more.
    using EntityList = std::vector<Offer>;
    /// Where the candidates wait. The ordered map finds a candidate at once, which nested selection and a single pick
    /// need. The list spares the operations that need neither a tree insertion and an erasure for each candidate; the
    /// few look-ups that they make (the viewports of clip boundaries) put it in order first.
    enum class Store
    {
        Map,
        List
    };
    /// The block references around a nested entity, outermost first.
    using Containers = std::span<const OdDbObjectId>;
    using Markers = std::span<const OdGsMarker>;
    using RemoveInfo = CWzSelectionSet::RemoveInfo;

    /// The memory of a list and of its order, emptied, which a set keeps from one operation for the next: a large
    /// list grown anew would be copied at each doubling, and its fresh memory faulted in page by page.
    struct ListMemory
    {
        EntityList list;
        std::vector<std::size_t> order;
    };

    /// The list is for operations without nested selection, that keep no single candidate.
    explicit CWzTemporarySet(CWzSelectionSetImplPrivate& set, Store store = Store::Map);

    /// Gives the list the memory of an earlier one, before any candidate has come.
    void LendListMemory(ListMemory memory);
    /// Gives the memory back, emptied, once the merge has taken what it wanted of the candidates.
    ListMemory ReturnListMemory();

    /// Whether an entity may enter the set. A refusal adds to its reason's counter, and to `found` when that reason is
    /// the entity's space or layer.
    static bool IsValidId(const OdDbObjectId& id, Containers containers, const CWzSelectionRules& rules,
                          const CWzSelectionSetImplPrivate& set, RemoveInfo& removeInfo, std::uint32_t& found);
    /// Topmost first.
    static bool CWzDrawOrderSort(const CEntityData& a, const CEntityData& b)
    {
        return a.GetDrawOrder() > b.GetDrawOrder();
    }

    /// Offers an entity that the user has hit or named: the rules apply, and its associates come with it.
    void Selected(const OdDbObjectId& id) { Selected(id, OdGeMatrix3d::kIdentity, {}, {}); }
    void Selected(const OdDbObjectId& id, const OdGeMatrix3d& toWorld, Containers containers, Markers markers);

    // These add under the filter list and the custom filter alone.
    void AddEntity(const OdDbObjectId& id, CWzEntityData::Flags flags);
    void AddEntity(const OdDbObjectId& id, Containers containers, const OdGeMatrix3d& toWorld, Markers markers,
                   CWzEntityData::Flags flags);
    void AddEntity(OdDbFullSubentPath path, const OdGeMatrix3d& toWorld, CWzEntityData::Flags flags);

    /// When the entity is a candidate, forgets everything else, the counts too.
    void SelectByPreview(const OdDbObjectId& id);
    /// Keeps the topmost of the picked candidates, with its associates.
    void DoSingle();
    void AddPolygonalViewports();

    /// The cheap test that spares drawing an entity; what it passes may still be refused.
    bool ApplySimpleFilters(const OdDbObjectId& id) const;

    Store GetStore() const { return m_store; }
    bool IsEmpty() const { return m_entities.empty() && m_list.empty(); }
    Entities& GetEntities() { return m_entities; }
    EntityList& GetEntityList() { return m_list; }
    /// The positions in the list of its candidates by ascending id, each entity once, at its first offer, which holds
    /// everything for which it was offered.
    const std::vector<std::size_t>& GetListOrder();
    const std::set<OdDbObjectId>& GetGroups() const { return m_groups; }
    std::uint32_t GetGroupsFound() const { return static_cast<std::uint32_t>(m_groups.size()); }
    const RemoveInfo& GetRemoveInfo() const { return m_removeInfo; }
    bool IsNestedEntSelect() const;
    bool WasAborted() const { return m_wasAborted; }
    void SetWasAborted() { m_wasAborted = true; }

private:
    const CWzSelectionData* GetOperationRecord() const;
    bool Admit(const OdDbObjectId& id, Containers containers = {});
    /// The same, for an entity that the caller holds open.
    bool Admit(const OdDbObjectId& id, const OdDbEntity& entity, Containers containers);
    static bool IsValidEntity(const OdDbObjectId& id, const OdDbEntity& entity, Containers containers,
                              const CWzSelectionRules& rules, const CWzSelectionSetImplPrivate& set,
                              RemoveInfo& removeInfo, std::uint32_t& found);
    void AddEntity(const OdDbObjectId& id, const OdDbEntity& entity, Containers containers, const OdGeMatrix3d& toWorld,
                   Markers markers, CWzEntityData::Flags flags);
    /// `outermost`, when given, is the open entity with which the path begins.
    void AddPath(OdDbFullSubentPath path, const OdGeMatrix3d& toWorld, CWzEntityData::Flags flags,
                 const OdDbEntity* outermost);
    void AppendToList(OdDbFullSubentPath path, CWzEntityData::Flags flags, const OdDbEntity* outermost);
    bool AddSubentities(const OdDbEntity& entity, Containers containers, const OdGeMatrix3d& toWorld, Markers markers,
                        CWzEntityData::Flags flags);
    bool ApplyCustomFilter(const OdDbFullSubentPath& path, const OdGeMatrix3d& toWorld) const;
    void AddAssociatives(const OdDbObjectId& id, int pickStyle);
    void AddAssociatives(const OdDbEntity& entity, int pickStyle);
    void AddGroupsOf(const OdDbEntity& entity);
    void KeepOnly(Entities::const_iterator candidate);
    bool IsCandidate(const OdDbObjectId& id);
    /// Orders the list by id and folds the later offers of an entity into its first.
    void SettleList();

    const CWzSelectionSetImplPrivate* m_pSet;
    CWzSelectionRules m_rules;
    Store m_store;
    Entities m_entities;
    EntityList m_list;
    /// Stays empty: it makes the nodes of the list.
    Entities m_nodeMaker;
    std::vector<std::size_t> m_order;
    /// The length of the list when it was last settled.
    std::size_t m_settledCount = 0;
    std::set<OdDbObjectId> m_groups;
    RemoveInfo m_removeInfo;
    /// An entity may be offered many times, and is counted once.
    std::unordered_set<OdDbObjectId> m_countedRejections;
    OdGePoint3d m_pickPoint;
    bool m_oleSelectable = true;
    bool m_wasAborted = false;
};
