/*
 * Collects entity nodes in one queue per view key, has a recorder turn a queue into geometry when
 * that view draws, and files the geometry in items. InsertGsNode fills the queues,
 * ProcessInitialQueue drains one, RegisterNode moves a recorded node to the registered set, and
 * AssembleChunks then makes the data drawable. An entry in the queue map, even an empty one, also
 * marks that its view has graphics. Registered nodes keep ranges into the items, so cleaning has
 * them forget an item before it is destroyed.
 */
#include "groupedgeometry/WzGsGroupedGeometry.h"

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/WzSubGsData.h"
#include "groupedgeometry/recorder/WzGiSimplifier.h"
#include "groupedgeometry/spatial/WzSpatialIndex2d.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzTraitsManager.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbDatabase.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/traits/WzGiSubEntityTraitsData.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <atomic>
#include <tuple>

namespace
{
// Stands for a null view, and names the queue of nodes that were inserted before any view was
// known.
constexpr int kNoViewKey = 0;

/// Changes whenever any cache gains or loses an infinite line or a nested node.
std::atomic<std::uint64_t> g_nestingEpoch = 1;

int MakeViewKey(int renderMode, int cadWindowId)
{
    constexpr int kKeysPerRenderMode = 1000;
    // Mode 2 with window 3 gives 2003. The id is narrowed to a signed 16-bit number first, so
    // 65535 counts as -1 and gives 1999.
    return renderMode * kKeysPerRenderMode + static_cast<std::int16_t>(cadWindowId);
}

bool IsModelSpace(const CWzGsEntityNodeImpl* node)
{
    const OdDbObjectId id = node ? node->underlyingDrawableId() : OdDbObjectId();
    return id.database() && id == id.database()->getModelSpaceId();
}
} // namespace

bool CWzGsGroupedItemKey::operator<(const CWzGsGroupedItemKey& other) const
{
    // The numbers decide first, and the traits are compared only on a tie. The same pointer then
    // means equal keys without a comparison by value; two different pointers must both be
    // non-null.
    const auto order = std::tie(drawOrder, viewKey, flags) <=> std::tie(other.drawOrder, other.viewKey, other.flags);
    return order != 0 ? order < 0 : traits != other.traits && *traits < *other.traits;
}

CWzGsGroupedGeometry::CWzGsGroupedGeometry() : CWzGsGroupedGeometry(nullptr, nullptr) {}

CWzGsGroupedGeometry::CWzGsGroupedGeometry(CWzGsModelImpl* model, CWzGsEntityNodeImpl* owner)
    : m_spatialIndex(std::make_unique<SpatialIndex>()), m_owner(owner), m_model(model)
{
}

CWzGsGroupedGeometry::~CWzGsGroupedGeometry()
{
    // Left to the members, the items would go before the index, since members are destroyed in
    // reverse order of declaration.
    m_spatialIndex->Clear();
    m_items.clear();
    if (m_model)
        m_model->Fire_GeometryDestroyed(this);
}

const CWzGsNodeImpl* CWzGsGroupedGeometry::GetOwnerNode() const
{
    return m_owner;
}

int CWzGsGroupedGeometry::GetVpNum(const CWzView* view)
{
    // Must give the same key as the overload for the draw info, or a pass would not find the queue
    // that was filled through its view.
    return view ? MakeViewKey(view->mode(), view->GetCadWindowId()) : kNoViewKey;
}

int CWzGsGroupedGeometry::GetVpNum(const CWzViewDrawInfo* info)
{
    return info ? MakeViewKey(info->GetRenderMode(), info->GetWzCadWindowId()) : kNoViewKey;
}

bool CWzGsGroupedGeometry::IsCommonCacheItem(const CWzGsGroupedGeometryItem* item)
{
    return item && IsCommonCacheItem(item->GetViewKey());
}

/// A view that the cache has not seen yet has every node to record: the registered ones, and those that only wait
/// in the queues of other views.
CWzGsNodeSet& CWzGsGroupedGeometry::GetSeededQueue(int viewKey)
{
    if (const auto entry = m_queues.find(viewKey); entry != m_queues.end())
        return entry->second;
    // With A and B registered and C waiting only for view 1001, a first request for view 2003 gets
    // A, B and C.
    CWzGsNodeSet seeded = m_nodes;
    for (const auto& [otherKey, queue] : m_queues)
        for (CWzGsEntityNodeImpl* node : queue)
            seeded.Insert(node);
    return m_queues[viewKey] = std::move(seeded);
}

