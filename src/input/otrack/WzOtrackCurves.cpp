#include "input/otrack/WzOtrackCurves.h"

#include "kernel/WzCurvesHelper.h"
#include "kernel/WzUtils.h"
#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbEllipse.h"
#include "sdk/db/entities/curves/OdDbXline.h"

namespace
{
/// Replaces the point by the crossing that is nearer to it; by the second when both are equally far.
bool IntersectNearest(const OdGeConicArc3d& arc, const OdGeCurve3d& other, OdGePoint3d& point, const OdGeTol& tolerance)
{
    int count = 0;
    OdGePoint3d first;
    OdGePoint3d second;
    if (!arc.intersectWith(other, count, first, second, tolerance))
        return false;
    point = count == 1 || second.distanceTo(point) > first.distanceTo(point) ? first : second;
    return true;
}

const OdGeCircArc3d* CircleOf(const CWzOtrackCurve& curve)
{
    return dynamic_cast<const OdGeCircArc3d*>(&curve.GetOtrackCurve());
}
} // namespace

CWzOtrackLineImpl::CWzOtrackLineImpl(OtrackType type, const OdGeLine3d& line, const CWzOsnapPoint& acquired)
    : CWzOtrackCurveBaseImpl(acquired), m_type(type), m_line(line)
{
}

CWzOtrackLineImpl::CWzOtrackLineImpl(OtrackType type, const OdGeLineSeg3d& segment, const CWzOsnapPoint& acquired)
    : CWzOtrackLineImpl(type, OdGeLine3d(segment.pointOnLine(), segment.direction()), acquired)
{
}

bool CWzOtrackLineImpl::IsInsideViewAperture(const CWzView* view, const OdGePoint3d& point, double aperture) const
{
    return CWzUtils::IsLineInsidePointViewAperture(view, m_line, point, aperture);
}

bool CWzOtrackLineImpl::IntersectWith(const CWzOtrackCurve* other, OdGePoint3d& point, const OdGeTol& tolerance) const
{
    if (const OdGeLinearEnt3d* line = wzLineOf(*other))
        return m_line.intersectWith(*line, point, tolerance);
    const OdGeCircArc3d* circle = CircleOf(*other);
    return circle && IntersectNearest(*circle, m_line, point, tolerance);
}

CWzOtrackCurve* CWzOtrackLineImpl::Clone() const
{
    return new CWzOtrackLineImpl(m_type, m_line, GetOsnapPoint());
}

OdDbCurvePtr CWzOtrackLineImpl::GetDbCurve()
{
    const OdDbXlinePtr entity = OdDbXline::createObject();
    WzCurvesHelper::ConvertToDbObject(m_line, *entity);
    return entity;
}

bool CWzOtrackPolarLineImpl::IsInsideViewAperture(const CWzView* view, const OdGePoint3d& point, double aperture) const
{
    const OdGeRay3d ray(GetOsnapPoint().GetPoint(), GetOtrackCurve().direction());
    return CWzUtils::IsLineInsidePointViewAperture(view, ray, point, aperture);
}

bool CWzOtrackPolarLineImpl::IntersectWith(const CWzOtrackCurve* other, OdGePoint3d& point,
                                           const OdGeTol& tolerance) const
{
    // The point is on the line, so its side is all that is in question; far from the origin, rounding would fail a
    // test of the direction itself.
    return CWzOtrackLineImpl::IntersectWith(other, point, tolerance) &&
           (point - GetOsnapPoint().GetPoint()).dotProduct(GetOtrackCurve().direction()) > OdGeTol::kDefault;
}

CWzOtrackCircArcImpl::CWzOtrackCircArcImpl(const OdGeCircArc3d& arc, const CWzOsnapPoint& acquired)
    : CWzOtrackCurveBaseImpl(acquired), m_arc(arc), m_circle(arc)
{
    m_circle.setAngles(0, Oda2PI);
}

bool CWzOtrackCircArcImpl::IsInsideViewAperture(const CWzView* view, const OdGePoint3d& point, double aperture) const
{
    return CWzUtils::IsArcInsidePointViewAperture(view, m_circle, point, aperture);
}

bool CWzOtrackCircArcImpl::IntersectWith(const CWzOtrackCurve* other, OdGePoint3d& point,
                                         const OdGeTol& tolerance) const
{
    return (wzLineOf(*other) || CircleOf(*other)) &&
           IntersectNearest(m_circle, other->GetOtrackCurve(), point, tolerance);
}

CWzOtrackCurve* CWzOtrackCircArcImpl::Clone() const
{
    return new CWzOtrackCircArcImpl(m_arc, GetOsnapPoint());
}

OdDbCurvePtr CWzOtrackCircArcImpl::GetDbCurve()
{
    OdSmartPtr<OdDbArc> arc;
    OdSmartPtr<OdDbCircle> circle;
    WzCurvesHelper::ConvertToDbObject(m_circle, arc, circle);
    return circle ? OdDbCurvePtr(circle) : OdDbCurvePtr(arc);
}

CWzOtrackEllipArcImpl::CWzOtrackEllipArcImpl(const OdGeEllipArc3d& arc, const CWzOsnapPoint& acquired)
    : CWzOtrackCurveBaseImpl(acquired), m_arc(arc)
{
}

bool CWzOtrackEllipArcImpl::IsInsideViewAperture(const CWzView* view, const OdGePoint3d& point, double aperture) const
{
    return CWzUtils::IsArcInsidePointViewAperture(view, m_arc, point, aperture);
}

bool CWzOtrackEllipArcImpl::IntersectWith(const CWzOtrackCurve* other, OdGePoint3d& point,
                                          const OdGeTol& tolerance) const
{
    const OdGeLinearEnt3d* line = wzLineOf(*other);
    return line && IntersectNearest(m_arc, *line, point, tolerance);
}

CWzOtrackCurve* CWzOtrackEllipArcImpl::Clone() const
{
    return new CWzOtrackEllipArcImpl(m_arc, GetOsnapPoint());
}

OdDbCurvePtr CWzOtrackEllipArcImpl::GetDbCurve()
{
    const OdSmartPtr<OdDbEllipse> entity = OdDbEllipse::createObject();
    WzCurvesHelper::ConvertToDbObject(m_arc, *entity);
    return entity;
}
