/*
 * Covers a polygon with the background colour and, if the frame setting allows, outlines it. The
 * same corners serve for drawing, extents, transforms and snapping, and are treated as a closed
 * loop without a repeated first point.
 */
#include "sdk/db/entities/areas/OdDbWipeout.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbWipeout, OdDbEntity, "WIPEOUT")

bool OdDbWipeout::subWorldDraw(OdGiWorldDraw* draw) const
{
    constexpr std::size_t kMinCorners = 3;
    if (m_corners.size() < kMinCorners)
        return true;
    beginPiece(draw);
    // The mask goes first, as it would otherwise cover the outline.
    OdDbDrawHelpers::fillMask(*draw, m_corners, OdDbDrawHelpers::backgroundColor(*draw));
    const OdDbDatabase* settings = settingsDatabase();
    // Without a settings database the frame is drawn.
    if (!settings || OdDbDrawHelpers::isFrameShown(settings->getWIPEOUTFRAME(), *draw))
        OdDbDrawHelpers::outlinePolygon(*draw, m_corners);
    return true;
}

OdResult OdDbWipeout::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdDbDrawHelpers::extentsOf(m_corners);
    return statusOf(extents);
}

OdResult OdDbWipeout::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (OdGePoint3d& corner : m_corners)
        corner = xform * corner;
    return eOk;
}

void OdDbWipeout::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    query.snapToPath(m_corners, true, points);
}
