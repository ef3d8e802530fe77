// The set's life, its members, and what its reactors hear.

#include "selection/WzSelectionSetImplPrivate.h"

#include "common/WzEditor.h"
#include "devices/WzDisplayDeviceImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzProperties.h"
#include "kernel/WzSelectionSetReactor.h"
#include "kernel/WzSettings.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbEntity.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "selection/WzSelectionDataImpl.h"
#include "selection/WzTemporarySet.h"

#include <QScopeGuard>

#include <algorithm>
#include <optional>
#include <ranges>
#include <stdexcept>

namespace
{
using Reactor = CWzSelectionSetReactor;
using Reactor2 = CWzSelectionSetReactor2;
using Deferred = CWzSelectionFilter::Deferred;

void Count(auto& countsByClass, OdRxClass* rxClass)
{
    ++countsByClass[rxClass];
}

// Drops a class with its last member, so the keys of the map are just the classes present. With
// two members of a class the count goes 2, 1, and then the entry is gone. A class without an entry
// is left alone, since an unsigned count must not go below zero.
void Uncount(auto& countsByClass, OdRxClass* rxClass)
{
    const auto entry = countsByClass.find(rxClass);
    if (entry != countsByClass.end() && --entry->second == 0)
        countsByClass.erase(entry);
}

// An id that opens no layer counts as neither off nor frozen.
bool IsOffOrFrozen(const OdDbObjectId& layerId)
{
    const OdDbLayerTableRecordPtr layer = layerId.openObject();
    return layer && (layer->isOff() || layer->isFrozen());
}

/// The record of an entity offered by its id, read while the entity is open; none for an id that names no entity. The
/// entity is closed again before the merge, whose reactors may open it themselves.
std::optional<CEntityData> ReadEntityRecord(const OdDbObjectId& id)
{
    const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    if (!entity)
        return std::nullopt;
    return CEntityData(id, *entity);
}
} // namespace

const OdDbFullSubentPath CWzSelectionSetImplPrivate::kNullPath;
std::uint64_t CWzSelectionSetImplPrivate::s_serialNumber = 0;

// The serial number is raised before it is taken, so the first set gets 1. The pick style is read
// from the settings once, here; a later change of the setting does not reach this set.
CWzSelectionSetImplPrivate::CWzSelectionSetImplPrivate(CWzDocument* document, bool allowAbort, bool notify)
    : m_pDocument(document), m_drawing(document ? document->GetWzDatabase() : nullptr),
      m_serialNumber(++s_serialNumber), m_pickStyle(WzSettings().pickStyle.Value()), m_isAbortAllowed(allowAbort),
      m_notifyEditor(notify)
{
    m_selectionFilter.m_pDocument = CWzDocument::Watch(document);
}

// Clearing runs a whole clear operation if there are records, so reactors still attached hear of
// it while the set's fields are alive. The editor is told last, when the set is already empty.
CWzSelectionSetImplPrivate::~CWzSelectionSetImplPrivate()
{
    CWzSelectionSetImplPrivate::Clear();
    if (auto* editor = m_notifyEditor ? dynamic_cast<CWzEditor*>(odedEditor().get()) : nullptr)
        editor->NotifySelectionSetDestroyed(this);
}

// Goes through the document, so it answers null once that is gone, even though m_drawing still
// holds the database.
CWzDatabase* CWzSelectionSetImplPrivate::GetWzDatabase() const
{
    const CWzDocument* document = GetWzDocument();
    return document ? document->GetWzDatabase() : nullptr;
}

void CWzSelectionSetImplPrivate::SetView(const CWzView* view)
{
    // The viewport's id is read now, while the view is known to exist, because the pointer may not
    // outlast a layout switch.
    m_pView = view;
    m_viewportId = view ? view->viewportObjectId() : OdDbObjectId::kNull;
}

