/*
 * Works out the arc's sweep from its two stored angles and bases the geometry, the drawing and the
 * transform on it.
 */
#include "sdk/db/entities/curves/OdDbArc.h"

#include "sdk/db/entities/common/OdDbPlaneFrame.h"
#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbArc, OdDbCurve, "ARC")

double OdDbArc::sweep() const
{
    const double angle = OdGe::normalizedAngle(m_endAngle - m_startAngle);
    // Angles a whole turn apart, such as 0 and 2 pi, normalise to 0 but mean a full circle; equal
    // angles mean no sweep. From 3 pi/2 to pi/2 the sweep is pi.
    return OdZero(angle) && OdNonZero(m_endAngle - m_startAngle) ? Oda2PI : angle;
}

std::unique_ptr<OdGeCurve3d> OdDbArc::segmentAt(unsigned) const
{
    return std::make_unique<OdGeCircArc3d>(m_center, normal(), normal().perpVector(), m_radius, m_startAngle,
                                           m_startAngle + sweep());
}

bool OdDbArc::subWorldDraw(OdGiWorldDraw* draw) const
{
    const OdDbPlaneFrame frame{m_center, normal(), m_startAngle};
    beginPiece(draw).circularArc(m_center, m_radius, normal(), frame.xAxis(), sweep());
    return true;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& xform)
{
    OdDbPlaneFrame frame{m_center, normal(), m_startAngle, m_radius};
    if (!frame.transformBy(xform))
        return eCannotScaleNonUniformly;
    transformExtrusion(xform, frame.normal);
    m_center = frame.origin;
    m_radius = frame.scale;
    // sweep() reads m_startAngle, so the end has to be set first. With angles 1 and 3 and a new
    // rotation of 1.5 the end becomes 3.5; in the other order it would become 3.
    m_endAngle = frame.rotation + sweep();
    m_startAngle = frame.rotation;
    return eOk;
}
