#pragma once

#include "gl/api/WzVBOInfo.h"

#include <vector>

class CWzGLPlatformContextImpl;
class CWzGLVBOBucket;
class CWzGsGroupedData;
class CWzGsGroupedDataManager;
class CWzGsMetafileContext;

/// Mirrors the indexed records of one graphics model in vertex buffers, on the core profile only. Records of one
/// vertex layout share blocks of buffers, so that drawing many needs few binds.
///
/// An edit of unchanged size is written in place, and a record that has grown moves to a new block. Everything is
/// packed anew only when records have died, or when half of the buffers is what moved records left behind.
///
/// Owned by a platform context. It is bound to a manager exactly while it is that manager's associated context, so
/// whichever dies first can unlink the other.
class WZRENDER_EXPORT CWzGLVBOCache
{
public:
    explicit CWzGLVBOCache(CWzGLPlatformContextImpl* context);
    ~CWzGLVBOCache();

    bool IsEnabled() const;

    /// Brings the buffers in step with the records, before the pass draws. Nothing for a pass without a model.
    void Update(const CWzGsMetafileContext* drawContext);
    void Update(CWzGsGroupedDataManager& manager);

    /// Whether the record is drawn from its buffers: they hold it, and no change to its arrays awaits upload.
    bool HasVBO(const CWzGsGroupedData& record) const;
    /// The block that holds the record, at the first index and base vertex of its VBO record. All names are 0 unless
    /// the last HasVBO was for the same record.
    const VBOInfo* GetVBOInfo(const CWzGsGroupedData& record) const;

    /// Deletes the buffers; the next Update packs everything.
    void FreeGLData(bool resetRecords);
    void MarkForRebuild() { m_needsRebuild = true; }
    /// Needs no current context.
    void ResetGroupedDataManager();

private:
    Q_DISABLE_COPY_MOVE(CWzGLVBOCache)

    static std::size_t GetBucketIndex(const CWzGsGroupedData& record);
    void TakeOver(CWzGsGroupedDataManager& manager);
    void Rebuild();
    void ApplyJournal();
    /// Whether some block holds a copy of the record, current or not.
    bool IsPacked(const CWzGsGroupedData& record) const;
    bool FitsInPlace(const CWzGsGroupedData& record) const;
    bool IsMostlyWaste() const;
    void AddNewNodes(const std::vector<CWzGsGroupedData*>& records);

    CWzGLPlatformContextImpl* const m_context;
    CWzGsGroupedDataManager* m_manager = nullptr;
    std::vector<CWzGLVBOBucket> m_buckets; ///< By layout.
    std::uint64_t m_packedSize = 0;        ///< Vertices and indices in the buffers, live or not.
    bool m_needsRebuild = false;
    mutable std::uint64_t m_lastId = 0;
    const VBOInfo m_emptyInfo;
};
