/*
 * Gathers glyph placements as they arrive and regroups them by piece into one flat float array, so
 * that a piece's places lie side by side. Add numbers each distinct piece and records that number
 * for every place; Sort turns the numbers into runs by counting, and Clear readies the batch for
 * the next look. NamedVertices stands apart from this and uses only its own scratch flags.
 */
#include "gl/context/WzGLGlyphBatch.h"

#include "gl/api/layers/WzGLImplCoreProfile.h"

#include <algorithm>
#include <functional>

// Sort writes the matrix and then one order value per place, so padding in the matrix or another
// float per instance has to stop the build here.
static_assert(sizeof(CWzGLGlyphBatch::Place::modelToOutput) / sizeof(float) + 1 ==
                  CWzGLImplCoreProfile::kInstanceFloats,
              "a place is one instance");

std::size_t CWzGLGlyphBatch::PieceHash::operator()(const Piece& piece) const
{
    // Each glyph has its own cache, and at most a few pieces in it.
    return std::hash<const void*>()(piece.data) ^ std::hash<std::uint64_t>()(piece.first);
}

void CWzGLGlyphBatch::Add(const Piece& piece, const Place& place, const Look& look, double determinant)
{
    m_lastDeterminant = determinant;
    if (m_places.empty())
        m_look = look;
    // The next free number is offered, and a piece seen before keeps the one it has.
    const auto [found, isNew] = m_pieceIndices.try_emplace(piece, std::uint32_t(m_pieces.size()));
    if (isNew)
        m_pieces.push_back(piece);
    // These two vectors run in parallel: entry i of one belongs to entry i of the other.
    m_places.push_back(place);
    m_placePieces.push_back(found->second);
}

CWzGLGlyphBatch::Runs CWzGLGlyphBatch::Sort()
{
    // Counted into place: each piece's places follow each other, in the order in which they came.
    m_runs.assign(m_pieces.size(), {});
    for (std::size_t piece = 0; piece < m_pieces.size(); ++piece)
        m_runs[piece].piece = m_pieces[piece];
    for (const std::uint32_t piece : m_placePieces)
        ++m_runs[piece].count;
    // Each run starts where the previous one ends: counts of 2, 3 and 1 give firsts of 0, 2 and 5.
    std::uint32_t first = 0;
    for (Runs::Run& run : m_runs)
    {
        run.first = first;
        first += run.count;
    }

    m_nextSlots.resize(m_runs.size());
    std::ranges::transform(m_runs, m_nextSlots.begin(), &Runs::Run::first);
    constexpr std::size_t kFloats = CWzGLImplCoreProfile::kInstanceFloats;
    m_sortedPlaces.resize(m_places.size() * kFloats);
    for (std::size_t i = 0; i < m_places.size(); ++i)
    {
        // Taking a slot moves the piece's next one on, which keeps its places in order of arrival.
        float* out = m_sortedPlaces.data() + std::size_t(m_nextSlots[m_placePieces[i]]++) * kFloats;
        out = std::ranges::copy(m_places[i].modelToOutput, out).out;
        *out = m_places[i].orderValue;
    }
    return {m_sortedPlaces, m_runs};
}

void CWzGLGlyphBatch::Clear()
{
    m_pieceIndices.clear();
    m_pieces.clear();
    m_places.clear();
    m_placePieces.clear();
}

std::optional<CWzGLGlyphBatch::VertexSpan> CWzGLGlyphBatch::NamedVertices(std::span<const std::uint32_t> indices)
{
    if (indices.empty())
        return std::nullopt;
    const auto [least, greatest] = std::ranges::minmax(indices);
    // Widened before adding one, so that a span over the full 32-bit range does not wrap to zero.
    const std::size_t count = std::size_t(greatest - least) + 1;
    // Fewer indices than vertices can't name them all; this also bounds the flags by the length of
    // the list.
    if (count > indices.size())
        return std::nullopt;
    m_namedVertices.assign(count, false);
    std::size_t named = 0;
    for (const std::uint32_t index : indices)
        if (!m_namedVertices[index - least])
        {
            m_namedVertices[index - least] = true;
            ++named;
        }
    // Repeats count once: 7, 5, 6, 5 gives first 5 and count 3, while 5, 7, 7 names two of three
    // and gives nothing.
    return named == count ? std::optional(VertexSpan{least, std::uint32_t(count)}) : std::nullopt;
}
