/*
 * Sorts primitives, given as points in the plane of the view, into inside, outside or both
 * relative to a selection outline. The constructor reduces the selection mode to one of three
 * tests and gathers a bounding box for quick rejection. TestPolyline first looks for contact
 * between segments and edges, and turns to containment only when contact has not settled the
 * answer; TestInfiniteLine needs the edges alone. A result with neither flag set means that the
 * primitive gave nothing to report.
 */
#include "selection/WzSelectionContour.h"

#include "sdk/ge/OdGeClipUtils.h"

#include <algorithm>

namespace
{
using OdGeClipUtils::isPointBelongPoly;

constexpr double kTolerance = 1e-10;
// Compared with cross products and squared lengths, hence the square of the point tolerance.
constexpr double kParallel = OdGeContext::gTol.equalPoint() * OdGeContext::gTol.equalPoint();

constexpr CWzHit kInside{true, false};
constexpr CWzHit kOutside{false, true};
constexpr CWzHit kCrossing{true, true};

enum class Contact
{
    None,
    Touching,
    Crossing
};

enum class Position
{
    Aside,
    Before,
    On,
    After
};

double Cross(const OdGeVector2d& a, const OdGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

// Places a point along the line a-b. The start belongs to the segment, the end does not: for
// (0,0)-(4,0), the points (0,0) and (2,0) are On, (4,0) and (5,0) are After, and (-1,0) is Before.
Position PositionOnSegment(const OdGePoint2d& point, const OdGePoint2d& a, const OdGePoint2d& b)
{
    const OdGeVector2d direction = b - a;
    const OdGeVector2d offset = point - a;
    // Must come first: without a direction, the cross product below could not tell points apart.
    if (OdZero(direction.lengthSqrd(), kTolerance))
        return point.isEqualTo(a) ? Position::On : Position::After;
    if (!OdZero(Cross(offset, direction), kTolerance))
        return Position::Aside;

    const double along = offset.dotProduct(direction);
    // Comparing lengths bounds the far end, which works because the point is known to be on the
    // line by now.
    if (along >= -kTolerance && direction.lengthSqrd() > offset.lengthSqrd())
        return Position::On;
    return along > 0.0 ? Position::After : Position::Before;
}

Contact ParallelContact(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d)
{
    const Position ofC = PositionOnSegment(c, a, b);
    const Position ofD = PositionOnSegment(d, a, b);
    // An edge can cover the whole segment with neither end on it: over (0,0)-(4,0), the edge
    // (-1,0)-(5,0) has one end Before and the other After.
    const bool spansSegment = ofC != ofD && ofC != Position::Aside && ofD != Position::Aside;
    return ofC == Position::On || ofD == Position::On || spansSegment ? Contact::Touching : Contact::None;
}

/// Between the segment a-b and the edge c-d. Coordinates that are no numbers meet nothing.
Contact SegmentContact(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d)
{
    const double cross = Cross(b - a, d - c);
    const double whole = std::abs(cross);
    if (whole < kParallel)
        return ParallelContact(a, b, c, d);

    // Both run from 0 to `whole`.
    const double sign = cross < 0.0 ? -1.0 : 1.0;
    // Positions of the meeting point along a-b and c-d, scaled by `whole` to avoid a division. For
    // (0,0)-(4,0) and (1,-1)-(1,3), `whole` is 16 and both values are 4: a quarter of the way
    // along each, so a Crossing.
    const double onSegment = sign * Cross(c - a, d - c);
    const double onEdge = sign * Cross(c - a, b - a);

    const auto isWithin = [whole](double t) { return t >= -kTolerance && t - kTolerance <= whole; };
    const auto isAtEnd = [whole](double t) { return t <= kTolerance || OdZero(whole - t, kTolerance); };
    // Comparisons with NaN are false, so such coordinates fail isWithin and leave here. A test for
    // being out of range would let them through.
    if (!isWithin(onSegment) || !isWithin(onEdge))
        return Contact::None;
    return isAtEnd(onSegment) || isAtEnd(onEdge) ? Contact::Touching : Contact::Crossing;
}

bool LineMeetsEdge(const OdGePoint2d& base, const OdGeVector2d& direction, bool isRay, const OdGePoint2d& c,
                   const OdGePoint2d& d)
{
    const auto isOnHalf = [&](const OdGePoint2d& point) {
        return !isRay || (point - base).dotProduct(direction) >= -kTolerance;
    };
    const double sideOfC = Cross(c - base, direction);
    const double sideOfD = Cross(d - base, direction);
    // An end on the line is itself the meeting point, so only the ray's half remains to be
    // checked.
    if (OdZero(sideOfC, kTolerance) || OdZero(sideOfD, kTolerance))
        return (OdZero(sideOfC, kTolerance) && isOnHalf(c)) || (OdZero(sideOfD, kTolerance) && isOnHalf(d));
    // Opposite signs put the ends on different sides. With sides 2 and -6, the line cuts the edge
    // at 2 / 8, a quarter of the way from c.
    return sideOfC * sideOfD < 0.0 && isOnHalf(c + (d - c) * (sideOfC / (sideOfC - sideOfD)));
}

bool IsUprightRectangle(std::span<const OdGePoint2d> points)
{
    constexpr std::size_t kCorners = 4;
    const auto sharesX = [&](int i, int j) { return OdEqual(points[i].x, points[j].x); };
    const auto sharesY = [&](int i, int j) { return OdEqual(points[i].y, points[j].y); };
    // The size check guards the indexing. There are two patterns because the outline may start
    // with a horizontal or a vertical edge.
    return points.size() == kCorners && ((sharesY(0, 1) && sharesX(1, 2) && sharesY(2, 3) && sharesX(3, 0)) ||
                                         (sharesX(0, 1) && sharesY(1, 2) && sharesX(2, 3) && sharesY(3, 0)));
}
} // namespace

CWzSelectionContour::CWzSelectionContour(OdGePoint2dArray points, CWzSelectionSetImpl::WzSelectionMode mode)
    : m_points(std::move(points)), m_toleratesTouching(mode == CWzSelectionSetImpl::kWindow)
{
    if (mode == CWzSelectionSetImpl::kWindow || mode == CWzSelectionSetImpl::kWindowPolygon)
        m_test = kWindowTest;
    else if (mode == CWzSelectionSetImpl::kFence)
        m_test = kFenceTest;

    // Polygon modes are never flagged, even if their corners form an upright rectangle.
    m_isRectangle = (mode == CWzSelectionSetImpl::kWindow || mode == CWzSelectionSetImpl::kCrossingWindow) &&
                    IsUprightRectangle(m_points);
    for (const OdGePoint2d& point : m_points)
        m_box.addPoint(point);
}

std::size_t CWzSelectionContour::GetEdgeCount() const
{
    // Four points make three edges in a fence and four in a closed outline. The check for
    // emptiness keeps the unsigned subtraction from wrapping around.
    return m_test == kFenceTest && !m_points.empty() ? m_points.size() - 1 : m_points.size();
}

const OdGePoint2d& CWzSelectionContour::GetEdgeEnd(std::size_t edge) const
{
    return edge + 1 < m_points.size() ? m_points[edge + 1] : m_points.front();
}

bool CWzSelectionContour::IsClearOfBox(const OdGePoint2d& a, const OdGePoint2d& b) const
{
    return m_box.isDisjoint({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
}

CWzHit CWzSelectionContour::TestPolyline(std::span<const OdGePoint2d> points, bool isFilled) const
{
    const std::size_t edgeCount = GetEdgeCount();
    bool touches = false;
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        if (IsClearOfBox(points[i - 1], points[i]))
            continue;
        for (std::size_t edge = 0; edge < edgeCount; ++edge)
        {
            const Contact contact = SegmentContact(points[i - 1], points[i], m_points[edge], GetEdgeEnd(edge));
            // Only a kWindow contour gets past this line with a touch.
            if (contact == Contact::Crossing || (contact == Contact::Touching && !m_toleratesTouching))
                return kCrossing;
            touches |= contact == Contact::Touching;
        }
    }
    // A fence has no interior, so without contact it reports nothing. The emptiness checks also
    // protect the front() calls in TestWithoutContact.
    if (m_test == kFenceTest || points.empty() || m_points.empty())
        return {};
    if (!touches)
        return TestWithoutContact(points, isFilled);

    const auto isOutside = [this](const OdGePoint2d& point) {
        return isPointBelongPoly(point, m_points) == OdGeClipUtils::kOutside;
    };
    // For a window (0,0)-(4,4), a segment from (4,2) to (2,2) only touches and is inside, while
    // one from (4,2) to (6,2) has a vertex outside and counts as both.
    return std::ranges::any_of(points, isOutside) ? kCrossing : kInside;
}

/// Where one point lies, all of the primitive does.
CWzHit CWzSelectionContour::TestWithoutContact(std::span<const OdGePoint2d> points, bool isFilled) const
{
    switch (m_box.contains(points.front()) ? isPointBelongPoly(points.front(), m_points) : OdGeClipUtils::kOutside)
    {
    case OdGeClipUtils::kInside:
        return kInside;
    case OdGeClipUtils::kOnBoundary:
        return kCrossing;
    default:
        // The area may surround the contour without their outlines meeting. One point of the
        // contour decides that, for the same reason that one point of the primitive does.
        return isFilled && isPointBelongPoly(m_points.front(), points) != OdGeClipUtils::kOutside ? kInside : kOutside;
    }
}

CWzHit CWzSelectionContour::TestInfiniteLine(const OdGePoint2d& first, const OdGePoint2d& second, bool isRay) const
{
    const OdGeVector2d direction = second - first;
    // An endless line cannot lie within a window, and points that coincide give no direction.
    if (m_test == kWindowTest || direction.lengthSqrd() < kParallel)
        return {};
    for (std::size_t edge = 0; edge < GetEdgeCount(); ++edge)
    {
        if (LineMeetsEdge(first, direction, isRay, m_points[edge], GetEdgeEnd(edge)))
            return kCrossing;
    }
    return {};
}
