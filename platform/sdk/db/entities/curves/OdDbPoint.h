#pragma once

#include "sdk/db/entities/common/OdDbDrawnEntity.h"

/// A point, shown as the figure that PDMODE and PDSIZE select. On the definition-points layer it is always a dot.
class OdDbPoint : public OdDbDrawnEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbPoint);

    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position) { modify(m_position, position); }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    OdDb::SubentType subentityType() const override { return OdDb::kVertexSubentType; }
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void subViewportDraw(OdGiViewportDraw* draw) const override;
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

private:
    int displayMode() const;
    void drawFigure(OdGiWorldDraw* draw, double size) const;

    OdGePoint3d m_position;
};
using OdDbPointPtr = OdSmartPtr<OdDbPoint>;
