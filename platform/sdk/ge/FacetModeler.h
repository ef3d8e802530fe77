/// Straight-edged contours and regions in the plane, and Boolean operations on them.
#pragma once

#include "sdk/ge/OdGePoint2d.h"

namespace FacetModeler
{
struct FMGeGbl
{
    static constexpr OdGeTol gTol{1e-9};
};

class Contour2D
{
public:
    Contour2D() = default;
    /// A closed contour.
    explicit Contour2D(OdGePoint2dArray points) : m_points(std::move(points)), m_isClosed(true) {}

    void appendVertex(const OdGePoint2d& point) { m_points.push_back(point); }
    OdUInt32 numVerts() const { return m_points.length(); }
    bool isEmpty() const { return m_points.isEmpty(); }
    OdGePoint2d getPointAt(OdUInt32 index) const { return m_points[index]; }
    const OdGePoint2dArray& points() const { return m_points; }
    bool isClosed() const { return m_isClosed; }
    void setClosed(bool closed = true) { m_isClosed = closed; }

    double signedArea() const;
    /// Reverses the contour unless it already runs counter-clockwise (or, for false, clockwise).
    void makeCCW(bool counterClockwise = true);
    /// Drops each vertex that repeats the one before it, and a last one that repeats the first.
    void deleteCoincident(const OdGeTol& tol = FMGeGbl::gTol);

    /// Points on the border count as inside.
    bool contains(const OdGePoint2d& point, const OdGeTol& tol = FMGeGbl::gTol) const;
    /// The points at which the edges of the two contours meet.
    OdGePoint2dArray intersect(const Contour2D& other, const OdGeTol& tol = FMGeGbl::gTol) const;

private:
    OdUInt32 numSegments() const { return m_isClosed || isEmpty() ? numVerts() : numVerts() - 1; }

    OdGePoint2dArray m_points;
    bool m_isClosed = false;
};

enum BooleanOperation
{
    eUnion = 0,
    eIntersection = 1,
    eDifference = 2,
    eXOR = 3,
};

/// The region that its contours enclose by the odd-even rule.
class Profile2D : public std::vector<Contour2D>
{
public:
    Profile2D() = default;
    explicit Profile2D(Contour2D contour) { push_back(std::move(contour)); }

    bool contains(const OdGePoint2d& point, const OdGeTol& tol = FMGeGbl::gTol) const;

    /// The result's contours are closed: outer ones counter-clockwise, holes clockwise.
    static void PerformOperation(BooleanOperation operation, const Profile2D& first, const Profile2D& second,
                                 Profile2D& result, const OdGeTol& tol = FMGeGbl::gTol);
};
} // namespace FacetModeler
