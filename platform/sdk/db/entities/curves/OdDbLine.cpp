/*
 * Builds a line's segment, drawing and extents on demand from its two end points, with the normal
 * and thickness taken from the extrudable base.
 */
#include "sdk/db/entities/curves/OdDbLine.h"

#include "sdk/db/entities/common/OdDbPlaneFrame.h"
#include "sdk/ge/OdGeLinearEnt3d.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbLine, OdDbCurve, "LINE")

std::unique_ptr<OdGeCurve3d> OdDbLine::segmentAt(unsigned) const
{
    return std::make_unique<OdGeLineSeg3d>(m_start, m_end);
}

bool OdDbLine::subWorldDraw(OdGiWorldDraw* draw) const
{
    const OdGePoint3d points[] = {m_start, m_end};
    const OdGeVector3d direction = normal();
    // Without thickness no direction is passed, so a plain segment is drawn. The direction is a
    // local because polyline takes its address.
    beginPiece(draw).polyline(2, points, thickness() != 0.0 ? &direction : nullptr);
    return true;
}

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& extents) const
{
    extents.comparingSet(m_start, m_end);
    // The ends alone would leave out the side that the thickness sweeps.
    extents.expandBy(extrusion());
    return statusOf(extents);
}

OdResult OdDbLine::transformBy(const OdGeMatrix3d& xform)
{
    transformExtrusion(xform, OdDbPlaneFrame::unitNormal(xform * normal()));
    m_start = xform * m_start;
    m_end = xform * m_end;
    return eOk;
}
