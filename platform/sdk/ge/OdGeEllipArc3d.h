#pragma once

#include "sdk/ge/OdGeConicArc3d.h"

class OdGeCircArc3d;

/// An ellipse or a piece of one. The axes are of unit length, and the radii separate.
class OdGeEllipArc3d : public OdGeConicArc3d
{
public:
    OdGeEllipArc3d() = default;
    OdGeEllipArc3d(const OdGeCircArc3d& arc);
    OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle = 0, double endAngle = Oda2PI)
    {
        set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
    }

    /// Axes that are not at right angles count as conjugate diameters, and are replaced by the principal ones.
    OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                        double majorRadius, double minorRadius, double startAngle = 0, double endAngle = Oda2PI);
    OdGeEllipArc3d& set(const OdGeCircArc3d& arc) { return *this = arc; }

    const OdGeVector3d& majorAxis() const { return m_xAxis; }
    const OdGeVector3d& minorAxis() const { return m_yAxis; }
    double majorRadius() const { return m_xRadius; }
    double minorRadius() const { return m_yRadius; }
    bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const
    {
        return OdEqual(m_xRadius, m_yRadius, tol.equalPoint());
    }

    OdGe::EntityId type() const override { return OdGe::kEllipArc3d; }
    OdGeEllipArc3d* copy() const override { return new OdGeEllipArc3d(*this); }
    /// Exact for every affine matrix.
    OdGeEllipArc3d& transformBy(const OdGeMatrix3d& matrix) override;
};
