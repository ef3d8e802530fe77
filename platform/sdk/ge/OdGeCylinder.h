#pragma once

#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGePlane.h"

/// The surface that a circle sweeps along its normal. The parameters are the angle and the height above the circle;
/// the surface's normal points outwards.
class OdGeCylinder : public OdGeSurface
{
public:
    explicit OdGeCylinder(const OdGeCircArc3d& base) : m_base(base) {}

    const OdGeCircArc3d& base() const { return m_base; }
    /// The parameters along a line at which it meets the surface; one, at its nearest approach, when it passes by.
    OdGeDoubleArray crossingParams(const OdGeLinearEnt3d& line) const;

    OdGe::EntityId type() const override { return OdGe::kCylinder; }
    OdGeCylinder* copy() const override { return new OdGeCylinder(*this); }
    OdGePoint3d evalPoint(const OdGePoint2d& param) const override
    {
        return m_base.evalPoint(param.x) + m_base.normal() * param.y;
    }
    OdGePoint3d evalPoint(const OdGePoint2d& param, int order, OdGeVector3dArray& derivatives,
                          OdGeVector3d& normal) const override;
    OdGePoint2d paramOf(const OdGePoint3d& point) const override
    {
        return {m_base.paramOf(point), (point - m_base.center()).dotProduct(m_base.normal())};
    }

private:
    OdGeCircArc3d m_base;
};
