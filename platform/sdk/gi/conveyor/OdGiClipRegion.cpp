/*
 * Cuts segments to a rectangle, and lines and triangles to an area with a range of z. The region
 * is set up first, by reset, contours and inversion, and then queried. Contours are kept as one
 * flat list of edges, whose odd and even crossings tell inside from outside. Boxes and lines are
 * tested against the edges directly, while triangles are cut against trapezoid cells, built from
 * the edges on first need and kept until the contours change.
 */
#include "sdk/gi/conveyor/OdGiClipRegion.h"

#include "sdk/gi/conveyor/OdGiPrimitives.h"

#include <QVarLengthArray>

#include <numeric>

namespace
{
using Corner = OdGiClipRegion::Corner;
/// A triangle cut by six planes has at most nine corners.
using Piece = QVarLengthArray<Corner, 9>;

/// Keeps the part of a convex polygon where `distance` is not negative.
template <class Distance>
void cut(Piece& piece, Distance distance)
{
    // Walks the corners in order, so the piece keeps its direction of turning. A corner exactly on
    // the border is kept once, since a crossing is added only between strictly opposite signs.
    // With distances 3 and -1 the new corner lies 3 / (3 + 1) = 0.75 of the way along.
    Piece kept;
    for (int i = 0; i < piece.size(); ++i)
    {
        const Corner& current = piece[i];
        const Corner& next = piece[(i + 1) % piece.size()];
        const double here = distance(current);
        const double there = distance(next);
        if (here >= 0)
            kept.append(current);
        if ((here > 0 && there < 0) || (here < 0 && there > 0))
            kept.append(current + (next - current) * (here / (here - there)));
    }
    piece = kept;
}

/// How far a point lies outside the rectangle, along the worse of the two axes; 0 inside.
double distanceOutside(const OdGePoint3d& point, const OdGeExtents2d& rectangle)
{
    // For a rectangle from 0 to 10 on both axes, the point (13, -2) is 3 outside.
    const OdGePoint2d& min = rectangle.minPoint();
    const OdGePoint2d& max = rectangle.maxPoint();
    return std::max({min.x - point.x, point.x - max.x, min.y - point.y, point.y - max.y, 0.0});
}

/// Where a segment meets one side of a rectangle.
struct SideCut
{
    double t = 0.0;
    unsigned axis = 0;
    double bound = 0.0;
    bool isCut = false;
};

/// Liang and Barsky's rule: the parameters between which the segment lies inside, each side a half-plane.
class Stretch
{
public:
    bool keep(double direction, double room, unsigned axis, double bound)
    {
        // The segment is inside this side while t * direction <= room. A parallel one is wholly in
        // or out. A negative direction means it enters here and raises the start; a positive one
        // means it leaves and lowers the end. From x = 0 to 20 with a side at 10, direction 20 and
        // room 10 give an end at 0.5.
        if (direction == 0.0)
            return room >= 0.0;
        const double t = room / direction;
        if (direction < 0.0 && t > m_from.t)
            m_from = {t, axis, bound, true};
        else if (direction > 0.0 && t < m_to.t)
            m_to = {t, axis, bound, true};
        return m_from.t <= m_to.t;
    }
    const SideCut& from() const { return m_from; }
    const SideCut& to() const { return m_to; }

private:
    SideCut m_from{0.0};
    SideCut m_to{1.0};
};

/// The point of the segment on the side: exactly on it, and the other coordinates by the slope from the origin.
OdGePoint3d pointOnSide(const OdGePoint3d& origin, const OdGeVector3d& along, const SideCut& cut)
{
    OdGePoint3d point = origin;
    // The division is sound because a cut is recorded only where the direction along its axis is
    // not zero. From (0, 0) along (20, 4) to the side x = 10, y becomes 10 * (4 / 20) = 2.
    const double run = cut.bound - origin[cut.axis];
    for (unsigned axis = 0; axis < 3; ++axis)
        point[axis] = axis == cut.axis ? cut.bound : origin[axis] + run * (along[axis] / along[cut.axis]);
    return point;
}
} // namespace

