#include "kernel/WzAperture.h"

#include "kernel/WzView.h"
#include "sdk/db/entities/common/OdDbSnapQuery.h"

namespace
{
OdGeVector3d TowardsEye(const CWzView& view, const OdGePoint3d& point)
{
    return view.isPerspective() ? view.target() + view.viewDir() * view.focalLength() - point : view.viewDir();
}

/// The inverse of a transform. One that flattens has none, so each axis that it drops is first stood up again, one unit
/// long and across the axes that it keeps.
OdGeMatrix3d Undo(const OdGeMatrix3d& transform)
{
    if (!transform.isSingular())
        return transform.inverse();
    constexpr int kAxes = 3;
    const OdGeVector3d units[kAxes] = {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis};
    OdGeVector3d axes[kAxes] = {transform.getCsXAxis(), transform.getCsYAxis(), transform.getCsZAxis()};
    for (int i = 0; i < kAxes; ++i)
    {
        if (!axes[i].isZeroLength())
            continue;
        const OdGeVector3d& next = axes[(i + 1) % kAxes];
        const OdGeVector3d& last = axes[(i + 2) % kAxes];
        OdGeVector3d across = next.crossProduct(last);
        if (across.isZeroLength())
            across = !next.isZeroLength() ? next.perpVector() : !last.isZeroLength() ? last.perpVector() : units[i];
        axes[i] = across.normal();
    }
    return OdGeMatrix3d().setCoordSystem(transform.getCsOrigin(), axes[0], axes[1], axes[2]).inverse();
}
} // namespace

CWzAperture::CWzAperture(const CWzView& view, const OdGePoint3d& cursor, double pixels)
    : m_cursor(cursor), m_toScreen(view.worldToDeviceMatrix()),
      m_sight(OdGeMatrix3d::worldToPlane(TowardsEye(view, cursor))), m_onScreen((m_toScreen * cursor).convert2d()),
      m_pixels(pixels)
{
}

CWzAperture CWzAperture::Inside(const OdGeMatrix3d& innerToOuter) const
{
    CWzAperture inner = *this;
    inner.m_cursor = Undo(innerToOuter) * m_cursor;
    inner.m_toScreen *= innerToOuter;
    inner.m_sight *= innerToOuter;
    return inner;
}

bool CWzAperture::Contains(const OdGePoint3d& point) const
{
    const OdGeVector2d offset = OffsetOf(point);
    return std::abs(offset.x) <= m_pixels && std::abs(offset.y) <= m_pixels;
}

bool CWzAperture::MayMeet(const OdGeExtents3d& box) const
{
    OdGeExtents3d onScreen = box;
    onScreen.transformBy(m_toScreen);
    return !box.isValidExtents() || onScreen.convert2d().contains(m_onScreen, m_pixels);
}

bool CWzAperture::Meets(const OdGeCurve3d& curve) const
{
    OdGePoint3dArray nearest;
    OdDbSnapQuery{OdDb::kOsModeNear, 0, m_cursor, {}, m_sight}.snapToCurve(curve, nearest);
    // A curve that only cuts a corner of the square comes nearest to the cursor outside it.
    return !nearest.isEmpty() && DistanceTo(nearest.first()) <= m_pixels * std::numbers::sqrt2;
}
