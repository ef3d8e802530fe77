#pragma once

#include "kernel/WzSettings.h"
#include "kernel/WzString.h"

#include <cstdint>

class CWzTrackerContext;
class OdDbFullSubentPath;
class OdGePoint3d;

/// A characteristic point of an entity that the cursor has snapped to, with the one or two entities that it lies on.
class CWzOsnapPoint
{
public:
    /// Mode n is bit n - 1 of an OSMODE value.
    enum OsnapMode : int
    {
        kUnset = -1,
        kBasePoint = 0, ///< No snap: the command's base point, as the origin of polar lines.
        kEnd = 1,
        kMid = 2,
        kCenter = 3,
        kNode = 4,
        kQuadrant = 5,
        kIntersection = 6,
        kInsertion = 7,
        kPerpendicular = 8,
        kTangent = 9,
        kNearest = 10,
        kQuick = 11,
        kVisualIntersection = 12,
        kExtension = 13,
        kParallel = 14,
        kSuspended = 15
    };

    virtual ~CWzOsnapPoint() = default;
    virtual CWzOsnapPoint& operator=(const CWzOsnapPoint& other)
    {
        Set(other);
        return *this;
    }

    virtual void Clear() = 0;
    /// A lone second path becomes the first.
    virtual void Set(OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& first,
                     const OdDbFullSubentPath& second) = 0;
    virtual void Set(const CWzOsnapPoint& other) = 0;
    virtual OsnapMode GetMode() const = 0;
    virtual CWzString GetModeName() const = 0;
    virtual const OdGePoint3d& GetPoint() const = 0;
    /// Empty when there is no such path.
    virtual const OdDbFullSubentPath& GetSubentPath(bool first) const = 0;
    virtual bool IsEqualTo(const CWzOsnapPoint& other, double tolerance) const = 0;

    // Sizes are in pixels, and those of marks are half their width.
    static unsigned GetOsnapDistance() { return WzSettings().osnapDistance; }
    static unsigned GetOsnapSize() { return WzSettings().osnapSize; }
    static std::uint32_t GetOsnapColor() { return WzSettings().osnapColor; }
    /// The crosses on the centres of curves that the cursor has passed over.
    static int GetCenterSize() { return 3; }
    static std::uint32_t GetCenterColor(const CWzTrackerContext* context);

protected:
    CWzOsnapPoint() = default;
    CWzOsnapPoint(const CWzOsnapPoint&) = default;
};

/// The cursor's point once it is constrained to an axis through the base point.
class CWzOrthoPoint
{
public:
    virtual ~CWzOrthoPoint() = default;
    virtual CWzOrthoPoint& operator=(const CWzOrthoPoint& other) = 0;
    virtual const OdGePoint3d& GetPoint() const = 0;

protected:
    CWzOrthoPoint() = default;
    CWzOrthoPoint(const CWzOrthoPoint&) = default;
};
