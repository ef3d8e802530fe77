#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/ge/OdGePoint3d.h"

class CWzSelectionSet;

/// Lets the host note the selections made in a document, as a macro recorder would.
class CWzSelectionRecorder
{
public:
    enum Operation
    {
        kPoint = 0,
        kBox = 1,
        kWindow = 2,
        kCrossingWindow = 3,
        kPolygon = 4,
        kCrossingPolygon = 5,
        kFence = 6,
        kAll = 7,
        kLast = 8,
        kGroup = 9,
        kPrevious = 10,
    };

    virtual ~CWzSelectionRecorder() = default;

    virtual bool IsActive() const = 0;
    /// The points are the user's own; the group is null for every operation but `kGroup`.
    virtual void Record(CWzSelectionSet* set, Operation operation, const OdGePoint3dArray& points,
                        const OdDbObjectId& groupId) = 0;
};