void CWzSelectionSetImplPrivate::SetHighlightEnabled(bool enabled)
{
    const CWzDocument* document = GetWzDocument();
    // The exchange comes first in the condition, so the flag is stored even without a document;
    // only the redraw is skipped then, or when nothing changed.
    if (std::exchange(m_highlightEnabled, enabled) == enabled || !document)
        return;
    if (auto* device = dynamic_cast<CWzDisplayDeviceImpl*>(document->GetWzDisplayDevice()))
        device->InvalidateStaticTrackersPicture();
}

bool CWzSelectionSetImplPrivate::IsOperationAborted() const
{
    const CWzDocument* document = m_isAbortAllowed ? GetWzDocument() : nullptr;
    const CWzInputPointManager* input = document ? document->GetWzInputPointManager() : nullptr;
    return input && input->OperationAborted();
}

bool CWzSelectionSetImplPrivate::ApplyFilters(const OdDbFullSubentPath& path, const CWzSelectionData* operation) const
{
    // The filter judges the last id of the path, which is the innermost entity, while membership
    // goes by the first. The custom filter is asked only about what the set's own filter has let
    // through, and it gets the whole path.
    return !path.objectIds().isEmpty() &&
           m_selectionFilter.Passes(path.objectIds().last().openObject(), Deferred::Settle) &&
           (!GetCustomFilter() || GetCustomFilter()->Accepts(path, OdGeMatrix3d::kIdentity, operation));
}

bool CWzSelectionSetImplPrivate::ApplyFilters(const OdDbObjectId& id, const CWzSelectionData* operation) const
{
    const OdDbObjectPtr object = id.openObject();
    return object && m_selectionFilter.Passes(object, Deferred::Settle) &&
           (!GetCustomFilter() || GetCustomFilter()->Accepts(id, OdGeMatrix3d::kIdentity, operation));
}

// The bracket of an operation.

void CWzSelectionSetImplPrivate::ResetCounters()
{
    m_groupsFound = m_duplicated = m_found = m_removed = 0;
    m_removeInfo = {};
}

CWzSelectionSet::MergeResult CWzSelectionSetImplPrivate::GetMergeResult() const
{
    // The values are matched to the fields of the result by position, so their order here must
    // follow its declaration.
    return {m_found, m_duplicated, m_removed, m_groupsFound, GetNotInCurrentSpace(), m_removeInfo};
}

void CWzSelectionSetImplPrivate::OnSelectionStarted(bool clear, CWzSelectionData::SelectionMethod method,
                                                    const OdGePoint3dArray& points, const CWzView* view,
                                                    NonGraphicalMethod nonGraphicalMethod)
{
    // Reset before the reactors are told, so that they see no counts of the previous operation.
    // The record, too, is in the list by then.
    ResetCounters();
    CWzSelectionDataImpl* record =
        m_selectionData
            .emplace_back(CWzSelectionDataImpl::Create(method, points, view, m_nestedEntSelect, nonGraphicalMethod))
            .get();
    // Taken before the call and compared after it: a clear in a reactor raises the count and has
    // deleted the record, so the pointer to it must not be kept. An operation that a reactor runs
    // merely appends records; the list may then reallocate, but it moves the owning pointers and
    // not the records themselves.
    const std::uint64_t clearCount = m_clearCount;
    Fire_OnSelectionStarted(clear, record);
    // The reactors' own operations have come and gone; this one goes on, unless they have cleared the set.
    m_pOpenRecord = m_clearCount == clearCount ? record : nullptr;
}

void CWzSelectionSetImplPrivate::OnSelectionStarted(bool clear, const CWzSelectionData* original)
{
    // Copied before any reactor runs, so what they do to the original no longer matters. Unlike in
    // the other overload, the record joins the list only after the reactors have been told, and so
    // survives if one of them clears the set.
    auto copy = CWzSelectionDataImpl::Copy(original, m_nestedEntSelect);
    Fire_OnSelectionStarted(clear, original);
    ResetCounters();
    m_pOpenRecord = m_selectionData.emplace_back(std::move(copy)).get();
}

