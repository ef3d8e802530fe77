#pragma once

#include "kernel/WzSettings.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/rx/OdRxObject.h"

#include <cstdint>

class CWzOsnapPoint;
class CWzView;
class OdDbCurve;
class OdGeCurve3d;

/// An imaginary curve through an acquired point, along which the cursor is tracked.
class CWzOtrackCurve
{
public:
    enum OtrackType : int
    {
        kUnset = -1,
        kOfAcquiredPoint = 1,
        kThroughBasePoint = 3
    };

    virtual ~CWzOtrackCurve() = default;

    virtual OtrackType GetOtrackType() const = 0;
    /// The acquired point that the curve was built from.
    virtual const CWzOsnapPoint& GetOsnapPoint() const = 0;
    virtual const OdGeCurve3d& GetOtrackCurve() const = 0;
    virtual OdGePoint3d GetClosestPoint(const OdGePoint3d& point, const OdGeTol& tolerance) const = 0;
    virtual bool IsInsideViewAperture(const CWzView* view, const OdGePoint3d& point, double aperture) const = 0;
    /// Replaces `point` by the intersection that is nearest to it.
    virtual bool IntersectWith(const CWzOtrackCurve* other, OdGePoint3d& point, const OdGeTol& tolerance) const = 0;
    /// The caller deletes the copy.
    virtual CWzOtrackCurve* Clone() const = 0;
    virtual double GetCursorDistance() const = 0;
    virtual void SetCursorDistance(double distance) = 0;
    /// A new entity of the curve's shape that belongs to no drawing.
    virtual OdSmartPtr<OdDbCurve> GetDbCurve() = 0;

    static std::uint32_t GetLineColor() { return WzSettings().trackingLineColor; }
};
