/*
 * Wraps one elliptical arc as a database curve. The arguments of set become a centre, two
 * perpendicular unit axes, two radii and a parameter range, and segmentAt, drawing and transforms
 * then work from that stored arc.
 */
#include "sdk/db/entities/curves/OdDbEllipse.h"

#include "sdk/db/entities/common/OdDbPlaneFrame.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbEllipse, OdDbCurve, "ELLIPSE")

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis,
                      double radiusRatio, double startParam, double endParam)
{
    // The cross product takes its direction from the normal, so reversing the normal reverses the
    // way the parameters run.
    const OdGeVector3d minorAxis = OdDbPlaneFrame::unitNormal(normal).crossProduct(majorAxis);
    const double radius = majorAxis.length();
    // A major axis of length 4 with a ratio of 0.5 gives radii 4 and 2.
    setGeometry({center, majorAxis.normal(), minorAxis.normal(), radius, radius * radiusRatio, startParam, endParam});
}

std::unique_ptr<OdGeCurve3d> OdDbEllipse::segmentAt(unsigned) const
{
    return m_geometry.clone();
}

bool OdDbEllipse::subWorldDraw(OdGiWorldDraw* draw) const
{
    beginPiece(draw).ellipArc(m_geometry);
    return true;
}

OdResult OdDbEllipse::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_geometry.transformBy(xform);
    return eOk;
}
