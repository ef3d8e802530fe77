/// The shape that a clipper keeps: an area of the xy plane, perhaps concave, holed or inverted, and a range of z.
#pragma once

#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGePoint2d.h"

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

/// Cuts a segment to a rectangle of the xy plane; z follows along. A cut end lies on the rectangle's side exactly and
/// is measured from the nearer end, so that a far end costs the near one none of its precision; an end inside stays
/// exactly as it was. False when nothing is left, or when an end is not a finite point.
bool odgiClipSegment(OdGePoint3d& start, OdGePoint3d& end, const OdGeExtents2d& rectangle);

class OdGiClipRegion
{
public:
    enum class Side
    {
        Inside,
        Outside,
        /// Or too close to tell cheaply.
        Crossing,
    };
    struct Range
    {
        double from;
        double to;
    };
    /// A corner of a piece of a triangle, as the weights of the triangle's second and third vertex.
    using Corner = OdGePoint2d;

    static constexpr double kUnlimited = std::numeric_limits<double>::infinity();

    /// Starts again with all of the plane between two heights.
    void reset(double lowerZ, double upperZ);
    /// The area is what lies inside an odd number of the contours. Two points are a rectangle.
    void addContour(std::span<const OdGePoint2d> points);
    /// Keeps what lies outside the contours instead.
    void invert() { m_isInverted = true; }

    bool isUnlimited() const { return m_edges.empty() && m_lowerZ == -kUnlimited && m_upperZ == kUnlimited; }
    /// A rectangle outside which nothing is kept, in the xy plane; empty when the area is unbounded.
    OdGeExtents2d bounds() const;
    Side sideOf(const OdGeExtents3d& box) const;
    /// The parts of `start + t * direction` that are kept, within `limits` and in order.
    void clipLine(const OdGePoint3d& start, const OdGeVector3d& direction, Range limits,
                  std::vector<Range>& kept) const;
    /// Hands each convex piece of the triangle that is kept to `take`.
    void clipTriangle(const OdGePoint3d (&triangle)[3], const std::function<void(std::span<const Corner>)>& take) const;

private:
    struct Edge
    {
        OdGePoint2d start;
        OdGePoint2d end;

        double xAt(double y) const { return start.x + (end.x - start.x) * (y - start.y) / (end.y - start.y); }
    };
    /// A trapezoid between two heights and two edges; a null edge leaves that side open.
    struct Cell
    {
        double bottom;
        double top;
        const Edge* left;
        const Edge* right;
    };

    /// The height at which two edges cross each other between their ends, if they do.
    static std::optional<double> crossingHeight(const Edge& first, const Edge& second);
    bool areaContains(double x, double y) const;
    const std::vector<Cell>& cells() const;

    std::vector<Edge> m_edges;
    bool m_isInverted = false;
    double m_lowerZ = -kUnlimited;
    double m_upperZ = kUnlimited;
    /// The area as convex cells, made when a triangle first needs them.
    mutable std::vector<Cell> m_cells;
};
