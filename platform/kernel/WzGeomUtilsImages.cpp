#include "kernel/WzGeomUtils.h"

#include <algorithm>

namespace
{
constexpr double kHalfPixel = 0.5;
/// A point whose projective weight is below this share of the largest one of its polygon lies at or behind the eye.
constexpr double kNearWeightShare = 1e-6;

double WeightOf(const OdGeMatrix3d& projection, const OdGePoint3d& point)
{
    return projection(3, 0) * point.x + projection(3, 1) * point.y + projection(3, 2) * point.z + projection(3, 3);
}

/// The part of a closed polygon that a projection shows in front of the eye, closed again. Points behind it would be
/// thrown to the other side of the picture.
OdGePoint3dArray InFrontOfTheEye(const OdGePoint3dArray& polygon, const OdGeMatrix3d& projection)
{
    double largest = 0.0;
    for (const OdGePoint3d& point : polygon)
        largest = std::max(largest, std::abs(WeightOf(projection, point)));
    const double nearest = kNearWeightShare * largest;
    const auto inFront = [&](const OdGePoint3d& point) { return WeightOf(projection, point) - nearest; };

    OdGePoint3dArray kept;
    for (std::size_t index = 0; index + 1 < polygon.size(); ++index)
    {
        const OdGePoint3d& from = polygon[index];
        const OdGePoint3d& to = polygon[index + 1];
        const double fromSide = inFront(from);
        const double toSide = inFront(to);
        if (fromSide >= 0.0)
            kept.push_back(from);
        if ((fromSide >= 0.0) != (toSide >= 0.0))
            kept.push_back(from + (to - from) * (fromSide / (fromSide - toSide)));
    }
    if (!kept.isEmpty())
        kept.push_back(kept.front());
    return kept;
}
} // namespace

OdGeMatrix3d CWzGeomUtils::GetPixelToModelTransform(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                    const OdGeVector3d& v, double pixelHeight)
{
    return OdGeMatrix3d().setCoordSystem(origin + v * pixelHeight, u, -v, v.crossProduct(u));
}

OdGePoint3dArray CWzGeomUtils::GetImageBoundary(const OdGeMatrix3d& pixelToModel, const OdGePoint2d* boundary,
                                                OdUInt32 count)
{
    OdGePoint3dArray outline;
    if (!boundary || count == 0)
        return outline;

    const auto add = [&](double x, double y) { outline.push_back(OdGePoint3d(x + kHalfPixel, y + kHalfPixel, 0.0)); };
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

    if (pixelToModel.isPerspective())
        outline = InFrontOfTheEye(outline, pixelToModel);
    for (OdGePoint3d& point : outline)
        point = pixelToModel * point;
    return outline;
}