bool CWzGsGroupedGeometry::InsertGsNode(CWzGsEntityNodeImpl* node, const CWzGsNodeModifier*, const CWzView* view)
{
    InvalidateExtents();
    if (view)
        GetSeededQueue(GetVpNum(view)).Insert(node);
    else if (m_queues.empty())
        m_queues.try_emplace(kNoViewKey);
    // At least one queue exists by now. Without the viewless entry made above, the first node of a
    // cache that no view has drawn would be put nowhere.
    if (!view)
        QueueForEveryView(node);

    // With a maximum of 4, a node without an order gets 5, while one that brings 7 keeps it and
    // raises the maximum to 7.
    NumberNode(node);
    SetMaxDrawOrder(static_cast<std::uint32_t>(node->GetDrawOrder()));
    return true;
}

void CWzGsGroupedGeometry::QueueForEveryView(CWzGsEntityNodeImpl* node)
{
    for (auto& [viewKey, queue] : m_queues)
        queue.Insert(node);
}

/// What a node is about to lose from the common cache for one view, it loses for all.
void CWzGsGroupedGeometry::RequeueIfShared(CWzGsEntityNodeImpl* node)
{
    // Callers must ask this before they reset the node, because its ranges are what shows that it
    // is in the common cache.
    if (node->GetGsData() && node->GetGsData()->HasRangesOfView(CommonVPKey()))
        QueueForEveryView(node);
}

void CWzGsGroupedGeometry::RegisterNode(CWzGsMetafileContext* context, CWzGsEntityNodeImpl* node)
{
    if (!node)
        return;
    m_nodes.Insert(node);
    // A node that is recorded with its whole block must not be recorded again from a queue.
    for (const int viewKey : {kNoViewKey, GetVpNum(context->GetViewDrawInfo())})
        if (const auto entry = m_queues.find(viewKey); entry != m_queues.end())
            entry->second.Erase(node);

    node->UpdateLayerNode(context);
    // Unlike the cache's own model, which may be null, the node's model is used unchecked and must
    // exist.
    CWzGsModelImpl* model = node->GetModelImpl();
    if (node->GetTraits())
        model->GetWzTraitsManager().Acquire(*node->GetTraits());
    NumberNode(node);
    model->Fire_GsDataCreated(node->GetGsData());
    SetMaxDrawOrder(static_cast<std::uint32_t>(node->GetDrawOrder()));
}

/// Puts a node that has no draw order yet on top of the others.
void CWzGsGroupedGeometry::NumberNode(CWzGsEntityNodeImpl* node)
{
    if (node->GetDrawOrder() != 0)
        return;
    node->SetDrawOrder(static_cast<int>(++m_maxDrawOrder));
    node->UpdateDrawOrder();
}

void CWzGsGroupedGeometry::SetMaxDrawOrder(std::uint32_t order)
{
    m_maxDrawOrder = std::max(m_maxDrawOrder, order);
}

bool CWzGsGroupedGeometry::RemoveGsNode(CWzGsEntityNodeImpl* node, const CWzView* view)
{
    InvalidateExtents();
    // What is not yet assembled has no ranges through which it could be found.
    if (m_hasPendingData)
        AssembleChunks(view);
    if (view)
        RequeueIfShared(node);
    else
        m_nodes.Erase(node);
    // This follows the requeueing on purpose: a shared node was just put into every queue, and now
    // leaves that of the given view, so that only the other views record it again.
    for (auto& [viewKey, queue] : m_queues)
        if (!view || viewKey == GetVpNum(view))
            queue.Erase(node);

    if (CWzGsData* data = node->GetGsData())
        data->RemoveGeometry(false, view);
    if (m_model)
        m_model->Fire_GsDataDestroyed(node->GetGsData());
    node->ResetGraphics(false, view);
    return true;
}

