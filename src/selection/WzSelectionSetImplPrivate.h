#pragma once

#include "common/WzExport.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzSelectionRecorder.h"
#include "kernel/WzSelectionSetImpl.h"
#include "sdk/db/OdDbReactorList.h"
#include "sdk/rx/OdRxObject.h"
#include "selection/WzIdTable.h"
#include "selection/WzSelectionFilter.h"
#include "selection/WzTemporarySet.h"

#include <QCoreApplication>

#include <map>

class CEntityData;
class CWzSelectionDataImpl;
class CWzSelectionRules;
class CWzSelectionSetReactor2;

/// The library's selection set. It is a list of records, one for each operation, that own the entities which that
/// operation added; an index finds the one record that holds a member.
///
/// Every operation runs the same way: it opens a record, gathers candidates in a CWzTemporarySet (for a contour, by
/// drawing the view into a CWzSelectionSetImplContext), merges them by the current mode, and closes. Reactors hear of
/// each step and may call back in.
class WZRENDER_EXPORT CWzSelectionSetImplPrivate : public CWzSelectionSetImpl
{
    Q_DECLARE_TR_FUNCTIONS(CWzSelectionSetImplPrivate)

public:
    static const OdDbFullSubentPath kNullPath;

    /// With `notify`, the editor's reactors hear of the set's end; announcing its creation is up to the caller.
    CWzSelectionSetImplPrivate(CWzDocument* document, bool allowAbort, bool notify);
    ~CWzSelectionSetImplPrivate() override;
    Q_DISABLE_COPY_MOVE(CWzSelectionSetImplPrivate)

    static void* operator new(std::size_t size) { return odrxAlloc(size); }
    static void operator delete(void* block) { odrxFree(block); }

    std::uint64_t GetNumber() const override { return m_serialNumber; }
    CWzDocument* GetWzDocument() const override { return m_pDocument.Get(); }
    CWzDatabase* GetWzDatabase() const override;

    // Reading.
    bool IsEmpty() const override { return m_members.empty(); }
    bool IsMember(const OdDbObjectId& id) const override { return m_members.Contains(id); }
    std::uint64_t GetTotal() const override { return m_members.size(); }
    /// The array lists every member once; only a set whose rebuild the user may stop, which leaves it empty, has to
    /// build it to answer.
    std::uint64_t GetLength() const override { return m_isAbortAllowed ? GetIdArray().size() : GetTotal(); }
    const OdDbObjectIdArray& GetIdArray() const override;
    const OdDbObjectIdArray& GetIdArrayLISP() const override;
    const OdDbObjectId& GetId(std::uint64_t index) const override { return GetIdArray()[index]; }
    OdDbObjectId GetFirstObjectId() const override;
    int GetNTH(int n, OdDbObjectId& id) const override;
    int GetNTHX(int n, qrb_resbufW** list) const override;
    const CWzEntityData* GetEntityData(const OdDbObjectId& id) const override;
    std::uint64_t SubentGetLength(std::uint64_t index) const override;
    const OdDbFullSubentPath& SubentGetId(std::uint64_t index, std::uint64_t pathIndex) const override;
    std::uint64_t GetSelectionDataSize() const override { return m_selectionData.size(); }
    const CWzSelectionData* GetSelectionData(std::uint64_t index) const override;
    std::unique_ptr<Iterator> CreateIterator() const override;
    const std::set<OdDbObjectId>& GetSelectedGroups() const override { return m_selectedGroups; }
    void GetClassesFound(std::vector<OdRxClass*>& classes, std::vector<std::uint64_t>& counts) const override;
    OdRxClass* GetCommonBaseClass() const override { return FindCommonBaseClass(m_objectsByClass); }
    OdRxClass* GetCommonBasePEClass() const override { return FindCommonBaseClass(m_objectsByPEClass); }
    void GetObjectsByClass(OdRxClass* rxClass, OdDbObjectIdArray& ids) const override;

    // Selecting.
    bool SelectByPoint(const OdGePoint3d& point, double aperture, const CWzView* view, const qrb_resbufW* filter,
                       bool single) override;
    bool SelectByBox(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view,
                     const qrb_resbufW* filter) override;
    bool SelectByWindow(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view,
                        const qrb_resbufW* filter) override;
    bool SelectByCrossingWindow(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view,
                                const qrb_resbufW* filter) override;
    bool SelectByPolygon(const OdGePoint3dArray& points, const CWzView* view, const qrb_resbufW* filter) override;
    bool SelectByCrossingPolygon(const OdGePoint3dArray& points, const CWzView* view,
                                 const qrb_resbufW* filter) override;
    bool SelectByFence(const OdGePoint3dArray& points, const CWzView* view, const qrb_resbufW* filter) override;
    bool SelectAll(const qrb_resbufW* filter) override;
    bool SelectLast(CWzDocument* document) override;
    bool SelectGroup(const OdDbObjectId& groupId, const qrb_resbufW* filter) override;
    bool SelectPrevious(CWzDocument* document, const qrb_resbufW* filter) override;

