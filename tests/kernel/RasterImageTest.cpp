/*
 * Tests the raster image class through Qt pictures: painting with tone and background settings,
 * copying between pixel layouts, loading from files and finding an image's outline. Most tests
 * build a picture one pixel wide with Column, so that each expected colour stands for one row.
 * Painted draws such a column enlarged and reads one pixel from each row back.
 */
#include "kernel/WzExtendedRasterPE.h"
#include "kernel/WzGeomUtils.h"
#include "kernel/WzRasterImage.h"
#include "sdk/gi/OdRxRasterServices.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace
{
constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr int kPixelSize = 10;

/// One column of pixels, from the top.
QImage Column(std::initializer_list<QRgb> colors)
{
    // A row of one ARGB32 pixel is exactly four bytes without padding, so the colours can be
    // copied in one run.
    QImage image(1, int(colors.size()), QImage::Format_ARGB32);
    std::copy(colors.begin(), colors.end(), reinterpret_cast<QRgb*>(image.bits()));
    return image;
}

/// Paints a column magnified onto green and gives the colour of each of its pixels.
std::vector<QRgb> Painted(const QImage& column, CWzRasterDrawData data)
{
    const CWzRasterImagePtr image = CWzRasterImage::createObject();
    image->SetQImage(column);
    QImage canvas(column.size() * kPixelSize, QImage::Format_RGB32);
    canvas.fill(kGreen);
    QPainter painter(&canvas);
    data.image = image;
    data.painter = &painter;
    // Matches the canvas size, so each source pixel becomes a square of 10 by 10.
    data.transform = OdGeMatrix3d::scaling(kPixelSize);
    OdSmartPtr<CWzExtendedRasterPE>(image)->DrawImage(data, nullptr, 0);

    std::vector<QRgb> colors;
    // Reads the middle of each square, for row 1 the pixel (5, 15), so that blending at the edges
    // cannot change the result.
    for (int row = 0; row < column.height(); ++row)
        colors.push_back(canvas.pixel(kPixelSize / 2, row * kPixelSize + kPixelSize / 2));
    return colors;
}
} // namespace

using testing::ElementsAre;

TEST(RasterPainting, AdjustsBrightnessContrastAndFade)
{
    const QImage image = Column({kRed, kBlue});
    EXPECT_THAT(Painted(image, {.background = Qt::black}), ElementsAre(kRed, kBlue));
    EXPECT_THAT(Painted(image, {.background = Qt::black, .brightness = 100}), ElementsAre(kWhite, kWhite));
    // Without contrast every channel ends at the middle value 0x80, whatever the colour was.
    EXPECT_THAT(Painted(image, {.background = Qt::black, .contrast = 0}), ElementsAre(0xFF808080, 0xFF808080));
    // Half the way to white lifts a channel of 0 to 0x80 and leaves one of 0xFF as it is.
    EXPECT_THAT(Painted(image, {.background = Qt::white, .fade = 50}), ElementsAre(0xFFFF8080, 0xFF8080FF));
}

TEST(RasterPainting, ShowsThroughOnlyWithATransparentBackground)
{
    const QImage holed = Column({kRed, 0});
    // An opaque background also fills the holes of the image, so the green canvas is covered.
    EXPECT_THAT(Painted(holed, {.background = Qt::black}), ElementsAre(kRed, kBlack));
    EXPECT_THAT(Painted(holed, {.background = Qt::transparent}), ElementsAre(kRed, kGreen));

    QImage bits(1, 2, QImage::Format_Mono);
    // A new QImage has undefined contents, so the bits are cleared before one is set. A set bit
    // takes the foreground colour and a clear one the background.
    bits.fill(0);
    bits.setPixel(0, 0, 1);
    EXPECT_THAT(Painted(bits, {.foreground = Qt::blue, .background = Qt::white}), ElementsAre(kBlue, kWhite));
    EXPECT_THAT(Painted(bits, {.foreground = Qt::blue, .background = Qt::transparent}), ElementsAre(kBlue, kGreen));
}

TEST(RasterImage, CopiesEveryLayoutThroughRowsAndPalette)
{
    for (const auto format :
         {QImage::Format_MonoLSB, QImage::Format_Indexed8, QImage::Format_RGB888, QImage::Format_RGB16})
    {
        const CWzRasterImagePtr original = CWzRasterImage::createObject();
        // White and black survive the conversion to each of these formats exactly. The formats
        // differ in bits per pixel, and the 3 bytes of an RGB888 row are padded to 4.
        original->SetQImage(Column({kWhite, kBlack, kBlack}).convertToFormat(format));
        const CWzRasterImagePtr copy = CWzRasterImage::createObject();
        ASSERT_TRUE(copy->CopyFrom(*original));
        EXPECT_EQ(copy->GetQImage().convertToFormat(QImage::Format_ARGB32), Column({kWhite, kBlack, kBlack})) << format;
        // The image has rows 0 to 2, so two rows from row 2 run past the end. The call has to
        // throw before it writes to the null buffer.
        EXPECT_THROW(copy->scanLines(nullptr, 2, 2), OdError_InvalidIndex);
    }
}

TEST(RasterServices, LoadOnlyFilesThatAreImages)
{
    const QTemporaryDir folder;
    Column({kRed, kBlue}).save(folder.filePath("good.png"));
    QFile damaged(folder.filePath("damaged.png"));
    // The file stays open while the services read it, so it is unbuffered to have the bytes on
    // disk at once.
    damaged.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    damaged.write("not a picture");

    const OdRxRasterServicesPtr services = odrxDynamicLinker()->loadModule(OdRxRasterServices::kModuleName, false);
    const CWzRasterImagePtr image = services->loadRasterImage(folder.filePath("good.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image->GetQImage().pixel(0, 1), kBlue);
    EXPECT_TRUE(services->loadRasterImage(damaged.fileName()).isNull());
    EXPECT_TRUE(services->loadRasterImage(folder.filePath("missing.png")).isNull());
}

TEST(ImageBoundary, OfTheWholeImageRunsAlongItsEdges)
{
    // Pixel centres have whole coordinates, so an image of 4 by 3 pixels reaches from -0.5 to 3.5
    // and from -0.5 to 2.5.
    const OdGePoint2d whole[] = {{-0.5, -0.5}, {3.5, 2.5}};
    const OdGeMatrix3d toModel = CWzGeomUtils::GetPixelToModelTransform({10, 20, 0}, {2, 0, 0}, {0, 2, 0}, 3);
    using Point = OdGePoint3d;
    // At 2 units to a pixel the image is 8 by 6. Its first corner is the top left one, at y = 20 +
    // 3 * 2 = 26, and that point is repeated at the end to close the outline.
    EXPECT_THAT(CWzGeomUtils::GetImageBoundary(toModel, whole, 2),
                ElementsAre(Point(10, 26, 0), Point(10, 20, 0), Point(18, 20, 0), Point(18, 26, 0), Point(10, 26, 0)));
}
