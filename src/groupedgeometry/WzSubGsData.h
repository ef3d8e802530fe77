#pragma once

#include "common/WzExport.h"
#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsEntityPath.h"
#include "groupedgeometry/WzGsOffset.h"
#include "groupedgeometry/spatial/WzSpatialBucket.h"
#include "sdk/ge/OdGeExtents2d.h"

#include <cstdint>
#include <vector>

class CWzExtentsCalculatorData;
class CWzGsData;
class CWzGsEntityNodeImpl;
class CWzGsGroupedGeometry;
class CWzGsGroupedGeometryItem;
class CWzGsMetafileContext;
class CWzView;

/// The chunk ranges that one entity path occupies under one view key: the unit of selection and of the spatial index.
/// Owned by the CWzGsData of the outermost entity, which keeps its sub-records in a list.
class WZRENDER_EXPORT CWzSubGsData : public CWzSpatialRecord<CWzSubGsData>
{
public:
    CWzSubGsData(CWzGsData* owner, const CWzGsEntityPath& path);
    CWzSubGsData(const CWzSubGsData&) = default;
    CWzSubGsData(CWzSubGsData&&) = default;

    CWzGsData* GetOwner() const { return m_owner; }
    CWzSubGsData* GetNext() const { return m_next; }
    const CWzGsEntityPath& GetPath() const { return m_path; }
    /// Appends the path to `ids`.
    void GetObjectIds(OdDbObjectIdArray& ids) const { m_path.AppendTo(ids); }
    bool HasPath(const CWzGsEntityPath& path) const { return m_path == path; }
    /// Whether the ranges lie in items of the view key of `item`; without ranges, whether `item` is null.
    bool IsSameView(const CWzGsGroupedGeometryItem* item) const;

    const std::vector<CWzGsChunkRange>& GetRanges() const { return m_ranges; }
    /// The item and the cache of the first range; null without ranges.
    CWzGsGroupedGeometryItem* GetItem() const;
    CWzGsGroupedGeometry* GetGroupedGeometry() const;
    /// Takes the ranges that `view` shows (null: all) out of their chunks; true when a chunk changed.
    bool RemoveRanges(const CWzView* view, CWzGsEntityNodeImpl* node);
    /// Whether some range is an xline or a ray, or a nested node that holds one.
    bool HasFlaggedChild() const;

    /// Adds the box of the ranges, in geometry coordinates.
    void AddExtents(CWzExtentsCalculatorData* out) const;
    /// Computes the box in the cache's 2D plane, and its size: 0 for nothing to show, negative for unbounded.
    void UpdateExtents(const CWzView* view);
    const OdGeExtents2d& GetExtents2d() const { return m_extents; }
    double GetSize() const { return m_size; }
    /// Parts the ranges at the middle of `box` into this and new sibling records, and appends the parts to `out`.
    /// Returns the size of `out`; a record that cannot be split appends nothing.
    std::size_t Split(const OdGeExtents2d& box, int axis, std::vector<CWzSubGsData*>& out, const CWzView* view);

    /// Replaces the integer part of the draw-order values by `order` - 1.
    void SetDrawOrder(std::uint32_t order);
    /// Turns the part numbers of freshly recorded simple items into draw-order values.
    void CorrectDrawOrder(double base, std::uint32_t partCount, bool topBand);

    void AddToDrawList() const;
    /// With `inside`, only reports a visible range as selected. With `nonContinuous`, stops at a dashed range and
    /// sets the flag.
    bool DrawSubGsData(CWzGsMetafileContext* context, bool inside, bool* nonContinuous) const;
    /// Whether anything of this record shows.
    bool SelectChildData(CWzGsMetafileContext* context) const;

    /// What the selection context found when it last drew this record.
    bool IsInside() const { return m_isInside; }
    bool IsOutside() const { return m_isOutside; }
    void SetInside(bool inside) { m_isInside = inside; }
    void SetOutside(bool outside) { m_isOutside = outside; }

    void CalculateMemoryData(CWzMemoryReport& report) const;

private:
    friend class CWzGsData;

    CWzSubGsData* SplitOff(std::vector<CWzGsChunkRange> ranges, const CWzView* view);

    bool m_isInside = false;
    bool m_isOutside = false;
    std::vector<CWzGsChunkRange> m_ranges;
    CWzGsEntityPath m_path;
    OdGeExtents2d m_extents;
    double m_size;
    CWzSubGsData* m_next = nullptr;
    CWzGsData* m_owner;
};
