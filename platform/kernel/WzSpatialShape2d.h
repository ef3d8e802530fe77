#pragma once

#include "sdk/ge/OdGeExtents2d.h"

/// The region of a query on a 2D spatial index.
class CWzSpatialShape2d
{
public:
    virtual ~CWzSpatialShape2d() = default;

    virtual bool Contains(const OdGeExtents2d& box) const = 0;
    virtual bool Intersects(const OdGeExtents2d& box) const = 0;
};

/// The lower or the upper half of a box along axis 0 (x) or 1 (y).
OdGeExtents2d makeHalf(const OdGeExtents2d& box, int axis, bool lower);
/// The box of twice the length along an axis, grown upwards or downwards, so that the given one is a half of it.
OdGeExtents2d makeDouble(const OdGeExtents2d& box, int axis, bool up);
/// The box of twice the size around the same centre.
OdGeExtents2d makeDouble(const OdGeExtents2d& box);
/// The smallest square around the same centre that holds the box.
OdGeExtents2d makeCube(const OdGeExtents2d& box);
