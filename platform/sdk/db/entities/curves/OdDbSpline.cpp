/*
 * Hands out, draws and transforms one stored NURBS curve, adding its control polygon when the
 * database setting asks for it.
 */
#include "sdk/db/entities/curves/OdDbSpline.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbSpline, OdDbCurve, "SPLINE")

std::unique_ptr<OdGeCurve3d> OdDbSpline::segmentAt(unsigned) const
{
    return m_geometry.clone();
}

bool OdDbSpline::subWorldDraw(OdGiWorldDraw* draw) const
{
    // An invalid curve, such as one not yet set, draws nothing and still counts as drawn.
    if (!m_geometry.isValid())
        return true;
    beginPiece(draw).nurbs(m_geometry);
    if (const OdDbDatabase* settings = settingsDatabase(); settings && settings->getSPLFRAME())
        draw->geometry().polyline(m_geometry.numControlPoints(), m_geometry.controlPoints().getPtr());
    return true;
}

OdResult OdDbSpline::transformBy(const OdGeMatrix3d& xform)
{
    // The curve is changed in place, without modify, so write access is checked here.
    assertWriteEnabled();
    m_geometry.transformBy(xform);
    return eOk;
}
