#pragma once

#include "sdk/db/tables/OdDbSymbolTable.h"
#include "sdk/db/views/OdDbViewSettings.h"

/// A table record that stores a view of model space.
class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord, public OdDbViewSettings
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAbstractViewTableRecord);

    double viewWidth() const override { return m_viewWidth; }
    void setViewWidth(double width) { modify(m_viewWidth, width); }

protected:
    using OdDbObject::modify;
    void willModify() override { assertWriteEnabled(); }

private:
    double m_viewWidth = 1.0;
};
using OdDbAbstractViewTableRecordPtr = OdSmartPtr<OdDbAbstractViewTableRecord>;

/// A named view.
class OdDbViewTableRecord : public OdDbAbstractViewTableRecord
{
public:
    ODRX_DECLARE_MEMBERS(OdDbViewTableRecord);
};
using OdDbViewTableRecordPtr = OdSmartPtr<OdDbViewTableRecord>;

/// A tiled viewport of model space. The records named "*Active" are the ones on screen.
class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord, public OdDbViewportSettings
{
public:
    ODRX_DECLARE_MEMBERS(OdDbViewportTableRecord);

    /// The tile's place in the window, from (0, 0) to (1, 1).
    const OdGePoint2d& lowerLeftCorner() const { return m_lowerLeftCorner; }
    void setLowerLeftCorner(const OdGePoint2d& value) { modify(m_lowerLeftCorner, value); }
    const OdGePoint2d& upperRightCorner() const { return m_upperRightCorner; }
    void setUpperRightCorner(const OdGePoint2d& value) { modify(m_upperRightCorner, value); }

    bool isActive() const;
    /// The value of CVPORT for this tile, from 2 on; -1 outside a database. It never changes.
    std::int16_t number() const;
    /// Fits the view to the entities of model space, keeping its direction and its proportions.
    void zoomExtents();

protected:
    using OdDbObject::modify;
    void willModify() override { assertWriteEnabled(); }

private:
    OdGePoint2d m_lowerLeftCorner;
    OdGePoint2d m_upperRightCorner{1.0, 1.0};
};
using OdDbViewportTableRecordPtr = OdSmartPtr<OdDbViewportTableRecord>;
