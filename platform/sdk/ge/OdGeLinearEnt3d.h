/// Straight curves: the infinite line, the ray and the segment.
#pragma once

#include "sdk/ge/OdGeCurve3d.h"

/// The points origin + t × vector. The vector keeps its given length, so t is 1 at the second defining point.
class OdGeLinearEnt3d : public OdGeCurve3d
{
public:
    using OdGeCurve3d::appendSamplePoints;
    using OdGeCurve3d::length;

    // The point at t = 0, which is where a ray or a segment starts.
    const OdGePoint3d& pointOnLine() const { return m_origin; }
    /// Of unit length.
    OdGeVector3d direction() const { return m_vector.normal(); }
    // The vector is not normalised, because its length sets the scale of the parameter and, for a
    // segment, the length of the curve.
    void set(const OdGePoint3d& origin, const OdGeVector3d& vector)
    {
        m_origin = origin;
        m_vector = vector;
    }
    void set(const OdGePoint3d& first, const OdGePoint3d& second) { set(first, second - first); }

    /// False for parallel and for skew lines.
    bool intersectWith(const OdGeLinearEnt3d& other, OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    /// The nearest pair of points, one on each line.
    OdGePoint3d closestPointTo(const OdGeLinearEnt3d& other, OdGePoint3d& pointOnOther) const;
    using OdGeCurve3d::closestPointTo;
    // Unit directions are compared, so the lengths of the stored vectors do not affect the
    // tolerance.
    bool isParallelTo(const OdGeLinearEnt3d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return direction().isParallelTo(other.direction(), tol);
    }

    OdGeCurve3d& transformBy(const OdGeMatrix3d& matrix) override;
    // The parameter is not clamped to the interval: evalPoint(2) on a segment lies one whole
    // length beyond its end.
    OdGePoint3d evalPoint(double param) const override { return m_origin + m_vector * param; }
    OdGeVector3d evalDerivative(double) const override { return m_vector; }
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    // The order of the parameters does not matter. With a vector of length 4, the piece from 0.25
    // to 0.75 measures 2.
    double length(double fromParam, double toParam) const override
    {
        return std::abs(toParam - fromParam) * m_vector.length();
    }
    void appendSamplePoints(double fromParam, double toParam, double deviation,
                            OdGePoint3dArray& points) const override;

    OdGeLinearEnt3d() = default;
    OdGeLinearEnt3d(const OdGePoint3d& origin, const OdGeVector3d& vector) : m_origin(origin), m_vector(vector) {}
    OdGeLinearEnt3d(const OdGePoint3d& first, const OdGePoint3d& second) : m_origin(first), m_vector(second - first) {}

private:
    OdGePoint3d m_origin;
    // Not zero by default, so that a default curve has a direction.
    OdGeVector3d m_vector = OdGeVector3d::kXAxis;
};

// Differs from the ray and the segment only in its type, its copy and its interval, which sets no
// bounds of its own here.
class OdGeLine3d : public OdGeLinearEnt3d
{
public:
    using OdGeLinearEnt3d::OdGeLinearEnt3d;
    OdGe::EntityId type() const override { return OdGe::kLine3d; }
    OdGeLine3d* copy() const override { return new OdGeLine3d(*this); }
    OdGeInterval interval() const override { return {}; }
};

// Has a start but no end: paramOf gives 0 for a point that lies behind the origin.
class OdGeRay3d : public OdGeLinearEnt3d
{
public:
    using OdGeLinearEnt3d::OdGeLinearEnt3d;
    OdGe::EntityId type() const override { return OdGe::kRay3d; }
    OdGeRay3d* copy() const override { return new OdGeRay3d(*this); }
    OdGeInterval interval() const override { return {0, OdGeInterval::kUnbounded}; }
};

// Runs from t = 0 to t = 1, so paramOf gives 1 for a point past the end.
class OdGeLineSeg3d : public OdGeLinearEnt3d
{
public:
    using OdGeLinearEnt3d::OdGeLinearEnt3d;
    OdGe::EntityId type() const override { return OdGe::kLineSeg3d; }
    // A new object, which the caller owns.
    OdGeLineSeg3d* copy() const override { return new OdGeLineSeg3d(*this); }
    OdGeInterval interval() const override { return {0, 1}; }

    OdGePoint3d startPoint() const { return pointOnLine(); }
    // Origin plus the whole vector, as t = 1 is the upper bound of the interval.
    OdGePoint3d endPoint() const { return evalPoint(1); }
};
