#pragma once

#include "sdk/ge/OdGeLinearEnt3d.h"

class OdGePlane;

/// What circular and elliptical arcs share: the points centre + a cos t × U + b sin t × V, for unit axes U and V at
/// right angles and t from the start angle up to the end angle.
class OdGeConicArc3d : public OdGeCurve3d
{
public:
    using OdGeCurve3d::appendSamplePoints;

    const OdGePoint3d& center() const { return m_center; }
    OdGeVector3d normal() const { return m_xAxis.crossProduct(m_yAxis); }
    double startAng() const { return m_startAngle; }
    double endAng() const { return m_endAngle; }
    OdGePoint3d startPoint() const { return evalPoint(m_startAngle); }
    OdGePoint3d endPoint() const { return evalPoint(m_endAngle); }
    void getPlane(OdGePlane& plane) const;

    void setCenter(const OdGePoint3d& center) { m_center = center; }
    /// An end angle below the start angle is raised by whole turns.
    void setAngles(double start, double end);

    bool intersectWith(const OdGeCurve3d& other, int& count, OdGePoint3d& first, OdGePoint3d& second,
                       const OdGeTol& tol = OdGeContext::gTol) const
    {
        return firstIntersections(other, count, first, second, tol);
    }
    /// Where a line meets the whole circle or ellipse, as candidates that still need a test against both curves.
    OdGePoint3dArray crossingCandidates(const OdGeLinearEnt3d& line) const;

    OdGeInterval interval() const override { return {m_startAngle, m_endAngle}; }
    OdGePoint3d evalPoint(double angle) const override
    {
        return m_center + m_xAxis * (m_xRadius * std::cos(angle)) + m_yAxis * (m_yRadius * std::sin(angle));
    }
    OdGeVector3d evalDerivative(double angle) const override
    {
        return m_yAxis * (m_yRadius * std::cos(angle)) - m_xAxis * (m_xRadius * std::sin(angle));
    }
    void appendSamplePoints(double fromParam, double toParam, double deviation,
                            OdGePoint3dArray& points) const override;
    OdGeExtents3d getGeomExtents() const override;

    /// How many chords keep an arc of this radius and sweep within the deviation; at least one for each eighth turn.
    static int segmentCount(double radius, double sweep, double deviation);

protected:
    /// The same direction as an angle from the start angle up to one turn beyond it.
    double liftedAngle(double angle) const { return m_startAngle + OdGe::normalizedAngle(angle - m_startAngle); }

    OdGePoint3d m_center;
    OdGeVector3d m_xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d m_yAxis = OdGeVector3d::kYAxis;
    double m_xRadius = 1;
    double m_yRadius = 1;
    double m_startAngle = 0;
    double m_endAngle = Oda2PI;
};