bool odgiClipSegment(OdGePoint3d& start, OdGePoint3d& end, const OdGeExtents2d& rectangle)
{
    if (!start.isFinite() || !end.isFinite())
        return false;
    const bool startIsNearer = distanceOutside(start, rectangle) <= distanceOutside(end, rectangle);
    OdGePoint3d& nearer = startIsNearer ? start : end;
    OdGePoint3d& farther = startIsNearer ? end : start;
    // The difference of two finite points can still overflow, hence the second test.
    const OdGeVector3d along = farther - nearer;
    if (!along.isFinite())
        return false;

    const OdGePoint2d& min = rectangle.minPoint();
    const OdGePoint2d& max = rectangle.maxPoint();
    Stretch kept;
    if (!(kept.keep(-along.x, nearer.x - min.x, 0, min.x) && kept.keep(along.x, max.x - nearer.x, 0, max.x) &&
          kept.keep(-along.y, nearer.y - min.y, 1, min.y) && kept.keep(along.y, max.y - nearer.y, 1, max.y)))
        return false;

    // The ends are written only after every side has passed, so a false result leaves them as they
    // came.
    const OdGePoint3d origin = nearer;
    if (kept.to().isCut)
        farther = pointOnSide(origin, along, kept.to());
    if (kept.from().isCut)
        nearer = pointOnSide(origin, along, kept.from());
    return true;
}

void OdGiClipRegion::reset(double lowerZ, double upperZ)
{
    *this = {};
    // The assignment above has also dropped the edges, the inversion and the cells.
    m_lowerZ = lowerZ;
    m_upperZ = upperZ;
}

void OdGiClipRegion::addContour(std::span<const OdGePoint2d> points)
{
    const OdGePoint2dArray corners = odgiBoundaryCorners(points);
    // One sum tests both coordinates, since an infinity or NaN in either makes it non-finite. Such
    // a contour is ignored whole, and the earlier ones stay.
    if (!std::ranges::all_of(corners, [](const OdGePoint2d& corner) { return std::isfinite(corner.x + corner.y); }))
        return;
    for (std::size_t i = 0; i < corners.size(); ++i)
        m_edges.push_back({corners[i], corners[(i + 1) % corners.size()]});
    // The cells point into m_edges, which may have moved as it grew.
    m_cells.clear();
}

OdGeExtents2d OdGiClipRegion::bounds() const
{
    OdGeExtents2d box;
    if (m_isInverted)
        return box;
    // Contours are closed, so the starts of the edges cover all corners.
    for (const Edge& edge : m_edges)
        box.addPoint(edge.start);
    return box;
}

std::optional<double> OdGiClipRegion::crossingHeight(const Edge& first, const Edge& second)
{
    const OdGeVector2d along = first.end - first.start;
    const OdGeVector2d across = second.end - second.start;
    // Zero for parallel edges, including those that lie on each other. For (0,0)-(4,4) and
    // (0,4)-(4,0) it is -32, both fractions are -16 / -32 = 0.5, and the height is 2.
    const double denominator = along.crossProduct(across);
    if (denominator == 0)
        return std::nullopt;
    const OdGeVector2d between = second.start - first.start;
    const double onFirst = between.crossProduct(across) / denominator;
    const double onSecond = between.crossProduct(along) / denominator;
    // Edges that meet at an end meet at the height of a corner, where a band ends already.
    if (!(onFirst > 0 && onFirst < 1 && onSecond > 0 && onSecond < 1))
        return std::nullopt;
    return first.start.y + along.y * onFirst;
}

bool OdGiClipRegion::areaContains(double x, double y) const
{
    // Counts the edges to the left of the point, each changing the side. Comparing with > at both
    // ends counts a corner passed through once, and leaves out level edges, for which xAt would
    // divide by zero.
    bool isInside = m_isInverted || m_edges.empty();
    for (const Edge& edge : m_edges)
        if ((edge.start.y > y) != (edge.end.y > y) && edge.xAt(y) < x)
            isInside = !isInside;
    return isInside;
}

