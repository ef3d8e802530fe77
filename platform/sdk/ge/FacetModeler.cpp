/*
 * Measures contours with the geometry helpers and combines regions with Clipper, which works on
 * integers. For a Boolean operation both operands go through one shared grid, and the resulting
 * paths come back through the same grid before repeated vertices are dropped. Area and containment
 * do not look at whether a contour is marked closed.
 */
#include "sdk/ge/FacetModeler.h"

#include "sdk/ge/OdGeClipUtils.h"
#include "sdk/ge/OdGeExtents2d.h"
#include "sdk/ge/OdGeTess.h"

#include <polyclipping/clipper.hpp>

namespace FacetModeler
{
namespace
{
/// Maps the operands of a Boolean operation onto the integer grid that Clipper works in, and back.
class Grid
{
public:
    Grid(const Profile2D& first, const Profile2D& second)
    {
        OdGeExtents2d box;
        for (const Profile2D* profile : {&first, &second})
            for (const Contour2D& contour : *profile)
                for (const OdGePoint2d& point : contour.points())
                    if (isFinite(point))
                        box.addPoint(point);
        m_origin = box.minPoint();
        // The cell is a power of two, so scaling by it adds no rounding of its own in the normal
        // range. The longer side spans at most 2^50 cells: for a box of 100 by 40, log2(100)
        // rounds up to 7 and the cell is 2^-43.
        m_cell = std::exp2(std::ceil(std::log2(std::max(box.diagonal().x, box.diagonal().y))) - kBits);
    }

    // When all points coincide, the logarithm is minus infinity and the cell 0; dividing by it
    // would be meaningless. An overflowing box fails here too.
    bool isUsable() const { return std::isnormal(m_cell); }

    ClipperLib::Paths toPaths(const Profile2D& profile) const
    {
        ClipperLib::Paths paths;
        for (const Contour2D& contour : profile)
        {
            ClipperLib::Path& path = paths.emplace_back();
            // Rounding NaN or infinity to an integer has no defined result, so such points are
            // left out.
            for (const OdGePoint2d& point : contour.points())
                if (isFinite(point))
                    path.emplace_back(std::llround((point.x - m_origin.x) / m_cell),
                                      std::llround((point.y - m_origin.y) / m_cell));
        }
        return paths;
    }

    Contour2D toContour(const ClipperLib::Path& path) const
    {
        OdGePoint2dArray points;
        for (const ClipperLib::IntPoint& point : path)
            points.push_back(m_origin + OdGeVector2d(double(point.X), double(point.Y)) * m_cell);
        return Contour2D(std::move(points));
    }

private:
    /// As fine as a double can still count exactly.
    static constexpr int kBits = 50;
    static bool isFinite(const OdGePoint2d& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

    OdGePoint2d m_origin;
    double m_cell;
};
} // namespace

double Contour2D::signedArea() const
{
    return OdGeTess::signedArea(m_points);
}

void Contour2D::makeCCW(bool counterClockwise)
{
    // A contour of zero area has no direction and stays as it is.
    if (counterClockwise ? signedArea() < 0 : signedArea() > 0)
        m_points.reverse();
}

void Contour2D::deleteCoincident(const OdGeTol& tol)
{
    const auto coincide = [&](const OdGePoint2d& a, const OdGePoint2d& b) { return a.isEqualTo(b, tol); };
    m_points.erase(std::unique(m_points.begin(), m_points.end(), coincide), m_points.end());
    // The pass above compares neighbours only, not the two ends. The size check keeps a lone
    // vertex from being matched with itself and removed.
    if (m_points.size() > 1 && coincide(m_points.first(), m_points.last()))
        m_points.removeLast();
}

bool Contour2D::contains(const OdGePoint2d& point, const OdGeTol& tol) const
{
    return OdGeClipUtils::isPointBelongPoly(point, m_points, tol) != OdGeClipUtils::kOutside;
}

OdGePoint2dArray Contour2D::intersect(const Contour2D& other, const OdGeTol& tol) const
{
    OdGePoint2dArray points;
    for (OdUInt32 own = 0; own < numSegments(); ++own)
        for (OdUInt32 theirs = 0; theirs < other.numSegments(); ++theirs)
        {
            OdGePoint2d point;
            // The modulo supplies the closing edge: four vertices make four segments when closed,
            // but three when open, where it never wraps. Contours that touch at a shared vertex
            // can report it for up to four pairs of edges, hence the check for a known point.
            if (OdGeClipUtils::intersectSegments(m_points[own], m_points[(own + 1) % numVerts()],
                                                 other.m_points[theirs],
                                                 other.m_points[(theirs + 1) % other.numVerts()], point, tol) &&
                !points.contains(point))
                points.push_back(point);
        }
    return points;
}

bool Profile2D::contains(const OdGePoint2d& point, const OdGeTol& tol) const
{
    bool isInside = false;
    for (const Contour2D& contour : *this)
    {
        const OdGeClipUtils::PointPlace place = OdGeClipUtils::isPointBelongPoly(point, contour.points(), tol);
        if (place == OdGeClipUtils::kOnBoundary)
            return true;
        // Each enclosing contour flips the answer: a point inside both an outer contour and its
        // hole ends up outside. A point on the border of either has already returned true.
        isInside ^= place == OdGeClipUtils::kInside;
    }
    return isInside;
}

void Profile2D::PerformOperation(BooleanOperation operation, const Profile2D& first, const Profile2D& second,
                                 Profile2D& result, const OdGeTol& tol)
{
    // Indexed by BooleanOperation, so the order must follow the values of that enum.
    constexpr ClipperLib::ClipType kClipTypes[] = {ClipperLib::ctUnion, ClipperLib::ctIntersection,
                                                   ClipperLib::ctDifference, ClipperLib::ctXor};
    const Grid grid(first, second);
    ClipperLib::Paths paths;
    if (grid.isUsable())
    {
        ClipperLib::Clipper clipper;
        // The first operand is the subject, so a difference is first minus second. The flag makes
        // Clipper treat every contour as closed, and its default fill rule is the odd-even one
        // that contains() follows.
        clipper.AddPaths(grid.toPaths(first), ClipperLib::ptSubject, true);
        clipper.AddPaths(grid.toPaths(second), ClipperLib::ptClip, true);
        clipper.Execute(kClipTypes[operation], paths);
    }

    // Cleared only after both operands have been converted, so the result may be one of them. With
    // an unusable grid there are no paths and the result is empty.
    result.clear();
    for (const ClipperLib::Path& path : paths)
        result.emplace_back(grid.toContour(path)).deleteCoincident(tol);
}
} // namespace FacetModeler
