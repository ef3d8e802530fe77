#pragma once

#include "sdk/db/entities/common/OdDbDrawnEntity.h"

/// A vertex that is an object of its own, owned by the polyline that draws it.
class OdDbVertex : public OdDbDrawnEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbVertex);

    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position) { modify(m_position, position); }
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    unsigned numSubentities() const override { return 0; }
    void subClose() override { touchOwner(); }
    OdResult subErase(bool erasing) override;

private:
    OdGePoint3d m_position;
};

/// A vertex of an OdDb2dPolyline. Its position is in the coordinates of the polyline's plane, and z is not used.
class OdDb2dVertex : public OdDbVertex
{
public:
    ODRX_DECLARE_MEMBERS(OdDb2dVertex);

    double bulge() const { return m_bulge; }
    void setBulge(double bulge) { modify(m_bulge, bulge); }
    double startWidth() const { return m_startWidth; }
    void setStartWidth(double width) { modify(m_startWidth, width); }
    double endWidth() const { return m_endWidth; }
    void setEndWidth(double width) { modify(m_endWidth, width); }

private:
    double m_bulge = 0.0;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
};
using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;

/// A vertex of an OdDb3dPolyline, in world coordinates.
class OdDb3dPolylineVertex : public OdDbVertex
{
public:
    ODRX_DECLARE_MEMBERS(OdDb3dPolylineVertex);
};
using OdDb3dPolylineVertexPtr = OdSmartPtr<OdDb3dPolylineVertex>;
