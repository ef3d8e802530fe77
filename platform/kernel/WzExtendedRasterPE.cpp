#include "kernel/WzExtendedRasterPE.h"

#include "kernel/WzGeomUtils.h"
#include "kernel/WzImageAdjustment.h"
#include "kernel/WzRasterImage.h"
#include "sdk/ge/OdGeExtents3d.h"

#include <QPainter>

ODRX_DEFINE_MEMBERS(CWzExtendedRasterPE, OdRxObject)

namespace
{
/// The pixels of a part of the image in the colours in which they are to be seen.
QImage PreparedPart(const QImage& image, const QRect& part, const CWzRasterDrawData& data)
{
    QImage pixels = part == image.rect() ? image : image.copy(part);
    CWzImageAdjustment adjustment{data.brightness, data.contrast, data.fade, data.background.rgb()};
    if (pixels.depth() == 1)
    {
        // A one-bit image is drawn in the entity's colour, which only fading changes.
        pixels.setColorTable({data.background.rgba(), data.foreground.rgba()});
        adjustment.brightness = adjustment.contrast = CWzImageAdjustment::kNeutral;
    }
    if (!adjustment.IsNeutral())
        adjustment.Apply(pixels);
    return pixels;
}

/// An opaque background lies behind the pixels as one picture with them, so that a painter's opacity applies to the
/// pair once.
QImage OverBackground(QImage pixels, const QColor& background)
{
    if (!pixels.hasAlphaChannel() || background.alpha() == 0)
        return pixels;
    QImage flat(pixels.size(), QImage::Format_RGB32);
    flat.fill(background);
    QPainter(&flat).drawImage(0, 0, pixels);
    return flat;
}

QTransform OnPixelPlane(const OdGeMatrix3d& m)
{
    return {m(0, 0), m(1, 0), m(3, 0), m(0, 1), m(1, 1), m(3, 1), m(0, 3), m(1, 3), m(3, 3)};
}

/// The extent of a paint device in the pixels that a painter's combined transform maps to. Those are the device's
/// own: an image and a pixmap count them, while a widget counts the desktop's, of which a dense screen has several to
/// each of its own.
QSizeF PixelsOf(const QPaintDevice& device)
{
    const bool countsOwnPixels = device.devType() == QInternal::Image || device.devType() == QInternal::Pixmap;
    return QSizeF(device.width(), device.height()) * (countsOwnPixels ? 1.0 : device.devicePixelRatioF());
}

/// The part of the source that can land on the paint device, so that zooming in does not prepare the whole image.
QRectF VisiblePart(const QRectF& source, const QPainter& painter)
{
    const QTransform toDevice = painter.combinedTransform();
    const QRectF device(QPointF(), PixelsOf(*painter.device()));
    if (!toDevice.isAffine() || device.isEmpty() || painter.device()->devType() == QInternal::Picture)
        return source;
    return source & toDevice.inverted().mapRect(device).adjusted(-1, -1, 1, 1);
}
} // namespace

void CWzExtendedRasterPE::DrawImage(const CWzRasterDrawData& data, const OdGePoint2d* boundary, OdUInt32 count) const
{
    if (!data.image)
        return;
    OdGeExtents3d box;
    for (const OdGePoint3d& point : CWzGeomUtils::GetImageBoundary({}, boundary, count))
        box.addPoint(point);
    if (box.isValidExtents())
        DrawImageRect(data,
                      QRectF(QPointF(box.minPoint().x, box.minPoint().y), QPointF(box.maxPoint().x, box.maxPoint().y)));
    else
        DrawImageRect(data, QRectF(0, 0, data.image->pixelWidth(), data.image->pixelHeight()));
}

void CWzExtendedRasterPE::DrawImageRect(const CWzRasterDrawData& data, const QRectF& source) const
{
    const CWzRasterImagePtr raster = data.image;
    if (!raster || !data.painter || !data.painter->isActive())
        return;
    const QImage& image = raster->GetQImage();
    QPainter& painter = *data.painter;

    painter.save();
    painter.setTransform(OnPixelPlane(data.transform), true);
    if (const QRectF shown = VisiblePart(source & image.rect(), painter); !shown.isEmpty())
    {
        const QRect part = shown.toAlignedRect() & image.rect();
        painter.drawImage(shown, OverBackground(PreparedPart(image, part, data), data.background),
                          shown.translated(-part.topLeft()));
    }
    painter.restore();
}