void CWzGsGroupedGeometry::RemoveAllNodes()
{
    for (CWzGsEntityNodeImpl* node : m_nodes.Take())
        node->ResetGraphics(true, nullptr);
    ResetQueuedNodes();
}

void CWzGsGroupedGeometry::ResetQueuedNodes()
{
    // The map is emptied before the first node is reset, so a node that calls back into the cache
    // does not change the queues being walked. The views thereby lose their mark of having
    // graphics too.
    for (const auto& [viewKey, queue] : std::exchange(m_queues, {}))
        for (CWzGsEntityNodeImpl* node : queue)
            node->ResetGraphics(true, nullptr);
}

void CWzGsGroupedGeometry::ProcessInitialQueue(CWzGsMetafileContext* context)
{
    if (m_isBusy)
        return;
    const int viewKey = GetVpNum(context->GetViewDrawInfo());
    // Adoption comes before the search, since the adopted nodes may be all that this view has to
    // record.
    AdoptViewlessQueue(viewKey);
    const auto entry = m_queues.find(viewKey);
    if (entry == m_queues.end() || entry->second.IsEmpty())
        return;

    const CWzIncrementalTimerHelper timer(L"CWzGsGroupedGeometry::InitialList");
    const QScopedValueRollback busy(m_isBusy, true);
    RecordQueue(context, entry->second);
    // Still under the busy flag: a nested block that leads back to this cache returns at once
    // instead of recording it again.
    for (const auto& [key, item] : m_items)
        item->ProcessChildQueues(context);
    DestroyEmptyItems();
}

/// Nodes that were queued before any view was known go to the first view that draws.
void CWzGsGroupedGeometry::AdoptViewlessQueue(int viewKey)
{
    if (viewKey == kNoViewKey || !m_queues.contains(kNoViewKey))
        return;
    const auto viewless = m_queues.extract(kNoViewKey);
    CWzGsNodeSet& queue = m_queues[viewKey];
    for (CWzGsEntityNodeImpl* node : viewless.mapped())
        queue.Insert(node);
}

void CWzGsGroupedGeometry::RecordQueue(CWzGsMetafileContext* context, CWzGsNodeSet& queue)
{
    const double scale = context->GetWzGsMatrixCalculator().GetModelToWorldMatrix().scale();
    // Passes the length of one world unit in model units: a scale of 4 gives 0.25. The scale must
    // not be 0.
    const auto recorder = std::make_unique<CWzGiSimplifier>(context, 1.0 / scale);
    // The queue is emptied before recording starts, so what is queued meanwhile waits for the next
    // pass. A node that is not drawn leaves the queue without being recorded.
    for (CWzGsEntityNodeImpl* node : queue.Take())
        if (!(node->GetDrawModes() & WzDrawMode::kNotDrawn))
            recorder->DrawNode(this, node, nullptr, !m_isSpace);
}

void CWzGsGroupedGeometry::AssembleChunks(const CWzView* view)
{
    if (m_isBusy)
        return;
    const CWzIncrementalTimerHelper timer(L"CWzGsGroupedGeometry::AssembleChunks");
    const QScopedValueRollback busy(m_isBusy, true);
    for (const auto& [key, item] : m_items)
        item->Assemble(view);
    // The early return above leaves this flag set, so a call that came while the cache was busy is
    // made up for later.
    m_hasPendingData = false;
    DestroyEmptyItems();
}

void CWzGsGroupedGeometry::DestroyEmptyItems()
{
    std::erase_if(m_items, [](const ItemMap::value_type& entry) { return entry.second->IsEmpty(); });
}

