#pragma once

#include "kernel/WzSelectionData.h"

#include <vector>

class CWzDatabase;
class CWzSelectionSetImpl;
class CWzSelectionSetReactor;

/// A set of entities and subentities of one document, as any client may use it. Whoever has it made deletes it, before
/// the document goes. Indices count the members in ascending draw order. Used on the GUI thread.
class CWzSelectionSet
{
public:
    template <class Item, class Key = Item>
    using CWzIterator = TWzSelectionIterator<Item, Key>;
    using Iterator = CWzIterator<CWzSelectionData, const CWzSelectionData*>;

    /// The entities that a selection is to leave out; the bits combine with `|`.
    enum RemoveFlag : int
    {
        kRemoveLocked = 0x1,
        kRemoveHidden = 0x2,
        kRemoveFrozen = 0x4,
        kRemoveOtherSpace = 0x8,
        kRemoveClippedViewports = 0x10,
        kRemoveOverallViewport = 0x20,
        kRemoveOutsideWorkingSet = 0x40,
        kRemoveClouds = 0x80,
    };

    /// How many entities were left out, by reason.
    struct RemoveInfo
    {
        std::uint32_t locked = 0;
        std::uint32_t hidden = 0;
        std::uint32_t frozen = 0;
        std::uint32_t outsideDrawingArea = 0;
        std::uint32_t outsideWorkingSet = 0;
        std::uint32_t clouds = 0;

        bool operator==(const RemoveInfo&) const = default;
    };

    struct MergeOptions
    {
        int removeFlags = 0;
        /// Stays the set's filter after the merge, so it must live until another is set.
        const qrb_resbufW* filter = nullptr;
        OdArray<OdRxClass*> objectFilters;
    };

    struct MergeResult
    {
        std::uint64_t found = 0;
        std::uint64_t duplicated = 0;
        std::uint64_t removed = 0;
        std::uint64_t groupsFound = 0;
        std::uint64_t notInCurrentSpace = 0;
        RemoveInfo removeInfo;
    };

    virtual ~CWzSelectionSet() = default;

    /// The same set with the operations that commands and trackers need.
    virtual CWzSelectionSetImpl* ss_impl() = 0;
    virtual const CWzSelectionSetImpl* ss_impl() const = 0;

    /// Counts the sets of the process, from 1.
    virtual std::uint64_t GetNumber() const = 0;
    virtual CWzDatabase* GetWzDatabase() const = 0;

    // Reading. A bad entity index throws OdError_InvalidIndex.
    virtual std::uint64_t GetLength() const = 0;
    virtual const OdDbObjectId& GetId(std::uint64_t index) const = 0;
    virtual std::uint64_t SubentGetLength(std::uint64_t index) const = 0;
    /// The empty path when the entity has no such path.
    virtual const OdDbFullSubentPath& SubentGetId(std::uint64_t index, std::uint64_t pathIndex) const = 0;
    virtual bool IsMember(const OdDbObjectId& id) const = 0;
    /// Walks the operations that filled the set, oldest first.
    virtual std::unique_ptr<Iterator> CreateIterator() const = 0;
    /// Describes how the n-th entity, or with -1 every entity, was selected. The caller deletes the list.
    virtual int GetNTHX(int n, qrb_resbufW** list) const = 0;

    // The members by class.
    /// Appends to both.
    virtual void GetClassesFound(std::vector<OdRxClass*>& classes, std::vector<std::uint64_t>& counts) const = 0;
    virtual OdRxClass* GetCommonBaseClass() const = 0;
    virtual OdRxClass* GetCommonBasePEClass() const = 0;
    /// Of exactly that class. Leaves the array alone when there is none.
    virtual void GetObjectsByClass(OdRxClass* rxClass, OdDbObjectIdArray& ids) const = 0;

    // Changing.
    virtual void Clear() = 0;
    virtual bool Add(const OdDbObjectId& id) = 0;
    /// Whether it was a member.
    virtual bool Remove(const OdDbObjectId& id) = 0;
    /// A member takes further paths only with nested selection.
    virtual bool SubentAdd(const OdDbFullSubentPath& path) = 0;
    /// A member goes with its last path.
    virtual bool SubentRemove(const OdDbFullSubentPath& path) = 0;
    /// Attributes and vertices stand for their owners.
    virtual MergeResult Merge(const OdDbObjectIdArray& ids, MergeOptions options) = 0;
    virtual MergeResult Merge(const CWzSelectionSet* other, MergeOptions options) = 0;

    /// A reactor is not owned: it removes itself before it dies.
    virtual void AddReactor(CWzSelectionSetReactor* reactor) = 0;
    virtual void RemoveReactor(CWzSelectionSetReactor* reactor) = 0;

    /// Whether the members are shown highlighted.
    virtual bool IsHighlightEnabled() const = 0;
    virtual void SetHighlightEnabled(bool enabled) = 0;

protected:
    virtual bool IsEmpty() const = 0;
};
