#pragma once

#include "sdk/db/entities/common/OdDbDrawnEntity.h"

/// A flat polygon in the colour of the background, which hides what was drawn before it. WIPEOUTFRAME says whether
/// its edge is drawn.
class OdDbWipeout : public OdDbDrawnEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbWipeout);

    void setBoundary(const OdGePoint3dArray& corners) { modify(m_corners, corners); }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

private:
    OdGePoint3dArray m_corners;
};
using OdDbWipeoutPtr = OdSmartPtr<OdDbWipeout>;