void CWzGsGroupedGeometry::CleanData(const CWzView* view, bool all)
{
    if (!all && view && !GraphicsExist(view))
        return;
    // With everything about to go, assembling pending data would be wasted work. Otherwise it is
    // needed, as data gets its ranges only then, and nodes give up their geometry through them.
    if (m_hasPendingData && !all)
        AssembleChunks(view);
    ClearSpatialIndex();
    if (!all)
        ResetViewDependentNodes(view);

    const int viewKey = GetVpNum(view);
    // Only a null view without `all` resets the waiting nodes; the other two cases just drop the
    // queues.
    if (view)
        m_queues.erase(viewKey);
    else if (all)
        m_queues.clear();
    else
        ResetQueuedNodes();

    // Cleaning view 2003 destroys the items with key 2003 and spares the common ones. A null view
    // spares only the common ones, and `all` spares none.
    DestroyItems([&](const CWzGsGroupedGeometryItem& item) {
        return all || (view ? item.GetViewKey() == viewKey : !IsCommonCacheItem(&item));
    });
    // The set is emptied only now, because DestroyItems walks it to have the nodes forget their
    // ranges.
    if (all)
        m_nodes.Take();
    InvalidateExtents();
    if (!view)
        m_subentityCount = m_maxDrawOrder = 0;
    if (m_model)
    {
        // The cache object lives on; the pair of events tells the model that its content starts
        // anew.
        m_model->Fire_GeometryDestroyed(this);
        m_model->Fire_GeometryCreated(this);
    }
}

void CWzGsGroupedGeometry::ResetViewDependentNodes(const CWzView* view)
{
    // A copy: a node that hosts this cache answers by cleaning it again.
    for (CWzGsEntityNodeImpl* node : CWzGsNodeSet::Nodes(m_nodes.GetNodes()))
    {
        // Groupable nodes are not reset one by one; DestroyItems has them forget just the ranges
        // in the items that go.
        if (node->HasFlag(kGsNodeGroupable))
            continue;
        if (view)
            RequeueIfShared(node);
        node->ResetGraphics(!view, view);
        // A node that still has data, for instance from another view, stays registered.
        if (!node->GetGsData() || node->GetGsData()->IsEmpty())
            m_nodes.Erase(node);
    }
}

void CWzGsGroupedGeometry::DestroyItems(const std::function<bool(const CWzGsGroupedGeometryItem&)>& isToGo)
{
    // The owner test leaves alone the ranges that a node has in items of other caches.
    const CWzGsData::ItemFilter isDoomed = [&](const CWzGsGroupedGeometryItem& item) {
        return item.GetOwner() == this && isToGo(item);
    };
    if (std::ranges::none_of(m_items, [&](const ItemMap::value_type& entry) { return isToGo(*entry.second); }))
        return;
    // This must precede the erasure, or nodes would keep ranges that point into destroyed items.
    for (CWzGsEntityNodeImpl* node : m_nodes)
        if (CWzGsData* data = node->GetGsData())
            data->ForgetRanges(isDoomed);
    std::erase_if(m_items, [&](const ItemMap::value_type& entry) { return isToGo(*entry.second); });
}

void CWzGsGroupedGeometry::ViewDestroyed(CWzView* view)
{
    // Only nodes still waiting for the view are reset; items already recorded for it are not
    // touched here.
    if (const auto entry = m_queues.extract(GetVpNum(view)))
        for (CWzGsEntityNodeImpl* node : entry.mapped())
            node->ResetGraphics(false, view);
}

bool CWzGsGroupedGeometry::GraphicsExist(const CWzView* view) const
{
    // A null view asks whether any view has graphics, whereas a null draw info asks for key 0
    // alone.
    return view ? GraphicsExist(GetVpNum(view)) : !m_queues.empty();
}

bool CWzGsGroupedGeometry::GraphicsExist(const CWzViewDrawInfo* info) const
{
    return GraphicsExist(GetVpNum(info));
}

void CWzGsGroupedGeometry::SetGraphicsExist(const CWzView* view)
{
    SetGraphicsExist(GetVpNum(view));
}

void CWzGsGroupedGeometry::SetGraphicsExist(const CWzViewDrawInfo* info)
{
    SetGraphicsExist(GetVpNum(info));
}

void CWzGsGroupedGeometry::SetGraphicsExist(int viewKey)
{
    // An existing queue keeps its waiting nodes, and a new one starts empty. Only a new view of
    // model space makes the extents be measured again.
    if (m_queues.try_emplace(viewKey).second && IsModelSpace(m_owner))
        InvalidateExtents();
}

bool CWzGsGroupedGeometry::IsRtValidated(const CWzViewDrawInfo* info) const
{
    const auto entry = info ? m_queues.find(GetVpNum(info)) : m_queues.end();
    // A view without an entry was never recorded, so it is not up to date; an empty queue alone is
    // not enough while the extents are unknown.
    return entry != m_queues.end() && entry->second.IsEmpty() && IsExtentsValid();
}

