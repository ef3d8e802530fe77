/*
 * Keeps a coordinate system as an origin and two axes, which start as world X and Y. The setters
 * store the axes as given, so unit length and a right angle between them are up to the caller.
 */
#pragma once

#include "sdk/db/tables/OdDbSymbolTable.h"
#include "sdk/ge/OdGeVector3d.h"

/// A named user coordinate system.
class OdDbUCSTableRecord : public OdDbSymbolTableRecord
{
public:
    ODRX_DECLARE_MEMBERS(OdDbUCSTableRecord);

    const OdGePoint3d& origin() const { return m_origin; }
    void setOrigin(const OdGePoint3d& value) { modify(m_origin, value); }
    const OdGeVector3d& xAxis() const { return m_xAxis; }
    void setXAxis(const OdGeVector3d& value) { modify(m_xAxis, value); }
    const OdGeVector3d& yAxis() const { return m_yAxis; }
    void setYAxis(const OdGeVector3d& value) { modify(m_yAxis, value); }

private:
    OdGePoint3d m_origin;
    OdGeVector3d m_xAxis{1.0, 0.0, 0.0};
    OdGeVector3d m_yAxis{0.0, 1.0, 0.0};
};
using OdDbUCSTableRecordPtr = OdSmartPtr<OdDbUCSTableRecord>;
