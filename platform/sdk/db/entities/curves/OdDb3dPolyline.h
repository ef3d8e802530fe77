#pragma once

#include "sdk/db/entities/common/OdDbPartList.h"
#include "sdk/db/entities/curves/OdDbCurve.h"
#include "sdk/db/entities/curves/OdDbVertex.h"

namespace OdDb
{
enum Poly3dType
{
    k3dSimplePoly = 0,
    k3dQuadSplinePoly = 1,
    k3dCubicSplinePoly = 2
};
} // namespace OdDb

/// Straight segments in space between vertices that are objects of their own. The type only records how the
/// application arrived at them.
class OdDb3dPolyline : public OdDbCurve
{
public:
    ODRX_DECLARE_MEMBERS(OdDb3dPolyline);

    OdDbObjectId appendVertex(OdDb3dPolylineVertex* vertex) { return m_vertices.append(*this, vertex); }
    OdDb::Poly3dType polyType() const { return m_type; }
    void setPolyType(OdDb::Poly3dType type) { modify(m_type, type); }
    void setClosed(bool closed) { modify(m_closed, closed); }

    unsigned numSegments() const override;
    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const override;
    std::vector<std::unique_ptr<OdGeCurve3d>> segments() const override;
    bool isClosed() const override { return m_closed; }
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool isPolyline() const override { return true; }
    void subAppended() override { m_vertices.settle(*this); }
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

private:
    /// With the first one repeated at the end when closed.
    OdGePoint3dArray points() const;

    OdDbPartList m_vertices;
    OdDb::Poly3dType m_type = OdDb::k3dSimplePoly;
    bool m_closed = false;
};
using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;
