#pragma once

#include "common/WzVector3d.h"
#include "gl/api/WzVBOInfo.h"

#include <deque>
#include <vector>

class CWzGLPlatformContextImpl;
class CWzGsGroupedData;
struct CWzGsVBORecord;

/// One set of buffers, and the records that were packed into it.
struct CWzGLVBOBlock
{
    VBOInfo info;
    std::vector<std::uint64_t> recordIds; ///< Ascending.
};

/// The blocks of the VBO cache for one vertex layout. Records are staged in main memory until a block is full.
class CWzGLVBOBucket
{
public:
    enum Layout : std::uint32_t
    {
        kWithNormals = 0x1,
        kWithColours = 0x2,
        kWithOrderValues = 0x4,
        kLongIndices = 0x8,
        kLayoutCount = 0x10
    };

    CWzGLVBOBucket(CWzGLPlatformContextImpl* context, std::uint32_t layout) : m_context(context), m_layout(layout) {}

    /// Notes in the record where it will live.
    void Add(CWzGsGroupedData& record);
    /// Uploads what is staged as a new block.
    void Flush();
    /// For a record that lives here and has not grown. Nothing may be staged.
    void UpdateInPlace(const CWzGsGroupedData& record);
    void ReleaseBlocks();

    bool Contains(const CWzGsVBORecord& place) const;
    const VBOInfo& GetBlockInfo(std::size_t block) const { return m_blocks[block].info; }

private:
    struct Staging
    {
        std::vector<CWzVector3d> positions;
        std::vector<std::uint32_t> normals;
        std::vector<std::uint32_t> colours;
        std::vector<float> orderValues;
        std::vector<std::uint16_t> shortIndices;
        std::vector<std::uint32_t> longIndices;
        std::vector<std::uint64_t> recordIds;
    };

    void Stage(const CWzGsGroupedData& record, std::uint32_t baseVertex);
    std::size_t StagedIndexCount() const { return m_staging.shortIndices.size() + m_staging.longIndices.size(); }
    /// Visits the staged arrays that are not empty, each with its attribute kind.
    template <class Visit>
    void ForEachStagedArray(const Visit& visit) const;

    CWzGLPlatformContextImpl* m_context;
    std::uint32_t m_layout;
    std::deque<CWzGLVBOBlock> m_blocks; ///< Oldest first.
    Staging m_staging;
};
