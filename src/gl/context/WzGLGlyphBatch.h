/// The places of glyphs waiting to be drawn, so that each glyph's strokes cost one draw for all of its places.
#pragma once

#include "gl/api/WzGLMath.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class CWzGsGroupedData;

/// Collects, for each cached piece of glyph strokes, the places at which it is to be drawn, in the colour and the
/// draw-order rule that they all share. Names the pieces but does not own them: the glyphs' caches outlive a batch,
/// which is drawn before the pass ends. Keeps its memory from one batch to the next.
class CWzGLGlyphBatch
{
public:
    /// The indices of a glyph's strokes in its cache.
    struct Piece
    {
        CWzGsGroupedData* data = nullptr;
        std::uint64_t first = 0;
        std::uint64_t count = 0;

        bool operator==(const Piece&) const = default;
    };

    /// What every place of a batch has in common: changing it draws the batch first.
    struct Look
    {
        std::uint32_t color = 0;
        double baseDrawOrder = 0.0;
        double drawOrderDenominator = 0.0;

        bool operator==(const Look&) const = default;
    };

    /// Where a piece goes: its model-to-output matrix as GL takes it, and its draw-order value.
    struct Place
    {
        CWzGLMatrix4 modelToOutput;
        float orderValue = 0.0f;
    };

    bool IsEmpty() const { return m_places.empty(); }
    const Look& GetLook() const { return m_look; }
    /// Of the model-to-output matrix of the last place, which decides how GL is left to wind faces.
    double GetLastDeterminant() const { return m_lastDeterminant; }
    /// The first place sets the look of the batch.
    void Add(const Piece& piece, const Place& place, const Look& look, double determinant);
    /// The places grouped by piece, `CWzGLImplCoreProfile::kInstanceFloats` floats each, and for each piece the
    /// first of its places and their number. Valid until the next Add or Clear.
    struct Runs
    {
        std::span<const float> places;
        struct Run
        {
            Piece piece;
            std::uint32_t first;
            std::uint32_t count;
        };
        std::span<const Run> runs;
    };
    Runs Sort();
    void Clear();

    /// Consecutive vertices.
    struct VertexSpan
    {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    /// The vertices that the indices name, when they name every one from the least to the greatest.
    std::optional<VertexSpan> NamedVertices(std::span<const std::uint32_t> indices);

private:
    struct PieceHash
    {
        std::size_t operator()(const Piece& piece) const;
    };

    Look m_look;
    double m_lastDeterminant = 1.0;
    std::unordered_map<Piece, std::uint32_t, PieceHash> m_pieceIndices;
    std::vector<Piece> m_pieces;
    /// In the order of arrival, with the index of each one's piece.
    std::vector<Place> m_places;
    std::vector<std::uint32_t> m_placePieces;
    std::vector<float> m_sortedPlaces;
    std::vector<Runs::Run> m_runs;
    /// While sorting, where the next place of each piece goes.
    std::vector<std::uint32_t> m_nextSlots;
    /// While looking at indices, the vertices that they name.
    std::vector<bool> m_namedVertices;
};
