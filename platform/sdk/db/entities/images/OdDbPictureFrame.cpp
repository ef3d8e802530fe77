/*
 * Derives outline, extents and snap points from one corner and two side vectors, so a change of
 * these three moves them all together.
 */
#include "sdk/db/entities/images/OdDbPictureFrame.h"

#include "sdk/db/entities/common/OdDbDrawHelpers.h"

void OdDbPictureFrame::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
{
    modify(m_origin, origin);
    m_u = u;
    m_v = v;
}

OdGePoint3dArray OdDbPictureFrame::outline() const
{
    // The corners go round the edge; swapping the last two would make the sides cross.
    return {m_origin, m_origin + m_u, m_origin + m_u + m_v, m_origin + m_v};
}

OdResult OdDbPictureFrame::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdDbDrawHelpers::extentsOf(outline());
    return statusOf(extents);
}

OdResult OdDbPictureFrame::transformBy(const OdGeMatrix3d& xform)
{
    // The sides are vectors, so a translation moves the origin alone.
    setOrientation(xform * m_origin, xform * m_u, xform * m_v);
    return eOk;
}

void OdDbPictureFrame::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    if (query.mode == OdDb::kOsModeIns)
        points.append(m_origin);
    else
        query.snapToPath(outline(), true, points);
}
