/*
 * Holds the settings of three kinds of background: one plain colour, a gradient of up to three
 * colours, or an image. The base class carries no data of its own, so code that holds a background
 * must find out its concrete class before it can read any setting. Setters pass their value
 * through modify without checking its range, and nothing here draws or opens an image.
 */
#pragma once

#include "sdk/db/OdCmColor.h"
#include "sdk/db/OdDbObject.h"

/// What a shaded view shows behind the drawing. A view names it by id, so it is added to the database first.
class OdDbBackground : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbBackground);
};

class OdDbSolidBackground : public OdDbBackground
{
public:
    ODRX_DECLARE_MEMBERS(OdDbSolidBackground);

    OdCmEntityColor colorSolid() const { return m_colorSolid; }
    void setColorSolid(OdCmEntityColor value) { modify(m_colorSolid, value); }

private:
    OdCmEntityColor m_colorSolid{0, 0, 0};
};
using OdDbSolidBackgroundPtr = OdSmartPtr<OdDbSolidBackground>;

class OdDbGradientBackground : public OdDbBackground
{
public:
    ODRX_DECLARE_MEMBERS(OdDbGradientBackground);

    OdCmEntityColor colorTop() const { return m_colorTop; }
    void setColorTop(OdCmEntityColor value) { modify(m_colorTop, value); }
    OdCmEntityColor colorMiddle() const { return m_colorMiddle; }
    void setColorMiddle(OdCmEntityColor value) { modify(m_colorMiddle, value); }
    OdCmEntityColor colorBottom() const { return m_colorBottom; }
    void setColorBottom(OdCmEntityColor value) { modify(m_colorBottom, value); }
    /// The share of the middle colour; 0 leaves it out.
    double height() const { return m_height; }
    void setHeight(double value) { modify(m_height, value); }
    /// In degrees.
    double rotation() const { return m_rotation; }
    void setRotation(double value) { modify(m_rotation, value); }

private:
    OdCmEntityColor m_colorTop{0, 0, 0};
    OdCmEntityColor m_colorMiddle{0, 0, 0};
    OdCmEntityColor m_colorBottom{0, 0, 0};
    // At the default of 0 the middle colour has no share, so a new gradient uses the top and
    // bottom colours alone until a height is set.
    double m_height = 0.0;
    double m_rotation = 0.0;
};
using OdDbGradientBackgroundPtr = OdSmartPtr<OdDbGradientBackground>;

class OdDbImageBackground : public OdDbBackground
{
public:
    ODRX_DECLARE_MEMBERS(OdDbImageBackground);

    const OdString& imageFilename() const { return m_imageFilename; }
    void setImageFilename(const OdString& value) { modify(m_imageFilename, value); }
    bool fitToScreen() const { return m_fitToScreen; }
    // Independent of tiling: turning one flag on does not clear the other, so a caller that wants
    // just one of them must set both.
    void setFitToScreen(bool on) { modify(m_fitToScreen, on); }
    bool useTiling() const { return m_useTiling; }
    void setUseTiling(bool on) { modify(m_useTiling, on); }
    /// From the middle of the view, in pixels.
    double xOffset() const { return m_xOffset; }
    void setXOffset(double value) { modify(m_xOffset, value); }
    double yOffset() const { return m_yOffset; }
    void setYOffset(double value) { modify(m_yOffset, value); }
    double xScale() const { return m_xScale; }
    // The two scales are stored separately, so an image keeps its proportions if both are changed
    // by the same factor.
    void setXScale(double value) { modify(m_xScale, value); }
    double yScale() const { return m_yScale; }
    void setYScale(double value) { modify(m_yScale, value); }

private:
    // Kept as text and empty at first; setting it does not test whether such a file exists.
    OdString m_imageFilename;
    double m_xOffset = 0.0;
    double m_yOffset = 0.0;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    bool m_fitToScreen = false;
    bool m_useTiling = false;
};
using OdDbImageBackgroundPtr = OdSmartPtr<OdDbImageBackground>;
