/// The kinds of tracking curve. They are plain values; a clone does not keep the cursor distance.
#pragma once

#include "input/snap/WzOsnapPointImpl.h"
#include "kernel/WzOtrackCurve.h"
#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeEllipArc3d.h"

#include <limits>

class WZRENDER_EXPORT CWzOtrackCurveBaseImpl : public CWzOtrackCurve
{
public:
    const CWzOsnapPoint& GetOsnapPoint() const override { return m_acquiredPoint; }
    OdGePoint3d GetClosestPoint(const OdGePoint3d& point, const OdGeTol& tolerance) const override
    {
        return GetOtrackCurve().closestPointTo(point, tolerance);
    }
    double GetCursorDistance() const override { return m_cursorDistance; }
    void SetCursorDistance(double distance) override { m_cursorDistance = distance; }

protected:
    CWzOtrackCurveBaseImpl() = default;
    explicit CWzOtrackCurveBaseImpl(const CWzOsnapPoint& acquired) : m_acquiredPoint(acquired) {}

private:
    CWzOsnapPointImpl m_acquiredPoint;
    double m_cursorDistance = std::numeric_limits<double>::max();
};

/// An infinite line. It intersects lines and circles.
class WZRENDER_EXPORT CWzOtrackLineImpl : public CWzOtrackCurveBaseImpl
{
public:
    CWzOtrackLineImpl() = default;
    CWzOtrackLineImpl(OtrackType type, const OdGeLine3d& line, const CWzOsnapPoint& acquired);
    /// The line that carries the segment.
    CWzOtrackLineImpl(OtrackType type, const OdGeLineSeg3d& segment, const CWzOsnapPoint& acquired);

    OtrackType GetOtrackType() const override { return m_type; }
    const OdGeLine3d& GetOtrackCurve() const override { return m_line; }
    bool IsInsideViewAperture(const CWzView* view, const OdGePoint3d& point, double aperture) const override;
    bool IntersectWith(const CWzOtrackCurve* other, OdGePoint3d& point, const OdGeTol& tolerance) const override;
    CWzOtrackCurve* Clone() const override;
    OdSmartPtr<OdDbCurve> GetDbCurve() override;

private:
    OtrackType m_type = kUnset;
    OdGeLine3d m_line;
};

/// A line that counts only on one side of its acquired point for the aperture and for its own intersections. Its
/// clone is a plain line.
class WZRENDER_EXPORT CWzOtrackPolarLineImpl : public CWzOtrackLineImpl
{
public:
    CWzOtrackPolarLineImpl(OtrackType type, const OdGeLine3d& line, const CWzOsnapPoint& acquired)
        : CWzOtrackLineImpl(type, line, acquired)
    {
    }

    bool IsInsideViewAperture(const CWzView* view, const OdGePoint3d& point, double aperture) const override;
    bool IntersectWith(const CWzOtrackCurve* other, OdGePoint3d& point, const OdGeTol& tolerance) const override;
};

/// The whole circle of an acquired arc. It intersects lines and circles.
class WZRENDER_EXPORT CWzOtrackCircArcImpl : public CWzOtrackCurveBaseImpl
{
public:
    CWzOtrackCircArcImpl() = default;
    CWzOtrackCircArcImpl(const OdGeCircArc3d& arc, const CWzOsnapPoint& acquired);

    const OdGeCircArc3d& GetOriginalArc() const { return m_arc; }

    OtrackType GetOtrackType() const override { return kOfAcquiredPoint; }
    const OdGeCircArc3d& GetOtrackCurve() const override { return m_circle; }
    bool IsInsideViewAperture(const CWzView* view, const OdGePoint3d& point, double aperture) const override;
    bool IntersectWith(const CWzOtrackCurve* other, OdGePoint3d& point, const OdGeTol& tolerance) const override;
    CWzOtrackCurve* Clone() const override;
    OdSmartPtr<OdDbCurve> GetDbCurve() override;

private:
    OdGeCircArc3d m_arc;
    OdGeCircArc3d m_circle;
};

/// An elliptical arc, not extended. It intersects lines only.
class WZRENDER_EXPORT CWzOtrackEllipArcImpl : public CWzOtrackCurveBaseImpl
{
public:
    CWzOtrackEllipArcImpl() = default;
    CWzOtrackEllipArcImpl(const OdGeEllipArc3d& arc, const CWzOsnapPoint& acquired);

    OtrackType GetOtrackType() const override { return kOfAcquiredPoint; }
    const OdGeEllipArc3d& GetOtrackCurve() const override { return m_arc; }
    bool IsInsideViewAperture(const CWzView* view, const OdGePoint3d& point, double aperture) const override;
    bool IntersectWith(const CWzOtrackCurve* other, OdGePoint3d& point, const OdGeTol& tolerance) const override;
    CWzOtrackCurve* Clone() const override;
    OdSmartPtr<OdDbCurve> GetDbCurve() override;

private:
    OdGeEllipArc3d m_arc;
};

/// Null for a tracking curve that is not straight.
inline const OdGeLinearEnt3d* wzLineOf(const CWzOtrackCurve& curve)
{
    return dynamic_cast<const OdGeLinearEnt3d*>(&curve.GetOtrackCurve());
}
