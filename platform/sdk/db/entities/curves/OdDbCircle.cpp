/*
 * Gives a circle as one closed segment, draws it, and transforms it by way of a plane frame.
 */
#include "sdk/db/entities/curves/OdDbCircle.h"

#include "sdk/db/entities/common/OdDbPlaneFrame.h"
#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbCircle, OdDbCurve, "CIRCLE")

std::unique_ptr<OdGeCurve3d> OdDbCircle::segmentAt(unsigned) const
{
    return std::make_unique<OdGeCircArc3d>(m_center, normal(), m_radius);
}

bool OdDbCircle::subWorldDraw(OdGiWorldDraw* draw) const
{
    beginPiece(draw).circle(m_center, m_radius, normal());
    return true;
}

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& xform)
{
    // The radius travels as the frame's scale, so a uniform scaling by 3 turns 2 into 6. The
    // rotation is 0 because a circle stores no start angle.
    OdDbPlaneFrame frame{m_center, normal(), 0.0, m_radius};
    if (!frame.transformBy(xform))
        return eCannotScaleNonUniformly;
    transformExtrusion(xform, frame.normal);
    m_center = frame.origin;
    m_radius = frame.scale;
    return eOk;
}
