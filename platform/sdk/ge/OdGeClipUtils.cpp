/*
 * Decides where a point lies against a polygon and whether two segments meet. Both tests settle
 * near-contact by measuring the distance to the closest point of a segment, so an edge has the
 * width of the tolerance.
 */
#include "sdk/ge/OdGeClipUtils.h"

OdGePoint2d OdGeClipUtils::closestOnSegment(const OdGePoint2d& point, const OdGePoint2d& start, const OdGePoint2d& end)
{
    const OdGeVector2d edge = end - start;
    const double size = edge.lengthSqrd();
    // Clamping holds the result between the ends: from (0,0) to (4,0), the point (6,3) gives 24/16
    // = 1.5, cut to 1, hence (4,0). A segment of no length yields its start instead of a division
    // by zero.
    return size > 0 ? start + edge * std::clamp((point - start).dotProduct(edge) / size, 0.0, 1.0) : start;
}

OdGeClipUtils::PointPlace OdGeClipUtils::isPointBelongPoly(const OdGePoint2d& point,
                                                           std::span<const OdGePoint2d> polygon, const OdGeTol& tol)
{
    bool isInside = false;
    const double reach = tol.equalPoint();
    for (std::size_t index = 0; index < polygon.size(); ++index)
    {
        // The first edge joins the last vertex to the first, which closes an open polygon.
        const OdGePoint2d& a = polygon[index ? index - 1 : polygon.size() - 1];
        const OdGePoint2d& b = polygon[index];
        if (point.y < std::min(a.y, b.y) - reach || point.y > std::max(a.y, b.y) + reach)
            continue;
        if ((closestOnSegment(point, a, b) - point).lengthSqrd() <= reach * reach)
            return kOnBoundary;
        // Counting an end as above only when strictly higher lets a vertex at the point's height
        // toggle once where the outline passes through, and keeps level edges out of the division.
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x))
            isInside = !isInside;
    }
    return isInside ? kInside : kOutside;
}

bool OdGeClipUtils::intersectSegments(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c,
                                      const OdGePoint2d& d, OdGePoint2d& point, const OdGeTol& tol)
{
    const double sideOfA = (d - c).crossProduct(a - c);
    const double sideOfB = (d - c).crossProduct(b - c);
    if (sideOfA * sideOfB < 0 && (b - a).crossProduct(c - a) * (b - a).crossProduct(d - a) < 0)
    {
        // The sides vary linearly along ab: with 3 at a and -1 at b the crossing lies 3/4 of the
        // way.
        point = a + (b - a) * (sideOfA / (sideOfA - sideOfB));
        return true;
    }

    const auto touches = [&](const OdGePoint2d& end, const OdGePoint2d& from, const OdGePoint2d& to) {
        const bool isOn = closestOnSegment(end, from, to).isEqualTo(end, tol);
        if (isOn)
            point = end;
        return isOn;
    };
    return touches(a, c, d) || touches(b, c, d) || touches(c, a, b) || touches(d, a, b);
}
