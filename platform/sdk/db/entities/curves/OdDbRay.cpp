/*
 * Supplies a ray as a half-endless curve, and draws it through two points: its base and the point
 * one unit along.
 */
#include "sdk/db/entities/curves/OdDbRay.h"

#include "sdk/ge/OdGeLinearEnt3d.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbRay, OdDbCurve, "RAY")

std::unique_ptr<OdGeCurve3d> OdDbRay::segmentAt(unsigned) const
{
    return std::make_unique<OdGeRay3d>(basePoint(), unitDir());
}

bool OdDbRay::subWorldDraw(OdGiWorldDraw* draw) const
{
    beginPiece(draw).ray(basePoint(), basePoint() + unitDir());
    return true;
}
