/*
 * Shows a PDF page as a picture, rendered afresh for each request at the density of the view. Both
 * draw() and the protocol extension first find the part of the page in sight, then let renderPart
 * limit the density, render the pixels, tone them and place them in inches. The extension hands
 * its picture to a callback, while draw() passes it to the geometry. Nothing is cached, and an
 * item is only read, so requests share no state.
 */
#include "sdk/db/entities/underlays/OdPdfItem.h"

#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/db/entities/underlays/OdDbUnderlayReference.h"
#include "sdk/gi/OdGiViewportDraw.h"
#include "sdk/gi/OdRxRasterServices.h"

#include <array>
#include <span>

ODRX_DEFINE_ABSTRACT_MEMBERS(OdPdfItem, OdDbUnderlayItem)

namespace
{
/// In pixels: the longer side of a fallback picture, of any picture, and of the page that a picture is a part of.
constexpr double kFallbackSide = 1024;
constexpr double kMaxPictureSide = 4096;
// The page limit keeps pixel positions within an int when a small part is enlarged greatly.
constexpr double kMaxPageSide = 1 << 20;
constexpr int kWhite = 255;
constexpr int kMidGrey = 128;

double longerSide(const OdGeExtents2d& box)
{
    return std::max(box.diagonal().x, box.diagonal().y);
}

/// The part of a page that an area of eye space shows; none of a page seen edge on.
OdGeExtents2d visiblePart(const OdGeExtents2d& page, const OdGeMatrix3d& modelToEye, const OdGeExtents2d& area)
{
    const OdGeVector2d x = modelToEye.getCsXAxis().convert2d();
    const OdGeVector2d y = modelToEye.getCsYAxis().convert2d();
    if (!area.isValidExtents() || x.isParallelTo(y))
        return {};

    OdGeExtents2d seen;
    // All four corners are needed, since in a turned view the area is a slanted box on the page.
    // The result is the upright box around it.
    for (const OdGePoint2d& corner : OdDbDrawHelpers::contourCorners({area.minPoint(), area.maxPoint()}))
    {
        const OdGeVector2d offset = corner - modelToEye.getCsOrigin().convert2d();
        // Solves offset = a * x + b * y for a and b by cross products. With x = (2, 0), y = (0, 4)
        // and offset (6, 8), this gives (24, 16) / 8 = (3, 2). Parallel axes would divide by zero,
        // hence the return above.
        seen.addPoint(OdGePoint2d(offset.crossProduct(y), x.crossProduct(offset)) / x.crossProduct(y));
    }
    // If the area misses the page, a minimum exceeds its maximum here, and renderPart turns such a
    // part down as invalid.
    return {{std::max(seen.minPoint().x, page.minPoint().x), std::max(seen.minPoint().y, page.minPoint().y)},
            {std::min(seen.maxPoint().x, page.maxPoint().x), std::min(seen.maxPoint().y, page.maxPoint().y)}};
}

QRgb tonedPixel(QRgb pixel, const OdDbUnderlayAdjustment& adjustment, QRgb background)
{
    std::array channels{qRed(pixel), qGreen(pixel), qBlue(pixel)};
    if (adjustment.monochrome)
        channels.fill(qGray(pixel));

    // Mirroring the lightness swaps black and white, and keeps the hues.
    const bool mirrors = adjustment.adjustedForBackground && qGray(background) < kMidGrey;
    // The largest channel becomes 255 minus the smallest and the reverse, so none leaves 0 to 255:
    // (100, 0, 0) shifts by 155 to (255, 155, 155).
    const int shift = mirrors ? kWhite - std::ranges::max(channels) - std::ranges::min(channels) : 0;
    const std::array target{qRed(background), qGreen(background), qBlue(background)};
    for (std::size_t i = 0; i < channels.size(); ++i)
    {
        // Contrast pulls towards mid grey, then fade towards the background. Black at contrast 50
        // becomes 128 - 64 = 64, and fade 50 on white then gives 64 + 95 = 159.
        const int contrasted =
            kMidGrey + (channels[i] + shift - kMidGrey) * adjustment.contrast / OdDbUnderlayReference::kFull;
        channels[i] = contrasted + (target[i] - contrasted) * adjustment.fade / OdDbUnderlayReference::kFull;
    }
    return qRgba(channels[0], channels[1], channels[2], qAlpha(pixel));
}

QImage toned(QImage image, const OdDbUnderlayAdjustment& adjustment, QRgb background)
{
    // This format has four bytes to a pixel, hence no padding between rows, and one span covers
    // the image. Its colours are not multiplied by alpha, which toning relies on.
    image.convertTo(QImage::Format_ARGB32);
    // Pages are mostly runs of one colour.
    QRgb last = 0;
    // Toned beforehand, so that an image that begins with pixel 0 does not get an untoned value.
    QRgb lastToned = tonedPixel(last, adjustment, background);
    for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.bits()), image.sizeInBytes() / sizeof(QRgb)))
    {
        if (pixel != last)
            lastToned = tonedPixel(last = pixel, adjustment, background);
        pixel = lastToned;
    }
    return image;
}

struct Picture
{
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    /// Null when there is nothing to show.
    OdGiRasterImagePtr image;
};

