#pragma once

#include "sdk/ge/OdGeExtents3d.h"

#include <limits>
#include <memory>

/// A range of a curve's parameter; either end may be infinite.
class OdGeInterval
{
public:
    static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

    OdGeInterval() = default;
    OdGeInterval(double lower, double upper) : m_lower(lower), m_upper(upper) {}

    double lowerBound() const { return m_lower; }
    double upperBound() const { return m_upper; }
    double length() const { return m_upper - m_lower; }
    bool isBounded() const { return std::isfinite(m_lower) && std::isfinite(m_upper); }
    bool contains(double value, double tolerance = 0) const
    {
        return value >= m_lower - tolerance && value <= m_upper + tolerance;
    }
    double clamp(double value) const { return std::min(std::max(value, m_lower), m_upper); }

private:
    double m_lower = -kUnbounded;
    double m_upper = kUnbounded;
};

/// A parametric curve in space. Measuring and searching work numerically here; curves that know better override.
class OdGeCurve3d
{
public:
    /// However small the deviation, a curve is never cut into more segments than this.
    static constexpr int kMaxSegments = 8192;

    virtual ~OdGeCurve3d();

    virtual OdGe::EntityId type() const = 0;
    bool isKindOf(OdGe::EntityId kind) const;
    /// The caller owns the copy.
    virtual OdGeCurve3d* copy() const = 0;
    std::unique_ptr<OdGeCurve3d> clone() const { return std::unique_ptr<OdGeCurve3d>(copy()); }
    virtual OdGeCurve3d& transformBy(const OdGeMatrix3d& matrix) = 0;

    virtual OdGeInterval interval() const = 0;
    virtual OdGePoint3d evalPoint(double param) const = 0;
    virtual OdGeVector3d evalDerivative(double param) const = 0;
    bool hasStartPoint(OdGePoint3d& start) const;
    bool hasEndPoint(OdGePoint3d& end) const;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;

    /// The parameter, within the interval, of the curve's point nearest to the given one.
    virtual double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return evalPoint(paramOf(point, tol));
    }
    double distanceTo(const OdGePoint3d& point) const { return closestPointTo(point).distanceTo(point); }
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return distanceTo(point) <= tol.equalPoint();
    }

    virtual double length(double fromParam, double toParam) const;
    double length() const { return length(interval().lowerBound(), interval().upperBound()); }
    /// The parameter reached by walking a length along the curve.
    double paramAtLength(double fromParam, double distance, bool forwards = true) const;

    /// Appends a polyline, both ends included, that strays from the curve by at most the deviation.
    virtual void appendSamplePoints(double fromParam, double toParam, double deviation, OdGePoint3dArray& points) const;
    /// The same over a range, or over the whole curve when that is null. Appends nothing for an unbounded one.
    void appendSamplePoints(const OdGeInterval* range, double deviation, OdGePoint3dArray& points) const;
    /// Replaces the array's content by points at equal steps of the parameter.
    void getSamplePoints(int count, OdGePoint3dArray& points) const;
    /// Empty for an unbounded curve.
    virtual OdGeExtents3d getGeomExtents() const;

    /// The points at which two curves of any kind meet. Curves that merely overlap give none.
    OdGePoint3dArray intersections(const OdGeCurve3d& other, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
    OdGeCurve3d() = default;
    OdGeCurve3d(const OdGeCurve3d&) = default;
    OdGeCurve3d& operator=(const OdGeCurve3d&) = default;

    /// Into how many equal steps the interval must be cut for each to be free of loops and sharp turns.
    virtual int simpleSpanCount() const { return 16; }
    /// Hands out the first two intersections in the manner of the `intersectWith` operations.
    bool firstIntersections(const OdGeCurve3d& other, int& count, OdGePoint3d& first, OdGePoint3d& second,
                            const OdGeTol& tol) const;

private:
    bool overlaps(const OdGeCurve3d& other, const OdGeTol& tol) const;
};
