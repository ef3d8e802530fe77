#pragma once

#include "kernel/WzSettings.h"
#include "sdk/ge/OdGePoint3d.h"

#include <cstdint>

/// The point that object tracking offers: on the tracking curve nearest to the cursor, or where two of them cross.
class CWzOtrackPoint
{
public:
    enum OtrackType : int
    {
        kUnset = -1,
        kOnOneCurve = 1,
        kFromSeveralCurves = 2
    };

    virtual ~CWzOtrackPoint() = default;
    virtual CWzOtrackPoint& operator=(const CWzOtrackPoint& other)
    {
        Set(other);
        return *this;
    }

    virtual void Set(OtrackType type, OdGePoint3d point) = 0;
    virtual void Set(const CWzOtrackPoint& other) = 0;
    virtual OtrackType GetOtrackType() const = 0;
    virtual const OdGePoint3d& GetPoint() const = 0;

    /// Half the width, in pixels, of the cross on the tracking point, or else of those on the acquired points.
    static int GetOtrackLinesCrossSize(bool onTrackingPoint) { return onTrackingPoint ? 4 : 3; }
    static std::uint32_t GetOtrackLinesCrossColor(bool onTrackingPoint)
    {
        return onTrackingPoint ? WzSettings().trackingLineColor : GetOtrackBasePointCrossColor();
    }
    static std::uint32_t GetOtrackBasePointCrossColor() { return WzSettings().osnapColor; }

protected:
    CWzOtrackPoint() = default;
    CWzOtrackPoint(const CWzOtrackPoint&) = default;
};
