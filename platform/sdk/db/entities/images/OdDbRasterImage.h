#pragma once

#include "sdk/db/entities/images/OdDbPictureFrame.h"
#include "sdk/db/entities/images/OdDbRasterImageDef.h"

/// Places the picture of an image definition. Without a picture it shows its frame.
class OdDbRasterImage : public OdDbPictureFrame
{
public:
    ODRX_DECLARE_MEMBERS(OdDbRasterImage);

    OdDbObjectId imageDefId() const { return m_definitionId; }
    void setImageDefId(OdDbObjectId id);

    /// In pixels from the centre of the top left one, y downwards. Two points are a rectangle; none show all.
    void setClipBoundary(const OdGePoint2dArray& boundary) { modify(m_clipBoundary, boundary); }
    /// Whether the picture's transparent pixels let the drawing show through.
    void setTransparent(bool transparent) { modify(m_transparent, transparent); }
    /// These three run from 0 to 100.
    void setBrightness(double brightness) { modify(m_brightness, brightness); }
    void setContrast(double contrast) { modify(m_contrast, contrast); }
    void setFade(double fade) { modify(m_fade, fade); }

protected:
    OdGePoint3dArray outline() const override;
    void subAppended() override;
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    void subViewportDraw(OdGiViewportDraw* draw) const override;

private:
    static constexpr double kNeutral = 50.0;

    /// Null unless there is one with pixels.
    OdGiRasterImagePtr picture() const;
    void linkToDefinition(bool link);

    OdDbObjectId m_definitionId;
    OdDbObjectId m_reactorId;
    OdGePoint2dArray m_clipBoundary;
    double m_brightness = kNeutral;
    double m_contrast = kNeutral;
    double m_fade = 0.0;
    bool m_transparent = false;
};
using OdDbRasterImagePtr = OdSmartPtr<OdDbRasterImage>;
