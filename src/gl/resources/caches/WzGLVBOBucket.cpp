// Indices are written through GL_ARRAY_BUFFER too: the element binding belongs to a layer's vertex array.
#include "gl/resources/caches/WzGLVBOBucket.h"

#include "gl/api/WzGL.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/caches/WzGLVertexPacking.h"
#include "groupedgeometry/WzGsGroupedData.h"

namespace
{
template <class Index>
void AppendRebased(std::vector<Index>& indices, const CWzGsGroupedData& record, std::uint32_t baseVertex)
{
    // The restart index names no vertex, so it is copied as it stands, and the other indices move
    // by the base vertex. With base 100, the indices 0, 1, 2 become 100, 101, 102.
    const std::optional<std::uint32_t> restart = record.GetPrimitiveRestartIndex();
    Index* next = std::to_address(indices.insert(indices.end(), record.GetIndexCount(), 0));
    for (const std::uint32_t index : record.GetIndices())
        *next++ = Index(restart && index == *restart ? index : baseVertex + index);
}
} // namespace

// Appends only, and leaves room checks to its callers. Add passes the base vertex of a new place,
// UpdateInPlace that of the old one.
void CWzGLVBOBucket::Stage(const CWzGsGroupedData& record, std::uint32_t baseVertex)
{
    wzAppendPositions(m_staging.positions, record.GetVertices());
    wzAppendPackedNormals(m_staging.normals, record.GetNormals());
    m_staging.colours.insert(m_staging.colours.end(), record.GetColors().begin(), record.GetColors().end());
    m_staging.orderValues.insert(m_staging.orderValues.end(), record.GetOrderValues().begin(),
                                 record.GetOrderValues().end());
    if (m_layout & kLongIndices)
        AppendRebased(m_staging.longIndices, record, baseVertex);
    else
        AppendRebased(m_staging.shortIndices, record, baseVertex);
}

template <class Visit>
void CWzGLVBOBucket::ForEachStagedArray(const Visit& visit) const
{
    const auto offer = [&visit](CWzGLAttributeKind kind, const auto& values) {
        if (!values.empty())
            visit(kind, std::span(values));
    };
    offer(kPositionAttribute, m_staging.positions);
    offer(kNormalAttribute, m_staging.normals);
    offer(kColourAttribute, m_staging.colours);
    offer(kOrderValueAttribute, m_staging.orderValues);
    // Both index arrays go by one kind. A bucket has one layout, so Stage fills at most one of
    // them and no kind is visited twice.
    offer(kIndexAttribute, m_staging.shortIndices);
    offer(kIndexAttribute, m_staging.longIndices);
}

void CWzGLVBOBucket::Add(CWzGsGroupedData& record)
{
    // With 60000 vertices staged, 5534 more still fit and 5535 more go to a new block, so the
    // rebased indices of a short layout stay within 16 bits. A record with long indices reaches
    // the limit by itself and gets a block of its own.
    if (m_staging.positions.size() + record.GetSlotCount() >= kShortIndexLimit)
        Flush();

    CWzGsVBORecord& place = record.GetVBORecord();
    // The place is given before the upload: the next Flush appends the block at just this index.
    place = {.id = m_context->NextVBORecordId(),
             .firstIndex = StagedIndexCount(),
             .baseVertex = m_staging.positions.size(),
             .blockIndex = m_blocks.size(),
             .vertexCount = record.GetSlotCount(),
             .indexCount = record.GetIndexCount()};
    m_staging.recordIds.push_back(place.id);
    Stage(record, std::uint32_t(place.baseVertex));
}

void CWzGLVBOBucket::Flush()
{
    if (m_staging.positions.empty())
        return;

    CWzGLVBOBlock& block = m_blocks.emplace_back();
    block.info.vertexCount = m_staging.positions.size();
    block.info.indexCount = StagedIndexCount();
    block.info.indexType = m_layout & kLongIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    ForEachStagedArray([&](CWzGLAttributeKind kind, auto values) {
        m_context->CopyPtrToDevice(values.data(), &block.info.names[kind], values.size_bytes(), GL_ARRAY_BUFFER,
                                   GL_STATIC_DRAW);
    });
    block.recordIds = std::move(m_staging.recordIds);
    m_staging = {};
}

// Stages the record alone and copies it over its old range, with the old base vertex so that its
// indices still point there. The counts in the place are left alone: they tell the room in the
// block, so a record that shrank can grow back.
void CWzGLVBOBucket::UpdateInPlace(const CWzGsGroupedData& record)
{
    const CWzGsVBORecord& place = record.GetVBORecord();
    const VBOInfo& info = GetBlockInfo(place.blockIndex);
    CWzGL& api = *m_context->GetGLAPI();

    Stage(record, std::uint32_t(place.baseVertex));
    ForEachStagedArray([&](CWzGLAttributeKind kind, auto values) {
        // Offsets count elements until they are scaled: index 300 of 16 bits starts at byte 600.
        const std::uint64_t first = kind == kIndexAttribute ? place.firstIndex : place.baseVertex;
        api.glBindBuffer(GL_ARRAY_BUFFER, info.names[kind]);
        api.glBufferSubData(GL_ARRAY_BUFFER, GLintptr(first * sizeof(values[0])), GLsizeiptr(values.size_bytes()),
                            values.data());
    });
    api.glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_staging = {};
}

void CWzGLVBOBucket::ReleaseBlocks()
{
    for (CWzGLVBOBlock& block : m_blocks)
        block.info.Release(m_context->GetGLAPI());
    m_blocks.clear();
    m_staging = {};
}

bool CWzGLVBOBucket::Contains(const CWzGsVBORecord& place) const
{
    // The place may date from blocks since released, so its block index is tested before use, and
    // the id then tells whether that block is really the record's.
    return place.blockIndex < m_blocks.size() &&
           std::ranges::binary_search(m_blocks[place.blockIndex].recordIds, place.id);
}
