// The operations that gather candidates: by a contour, without one, and from another set.

#include "selection/WzSelectionSetImplPrivate.h"

#include "kernel/WzAPI.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzGeomUtils.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzUserIO.h"
#include "kernel/WzView.h"
#include "sdk/db/entities/curves/OdDbVertex.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/objects/OdDbDictionary.h"
#include "sdk/db/objects/OdDbGroup.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "selection/WzSelectionDataImpl.h"
#include "selection/WzSelectionSetImplContext.h"
#include "selection/WzTemporarySet.h"

#include <QScopedValueRollback>

#include <optional>
#include <utility>

// Holds what sets one contour selection apart from another: the public methods fill it, and
// SelectByContour does the rest. They fill it by position, so moving a field changes what each of
// those braces means.
struct CWzSelectionSetImplPrivate::ContourRequest
{
    // In world coordinates; SetSelectData turns it into eye coordinates.
    OdGePoint3dArray contour;
    // Goes to OnSelectionStarted, while the search goes by the mode. Neither follows from the
    // other: a point pick and a crossing window share the mode kCrossingWindow, a crossing window
    // and a crossing polygon the method kCrossingPolygon.
    CWzSelectionData::SelectionMethod method;
    WzSelectionMode mode;
    // What the macro recorder is told, together with userPoints.
    CWzSelectionRecorder::Operation operation;
    /// What the user gave, from which the contour was made.
    OdGePoint3dArray userPoints;
    // Set by SelectByPoint alone; left false, the candidates go to the merge without being
    // narrowed to one.
    bool single = false;
};

namespace
{
using Data = CWzSelectionData;
using Recorder = CWzSelectionRecorder;

constexpr const wchar_t* kTimerLabel = L"CWzSelectionSetImplPrivate::SelectBy";

// Two points are opposite corners, so (0, 0) and (4, 3) become the rectangle that MakeRect spans
// between them in the view; any other number of points passes unchanged. SelectByFence does not
// come through here, since two points already make a fence.
OdGePoint3dArray PolygonOf(const OdGePoint3dArray& points, const CWzView* view)
{
    return points.size() == 2 ? CWzSelectionSetImpl::MakeRect(points[0], points[1], view) : points;
}

/// An attribute or a vertex gives way to its owner as a whole.
CEntityData Expanded(CEntityData entity)
{
    // An object that does not open casts to null both times, so the entity comes back untouched.
    const OdDbObjectPtr object = entity.GetId().openObject();
    if (!OdDbAttribute::cast(object) && !OdDbVertex::cast(object))
        return entity;
    // The owner starts afresh with a single path to itself: neither the paths nor the flags of the
    // part are carried over. Without that path CopyRecord would skip the owner as having nothing
    // selected.
    CEntityData owner(object->ownerId());
    owner.SubentAdd(OdDbFullSubentPath(object->ownerId()));
    return owner;
}

// Hands visit the id of each entity in the blocks that belong to a layout. Other block definitions
// are not walked. Where the dictionary or a block does not open, safeOpenObject throws, and the
// caller gets the error.
void ForEachLayoutEntity(const OdDbDatabase& database, const auto& visit)
{
    const OdDbDictionaryPtr layouts = database.getLayoutDictionaryId().safeOpenObject();
    for (const OdDbObjectIteratorPtr entry = layouts->newIterator(); !entry->done(); entry->next())
    {
        const OdDbLayoutPtr layout = entry->getObject();
        const OdDbBlockTableRecordPtr block = layout->getBlockTableRecordId().safeOpenObject();
        for (const OdDbObjectIteratorPtr entity = block->newIterator(); !entity->done(); entity->next())
            visit(entity->objectId());
    }
}
} // namespace

void CWzSelectionSetImplPrivate::Record(Recorder::Operation operation, const OdGePoint3dArray& points,
                                        const OdDbObjectId& groupId)
{
    // Without a document, a recorder or an active recording nothing happens, so the operations
    // call this without asking first.
    const CWzDocument* document = GetWzDocument();
    Recorder* recorder = document ? document->GetSelectionRecorder() : nullptr;
    if (recorder && recorder->IsActive())
        recorder->Record(this, operation, points, groupId);
}

