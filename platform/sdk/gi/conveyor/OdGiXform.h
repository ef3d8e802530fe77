/// The conveyor node that applies one matrix.
#pragma once

#include "sdk/gi/OdGiConveyorNode.h"

/// `createObject` gives the SDK's own implementation, which starts with the identity.
class OdGiXform : public OdGiConveyorNode
{
public:
    ODRX_DECLARE_MEMBERS(OdGiXform);

    virtual void setTransform(const OdGeMatrix3d& matrix) = 0;
    virtual void transform(OdGeMatrix3d& matrix) const = 0;
};

using OdGiXformPtr = OdSmartPtr<OdGiXform>;
