#include "kernel/WzSelectionSetImpl.h"

#include "kernel/WzView.h"

namespace
{
OdGeMatrix3d WorldToEye(const CWzView* view)
{
    return view ? view->getWorldToEyeTransform() : OdGeMatrix3d();
}

/// The corner opposite `first`, moved along its line of sight to the depth of `first`. Both are in eye coordinates, and
/// `first` lies in front of the eye. The second may lie behind it, as a point on the working plane does when the cursor
/// points above the horizon: the line through the eye and the point is the same line of sight.
OdGePoint3d AtDepthOf(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view)
{
    double scale = 1.0;
    if (view && view->isPerspective())
    {
        const double depth = view->focalLength() - second.z;
        if (std::abs(depth) > OdGeContext::gTol.equalPoint())
            scale = (view->focalLength() - first.z) / depth;
    }
    return {second.x * scale, second.y * scale, first.z};
}

/// In a perspective, where the line through the eye and a point meets the plane of the target: the point that looks the
/// same from the eye, and lies in front of it even when the point itself lies behind, as a point on the working plane
/// does when the cursor points above the horizon. Any other point stays.
OdGePoint3d AlongSightToTargetPlane(const OdGePoint3d& point, const CWzView* view)
{
    if (!view || !view->isPerspective())
        return point;
    const double depth = view->focalLength() - point.z;
    if (std::abs(depth) <= OdGeContext::gTol.equalPoint())
        return point;
    const double scale = view->focalLength() / depth;
    return {point.x * scale, point.y * scale, 0.0};
}

/// The point itself when it lies in front of the eye, else the point of the target plane that looks the same.
OdGePoint3d InFrontOfEye(const OdGePoint3d& point, const CWzView* view)
{
    const bool isInFront = !view || !view->isPerspective() || view->focalLength() - point.z > 0.0;
    return isInFront ? point : AlongSightToTargetPlane(point, view);
}

OdGePoint3dArray WorldCorners(const OdGePoint3d& from, const OdGePoint3d& to, const CWzView* view)
{
    const OdGeMatrix3d toWorld = view ? view->getEyeToWorldTransform() : OdGeMatrix3d();
    return {toWorld * from, toWorld * OdGePoint3d(to.x, from.y, from.z), toWorld * to,
            toWorld * OdGePoint3d(from.x, to.y, from.z)};
}
} // namespace

OdGePoint3dArray CWzSelectionSetImpl::MakeRect(const OdGePoint3d& center, double aperture, const CWzView* view)
{
    // The aperture is measured in the plane of the target, so the square is laid there, about the point that looks
    // the same as the centre.
    const OdGePoint3d eyeCenter = AlongSightToTargetPlane(WorldToEye(view) * center, view);
    const OdGeVector3d reach(aperture, aperture, 0.0);
    return WorldCorners(eyeCenter - reach, eyeCenter + reach, view);
}

OdGePoint3dArray CWzSelectionSetImpl::MakeRect(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view)
{
    const OdGeMatrix3d toEye = WorldToEye(view);
    const OdGePoint3d from = InFrontOfEye(toEye * first, view);
    return WorldCorners(from, AtDepthOf(from, toEye * second, view), view);
}

bool CWzSelectionSetImpl::IsCrossingMode(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view)
{
    const OdGeMatrix3d toEye = WorldToEye(view);
    const OdGePoint3d from = InFrontOfEye(toEye * first, view);
    return AtDepthOf(from, toEye * second, view).x < from.x;
}
