/*
 * Carries out the point operations that need a matrix or a plane.
 */
#include "sdk/ge/OdGePoint3d.h"

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePlane.h"

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& matrix)
{
    return *this = matrix * *this;
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlanarEnt& plane) const
{
    // Relies on the unit normal: on the XY plane (1, 2, 5) has distance 5 and lands on (1, 2, 0).
    return *this - plane.normal() * plane.signedDistanceTo(*this);
}