auto CWzSelectionSetImplPrivate::FindOperationRecord() const -> Records::const_iterator
{
    // Searched from the back, where the open record usually is. The base of a reverse iterator
    // points one place further on: with records A, B, C and B open, it points to C, and the step
    // back gives B. When the open record is null or not found, the newest is taken.
    const auto open = std::ranges::find(m_selectionData | std::views::reverse, m_pOpenRecord,
                                        &std::unique_ptr<CWzSelectionDataImpl>::get);
    return open == m_selectionData.rend() ? std::prev(m_selectionData.end()) : std::prev(open.base());
}

const CWzSelectionData* CWzSelectionSetImplPrivate::GetOperationRecord() const
{
    return m_selectionData.empty() ? nullptr : FindOperationRecord()->get();
}

void CWzSelectionSetImplPrivate::OnSelectionEnded(bool clear)
{
    // The result is put together once, before the first reactor hears it, so an operation started
    // by one reactor does not change the numbers that the next one is given.
    Fire_OnSelectionEnded(clear, GetMergeResult());
}

// Merging candidates.

bool CWzSelectionSetImplPrivate::AcceptsNewMembers() const
{
    // In remove mode nothing new comes in. In toggle mode, new members are accepted only while the
    // reportDuplicates setting is off.
    return !m_removeMode && !(m_toggleMode && WzSettings().reportDuplicates);
}

// Offers each candidate to the set by the current mode. With five candidates of which two are
// members, plain adding finds 5, counts 2 as duplicates and adds up to 3; remove mode finds 5 and
// removes 2. Both answer 5, the number of candidates and not of changes.
std::uint64_t CWzSelectionSetImplPrivate::MergeImpl(CWzTemporarySet& candidates)
{
    // Must come before the test for emptiness and the reading of the counts below, since it can
    // add candidates.
    if (!(m_removeFlags & kRemoveClippedViewports))
        candidates.AddPolygonalViewports();
    m_groupsFound += candidates.GetGroupsFound();
    m_removeInfo = candidates.GetRemoveInfo();
    // No record is left when a reactor has cleared the set at the start; the status is then left
    // as that clear set it.
    if (m_selectionData.empty())
        return 0;

    const auto isAborted = [&] { return m_isAbortAllowed && (candidates.WasAborted() || IsOperationAborted()); };
    // Looked up once. The position stays good because it is used to erase only before any reactor
    // is called from here.
    const Records::const_iterator targetPosition = FindOperationRecord();
    CWzSelectionDataImpl& target = **targetPosition;
    if (candidates.IsEmpty())
    {
        // When a reactor has cleared the set at the start, the newest record may be one of its own, with entities.
        if (target.GetEntityCount() == 0)
        {
            m_selectionData.erase(targetPosition);
            m_pOpenRecord = nullptr;
        }
        m_selectionStatus = isAborted() ? kAborted : kMerged;
        return 0;
    }

    const bool acceptsNewMembers = AcceptsNewMembers();
    const std::uint64_t clearCount = m_clearCount;
    // False when the merge is to stop: the user has aborted it, or a reactor has cleared the set.
    const auto mergeCandidate = [&](const OdDbObjectId& id, CEntityData& candidate, const auto& addMember) {
        if (isAborted())
        {
            m_selectionStatus = kAborted;
            return false;
        }
        // Counted before the candidate's fate is known, so one that is neither a member nor
        // accepted is still found.
        ++m_found;
        // A new member's entry is made without looking the id up again.
        if (const Member* member = m_members.Find(id))
            MergeIntoMember(candidate, *member->entity);
        else if (acceptsNewMembers && (!m_nestedEntSelect || DoAllPathsPassFilterList(candidate)))
            addMember();
        // Adding or removing calls reactors. If one has cleared the set, the target record no
        // longer exists, and the next candidate must not be added to it.
        return m_clearCount == clearCount;
    };

    std::uint64_t candidateCount = 0;
    if (candidates.GetStore() == CWzTemporarySet::Store::Map)
    {
        // A new member's entity record moves over to the target with its node, which costs no allocation.
        CWzTemporarySet::Entities& entities = candidates.GetEntities();
        candidateCount = entities.size();
        if (acceptsNewMembers)
            ReserveMembers(candidateCount);
        for (auto position = entities.begin(); position != entities.end();)
        {
            // Taken before the merge, because extracting the node makes its iterator useless for
            // stepping on. The other iterators of the map stay valid.
            const auto next = std::next(position);
            if (!mergeCandidate(position->first, position->second,
                                [&] { AddNewMember(target, entities.extract(position)); }))
                return 0;
            position = next;
        }
    }
    else
    {
        CWzTemporarySet::EntityList& entities = candidates.GetEntityList();
        const std::vector<std::size_t>& order = candidates.GetListOrder();
        candidateCount = order.size();
        if (acceptsNewMembers)
            ReserveMembers(candidateCount);
        // The order holds positions in the list, and only what it names is merged. The entries
        // stay where they are; only their nodes are moved out.
        for (const std::size_t position : order)
        {
            CWzTemporarySet::Offer& offer = entities[position];
            if (!mergeCandidate(offer.id, offer.entity.mapped(),
                                [&] { AddNewMember(target, std::move(offer.entity)); }))
                return 0;
        }
    }

    // Reached only by a merge that ran to its end; one that was aborted or cut short by a clear
    // records no groups.
    if (acceptsNewMembers)
        m_selectedGroups.insert(candidates.GetGroups().begin(), candidates.GetGroups().end());
    m_selectionStatus = kMerged;
    return candidateCount;
}

