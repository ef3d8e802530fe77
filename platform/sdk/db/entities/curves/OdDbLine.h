#pragma once

#include "sdk/db/entities/curves/OdDbCurve.h"

/// A straight segment. Drawings hold these by the million, so it keeps nothing that it can work out.
class OdDbLine : public OdDbExtrudableCurve
{
public:
    ODRX_DECLARE_MEMBERS(OdDbLine);

    OdGePoint3d startPoint() const { return m_start; }
    void setStartPoint(const OdGePoint3d& point) { modify(m_start, point); }
    OdGePoint3d endPoint() const { return m_end; }
    void setEndPoint(const OdGePoint3d& point) { modify(m_end, point); }

    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

private:
    OdGePoint3d m_start;
    OdGePoint3d m_end;
};
using OdDbLinePtr = OdSmartPtr<OdDbLine>;
