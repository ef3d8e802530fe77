#pragma once

#include "sdk/db/entities/common/OdDbDrawnEntity.h"

/// A parallelogram that holds a picture. Only an implementation base.
class OdDbPictureFrame : public OdDbDrawnEntity
{
public:
    /// The lower left corner and the two whole sides.
    void setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    /// The edge of what is shown.
    virtual OdGePoint3dArray outline() const;

    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

    OdGePoint3d m_origin;
    OdGeVector3d m_u = OdGeVector3d::kXAxis;
    OdGeVector3d m_v = OdGeVector3d::kYAxis;
};