bool CWzSelectionSetImplPrivate::CanAddStraight() const
{
    // Nested selection, filters and the working-set rule act in the temporary set. On a sheet it also brings in the
    // viewport whose clip entity is a candidate.
    const CWzDatabase* database = GetWzDatabase();
    // A set without a database passes the last test.
    return !m_nestedEntSelect && !GetCustomFilter() && !m_selectionFilter.m_filter &&
           WzSettings().referenceEditName.isEmpty() && (!database || database->IsModelLayoutActive());
}

// Follows MergeImpl step by step for one id, but applies no filter of its own, so CanAddStraight
// must have held for the set.
void CWzSelectionSetImplPrivate::MergeStraight(const OdDbObjectId& id)
{
    m_removeInfo = {};
    if (m_selectionData.empty())
        return;
    const Records::const_iterator targetPosition = FindOperationRecord();
    CWzSelectionDataImpl& target = **targetPosition;
    const bool isAborted = m_isAbortAllowed && IsOperationAborted();
    // The record is a copy of what was read, and the entity is closed again before reactors are
    // called below.
    std::optional<CEntityData> candidate = ReadEntityRecord(id);
    if (!candidate)
    {
        // An operation that brought nothing leaves no empty record behind. A record with entities
        // is kept, since it may belong to an operation that a reactor ran.
        if (target.GetEntityCount() == 0)
        {
            m_selectionData.erase(targetPosition);
            m_pOpenRecord = nullptr;
        }
        m_selectionStatus = isAborted ? kAborted : kMerged;
        return;
    }
    if (isAborted)
    {
        m_selectionStatus = kAborted;
        return;
    }

    ++m_found;
    candidate->SetFlags(CWzEntityData::kPicked);
    candidate->SubentAdd(OdDbFullSubentPath(OdDbObjectIdArray{id}));
    if (const Member* member = m_members.Find(id))
        MergeIntoMember(*candidate, *member->entity);
    else if (AcceptsNewMembers())
        AddNewMember(target, std::move(*candidate));
    m_selectionStatus = kMerged;
}

void CWzSelectionSetImplPrivate::ReserveMembers(std::size_t count)
{
    // The table doubles as it grows, and placing its members anew reads them in order.
    m_members.Reserve(m_members.size() + count);
}

