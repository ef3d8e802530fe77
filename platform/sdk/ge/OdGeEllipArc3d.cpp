/*
 * Keeps an ellipse in terms of perpendicular axes, whatever pair it is given. Transforming maps
 * both scaled axes and passes them through the same setter, which restores the right angle that a
 * shear or uneven scaling may destroy.
 */
#include "sdk/ge/OdGeEllipArc3d.h"

#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeMatrix3d.h"

OdGeEllipArc3d::OdGeEllipArc3d(const OdGeCircArc3d& arc) : OdGeConicArc3d(arc) {}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle)
{
    OdGeVector3d major = majorAxis.normal() * majorRadius;
    OdGeVector3d minor = minorAxis.normal() * minorRadius;
    double shift = 0;
    if (OdNonZero(major.normal().dotProduct(minor.normal())))
    {
        // Finds the turn that makes the two vectors perpendicular while tracing the same ellipse.
        // Equal lengths at 60° give an eighth of a turn.
        shift = std::atan2(2 * major.dotProduct(minor), major.lengthSqrd() - minor.lengthSqrd()) / 2;
        const OdGeVector3d principal = major * std::cos(shift) + minor * std::sin(shift);
        minor = minor * std::cos(shift) - major * std::sin(shift);
        major = principal;
    }

    m_center = center;
    m_xRadius = major.normalizeGetLength();
    m_yRadius = minor.normalizeGetLength();
    // An ellipse seen edge-on has lost an axis, but still needs a plane.
    m_xAxis = m_xRadius > 0 ? major : minor.perpVector();
    // A nearly vanished minor axis may have a direction spoilt by rounding, so it must pass a
    // perpendicularity test before use.
    m_yAxis =
        m_yRadius > 0 && m_xAxis.isPerpendicularTo(minor, std::sqrt(OdGeTol::kDefault)) ? minor : m_xAxis.perpVector();
    // Subtracting the turn keeps each end at its place in space.
    setAngles(startAngle - shift, endAngle - shift);
    return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::transformBy(const OdGeMatrix3d& matrix)
{
    const OdGeVector3d major = matrix * (m_xAxis * m_xRadius);
    const OdGeVector3d minor = matrix * (m_yAxis * m_yRadius);
    return set(matrix * m_center, major, minor, major.length(), minor.length(), m_startAngle, m_endAngle);
}