OdGiClipRegion::Side OdGiClipRegion::sideOf(const OdGeExtents3d& box) const
{
    const OdGePoint3d& min = box.minPoint();
    const OdGePoint3d& max = box.maxPoint();
    if (!box.isValidExtents() || max.z < m_lowerZ || min.z > m_upperZ)
        return Side::Outside;

    const OdGeExtents2d rectangle = box.convert2d();
    const OdGePoint2d center = rectangle.center();
    const OdGeVector2d half = rectangle.diagonal() / 2;
    for (const Edge& edge : m_edges)
    {
        const OdGeVector2d along = edge.end - edge.start;
        // The cross product is the centre's distance from the edge's line times the edge's length,
        // and reach is the box's half width across that line on the same scale, so no square root
        // is needed. The overlap test then rules out boxes beyond the edge's ends.
        const double reach = std::abs(along.x) * half.y + std::abs(along.y) * half.x;
        if (std::abs(along.crossProduct(center - edge.start)) <= reach &&
            !rectangle.isDisjoint(OdGeExtents2d().addPoint(edge.start).addPoint(edge.end)))
            return Side::Crossing;
    }
    // No edge touches the box, so its centre answers for all of it.
    if (!areaContains(center.x, center.y))
        return Side::Outside;
    return min.z >= m_lowerZ && max.z <= m_upperZ ? Side::Inside : Side::Crossing;
}

void OdGiClipRegion::clipLine(const OdGePoint3d& start, const OdGeVector3d& direction, Range limits,
                              std::vector<Range>& kept) const
{
    kept.clear();
    if (!start.isFinite() || !direction.isFinite())
        return;
    if (direction.z != 0)
    {
        // A falling line meets the upper height first, hence the min and max. From z = 10 with
        // direction -2 and heights 0 to 6, the limits become 2 to 5.
        const double atLower = (m_lowerZ - start.z) / direction.z;
        const double atUpper = (m_upperZ - start.z) / direction.z;
        limits = {std::max(limits.from, std::min(atLower, atUpper)), std::min(limits.to, std::max(atLower, atUpper))};
    }
    else if (start.z < m_lowerZ || start.z > m_upperZ)
    {
        return;
    }
    const auto keep = [&](double from, double to) {
        if (const Range range{std::max(from, limits.from), std::min(to, limits.to)}; range.from < range.to)
            kept.push_back(range);
    };

    const OdGeVector2d flat = direction.convert2d();
    // Without edges, or for a line straight along z, the whole line is in or out together.
    if (m_edges.empty() || flat.lengthSqrd() == 0)
    {
        if (areaContains(start.x, start.y))
            keep(-kUnlimited, kUnlimited);
        return;
    }

    // The whole line comes from outside every contour, and changes sides at each crossing.
    QVarLengthArray<double> crossings;
    // An inverted area holds the line's far ends, so they join the list: crossings at 2 and 5 then
    // keep everything up to 2 and from 5 on.
    if (m_isInverted)
        crossings = {-kUnlimited, kUnlimited};
    for (const Edge& edge : m_edges)
    {
        const OdGeVector2d toStart = edge.start - start.convert2d();
        const OdGeVector2d toEnd = edge.end - start.convert2d();
        const double startSide = flat.crossProduct(toStart);
        const double endSide = flat.crossProduct(toEnd);
        // An end exactly on the line counts with the negative side, for both edges that share it.
        // Each closed contour thus gives an even number of crossings, and the division below never
        // has a zero divisor.
        if ((startSide > 0) == (endSide > 0))
            continue;
        // Finds where the edge meets the line, then projects that point onto the direction to get
        // t.
        const double t =
            flat.dotProduct(toStart + (toEnd - toStart) * (startSide / (startSide - endSide))) / flat.lengthSqrd();
        // Leaving out one crossing would swap inside and outside for the rest, so the line is
        // given up and nothing is kept.
        if (std::isnan(t))
            return;
        crossings.append(t);
    }
    std::ranges::sort(crossings);
    for (int i = 0; i + 1 < crossings.size(); i += 2)
        keep(crossings[i], crossings[i + 1]);
}

