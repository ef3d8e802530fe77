/*
 * Turns index loops into triangles and then, where asked, into larger convex pieces. `splitLoops`
 * checks the list first, and the later steps index the points without checks. A single convex loop
 * becomes a simple fan; anything else goes through GLU, which may add points where edges cross.
 * `toPolygons` drops triangles that use such points, and `mergeWhileConvex` joins the rest across
 * shared edges. `breakToConvex` and `ConvexDecompose` are both built from these steps, but only
 * the latter reports failure when points were added.
 */
#include "sdk/ge/OdGeTess.h"

#include "sdk/ge/OdGeExtents2d.h"

#include <GL/glu.h>
#include <map>
#include <memory>
#include <numeric>

namespace
{
using Loop = std::span<const OdInt32>;
using Polygon = std::vector<OdInt32>;

/// The loops of a count-and-indices list; none when a count or an index does not fit.
std::vector<Loop> splitLoops(std::span<const OdInt32> list, std::size_t pointCount)
{
    std::vector<Loop> loops;
    while (!list.empty())
    {
        const auto count = static_cast<std::size_t>(std::abs(OdInt64(list.front())));
        // The count takes a place itself, so it must be smaller than the list: {3, 0, 1, 2} has
        // size 4 and passes, while {4, 0, 1, 2} is refused.
        if (count >= list.size())
            return {};
        const Loop loop = list.subspan(1, count);
        // A negative index turns into a huge unsigned number, so one comparison checks both ends
        // of the range.
        if (std::any_of(loop.begin(), loop.end(), [&](OdInt32 index) { return std::size_t(index) >= pointCount; }))
            return {};
        loops.push_back(loop);
        list = list.subspan(count + 1);
    }
    return loops;
}

// Does not check the indices; callers must pass only ones already known to fit `points`.
OdGePoint2dArray gather(std::span<const OdGePoint2d> points, Loop loop)
{
    OdGePoint2dArray result;
    result.reserve(loop.size());
    for (const OdInt32 index : loop)
        result.push_back(points[index]);
    return result;
}

/// One run of the GLU tessellator. It works in a unit square, where its arithmetic is safe whatever the drawing's size.
class Tessellator
{
public:
    explicit Tessellator(std::span<const OdGePoint2d> points) : m_points(points) {}

    OdGeTess::Triangulation run(const std::vector<Loop>& loops, bool isClockwise)
    {
        if (!measure(loops))
            return {};
        const std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> tess(gluNewTess(), &gluDeleteTess);
        setCallback(tess.get(), GLU_TESS_VERTEX_DATA, &onVertex);
        setCallback(tess.get(), GLU_TESS_COMBINE_DATA, &onCombine);
        // Asking for edge flags makes it give plain triangles rather than fans and strips.
        setCallback(
            tess.get(), GLU_TESS_EDGE_FLAG, +[](GLboolean) {});
        // The normal decides which way the triangles turn. The winding rule stays at GLU's
        // default, odd, which is what makes inner loops holes.
        gluTessNormal(tess.get(), 0, 0, isClockwise ? -1 : 1);

        // `this` is the polygon data that GLU hands to the callbacks as `self`.
        gluTessBeginPolygon(tess.get(), this);
        for (const Loop loop : loops)
        {
            gluTessBeginContour(tess.get());
            for (const OdInt32 index : loop)
            {
                const OdGeVector2d unit = (m_points[index] - m_origin) / m_size;
                GLdouble position[] = {unit.x, unit.y, 0};
                gluTessVertex(tess.get(), position, toHandle(index));
            }
            gluTessEndContour(tess.get());
        }
        gluTessEndPolygon(tess.get());
        // Moving empties the member, so an object serves for one run.
        return std::move(m_result);
    }

private:
    bool measure(const std::vector<Loop>& loops)
    {
        OdGeExtents2d box;
        for (const Loop loop : loops)
            for (const OdInt32 index : loop)
            {
                if (!OdGePoint3d(m_points[index], 0).isFinite())
                    return false;
                box.addPoint(m_points[index]);
            }
        m_origin = box.minPoint();
        // A power of two, so that scaling leaves points in line exactly in line.
        m_size = std::exp2(std::ceil(std::log2(std::max(box.diagonal().x, box.diagonal().y))));
        // Refuses points that all coincide: log2(0) is minus infinity and exp2 of that is 0, which
        // is not normal. A box of 10 by 3 gives log2(10) = 3.32, rounded up to 4, so the size is
        // 16.
        return std::isnormal(m_size);
    }

    template <class Function>
    static void setCallback(GLUtesselator* tess, GLenum which, Function* function)
    {
        gluTessCallback(tess, which, reinterpret_cast<_GLUfuncptr>(function));
    }

    // Indices travel as pointers, which must not be null.
    static void* toHandle(std::size_t index) { return reinterpret_cast<void*>(index + 1); }
    static OdInt32 toIndex(void* handle) { return static_cast<OdInt32>(reinterpret_cast<std::size_t>(handle) - 1); }

