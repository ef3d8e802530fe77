/*
 * Moves vertices through setPosition and reports erasure to the owning polyline.
 */
#include "sdk/db/entities/curves/OdDbVertex.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbVertex, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDb2dVertex, OdDbVertex, "VERTEX")
ODDB_DEFINE_MEMBERS(OdDb3dPolylineVertex, OdDbVertex, "VERTEX")

OdResult OdDbVertex::transformBy(const OdGeMatrix3d& xform)
{
    setPosition(xform * m_position);
    return eOk;
}

OdResult OdDbVertex::subErase(bool)
{
    // Runs for erasing and unerasing alike, as both change the polyline's shape.
    touchOwner();
    return eOk;
}
