/*
 * Holds a page set-up as plain values, most of them independent of each other. Two scales are
 * stored side by side, a single standard factor and a custom ratio, and a flag tells which one
 * applies; changing one does not recompute the other. Layouts derive from this class, so each
 * layout carries its own copy of these settings.
 */
#pragma once

#include "sdk/db/OdDbObject.h"
#include "sdk/ge/OdGePoint2d.h"

/// A page set-up: the sheet, where and at what scale the drawing lies on it, and how it is plotted. Sheet sizes,
/// margins and the origin are in millimetres, before the rotation. At first it is A4 landscape at 1:1.
class OdDbPlotSettings : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbPlotSettings);

    // The unit of the paper side of the scale. Sheet size, margins and origin stay in millimetres
    // whichever unit is chosen.
    enum PlotPaperUnits
    {
        kInches = 0,
        kMillimeters = 1,
        kPixels = 2
    };
    // The values count quarter turns, so multiplying by 90 gives degrees: k270degrees is 3, and 3
    // * 90 = 270.
    enum PlotRotation
    {
        k0degrees = 0,
        k90degrees = 1,
        k180degrees = 2,
        k270degrees = 3
    };
    enum PlotType
    {
        kDisplay = 0,
        kExtents = 1,
        kLimits = 2,
        kView = 3,
        kWindow = 4,
        kLayout = 5
    };
    enum ShadePlotType
    {
        kAsDisplayed = 0,
        kWireframe = 1,
        kHidden = 2,
        kRendered = 3,
        kVisualStyle = 4,
        kRenderPreset = 5
    };

    // Sheet

    void getPlotPaperSize(double& width, double& height) const;
    // Takes the sheet as it is before rotation; turning the plot is done with setPlotRotation and
    // leaves these two numbers alone.
    void setPlotPaperSize(double width, double height);
    double getLeftMargin() const { return m_leftMargin; }
    void setLeftMargin(double value) { modify(m_leftMargin, value); }
    double getBottomMargin() const { return m_bottomMargin; }
    void setBottomMargin(double value) { modify(m_bottomMargin, value); }
    double getRightMargin() const { return m_rightMargin; }
    void setRightMargin(double value) { modify(m_rightMargin, value); }
    double getTopMargin() const { return m_topMargin; }
    void setTopMargin(double value) { modify(m_topMargin, value); }
    // The order runs from the left edge through bottom and right to top. All four are doubles, so
    // the compiler cannot notice a swapped pair.
    void setMargins(double left, double bottom, double right, double top);
    PlotRotation plotRotation() const { return m_plotRotation; }
    void setPlotRotation(PlotRotation value) { modify(m_plotRotation, value); }
    /// Where the origin of paper space lies, from the lower left corner of the printable area.
    const OdGePoint2d& plotOrigin() const { return m_plotOrigin; }
    void setPlotOrigin(const OdGePoint2d& value) { modify(m_plotOrigin, value); }
    PlotType plotType() const { return m_plotType; }
    void setPlotType(PlotType value) { modify(m_plotType, value); }

    // Scale, in paper units for each drawing unit

    PlotPaperUnits plotPaperUnits() const { return m_plotPaperUnits; }
    void setPlotPaperUnits(PlotPaperUnits value) { modify(m_plotPaperUnits, value); }
    bool useStandardScale() const { return m_useStandardScale; }
    // Switches between the two stored scales without touching either, so switching back brings the
    // earlier one into use again.
    void setUseStandardScale(bool on) { modify(m_useStandardScale, on); }
    void getStdScale(double& scale) const { scale = m_standardScale; }
    // Leaves the flag as it is: after setCustomPrintScale, a caller must also call
    // setUseStandardScale(true) for this factor to apply.
    void setStdScale(double scale) { modify(m_standardScale, scale); }
    // Gives the stored pair even while the standard scale is on, so ask useStandardScale first.
    void getCustomPrintScale(double& numerator, double& denominator) const;
    /// Also turns the standard scale off.
    void setCustomPrintScale(double numerator, double denominator);

    // Look

    const OdString& getCurrentStyleSheet() const { return m_currentStyleSheet; }
    void setCurrentStyleSheet(const OdString& value) { modify(m_currentStyleSheet, value); }
    bool showPlotStyles() const { return m_showPlotStyles; }
    void setShowPlotStyles(bool on) { modify(m_showPlotStyles, on); }
    bool printLineweights() const { return m_printLineweights; }
    void setPrintLineweights(bool on) { modify(m_printLineweights, on); }
    bool scaleLineweights() const { return m_scaleLineweights; }
    void setScaleLineweights(bool on) { modify(m_scaleLineweights, on); }
    bool plotTransparency() const { return m_plotTransparency; }
    void setPlotTransparency(bool on) { modify(m_plotTransparency, on); }
    bool plotHidden() const { return m_plotHidden; }
    void setPlotHidden(bool on) { modify(m_plotHidden, on); }
    bool drawViewportsFirst() const { return m_drawViewportsFirst; }
    void setDrawViewportsFirst(bool on) { modify(m_drawViewportsFirst, on); }
    ShadePlotType shadePlot() const { return m_shadePlot; }
    void setShadePlot(ShadePlotType value) { modify(m_shadePlot, value); }
    /// The visual style of the shade-plot type kVisualStyle.
    OdDbObjectId shadePlotId() const { return m_shadePlotId; }
    // Does not change the shade-plot type; the id counts once setShadePlot(kVisualStyle) is set as
    // well.
    void setShadePlotId(OdDbObjectId value) { modify(m_shadePlotId, value); }

private:
    double m_paperWidth = 297.0;
    double m_paperHeight = 210.0;
    double m_standardScale = 1.0;
    // Paper units over drawing units: 1 and 50 give 1 / 50 = 0.02 paper units for each drawing
    // unit. The setter accepts just positive values, so the division is defined.
    double m_scaleNumerator = 1.0;
    double m_scaleDenominator = 1.0;
    // With 7.5 on every side the default sheet has a printable area of 297 - 15 = 282 by 210 - 15
    // = 195.
    double m_leftMargin = 7.5;
    double m_bottomMargin = 7.5;
    double m_rightMargin = 7.5;
    double m_topMargin = 7.5;
    PlotRotation m_plotRotation = k0degrees;
    OdGePoint2d m_plotOrigin;
    PlotType m_plotType = kLayout;
    PlotPaperUnits m_plotPaperUnits = kMillimeters;
    OdString m_currentStyleSheet;
    ShadePlotType m_shadePlot = kAsDisplayed;
    OdDbObjectId m_shadePlotId;
    bool m_useStandardScale = true;
    bool m_showPlotStyles = false;
    bool m_printLineweights = true;
    bool m_scaleLineweights = false;
    bool m_plotTransparency = false;
    bool m_plotHidden = false;
    bool m_drawViewportsFirst = true;
};
using OdDbPlotSettingsPtr = OdSmartPtr<OdDbPlotSettings>;
