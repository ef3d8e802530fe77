/*
 * Keeps the direction of endless curves at unit length and draws a construction line through two
 * points one unit apart.
 */
#include "sdk/db/entities/curves/OdDbXline.h"

#include "sdk/ge/OdGeLinearEnt3d.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbXline, OdDbCurve, "XLINE")

void OdDbInfiniteCurve::setUnitDir(const OdGeVector3d& direction)
{
    // A zero vector stays short of unit length when normalized, which is how it is caught.
    if (!direction.normal().isUnitLength())
        throw OdError(eDegenerateGeometry);
    modify(m_direction, direction.normal());
}

OdResult OdDbInfiniteCurve::getGeomExtents(OdGeExtents3d&) const
{
    // An endless curve fits no box.
    return eInvalidExtents;
}

OdResult OdDbInfiniteCurve::transformBy(const OdGeMatrix3d& xform)
{
    const OdGeVector3d direction = (xform * m_direction).normal();
    // Checked before anything is stored, so a transform that flattens the direction to zero leaves
    // the curve unchanged.
    if (!direction.isUnitLength())
        return eDegenerateGeometry;
    modify(m_direction, direction);
    m_basePoint = xform * m_basePoint;
    return eOk;
}

std::unique_ptr<OdGeCurve3d> OdDbXline::segmentAt(unsigned) const
{
    return std::make_unique<OdGeLine3d>(basePoint(), unitDir());
}

bool OdDbXline::subWorldDraw(OdGiWorldDraw* draw) const
{
    beginPiece(draw).xline(basePoint(), basePoint() + unitDir());
    return true;
}
