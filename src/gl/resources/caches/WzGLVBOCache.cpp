/*
 * Keeps vertex buffers in step with the records of one manager. Update binds the cache to the
 * manager if need be, then either packs all registered records anew or applies the sets of created
 * and modified ones, and clears those sets. Records are spread over buckets by layout, and each
 * carries its own place, which HasVBO checks and GetVBOInfo turns into a block. The two are called
 * in that order, as GetVBOInfo answers only for the record that HasVBO last confirmed.
 */
#include "gl/resources/caches/WzGLVBOCache.h"

#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/caches/WzGLVBOBucket.h"
#include "gl/resources/caches/WzGLVertexPacking.h"
#include "groupedgeometry/WzGsGroupedData.h"
#include "groupedgeometry/WzGsGroupedDataManager.h"
#include "gsmodel/WzGsModelImpl.h"
#include "views/context/WzGsMetafileContext.h"

namespace
{
/// Vertices and indices that no record uses may fill this much of the buffers in any case.
constexpr std::uint64_t kToleratedWaste = 2048;

std::uint64_t SizeOf(const CWzGsGroupedData& record)
{
    return record.GetSlotCount() + record.GetIndexCount();
}
} // namespace

CWzGLVBOCache::CWzGLVBOCache(CWzGLPlatformContextImpl* context) : m_context(context)
{
    // The position in the vector is the layout, which GetBucketIndex relies on.
    m_buckets.reserve(CWzGLVBOBucket::kLayoutCount);
    for (std::uint32_t layout = 0; layout < CWzGLVBOBucket::kLayoutCount; ++layout)
        m_buckets.emplace_back(context, layout);
}

CWzGLVBOCache::~CWzGLVBOCache()
{
    // The places left in the records are cleared by the rebuild with which the next cache to take
    // over the manager begins.
    FreeGLData(false);
    ResetGroupedDataManager();
}

bool CWzGLVBOCache::IsEnabled() const
{
    return m_context->IsCoreProfile();
}

void CWzGLVBOCache::ResetGroupedDataManager()
{
    if (CWzGsGroupedDataManager* manager = std::exchange(m_manager, nullptr))
        manager->SetAssociatedPlatformContext(nullptr);
}

void CWzGLVBOCache::TakeOver(CWzGsGroupedDataManager& manager)
{
    // Both old links go before the new one is set. A cache that still pointed at the manager would
    // clear the new link when it later reset itself.
    ResetGroupedDataManager();
    if (CWzGLPlatformContext* previous = manager.GetAssociatedPlatformContext())
        previous->ResetGroupedDataManager();
    m_manager = &manager;
    manager.SetAssociatedPlatformContext(m_context);
    MarkForRebuild();
}

void CWzGLVBOCache::Update(const CWzGsMetafileContext* drawContext)
{
    if (const CWzGsModelImpl* model = drawContext->GetWzGsModelImpl())
        Update(*model->GetGsGroupedDataManager());
}

void CWzGLVBOCache::Update(CWzGsGroupedDataManager& manager)
{
    if (!IsEnabled())
        return;
    if (m_manager != &manager)
        TakeOver(manager);

    if (m_needsRebuild || manager.GetDeletedItemsSize() > kToleratedWaste)
        Rebuild();
    else
        ApplyJournal();
    // A rebuild takes its records from the full set, so the journal is spent either way.
    manager.ClearModifiedNodesSet();
    manager.ClearNewCreatedNodesSet();
}

void CWzGLVBOCache::Rebuild()
{
    FreeGLData(true);
    const CWzGsGroupedDataManager::NodeSet& records = m_manager->GetRegisteredNodesSet();
    AddNewNodes({records.begin(), records.end()});
    // Comes last because FreeGLData sets the mark again.
    m_needsRebuild = false;
}

