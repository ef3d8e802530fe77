/*
 * Builds the picture of an aligned dimension from its three points: two extension lines, the
 * dimension line with an arrow head at either end, and the measured distance as a label. The
 * factor scales letters, arrow heads and clearances, but not the points or the number shown.
 */
#include "sdk/db/entities/annotation/OdDbDimension.h"

ODDB_DEFINE_MEMBERS(OdDbDimension, OdDbEntity, "DIMENSION")

namespace
{
/// In text heights: how far the text stands off the line, and the extension lines run beyond it.
constexpr double kClearance = 0.5;
constexpr int kDecimals = 2;
} // namespace

void OdDbDimension::setConstraint(bool constraint, bool dynamic)
{
    modify(m_constraint, constraint);
    m_dynamic = dynamic;
}

OdDbFigure OdDbDimension::figure(double factor) const
{
    const double size = m_textHeight * factor;
    // Taking away the part along the measured line leaves the perpendicular offset. Points (0,0)
    // and (10,0) with a third at (4,3) give the offset (0,3), so the line runs from (0,3) to
    // (10,3).
    const OdGeVector3d along = (m_points[kSecond] - m_points[kFirst]).normal();
    const OdGeVector3d toLine = m_points[kOnDimensionLine] - m_points[kFirst];
    const OdGeVector3d offset = toLine - along * toLine.dotProduct(along);
    const OdGePoint3d start = m_points[kFirst] + offset;
    const OdGePoint3d end = m_points[kSecond] + offset;
    const OdGeVector3d overshoot = offset.normal() * (size * kClearance);

    OdDbFigure figure;
    figure.addStroke({m_points[kFirst], start + overshoot});
    figure.addStroke({m_points[kSecond], end + overshoot});
    figure.addStroke({start, end});
    figure.addArrowHead(start, end, size, m_normal);
    figure.addArrowHead(end, start, size, m_normal);

    OdDbPlaneFrame label{start.lerp(end, 0.5), m_normal, OdDbPlaneFrame::rotationOf(along, m_normal), size};
    // Text that would read upside down gets a half turn. The tolerance keeps vertical text, whose
    // cosine is about 0, from flipping through rounding.
    const bool isUpsideDown = std::cos(label.rotation) < -OdGeTol::kDefault;
    label.rotation += isUpsideDown ? OdaPI : 0.0;
    // Must follow the turn, so that the text is raised towards its own upper side.
    label.origin += label.yAxis() * (size * kClearance);
    figure.addLabel(QString::number(measurement(), 'f', kDecimals), label);
    return figure;
}
