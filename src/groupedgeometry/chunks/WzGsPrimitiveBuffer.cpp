/*
 * Gathers vertices and indices in parallel arrays until they are merged. AddVertices sets the base
 * that AddIndices adds to the caller's indices, so it has to run first; AddStripe does both steps
 * itself. Two free functions convert colours and normals to the stored form.
 */
#include "groupedgeometry/chunks/WzGsPrimitiveBuffer.h"

#include "kernel/WzColor.h"
#include "sdk/db/OdCmColor.h"

#include <algorithm>
#include <cmath>

void CWzGsPrimitiveBuffer::AddVertices(std::size_t count, const OdGePoint3d* points, const CWzVector3d* normals,
                                       float orderValue, const std::uint32_t* colors)
{
    // Taken before the insertion: with 4 points stored, the base becomes 4 and a caller's index 0
    // is stored as 4.
    m_baseIndex = static_cast<std::uint32_t>(m_points.size());
    m_points.insert(m_points.end(), points, points + count);
    m_orderValues.insert(m_orderValues.end(), count, orderValue);
    // Nothing is padded when normals or colours are absent, so they match the points by position
    // only if every batch brings them.
    if (normals)
        m_normals.insert(m_normals.end(), normals, normals + count);
    if (colors)
        m_colors.insert(m_colors.end(), colors, colors + count);
}

void CWzGsPrimitiveBuffer::AddIndices(std::size_t count, const std::uint32_t* indices, std::int64_t marker,
                                      bool replaceLast)
{
    // Indices 0 1 2 restart, followed by a joined 0 1 restart with base 3, become 0 1 2 3 4
    // restart. The marker goes with its index to keep both arrays equally long.
    if (replaceLast && !m_indices.empty())
    {
        m_indices.pop_back();
        m_markers.pop_back();
    }
    // The restart index must not be shifted: adding a base of 4 would wrap it to 3, an ordinary
    // vertex.
    for (std::size_t i = 0; i < count; ++i)
        m_indices.push_back(indices[i] == kRestartIndex ? kRestartIndex : indices[i] + m_baseIndex);
    // Only the new entries take this marker; earlier ones keep theirs.
    m_markers.resize(m_indices.size(), marker);
}

void CWzGsPrimitiveBuffer::AddStripe(std::size_t count, const OdGePoint3d* points, const OdGeVector3d* normals,
                                     float orderValue, std::int64_t marker, const std::uint32_t* colors)
{
    if (count == 0)
        return;
    AddVertices(count, points, nullptr, orderValue, colors);
    if (normals)
        std::transform(normals, normals + count, std::back_inserter(m_normals), wzUnitNormal);

    SetPrimitiveKind(count == 1 ? kWzPoints : kWzLines);
    if (count == 1)
        m_indices.push_back(m_baseIndex);
    // With base 4 and 3 points this stores the pairs 4 5 and 5 6; a single point yields no pair.
    for (std::uint32_t index = m_baseIndex; index + 1 < m_points.size(); ++index)
    {
        m_indices.push_back(index);
        m_indices.push_back(index + 1);
    }
    m_markers.resize(m_indices.size(), marker);
}

std::vector<std::uint32_t> wzOpaqueColours(std::size_t count, const OdCmEntityColor* colors)
{
    constexpr std::uint32_t kOpaque = 0xFF000000;
    std::vector<std::uint32_t> words(colors ? count : 0);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = kOpaque | wzColorWord(colors[i].red(), colors[i].green(), colors[i].blue());
    return words;
}

CWzVector3d wzUnitNormal(const OdGeVector3d& normal)
{
    const double length = std::hypot(normal.x, normal.y, normal.z);
    // Written as a negation so that a NaN length also ends up here.
    if (!(length > 0.0))
        return {};
    return {static_cast<float>(normal.x / length), static_cast<float>(normal.y / length),
            static_cast<float>(normal.z / length)};
}
