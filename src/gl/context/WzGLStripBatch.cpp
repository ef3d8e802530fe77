#include "gl/context/WzGLStripBatch.h"

#include "sdk/ge/OdGePoint3d.h"

#include <algorithm>
#include <cmath>

namespace
{
/// In output units, which are pixels: small enough that the strips of neighbouring glyphs seldom share a cell.
constexpr double kCellSize = 16.0;
/// Cells across and down; what lies beyond the grid shares its edge cells, which keeps the order of what might touch.
constexpr int kGridSide = 256;
/// So many vertices keep the batch's memory and the draws' buffers moderate.
constexpr std::size_t kMostVertices = std::size_t(1) << 20;
constexpr std::uint32_t kStampShift = 16;
constexpr std::uint32_t kLayerMask = (std::uint32_t(1) << kStampShift) - 1;
/// A cell keeps one more than its layer, so that zero says that no strip is in it.
constexpr std::size_t kMostLayers = kLayerMask - 1;
constexpr std::uint32_t kLastStamp = kLayerMask;

int CellOf(double coordinate)
{
    const double cell = std::floor(coordinate / kCellSize);
    // Also takes a point at infinity, or one that is not a number, to an edge.
    return cell >= 0.0 ? int(std::min(cell, double(kGridSide - 1))) : 0;
}
} // namespace

CWzGLStripBatch::Look CWzGLStripBatch::Look::Of(std::uint32_t color, const CWzGLTraits& traits,
                                                CWzGLShaderProgramCommon* program, const CWzGLMatrix4& modelView,
                                                const CWzGLDrawOrder& order, bool depthSettlesOrder)
{
    return {
        CWzGLLook::Of(color, traits), program, modelView, order.enabled, order.offset, order.scale, depthSettlesOrder};
}

bool CWzGLStripBatch::HasRoomFor(std::size_t pointCount) const
{
    return m_vertices.size() + pointCount <= kMostVertices && m_layerCount < kMostLayers;
}

bool CWzGLStripBatch::Continues(const Look& look, float orderValue) const
{
    return !look.depthSettlesOrder || orderValue == m_runOrder || !m_earlierOrders.contains(orderValue);
}

void CWzGLStripBatch::Add(std::span<const OdGePoint3d> points, const Look& look, double reach, float orderValue)
{
    if (points.empty())
        return;
    if (IsEmpty())
        m_look = look;
    if (look.depthSettlesOrder && orderValue != m_runOrder)
    {
        if (m_runOrder)
            m_earlierOrders.insert(*m_runOrder);
        m_runOrder = orderValue;
        NextStamp();
    }
    Layer& layer = [&]() -> Layer& {
        const std::uint32_t index = TakeLayer(CellsOf(points, reach));
        if (index == m_layerCount)
        {
            if (m_layers.size() == m_layerCount)
                m_layers.emplace_back();
            ++m_layerCount;
        }
        return m_layers[index];
    }();

    const auto first = std::uint32_t(m_vertices.size());
    m_vertices.insert(m_vertices.end(), points.begin(), points.end());
    if (look.ordersByProgram)
        m_orderValues.insert(m_orderValues.end(), points.size(), orderValue);
    for (std::uint32_t i = 0; i < points.size(); ++i)
        layer.points.push_back(first + i);
    for (std::uint32_t i = 1; i < points.size(); ++i)
    {
        layer.segments.push_back(first + i - 1);
        layer.segments.push_back(first + i);
    }
}

CWzGLStripBatch::CellSpan CWzGLStripBatch::CellsOf(std::span<const OdGePoint3d> points, double reach) const
{
    double minX = points.front().x;
    double maxX = minX;
    double minY = points.front().y;
    double maxY = minY;
    for (const OdGePoint3d& point : points.subspan(1))
    {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    return {CellOf(minX - reach), CellOf(maxX + reach), CellOf(minY - reach), CellOf(maxY + reach)};
}

std::uint32_t CWzGLStripBatch::TakeLayer(const CellSpan& cells)
{
    if (m_cells.empty())
        m_cells.assign(std::size_t(kGridSide) * kGridSide, 0);
    const std::uint32_t stamp = m_stamp << kStampShift;
    const auto cellAt = [&](int column, int row) -> std::uint32_t& {
        return m_cells[std::size_t(row) * kGridSide + std::size_t(column)];
    };

    std::uint32_t after = 0;
    for (int row = cells.firstRow; row <= cells.lastRow; ++row)
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column)
            if (const std::uint32_t cell = cellAt(column, row); (cell & ~kLayerMask) == stamp)
                after = std::max(after, cell & kLayerMask);

    // `after` is one more than the latest layer met, and so the layer to take.
    for (int row = cells.firstRow; row <= cells.lastRow; ++row)
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column)
            cellAt(column, row) = stamp | (after + 1);
    return after;
}

std::span<const std::uint32_t> CWzGLStripBatch::Indices()
{
    m_indices.clear();
    m_ranges.clear();
    for (const Layer& layer : std::span(m_layers).first(m_layerCount))
    {
        LayerRanges& ranges = m_ranges.emplace_back();
        ranges.firstPoint = std::uint32_t(m_indices.size());
        ranges.pointCount = std::uint32_t(layer.points.size());
        m_indices.insert(m_indices.end(), layer.points.begin(), layer.points.end());
        ranges.firstSegment = std::uint32_t(m_indices.size());
        ranges.segmentIndexCount = std::uint32_t(layer.segments.size());
        m_indices.insert(m_indices.end(), layer.segments.begin(), layer.segments.end());
    }
    return m_indices;
}

void CWzGLStripBatch::Clear()
{
    for (Layer& layer : std::span(m_layers).first(m_layerCount))
    {
        layer.points.clear();
        layer.segments.clear();
    }
    m_layerCount = 0;
    m_vertices.clear();
    m_orderValues.clear();
    m_runOrder.reset();
    m_earlierOrders.clear();
    NextStamp();
}

/// What the cells hold from before is forgotten.
void CWzGLStripBatch::NextStamp()
{
    if (++m_stamp == kLastStamp)
    {
        m_stamp = 1;
        std::ranges::fill(m_cells, 0);
    }
}
