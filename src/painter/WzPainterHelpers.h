#pragma once

// Small conversions and scope objects that the painter's sources share.

#include "kernel/WzColor.h"
#include "sdk/ge/OdGePoint3d.h"

#include <QColor>
#include <QPainter>
#include <QPrinter>

#include <cmath>

/// Saves a painter's state for as long as it lives.
class CWzPainterStateSaver
{
public:
    explicit CWzPainterStateSaver(QPainter& painter) : m_painter(painter) { painter.save(); }
    ~CWzPainterStateSaver() { m_painter.restore(); }
    Q_DISABLE_COPY_MOVE(CWzPainterStateSaver)

private:
    QPainter& m_painter;
};

/// Has a painter cut what it draws out of its picture, leaving that as transparent as the drawing is opaque. Only the
/// composition mode changes, so the pens and brushes that a draw context has set stay valid.
class CWzPainterCutOutScope
{
public:
    explicit CWzPainterCutOutScope(QPainter& painter) : m_painter(painter), m_mode(painter.compositionMode())
    {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    }
    ~CWzPainterCutOutScope() { m_painter.setCompositionMode(m_mode); }
    Q_DISABLE_COPY_MOVE(CWzPainterCutOutScope)

private:
    QPainter& m_painter;
    const QPainter::CompositionMode m_mode;
};

/// Whether the painter paints a picture of its own, which is laid over the views, rather than straight over them.
inline bool wzPaintsOverlayPicture(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device && device->devType() == QInternal::Image && static_cast<const QImage*>(device)->hasAlphaChannel();
}

constexpr int kWzAlphaShift = 24;
constexpr std::uint32_t kWzOpaque = 0xFFu << kWzAlphaShift;

/// From 0xAABBGGRR; opaque unless the alpha is asked for.
inline QColor wzToQColor(std::uint32_t color, bool withAlpha)
{
    return QColor::fromRgba(withAlpha ? (toQRgb(color) & ~kWzOpaque) | (color & kWzOpaque) : toQRgb(color));
}

/// The colour of a track highlight: each channel brightened, or darkened when it has no room for that. The channels
/// are treated alike, so that the order in which a word holds them does not matter; the alpha stays.
inline std::uint32_t wzLightened(std::uint32_t color)
{
    const auto channel = [color](int shift) {
        constexpr double kBrighter = 1.2;
        constexpr double kDarker = 0.8;
        const auto value = std::uint8_t(color >> shift);
        return std::uint8_t(value * (value * kBrighter < UINT8_MAX ? kBrighter : kDarker));
    };
    return (color & kWzOpaque) | wzColorWord(channel(0), channel(8), channel(16));
}

/// The x and y of a point or a vector.
inline QPointF wzToQPoint(const auto& point)
{
    return {point.x, point.y};
}

/// A point of output space where the painter draws it: on a fine grid of the pixel. The same geometry reaches the
/// painter a rounding apart by different roads (from a cache built bit by bit, from one built at once, vectorised
/// afresh), and where an end lies on the edge of a pixel that rounding would decide whether the pixel is lit.
inline QPointF wzToDevicePoint(const OdGePoint3d& point)
{
    constexpr double kStepsPerPixel = 256.0;
    const auto snapped = [](double coordinate) { return std::round(coordinate * kStepsPerPixel) / kStepsPerPixel; };
    return {snapped(point.x), snapped(point.y)};
}

/// Null unless the painter prints.
inline QPrinter* wzPrinterOf(const QPainter& painter)
{
    QPaintDevice* device = painter.device();
    return device && device->devType() == QInternal::Printer ? static_cast<QPrinter*>(device) : nullptr;
}

/// The whole pixels, in the painter's coordinates, outside which nothing can show.
inline QRect wzPaintableRect(const QPainter& painter)
{
    constexpr int kReach = 1 << 15;
    const QPaintDevice* device = painter.device();
    // A picture grows with what is painted on it.
    if (!device || device->devType() == QInternal::Picture)
        return {-kReach, -kReach, 2 * kReach, 2 * kReach};
    const QRectF whole(0, 0, device->width(), device->height());
    return painter.combinedTransform().inverted().mapRect(whole).toAlignedRect();
}
