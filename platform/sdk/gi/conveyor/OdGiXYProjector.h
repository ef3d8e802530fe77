/// The conveyor node that flattens geometry onto the plane z = 0.
#pragma once

#include "sdk/gi/OdGiConveyorNode.h"
#include "sdk/gi/conveyor/OdGiTransformGeometry.h"

class OdGiXYProjector : public OdGiConveyorNodeImpl<OdGiXYProjector, OdGiConveyorNode>, public OdGiTransformGeometry
{
public:
    ODRX_DECLARE_MEMBERS(OdGiXYProjector);
    OdGiXYProjector();

    /// Off at first.
    void enable(bool on = true);
    bool enabled() const { return m_isEnabled; }

private:
    bool isBypassed() const override { return !m_isEnabled; }
    OdGiConveyorGeometry& target() const override { return destGeometry(); }

    bool m_isEnabled = false;
};

using OdGiXYProjectorPtr = OdSmartPtr<OdGiXYProjector>;
