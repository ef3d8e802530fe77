#include "kernel/WzSelectionSetImpl.h"

#include "kernel/WzView.h"

namespace
{
OdGeMatrix3d WorldToEye(const CWzView* view)
{
    return view ? view->getWorldToEyeTransform() : OdGeMatrix3d();
}

/// The corner opposite `first`, moved along its line of sight to the depth of `first`. Both are in eye coordinates.
OdGePoint3d AtDepthOf(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view)
{
    double scale = 1.0;
    if (view && view->isPerspective() && second.z < view->focalLength())
        scale = (view->focalLength() - first.z) / (view->focalLength() - second.z);
    return {second.x * scale, second.y * scale, first.z};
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
    // The aperture is measured in the plane of the target; in a perspective the square grows with its distance from
    // the eye, so that it covers as much of the screen wherever the centre lies.
    const OdGePoint3d eyeCenter = WorldToEye(view) * center;
    const OdGePoint3d corner = AtDepthOf(eyeCenter, OdGePoint3d(aperture, aperture, 0.0), view);
    const OdGeVector3d reach(corner.x, corner.y, 0.0);
    return WorldCorners(eyeCenter - reach, eyeCenter + reach, view);
}

OdGePoint3dArray CWzSelectionSetImpl::MakeRect(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view)
{
    const OdGeMatrix3d toEye = WorldToEye(view);
    const OdGePoint3d from = toEye * first;
    return WorldCorners(from, AtDepthOf(from, toEye * second, view), view);
}

bool CWzSelectionSetImpl::IsCrossingMode(const OdGePoint3d& first, const OdGePoint3d& second, const CWzView* view)
{
    const OdGeMatrix3d toEye = WorldToEye(view);
    const OdGePoint3d from = toEye * first;
    return AtDepthOf(from, toEye * second, view).x < from.x;
}
