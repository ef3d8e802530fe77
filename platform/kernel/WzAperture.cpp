#include "kernel/WzAperture.h"

#include "kernel/WzUtils.h"
#include "kernel/WzView.h"
#include "sdk/db/entities/common/OdDbSnapQuery.h"

namespace
{
OdGeVector3d TowardsEye(const CWzView& view, const OdGePoint3d& point)
{
    return view.isPerspective() ? view.target() + view.viewDir() * view.focalLength() - point : view.viewDir();
}

/// How far beyond the outline of a view, in pixels, a point still counts as on it: a point on the frame shows, as half
/// of its marker does, whichever edge it lies on and whichever way rounding has put it.
constexpr double kOnOutline = 0.5;

/// The outline's own test leaves out points on its right and bottom edges; the four diagonal neighbours of a point on
/// any edge or corner include one inside.
bool IsOnOrInside(const QPainterPath& outline, const QPointF& point)
{
    if (outline.contains(point))
        return true;
    for (const QPointF& towards : {QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)})
        if (outline.contains(point + towards * kOnOutline))
            return true;
    return false;
}
} // namespace

CWzAperture::CWzAperture(const CWzView& view, const OdGePoint3d& cursor, double pixels)
    : m_cursor(cursor), m_toScreen(view.worldToDeviceMatrix()),
      m_sight(OdGeMatrix3d::worldToPlane(TowardsEye(view, cursor))), m_onScreen((m_toScreen * cursor).convert2d()),
      m_pixels(pixels), m_toEye(view.getWorldToEyeTransform()), m_outline(view.GetViewportInternalRegion())
{
    if (view.isFrontClipped())
        m_frontClip = view.frontClip();
    // Nothing at or behind the eye of a perspective shows, though the eye's line through it meets the screen.
    if (view.isPerspective())
        m_frontClip = std::min(m_frontClip.value_or(view.focalLength()), view.focalLength());
    if (view.isBackClipped())
        m_backClip = view.backClip();
}

CWzAperture CWzAperture::Inside(const OdGeMatrix3d& innerToOuter) const
{
    CWzAperture inner = *this;
    inner.m_cursor = CWzUtils::InvertTransform(innerToOuter) * m_cursor;
    inner.m_toScreen *= innerToOuter;
    inner.m_sight *= innerToOuter;
    inner.m_toEye *= innerToOuter;
    return inner;
}

bool CWzAperture::Contains(const OdGePoint3d& point) const
{
    const OdGeVector2d offset = OffsetOf(point);
    return std::abs(offset.x) <= m_pixels && std::abs(offset.y) <= m_pixels;
}

bool CWzAperture::IsClippedAway(const OdGePoint3d& point) const
{
    const double depth = (m_toEye * point).z;
    if ((m_frontClip && depth >= *m_frontClip) || (m_backClip && depth < *m_backClip))
        return true;
    const OdGePoint3d onScreen = m_toScreen * point;
    return !m_outline.isEmpty() && !IsOnOrInside(m_outline, QPointF(onScreen.x, onScreen.y));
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
