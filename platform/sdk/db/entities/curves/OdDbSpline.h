/*
 * Stores a NURBS curve by value and offers it as a curve entity of at most one segment.
 */
#pragma once

#include "sdk/db/entities/curves/OdDbCurve.h"
#include "sdk/ge/OdGeNurbCurve3d.h"

/// A NURBS curve. While SPLFRAME is on it also shows its control polygon.
class OdDbSpline : public OdDbCurve
{
public:
    ODRX_DECLARE_MEMBERS(OdDbSpline);

    const OdGeNurbCurve3d& geometry() const { return m_geometry; }
    void setGeometry(const OdGeNurbCurve3d& geometry) { modify(m_geometry, geometry); }

    // Zero segments for an invalid curve tells callers that there is nothing to fetch, in
    // agreement with subWorldDraw, which then draws nothing.
    unsigned numSegments() const override { return m_geometry.isValid() ? 1 : 0; }
    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

private:
    OdGeNurbCurve3d m_geometry;
};
using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;