CWzGsGroupedGeometryItem* CWzGsGroupedGeometry::GetGroupedItem(const CWzGiSubEntityTraitsData* traits, int viewKey,
                                                               bool create, int drawOrder, int flags)
{
    const CWzGsGroupedItemKey key{traits, viewKey, flags, drawOrder};
    // One search serves both purposes: it finds the first key not less than the wanted one, which
    // is either its equal or the hint for the insertion.
    const auto place = m_items.lower_bound(key);
    if (place != m_items.end() && !(key < place->first))
        return place->second.get();
    if (!create)
        return nullptr;

    auto created = std::make_unique<CWzGsGroupedGeometryItem>(this, traits, viewKey, drawOrder);
    // The item is filed before the model hears of it, so a listener already finds it in the map.
    CWzGsGroupedGeometryItem* item = m_items.emplace_hint(place, key, std::move(created))->second.get();
    if (m_model)
        m_model->Fire_GsItemCreated(item);
    return item;
}

bool CWzGsGroupedGeometry::UpdateGroupedItem(const CWzGiSubEntityTraitsData* oldTraits, int oldViewKey,
                                             int oldDrawOrder, int oldFlags, const CWzGiSubEntityTraitsData* newTraits,
                                             int newViewKey, int newDrawOrder, int newFlags)
{
    // The old traits must still compare as they did when the item was filed, or the search misses
    // it.
    const auto found = m_items.find({oldTraits, oldViewKey, oldFlags, oldDrawOrder});
    if (found == m_items.end())
        return false;
    // An item stays where it is rather than displace another, to whose chunks entities still point.
    const CWzGsGroupedItemKey newKey{newTraits, newViewKey, newFlags, newDrawOrder};
    if (found->first.traits == newTraits || m_items.contains(newKey))
        return true;
    // Moving the map node changes the key without rebuilding the item, so pointers to the item
    // stay valid.
    auto entry = m_items.extract(found);
    entry.key() = newKey;
    m_items.insert(std::move(entry));
    return true;
}

const OdGeExtents3d& CWzGsGroupedGeometry::GetOverallExtents(CWzGsMetafileContext* context, const CWzView* view) const
{
    if (m_areExtentsValid)
        return m_extents;
    m_extents = {};
    // While nodes wait for the view, or the cache is busy, a measurement would be partial. The
    // empty box is returned without being marked valid, so a later call measures again.
    const auto entry = view ? m_queues.find(GetVpNum(view)) : m_queues.end();
    if (m_isBusy || (entry != m_queues.end() && !entry->second.IsEmpty()))
        return m_extents;

    const QScopedValueRollback busy(m_isBusy, true);
    // Cleared before the loop, so that an abort does not leave the cache claiming to be empty.
    m_areExtentsEmpty = false;
    CWzExtentsCalculatorData overall;
    overall.PushTransform(m_geometryToModel);
    bool isEmpty = true;
    for (const auto& [key, item] : m_items)
    {
        CWzExtentsCalculatorData ofItem;
        item->GetExtents(&ofItem, view);
        isEmpty &= ofItem.IsEmptyExtents();
        if (ofItem.GetExtents().isValidExtents())
            overall.AddExtents(ofItem.GetExtents(), false);
        if (context && context->CheckRegenAbort())
            return m_extents;
    }
    m_extents = overall.GetExtents();
    // An item that has data but no valid box clears only the emptiness. If no other item has a
    // box, both flags end up false and the next call measures again.
    m_areExtentsValid = m_extents.isValidExtents();
    m_areExtentsEmpty = isEmpty;
    return m_extents;
}

void CWzGsGroupedGeometry::AddChunkExtents(const OdGeExtents3d& box)
{
    // Unknown extents need no update, since the next measurement includes the chunk. If the cache
    // was known to be empty, both flags are false afterwards, which also leads to a new
    // measurement.
    if (!IsExtentsValid())
        return;
    m_areExtentsEmpty = false;
    m_extents.addExt(box);
}

