#pragma once

#include "kernel/WzSelectionSet.h"
#include "sdk/ge/OdGePoint2d.h"

#include <set>

class CWzDocument;
class CWzUserIO;
class CWzView;

/// A command's own rule for what may be selected.
class CWzSelectionSetFilter
{
public:
    virtual ~CWzSelectionSetFilter() = default;

    virtual bool Accepts(const OdDbObjectId& id, const OdGeMatrix3d& transform,
                         const CWzSelectionData* operation) const = 0;
    virtual bool Accepts(const OdDbFullSubentPath& path, const OdGeMatrix3d& transform,
                         const CWzSelectionData* operation) const = 0;
};

/// A selection set as commands and trackers use it: picking and windowing, merge modes, filters and counters.
/// Points are in world coordinates. Filters are not owned, and may be null.
class CWzSelectionSetImpl : public CWzSelectionSet
{
public:
    using NonGraphicalMethod = CWzSelectionData::NonGraphicalMethod;

    enum WzSelectionMode : std::int32_t
    {
        kNoMode = 0,
        kWindow = 1,
        kCrossingWindow = 2, ///< Also a pick.
        kWindowPolygon = 3,
        kCrossingPolygon = 4,
        kFence = 5,
    };

    enum SelectionStatus : std::int32_t
    {
        kCleared = 0,
        kMerged = 1,
        kAborted = 2,
    };

    /// What a pick on a sheet found through one of its viewports.
    struct PaperSpaceSelection
    {
        OdDbObjectId viewportId;
        std::unique_ptr<CWzSelectionSetImpl> selectionSet;
    };

    /// The four corners of a square that is upright on the screen and reaches `aperture` from its centre each way.
    static OdGePoint3dArray MakeRect(const OdGePoint3d& center, double aperture, const CWzView* view);
    /// The same for a rectangle between two opposite corners.
    static OdGePoint3dArray MakeRect(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view);
    /// Whether a box is drawn from right to left.
    static bool IsCrossingMode(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view);

    CWzSelectionSetImpl* ss_impl() final { return this; }
    const CWzSelectionSetImpl* ss_impl() const final { return this; }
    virtual CWzDocument* GetWzDocument() const = 0;

    // Reading.
    bool IsEmpty() const override = 0;
    virtual std::uint64_t GetTotal() const = 0;
    /// In ascending draw order. Good until the set changes.
    virtual const OdDbObjectIdArray& GetIdArray() const = 0;
    /// As the programming interface counts: operation by operation, each with its topmost entity first.
    virtual const OdDbObjectIdArray& GetIdArrayLISP() const = 0;
    virtual int GetNTH(int n, OdDbObjectId& id) const = 0;
    /// Null for an empty set.
    virtual OdDbObjectId GetFirstObjectId() const = 0;
    /// Null for an entity that is no member.
    virtual const CWzEntityData* GetEntityData(const OdDbObjectId& id) const = 0;
    virtual std::uint64_t GetSelectionDataSize() const = 0;
    /// Null past the end.
    virtual const CWzSelectionData* GetSelectionData(std::uint64_t index) const = 0;
    virtual const std::set<OdDbObjectId>& GetSelectedGroups() const = 0;

    // Selecting by a contour in a view. True when there was a candidate, whatever became of it.
    /// With `single`, only the previewed or else the topmost entity counts.
    virtual bool SelectByPoint(const OdGePoint3d& point, double aperture, const CWzView* view,
                               const qrb_resbufW* filter, bool single) = 0;
    /// A window when drawn from left to right, else a crossing.
    virtual bool SelectByBox(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view,
                             const qrb_resbufW* filter) = 0;
    virtual bool SelectByWindow(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view,
                                const qrb_resbufW* filter) = 0;
    virtual bool SelectByCrossingWindow(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view,
                                        const qrb_resbufW* filter) = 0;
    /// For this and the next, two points span a rectangle.
    virtual bool SelectByPolygon(const OdGePoint3dArray& points, const CWzView* view, const qrb_resbufW* filter) = 0;
    virtual bool SelectByCrossingPolygon(const OdGePoint3dArray& points, const CWzView* view,
                                         const qrb_resbufW* filter) = 0;
    virtual bool SelectByFence(const OdGePoint3dArray& points, const CWzView* view, const qrb_resbufW* filter) = 0;

