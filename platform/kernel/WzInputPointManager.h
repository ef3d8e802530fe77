#pragma once

#include "sdk/ge/OdGePoint3d.h"
#include "sdk/rx/OdRxObject.h"

/// Turns a document's input events into the points that its commands work with. Its owner deletes it.
class CWzInputPointManager : public OdRxObject
{
public:
    /// The cursor's position in world coordinates, before any snapping.
    virtual const OdGePoint3d& GetPrimaryPoint() const = 0;
};
