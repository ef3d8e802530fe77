#pragma once

#include "sdk/gs/OdAbstractViewPE.h"

/// The abstract view of the objects of a database, with the drafting settings that only they have.
class OdDbAbstractViewportData : public OdAbstractViewPE
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAbstractViewportData);

    using OdAbstractViewPE::plotExtents;

    /// VIEWRES: how finely curves are tessellated, in percent of what the screen can show.
    virtual std::uint16_t circleSides(const OdRxObject* viewport) const = 0;
    virtual bool isSnapOn(const OdRxObject* viewport) const = 0;
    virtual OdGePoint2d snapBase(const OdRxObject* viewport) const = 0;
    virtual OdGeVector2d snapIncrement(const OdRxObject* viewport) const = 0;
    virtual double snapAngle(const OdRxObject* viewport) const = 0;
    virtual bool isUcsIconVisible(const OdRxObject* viewport) const = 0;
    virtual bool isUcsIconAtOrigin(const OdRxObject* viewport) const = 0;

    virtual bool plotExtents(const OdRxObject* viewport, OdGeBoundBlock3d& extents) const
    {
        return plotExtents(viewport, extents, false, true);
    }
};

using OdDbAbstractViewportDataPtr = OdSmartPtr<OdDbAbstractViewportData>;

/// How one viewport is to be shaded in a plot, gathered from the viewport and its layout.
class OdDbAbstractPlotData : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAbstractPlotData);

    enum ShadePlotType
    {
        kAsDisplayed = 0,
        kWireframe = 1,
        kHidden = 2,
        kRendered = 3,
        kVisualStyle = 4,
        kRenderPreset = 5
    };

    virtual bool plotTransparency() const = 0;
    virtual bool plotHidden() const = 0;
    virtual ShadePlotType shadePlot() const = 0;
    /// The visual style of `kVisualStyle`.
    virtual OdDbObjectId shadePlotId() const = 0;
};

using OdDbAbstractPlotDataPtr = OdSmartPtr<OdDbAbstractPlotData>;
