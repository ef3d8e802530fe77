#include "kernel/WzSpatialShape2d.h"

#include <algorithm>
#include <numeric>

namespace
{
OdGeExtents2d Grown(const OdGeExtents2d& box, double x, double y)
{
    return {OdGePoint2d(box.minPoint().x - x, box.minPoint().y - y),
            OdGePoint2d(box.maxPoint().x + x, box.maxPoint().y + y)};
}
} // namespace

OdGeExtents2d makeHalf(const OdGeExtents2d& box, int axis, bool lower)
{
    OdGePoint2d low = box.minPoint();
    OdGePoint2d high = box.maxPoint();
    const auto coordinate = axis == 0 ? &OdGePoint2d::x : &OdGePoint2d::y;
    (lower ? high : low).*coordinate = std::midpoint(low.*coordinate, high.*coordinate);
    return {low, high};
}

OdGeExtents2d makeDouble(const OdGeExtents2d& box)
{
    const OdGeVector2d size = box.maxPoint() - box.minPoint();
    return Grown(box, size.x / 2, size.y / 2);
}

OdGeExtents2d makeCube(const OdGeExtents2d& box)
{
    const OdGeVector2d size = box.maxPoint() - box.minPoint();
    const double side = std::max(size.x, size.y);
    return Grown(box, (side - size.x) / 2, (side - size.y) / 2);
}

OdGeExtents2d makeDouble(const OdGeExtents2d& box, int axis, bool up)
{
    OdGePoint2d min = box.minPoint();
    OdGePoint2d max = box.maxPoint();
    const double length = max[axis] - min[axis];
    (up ? max : min)[axis] += up ? length : -length;
    return {min, max};
}
