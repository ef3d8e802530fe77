#include "kernel/WzGeomUtils.h"

OdGeMatrix3d CWzGeomUtils::GetPixelToModelTransform(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                    const OdGeVector3d& v, double pixelHeight)
{
    return OdGeMatrix3d().setCoordSystem(origin + v * pixelHeight, u, -v, v.crossProduct(u));
}

OdGePoint3dArray CWzGeomUtils::GetImageBoundary(const OdGeMatrix3d& pixelToModel, const OdGePoint2d* boundary,
                                                OdUInt32 count)
{
    constexpr double kHalfPixel = 0.5;
    OdGePoint3dArray outline;
    if (!boundary || count == 0)
        return outline;

    const auto add = [&](double x, double y) {
        outline.push_back(pixelToModel * OdGePoint3d(x + kHalfPixel, y + kHalfPixel, 0.0));
    };
    if (count == 2)
    {
        add(boundary[0].x, boundary[0].y);
        add(boundary[0].x, boundary[1].y);
        add(boundary[1].x, boundary[1].y);
        add(boundary[1].x, boundary[0].y);
    }
    else
    {
        for (OdUInt32 index = 0; index < count; ++index)
            add(boundary[index].x, boundary[index].y);
    }
    if (outline.front() != outline.back())
        add(boundary[0].x, boundary[0].y);
    return outline;
}
