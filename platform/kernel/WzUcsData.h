#pragma once

#include "sdk/ge/OdGePoint3d.h"

/// A user coordinate system that stands in for the viewport's during a command.
struct CWzUcsData
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    bool isSet = false;
};
