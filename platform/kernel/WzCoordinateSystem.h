#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/ge/OdGePoint3d.h"

#include <stack>

/// A user coordinate system, with all that is needed to put it back in force.
struct CWzCoordinateSystem
{
    bool operator==(const CWzCoordinateSystem&) const = default;

    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    double elevation = 0;
    OdDbObjectId namedUcsId;                               ///< When it was set by name.
    OdDb::OrthographicView orthoUcs = OdDb::kNonOrthoView; ///< When it was set as a face of the world system.
};

using CWzCoordinateSystemStack = std::stack<CWzCoordinateSystem>;