    static void onVertex(void* handle, Tessellator* self) { self->m_result.indices.push_back(toIndex(handle)); }

    static void onCombine(GLdouble position[3], void* sources[4], GLfloat weights[4], void** handle, Tessellator* self)
    {
        // GLU names four sources where two edges cross but only two when it merges points at the
        // same place. The first one's index then stands for both and no point is added.
        const bool isRepeatedPoint = !sources[2];
        if (isRepeatedPoint)
        {
            *handle = sources[0];
            return;
        }
        OdGeTess::Triangulation& result = self->m_result;
        *handle = toHandle(self->m_points.size() + result.addedPoints.size());
        // The handle had to be made before this line lengthens the list: with 4 given points, the
        // first added one gets index 4. The position is scaled back from the unit square to the
        // drawing's units.
        result.addedPoints.push_back(self->m_origin + OdGeVector2d(position[0], position[1]) * self->m_size);
        OdGeTess::Triangulation::Blend& blend = result.addedBlends.emplace_back();
        for (std::size_t i = 0; i < blend.kMaxSources && sources[i]; ++i)
        {
            blend.sources[i] = toIndex(sources[i]);
            blend.weights[i] = weights[i];
        }
    }

    std::span<const OdGePoint2d> m_points;
    OdGePoint2d m_origin;
    double m_size = 1;
    OdGeTess::Triangulation m_result;
};

/// The triangles that are made of given points only.
std::vector<Polygon> toPolygons(const OdGeTess::Triangulation& triangulation, std::size_t pointCount)
{
    std::vector<Polygon> triangles;
    for (auto corner = triangulation.indices.begin(); triangulation.indices.end() - corner >= 3; corner += 3)
        if (std::size_t(*std::max_element(corner, corner + 3)) < pointCount)
            triangles.emplace_back(corner, corner + 3);
    return triangles;
}

/// The polygon's corners from `first` all the way round, less the last.
Polygon openAt(Polygon polygon, OdInt32 first)
{
    // Opening {0, 2, 3} at 2 rotates it to {2, 3, 0} and leaves {2, 3}.
    std::rotate(polygon.begin(), std::find(polygon.begin(), polygon.end(), first), polygon.end());
    polygon.pop_back();
    return polygon;
}

/// Removes each shared edge whose two sides make a convex polygon together.
std::vector<Polygon> mergeWhileConvex(std::vector<Polygon> pieces, std::span<const OdGePoint2d> points)
{
    // Maps each directed edge to the position of its piece. Pieces all turn the same way, so two
    // neighbours run along their shared edge in opposite directions, and looking up the reversed
    // pair finds the other side.
    std::map<std::pair<OdInt32, OdInt32>, std::size_t> owners;
    const auto claimEdges = [&](std::size_t piece) {
        const Polygon& polygon = pieces[piece];
        for (std::size_t index = 0; index < polygon.size(); ++index)
            owners[{polygon[index], polygon[(index + 1) % polygon.size()]}] = piece;
    };
    for (std::size_t piece = 0; piece < pieces.size(); ++piece)
        claimEdges(piece);

    // Joining costs as much as the piece has corners, so unbounded pieces would make this quadratic.
    constexpr std::size_t kMaxCorners = 64;
    for (const auto& [edge, owner] : owners)
    {
        // Each shared edge is handled once, from its ascending direction. Without a twin it lies
        // on the outline, and with the same owner on both sides its pieces have already been
        // joined across another edge.
        const auto twin = owners.find({edge.second, edge.first});
        if (edge.first >= edge.second || twin == owners.end() || twin->second == owner)
            continue;
        // Each part leaves out the end of the edge that the other part starts with, so no corner
        // appears twice: {0, 2, 3} and {0, 1, 2} share edge (0, 2), open to {2, 3} and {0, 1}, and
        // join as {2, 3, 0, 1}.
        Polygon joined = openAt(pieces[owner], edge.second);
        const Polygon rest = openAt(pieces[twin->second], edge.first);
        joined.insert(joined.end(), rest.begin(), rest.end());
        if (joined.size() > kMaxCorners || !OdGeTess::isConvex(gather(points, joined)))
            continue;
        // Emptied rather than erased, because `owners` holds positions in `pieces`; the empty ones
        // are removed after the loop.
        pieces[twin->second].clear();
        pieces[owner] = std::move(joined);
        // Hands the absorbed piece's edges to the owner, so that later edges find the joined
        // polygon. All of them are keys already, so the map does not grow while it is being
        // walked.
        claimEdges(owner);
    }
    std::erase_if(pieces, [](const Polygon& piece) { return piece.empty(); });
    return pieces;
}

Polygon withCount(const Polygon& indices)
{
    Polygon list{static_cast<OdInt32>(indices.size())};
    list.insert(list.end(), indices.begin(), indices.end());
    return list;
}
} // namespace

