#pragma once

#include "sdk/ge/OdGeConicArc3d.h"

/// A circle or a piece of one, counter-clockwise about its normal, with angles counted from its reference vector.
class OdGeCircArc3d : public OdGeConicArc3d
{
public:
    using OdGeCurve3d::length;

    OdGeCircArc3d() = default;
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) { set(center, normal, radius); }
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                  double startAngle = 0, double endAngle = Oda2PI)
    {
        set(center, normal, refVec, radius, startAngle, endAngle);
    }
    OdGeCircArc3d(const OdGePoint3d& start, const OdGePoint3d& through, const OdGePoint3d& end)
    {
        set(start, through, end);
    }

    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
    {
        return set(center, normal, normal.perpVector(), radius);
    }
    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                       double startAngle = 0, double endAngle = Oda2PI);
    /// For points in line see EnableGeProtection.
    OdGeCircArc3d& set(const OdGePoint3d& start, const OdGePoint3d& through, const OdGePoint3d& end);
    /// False, and unchanged, for points in line.
    bool trySet(const OdGePoint3d& start, const OdGePoint3d& through, const OdGePoint3d& end);
    /// The arc of a polyline segment. The bulge, the tangent of a quarter of the sweep, must not be 0; a negative
    /// one gives an arc about the opposite normal.
    static OdGeCircArc3d fromBulge(const OdGePoint3d& start, const OdGePoint3d& end, double bulge,
                                   const OdGeVector3d& normal = OdGeVector3d::kZAxis);

    const OdGeVector3d& refVec() const { return m_xAxis; }
    double radius() const { return m_xRadius; }
    void setRadius(double radius) { m_xRadius = m_yRadius = radius; }

    OdGe::EntityId type() const override { return OdGe::kCircArc3d; }
    OdGeCircArc3d* copy() const override { return new OdGeCircArc3d(*this); }
    /// For matrices that keep the circle round; use an OdGeEllipArc3d for others.
    OdGeCircArc3d& transformBy(const OdGeMatrix3d& matrix) override;
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    double length(double fromParam, double toParam) const override { return std::abs(toParam - fromParam) * radius(); }
};
