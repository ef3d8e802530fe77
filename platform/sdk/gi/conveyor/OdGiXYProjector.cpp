/*
 * Flattens geometry with a matrix that scales z by 0, and relinks when switched.
 */
#include "sdk/gi/conveyor/OdGiXYProjector.h"

ODRX_DEFINE_MEMBERS(OdGiXYProjector, OdGiConveyorNode)

OdGiXYProjector::OdGiXYProjector()
{
    setMatrix(OdGeMatrix3d::scaling(OdGeScale3d(1.0, 1.0, 0.0)));
}

void OdGiXYProjector::enable(bool on)
{
    m_isEnabled = on;
    updateLinks();
}