// By a contour.

bool CWzSelectionSetImplPrivate::SelectByPoint(const OdGePoint3d& point, double aperture, const CWzView* view,
                                               const qrb_resbufW* filter, bool single)
{
    // The contour spans the aperture about the point, but userPoints holds the bare point: the
    // record and the macro get the place of the click, the search gets the contour.
    return SelectByContour(
        {MakeRect(point, aperture, view), Data::kPickPoint, kCrossingWindow, Recorder::kPoint, {point}, single}, view,
        filter);
}

bool CWzSelectionSetImplPrivate::SelectByBox(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view,
                                             const qrb_resbufW* filter)
{
    // One answer decides both method and mode, so the record and the search cannot disagree. The
    // macro gets kBox and the corners in their given order, not the outcome.
    const bool crosses = IsCrossingMode(first, second, view);
    return SelectByContour({MakeRect(first, second, view),
                            crosses ? Data::kCrossingPolygon : Data::kWindowPolygon,
                            crosses ? kCrossingWindow : kWindow,
                            Recorder::kBox,
                            {first, second}},
                           view, filter);
}

bool CWzSelectionSetImplPrivate::SelectByWindow(const OdGePoint3d& first, const OdGePoint3d& second,
                                                const CWzView* view, const qrb_resbufW* filter)
{
    return SelectByContour(
        {MakeRect(first, second, view), Data::kWindowPolygon, kWindow, Recorder::kWindow, {first, second}}, view,
        filter);
}

bool CWzSelectionSetImplPrivate::SelectByCrossingWindow(const OdGePoint3d& first, const OdGePoint3d& second,
                                                        const CWzView* view, const qrb_resbufW* filter)
{
    return SelectByContour({MakeRect(first, second, view),
                            Data::kCrossingPolygon,
                            kCrossingWindow,
                            Recorder::kCrossingWindow,
                            {first, second}},
                           view, filter);
}

bool CWzSelectionSetImplPrivate::SelectByPolygon(const OdGePoint3dArray& points, const CWzView* view,
                                                 const qrb_resbufW* filter)
{
    // The recorder gets the points as given, even where two of them became a rectangle.
    return SelectByContour({PolygonOf(points, view), Data::kWindowPolygon, kWindowPolygon, Recorder::kPolygon, points},
                           view, filter);
}

bool CWzSelectionSetImplPrivate::SelectByCrossingPolygon(const OdGePoint3dArray& points, const CWzView* view,
                                                         const qrb_resbufW* filter)
{
    return SelectByContour(
        {PolygonOf(points, view), Data::kCrossingPolygon, kCrossingPolygon, Recorder::kCrossingPolygon, points}, view,
        filter);
}

bool CWzSelectionSetImplPrivate::SelectByFence(const OdGePoint3dArray& points, const CWzView* view,
                                               const qrb_resbufW* filter)
{
    return SelectByContour({points, Data::kFence, kFence, Recorder::kFence, points}, view, filter);
}

