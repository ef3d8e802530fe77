#pragma once

#include "sdk/db/entities/curves/OdDbCurve.h"
#include "sdk/ge/OdGeEllipArc3d.h"

/// An ellipse or a part of one.
class OdDbEllipse : public OdDbCurve
{
public:
    ODRX_DECLARE_MEMBERS(OdDbEllipse);

    /// The major axis runs from the centre to the curve; the ends are given as parameters.
    void set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis, double radiusRatio,
             double startParam = 0.0, double endParam = Oda2PI);
    const OdGeEllipArc3d& geometry() const { return m_geometry; }
    void setGeometry(const OdGeEllipArc3d& geometry) { modify(m_geometry, geometry); }

    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

private:
    OdGeEllipArc3d m_geometry;
};
using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;
