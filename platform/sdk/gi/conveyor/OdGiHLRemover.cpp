#include "sdk/gi/conveyor/OdGiHLRemover.h"

#include "sdk/ge/OdGeExtents3d.h"

#include <span>

ODRX_DEFINE_MEMBERS(OdGiHLRemover, OdGiConveyorNode)

namespace
{
using Triangle = std::array<OdGePoint3d, 3>;

/// Both relative to the size of the scene. Triangles reach a little beyond their edges, so that nothing shows
/// through the seams of a face; a line must lie clearly behind one, so that no face hides its own edges.
constexpr double kSeamTolerance = 1e-9;
constexpr double kDepthTolerance = 1e-6;
/// What is left of a hidden segment where it touches a face, as a fraction of its length.
constexpr double kStub = 1e-4;
constexpr int kMostCellsPerSide = 256;

/// A part of a segment, as fractions of its length.
struct Part
{
    double from = 0.0;
    double to = 1.0;

    /// Keeps what is not negative of a quantity that changes linearly along the segment.
    void keepPositive(double atStart, double atEnd)
    {
        if (atStart >= 0 && atEnd >= 0)
            return;
        const double zero = atStart / (atStart - atEnd);
        if (atEnd >= 0)
            from = std::max(from, zero);
        else
            to = atStart >= 0 ? std::min(to, zero) : 0.0;
    }
};

/// The triangles of a scene, filed in a grid over the picture.
class Occluders
{
public:
    explicit Occluders(const std::vector<Triangle>& triangles)
        : m_triangles(triangles), m_side(std::clamp(int(std::sqrt(triangles.size())), 1, kMostCellsPerSide)),
          m_cells(std::size_t(m_side * m_side)), m_lastVisit(triangles.size())
    {
        for (const Triangle& triangle : triangles)
            for (const OdGePoint3d& corner : triangle)
                m_box.addPoint(corner);
        if (triangles.empty())
            return;
        m_seam = kSeamTolerance * m_box.convert2d().diagonal().length();
        m_depth = kDepthTolerance * m_box.diagonal().z + kSeamTolerance * (std::abs(m_box.center().z) + m_seam);
        for (std::size_t index = 0; index < triangles.size(); ++index)
            forEachCell(triangles[index], [&](std::vector<std::size_t>& cell) { cell.push_back(index); });
    }

    std::vector<Part> visibleParts(const OdGePoint3d& start, const OdGePoint3d& end)
    {
        std::vector<Part> hidden = hiddenParts(start, end);
        std::ranges::sort(hidden, {}, &Part::from);
        hidden.push_back({1.0, 1.0});
        std::vector<Part> visible;
        double reached = 0.0;
        for (const Part& part : hidden)
        {
            if (part.from > reached + kStub)
                visible.push_back({reached, part.from});
            reached = std::max(reached, part.to);
        }
        return visible;
    }

private:
    int cellOf(double value, unsigned axis) const
    {
        const double cell = (value - m_box.minPoint()[axis]) / m_box.diagonal()[axis] * m_side;
        return cell > 0 ? int(std::min(cell, m_side - 1.0)) : 0;
    }

    template <class Visitor>
    void forEachCell(std::span<const OdGePoint3d> points, Visitor visit)
    {
        OdGeExtents2d box;
        for (const OdGePoint3d& point : points)
            box.addPoint(point.convert2d());
        for (int row = cellOf(box.minPoint().y, 1); row <= cellOf(box.maxPoint().y, 1); ++row)
            for (int column = cellOf(box.minPoint().x, 0); column <= cellOf(box.maxPoint().x, 0); ++column)
                visit(m_cells[std::size_t(row * m_side + column)]);
    }

    std::vector<Part> hiddenParts(const OdGePoint3d& start, const OdGePoint3d& end)
    {
        std::vector<Part> hidden;
        ++m_visit;
        forEachCell(std::array{start, end}, [&](const std::vector<std::size_t>& cell) {
            for (const std::size_t index : cell)
            {
                if (std::exchange(m_lastVisit[index], m_visit) == m_visit)
                    continue;
                if (const Part part = partBehind(m_triangles[index], start, end); part.to - part.from > kStub)
                    hidden.push_back(part);
            }
        });
        return hidden;
    }

