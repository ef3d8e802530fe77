/// Cutting polygons into triangles and convex pieces.
#pragma once

#include "sdk/ge/OdGePoint3d.h"

#include <array>
#include <span>
#include <vector>

namespace OdGeTess
{
/// Triangles that cover a region exactly, three indices each, turning as the region's first loop does.
struct Triangulation
{
    /// An index counts through the given points and then on through `addedPoints`.
    std::vector<OdInt32> indices;
    /// How an added point is made of others, for blending their colours and normals: the weights sum to 1, and the
    /// sources are given points or points added before it. Unused sources have no weight.
    struct Blend
    {
        static constexpr std::size_t kMaxSources = 4;
        std::array<OdInt32, kMaxSources> sources{};
        std::array<double, kMaxSources> weights{};
    };

    /// Where edges cross; empty for a polygon that does not cut itself.
    std::vector<OdGePoint2d> addedPoints;
    /// One for each added point.
    std::vector<Blend> addedBlends;
};

/// Triangulates loops by the odd-even rule, so that inner loops are holes. `loops` holds, for each loop, a count
/// (its sign is ignored) and then that many indices into the points. Unusable input gives no triangles.
Triangulation triangulate(std::span<const OdGePoint2d> points, std::span<const OdInt32> loops);
/// The same for one loop through all the points.
Triangulation triangulate(std::span<const OdGePoint2d> points);

/// Whether the points run once around a convex polygon, in either sense.
bool isConvex(std::span<const OdGePoint2d> polygon);
/// Positive for a counter-clockwise polygon.
double signedArea(std::span<const OdGePoint2d> polygon);

/// A loop of indices into points that the caller keeps alive, with any holes.
class Contour
{
public:
    static Contour create(std::span<const OdGePoint2d> points) { return Contour(points); }

    void addVertex(OdInt32 index) { m_vertices.push_back(index); }
    void addHole(const Contour& hole);
    const std::vector<OdInt32>& vertices() const { return m_vertices; }

    /// Convex pieces that cover the contour less its holes, turning as it does. Pieces are made of the given
    /// points only, so a contour that cuts itself loses the triangles that touch a crossing.
    std::vector<Contour> breakToConvex() const;

private:
    explicit Contour(std::span<const OdGePoint2d> points) : m_points(points) {}

    std::span<const OdGePoint2d> m_points;
    std::vector<OdInt32> m_vertices;
    std::vector<OdInt32> m_holes; ///< A count and the indices, for each hole.
};
} // namespace OdGeTess

namespace OdGeTess2 = OdGeTess;

namespace AECGe::Triangulator
{
/// Splits loops (as for OdGeTess::triangulate) into convex pieces, or into triangles. The result holds a count and
/// the indices for each piece. False when the loops cut themselves or have no area.
bool ConvexDecompose(std::span<const OdGePoint2d> points, std::span<const OdInt32> loops, OdInt32Array& result,
                     bool trianglesOnly);
} // namespace AECGe::Triangulator
