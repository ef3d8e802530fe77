#pragma once

#include "sdk/rx/OdRxObject.h"

class OdGeExtents3d;
class OdGsModel;

/// What a drawable knows of the graphics kept for it: the target of its `gsNode` link.
class OdGsCache : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdGsCache);

    virtual OdGsModel* model() const = 0;
    /// Called by the drawable when it dies.
    virtual void setDrawableNull() = 0;
    /// False when no extents are known.
    virtual bool extents(OdGeExtents3d& extents) const = 0;
};
