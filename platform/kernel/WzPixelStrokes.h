#pragma once

#include <QPaintEngine>
#include <QPainter>

#include <initializer_list>
#include <span>

/// Whether the painter's engine lays a pen one pixel wide astride the line that it draws, as the OpenGL engine does.
/// The raster engine paints it to the right of and below the line, so that a line through the corner of a pixel, an
/// integer point, covers that pixel; the OpenGL engine covers it only with a line through the pixel's centre.
inline bool wzPaintsAstride(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && (engine->type() == QPaintEngine::OpenGL2 || engine->type() == QPaintEngine::OpenGL);
}

/// The point at which the painter's pen covers just that pixel.
inline QPointF wzPixelPoint(const QPainter& painter, const QPoint& pixel)
{
    constexpr double kToCentre = 0.5;
    return wzPaintsAstride(painter) ? QPointF(pixel) + QPointF(kToCentre, kToCentre) : QPointF(pixel);
}

/// A line between two pixels, those same pixels with every paint engine. One of no length is a dot, which `drawLine`
/// would not paint with every pen.
inline void wzDrawStroke(QPainter& painter, const QPoint& from, const QPoint& to)
{
    if (!wzPaintsAstride(painter))
        return from == to ? painter.drawPoint(to) : painter.drawLine(from, to);
    if (from == to)
        painter.drawPoint(wzPixelPoint(painter, to));
    else
        painter.drawLine(wzPixelPoint(painter, from), wzPixelPoint(painter, to));
}

/// A polyline, stroke by stroke; a lone point is a dot.
inline void wzDrawStrokes(QPainter& painter, std::span<const QPoint> points)
{
    if (points.size() == 1)
        wzDrawStroke(painter, points.front(), points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        wzDrawStroke(painter, points[i - 1], points[i]);
}

inline void wzDrawStrokes(QPainter& painter, std::initializer_list<QPoint> points)
{
    wzDrawStrokes(painter, std::span(points.begin(), points.size()));
}

/// The outline of a rectangle whose corner pixels are those given, those same pixels with every paint engine.
inline void wzDrawFrame(QPainter& painter, const QPoint& topLeft, const QPoint& bottomRight)
{
    const QPoint span = bottomRight - topLeft;
    if (!wzPaintsAstride(painter))
        return painter.drawRect(topLeft.x(), topLeft.y(), span.x(), span.y());
    painter.drawRect(QRectF(wzPixelPoint(painter, topLeft), QSizeF(span.x(), span.y())));
}

/// An arc of the ellipse that fits a square of pixels, laid as the raster engine lays it with every paint engine.
/// Angles are in sixteenths of a degree, as QPainter counts them.
inline void wzDrawArc(QPainter& painter, const QRect& square, int start, int span)
{
    painter.drawArc(QRectF(wzPixelPoint(painter, square.topLeft()), QSizeF(square.size())), start, span);
}