// For nested selection the mode acts on the member's paths, and the member itself goes only when
// no path is left. Otherwise it acts on the whole entity: plain adding counts a duplicate, while
// remove and toggle mode both take the member out.
void CWzSelectionSetImplPrivate::MergeIntoMember(const CEntityData& candidate, CEntityData& member)
{
    if (m_nestedEntSelect)
    {
        if (m_removeMode)
            member.SubentRemove(candidate);
        else if (m_toggleMode)
            member.SubentToggle(candidate);
        else
            member.MergeSubent(candidate);
        // The member still has something selected in it, so it stays and counts as neither removed
        // nor duplicated.
        if (member.SubentGetLength() > 0)
            return;
    }
    else if (!m_removeMode && !m_toggleMode)
    {
        ++m_duplicated;
        return;
    }
    ++m_removed;
    // Destroys the entity record that the reference stands for, so the member must not be touched
    // after this. The id is passed by value and outlives it.
    RemoveEntity(member.GetId());
}

bool CWzSelectionSetImplPrivate::DoAllPathsPassFilterList(const CEntityData& candidate) const
{
    // Each path must hold at least one id, as its last is read unchecked. A candidate without
    // paths passes.
    return std::ranges::all_of(candidate.GetSubentPaths(), [this](const OdDbFullSubentPath& path) {
        return m_selectionFilter.PassesFilterList(path.objectIds().last().openObject(), Deferred::Settle);
    });
}

// Members.

void CWzSelectionSetImplPrivate::AddMember(CWzSelectionDataImpl& record, CEntityData entity)
{
    if (!IsMember(entity.GetId()))
        AddNewMember(record, std::move(entity));
}

// The entry is complete before the reactors hear of it: the index is given, the record owns the
// entity, and the table points to both. A reactor may remove the member or clear the set, so
// nothing here uses the entry after the last call.
void CWzSelectionSetImplPrivate::AddNewMember(CWzSelectionDataImpl& record, CEntityData entity)
{
    const OdDbObjectId id = entity.GetId();
    Member* member = &m_members.EmplaceNew(id);
    entity.SetIndex(m_maxIndex++);
    *member = {&record, &record.AddEntity(std::move(entity))};
    member->drawOrder = member->entity->GetDrawOrder();
    InvalidateIdArray();
    OnMemberAppended(id, *member);
}

void CWzSelectionSetImplPrivate::AddNewMember(CWzSelectionDataImpl& record,
                                              CWzSelectionDataImpl::Entities::node_type entity)
{
    // Read before the node is moved into the record, after which the handle is empty.
    const OdDbObjectId id = entity.key();
    Member* member = &m_members.EmplaceNew(id);
    entity.mapped().SetIndex(m_maxIndex++);
    *member = {&record, &record.AdoptEntity(std::move(entity))};
    member->drawOrder = member->entity->GetDrawOrder();
    InvalidateIdArray();
    OnMemberAppended(id, *member);
}

auto CWzSelectionSetImplPrivate::MemberAt(const OdDbObjectId& id) const -> const Member&
{
    const Member* member = m_members.Find(id);
    if (!member)
        throw std::out_of_range("the id is no member of the selection set");
    return *member;
}

void CWzSelectionSetImplPrivate::OnObjectAppended(const OdDbObjectId& id)
{
    InvalidateIdArray();
    // Announces a member again without counting it twice. An id that is no member only invalidates
    // the arrays, and no reactor is told.
    if (Member* member = m_members.Find(id))
        OnMemberAppended(id, *member);
}

void CWzSelectionSetImplPrivate::OnMemberAppended(const OdDbObjectId& id, Member& member)
{
    if (!member.isCounted)
    {
        member.isCounted = true;
        // Kept in the entry, so that removal takes the count from the same class without opening
        // the entity, which may be erased by then.
        member.countedClass = member.entity->GetClass();
        Count(m_objectsByClass, member.countedClass);
    }

    // The class was taken from the open entity when the member was made; without one it could not be opened.
    if (!member.countedClass)
        return;
    // Looked for at each announcement until found, so a class whose properties become available
    // later is still counted, and only once.
    if (const OdSmartPtr<CWzPropertyBase> properties = CWzPropertyBase::GetPropertyPEOfClass(member.countedClass);
        properties && !member.propertyClass)
    {
        member.propertyClass = properties->isA();
        Count(m_objectsByPEClass, member.propertyClass);
    }
    Fire_OnObjectAppended(id);
}

