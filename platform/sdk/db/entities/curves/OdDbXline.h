#pragma once

#include "sdk/db/entities/curves/OdDbCurve.h"

/// What rays and construction lines share: a point, a direction and no extents. Only an implementation base.
class OdDbInfiniteCurve : public OdDbCurve
{
public:
    OdGePoint3d basePoint() const { return m_basePoint; }
    void setBasePoint(const OdGePoint3d& point) { modify(m_basePoint, point); }
    OdGeVector3d unitDir() const { return m_direction; }
    /// Throws eDegenerateGeometry for a vector without a direction.
    void setUnitDir(const OdGeVector3d& direction);
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

private:
    OdGePoint3d m_basePoint;
    OdGeVector3d m_direction = OdGeVector3d::kXAxis;
};

/// A construction line, endless both ways.
class OdDbXline : public OdDbInfiniteCurve
{
public:
    ODRX_DECLARE_MEMBERS(OdDbXline);

    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const override;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
};
using OdDbXlinePtr = OdSmartPtr<OdDbXline>;