const std::vector<OdGiClipRegion::Cell>& OdGiClipRegion::cells() const
{
    if (!m_cells.empty())
        return m_cells;
    // Within a band no two edges may cross, or their order across it would change halfway, so the bands end also
    // where edges cross: of a contour that crosses itself, or of two contours that overlap.
    std::vector<double> heights{-kUnlimited, kUnlimited};
    for (std::size_t i = 0; i < m_edges.size(); ++i)
    {
        heights.push_back(m_edges[i].start.y);
        for (std::size_t j = i + 1; j < m_edges.size(); ++j)
            if (const std::optional<double> height = crossingHeight(m_edges[i], m_edges[j]))
                heights.push_back(*height);
    }
    std::ranges::sort(heights);
    // Without repeats each band has a positive height.
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());

    for (std::size_t band = 0; band + 1 < heights.size(); ++band)
    {
        const double bottom = heights[band];
        const double top = heights[band + 1];
        std::vector<const Edge*> sides;
        // Every corner's height ends a band, so an edge spans a band fully or not at all, and
        // level edges span none.
        for (const Edge& edge : m_edges)
            if (std::min(edge.start.y, edge.end.y) <= bottom && std::max(edge.start.y, edge.end.y) >= top)
                sides.push_back(&edge);
        // Edges may meet at the band's ends, but in the middle their order is clear.
        std::ranges::sort(sides, {}, [&](const Edge* edge) { return edge->xAt(std::midpoint(bottom, top)); });
        if (m_isInverted || m_edges.empty())
        {
            // The open sides shift the pairing by one, so that the gaps outside become the cells.
            // An inverted square gives four: one below, one above and one on either side.
            sides.insert(sides.begin(), nullptr);
            sides.push_back(nullptr);
        }
        for (std::size_t i = 0; i + 1 < sides.size(); i += 2)
            m_cells.push_back({bottom, top, sides[i], sides[i + 1]});
    }
    return m_cells;
}

void OdGiClipRegion::clipTriangle(const OdGePoint3d (&triangle)[3],
                                  const std::function<void(std::span<const Corner>)>& take) const
{
    // Cutting is done on weights, and this finds the point they stand for. The distances are
    // linear in the weights, so cuts fall where they would in space.
    const auto at = [&](const Corner& corner) {
        return triangle[0] + (triangle[1] - triangle[0]) * corner.x + (triangle[2] - triangle[0]) * corner.y;
    };
    Piece whole{{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}};
    // The heights are the same for every cell, so they are cut once beforehand. An infinite bound
    // cuts nothing.
    cut(whole, [&](const Corner& corner) { return at(corner).z - m_lowerZ; });
    cut(whole, [&](const Corner& corner) { return m_upperZ - at(corner).z; });

    const auto [lowest, highest] = std::minmax({triangle[0].y, triangle[1].y, triangle[2].y});
    for (const Cell& cell : cells())
    {
        if (cell.top <= lowest || cell.bottom >= highest)
            continue;
        Piece piece = whole;
        cut(piece, [&](const Corner& corner) { return at(corner).y - cell.bottom; });
        cut(piece, [&](const Corner& corner) { return cell.top - at(corner).y; });
        if (cell.left)
            cut(piece, [&](const Corner& corner) { return at(corner).x - cell.left->xAt(at(corner).y); });
        if (cell.right)
            cut(piece, [&](const Corner& corner) { return cell.right->xAt(at(corner).y) - at(corner).x; });
        // Fewer than three corners is a mere touch. The span refers to a local piece, so take must
        // not keep it after returning.
        if (piece.size() >= int(std::size(triangle)))
            take({piece.data(), std::size_t(piece.size())});
    }
}
