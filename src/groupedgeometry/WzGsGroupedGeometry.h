#pragma once

#include "common/WzExport.h"
#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsNodeSet.h"
#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class CWzGiSubEntityTraitsData;
class CWzGsDrawOrderReplay;
class CWzGsEntityNodeImpl;
class CWzGsGroupedGeometryItem;
class CWzGsMetafileContext;
class CWzGsModelImpl;
class CWzGsNodeImpl;
class CWzGsNodeModifier;
class CWzModifierTransformations;
class CWzSubGsData;
class CWzView;
class CWzViewDrawInfo;
class QDataStream;
template <class T>
class CWzSpatialIndex2d;

/// What the geometry of one item has in common. Keys sort by draw order first, so translucent items, which carry
/// their entity's draw order, are drawn after the opaque ones and from back to front. Traits compare by value.
struct WZRENDER_EXPORT CWzGsGroupedItemKey
{
    const CWzGiSubEntityTraitsData* traits = nullptr;
    std::int32_t viewKey = 0;
    std::int32_t flags = 0;
    std::int32_t drawOrder = 0;

    bool operator<(const CWzGsGroupedItemKey& other) const;
};

/// The retained display cache of the entities of one block, or of one entity that hosts its own geometry.
///
/// Filling is lazy: nodes wait in a queue for each view, and the view's next pass records them into items, one for
/// each set of traits. Geometry that looks the same in every view is filed once, in the common cache.
/// Owns its items and its spatial index, but no node. A null view stands for every view. Not thread-safe.
class WZRENDER_EXPORT CWzGsGroupedGeometry
{
public:
    using ItemMap = std::map<CWzGsGroupedItemKey, std::unique_ptr<CWzGsGroupedGeometryItem>>;
    using SpatialIndex = CWzSpatialIndex2d<CWzSubGsData>;

    CWzGsGroupedGeometry();
    /// Without a model nobody is notified of changes.
    CWzGsGroupedGeometry(CWzGsModelImpl* model, CWzGsEntityNodeImpl* owner);
    virtual ~CWzGsGroupedGeometry();
    CWzGsGroupedGeometry(const CWzGsGroupedGeometry&) = delete;
    CWzGsGroupedGeometry& operator=(const CWzGsGroupedGeometry&) = delete;

    const CWzGsNodeImpl* GetOwnerNode() const;
    CWzGsModelImpl* GetGsModelImpl() const { return m_model; }
    /// Whether this is the cache of model space or of a paper space.
    bool IsSpace() const { return m_isSpace; }
    void SetIsSpace(bool isSpace) { m_isSpace = isSpace; }

    // View keys

    static int CommonVPKey() { return s_iCommonCacheVPNum; }
    /// 0 for null.
    static int GetVpNum(const CWzView* view);
    static int GetVpNum(const CWzViewDrawInfo* info);
    static bool IsCommonCacheItem(int viewKey) { return viewKey == s_iCommonCacheVPNum; }
    static bool IsCommonCacheItem(const CWzGsGroupedGeometryItem* item);

    // Nodes and their queues

    /// Queues a node to be recorded. The modifier is not used.
    bool InsertGsNode(CWzGsEntityNodeImpl* node, const CWzGsNodeModifier* modifier, const CWzView* view);
    /// Called by the recorder for each outermost entity.
    void RegisterNode(CWzGsMetafileContext* context, CWzGsEntityNodeImpl* node);
    bool RemoveGsNode(CWzGsEntityNodeImpl* node, const CWzView* view);
    /// Forgets every node; the items stay.
    void RemoveAllNodes();
    /// Records the nodes that wait for the context's view.
    void ProcessInitialQueue(CWzGsMetafileContext* context);
    /// Makes recorded data drawable, and destroys what has become empty.
    void AssembleChunks(const CWzView* view);
    /// Destroys what was recorded for a view. The common cache goes only with `all`, which destroys everything.
    void CleanData(const CWzView* view, bool all);
    void ViewDestroyed(CWzView* view);