    // Changing by ids and paths.
    void Clear() override;
    bool Add(const OdDbObjectId& id) override { return Append(id, false); }
    bool Append(const OdDbObjectIdArray& ids, bool check) override;
    bool Append(const OdDbObjectId& id, bool check) override;
    bool Remove(const OdDbObjectId& id) override { return RemoveEntity(id); }
    bool SubentAdd(const OdDbFullSubentPath& path) override;
    bool SubentRemove(const OdDbFullSubentPath& path) override;
    RemoveInfo RemoveInvalid(int flags, CWzUserIO* io, bool single) override;
    void Update(const OdDbObjectId& id) override;
    void LayerModified(const OdDbObjectId& layerId) override;

    // Copying from another set.
    MergeResult Merge(const OdDbObjectIdArray& ids, MergeOptions options) override;
    MergeResult Merge(const CWzSelectionSet* other, MergeOptions options) override;
    void SetIdArray(const CWzSelectionSet* other, bool validate, bool clear) override;
    void SetIdArray_obsolete(const OdDbObjectIdArray& ids, bool validate, bool clear) override;
    /// With `expand`, attributes and vertices stand for their owners.
    void SetIdArrayImpl(const CWzSelectionSet* other, bool validate, bool clear, bool expand);
    void SetIdArrayImpl_obsolete(const OdDbObjectIdArray& ids, bool validate, bool clear, bool expand);

    // What the last operation did.
    std::uint32_t GetFound() const override { return m_found; }
    std::uint32_t GetDuplicated() const override { return m_duplicated; }
    std::uint32_t GetRemoved() const override { return m_removed; }
    std::uint32_t GetGroupsFound() const override { return m_groupsFound; }
    std::uint32_t GetNotInCurrentSpace() const override { return m_removeInfo.outsideDrawingArea; }
    const RemoveInfo& GetRemoveInfo() const override { return m_removeInfo; }
    SelectionStatus GetSelectionStatus() const override { return m_selectionStatus; }
    const OdArray<PaperSpaceSelection>& GetPaperSpaceResults() const override { return m_paperSpaceResults; }
    void GetSelectionPoints(const OdGePoint2dArray*& points) const override { points = &m_selectionPoints2d; }
    void GetSelectionPoints(const OdGePoint3dArray*& points) const override { points = &m_selectionPoints3d; }
    WzSelectionMode GetSelectionMode() const { return m_selectionMode; }
    /// The view may have died since, for example in a layout switch; the id of its viewport stays good.
    const CWzView* GetWzViewFromSS() const { return m_pView; }
    OdDbObjectId GetViewportId() const { return m_viewportId; }
    void PrintResults(CWzUserIO* io) const override;

    // Modes.
    int GetRemoveFlags() const override { return m_removeFlags; }
    void SetRemoveFlags(int flags) override { m_removeFlags = flags; }
    bool IsRemoveMode() const override { return m_removeMode; }
    void SetRemoveMode(bool on) override { m_removeMode = on; }
    bool IsToggleMode() const override { return m_toggleMode; }
    void SetToggleMode(bool on) override { m_toggleMode = on; }
    bool IsNestedEntSelect() const override { return m_nestedEntSelect; }
    void SetNestedEntSelect(bool on) override { m_nestedEntSelect = on; }
    int GetPickStyle() const override { return m_pickStyle; }
    void SetPickStyle(int style) override { m_pickStyle = style; }
    bool IsHighlightEnabled() const override { return m_highlightEnabled; }
    void SetHighlightEnabled(bool enabled) override;
    bool IsAbortAllowed() const { return m_isAbortAllowed; }
    void SetIsAbortAllowed(bool allowed) { m_isAbortAllowed = allowed; }
    /// Whether the user may stop the running operation, and wants to.
    bool IsOperationAborted() const;

