#pragma once

#include <QPainter>

#include <initializer_list>
#include <span>

/// A line between two pixels. One of no length is a dot, which `drawLine` would not paint with every pen.
inline void wzDrawStroke(QPainter& painter, const QPoint& from, const QPoint& to)
{
    if (from == to)
        painter.drawPoint(to);
    else
        painter.drawLine(from, to);
}

/// A polyline, stroke by stroke; a lone point is a dot.
inline void wzDrawStrokes(QPainter& painter, std::span<const QPoint> points)
{
    if (points.size() == 1)
        painter.drawPoint(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        wzDrawStroke(painter, points[i - 1], points[i]);
}

inline void wzDrawStrokes(QPainter& painter, std::initializer_list<QPoint> points)
{
    wzDrawStrokes(painter, std::span(points.begin(), points.size()));
}
