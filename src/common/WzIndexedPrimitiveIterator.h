#pragma once

#include "common/WzExport.h"
#include "common/WzIndexedVertexData.h"

#include <array>
#include <cstdint>

/// Walks the points, segments or triangles of an indexed record, skipping those that hold its restart index and an
/// incomplete last one. The record must outlive it.
///
///     for (CWzIndexedPrimitiveIterator it(data); !it.IsDone(); ++it)
///         Draw(data.vertices[it.GetIndex(0)], data.vertices[it.GetIndex(1)]);
class WZRENDER_EXPORT CWzIndexedPrimitiveIterator
{
public:
    explicit CWzIndexedPrimitiveIterator(const CWzIndexedVertexData& data)
        : CWzIndexedPrimitiveIterator(data, data.indices)
    {
    }
    /// Starts at a position within the record's index list.
    CWzIndexedPrimitiveIterator(const CWzIndexedVertexData& data, const std::uint32_t* position);

    bool IsDone() const { return m_position == m_end; }
    CWzIndexedPrimitiveIterator& operator++();

    /// 1, 2 or 3.
    int GetVertexCount() const { return m_vertexCount; }
    /// The index into the record's vertices of one of the current primitive's corners.
    std::uint32_t GetIndex(int corner) const { return m_position[corner]; }
    /// 0 when the record has no markers.
    std::int64_t GetMarker(int corner = 0) const
    {
        return m_data->markers ? m_data->markers[m_position - m_data->indices + corner] : 0;
    }
    /// Where in the index list the current primitive begins.
    const std::uint32_t* GetPosition() const { return m_position; }
    /// Where the strip that holds the current primitive begins.
    const std::uint32_t* GetStripStart() const { return m_stripStart; }

private:
    /// Settles on the first whole primitive at or after the position that holds no restart index.
    void Load();

    const CWzIndexedVertexData* m_data;
    const std::uint32_t* m_position;
    const std::uint32_t* m_stripStart;
    const std::uint32_t* m_end;
    int m_vertexCount;
    int m_step;
};