    // Filters.
    const qrb_resbufW* GetFilter() const override { return m_selectionFilter.m_filter; }
    void SetFilter(const qrb_resbufW* filter) override { m_selectionFilter.m_filter = filter; }
    const CWzSelectionSetFilter* GetCustomFilter() const override { return m_selectionFilter.m_customFilter; }
    void SetCustomFilter(const CWzSelectionSetFilter* filter) override { m_selectionFilter.m_customFilter = filter; }
    void AddObjectFilter(OdRxClass* rxClass) override { m_selectionFilter.m_objectFilters.push_back(rxClass); }
    void ClearObjectFilters() override { m_selectionFilter.m_objectFilters.clear(); }
    const std::vector<OdRxClass*>& GetObjectFilters() const { return m_selectionFilter.m_objectFilters; }
    const CWzSelectionFilter& GetSelectionFilter() const { return m_selectionFilter; }
    bool ApplyFilters(const OdDbFullSubentPath& path, const CWzSelectionData* operation) const override;
    bool ApplyFilters(const OdDbObjectId& id, const CWzSelectionData* operation) const override;

    // Events.
    void AddReactor(CWzSelectionSetReactor* reactor) override;
    void RemoveReactor(CWzSelectionSetReactor* reactor) override;
    void OnSelectionStarted(bool clear, const CWzSelectionData* original) override;
    void OnSelectionStarted(bool clear, CWzSelectionData::SelectionMethod method, const OdGePoint3dArray& points,
                            const CWzView* view, NonGraphicalMethod nonGraphicalMethod) override;
    void OnSelectionEnded(bool clear) override;
    void OnObjectAppended(const OdDbObjectId& id) override;
    void OnObjectRemoved(const OdDbObjectId& id) override;
    void OnObjectModified(const OdDbObjectId& id) override { Fire_OnObjectModified(id); }

    /// The record that the running operation fills, which is the newest unless a reactor has run an operation of its
    /// own meanwhile. Null without records.
    const CWzSelectionData* GetOperationRecord() const;

    bool IsIdArrayValid() const { return m_idArrayValid; }
    void InvalidateIdArray() { m_idArrayValid = m_idArrayLISPValid = false; }
    /// The index that the next entity added will get.
    int GetMaxIndex() const { return m_maxIndex; }

protected:
    friend class CWzSelectionSetImplContext;

    void SetView(const CWzView* view);
    void SetObjectFilters(const std::vector<OdRxClass*>& classes) { m_selectionFilter.m_objectFilters = classes; }
    void SetSelectData(const OdGePoint3dArray& contour, WzSelectionMode mode);
    /// Takes the candidates into the newest record. Answers their number, or 0 when it was stopped.
    std::uint64_t MergeImpl(CWzTemporarySet& candidates);
    bool RemoveEntity(OdDbObjectId id);
    /// Rebuilds the array in draw order, and with `withLISP` the one for the programming interface in the same walk.
    void PopulateIdArray(bool withLISP) const;
    /// The array for the programming interface, from records whose array in draw order is up to date.
    void PopulateIdArrayLISP() const;

    /// Tells the plain reactors, then those of the second kind. Reactors may come and go meanwhile: one removed is not
    /// told any more, one added hears the next event.
    template <class TellPlain, class TellSecond>
    void DoReactorCall(const TellPlain& tellPlain, const TellSecond& tellSecond);
    void ClearNullReactors();
    // The ids are copies: the caller's may lie in something that a reactor frees.
    void Fire_OnSelectionStarted(bool clear, const CWzSelectionData* record);
    void Fire_OnSelectionEnded(bool clear, const MergeResult& result);
    void Fire_OnObjectAppended(OdDbObjectId id);
    void Fire_OnObjectRemoved(OdDbObjectId id);
    void Fire_OnObjectModified(OdDbObjectId id);

private:
    /// How many members are of each class. A count, not a set of ids: a set would cost each member an allocation of
    /// its own in each of the two maps, and what the ids of a class are is asked far less often than members come.
    using ClassMap = std::map<OdRxClass*, std::uint64_t>;
    using Records = std::vector<std::unique_ptr<CWzSelectionDataImpl>>;
    struct ContourRequest;

    struct Member
    {
        CWzSelectionDataImpl* record = nullptr;
        CEntityData* entity = nullptr;
        /// The classes under which the member is counted, so that it is counted once and uncounted where it was.
        OdRxClass* countedClass = nullptr;
        OdRxClass* propertyClass = nullptr;
        bool isCounted = false;
        /// Its entity record's, kept beside it so that the members are put in draw order without a walk of the
        /// records' trees.
        std::uint64_t drawOrder = 0;
    };

    static OdRxClass* FindCommonBaseClass(const ClassMap& objects);
    /// Of the running operation, or else the newest; there must be records.
    Records::const_iterator FindOperationRecord() const;