bool CWzGsGroupedGeometry::HasInfiniteDataAtAnyDepth() const
{
    // Kept until something changes, since every insertion of a block asks. The "no" stored first ends the walk
    // through a block that contains itself.
    if (const std::uint64_t epoch = g_nestingEpoch; m_infiniteAnswerEpoch != epoch)
    {
        m_infiniteAnswerEpoch = epoch;
        m_hasNestedInfiniteData = false;
        m_hasNestedInfiniteData =
            std::ranges::any_of(m_items, [](const auto& entry) { return entry.second->HasInfiniteChild(); });
    }
    // The cache's own count is read afresh, and only the nested answer is kept. The epoch starts
    // at 1 and the stored one at 0, so a new cache looks at its items when first asked.
    return HasInfiniteData() || m_hasNestedInfiniteData;
}

void CWzGsGroupedGeometry::InfiniteDataAdded(std::uint64_t count)
{
    m_infiniteCount += count;
    OnNestingChanged();
}

void CWzGsGroupedGeometry::InfiniteDataRemoved(std::uint64_t count)
{
    // Removing 5 when 3 are counted gives 0; the unsigned count would otherwise wrap to a huge
    // number.
    m_infiniteCount -= std::min(count, m_infiniteCount);
    OnNestingChanged();
}

void CWzGsGroupedGeometry::OnNestingChanged()
{
    ++g_nestingEpoch;
}

void CWzGsGroupedGeometry::SetGeometryToModelMatrix(const OdGeMatrix3d& geometryToModel, const OdGeMatrix3d& modelTo2d)
{
    m_geometryToModel = geometryToModel;
    m_modelToGeometry = m_geometryToModel.inverse();
    m_modelTo2d = modelTo2d;
    // The right factor acts first: from geometry to model, then to the plane. Both matrices must
    // be invertible, as the inverses are derived here.
    m_geometryTo2d = m_modelTo2d * m_geometryToModel;
    m_2dToGeometry = m_geometryTo2d.inverse();
    // Records were placed with the old matrices, so the index has to be filled again.
    ClearSpatialIndex();
}

void CWzGsGroupedGeometry::ClearSpatialIndex()
{
    m_spatialIndex->Clear();
    // Without registered nodes there is nothing to give back, and the empty index already counts
    // as complete.
    m_isIndexIncomplete = !m_nodes.IsEmpty();
}

bool CWzGsGroupedGeometry::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    return Write(stream, std::uint64_t(m_items.size())) && std::ranges::all_of(m_items, [&](const auto& entry) {
               return Write(stream, IdOf(entry.second.get())) && entry.second->Serialize(stream);
           });
}

bool CWzGsGroupedGeometry::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    // Items are matched, not created: the map must hold the same items in the same order as when
    // it was written. The first mismatch ends the read and leaves the later items unread.
    return Expect(stream, std::uint64_t(m_items.size())) && std::ranges::all_of(m_items, [&](const auto& entry) {
               return Expect(stream, IdOf(entry.second.get())) && entry.second->Deserialize(stream);
           });
}

void CWzGsGroupedGeometry::CleanUpSerializedData()
{
    // The items themselves stay in the map, because Deserialize reads back into them.
    for (const auto& [key, item] : m_items)
        item->CleanUpSerializedData();
    ClearSpatialIndex();
}

void CWzGsGroupedGeometry::CalculateMemoryData(CWzMemoryReport& report) const
{
    // An estimate of what a tree node holds besides its value: 32 bytes with 8-byte pointers. One
    // entry more than the map has is counted, so 3 items count as 4.
    constexpr std::size_t kMapLinkBytes = 4 * sizeof(void*);
    std::size_t extraBytes = m_nodes.GetExtraBytes() +
                             (m_items.size() + 1) * (kMapLinkBytes + sizeof(ItemMap::value_type)) +
                             (m_queues.size() + 1) * (kMapLinkBytes + sizeof(decltype(m_queues)::value_type));
    for (const auto& [viewKey, queue] : m_queues)
        extraBytes += queue.GetExtraBytes();
    wzReportInstance(report, "CWzGsGroupedGeometry", sizeof(*this), extraBytes);
    for (const auto& [key, item] : m_items)
        item->CalculateMemoryData(report);
    wzReportInstance(report, "Spatial", sizeof(SpatialIndex), m_spatialIndex->GetExtraBytes());
}