    // Selecting without a contour.
    /// From every layout.
    virtual bool SelectAll(const qrb_resbufW* filter) = 0;
    virtual bool SelectLast(CWzDocument* document) = 0;
    /// Under the set's own filters, not the given one. Leaves the pick style at 0.
    virtual bool SelectGroup(const OdDbObjectId& groupId, const qrb_resbufW* filter) = 0;
    virtual bool SelectPrevious(CWzDocument* document, const qrb_resbufW* filter) = 0;
    /// With `check`, the remove flags, the object filters and the pick style apply.
    virtual bool Append(const OdDbObjectIdArray& ids, bool check) = 0;
    virtual bool Append(const OdDbObjectId& id, bool check) = 0;
    /// Repeats the other set's operations. With `validate`, the remove flags apply.
    virtual void SetIdArray(const CWzSelectionSet* other, bool validate, bool clear) = 0;
    virtual void SetIdArray_obsolete(const OdDbObjectIdArray& ids, bool validate, bool clear) = 0;
    /// Removes the members that the `RemoveFlag` bits rule out, and says so unless `io` is null. `single` chooses
    /// the wording for a request of one entity.
    virtual RemoveInfo RemoveInvalid(int flags, CWzUserIO* io, bool single) = 0;

    // What the last operation did.
    virtual std::uint32_t GetFound() const = 0;
    virtual std::uint32_t GetDuplicated() const = 0;
    virtual std::uint32_t GetRemoved() const = 0;
    virtual std::uint32_t GetGroupsFound() const = 0;
    virtual std::uint32_t GetNotInCurrentSpace() const = 0;
    virtual const RemoveInfo& GetRemoveInfo() const = 0;
    virtual SelectionStatus GetSelectionStatus() const = 0;
    /// Filled by a nested pick or crossing polygon on a sheet.
    virtual const OdArray<PaperSpaceSelection>& GetPaperSpaceResults() const = 0;
    /// The last contour, in eye coordinates.
    virtual void GetSelectionPoints(const OdGePoint2dArray*& points) const = 0;
    virtual void GetSelectionPoints(const OdGePoint3dArray*& points) const = 0;
    virtual void PrintResults(CWzUserIO* io) const = 0;

    // Modes.
    /// `RemoveFlag` bits.
    virtual int GetRemoveFlags() const = 0;
    virtual void SetRemoveFlags(int flags) = 0;
    virtual bool IsRemoveMode() const = 0;
    virtual void SetRemoveMode(bool on) = 0;
    /// Members are removed; others are added only while duplicates are not reported.
    virtual bool IsToggleMode() const = 0;
    virtual void SetToggleMode(bool on) = 0;
    /// Paths reach into block references and down to subentities.
    virtual bool IsNestedEntSelect() const = 0;
    virtual void SetNestedEntSelect(bool on) = 0;
    /// `PickStyle` bits; at first those of the settings.
    virtual int GetPickStyle() const = 0;
    virtual void SetPickStyle(int style) = 0;

    // Filters.
    virtual const qrb_resbufW* GetFilter() const = 0;
    virtual void SetFilter(const qrb_resbufW* filter) = 0;
    virtual const CWzSelectionSetFilter* GetCustomFilter() const = 0;
    virtual void SetCustomFilter(const CWzSelectionSetFilter* filter) = 0;
    /// Once there is one, only objects of a listed class or of a descendant pass.
    virtual void AddObjectFilter(OdRxClass* rxClass) = 0;
    virtual void ClearObjectFilters() = 0;
    virtual bool ApplyFilters(const OdDbFullSubentPath& path, const CWzSelectionData* operation) const = 0;
    virtual bool ApplyFilters(const OdDbObjectId& id, const CWzSelectionData* operation) const = 0;

    // For the host to call when an entity or a layer has changed. What no longer shows leaves the set.
    virtual void Update(const OdDbObjectId& id) = 0;
    virtual void LayerModified(const OdDbObjectId& layerId) = 0;

    // The bracket of an operation, and its events.
    virtual void OnSelectionStarted(bool clear, const CWzSelectionData* original) = 0;
    virtual void OnSelectionStarted(bool clear, CWzSelectionData::SelectionMethod method,
                                    const OdGePoint3dArray& points, const CWzView* view,
                                    NonGraphicalMethod nonGraphicalMethod) = 0;
    virtual void OnSelectionEnded(bool clear) = 0;
    virtual void OnObjectAppended(const OdDbObjectId& id) = 0;
    virtual void OnObjectRemoved(const OdDbObjectId& id) = 0;
    virtual void OnObjectModified(const OdDbObjectId& id) = 0;
};
