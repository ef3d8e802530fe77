#pragma once

#include "kernel/WzSelectionSetImpl.h"
#include "sdk/ge/OdGeExtents2d.h"

#include <span>

/// Where a primitive, or all of an entity so far, was found. One that meets the contour is both.
struct CWzHit
{
    bool inside = false;
    bool outside = false;

    CWzHit& operator|=(const CWzHit& other)
    {
        inside |= other.inside;
        outside |= other.outside;
        return *this;
    }
};

/// The outline of a window or a crossing, or an open fence, in the plane of the view, and how primitives lie to it.
class CWzSelectionContour
{
public:
    /// What selects an entity. The cache knows these values.
    enum Test : int
    {
        kWindowTest = 0,
        kCrossingTest = 1,
        kFenceTest = 2,
    };

    CWzSelectionContour() = default;
    CWzSelectionContour(OdGePoint2dArray points, CWzSelectionSetImpl::WzSelectionMode mode);

    Test GetTest() const { return m_test; }
    /// Whether the contour is the same as its bounding box.
    bool IsRectangle() const { return m_isRectangle; }

    /// With `isFilled`, the polyline is the outline of an area, and a contour that lies in that area hits it.
    CWzHit TestPolyline(std::span<const OdGePoint2d> points, bool isFilled) const;
    /// The line through two points or, with `isRay`, its half from the first through the second.
    CWzHit TestInfiniteLine(const OdGePoint2d& first, const OdGePoint2d& second, bool isRay) const;

private:
    std::size_t GetEdgeCount() const;
    const OdGePoint2d& GetEdgeEnd(std::size_t edge) const;
    bool IsClearOfBox(const OdGePoint2d& a, const OdGePoint2d& b) const;
    CWzHit TestWithoutContact(std::span<const OdGePoint2d> points, bool isFilled) const;

    std::vector<OdGePoint2d> m_points;
    OdGeExtents2d m_box;
    Test m_test = kCrossingTest;
    /// A rectangular window takes what touches it from inside; a window polygon does not.
    bool m_toleratesTouching = false;
    bool m_isRectangle = false;
};
