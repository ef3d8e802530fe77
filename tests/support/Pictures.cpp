/*
 * Judges rendered pictures by their pixels and describes them when a test fails. A pixel is ink
 * when it differs from the background by more than the tolerance, and the counts, runs and boxes
 * are built on that or on a likeness to a given colour. They share one walk over the pixels, which
 * cuts the area to the picture. The matchers are hidden here and handed out by plain functions.
 */
#include "support/Pictures.h"

namespace
{
QRgb ToRgb(const OdCmEntityColor& color)
{
    return qRgb(color.red(), color.green(), color.blue());
}

std::string NameOf(QRgb color)
{
    return QColor(color).name().toStdString();
}

bool IsAlike(QRgb a, QRgb b, int tolerance = kColorTolerance)
{
    // The channel that differs most decides: (250, 10, 10) and (255, 0, 0) are 10 apart. Alpha is
    // ignored.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) <=
           tolerance;
}

bool IsInk(QRgb color)
{
    return !IsAlike(color, ToRgb(kBackground));
}

QRect Around(QPoint pixel, int reach)
{
    return QRect(pixel, pixel).adjusted(-reach, -reach, reach, reach);
}

/// The picture's own pixels that cover those around a pixel of the screen's desktop, of which a dense screen's picture
/// has more than one to each.
QRect ImagePixelsAround(const QImage& image, QPoint pixel, int reach)
{
    const double ratio = image.devicePixelRatio();
    const QRectF area(Around(pixel, reach));
    // Rounds outwards, so that a partly covered pixel counts. At a ratio of 1.5, pixel 3 with no
    // reach spans 4.5 to 6 and gives columns 4 to 5. The 1 is taken off because QRect includes its
    // last pixel.
    return QRect(QPoint(int(std::floor(area.left() * ratio)), int(std::floor(area.top() * ratio))),
                 QPoint(int(std::ceil(area.right() * ratio)) - 1, int(std::ceil(area.bottom() * ratio)) - 1));
}

void ForEachPixel(const QImage& image, const QRect& area, auto visit)
{
    // An area outside the picture leaves an empty rectangle and no visits. The walk goes from left
    // to right and from top to bottom, an order that RunsAlong needs.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            visit(QPoint(x, y), image.pixel(x, y));
}

int CountIf(const QImage& image, const QRect& area, auto matches)
{
    int count = 0;
    ForEachPixel(image, area, [&](QPoint, QRgb color) { count += matches(color); });
    return count;
}

int CountStrays(const QImage& image, const QImage& other, int tolerance)
{
    int count = 0;
    ForEachPixel(image, image.rect(), [&](QPoint pixel, QRgb color) {
        const auto isAlike = [color, tolerance](QRgb candidate) { return IsAlike(color, candidate, tolerance); };
        // A pixel is a stray when neither its own place nor the eight around it in the other
        // picture has a like colour, so a shift by one pixel is forgiven. Both pictures must be of
        // the same size.
        count += !isAlike(other.pixel(pixel)) && CountIf(other, Around(pixel, 1), isAlike) == 0;
    });
    return count;
}

std::vector<int> RunsAlong(const QImage& image, const QRect& line)
{
    std::vector<int> runs;
    bool inInk = false;
    ForEachPixel(image, line, [&](QPoint, QRgb color) {
        // Opens a new run where ink and background change. Background before the first ink opens
        // none, and what follows the last ink is dropped below. Two blank pixels, three of ink,
        // one blank, one of ink and one blank give 3, 1, 1.
        if (std::exchange(inInk, IsInk(color)) != IsInk(color))
            runs.push_back(0);
        if (!runs.empty())
            ++runs.back();
    });
    if (!inInk && !runs.empty())
        runs.pop_back();
    return runs;
}

MATCHER_P5(HasRgbAt, x, y, rgb, reach, tolerance,
           (negation ? "lacks " : "has ") + NameOf(rgb) + QString(" at (%1, %2)").arg(x).arg(y).toStdString())
{
    const QRect area = ImagePixelsAround(arg, {x, y}, reach);
    if (arg.valid(area.center()))
        *result_listener << "which has " << NameOf(arg.pixel(area.center())) << " there";
    // One like pixel within reach is enough. A place outside the picture has none and fails.
    return CountIf(arg, area, [&](QRgb color) { return IsAlike(color, rgb, tolerance); }) > 0;
}

MATCHER_P3(IsBlankAround, x, y, reach, "")
{
    const QRect area = ImagePixelsAround(arg, {x, y}, reach);
    // Without the first check, a place outside the picture would pass for blank, as no ink is
    // counted there.
    return arg.valid(area.center()) && CountIf(arg, area, IsInk) == 0;
}

MATCHER(IsBlankPicture, "")
{
    return !arg.isNull() && InkBox(arg).isEmpty();
}

MATCHER_P3(LooksLikePicture, other, strayPixels, tolerance, "")
{
    if (arg.isNull() || arg.size() != other.size())
        return false;
    // Counted both ways, since one way can miss a thin line. Where the other picture alone has it,
    // the blank pixels here still find blank neighbours, but the line's pixels find no ink.
    const int strays = CountStrays(arg, other, tolerance) + CountStrays(other, arg, tolerance);
    *result_listener << "where " << strays << " pixels differ";
    return strays <= strayPixels;
}
} // namespace

