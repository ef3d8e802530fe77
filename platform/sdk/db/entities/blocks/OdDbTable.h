#pragma once

#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/common/OdDbFigure.h"

/// A grid of equal cells with a line of text in each. It is placed like a block reference, by its top left corner.
class OdDbTable : public OdDbBlockReference
{
public:
    ODRX_DECLARE_MEMBERS(OdDbTable);

    /// Empties every cell.
    void setSize(unsigned rows, unsigned columns, double rowHeight, double columnWidth);
    /// Throws OdError_InvalidIndex for a cell that does not exist.
    void setTextString(unsigned row, unsigned column, const OdString& text) { modify(m_cells[row][column], text); }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    void drawScaled(OdGiWorldDraw* draw, double factor) const override;
    /// Its grid snaps as it is drawn, since no entities of a block lie under it.
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

private:
    OdDbFigure figure() const;

    OdArray<OdArray<OdString>> m_cells;
    double m_rowHeight = 1.0;
    double m_columnWidth = 1.0;
};
using OdDbTablePtr = OdSmartPtr<OdDbTable>;