// The contour operations meet here: start, search, narrowing for a single pick, merge, search in
// viewports, end. The answer tells whether the merge counted anything; what SelectInViewports
// finds does not change it.
bool CWzSelectionSetImplPrivate::SelectByContour(const ContourRequest& request, const CWzView* view,
                                                 const qrb_resbufW* filter)
{
    const CWzIncrementalTimerHelper timer(kTimerLabel);
    const bool isPick = request.method == Data::kPickPoint;
    // Comes before SetSelectData, which takes the transformation from m_pView and not from an
    // argument.
    SetView(view);
    // Other operations than a pick are recorded up front, so they are steps of a macro even if
    // they find nothing or the search throws.
    if (!isPick)
        Record(request.operation, request.userPoints);
    // A pick reports the clicked point, not the contour about it. The start must precede the
    // candidates, whose constructor takes the pick point from the first vertex of the operation's
    // record.
    OnSelectionStarted(false, request.method, isPick ? request.userPoints : request.contour, view, Data::kNoMethod);

    // In force from after the start until the function is left, by whatever way; OnSelectionEnded
    // still runs under this filter.
    const QScopedValueRollback filtering(m_selectionFilter.m_filter, filter);
    CWzSelectionSetImplContext context(m_isAbortAllowed);
    CWzTemporarySet candidates(*this);
    bool found = false;
    try
    {
        SetSelectData(request.contour, request.mode);
        context.Select(view, request.contour, request.mode, candidates);
        // Has to come before the merge, which would otherwise take in everything found within the
        // aperture.
        if (request.single)
            KeepSingleCandidate(candidates);
        // An error thrown above skips this line: the candidates gathered until then are dropped,
        // and found stays false.
        found = MergeImpl(candidates) != 0;
    }
    catch (const OdError&)
    {
        // The operation reports that it found nothing, and still ends properly.
    }

    // The pick is told by its method, since its mode is also that of a crossing window; the
    // polygon is told by its mode, since its method is also that of a crossing window. Boxes and
    // windows thus do not search the viewports here. This runs after a caught error too.
    if (isPick || request.mode == kCrossingPolygon)
        context.SelectInViewports(view, *this, m_paperSpaceResults);
    // A click into the void is no step of a macro.
    if (isPick && found)
        Record(request.operation, request.userPoints);
    OnSelectionEnded(false);
    return found;
}

// Replaces the stored contour by this one in eye coordinates, in two arrays of equal length and
// order. The flat array leaves out the depth: an eye point (3, 4, 5) is kept as that and as (3,
// 4). Without a view the points are stored untransformed.
void CWzSelectionSetImplPrivate::SetSelectData(const OdGePoint3dArray& contour, WzSelectionMode mode)
{
    m_selectionMode = mode;
    m_selectionPoints3d.clear();
    m_selectionPoints2d.clear();
    const OdGeMatrix3d toEye = m_pView ? m_pView->getWorldToEyeTransform() : OdGeMatrix3d();
    for (const OdGePoint3d& point : contour)
        m_selectionPoints2d.append(m_selectionPoints3d.emplace_back(toEye * point).convert2d());
}

/// The user gets what the preview has promised them.
void CWzSelectionSetImplPrivate::KeepSingleCandidate(CWzTemporarySet& candidates) const
{
    const CWzDocument* document = GetWzDocument();
    // Without a document or an input manager there is no preview to go by, and DoSingle alone
    // makes the choice.
    if (const CWzInputPointManager* input = document ? document->GetWzInputPointManager() : nullptr)
        candidates.SelectByPreview(input->GetSelectionPreviewData());
    // Needed after the preview as well: keeping one candidate threw out the group members and
    // hatch boundaries that came with it, and DoSingle brings them back as the pick style asks.
    candidates.DoSingle();
}

// Without a contour.

const CWzView* CWzSelectionSetImplPrivate::GetActiveView() const
{
    const CWzDocument* document = GetWzDocument();
    return document ? document->GetActiveWzView() : nullptr;
}

// The frame for gathering without a contour: start, gather, merge, end. The callable puts its
// candidates into the set it is handed, and the answer is the count from the merge. Ask for inList
// when gather looks no candidate up, since a lookup in the list may have to sort it first.
template <class Gather>
std::uint64_t CWzSelectionSetImplPrivate::SelectWithoutContour(NonGraphicalMethod method, const CWzView* view,
                                                               const Gather& gather, bool inList)
{
    OnSelectionStarted(false, Data::kNonGraphic, {}, view, method);
    // After the start, whose reactors may have changed the modes.
    using Store = CWzTemporarySet::Store;
    // A nested selection needs the map, which collects several paths for one entity; a settled
    // list keeps just the path of the first offer.
    const Store store = inList && !m_nestedEntSelect ? Store::List : Store::Map;
    CWzTemporarySet candidates(*this, store);
    // The candidates borrow the vectors of an earlier operation, so their capacity is used again.
    // The exchange leaves the member empty meanwhile, so an operation started from within this one
    // gets vectors of its own.
    if (store == Store::List)
        candidates.LendListMemory(std::exchange(m_spareCandidateList, {}));
    gather(candidates);
    const std::uint64_t count = MergeImpl(candidates);
    // Must follow the merge, since it empties the candidate list.
    if (store == Store::List)
        m_spareCandidateList = candidates.ReturnListMemory();
    OnSelectionEnded(false);
    return count;
}

