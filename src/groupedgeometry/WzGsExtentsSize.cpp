/*
 * Measures a box by its diagonal, substituting the point tolerance for near-zero lengths.
 */
#include "groupedgeometry/WzGsExtentsSize.h"

#include "sdk/ge/OdGeExtents3d.h"

double wzExtentsSize(const OdGeExtents3d& extents)
{
    const double length = extents.diagonal().length();
    return length <= kWzZeroLength ? OdGeContext::gTol.equalPoint() : length;
}
