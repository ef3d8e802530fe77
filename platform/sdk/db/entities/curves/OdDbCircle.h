#pragma once

#include "sdk/db/entities/curves/OdDbCurve.h"

/// A whole circle. Its parameter is the angle from the x axis of its plane.
class OdDbCircle : public OdDbExtrudableCurve
{
public:
    ODRX_DECLARE_MEMBERS(OdDbCircle);

    OdGePoint3d center() const { return m_center; }
    void setCenter(const OdGePoint3d& center) { modify(m_center, center); }
    double radius() const { return m_radius; }
    void setRadius(double radius) { modify(m_radius, radius); }

    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

private:
    OdGePoint3d m_center;
    double m_radius = 0.0;
};
using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;