void CWzGLVBOCache::ApplyJournal()
{
    const CWzGsGroupedDataManager::NodeSet& created = m_manager->GetNewCreatedNodesSet();
    std::vector<CWzGsGroupedData*> unpacked(created.begin(), created.end());
    for (CWzGsGroupedData* record : m_manager->GetModifiedNodesSet())
    {
        // UpdateInPlace needs an empty staging area, so all such updates are done before
        // AddNewNodes stages anything.
        if (FitsInPlace(*record))
        {
            m_buckets[GetBucketIndex(*record)].UpdateInPlace(*record);
            record->GetVBORecord().isStale = false;
        }
        else
            unpacked.push_back(record);
    }

    // A moved record leaves its old copy behind as waste. When none has moved, the walk over all
    // records is spared.
    const bool hasMovedRecords = unpacked.size() > created.size();
    AddNewNodes(unpacked);
    if (hasMovedRecords && IsMostlyWaste())
        Rebuild();
}

bool CWzGLVBOCache::FitsInPlace(const CWzGsGroupedData& record) const
{
    const CWzGsVBORecord& place = record.GetVBORecord();
    // The bucket is chosen by the arrays as they are now, so a record that gained colours is not
    // found in its old bucket and moves.
    return IsPacked(record) && record.GetSlotCount() <= place.vertexCount && record.GetIndexCount() <= place.indexCount;
}

bool CWzGLVBOCache::IsMostlyWaste() const
{
    std::uint64_t liveSize = 0;
    for (const CWzGsGroupedData* record : m_manager->GetRegisteredNodesSet())
        liveSize += SizeOf(*record);
    // With 10000 live vertices and indices, a rebuild comes above 22048 packed ones.
    return m_packedSize > 2 * liveSize + kToleratedWaste;
}

void CWzGLVBOCache::AddNewNodes(const std::vector<CWzGsGroupedData*>& records)
{
    for (CWzGsGroupedData* record : records)
    {
        record->GetVBORecord() = {};
        // A record without vertices keeps the empty place, so HasVBO denies it.
        if (record->GetSlotCount() == 0)
            continue;
        m_buckets[GetBucketIndex(*record)].Add(*record);
        m_packedSize += SizeOf(*record);
    }
    for (CWzGLVBOBucket& bucket : m_buckets)
        bucket.Flush();
}

std::size_t CWzGLVBOCache::GetBucketIndex(const CWzGsGroupedData& record)
{
    using enum CWzGLVBOBucket::Layout;
    // A record of 100 vertices with normals and colours gives 1 | 2 = 3, and one of 70000 bare
    // vertices gives 8.
    return (record.GetNormals().empty() ? 0u : kWithNormals) | (record.GetColors().empty() ? 0u : kWithColours) |
           (record.GetOrderValues().empty() ? 0u : kWithOrderValues) |
           (record.GetSlotCount() < kShortIndexLimit ? 0u : kLongIndices);
}

bool CWzGLVBOCache::HasVBO(const CWzGsGroupedData& record) const
{
    const bool isCurrent = IsPacked(record) && !record.GetVBORecord().isStale;
    m_lastId = isCurrent ? record.GetVBORecord().id : 0;
    return isCurrent;
}

bool CWzGLVBOCache::IsPacked(const CWzGsGroupedData& record) const
{
    // Ids are unique only within a platform context, and a record of another model may carry another context's.
    const CWzGsVBORecord& place = record.GetVBORecord();
    return m_manager && record.GetManager() == m_manager && place.id != 0 &&
           m_buckets[GetBucketIndex(record)].Contains(place);
}

const VBOInfo* CWzGLVBOCache::GetVBOInfo(const CWzGsGroupedData& record) const
{
    const CWzGsVBORecord& place = record.GetVBORecord();
    if (m_lastId == 0 || place.id != m_lastId)
        return &m_emptyInfo;
    return &m_buckets[GetBucketIndex(record)].GetBlockInfo(place.blockIndex);
}

void CWzGLVBOCache::FreeGLData(bool resetRecords)
{
    for (CWzGLVBOBucket& bucket : m_buckets)
        bucket.ReleaseBlocks();
    m_packedSize = 0;
    // Otherwise GetVBOInfo could look up a block that has just been released.
    m_lastId = 0;
    MarkForRebuild();
    if (!m_manager)
        return;

    m_manager->ClearDeletedItemsSize();
    if (resetRecords)
        for (CWzGsGroupedData* record : m_manager->GetRegisteredNodesSet())
            record->GetVBORecord() = {};
}
