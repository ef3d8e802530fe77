/*
 * Projects points onto an infinite line, which it holds as an origin and a direction normalised on
 * construction.
 */
#pragma once

#include "sdk/ge/OdGePoint2d.h"

/// An infinite line in the plane.
class OdGeLine2d
{
public:
    OdGeLine2d(const OdGePoint2d& origin, const OdGeVector2d& direction)
        : m_origin(origin), m_direction(direction.normal())
    {
    }
    OdGeLine2d(const OdGePoint2d& first, const OdGePoint2d& second) : OdGeLine2d(first, second - first) {}

    OdGePoint2d closestPointTo(const OdGePoint2d& point) const
    {
        // With a unit direction the dot product is the distance along the line, so nothing is
        // divided. From origin (0, 0) along (1, 0), the point (3, 4) gives (3, 0).
        return m_origin + m_direction * m_direction.dotProduct(point - m_origin);
    }
    double distanceTo(const OdGePoint2d& point) const { return closestPointTo(point).distanceTo(point); }

private:
    OdGePoint2d m_origin;
    OdGeVector2d m_direction;
};
