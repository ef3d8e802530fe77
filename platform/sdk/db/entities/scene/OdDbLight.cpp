/*
 * Draws a light as three crossing strokes along the world axes and moves its data with the entity.
 */
#include "sdk/db/entities/scene/OdDbLight.h"

ODDB_DEFINE_MEMBERS(OdDbLight, OdDbEntity, "LIGHT")

namespace
{
constexpr double kGlyphRadius = 0.5;
} // namespace

OdDbFigure OdDbLight::figure(double factor) const
{
    OdDbFigure figure;
    // A distant light gets an empty figure, so it has no star.
    if (m_light.type == OdGiLightTraitsData::kDistantLight)
        return figure;
    const double radius = kGlyphRadius * factor;
    for (const OdGeVector3d& axis : {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis})
        figure.addStroke({m_light.position - axis * radius, m_light.position + axis * radius});
    return figure;
}

OdResult OdDbLight::transformBy(const OdGeMatrix3d& xform)
{
    modify(m_light.position, xform * m_light.position);
    m_light.target = xform * m_light.target;
    // Position and target are points and take the whole matrix, but a direction is a vector, which
    // a translation leaves unchanged.
    m_light.direction = xform * m_light.direction;
    return eOk;
}