bool CWzSelectionSetImplPrivate::SelectAll(const qrb_resbufW* filter)
{
    const CWzIncrementalTimerHelper timer(kTimerLabel);
    Record(Recorder::kAll);
    SetView(GetActiveView());

    // The reactors that hear of the start still see the filter that was in force.
    std::optional<QScopedValueRollback<const qrb_resbufW*>> filtering;
    // Tells that something passed the filters, not that the rules admitted it or that the merge
    // took it in.
    bool offeredAny = false;
    const auto gatherAll = [&](CWzTemporarySet& candidates) {
        // The optional lives outside the lambda, so the filter stays in force through the merge
        // and ends with SelectAll.
        filtering.emplace(m_selectionFilter.m_filter, filter);
        if (!GetWzDatabase())
            return;
        ForEachLayoutEntity(*GetWzDatabase(), [&](const OdDbObjectId& id) {
            // What the filters refuse here does not reach Admit, and so does not appear among the
            // counted removals.
            if (!candidates.ApplySimpleFilters(id))
                return;
            candidates.Selected(id);
            offeredAny = true;
        });
    };
    // Nothing here looks a candidate up before the merge, so they wait in a list.
    SelectWithoutContour(Data::kAll, m_pView, gatherAll, true);
    return offeredAny;
}

bool CWzSelectionSetImplPrivate::SelectLast(CWzDocument* document)
{
    const CWzIncrementalTimerHelper timer(kTimerLabel);
    Record(Recorder::kLast);
    SetView(GetActiveView());

    // Declared outside the lambda because the answer rests on it: true means that the last entity
    // was resolved to an id, even if the rules then refuse it.
    OdDbObjectId id;
    SelectWithoutContour(Data::kLast, m_pView, [&](CWzTemporarySet& candidates) {
        const CWzAPI* api = document ? document->GetWzAPI() : nullptr;
        // The order matters: GetLastEntity fills the name before GetObjectId reads it, and a
        // failure at either step selects nothing.
        if (CWzEntityName name{};
            api && api->GetLastEntity(name) == kWzNormal && CWzAPI::GetObjectId(id, name) == kWzNormal)
            candidates.Selected(id);
    });
    return !id.isNull();
}

bool CWzSelectionSetImplPrivate::SelectGroup(const OdDbObjectId& groupId, const qrb_resbufW*)
{
    const CWzIncrementalTimerHelper timer(kTimerLabel);
    Record(Recorder::kGroup, {}, groupId);
    SetView(GetActiveView());

    const auto gatherMembers = [&](CWzTemporarySet& candidates) {
        // With pick style 0 Selected adds no associates, so a member brings neither its hatch
        // boundary nor the other groups it belongs to.
        SetPickStyle(0);
        // A group that does not open offers no candidates, yet the operation is started and ended
        // as usual.
        const OdDbGroupPtr group = groupId.openObject();
        if (!group)
            return;
        for (const OdDbObjectIteratorPtr member = group->newIterator(); !member->done(); member->next())
            candidates.Selected(member->objectId());
    };
    return SelectWithoutContour(Data::kGroup, m_pView, gatherMembers) != 0;
}

bool CWzSelectionSetImplPrivate::SelectPrevious(CWzDocument* document, const qrb_resbufW* filter)
{
    const CWzIncrementalTimerHelper timer(kTimerLabel);
    Record(Recorder::kPrevious);
    // Taken before the operation starts, so that gatherIds works on the selection as it was when
    // the call came.
    const OdDbObjectIdArray ids = document ? document->GetPreviousSelection() : OdDbObjectIdArray();
    // Unlike in SelectAll, the filter is already in force when the start is reported.
    const QScopedValueRollback filtering(m_selectionFilter.m_filter, filter);

    const auto gatherIds = [&](CWzTemporarySet& candidates) {
        for (const OdDbObjectId& id : ids)
            candidates.Selected(id);
    };
    return SelectWithoutContour(Data::kPrevious, GetActiveView(), gatherIds) != 0;
}

