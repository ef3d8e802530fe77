/*
 * Turns the generated scatter scene into plain data and checks pictures and lookups against it.
 * What to expect is worked out afresh from the same lines at each check, so no renderer serves as
 * the measure of another. Picks and windows share one counting routine and differ in the geometric
 * test they pass to it, while pictures are judged by the share of pixels left black. A result out
 * of range throws and so fails the running case.
 */
#include "bench/Scatter.h"

#include "bench/Suite.h"

#include <algorithm>
#include <cmath>

namespace
{
/// A line that comes this close to the edge of a box may count as on either side of it.
constexpr QMarginsF kDoubt(0.05, 0.05, 0.05, 0.05);

bool Encloses(const QRectF& box, const QLineF& line)
{
    return box.contains(line.p1()) && box.contains(line.p2());
}

bool Meets(const QRectF& box, const QLineF& line)
{
    if (std::max(line.x1(), line.x2()) < box.left() || std::min(line.x1(), line.x2()) > box.right() ||
        std::max(line.y1(), line.y2()) < box.top() || std::min(line.y1(), line.y2()) > box.bottom())
        return false;
    const QPointF toCenter = box.center() - line.p1();
    // The cross product below is the centre's distance from the line times the line's length, and
    // this is the most it can be if the line touches the box. For a 6 by 6 box and a line with dx
    // 10 and dy 0, reach is 30, so the centre may be up to 3 units away.
    const double reach = (box.width() * std::abs(line.dy()) + box.height() * std::abs(line.dx())) / 2;
    return std::abs(toCenter.x() * line.dy() - toCenter.y() * line.dx()) <= reach;
}

template <class Test>
void RequireFound(std::size_t found, std::size_t lineCount, const std::vector<QRectF>& boxes, Test test)
{
    double least = 0.0;
    double most = 0.0;
    for (const ScatterLine& scattered : ScatterLines(lineCount))
    {
        for (const QRectF& box : boxes)
        {
            // The grown box gives the upper limit and the shrunken one the lower. A line in two
            // boxes counts twice, as it does in the sum of the picks.
            if (!test(box + kDoubt, scattered.line))
                continue;
            ++most;
            least += test(box - kDoubt, scattered.line);
        }
    }
    RequireBetween(double(found), least, most, "the number of lines found");
}
} // namespace

std::vector<ScatterLine> ScatterLines(std::size_t count)
{
    std::vector<ScatterLine> lines;
    lines.reserve(count);
    WzSamples::ForEachScatterLine(count, [&](const OdGePoint2d& from, const OdGePoint2d& to, int colorIndex) {
        lines.push_back({{from.x, from.y, to.x, to.y}, colorIndex});
    });
    return lines;
}

QString ScatterLabel(std::size_t index)
{
    constexpr std::size_t kDistinctLabels = 1000;
    // Labels repeat after 1000 lines: index 1234 gives "234".
    return QString::number(index % kDistinctLabels);
}

std::vector<QPointF> PickPoints(std::size_t count)
{
    std::vector<QPointF> points;
    for (const ScatterLine& scattered : ScatterLines(count))
        points.push_back(scattered.line.p1());
    return points;
}

QRectF PickBox(const QPointF& center)
{
    return {center.x() - kPickBoxSize / 2, center.y() - kPickBoxSize / 2, kPickBoxSize, kPickBoxSize};
}

double InkDepth(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const auto* first = reinterpret_cast<const QRgb*>(pixels.constBits());
    const qsizetype count = pixels.sizeInBytes() / qsizetype(sizeof(QRgb));
    // Lines that fall at random leave a share of e^-depth black, so a picture that is half black
    // has a depth of about 0.69. With no black left the result is infinite and fails any finite
    // upper limit.
    return -std::log(double(std::count(first, first + count, qRgb(0, 0, 0))) / double(count));
}

void RequireEntitiesDrawn(const QImage& picture, std::size_t entityCount, PixelsPerEntity range)
{
    const double pixels = InkDepth(picture) * picture.width() * picture.height();
    RequireBetween(pixels / double(entityCount), range.least, range.most, "the pixels drawn for each entity");
}

void RequireLinesDrawn(const QImage& picture, std::size_t lineCount, double zoom)
{
    // Renderers differ by a pixel at the ends of a line, and lines that leave the view are cut short.
    constexpr double kTolerance = 0.2;
    const QSizeF field = QSizeF(kViewSize) / zoom;
    const QRectF shown(kViewCenter - QPointF(field.width(), field.height()) / 2, field);
    double pixels = 0.0;
    for (const auto& [line, colorIndex] : ScatterLines(lineCount))
    {
        // A line counts whole or not at all, by its centre, so those cut at the edges roughly
        // balance out. It draws one pixel for each step along its longer axis: dx 30 and dy 10
        // give 30 pixels, or 300 at zoom 10.
        if (shown.contains(line.center()))
            pixels += zoom * std::max(std::abs(line.dx()), std::abs(line.dy()));
    }
    Require(picture.size() == kViewSize, "a picture of the view's size");
    const double depth = pixels / (kViewSize.width() * kViewSize.height());
    RequireBetween(InkDepth(picture), depth * (1 - kTolerance), depth * (1 + kTolerance), "the depth of ink");
}

void RequireLinesPicked(std::size_t found, std::size_t lineCount, const std::vector<QPointF>& points)
{
    std::vector<QRectF> boxes(points.size());
    std::ranges::transform(points, boxes.begin(), PickBox);
    RequireFound(found, lineCount, boxes, Meets);
}

void RequireLinesEnclosed(std::size_t found, std::size_t lineCount, const QRectF& window)
{
    RequireFound(found, lineCount, {window}, Encloses);
}
