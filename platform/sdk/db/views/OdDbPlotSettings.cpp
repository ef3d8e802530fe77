/*
 * Implements the accessors that handle several values in one call.
 */
#include "sdk/db/views/OdDbPlotSettings.h"

ODDB_DEFINE_MEMBERS(OdDbPlotSettings, OdDbObject, "PLOTSETTINGS")

void OdDbPlotSettings::getPlotPaperSize(double& width, double& height) const
{
    width = m_paperWidth;
    height = m_paperHeight;
}

void OdDbPlotSettings::setPlotPaperSize(double width, double height)
{
    // One modify call serves the pair, so it must come before the plain assignment of the height.
    modify(m_paperWidth, width);
    m_paperHeight = height;
}

void OdDbPlotSettings::setMargins(double left, double bottom, double right, double top)
{
    setLeftMargin(left);
    setBottomMargin(bottom);
    setRightMargin(right);
    setTopMargin(top);
}

void OdDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const
{
    numerator = m_scaleNumerator;
    denominator = m_scaleDenominator;
}

void OdDbPlotSettings::setCustomPrintScale(double numerator, double denominator)
{
    // The negated form also refuses NaN, which would slip through a test for values at or below
    // zero.
    if (!(numerator > 0.0 && denominator > 0.0))
        throw OdError(eInvalidInput);
    setUseStandardScale(false);
    m_scaleNumerator = numerator;
    m_scaleDenominator = denominator;
}
