/// Pictures that pass through the vectorizer whole: raster images, and objects that paint themselves.
#pragma once

#include "sdk/rx/OdRxObject.h"

class OdGiCommonDraw;
class QPainter;
class QRect;

/// Read access to pixels, top row first.
class OdGiRasterImage : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdGiRasterImage);

    virtual OdUInt32 pixelWidth() const = 0;
    virtual OdUInt32 pixelHeight() const = 0;
    /// Bits for each pixel: 1, 8, 24 or 32.
    virtual OdUInt32 colorDepth() const = 0;
    /// The bytes of one row, without padding.
    OdUInt32 scanLineSize() const { return OdUInt32((OdUInt64(pixelWidth()) * colorDepth() + 7) / 8); }
    /// Copies `count` rows of `scanLineSize` bytes each.
    virtual void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 count = 1) const = 0;

    /// In bytes; each entry has four: blue, green, red and alpha.
    virtual OdUInt32 paletteDataSize() const = 0;
    virtual void paletteData(OdUInt8* bytes) const = 0;
};

using OdGiRasterImagePtr = OdSmartPtr<OdGiRasterImage>;

/// Embedded content that only its owner can paint.
class OdGiSelfGdiDrawable
{
public:
    virtual ~OdGiSelfGdiDrawable() = default;

    /// Paints the whole object into `placement`, and tells whether there was anything to paint. `pass` may be null.
    virtual bool draw(const OdGiCommonDraw* pass, QPainter& painter, const QRect& placement) const = 0;
};

/// A recorded picture of the operating system. Nothing here can play one, so it is drawn as its frame.
class OdGiMetafile
{
};