testing::Matcher<const QImage&> HasColorAt(QPoint pixel, const OdCmEntityColor& color, int reach, int tolerance)
{
    return HasRgbAt(pixel.x(), pixel.y(), ToRgb(color), reach, tolerance);
}

testing::Matcher<const QImage&> IsBlankAt(QPoint pixel, int reach)
{
    return IsBlankAround(pixel.x(), pixel.y(), reach);
}

testing::Matcher<const QImage&> IsBlank()
{
    return IsBlankPicture();
}

testing::Matcher<const QImage&> LooksLike(const QImage& other, int strayPixels, int tolerance)
{
    return LooksLikePicture(other, strayPixels, tolerance);
}

QImage PartOf(const QImage& picture, const QRect& area)
{
    // The area is in the screen's pixels. At a ratio of 2, columns 10 to 19 become 20 to 39, from
    // the first pixel of one corner to the last of the other.
    return picture.copy(ImagePixelsAround(picture, area.center(), 0)
                            .united(ImagePixelsAround(picture, area.topLeft(), 0)
                                        .united(ImagePixelsAround(picture, area.bottomRight(), 0))));
}

QImage Quarters()
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::green);
    picture.setPixelColor(0, 1, Qt::blue);
    picture.setPixelColor(1, 1, Qt::yellow);
    // Scaled without smoothing, so the four squares of 10 by 10 pixels keep sharp edges.
    return picture.scaled(20, 20);
}

int CountPixels(const QImage& image, const OdCmEntityColor& color)
{
    return CountIf(image, image.rect(), [wanted = ToRgb(color)](QRgb pixel) { return IsAlike(pixel, wanted); });
}

QRect InkBox(const QImage& image)
{
    // Starts out null and stays so for a picture without ink, which callers see as empty.
    QRect box;
    ForEachPixel(image, image.rect(), [&](QPoint pixel, QRgb color) {
        if (IsInk(color))
            box |= QRect(pixel, pixel);
    });
    return box;
}

std::vector<int> RunsInRow(const QImage& image, int y)
{
    return RunsAlong(image, {0, y, image.width(), 1});
}

std::vector<int> RunsInColumn(const QImage& image, int x)
{
    return RunsAlong(image, {x, 0, 1, image.height()});
}

// GoogleTest finds these overloads by the argument's type, so they stand in the global namespace,
// as Qt's types do.
void PrintTo(const QRect& rect, std::ostream* out)
{
    if (rect.isEmpty())
        *out << "no pixels";
    else
        *out << "the pixels from (" << rect.left() << ", " << rect.top() << ") to (" << rect.right() << ", "
             << rect.bottom() << ")";
}

void PrintTo(const QImage& image, std::ostream* out)
{
    const QRect ink = InkBox(image);
    *out << "a picture of " << image.width() << " x " << image.height();
    if (image.devicePixelRatio() != 1.0)
        *out << " at " << image.devicePixelRatio() << " pixels to the screen's";
    if (ink.isEmpty())
        *out << " without ink";
    else
        *out << " with ink from (" << ink.left() << ", " << ink.top() << ") to (" << ink.right() << ", " << ink.bottom()
             << ")";
}