    /// The triangle runs counter-clockwise in the picture.
    Part partBehind(const Triangle& triangle, const OdGePoint3d& start, const OdGePoint3d& end) const
    {
        Part part;
        for (std::size_t i = 0; i < triangle.size(); ++i)
        {
            const OdGeVector2d edge = (triangle[(i + 1) % triangle.size()] - triangle[i]).convert2d().normal();
            const auto inwards = [&](const OdGePoint3d& point) {
                return edge.crossProduct((point - triangle[i]).convert2d()) + m_seam;
            };
            part.keepPositive(inwards(start), inwards(end));
        }
        const OdGeVector3d normal = (triangle[1] - triangle[0]).crossProduct(triangle[2] - triangle[0]);
        const auto depth = [&](const OdGePoint3d& point) {
            return normal.dotProduct(triangle[0] - point) / normal.z - m_depth;
        };
        part.keepPositive(depth(start), depth(end));
        return part;
    }

    const std::vector<Triangle>& m_triangles;
    int m_side;
    std::vector<std::vector<std::size_t>> m_cells;
    /// Keeps a triangle that lies in several cells from being tested twice for one segment.
    std::vector<std::size_t> m_lastVisit;
    std::size_t m_visit = 0;
    OdGeExtents3d m_box;
    double m_seam = 0.0;
    double m_depth = 0.0;
};

void drawVisibleParts(const std::vector<OdGePoint3d>& points, Occluders& occluders, OdGiConveyorGeometry& sink)
{
    std::vector<OdGePoint3d> run;
    const auto endRun = [&] {
        if (!run.empty())
            sink.polylineProc(OdInt32(run.size()), run.data());
        run.clear();
    };
    for (std::size_t i = 0; i < std::max<std::size_t>(points.size() - 1, 1); ++i)
    {
        const OdGePoint3d& start = points[i];
        const OdGePoint3d& end = points[std::min(i + 1, points.size() - 1)];
        for (const Part& part : occluders.visibleParts(start, end))
        {
            const OdGePoint3d from = start.lerp(end, part.from);
            if (run.empty() || run.back() != from)
            {
                endRun();
                run.push_back(from);
            }
            run.push_back(part.to < 1 ? start.lerp(end, part.to) : end);
        }
    }
    endRun();
}
} // namespace

/// Filled areas of the drawing go on at once; other faces only hide.
bool OdGiHLRemover::handsOnAreas() const
{
    constexpr OdUInt32 kAreaFlags = OdGiSubEntityTraits::kDrawPolygonFill | OdGiSubEntityTraits::kDrawGradientFill;
    return drawContext() && fillMode() && (drawContext()->effectiveTraits().drawFlags() & kAreaFlags);
}

void OdGiHLRemover::holdBack()
{
    if (drawContext())
        drawContext()->flushAtEnd(*this);
}

void OdGiHLRemover::polylineOut(OdInt32 count, const OdGePoint3d* points)
{
    if (count < 1)
        return;
    holdBack();
    const OdGiConveyorContext* context = drawContext();
    m_lines.push_back({{points, points + count},
                       context ? context->effectiveTraits() : OdGiSubEntityTraitsData(),
                       context ? context->drawState() : 0});
}

void OdGiHLRemover::triangleOut(const OdInt32* vertexIndices, const OdGeVector3d*)
{
    const OdGePoint3d* vertices = vertexDataList();
    Triangle triangle{vertices[vertexIndices[0]], vertices[vertexIndices[1]], vertices[vertexIndices[2]]};
    const OdGeVector3d first = triangle[1] - triangle[0];
    const OdGeVector3d second = triangle[2] - triangle[0];
    // One that is seen edge-on, or is not finite, hides nothing.
    const double turn = first.convert2d().normal().crossProduct(second.convert2d().normal());
    if (!(std::abs(turn) > kSeamTolerance) || !(first + second).isFinite())
        return;
    if (turn < 0)
        std::swap(triangle[1], triangle[2]);
    holdBack();
    m_triangles.push_back(triangle);
}

void OdGiHLRemover::flush()
{
    const std::vector<Triangle> triangles = std::exchange(m_triangles, {});
    Occluders occluders(triangles);
    OdGiConveyorContext* const context = drawContext();
    const OdUInt64 stateAfter = context ? context->drawState() : 0;
    for (const Line& line : std::exchange(m_lines, {}))
    {
        if (context)
        {
            if (context->regenAbort())
                break;
            // The state first, since the traits are dressed in it.
            context->setDrawState(line.drawState);
            context->setEffectiveTraits(line.traits);
        }
        drawVisibleParts(line.points, occluders, destGeometry());
    }
    if (context)
        context->setDrawState(stateAfter);
}