void CWzSelectionSetImplPrivate::OnObjectRemoved(const OdDbObjectId& id)
{
    InvalidateIdArray();
    Fire_OnObjectRemoved(id);
}

// The reactors are told first, while the member can still be read from the set. The lookup
// follows, because a reactor may itself have removed the member or cleared the set; a pointer
// found earlier could be stale.
bool CWzSelectionSetImplPrivate::RemoveEntity(OdDbObjectId id)
{
    OnObjectRemoved(id);
    const Member* member = m_members.Find(id);
    if (!member)
        return false;

    if (member->isCounted)
        Uncount(m_objectsByClass, member->countedClass);
    if (member->propertyClass)
        Uncount(m_objectsByPEClass, member->propertyClass);
    // The counts above come from the entry and not from the entity, which ends here. The entry
    // goes right after it, as its pointer to the entity leads nowhere from now on.
    member->record->RemoveEntity(id);
    m_members.Erase(id);

    // Again: a reactor may have had the arrays rebuilt while the entity was still there.
    InvalidateIdArray();
    return true;
}

bool CWzSelectionSetImplPrivate::SubentRemove(const OdDbFullSubentPath& path)
{
    if (path.objectIds().isEmpty())
        return false;
    // Members are stored under the outermost id of a path. For a line inside a block reference,
    // the path is the reference and then the line, and the member is the reference.
    const OdDbObjectId id = path.objectIds().first();
    const Member* member = m_members.Find(id);
    if (!member || !member->entity->SubentRemove(path))
        return false;
    // A member that has lost its last path leaves the set, and the reactors hear of that as of any
    // other removal.
    if (member->entity->SubentGetLength() == 0)
        RemoveEntity(id);
    return true;
}

void CWzSelectionSetImplPrivate::Clear()
{
    SetView(nullptr);
    InvalidateIdArray();
    m_paperSpaceResults.clear();
    if (!m_selectionData.empty())
    {
        // Clearing is an operation too and opens a record of its own, which is deleted along with
        // the others. The counters are reset in between, so the end reports zeros. A set without
        // records skips all this and its reactors hear nothing.
        OnSelectionStarted(true, CWzSelectionData::kNonGraphic, {}, nullptr, CWzSelectionData::kById);
        DeleteRecords();
        OnSelectionEnded(true);
    }
    m_selectionStatus = kCleared;
}

void CWzSelectionSetImplPrivate::DeleteRecords()
{
    // Raised whenever records are deleted, which is how a running operation further up the stack
    // learns that its record is gone.
    ++m_clearCount;
    m_pOpenRecord = nullptr;
    // The table's entries point into these records, so both must go together, with no reactor
    // called in between. The running index is not reset: members added later go on counting from
    // where it stood.
    m_selectionData.clear();
    // A new table: clearing would keep the buckets of a large selection, and wipe them all on every later clear.
    m_members = decltype(m_members)();
    m_objectsByClass.clear();
    m_objectsByPEClass.clear();
    m_selectedGroups.clear();
    ResetCounters();
    InvalidateIdArray();
}

void CWzSelectionSetImplPrivate::Update(const OdDbObjectId& changedId)
{
    // A copy, since the caller's id may lie in something that a reactor frees during the next
    // call.
    const OdDbObjectId id = changedId;
    OnObjectModified(id);
    if (const OdDbEntityPtr entity = id.openObject(); entity && IsOffOrFrozen(entity->layerId()))
        Remove(id);
}

void CWzSelectionSetImplPrivate::LayerModified(const OdDbObjectId& layerId)
{
    if (!IsOffOrFrozen(layerId))
        return;
    // A copy, because each removal invalidates the set's own array and a reactor may have it
    // rebuilt during the walk.
    const OdDbObjectIdArray ids = GetIdArray();
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
    {
        // Membership is checked again for each id: a reactor told of an earlier removal may have
        // taken out others from the copied list.
        if (const OdDbEntityPtr entity = id->openObject(); entity && entity->layerId() == layerId && IsMember(*id))
            Remove(*id);
    }
}

// Reactors.

