/*
 * Works out a table's picture afresh from its cell texts, row height and column width, so no
 * derived geometry is stored that could fall out of step with them. The figure lies in the table's
 * own coordinates, with the top left corner at the origin and rows running down negative y.
 * Drawing, grid snapping and extents each apply the block transform to bring it into the world.
 */
#include "sdk/db/entities/blocks/OdDbTable.h"

#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbTable, OdDbBlockReference, "TABLE")

namespace
{
/// Of the row's height; the rest is split above and below.
constexpr double kTextShare = 0.5;
} // namespace

void OdDbTable::setSize(unsigned rows, unsigned columns, double rowHeight, double columnWidth)
{
    // Every row gets the same number of columns, which lets figure() read the width from the first
    // row alone.
    modify(m_cells, OdArray<OdArray<OdString>>(rows, OdArray<OdString>(columns)));
    m_rowHeight = rowHeight;
    m_columnWidth = columnWidth;
}

OdDbFigure OdDbTable::figure() const
{
    OdDbFigure figure;
    if (m_cells.isEmpty())
        return figure;
    const unsigned rows = m_cells.length();
    const unsigned columns = m_cells.first().length();
    // Takes fractions, so that a label can sit inside a cell: with rows 2 high and columns 5 wide,
    // at(1, 0.5) is (2.5, -2, 0).
    const auto at = [&](double row, double column) {
        return OdGePoint3d(column * m_columnWidth, -row * m_rowHeight, 0);
    };

    for (unsigned row = 0; row <= rows; ++row)
        figure.addStroke({at(row, 0), at(row, columns)});
    for (unsigned column = 0; column <= columns; ++column)
        figure.addStroke({at(0, column), at(rows, column)});
    // A label's origin is the middle of its baseline. With a share of 0.5 that lies 0.75 of the
    // row down, and letters half a row high then cover 0.25 to 0.75 of it.
    for (unsigned row = 0; row < rows; ++row)
        for (unsigned column = 0; column < columns; ++column)
            figure.addLabel(m_cells[row][column], {.origin = at(row + (1 + kTextShare) / 2, column + 0.5),
                                                   .scale = m_rowHeight * kTextShare});
    return figure;
}

void OdDbTable::drawScaled(OdGiWorldDraw* draw, double factor) const
{
    const OdGiModelTransformSaver placed(draw->geometry(), transformAt(factor));
    figure().draw(*draw);
}

void OdDbTable::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    if (query.mode == OdDb::kOsModeIns)
    {
        OdDbBlockReference::collectSnapPoints(query, points);
        return;
    }
    // The grid is asked in the table's own coordinates, where the figure lies, and answers in the world's.
    const OdGeMatrix3d toWorld = blockTransform();
    const OdGeMatrix3d toTable = toWorld.inverse();
    OdDbSnapQuery inTable = query;
    inTable.pickPoint = toTable * query.pickPoint;
    inTable.lastPoint = toTable * query.lastPoint;
    inTable.worldToEye = query.worldToEye * toWorld;
    // The array may already hold points in world coordinates, so only those appended from here on
    // are transformed.
    const std::size_t first = points.size();
    figure().snap(inTable, points);
    for (std::size_t i = first; i < points.size(); ++i)
        points[i] = toWorld * points[i];
}

OdResult OdDbTable::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = figure().extents();
    extents.transformBy(blockTransform());
    return statusOf(extents);
}