    bool GraphicsExist(const CWzView* view) const;
    bool GraphicsExist(const CWzViewDrawInfo* info) const;
    void SetGraphicsExist(const CWzView* view);
    void SetGraphicsExist(const CWzViewDrawInfo* info);
    /// Whether the cache is up to date for a pass.
    bool IsRtValidated(const CWzViewDrawInfo* info) const;
    /// 0 exactly when the cache knows no node and no view.
    std::uint64_t GetObjectCount() const { return m_nodes.GetCount() + m_queues.size(); }

    // Items

    const ItemMap& GetItems() const { return m_items; }
    /// `traits` must be a pooled record, which outlives the item.
    CWzGsGroupedGeometryItem* GetGroupedItem(const CWzGiSubEntityTraitsData* traits, int viewKey, bool create,
                                             int drawOrder, int flags);
    /// Files an item under another key when its traits record changes. False when the old key names no item.
    bool UpdateGroupedItem(const CWzGiSubEntityTraitsData* oldTraits, int oldViewKey, int oldDrawOrder, int oldFlags,
                           const CWzGiSubEntityTraitsData* newTraits, int newViewKey, int newDrawOrder, int newFlags);
    SpatialIndex* GetSpatialIndex() const { return m_spatialIndex.get(); }
    /// Adds the nodes whose pieces, as `view` has them, meet an area of the index's plane, without asking their
    /// geometry; a node whose pieces have no bounds meets every area. A node may come more than once.
    void CollectNodesMeeting(const CWzView* view, const OdGeExtents2d& area, std::vector<CWzGsEntityNodeImpl*>& nodes);
    /// Called by an item that has received data which is not yet assembled.
    void OnPendingData() { m_hasPendingData = true; }

    // Drawing

    /// Brings the cache up to date for the pass and draws it, once for each instance in `modifiers` when given.
    virtual bool DrawCache(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool forSelect);
    /// Draws only the ranges on the chunks' draw lists, each chunk's in one call, and empties the lists. The cache
    /// must be up to date for the pass.
    bool DrawDrawLists(CWzGsMetafileContext* context);
    void ClearDrawLists();

    // Extents

    /// In model coordinates. The context, which may be null, is only asked whether to abort.
    virtual const OdGeExtents3d& GetOverallExtents(CWzGsMetafileContext* context, const CWzView* view) const;
    /// True when the cache is known to hold nothing.
    virtual bool IsEmptyExtents() const { return m_areExtentsEmpty; }
    virtual bool IsExtentsValid() const { return m_areExtentsValid || m_areExtentsEmpty; }
    void InvalidateExtents() { m_areExtentsValid = m_areExtentsEmpty = false; }
    void AddChunkExtents(const OdGeExtents3d& box);

    /// Whether the cache itself holds xlines or rays.
    bool HasInfiniteData() const { return m_infiniteCount != 0; }
    /// Whether the cache, or one nested in it at any depth, holds xlines or rays.
    bool HasInfiniteDataAtAnyDepth() const;
    void InfiniteDataAdded(std::uint64_t count);
    void InfiniteDataRemoved(std::uint64_t count);
    /// Called when a cache gains or loses a nested node, which may change the answer for every cache around it.
    static void OnNestingChanged();

    // Coordinates: geometry is stored as the view that first recorded it saw it; the index works in a 2D plane.

    void SetGeometryToModelMatrix(const OdGeMatrix3d& geometryToModel, const OdGeMatrix3d& modelTo2d);
    const OdGeMatrix3d& GetGeometryToModelMatrix() const { return m_geometryToModel; }
    const OdGeMatrix3d& GetModelToGeometryMatrix() const { return m_modelToGeometry; }
    const OdGeMatrix3d& GetGeometryTo2dMatrix() const { return m_geometryTo2d; }
    const OdGeMatrix3d& Get2dToGeometryMatrix() const { return m_2dToGeometry; }
    const OdGeMatrix3d& GetModelTo2dMatrix() const { return m_modelTo2d; }

    // Counters