    void Record(CWzSelectionRecorder::Operation operation, const OdGePoint3dArray& points = {},
                const OdDbObjectId& groupId = {});
    bool SelectByContour(const ContourRequest& request, const CWzView* view, const qrb_resbufW* filter);
    void KeepSingleCandidate(CWzTemporarySet& candidates) const;
    const CWzView* GetActiveView() const;
    /// A whole operation without a contour, whose candidates `gather` supplies. Answers as MergeImpl does. With
    /// `inList`, the candidates wait in a list rather than in the ordered map, unless nested selection needs the map.
    template <class Gather>
    std::uint64_t SelectWithoutContour(NonGraphicalMethod method, const CWzView* view, const Gather& gather,
                                       bool inList = false);

    /// Whether an unchecked id may go straight into the set, without the temporary set that would do nothing to it.
    bool CanAddStraight() const;
    /// What a merge of the one candidate would do, for the running operation.
    void MergeStraight(const OdDbObjectId& id);
    /// Gives the members' table room for so many more at once, rather than rehashing as they come.
    void ReserveMembers(std::size_t count);
    void ResetCounters();
    MergeResult GetMergeResult() const;
    bool AcceptsNewMembers() const;
    void MergeIntoMember(const CEntityData& candidate, CEntityData& member);
    bool DoAllPathsPassFilterList(const CEntityData& candidate) const;
    /// Nothing for an entity that is a member already.
    void AddMember(CWzSelectionDataImpl& record, CEntityData entity);
    /// These are for an entity that is no member, which the caller has just found out.
    void AddNewMember(CWzSelectionDataImpl& record, CEntityData entity);
    void AddNewMember(CWzSelectionDataImpl& record, std::map<OdDbObjectId, CEntityData>::node_type entity);
    /// The member's entry. Throws std::out_of_range for an id that is no member.
    const Member& MemberAt(const OdDbObjectId& id) const;
    /// Counts the member under its classes, and tells the reactors.
    void OnMemberAppended(const OdDbObjectId& id, Member& member);
    void DeleteRecords();

    void InstallFilters(const MergeOptions& options);
    void DropInvalidPaths(CEntityData& entity, const CWzSelectionRules& rules);
    /// False when a reactor has cleared this set meanwhile.
    bool CopyRecord(const CWzSelectionSetImplPrivate& other, std::size_t index, bool validate, bool expand);
    std::uint32_t GetFoundInViewports() const;

    static std::uint64_t s_serialNumber;

    /// A set may outlive its document, and then has none: it selects nothing more, but its members' ids stay good,
    /// since it keeps their drawing for as long as it lives.
    CWzDocument::Watch m_pDocument;
    const OdSmartPtr<CWzDatabase> m_drawing;
    const std::uint64_t m_serialNumber;

    Records m_selectionData;
    /// Set by the start of an operation; null once that record has been deleted.
    const CWzSelectionDataImpl* m_pOpenRecord = nullptr;
    CWzIdTable<Member> m_members;
    /// The memory of the last candidate list, kept for the next operation that gathers its candidates in a list.
    CWzTemporarySet::ListMemory m_spareCandidateList;
    /// Tells an operation that a reactor has deleted the record which it was filling.
    std::uint64_t m_clearCount = 0;
    int m_maxIndex = 0;
    ClassMap m_objectsByClass;
    ClassMap m_objectsByPEClass;
    std::set<OdDbObjectId> m_selectedGroups;
    mutable OdDbObjectIdArray m_idArray;
    mutable OdDbObjectIdArray m_idArrayLISP;
    mutable bool m_idArrayValid = false;
    /// Built only when asked for, which few callers do; never valid while the array in draw order is not.
    mutable bool m_idArrayLISPValid = false;

    std::uint32_t m_groupsFound = 0;
    std::uint32_t m_duplicated = 0;
    std::uint32_t m_found = 0;
    std::uint32_t m_removed = 0;
    RemoveInfo m_removeInfo;
    SelectionStatus m_selectionStatus = kCleared;
    OdGePoint3dArray m_selectionPoints3d;
    OdGePoint2dArray m_selectionPoints2d;
    WzSelectionMode m_selectionMode = kNoMode;
    const CWzView* m_pView = nullptr;
    OdDbObjectId m_viewportId;
    OdArray<PaperSpaceSelection> m_paperSpaceResults;

    CWzSelectionFilter m_selectionFilter;
    int m_removeFlags = 0;
    int m_pickStyle;
    bool m_removeMode = false;
    bool m_toggleMode = false;
    bool m_nestedEntSelect = false;
    bool m_highlightEnabled = false;
    bool m_isAbortAllowed;
    bool m_notifyEditor;

    OdDbReactorList<CWzSelectionSetReactor> m_reactors;
    OdDbReactorList<CWzSelectionSetReactor2> m_reactors2;
    /// Set by a removal, which may have left a gap in a list that was being walked.
    bool m_hasNullReactors = false;
};
