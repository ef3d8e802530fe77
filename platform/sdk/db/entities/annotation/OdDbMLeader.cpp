/*
 * Draws a leader as its path, an arrow head at the first vertex and a note beside the last. Sizes
 * come from the style, or are the defaults when it cannot be opened, and are multiplied by the
 * factor. Fewer than two vertices give an empty figure.
 */
#include "sdk/db/entities/annotation/OdDbMLeader.h"

ODDB_DEFINE_MEMBERS(OdDbMLeaderStyle, OdDbObject, "MLEADERSTYLE")
ODDB_DEFINE_MEMBERS(OdDbMLeader, OdDbEntity, "MULTILEADER")

OdDbFigure OdDbMLeader::figure(double factor) const
{
    OdDbFigure figure;
    if (m_points.size() < 2)
        return figure;
    const OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(m_styleId.openObject());
    const double arrowSize = (style ? style->arrowSize() : OdDbMLeaderStyle::kDefaultSize) * factor;
    const double height = (style ? style->textHeight() : OdDbMLeaderStyle::kDefaultSize) * factor;
    figure.addStroke(m_points);
    figure.addArrowHead(m_points[0], m_points[1], arrowSize, m_normal);

    // The note stands half a letter off the end of the line, on the side that the line runs towards.
    OdDbPlaneFrame label{m_points.last(), m_normal, 0.0, height};
    // Looks at the last segment only; a vertical one puts the note on the right. With a width of 6
    // and a height of 2, the origin moves 4 sideways and 1 down.
    const double side = (m_points.last() - m_points[m_points.size() - 2]).dotProduct(label.xAxis()) < 0 ? -1.0 : 1.0;
    label.origin +=
        (label.xAxis() * (side * (OdDbFigure::labelWidth(m_text, height) + height)) - label.yAxis() * height) / 2;
    figure.addLabel(m_text, label);
    return figure;
}
