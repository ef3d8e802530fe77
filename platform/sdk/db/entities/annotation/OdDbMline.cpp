/*
 * Draws a multiline by shifting its path sideways once for each element of the style. If there is
 * no style, or the path has fewer than two points, the points are drawn as they are; offsetPath
 * relies on that, since it needs at least one segment.
 */
#include "sdk/db/entities/annotation/OdDbMline.h"

ODDB_DEFINE_MEMBERS(OdDbMlineStyle, OdDbObject, "MLINESTYLE")
ODDB_DEFINE_MEMBERS(OdDbMline, OdDbEntity, "MLINE")

namespace
{
/// Keeps the mitre of a path that doubles back within reach.
constexpr double kMinMitreCosine = 0.1;
} // namespace

OdGePoint3dArray OdDbMline::offsetPath(double offset) const
{
    const auto leftOf = [&](std::size_t segment) {
        return m_normal.crossProduct(m_points[segment + 1] - m_points[segment]).normal();
    };
    OdGePoint3dArray path;
    for (std::size_t i = 0; i < m_points.size(); ++i)
    {
        // The clamping lets an end point use its one segment twice, so the ends are cut square. Of
        // three points, the middle one combines segments 0 and 1.
        const OdGeVector3d before = leftOf(std::max<std::size_t>(i, 1) - 1);
        const OdGeVector3d after = leftOf(std::min(i, m_points.size() - 2));
        const OdGeVector3d mitre = (before + after).normal();
        // The shift grows so that the lines keep their distance round a corner: at a right angle
        // the cosine is 0.707 and an offset of 1 becomes 1.41. The lower bound limits it to ten
        // times the offset.
        path.append(m_points[i] +
                    mitre * (offset / std::max({mitre.dotProduct(before), mitre.dotProduct(after), kMinMitreCosine})));
    }
    return path;
}

OdDbFigure OdDbMline::figure(double factor) const
{
    OdDbFigure figure;
    const OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_styleId.openObject());
    if (!style || m_points.size() < 2)
        figure.addStroke(m_points);
    else
        for (const OdDbMlineStyle::Element& element : style->elements())
            figure.addStroke(offsetPath(element.offset * factor), element.color);
    return figure;
}
