#pragma once

class OdDbObjectId;
class OdDbPlotSettings;

/// Access to layouts for those who only show them.
class CWzLayoutControl
{
public:
    /// Copies a layout's sheet, scale and plot styles; false, and nothing is copied, when the id names no layout.
    static bool LayoutSettings(const OdDbObjectId& layoutId, OdDbPlotSettings* settings);
};
