// QPainter cannot blend colours between corners, so such triangles are scan-converted here.

#include "painter/WzGDIContext.h"
#include "painter/WzPainterHelpers.h"

#include <QImage>

#include <array>

namespace
{
/// A place on a triangle, and its alpha, red, green and blue from 0 to 255.
struct Sample
{
    double x;
    double y;
    std::array<double, 4> channels;

    Sample(const QPointF& point, const QColor& color)
        : x(point.x()), y(point.y()), channels{double(color.alpha()), double(color.red()), double(color.green()),
                                               double(color.blue())}
    {
    }

    Sample Towards(const Sample& other, double fraction) const
    {
        Sample result = *this;
        result.x += (other.x - x) * fraction;
        for (std::size_t i = 0; i < channels.size(); ++i)
            result.channels[i] += (other.channels[i] - channels[i]) * fraction;
        return result;
    }

    // Runs from this sample down to `lowerEnd`, whose y must differ or the division fails. From y
    // 1.5 to 5.5, row 3 lies at (3 - 1.5) / 4 = 0.375 of the way.
    Sample OnRow(const Sample& lowerEnd, int row) const { return Towards(lowerEnd, (row - y) / (lowerEnd.y - y)); }

    // The channels hold alpha first while `qRgba` takes it last. Fractions are cut off, so 127.9
    // becomes 127.
    QRgb Pixel() const { return qRgba(int(channels[1]), int(channels[2]), int(channels[3]), int(channels[0])); }
};

/// The first pixel at or after a coordinate. Single precision hides the noise that would open seams between triangles.
int FirstPixel(double coordinate, int lowest, int highest)
{
    // Clamping comes before the conversion, so a far-off coordinate cannot overflow the int. As a
    // float 2.00000001 is 2, and gives pixel 2 instead of 3.
    return int(std::ceil(float(std::clamp(coordinate, double(lowest), double(highest)))));
}

// `pixels` points at column `from`, not at the start of the row, and `left.x` must be less than
// `right.x`.
void FillSpan(const Sample& left, const Sample& right, int from, int to, QRgb* pixels)
{
    const double width = right.x - left.x;
    // Rounding in `FirstPixel` can put the first column a hair before `left.x`; the clamp keeps
    // its colour within the two ends.
    for (int x = from; x < to; ++x)
        *pixels++ = left.Towards(right, std::clamp((x - left.x) / width, 0.0, 1.0)).Pixel();
}

/// Calls `draw` with each row within the bounds, the samples at its ends, and its first pixel and the one past its
/// last.
void ForEachSpan(const QPointF* points, const QColor* colors, const QRect& bounds, auto draw)
{
    std::array corners{Sample(points[0], colors[0]), Sample(points[1], colors[1]), Sample(points[2], colors[2])};
    // The sum of the coordinates is finite only if both are, so one test covers x and y. A single
    // bad corner drops the whole triangle.
    if (!std::ranges::all_of(corners, [](const Sample& corner) { return std::isfinite(corner.x + corner.y); }))
        return;
    // Three swaps sort the corners by y, each taking its colour along: 3, 2, 1 becomes 2, 3, 1,
    // then 2, 1, 3, then 1, 2, 3.
    for (const std::size_t upper : {0, 1, 0})
        if (corners[upper].y > corners[upper + 1].y)
            std::swap(corners[upper], corners[upper + 1]);
    const Sample& top = corners[0];
    const Sample& middle = corners[1];
    const Sample& bottom = corners[2];

    // The upper bound is one past the last row, because spans and halves exclude their end. Row
    // `middle.y` thus falls to the lower half alone.
    const auto rowAt = [&](double y) { return FirstPixel(y, bounds.top(), bounds.bottom() + 1); };
    const auto columnAt = [&](double x) { return FirstPixel(x, bounds.left(), bounds.right() + 1); };
    // One end of each row lies on the long edge from top to bottom, the other on the half's own
    // edge. A flat half has no rows, so `OnRow` never divides by zero.
    const auto drawHalf = [&](const Sample& from, const Sample& to) {
        for (int row = rowAt(from.y); row < rowAt(to.y); ++row)
        {
            Sample left = top.OnRow(bottom, row);
            Sample right = from.OnRow(to, row);
            if (left.x > right.x)
                std::swap(left, right);
            if (left.x < right.x && columnAt(left.x) < columnAt(right.x))
                draw(row, left, right, columnAt(left.x), columnAt(right.x));
        }
    };
    drawHalf(top, middle);
    drawHalf(middle, bottom);
}

void FillInImage(QImage& image, const QPointF* points, const QColor* colors)
{
    // `Pixel` yields 32-bit colours not multiplied by their alpha, which only these two formats
    // store as they are.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return;
    const bool isOpaque = !image.hasAlphaChannel();
    ForEachSpan(points, colors, image.rect(), [&](int row, const Sample& left, const Sample& right, int from, int to) {
        QRgb* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
        // The span replaces what the image held and blends nothing, so where triangles overlap the
        // last one wins, alpha included.
        FillSpan(left, right, from, to, pixels + from);
        if (isOpaque)
            std::for_each(pixels + from, pixels + to, [](QRgb& pixel) { pixel |= kWzOpaque; });
    });
}

/// Each span goes as one strip of pixels, which is far cheaper than a pen for each of them.
void FillOnPainter(QPainter& painter, const QPointF* points, const QColor* colors)
{
    ForEachSpan(points, colors, wzPaintableRect(painter),
                [&](int row, const Sample& left, const Sample& right, int from, int to) {
                    // The strip has no alpha channel, so the corners' alpha plays no part on this
                    // path.
                    QImage strip(to - from, 1, QImage::Format_RGB32);
                    if (strip.isNull())
                        return;
                    QRgb* pixels = reinterpret_cast<QRgb*>(strip.bits());
                    FillSpan(left, right, from, to, pixels);
                    std::for_each_n(pixels, to - from, [](QRgb& pixel) { pixel |= kWzOpaque; });
                    painter.drawImage(from, row, strip);
                });
}
} // namespace

// The image takes precedence when both targets are given; with neither, nothing is drawn. The
// rectangle is ignored, as the bounds come from the target itself.
void CWzGDIContext::DrawTriangle(QPainter* painter, QImage* image, const QRectF&, const QPointF* points,
                                 const QColor* colors)
{
    if (image)
        FillInImage(*image, points, colors);
    else if (painter)
        FillOnPainter(*painter, points, colors);
}

void CWzGDIContext::DrawTriangle(QImage& image, const QRectF& rect, const QPointF* points, const QColor* colors)
{
    DrawTriangle(nullptr, &image, rect, points, colors);
}

void CWzGDIContext::DrawTriangle(QPainter* painter, const QRectF& rect, const QPointF* points, const QColor* colors)
{
    DrawTriangle(painter, nullptr, rect, points, colors);
}