OdGeTess::Triangulation OdGeTess::triangulate(std::span<const OdGePoint2d> points, std::span<const OdInt32> list)
{
    const std::vector<Loop> loops = splitLoops(list, points.size());
    if (loops.empty())
        return {};
    const OdGePoint2dArray outer = gather(points, loops.front());
    // Holes, dents and crossings need the tessellator; the first loop's sign of area tells it
    // which way to turn.
    if (loops.size() > 1 || !isConvex(outer))
        return Tessellator(points).run(loops, signedArea(outer) < 0);

    Triangulation fan;
    // Corners 0, 1, 2, 3 give the triangles 0, 1, 2 and 0, 2, 3, which turn as the loop does.
    for (std::size_t index = 2; index < outer.size(); ++index)
        fan.indices.insert(fan.indices.end(), {loops[0][0], loops[0][index - 1], loops[0][index]});
    return fan;
}

OdGeTess::Triangulation OdGeTess::triangulate(std::span<const OdGePoint2d> points)
{
    Polygon all(points.size());
    std::iota(all.begin(), all.end(), 0);
    return triangulate(points, withCount(all));
}

bool OdGeTess::isConvex(std::span<const OdGePoint2d> polygon)
{
    const std::size_t count = polygon.size();
    if (count < 3)
        return false;
    bool turnsLeft = false;
    bool turnsRight = false;
    int reversals = 0; // A star turns one way throughout, but changes between going left and right more than twice.
    double heading = 0;
    OdGeVector2d previous;
    // Goes round twice, so that the corner at the start is tested too and `heading` is already
    // known when the second round counts reversals.
    for (std::size_t index = 0; index < 2 * count; ++index)
    {
        const OdGeVector2d edge = polygon[(index + 1) % count] - polygon[index % count];
        // A repeated point has no direction and would hide the turn between its neighbours.
        if (edge.lengthSqrd() == 0)
            continue;
        const double turn = previous.crossProduct(edge);
        // An edge that doubles straight back has no turn but is not convex, whereas going straight
        // on is allowed. The first edge passes because `previous` is still zero.
        if (!std::isfinite(turn) || (turn == 0 && previous.dotProduct(edge) < 0))
            return false;
        turnsLeft |= turn > 0;
        turnsRight |= turn < 0;
        reversals += index >= count && edge.x * heading < 0;
        heading = edge.x != 0 ? edge.x : heading;
        previous = edge;
    }
    // Equal flags mean either turns both ways or no turn at all, as for points in line. A square
    // changes its x direction twice, a five-pointed star four times.
    return turnsLeft != turnsRight && reversals <= 2;
}

double OdGeTess::signedArea(std::span<const OdGePoint2d> polygon)
{
    double twice = 0;
    // Sums a fan of triangles from the first point, where dents count negatively. The unit square
    // gives 1 + 1 = 2, halved to 1; fewer than three points give 0.
    for (std::size_t index = 2; index < polygon.size(); ++index)
        twice += (polygon[index - 1] - polygon[0]).crossProduct(polygon[index] - polygon[0]);
    return twice / 2;
}

void OdGeTess::Contour::addHole(const Contour& hole)
{
    // Copies just the hole's outer loop, not holes of its own. Its indices are read against this
    // contour's points, so both must share the same points.
    const Polygon list = withCount(hole.m_vertices);
    m_holes.insert(m_holes.end(), list.begin(), list.end());
}

std::vector<OdGeTess::Contour> OdGeTess::Contour::breakToConvex() const
{
    Polygon list = withCount(m_vertices);
    // `splitLoops` serves here only to check the indices before `gather` uses them, so the order
    // of the conditions matters.
    if (m_holes.empty() && !splitLoops(list, m_points.size()).empty() && isConvex(gather(m_points, m_vertices)))
        return {*this};
    list.insert(list.end(), m_holes.begin(), m_holes.end());

    std::vector<Contour> pieces;
    for (Polygon& piece : mergeWhileConvex(toPolygons(triangulate(m_points, list), m_points.size()), m_points))
        pieces.emplace_back(create(m_points)).m_vertices = std::move(piece);
    return pieces;
}

bool AECGe::Triangulator::ConvexDecompose(std::span<const OdGePoint2d> points, std::span<const OdInt32> loops,
                                          OdInt32Array& result, bool trianglesOnly)
{
    result.clear();
    const OdGeTess::Triangulation triangulation = OdGeTess::triangulate(points, loops);
    // Pieces can refer to given points only, so any crossing fails the whole call, and `result`
    // stays empty.
    if (!triangulation.addedPoints.empty())
        return false;
    std::vector<Polygon> pieces = toPolygons(triangulation, points.size());
    if (!trianglesOnly)
        pieces = mergeWhileConvex(std::move(pieces), points);
    // For a square with corners 0 to 3 this writes 4, 2, 3, 0, 1, or 3, 0, 1, 2, 3, 0, 2, 3 when
    // only triangles are wanted.
    for (const Polygon& piece : pieces)
        result.append(OdInt32Array(withCount(piece)));
    return !result.isEmpty();
}