    /// Raises the maximum, never lowers it.
    void SetMaxDrawOrder(std::uint32_t order);
    /// Divides this cache's draw-order values into the range 0 to 1.
    std::uint64_t GetDrawOrderDenominator() const { return m_maxDrawOrder != 0 ? m_maxDrawOrder : 1; }
    void IncrementSubentityCount() { ++m_subentityCount; }

    // The in-process snapshot: write, clean up, and later read back into the same objects.

    bool Serialize(QDataStream& stream) const;
    bool Deserialize(QDataStream& stream);
    void CleanUpSerializedData();
    void CalculateMemoryData(CWzMemoryReport& report) const;

protected:
    bool GraphicsExist(int viewKey) const { return m_queues.contains(viewKey); }
    void SetGraphicsExist(int viewKey);
    bool DrawForSelect(CWzGsMetafileContext* context);
    /// Queries the spatial index with the active area; a display pass thereby fills the chunks' draw lists.
    bool DrawSpatial(CWzGsMetafileContext* context);
    bool UseSpatialForRender(const CWzGsMetafileContext* context) const;

private:
    friend class CWzGiSimplifier;

    static constexpr int s_iCommonCacheVPNum = 10000;

    CWzGsNodeSet& GetSeededQueue(int viewKey);
    void QueueForEveryView(CWzGsEntityNodeImpl* node);
    void RequeueIfShared(CWzGsEntityNodeImpl* node);
    void AdoptViewlessQueue(int viewKey);
    void RecordQueue(CWzGsMetafileContext* context, CWzGsNodeSet& queue);
    void ResetQueuedNodes();
    void NumberNode(CWzGsEntityNodeImpl* node);
    void ResetViewDependentNodes(const CWzView* view);
    void DestroyItems(const std::function<bool(const CWzGsGroupedGeometryItem&)>& isToGo);
    void DestroyEmptyItems();
    void ClearSpatialIndex();
    /// Gives the index the nodes that it still lacks, and the records without size back for a view that may see them.
    void CompleteSpatialIndex(int viewKey);
    bool IsMostlyVisible(CWzGsMetafileContext* context) const;
    bool DrawItems(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly);
    /// For a context without depth: the geometry of all items interleaved in draw order, for each instance in turn.
    bool DrawItemsInDrawOrder(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly);
    /// Modifiers list no instance.
    bool ReplayItems(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly);
    bool DrawNodeForSelect(CWzGsMetafileContext* context, CWzGsEntityNodeImpl* node) const;

    std::unique_ptr<SpatialIndex> m_spatialIndex;
    /// Kept from pass to pass for its memory; made by the first replay.
    std::unique_ptr<CWzGsDrawOrderReplay> m_replay;
    /// An entry for every view that has graphics, holding the nodes still to be recorded for it.
    std::map<int, CWzGsNodeSet> m_queues;
    CWzGsNodeSet m_nodes;
    ItemMap m_items;

    mutable bool m_areExtentsValid = false;
    mutable bool m_areExtentsEmpty = true;
    mutable OdGeExtents3d m_extents;

    OdGeMatrix3d m_geometryToModel;
    OdGeMatrix3d m_modelToGeometry;
    OdGeMatrix3d m_geometryTo2d;
    OdGeMatrix3d m_2dToGeometry;
    OdGeMatrix3d m_modelTo2d;

    std::uint32_t m_subentityCount = 0;
    std::uint32_t m_maxDrawOrder = 0;
    std::uint64_t m_infiniteCount = 0;
    mutable std::uint64_t m_infiniteAnswerEpoch = 0;
    mutable bool m_hasNestedInfiniteData = false;

    bool m_isSpace = false;
    bool m_hasPendingData = false;
    /// The index was cleared, and must be given all sub-records again before it is next asked.
    bool m_isIndexIncomplete = false;
    /// The view for which the index last placed records.
    int m_indexViewKey = 0;
    /// Set while the cache is recorded, assembled or measured: a block that contains itself meets it set.
    mutable bool m_isBusy = false;

    CWzGsEntityNodeImpl* m_owner;
    CWzGsModelImpl* m_model;
};
