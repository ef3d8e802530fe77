#pragma once

#include "sdk/gi/OdGiRasterImage.h"

#include <QImage>

class CWzString;
class OdGiCommonDraw;

/// A raster image held as a QImage, top row first, in one of four layouts: one bit with the most significant first,
/// 8-bit indexed, 24-bit RGB or 32-bit ARGB. It answers `CWzExtendedRasterPE`, and tells the raster image cache
/// when it is made, changed and destroyed, so that its textures last exactly as long as its pixels.
class CWzRasterImage : public OdGiRasterImage
{
public:
    ODRX_DECLARE_MEMBERS(CWzRasterImage);

    CWzRasterImage();
    ~CWzRasterImage() override;

    const QImage& GetQImage() const { return m_image; }

    // Each of these replaces the pixels; those that can fail answer false and then change nothing.
    /// Converts the image when it is in none of the four layouts.
    void SetQImage(const QImage& image);
    bool Load(const CWzString& path);
    /// Cleared to 0. An indexed image takes its colours from a palette of colour words, which may be null.
    bool Create(int width, int height, int bitsPerPixel, const std::uint32_t* palette);
    /// Copies the pixels and the palette of an image of any class.
    bool CopyFrom(const OdGiRasterImage& source);
    /// Lets a self-drawing object paint itself at `placement` on a white image of the given size.
    bool RenderOwnerDrawn(int width, int height, const OdGiSelfGdiDrawable* drawable, const QRect& placement,
                          const OdGiCommonDraw* pass);

    /// An entity that showed the image was erased, so its textures may go.
    void OnReferenceErased() { ReportChange(); }

    OdUInt32 pixelWidth() const override { return OdUInt32(m_image.width()); }
    OdUInt32 pixelHeight() const override { return OdUInt32(m_image.height()); }
    OdUInt32 colorDepth() const override { return OdUInt32(m_image.depth()); }
    /// Throws OdError_InvalidIndex for rows that the image does not have.
    void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 count = 1) const override;
    OdUInt32 paletteDataSize() const override { return OdUInt32(m_image.colorCount() * sizeof(QRgb)); }
    void paletteData(OdUInt8* bytes) const override;

private:
    const OdGiRasterImage* CacheKey() const { return this; }
    void ReportChange() const;

    QImage m_image;
};

using CWzRasterImagePtr = OdSmartPtr<CWzRasterImage>;
