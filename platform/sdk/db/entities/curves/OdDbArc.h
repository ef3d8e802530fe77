/*
 * Holds an arc as a centre, a radius and two angles, with the normal and the thickness in the base
 * class.
 */
#pragma once

#include "sdk/db/entities/curves/OdDbCurve.h"

/// A circular arc that runs counter-clockwise about its normal. Angles count from the x axis of its plane.
class OdDbArc : public OdDbExtrudableCurve
{
public:
    ODRX_DECLARE_MEMBERS(OdDbArc);

    OdGePoint3d center() const { return m_center; }
    void setCenter(const OdGePoint3d& center) { modify(m_center, center); }
    double radius() const { return m_radius; }
    void setRadius(double radius) { modify(m_radius, radius); }
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double angle) { modify(m_startAngle, angle); }
    double endAngle() const { return m_endAngle; }
    void setEndAngle(double angle) { modify(m_endAngle, angle); }

    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

private:
    // Counter-clockwise from start to end, whichever angle is the larger.
    double sweep() const;

    OdGePoint3d m_center;
    double m_radius = 0.0;
    // Both angles are in radians and kept as they were set, so the end may be smaller than the
    // start. They count from normal().perpVector(), so a new normal can also move the ends of the
    // arc.
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};
using OdDbArcPtr = OdSmartPtr<OdDbArc>;
