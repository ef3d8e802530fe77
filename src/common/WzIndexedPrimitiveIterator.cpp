/*
 * Moves a window over an index list, its size and stride set by the primitive kind. Construction
 * and each increment end in Load, which passes over restart indices.
 */
#include "common/WzIndexedPrimitiveIterator.h"

#include <algorithm>

namespace
{

// A triangle strip reads 3 and moves 1, so 5 6 7 8 gives 5 6 7 and 6 7 8, without swapping corners
// in every second triangle.
struct PrimitiveLayout
{
    int vertexCount;
    int step;
};

/// By WZ_PRIMITIVE_DATA_TYPE.
constexpr std::array<PrimitiveLayout, 5> kLayouts{{{1, 1}, {2, 2}, {2, 1}, {3, 3}, {3, 1}}};

PrimitiveLayout LayoutOf(WZ_PRIMITIVE_DATA_TYPE kind)
{
    return kLayouts[std::size_t(kind) < kLayouts.size() ? kind : kWzPoints];
}

} // namespace

CWzIndexedPrimitiveIterator::CWzIndexedPrimitiveIterator(const CWzIndexedVertexData& data,
                                                         const std::uint32_t* position)
    : m_data(&data), m_position(position), m_stripStart(position), m_end(data.indices + data.indexCount),
      m_vertexCount(LayoutOf(data.primitiveKind).vertexCount), m_step(LayoutOf(data.primitiveKind).step)
{
    Load();
}

CWzIndexedPrimitiveIterator& CWzIndexedPrimitiveIterator::operator++()
{
    if (!IsDone())
    {
        m_position += m_step;
        Load();
    }
    return *this;
}

void CWzIndexedPrimitiveIterator::Load()
{
    // In the line strip 1 2 R 3 4, with R the restart index, the windows 2 R and R 3 are passed
    // over and the strip start ends at 3.
    while (m_end - m_position >= m_vertexCount)
    {
        const std::uint32_t* last = m_position + m_vertexCount;
        if (!m_data->restartIndex || std::find(m_position, last, *m_data->restartIndex) == last)
            return;
        m_position += m_step;
        m_stripStart = m_position;
    }
    // IsDone tests for equality, so a leftover shorter than the window must be jumped over.
    m_position = m_end;
}
