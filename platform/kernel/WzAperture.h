#pragma once

#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <QPainterPath>

#include <optional>

class CWzView;
class OdGeCurve3d;

/// The square around the cursor in which snap points are sought, and the line of sight through it.
class CWzAperture
{
public:
    CWzAperture(const CWzView& view, const OdGePoint3d& cursor, double pixels);

    /// The same aperture for coordinates that the matrix takes to this one's. A matrix that flattens them, as a block
    /// inserted with a zero scale has, is undone as far as it can be: across the lost axis a point keeps its place.
    CWzAperture Inside(const OdGeMatrix3d& innerToOuter) const;

    const OdGePoint3d& GetCursor() const { return m_cursor; }
    /// To coordinates whose z runs along the line of sight.
    const OdGeMatrix3d& GetSight() const { return m_sight; }

    /// In pixels.
    double DistanceTo(const OdGePoint3d& point) const { return OffsetOf(point).length(); }
    bool Contains(const OdGePoint3d& point) const;
    /// Whether the front or back clip of the view hides the point, it lies behind the eye of a perspective, or beyond
    /// the outline of the view on the device, as beyond the frame of a viewport on a sheet, so that it shows nowhere.
    bool IsClippedAway(const OdGePoint3d& point) const;
    /// False only for a box that is certainly elsewhere.
    bool MayMeet(const OdGeExtents3d& box) const;
    bool Meets(const OdGeCurve3d& curve) const;

private:
    OdGeVector2d OffsetOf(const OdGePoint3d& point) const { return (m_toScreen * point).convert2d() - m_onScreen; }

    OdGePoint3d m_cursor;
    OdGeMatrix3d m_toScreen;
    OdGeMatrix3d m_sight;
    OdGePoint2d m_onScreen;
    double m_pixels;
    /// The view's clip planes, across the depth of its eye coordinates; in a perspective the front one is at the eye at
    /// the farthest.
    OdGeMatrix3d m_toEye;
    std::optional<double> m_frontClip;
    std::optional<double> m_backClip;
    /// Where the view shows on the device; empty when it has no outline of its own.
    QPainterPath m_outline;
};