/// Renders a part of the page at about that many pixels to an inch, or as finely as the limits allow.
Picture renderPart(const OdPdfItem& item, const OdGeExtents2d& part, double density,
                   const OdDbUnderlayAdjustment& adjustment, QRgb background)
{
    const OdRxRasterServicesPtr services = odrxDynamicLinker()->loadModule(OdRxRasterServices::kModuleName);
    // Written as a negation so that a NaN density is refused as well.
    if (!services || !part.isValidExtents() || !(density > 0))
        return {};
    // A part 10 inches long gets at most 409.6 pixels to an inch. This must precede the conversion
    // to whole pixels, which a huge density would overflow.
    density = std::min({density, kMaxPictureSide / longerSide(part), kMaxPageSide / longerSide(item.extents())});

    const QSizeF inches = item.page().sizeInInches();
    // Rounding changes the pixel size a little, so it is derived again from the result: 8.5 inches
    // at 100.3 make 853 pixels of 0.009965 inches. At least one pixel each way avoids dividing by
    // zero.
    const QSize pageSize = (inches * density).toSize().expandedTo({1, 1});
    const double pixelWidth = inches.width() / pageSize.width();
    const double pixelHeight = inches.height() / pageSize.height();
    // Image rows count down from the top, while the page measures up from its lower left corner.
    const QRectF exact(part.minPoint().x / pixelWidth, (inches.height() - part.maxPoint().y) / pixelHeight,
                       part.diagonal().x / pixelWidth, part.diagonal().y / pixelHeight);
    // Rounds outwards to whole pixels, then cuts off what lies beyond the page.
    const QRect window = exact.toAlignedRect() & QRect({}, pageSize);
    const QImage pixels = window.isEmpty() ? QImage() : item.page().render(pageSize, window);
    if (pixels.isNull())
        return {};

    // Placed by the window, not by `part`, because the rounded window is what the pixels cover. u
    // and v each span one pixel.
    const OdGePoint3d origin(window.x() * pixelWidth, inches.height() - (window.y() + window.height()) * pixelHeight,
                             0);
    return {origin,
            {pixelWidth, 0, 0},
            {0, pixelHeight, 0},
            services->createRasterImage(toned(pixels, adjustment, background))};
}

class PdfItemPE : public OdDbUnderlayItemPE
{
public:
    /// Does not look at the reference, which the drawing's own thread may be changing.
    bool renderItem(OdDbUnderlayItemPtr item, bool fallback, const OdGePoint2d& pixelsPerUnit, double scale,
                    const OdGeMatrix3d& modelToEye, const OdGeExtents2d& area, OdUInt32 background,
                    const OdDbUnderlayAdjustment* adjustment, OdUInt32 /*viewportNumber*/,
                    const OdDbUnderlayReference* /*reference*/, bool /*plot*/,
                    const OdDbUnderlayImageCallback& callback) const override
    {
        const OdSmartPtr<OdPdfItem> pdf = OdPdfItem::cast(item);
        if (!pdf || !callback.function)
            return false;
        const OdGeExtents2d page = pdf->extents();
        const double density =
            fallback ? kFallbackSide / longerSide(page) : std::max(pixelsPerUnit.x, pixelsPerUnit.y) * scale;
        // qRed reads the third byte, which holds blue in 0x00BBGGRR, so red and blue change
        // places.
        const QRgb backgroundRgb = qRgb(qBlue(background), qGreen(background), qRed(background));
        const Picture picture = renderPart(*pdf, fallback ? page : visiblePart(page, modelToEye, area), density,
                                           adjustment ? *adjustment : OdDbUnderlayAdjustment(), backgroundRgb);
        if (picture.image)
            callback.function(callback.context, picture.origin, picture.u, picture.v, picture.image);
        return picture.image;
    }
};

[[maybe_unused]] const bool s_isExtensionInstalled =
    OdPdfItem::desc()->addX(OdDbUnderlayItemPE::desc(), OdRxObjectImpl<PdfItemPE>::createObject()).isNull();
} // namespace

OdGeExtents2d OdPdfItem::extents() const
{
    return {{}, {m_page.sizeInInches().width(), m_page.sizeInInches().height()}};
}

void OdPdfItem::draw(OdGiViewportDraw& draw, const OdDbUnderlayReference& reference) const
{
    // Measuring needs no pixels, so the costly rendering is skipped.
    if (draw.regenType() == kOdGiForExtents)
        return;
    const OdGiViewport& viewport = draw.viewport();
    OdGePoint2d lowerLeft;
    OdGePoint2d upperRight;
    viewport.getViewportDcCorners(lowerLeft, upperRight);
    // visiblePart inverts a parallel projection only, so a perspective view gets the whole page.
    const OdGeExtents2d part = viewport.isPerspective()
                                   ? extents()
                                   : visiblePart(extents(), viewport.getModelToEyeTransform(), {lowerLeft, upperRight});

    const OdGeMatrix3d modelToWorld = draw.geometry().getModelToWorldTransform();
    OdGePoint2d pixelsPerUnit;
    viewport.getNumPixelsInUnitSquare(modelToWorld.getCsOrigin(), pixelsPerUnit);
    const OdCmEntityColor background = OdDbDrawHelpers::backgroundColor(draw);
    // Pixels per world unit times world units per inch: 20 pixels at a scale of 5 ask for 100 to
    // an inch.
    const Picture picture = renderPart(
        *this, part, std::max(pixelsPerUnit.x, pixelsPerUnit.y) * modelToWorld.scale(),
        {reference.contrast(), reference.fade(), reference.isMonochrome(), reference.isAdjustedForBackground()},
        qRgb(background.red(), background.green(), background.blue()));
    if (picture.image)
        draw.geometry().rasterImageDc(picture.origin, picture.u, picture.v, picture.image, nullptr, 0, true);
}
