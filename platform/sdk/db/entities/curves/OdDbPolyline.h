#pragma once

#include "sdk/db/entities/curves/OdDbCurve.h"
#include "sdk/db/entities/curves/OdDbPlanarPath.h"
#include "sdk/gi/OdGiPolyline.h"

class OdGeCircArc3d;
class OdGeLineSeg3d;

/// A flat polyline with bulges and widths that holds its vertices itself. Vertices are given in the coordinates of
/// its plane; a bad index throws OdError_InvalidIndex.
class OdDbPolyline : public OdDbExtrudableCurve
{
public:
    ODRX_DECLARE_MEMBERS(OdDbPolyline);

    using SegType = OdGiPolyline::SegType;
    using enum OdGiPolyline::SegType;

    void addVertexAt(unsigned index, const OdGePoint2d& point, double bulge = 0.0, double startWidth = 0.0,
                     double endWidth = 0.0);
    void setPointAt(unsigned index, const OdGePoint2d& point) { modify(m_path.vertices[index].point, point); }
    /// Gives the present vertices that width.
    void setConstantWidth(double width);
    void setClosed(bool closed) { modify(m_path.closed, closed); }
    void setElevation(double elevation) { modify(m_path.elevation, elevation); }
    void setPath(OdDbPlanarPath path) { modify(m_path, std::move(path)); }
    /// Whether a linetype runs on through the vertices instead of starting anew at each.
    bool hasPlinegen() const { return m_plinegen; }
    void setPlinegen(bool plinegen) { modify(m_plinegen, plinegen); }

    const OdDbPlanarPath& path() const { return m_path; }
    unsigned numVerts() const { return m_path.vertices.length(); }
    void getPointAt(unsigned index, OdGePoint3d& point) const { point = m_path.pointAt(index, normal()); }
    SegType segType(unsigned index) const;
    /// These throw eInvalidInput for a segment of another type.
    void getLineSegAt(unsigned index, OdGeLineSeg3d& line) const;
    void getArcSegAt(unsigned index, OdGeCircArc3d& arc) const;

    unsigned numSegments() const override { return m_path.numSegments(); }
    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const override;
    bool isClosed() const override { return m_path.closed; }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool isPolyline() const override { return true; }
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

private:
    OdDbPlanarPath m_path;
    bool m_plinegen = false;
};
using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;