void CWzSelectionSetImplPrivate::AddReactor(CWzSelectionSetReactor* reactor)
{
    // A reactor joins exactly one of the two lists, so it hears an event once and in its richer
    // form if it has one.
    if (auto* second = dynamic_cast<Reactor2*>(reactor))
        m_reactors2.add(second);
    else
        m_reactors.add(reactor);
}

// The reactor must still be alive, as the cast looks at its type. During an event the closing of
// gaps is put off until the walk is over.
void CWzSelectionSetImplPrivate::RemoveReactor(CWzSelectionSetReactor* reactor)
{
    m_reactors.remove(reactor);
    m_reactors2.remove(dynamic_cast<Reactor2*>(reactor));
    m_hasNullReactors = true;
    ClearNullReactors();
}

void CWzSelectionSetImplPrivate::ClearNullReactors()
{
    // Each list closes the places that removals have left once nothing walks it any more; after every event, so
    // the check must cost next to nothing when no reactor has gone.
    if (!m_hasNullReactors || m_reactors.isNotifying() || m_reactors2.isNotifying())
        return;
    m_reactors.remove(nullptr);
    m_reactors2.remove(nullptr);
    m_hasNullReactors = false;
}

template <class TellPlain, class TellSecond>
void CWzSelectionSetImplPrivate::DoReactorCall(const TellPlain& tellPlain, const TellSecond& tellSecond)
{
    // Runs after both walks, and also when a reactor throws. For an event raised from within
    // another one, the outer walk is still going on, so the gaps wait for the outermost call.
    const auto compact = qScopeGuard([this] { ClearNullReactors(); });
    m_reactors.forEach(tellPlain);
    m_reactors2.forEach(tellSecond);
}

void CWzSelectionSetImplPrivate::Fire_OnSelectionStarted(bool clear, const CWzSelectionData* record)
{
    // A reactor that clears the set deletes the record, and those after it must not be handed that.
    const auto liveRecord = [&, clearCount = m_clearCount] { return m_clearCount == clearCount ? record : nullptr; };
    DoReactorCall(
        [&](Reactor& reactor) {
            reactor.OnSelectionStarted(liveRecord());
            // The first call may have removed the reactor, and perhaps destroyed it, so it is
            // looked up in the list by address before it is called again. Reactors of the second
            // kind get both facts in a single call and need no such check.
            if (clear && m_reactors.contains(&reactor))
                reactor.OnClearStarted();
        },
        [&](Reactor2& reactor) { reactor.OnSelectionStarted(this, clear, liveRecord()); });
}

void CWzSelectionSetImplPrivate::Fire_OnSelectionEnded(bool clear, const MergeResult& result)
{
    DoReactorCall(
        [&](Reactor& reactor) {
            // The mirror of the start: there the clear was announced inside the selection, so here
            // it ends before the selection does.
            if (clear)
                reactor.OnClearEnded();
            // Only after a clear has there been an earlier call in which the reactor could have
            // removed itself.
            if (!clear || m_reactors.contains(&reactor))
                reactor.OnSelectionEnded();
        },
        [&](Reactor2& reactor) { reactor.OnSelectionEnded(this, clear, &result); });
}

void CWzSelectionSetImplPrivate::Fire_OnObjectAppended(OdDbObjectId id)
{
    // The second kind is also given the set, so one reactor can serve several sets and tell them
    // apart.
    DoReactorCall([&](Reactor& reactor) { reactor.OnObjectAppended(id); },
                  [&](Reactor2& reactor) { reactor.OnObjectAppended(this, id); });
}

void CWzSelectionSetImplPrivate::Fire_OnObjectRemoved(OdDbObjectId id)
{
    DoReactorCall([&](Reactor& reactor) { reactor.OnObjectRemoved(id); },
                  [&](Reactor2& reactor) { reactor.OnObjectRemoved(this, id); });
}

void CWzSelectionSetImplPrivate::Fire_OnObjectModified(OdDbObjectId id)
{
    DoReactorCall([&](Reactor& reactor) { reactor.OnObjectModified(id); },
                  [&](Reactor2& reactor) { reactor.OnObjectModified(this, id); });
}
