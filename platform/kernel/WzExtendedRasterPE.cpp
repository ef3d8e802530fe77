#include "kernel/WzExtendedRasterPE.h"

#include "kernel/WzGeomUtils.h"
#include "kernel/WzImageAdjustment.h"
#include "kernel/WzRasterImage.h"
#include "sdk/ge/OdGeExtents3d.h"

#include <QPainter>

#include <algorithm>
#include <functional>
#include <optional>

ODRX_DEFINE_MEMBERS(CWzExtendedRasterPE, OdRxObject)

namespace
{
/// A source pixel whose projective weight is below this share of the largest weight of the source's corners lies at
/// or behind the eye.
constexpr double kNearWeightShare = 1e-6;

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

/// Of a convex polygon, the part where a linear function of its points is not negative.
QPolygonF Cut(const QPolygonF& polygon, const std::function<double(const QPointF&)>& side)
{
    QPolygonF kept;
    for (qsizetype index = 0; index < polygon.size(); ++index)
    {
        const QPointF& from = polygon[index];
        const QPointF& to = polygon[(index + 1) % polygon.size()];
        const double fromSide = side(from);
        const double toSide = side(to);
        if (fromSide >= 0.0)
            kept.push_back(from);
        if ((fromSide >= 0.0) != (toSide >= 0.0))
            kept.push_back(from + (to - from) * (fromSide / (fromSide - toSide)));
    }
    return kept;
}

/// Under a projection that takes a part of the source behind the eye, the part of it that lands on the device, in
/// source pixels, which may be empty. Nothing when the whole source lies in front of the eye, where it is drawn as a
/// rectangle.
std::optional<QPolygonF> SeenInFrontOfTheEye(const QRectF& source, const QPainter& painter)
{
    const QTransform toDevice = painter.combinedTransform();
    if (toDevice.isAffine())
        return std::nullopt;
    const auto weight = [&](const QPointF& p) {
        return toDevice.m13() * p.x() + toDevice.m23() * p.y() + toDevice.m33();
    };
    const QPolygonF corners(source);
    double largest = 0.0;
    for (const QPointF& corner : corners)
        largest = std::max(largest, std::abs(weight(corner)));
    if (std::ranges::all_of(corners,
                            [&](const QPointF& corner) { return weight(corner) > kNearWeightShare * largest; }))
        return std::nullopt;

    // In front of the eye, and within each edge of the device: both are linear in homogeneous coordinates. A
    // recording has no edges.
    QPolygonF seen = Cut(corners, [&](const QPointF& p) { return weight(p) - kNearWeightShare * largest; });
    const QRectF device(QPointF(), PixelsOf(*painter.device()));
    if (device.isEmpty() || painter.device()->devType() == QInternal::Picture)
        return seen;
    const auto x = [&](const QPointF& p) { return toDevice.m11() * p.x() + toDevice.m21() * p.y() + toDevice.dx(); };
    const auto y = [&](const QPointF& p) { return toDevice.m12() * p.x() + toDevice.m22() * p.y() + toDevice.dy(); };
    seen = Cut(seen, [&](const QPointF& p) { return x(p) - device.left() * weight(p); });
    seen = Cut(seen, [&](const QPointF& p) { return device.right() * weight(p) - x(p); });
    seen = Cut(seen, [&](const QPointF& p) { return y(p) - device.top() * weight(p); });
    return Cut(seen, [&](const QPointF& p) { return device.bottom() * weight(p) - y(p); });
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
    const QRectF shown = VisiblePart(source & image.rect(), painter);
    if (const std::optional<QPolygonF> seen = SeenInFrontOfTheEye(shown, painter))
    {
        // Only a polygon whose corners all lie in front of the eye is projected well.
        const QRect part = seen->boundingRect().toAlignedRect() & image.rect();
        QBrush pixels(OverBackground(PreparedPart(image, part, data), data.background));
        pixels.setTransform(QTransform::fromTranslate(part.left(), part.top()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(pixels);
        if (!part.isEmpty())
            painter.drawPolygon(*seen);
    }
    else if (!shown.isEmpty())
    {
        const QRect part = shown.toAlignedRect() & image.rect();
        painter.drawImage(shown, OverBackground(PreparedPart(image, part, data), data.background),
                          shown.translated(-part.topLeft()));
    }
    painter.restore();
}
