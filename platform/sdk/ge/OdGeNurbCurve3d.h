/*
 * Describes a B-spline curve by degree, knots, control points and optional weights. Points and
 * derivatives both come from evaluate, and the parameter range from the knots. Validity is settled
 * on construction; transformBy moves the points but keeps their number, so the flag stays true to
 * the data.
 */
#pragma once

#include "sdk/ge/OdGeCurve3d.h"

/// A B-spline, rational when it has weights. One whose knots do not fit its points is invalid, and has no samples.
class OdGeNurbCurve3d : public OdGeCurve3d
{
public:
    // Also sizes the fixed working array in evaluate, so a higher degree has to be invalid.
    static constexpr int kMaxDegree = 25;
    using OdGeCurve3d::appendSamplePoints;

    OdGeNurbCurve3d() = default;
    OdGeNurbCurve3d(int degree, OdGeDoubleArray knots, OdGePoint3dArray controlPoints, OdGeDoubleArray weights = {});
    /// With even knots, beginning and ending at the outer control points. The degree is lowered to fit their number.
    OdGeNurbCurve3d(int degree, OdGePoint3dArray controlPoints);

    bool isValid() const { return m_isValid; }
    int degree() const { return m_degree; }
    bool isRational() const { return !m_weights.isEmpty(); }
    const OdGeDoubleArray& knots() const { return m_knots; }
    const OdGeDoubleArray& weights() const { return m_weights; }
    const OdGePoint3dArray& controlPoints() const { return m_points; }
    int numControlPoints() const { return static_cast<int>(m_points.size()); }
    // The index is not checked here; it must lie from 0 to numControlPoints() - 1.
    OdGePoint3d controlPointAt(int index) const { return m_points[index]; }
    double startParam() const { return interval().lowerBound(); }
    double endParam() const { return interval().upperBound(); }
    // Evaluated, not read from the first control point, since the given knots need not make the
    // curve meet it.
    OdGePoint3d startPoint() const { return evalPoint(startParam()); }
    OdGePoint3d endPoint() const { return evalPoint(endParam()); }

    OdGe::EntityId type() const override { return OdGe::kNurbCurve3d; }
    OdGeNurbCurve3d* copy() const override { return new OdGeNurbCurve3d(*this); }
    OdGeNurbCurve3d& transformBy(const OdGeMatrix3d& matrix) override;
    OdGeInterval interval() const override;
    // Computes the derivative too and drops it.
    OdGePoint3d evalPoint(double param) const override { return evaluate(param).first; }
    OdGeVector3d evalDerivative(double param) const override { return evaluate(param).second; }
    void appendSamplePoints(double fromParam, double toParam, double deviation,
                            OdGePoint3dArray& points) const override;

private:
    int simpleSpanCount() const override;
    std::pair<OdGePoint3d, OdGeVector3d> evaluate(double param) const;

    int m_degree = 1;
    // A default curve has no points and stays invalid.
    bool m_isValid = false;
    OdGeDoubleArray m_knots;
    OdGePoint3dArray m_points;
    // Empty when every weight counts as 1.
    OdGeDoubleArray m_weights;
};