// With check, an id goes through Selected, which applies the rules and brings in groups and hatch
// boundaries. Without it the id goes straight to AddEntity, where the custom filter and the filter
// list still have their say. The answer is true whether or not anything was merged.
bool CWzSelectionSetImplPrivate::Append(const OdDbObjectIdArray& ids, bool check)
{
    SelectWithoutContour(Data::kById, nullptr, [&](CWzTemporarySet& candidates) {
        for (const OdDbObjectId& id : ids)
        {
            if (check)
                candidates.Selected(id);
            else
                candidates.AddEntity(id, CWzEntityData::kPicked);
        }
    });
    return true;
}

bool CWzSelectionSetImplPrivate::Append(const OdDbObjectId& id, bool check)
{
    // A checked id needs Selected, and so a candidate set. The short way below merges one
    // unchecked id without building such a set, but reports start and end like the long way.
    if (check || !CanAddStraight())
        return Append(OdDbObjectIdArray{id}, check);
    OnSelectionStarted(false, Data::kNonGraphic, {}, nullptr, Data::kById);
    MergeStraight(id);
    OnSelectionEnded(false);
    return true;
}

bool CWzSelectionSetImplPrivate::SubentAdd(const OdDbFullSubentPath& path)
{
    // AddPath files a candidate under the first id of its path, so a path without ids cannot be
    // taken.
    if (path.objectIds().isEmpty())
        return false;
    SelectWithoutContour(Data::kById, nullptr, [&](CWzTemporarySet& candidates) {
        candidates.AddEntity(path, CWzGeomUtils::GetTransform(path), CWzEntityData::kPicked);
    });
    return true;
}

// From another set.

void CWzSelectionSetImplPrivate::InstallFilters(const MergeOptions& options)
{
    // Both stay installed after the merge, whereas the removal flags are put back by the rollback
    // in Merge.
    SetObjectFilters(options.objectFilters);
    SetFilter(options.filter);
}

CWzSelectionSet::MergeResult CWzSelectionSetImplPrivate::Merge(const OdDbObjectIdArray& ids, MergeOptions options)
{
    InstallFilters(options);
    const QScopedValueRollback removeFlags(m_removeFlags, options.removeFlags);
    // Validates and expands but does not clear, so the ids join or toggle what the set already
    // holds.
    SetIdArrayImpl_obsolete(ids, true, false, true);
    return GetMergeResult();
}

CWzSelectionSet::MergeResult CWzSelectionSetImplPrivate::Merge(const CWzSelectionSet* other, MergeOptions options)
{
    InstallFilters(options);
    const QScopedValueRollback removeFlags(m_removeFlags, options.removeFlags);
    SetIdArrayImpl(other, true, false, true);
    return GetMergeResult();
}

void CWzSelectionSetImplPrivate::SetIdArray(const CWzSelectionSet* other, bool validate, bool clear)
{
    // Does not expand: an attribute or a vertex is copied as itself, unlike in Merge.
    SetIdArrayImpl(other, validate, clear, false);
}

void CWzSelectionSetImplPrivate::SetIdArray_obsolete(const OdDbObjectIdArray& ids, bool validate, bool clear)
{
    SetIdArrayImpl_obsolete(ids, validate, clear, false);
}

void CWzSelectionSetImplPrivate::SetIdArrayImpl_obsolete(const OdDbObjectIdArray& ids, bool validate, bool clear,
                                                         bool expand)
{
    // The ids first become a set of their own, so that both kinds of source are copied in one way.
    // They are added unchecked, since validation belongs to the receiving set and its removal
    // flags.
    CWzSelectionSetImplPrivate source(GetWzDocument(), m_isAbortAllowed, false);
    source.Append(ids, false);
    SetIdArrayImpl(&source, validate, clear, expand);
}

