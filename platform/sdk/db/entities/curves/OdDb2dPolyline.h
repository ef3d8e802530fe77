#pragma once

#include "sdk/db/entities/common/OdDbPartList.h"
#include "sdk/db/entities/curves/OdDbPolyline.h"
#include "sdk/db/entities/curves/OdDbVertex.h"

namespace OdDb
{
enum Poly2dType
{
    k2dSimplePoly = 0,
    k2dFitCurvePoly = 1,
    k2dQuadSplinePoly = 2,
    k2dCubicSplinePoly = 3
};
} // namespace OdDb

/// A flat polyline whose vertices are objects of their own. It runs through its vertices; the type only records how
/// the application arrived at them.
class OdDb2dPolyline : public OdDbExtrudableCurve
{
public:
    ODRX_DECLARE_MEMBERS(OdDb2dPolyline);

    OdDbObjectId appendVertex(OdDb2dVertex* vertex) { return m_vertices.append(*this, vertex); }
    OdDbPartIteratorPtr vertexIterator() const { return m_vertices.newIterator(); }
    OdDb::Poly2dType polyType() const { return m_type; }
    void setPolyType(OdDb::Poly2dType type) { modify(m_type, type); }
    void setClosed(bool closed) { modify(m_closed, closed); }
    void setElevation(double elevation) { modify(m_elevation, elevation); }

    /// A polyline of the same shape and properties that holds its vertices itself.
    OdDbPolylinePtr toPolyline() const;

    unsigned numSegments() const override { return path().numSegments(); }
    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const override;
    std::vector<std::unique_ptr<OdGeCurve3d>> segments() const override;
    bool isClosed() const override { return m_closed; }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool isPolyline() const override { return true; }
    void subAppended() override { m_vertices.settle(*this); }
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

private:
    OdDbPlanarPath path() const;

    OdDbPartList m_vertices;
    double m_elevation = 0.0;
    OdDb::Poly2dType m_type = OdDb::k2dSimplePoly;
    bool m_closed = false;
};
using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
