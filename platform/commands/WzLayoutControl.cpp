/*
 * Copies the plot settings of a layout into an object of the caller, value by value through the
 * setters, so nothing but what is listed here changes in the target.
 */
#include "commands/WzLayoutControl.h"

#include "sdk/db/views/OdDbLayout.h"

namespace
{
void CopySheet(const OdDbPlotSettings& from, OdDbPlotSettings& to)
{
    double width = 0.0;
    double height = 0.0;
    from.getPlotPaperSize(width, height);
    to.setPlotPaperSize(width, height);
    to.setMargins(from.getLeftMargin(), from.getBottomMargin(), from.getRightMargin(), from.getTopMargin());
    to.setPlotRotation(from.plotRotation());
    to.setPlotOrigin(from.plotOrigin());
    to.setPlotType(from.plotType());
}

// Both the custom and the standard scale are copied, along with the flag that chooses between
// them, so the target can switch over and still find the layout's values.
void CopyScale(const OdDbPlotSettings& from, OdDbPlotSettings& to)
{
    double numerator = 1.0;
    double denominator = 1.0;
    from.getCustomPrintScale(numerator, denominator);
    to.setCustomPrintScale(numerator, denominator);
    double standard = 1.0;
    from.getStdScale(standard);
    to.setStdScale(standard);
    to.setUseStandardScale(from.useStandardScale());
    to.setPlotPaperUnits(from.plotPaperUnits());
}
} // namespace

bool CWzLayoutControl::LayoutSettings(const OdDbObjectId& layoutId, OdDbPlotSettings* settings)
{
    const OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
    // Both checks come before the first setter, so a failure leaves the target as it was.
    if (!layout || !settings)
        return false;
    CopySheet(*layout, *settings);
    CopyScale(*layout, *settings);
    settings->setCurrentStyleSheet(layout->getCurrentStyleSheet());
    settings->setShowPlotStyles(layout->showPlotStyles());
    return true;
}
