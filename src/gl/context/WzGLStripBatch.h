/// Highlighted wide strips waiting to be drawn, so that many of them cost three draws in all rather than three each.
#pragma once

#include "gl/api/WzGLDrawClient.h"
#include "gl/api/WzGLMath.h"
#include "gl/api/WzGLTraits.h"
#include "sdk/ge/OdGePoint3d.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

class CWzGLShaderProgramCommon;

/// Collects strips in output coordinates, each drawn as its round joints, its wide body and its stippled highlight
/// line, in that order, in the one look that they share. Drawing them pass by pass for all of them at once would let
/// a later strip's highlight land before an earlier strip's body; so each strip goes to the first layer after those of
/// the strips before it that it may touch, and the layers are drawn one after the other, each in three passes. Strips
/// that touch keep their order, those that do not cannot tell theirs, and the picture is the one that drawing them one
/// by one gives. Whether two strips may touch is judged by the cells of a coarse grid over output coordinates that
/// their boxes cover. Where the depth test keeps the nearest fragment, only strips at one depth, those of one order
/// value, are kept in order: the strips of one entity, which come one after the other.
/// Keeps its memory from one batch to the next.
class CWzGLStripBatch
{
public:
    /// What every strip of a batch has in common: changing it draws the batch first.
    struct Look
    {
        CWzGLLook drawing;
        /// The program that was current, which a highlight line is drawn with unless its stipple picks another.
        CWzGLShaderProgramCommon* program = nullptr;
        /// As the programs were given it: the strips' points are in output coordinates already.
        CWzGLMatrix4 modelView{};
        /// Whether the program takes each vertex's depth from its order value, rather than from its z.
        bool ordersByProgram = false;
        double baseDrawOrder = 0.0;
        double drawOrderDenominator = 0.0;
        /// Whether the nearest fragment wins, so that only strips at one depth can tell their order.
        bool depthSettlesOrder = false;

        static Look Of(std::uint32_t color, const CWzGLTraits& traits, CWzGLShaderProgramCommon* program,
                       const CWzGLMatrix4& modelView, const CWzGLDrawOrder& order, bool depthSettlesOrder);
        bool operator==(const Look&) const = default;
    };

    /// The indices of one layer's passes within `Indices`: the joints as points, then the segments as pairs, which
    /// both the body and the highlight line draw.
    struct LayerRanges
    {
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
        std::uint32_t firstSegment = 0;
        std::uint32_t segmentIndexCount = 0;
    };

    bool IsEmpty() const { return m_vertices.empty(); }
    const Look& GetLook() const { return m_look; }
    /// False when the batch is full or the strip is too long for it: it is to be drawn first, or the strip alone.
    bool HasRoomFor(std::size_t pointCount) const;
    /// False when strips of this order value were added before others: the batch is to be drawn first, since it
    /// keeps the order of those at one depth only while they come one after the other.
    bool Continues(const Look& look, float orderValue) const;
    /// The first strip sets the look. `reach` is how far, in output units, its pixels may lie from its points; the
    /// order value is that of all of them, where the program orders them.
    void Add(std::span<const OdGePoint3d> points, const Look& look, double reach, float orderValue);

    std::span<const OdGePoint3d> Vertices() const { return m_vertices; }
    /// One for each vertex, where the program orders them.
    std::span<const float> OrderValues() const { return m_orderValues; }
    /// Every layer's indices, in layer order; valid until the next Add or Clear.
    std::span<const std::uint32_t> Indices();
    std::span<const LayerRanges> Layers() const { return m_ranges; }
    void Clear();

private:
    struct Layer
    {
        std::vector<std::uint32_t> points;
        std::vector<std::uint32_t> segments;
    };
    struct CellSpan
    {
        int firstColumn, lastColumn, firstRow, lastRow;
    };

    CellSpan CellsOf(std::span<const OdGePoint3d> points, double reach) const;
    /// The first layer after those of the strips already in the cells, which then hold it.
    std::uint32_t TakeLayer(const CellSpan& cells);
    void NextStamp();

    Look m_look;
    std::vector<OdGePoint3d> m_vertices;
    std::vector<float> m_orderValues;
    std::vector<Layer> m_layers;
    std::size_t m_layerCount = 0;
    std::vector<std::uint32_t> m_indices;
    std::vector<LayerRanges> m_ranges;
    /// For each cell, the stamp of the batch, or of the run of strips at one depth, that last wrote it in the high half
    /// and one more than the layer of its last strip in the low half: a new batch needs no clearing.
    std::vector<std::uint32_t> m_cells;
    std::uint32_t m_stamp = 1;
    /// The order value of the latest strips where depth settles the order, and those of the strips before them.
    std::optional<float> m_runOrder;
    std::unordered_set<float> m_earlierOrders;
};
