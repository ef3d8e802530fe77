/*
 * Fills an image from a file, a palette, another raster image or a self-drawing object. Each way
 * builds a separate QImage first and hands it to `SetQImage` only once nothing can fail any more,
 * which is why a failure leaves the old pixels in place. `SetQImage` settles the layout and
 * reports the change to the cache, where the image is registered from constructor to destructor.
 */
#include "kernel/WzRasterImage.h"

#include "kernel/WzExtendedRasterPE.h"
#include "kernel/WzRasterImageCache.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUtils.h"

#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <mutex>

ODRX_DEFINE_MEMBERS(CWzRasterImage, OdGiRasterImage)

namespace
{
constexpr int kLargestIndexedDepth = 8;

/// Before the first image exists, so that every image can be painted.
void AttachPaintingExtension()
{
    static std::once_flag attached;
    std::call_once(attached, [] {
        CWzRasterImage::desc()->addX(CWzExtendedRasterPE::desc(), CWzExtendedRasterPE::createObject());
    });
}

QImage::Format LayoutFor(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_RGB888)
        return image.format();
    if (image.depth() == 1 || image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Grayscale8)
        return CWzUtils::convertFormat(OdUInt32(image.depth()));
    return image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

/// A null image for a size or a depth that cannot be had. An indexed one runs from black to white.
QImage BlankImage(int width, int height, OdUInt32 depth)
{
    QImage image(width, height, CWzUtils::convertFormat(depth));
    if (!image.isNull() && depth <= kLargestIndexedDepth)
    {
        const int count = 1 << depth;
        image.setColorCount(count);
        for (int index = 0; index < count; ++index)
        {
            // The ramp ends exactly at 255: one bit gives 0 and 255, and eight bits give each
            // index its own value as grey.
            const int grey = index * 255 / (count - 1);
            image.setColor(index, qRgb(grey, grey, grey));
        }
    }
    image.fill(0U);
    return image;
}
} // namespace

OdSmartPtr<CWzRasterImage> CWzSystemServices::CreateRasterImage() const
{
    return CWzRasterImage::createObject();
}

CWzRasterImage::CWzRasterImage()
{
    AttachPaintingExtension();
    if (CWzRasterImageCache* cache = GetWzRasterImageCache())
        cache->AddDrawable(CacheKey());
}

CWzRasterImage::~CWzRasterImage()
{
    // The cache knows images by address alone, and a later image may be given this same address,
    // so the entry must not outlive the object.
    if (CWzRasterImageCache* cache = GetWzRasterImageCache())
        cache->RemoveDrawable(CacheKey());
}

void CWzRasterImage::ReportChange() const
{
    if (CWzRasterImageCache* cache = GetWzRasterImageCache())
        cache->InvalidateDrawable(CacheKey());
}

void CWzRasterImage::SetQImage(const QImage& image)
{
    // Nothing can have been made from an image that had no pixels.
    if (!m_image.isNull())
        ReportChange();
    m_image = image.convertToFormat(LayoutFor(image));
}

bool CWzRasterImage::Load(const CWzString& path)
{
    const QImage image = path.isEmpty() ? QImage() : QImage(path.toQString());
    if (image.isNull())
        return false;
    SetQImage(image);
    return true;
}

bool CWzRasterImage::Create(int width, int height, int bitsPerPixel, const std::uint32_t* palette)
{
    QImage image = BlankImage(width, height, OdUInt32(bitsPerPixel));
    if (image.isNull())
        return false;
    // The palette needs as many entries as the image has colours, 2 for one bit or 256 for eight.
    // Without one the grey ramp stays, and a layout with no colour table skips the loop.
    for (int index = 0; palette && index < image.colorCount(); ++index)
        image.setColor(index, toQRgb(palette[index]));
    SetQImage(image);
    return true;
}

bool CWzRasterImage::CopyFrom(const OdGiRasterImage& source)
{
    QImage image = BlankImage(int(source.pixelWidth()), int(source.pixelHeight()), source.colorDepth());
    if (image.isNull())
        return false;
    // Row by row, because a QImage pads each of its scan lines to a multiple of four bytes.
    for (int row = 0; row < image.height(); ++row)
        source.scanLines(image.scanLine(row), OdUInt32(row));

    std::vector<OdUInt8> palette(source.paletteDataSize());
    if (!palette.empty())
        source.paletteData(palette.data());
    // The shorter table decides: a palette of 64 bytes sets 16 colours, and the other 240 of a
    // 256-colour image stay grey.
    const int colors = std::min(image.colorCount(), int(palette.size() / sizeof(QRgb)));
    for (int index = 0; index < colors; ++index)
        image.setColor(index, qFromLittleEndian<QRgb>(&palette[index * sizeof(QRgb)]));
    SetQImage(image);
    return true;
}

bool CWzRasterImage::RenderOwnerDrawn(int width, int height, const OdGiSelfGdiDrawable* drawable,
                                      const QRect& placement, const OdGiCommonDraw* pass)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull() || !drawable)
        return false;
    image.fill(Qt::white);
    // The painter lives only as long as this statement, so it has let go of the image before
    // `SetQImage` takes it.
    if (QPainter painter(&image); !drawable->draw(pass, painter, placement))
        return false;
    SetQImage(image);
    return true;
}

void CWzRasterImage::scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 count) const
{
    // Compared by subtraction because the sum could wrap: row 8 plus a count of 4294967295 is 7,
    // which would pass for an image of 10 rows.
    if (firstRow > pixelHeight() || count > pixelHeight() - firstRow)
        throw OdError_InvalidIndex();
    for (OdUInt32 row = firstRow; row < firstRow + count; ++row)
        bytes = std::copy_n(m_image.constScanLine(int(row)), scanLineSize(), bytes);
}

void CWzRasterImage::paletteData(OdUInt8* bytes) const
{
    // Four bytes a colour, in the byte order that `CopyFrom` reads; the buffer must hold
    // `paletteDataSize()` bytes.
    for (int index = 0; index < m_image.colorCount(); ++index)
        qToLittleEndian<QRgb>(m_image.color(index), bytes + index * sizeof(QRgb));
}
