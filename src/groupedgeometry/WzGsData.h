#pragma once

#include "common/WzExport.h"
#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsEntityPath.h"
#include "groupedgeometry/WzGsOffset.h"
#include "sdk/ge/OdGeExtents3d.h"

#include <cstdint>
#include <functional>
#include <memory>

class CWzGsEntityNodeImpl;
class CWzGsGroupedGeometry;
class CWzGsGroupedGeometryItem;
class CWzGsMetafileContext;
class CWzSubGsData;
class CWzView;
class QDataStream;
template <class T>
class CWzSpatialIndex2d;

/// One entity's index into the chunks that it shares with other entities, through which it is drawn alone, measured,
/// moved in depth and removed. Owned by the entity's node; owns its list of sub-records.
///
/// A draw-order value is the entity's draw order minus one, plus a fraction that orders the entity's parts.
class WZRENDER_EXPORT CWzGsData
{
public:
    using ItemFilter = std::function<bool(const CWzGsGroupedGeometryItem&)>;

    explicit CWzGsData(CWzGsEntityNodeImpl* owner);
    ~CWzGsData();
    CWzGsData(const CWzGsData&) = delete;
    CWzGsData& operator=(const CWzGsData&) = delete;

    CWzGsEntityNodeImpl* GetOwnerNode() const { return m_owner; }
    CWzSubGsData* GetFirstSubData() const { return m_first; }
    /// The cache that holds the first range, or null.
    CWzGsGroupedGeometry* GetGroupedGeometry() const;
    OdDbObjectId GetObjectId() const;
    /// True when no sub-record holds a range.
    bool IsEmpty() const;
    bool HasRangesOfView(int viewKey) const;

    void AddRange(const CWzGsEntityPath& path, const CWzGsChunkRange& range);
    /// Finds the sub-record of a path under the view key of `item`, or appends one. True when it was created.
    bool FindSubData(const CWzGsEntityPath& path, const CWzGsGroupedGeometryItem* item, CWzSubGsData*& out);
    /// Takes the geometry that `view` shows (null: all) out of the chunks. `all` promises that the items of single
    /// views are about to be destroyed, which spares a non-groupable entity the work in those.
    bool RemoveGeometry(bool all, const CWzView* view);
    /// Forgets the sub-records that lie in items about to be destroyed, without touching their chunks.
    void ForgetRanges(const ItemFilter& isDoomed);
    /// Queues the sub-records in `index`; null stands for the index of the entity's cache.
    void UpdateSpatialIndex(CWzSpatialIndex2d<CWzSubGsData>* index, bool removeFirst);

    /// In model coordinates, computed when the size is unknown.
    const OdGeExtents3d& GetExtents();
    /// -1 until the extents are computed, 0 when nothing has extents.
    const double& GetSize() const { return m_size; }

    /// Called by the recorder when the entity is complete.
    void SetDrawOrder(int order, std::uint32_t subPartCount);
    /// Moves recorded geometry to another draw order.
    void ModifyDrawOrder(std::uint32_t order);
    /// Turns part numbers into draw-order values.
    void CorrectDrawOrderValues(float* values, std::size_t count) const;
    /// Set when the entity's first part is a cached block: the block then takes most of the entity's depth range,
    /// and the other parts share a thin band on top.
    void SetTopBand(bool topBand) { m_isTopBand = topBand; }

    bool DrawGsData(CWzGsMetafileContext* context);
    /// Vectorises the entity again at its place in the draw order. The context must not be using the graphics model.
    static void Vectorize(CWzGsMetafileContext* context, CWzGsEntityNodeImpl* node);
    /// The draw-order value at which Vectorize draws the entity: that of its topmost part.
    static double GetVectorizedDrawOrder(const CWzGsEntityNodeImpl* node);
    /// After a window selection has drawn the entity: whether all of it that shows lay inside.
    bool SelectChildData(CWzGsMetafileContext* context) const;
    void ResetHitFlags();

    bool Serialize(QDataStream& stream) const;
    bool Deserialize(QDataStream& stream);
    void CleanUpSerializedData();
    void CalculateMemoryData(CWzMemoryReport& report) const;

private:
    struct Lookup;

    CWzSubGsData* Append(CWzSubGsData* last, const CWzGsEntityPath& path);
    void BuildLookup();
    template <class Predicate>
    void FreeSubDataIf(Predicate isToGo);
    bool DrawSubRecords(CWzGsMetafileContext* context, bool isSimplified) const;
    void DrawPerEntity(CWzGsMetafileContext* context) const;
    std::uint32_t GetOrderMagnitude() const;

    CWzGsEntityNodeImpl* m_owner;
    CWzSubGsData* m_first = nullptr;
    /// Made once the list is too long to search, as for a large inlined block.
    std::unique_ptr<Lookup> m_lookup;
    OdGeExtents3d m_extents;
    double m_size;
    std::int32_t m_drawOrder = 1;
    std::uint32_t m_subPartCount = 0;
    bool m_isTopBand = false;
};
