#pragma once

#include "sdk/ge/OdGePoint3d.h"

class OdDbPlotSettings;

/// The corners of a layout's sheet and of its printable area, in paper-space units: four each, counter-clockwise from
/// the lower left. The printable area starts at the origin, less the plot offset.
void GetPaperProperties(const OdDbPlotSettings* settings, OdGePoint3dArray& paper, OdGePoint3dArray& printable);