void CWzSelectionSetImplPrivate::SetIdArrayImpl(const CWzSelectionSet* other, bool validate, bool clear, bool expand)
{
    // A null pointer, another implementation or this very set ends the call. The test stands
    // before Clear(), which would otherwise empty the set that is to be copied.
    const auto* source = dynamic_cast<const CWzSelectionSetImplPrivate*>(other);
    if (!source || source == this)
        return;
    if (clear)
        Clear();

    // A source without records runs no operation, and must not be answered with the counts of an earlier one.
    ResetCounters();
    // The size is asked anew in each round, since reactors running during CopyRecord may change
    // the source.
    for (std::size_t i = 0; i < source->m_selectionData.size(); ++i)
    {
        // False means that this set was cleared during the copy. The remaining records are then
        // left out, and so are the groups below, which would not belong to the emptied set.
        if (!CopyRecord(*source, i, validate, expand))
            return;
    }
    m_groupsFound += source->m_groupsFound;
    m_selectedGroups.insert(source->m_selectedGroups.begin(), source->m_selectedGroups.end());
}

/// Takes out the paths that the rules refuse; whatever such a path ends in leaves this set too.
void CWzSelectionSetImplPrivate::DropInvalidPaths(CEntityData& entity, const CWzSelectionRules& rules)
{
    // A copy: taking a path out moves the others.
    const CEntityData::Paths paths = entity.GetSubentPaths();
    for (const OdDbFullSubentPath& path : paths)
    {
        // A path runs from the outermost container to the entity: for A, B, C the rules judge C
        // within A and B, and C is what leaves the set. The path must hold at least one id.
        const OdDbObjectId id = path.objectIds().last();
        const auto containers = std::span(path.objectIds()).first(path.objectIds().size() - 1);
        if (CWzTemporarySet::IsValidId(id, containers, rules, *this, m_removeInfo, m_found))
            continue;
        entity.SubentRemove(path);
        RemoveEntity(id);
    }
}

// Replays one record of the other set as an operation on this one, with its own start and end and
// with toggling or removal as the modes say.
bool CWzSelectionSetImplPrivate::CopyRecord(const CWzSelectionSetImplPrivate& other, std::size_t index, bool validate,
                                            bool expand)
{
    // A copy, since reactors may change the other set as well.
    CWzSelectionDataImpl::Entities entities = other.m_selectionData[index]->GetEntities();
    OnSelectionStarted(false, other.GetSelectionData(index));
    // The record that the start has just added. Clear() would leave this reference dangling, hence
    // the checks of the clear count before it is used.
    CWzSelectionDataImpl& target = *m_selectionData.back();
    const auto isTargetAlive = [this, clearCount = m_clearCount] { return m_clearCount == clearCount; };
    const CWzSelectionRules rules(GetWzDocument(), m_removeFlags);

    // Several attributes stand for one owner, which must not be toggled once for each.
    std::unordered_set<OdDbObjectId> toggled;
    for (auto entry = entities.begin(); entry != entities.end() && isTargetAlive(); ++entry)
    {
        CEntityData entity = expand ? Expanded(std::move(entry->second)) : std::move(entry->second);
        const OdDbObjectId id = entity.GetId();
        // Take three attributes of one block reference that is already a member, in toggle mode:
        // the first removes the reference, the other two stop here, and found and removed both
        // rise by 1. When adding, the first puts the reference into target, which stops the
        // others.
        if (target.GetEntities().contains(id) || toggled.contains(id))
            continue;
        if (validate)
            DropInvalidPaths(entity, rules);
        if (entity.SubentGetLength() == 0)
            continue;

        // Counts a member too, even when neither mode applies and it simply stays.
        ++m_found;
        if (!IsMember(id))
        {
            // The liveness check comes last because the filters run before it; should the set be
            // cleared meanwhile, target must not be touched.
            if (AcceptsNewMembers() && ApplyFilters(id, other.GetSelectionData(index)) && isTargetAlive())
                AddMember(target, std::move(entity));
        }
        else if (m_toggleMode || m_removeMode)
        {
            ++m_removed;
            toggled.insert(id);
            RemoveEntity(id);
        }
    }
    // Runs even after a clearing, so that the start reported above gets its end.
    OnSelectionEnded(false);
    return isTargetAlive();
}
