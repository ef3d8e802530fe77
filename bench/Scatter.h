#pragma once

// The scatter scene as plain data: what the references draw, and what everyone's results are checked against.

#include "host/samples/WzSamples.h"

#include <QImage>
#include <QLineF>
#include <QRectF>

#include <vector>

constexpr QSize kViewSize(WzSamples::kScatterWidth, WzSamples::kScatterHeight);
constexpr QPointF kViewCenter(kViewSize.width() / 2.0, kViewSize.height() / 2.0);
constexpr QRectF kMiddleQuarter(kViewCenter / 2, kViewCenter * 1.5);
constexpr double kCloseZoom = 10.0;
constexpr double kPickBoxSize = 6.0;
constexpr std::size_t kPickCount = 50;
/// Of the texts that stand at the starts of the lines, in units and so in pixels.
constexpr double kTextHeight = 6.0;
/// The texts are in the drawing's standard stroke font, which QPainter cannot draw; a bare reference draws their
/// strings in this TrueType family instead, at the same height of capitals.
constexpr const char* kReferenceTextFamily = "DejaVu Sans";

struct ScatterLine
{
    QLineF line;
    int colorIndex;
};

/// The first so many lines.
std::vector<ScatterLine> ScatterLines(std::size_t count);
/// What the text at the start of line `index` says.
QString ScatterLabel(std::size_t index);

/// Places all over the view, each at the start of a line, so that a pick there finds something at any scene size.
std::vector<QPointF> PickPoints(std::size_t count);
QRectF PickBox(const QPointF& center);

/// How many times, on average, a pixel of a picture on black has been drawn. This is worked out from the share that
/// is still black, so unlike a count of coloured pixels it keeps pace with the scene when most lines overlap.
double InkDepth(const QImage& picture);

/// How many pixels each entity of a scene draws, at least and at most, on average.
struct PixelsPerEntity
{
    double least = 0.0;
    double most = 0.0;
};
/// Entities that draw about as many pixels as a short line or a label.
inline constexpr PixelsPerEntity kShortEntityPixels{5.0, 80.0};
/// The site plan's entities, most of which draw a pixel or less.
inline constexpr PixelsPerEntity kSitePlanPixels{0.5, 40.0};

/// For a scene of so many entities of another kind than lines: each drew within `range` pixels on average.
void RequireEntitiesDrawn(const QImage& picture, std::size_t entityCount, PixelsPerEntity range = kShortEntityPixels);
// Checks of a result for a scene of so many lines.
void RequireLinesDrawn(const QImage& picture, std::size_t lineCount, double zoom = 1.0);
/// `found` is the sum over the pick boxes around the points.
void RequireLinesPicked(std::size_t found, std::size_t lineCount, const std::vector<QPointF>& points);
void RequireLinesEnclosed(std::size_t found, std::size_t lineCount, const QRectF& window);
