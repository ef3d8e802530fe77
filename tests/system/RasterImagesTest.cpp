// Raster images as every renderer shows them.

#include "support/Fixture.h"

using testing::AllOf;

namespace
{
// Draws raster images with the renderer that the test runs on and compares single pixels, or the
// box around the ink, with what the image's settings should give. Each test sets IMAGEFRAME to 0
// before it renders, so that no frame gets in among the pixels of the image.
class RasterImages : public EveryRenderer
{
protected:
    /// A square of 100 units about the origin, in front of a green fill that shows where the image lets it through.
    OdDbObjectId AddOverGreen(const QImage& pixels, std::uint8_t alpha = 255, bool transparent = false)
    {
        // Added before the image, so that it lies below it in draw order. It reaches 100 units
        // past the image at the left and right and 50 at the top and bottom.
        Add(Hatch(Rectangle({-150, -100}, {150, 100})).Color(kGreen));
        // Red shows only where a one-bit image has its ink; an image with colours of its own keeps
        // those.
        const auto image = Image(AddImageDefinition(Database(), pixels), {-50, -50}, 100, 100).Color(kRed).Alpha(alpha);
        image->setTransparent(transparent);
        return Add(image);
    }

    /// The colour of a pixel of the window, whatever the picture's pixel ratio.
    static QRgb ColorOf(const QImage& picture, QPoint pixel)
    {
        // The rectangle counts in pixels of the window, so where the picture has several dots to
        // such a pixel, the top left one is read.
        return PartOf(picture, {pixel, QSize(1, 1)}).pixel(0, 0);
    }
    /// The colour in which the picture shows a point of the drawing.
    QRgb ColorAt(double x, double y) { return ColorOf(Render(), World(x, y)); }
};
WZ_RUN_ON_EVERY_RENDERER(RasterImages);

QImage Filled(const QColor& color, QImage::Format format = QImage::Format_RGB32)
{
    QImage pixels(4, 4, format);
    pixels.fill(color);
    return pixels;
}

/// Clear bits on the left half and set ones, the rarer, in the top right quarter.
QImage OneBitWithInkTopRight()
{
    // Stretched over the 100 units of AddOverGreen, each pixel is 12.5 units wide. The ink then
    // covers 0 to 50 in both directions, with (25, 25) at its middle, while (-25, 0) lies on the
    // paper.
    QImage pixels(8, 8, QImage::Format_Mono);
    pixels.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // A new QImage has undefined contents until it is filled. In this format 0 is an index into
    // the colour table, which is white here.
    pixels.fill(0);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            pixels.setPixel(x, y, 1);
    return pixels;
}

// Takes a QRgb and compares it with three channels in the order red, green, blue. Alpha plays no
// part, since QColor drops it when made from a QRgb.
MATCHER_P(IsColor, expected, "is " + testing::PrintToString(expected))
{
    const QColor shown(arg);
    *result_listener << "is (" << shown.red() << ", " << shown.green() << ", " << shown.blue() << ")";
    const auto near = [](int a, int b) { return std::abs(a - b) <= kColorTolerance; };
    return near(shown.red(), expected[0]) && near(shown.green(), expected[1]) && near(shown.blue(), expected[2]);
}
} // namespace

TEST_P(RasterImages, BrightnessContrastAndFadeChangeTheColoursAlike)
{
    // Brightness moves each channel towards black or white, contrast steepens or flattens it about its middle, and
    // fading mixes in the background, white here.
    struct Case
    {
        const char* name;
        double brightness;
        double contrast;
        double fade;
        std::array<int, 3> shown;
    };
    // With 64 as the channel, brightness 75 goes half of the way to 255 and gives 160, and fade 25
    // goes a quarter of the way and gives 112. Contrast 25 flattens the slope about 127.5 to some
    // 0.41, which gives 101. The last case fixes the order of the steps: brightness makes 160 of
    // 64, contrast then 141, and fading by half 198. Contrast before brightness would end near
    // 217.
    const Case cases[] = {
        {"neutral", 50, 50, 0, {64, 128, 192}},     {"brighter", 75, 50, 0, {160, 192, 224}},
        {"darker", 25, 50, 0, {32, 64, 96}},        {"steeper", 50, 75, 0, {0, 129, 255}},
        {"flatter", 50, 25, 0, {101, 128, 154}},    {"faded", 50, 50, 25, {112, 160, 208}},
        {"all three", 75, 25, 50, {198, 205, 211}},
    };
    Database().setIMAGEFRAME(0);
    const OdDbObjectId image = AddOverGreen(Filled(QColor(64, 128, 192)));
    for (const Case& adjusted : cases)
    {
        SCOPED_TRACE(adjusted.name);
        {
            // The block ends before the picture is drawn, which lets go of the edited image first.
            // Setting all three values each time keeps a case from inheriting those of the one
            // before.
            const OdDbRasterImagePtr edited = Edit<OdDbRasterImage>(image);
            edited->setBrightness(adjusted.brightness);
            edited->setContrast(adjusted.contrast);
            edited->setFade(adjusted.fade);
        }
        EXPECT_THAT(ColorAt(0, 0), IsColor(adjusted.shown));
    }
}

TEST_P(RasterImages, TransparentPixelsOfAPaletteLetTheDrawingThroughWhenTheImageIsTransparent)
{
    // Two pixels over 100 units: the left one spans -50 to 0 and the right one 0 to 50, so the
    // points at -25 and 25 are their middles. The right entry is blue with no alpha, so blue there
    // would mean that alpha was ignored.
    QImage pixels(2, 1, QImage::Format_Indexed8);
    pixels.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 0)});
    pixels.setPixel(0, 0, 0);
    pixels.setPixel(1, 0, 1);
    Database().setIMAGEFRAME(0);
    AddOverGreen(pixels, 255, true);
    const QImage picture = Render();
    EXPECT_THAT(picture, HasColorAt(World(-25, 0), kRed));
    EXPECT_THAT(picture, HasColorAt(World(25, 0), kGreen));
}

TEST_P(RasterImages, OneBitImageHidesWhatLiesBehindItsPaperUnlessTransparent)
{
    Database().setIMAGEFRAME(0);
    for (const bool transparent : {false, true})
    {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        const OdDbObjectId image = AddOverGreen(OneBitWithInkTopRight(), 255, transparent);
        const QImage picture = Render();
        EXPECT_THAT(picture, HasColorAt(World(25, 25), kRed));
        // Opaque paper has to cover the green fill with white, which is also the background's
        // colour.
        EXPECT_THAT(picture, HasColorAt(World(-25, 0), transparent ? kGreen : kBackground));
        // The next pass needs an image of its own setting alone. The green fill stays, and the
        // next one covers it.
        Erase(image);
    }
}

TEST_P(RasterImages, TransparencyOfTheEntityShowsTheDrawingThroughTheImage)
{
    // Half of the image's colour and half of the green behind it, also where the image could have been transparent.
    constexpr std::uint8_t kHalf = 128;
    Database().setIMAGEFRAME(0);
    // The second format has an alpha channel, though every pixel in it is opaque. Both have to
    // blend alike.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32})
    {
        SCOPED_TRACE(format);
        const OdDbObjectId image = AddOverGreen(Filled(Qt::blue, format), kHalf);
        // An alpha of 128 is 128/255 of the image: 128 of its blue, and the other 127 parts of the
        // green.
        EXPECT_THAT(ColorAt(0, 0), IsColor(std::array{0, 127, 128}));
        Erase(image);
    }
}

TEST_P(RasterImages, TransparencyOfTheEntityShowsTheDrawingOnceThroughTheInkAndThePaperOfAOneBitImage)
{
    // A half of the red ink or of the white paper, and a half of the green behind.
    constexpr std::uint8_t kHalf = 128;
    Database().setIMAGEFRAME(0);
    AddOverGreen(OneBitWithInkTopRight(), kHalf);
    const QImage picture = Render();
    // Blending the paper below the ink as well would give about (192, 127, 64) here.
    EXPECT_THAT(ColorOf(picture, World(25, 25)), IsColor(std::array{128, 127, 0}));
    EXPECT_THAT(ColorOf(picture, World(-25, 0)), IsColor(std::array{128, 255, 128}));
}

TEST_P(RasterImages, ImageSeenAtAnAngleCoversItsClippedPlaceAsAFillWould)
{
    // Corners of pixels and the centres of the three pixels that a triangle clips to, as the drawing has them.
    struct Case
    {
        const char* name;
        OdGePoint2dArray clip;
        Outline place;
    };
    // The image is 20 pixels wide, 5 units each, and rows count from the top. Pixel (0, 0)
    // therefore has its centre at (-47.5, 47.5), and pixel (10, 19) at (2.5, -47.5).
    const Case cases[] = {
        {"whole", {}, Rectangle({-50, -50}, {50, 50})},
        {"triangle", {{0, 0}, {19, 0}, {10, 19}}, {At(-47.5, 47.5), At(47.5, 47.5), At(2.5, -47.5)}},
    };
    constexpr int kRoundedEdge = 2;
    Database().setIMAGEFRAME(0);
    for (const OdGsView::Projection projection : {OdGsView::kPerspective, OdGsView::kParallel})
    {
        for (const Case& clipped : cases)
        {
            SCOPED_TRACE(clipped.name + std::string(projection == OdGsView::kPerspective ? " in perspective" : ""));
            const OdDbObjectId id = Add(Image(AddImageDefinition(Database(), Quarters()), {-50, -50}, 100, 100)
                                            .With(&OdDbRasterImage::setClipBoundary, clipped.clip));
            View().setView({0, -300, 200}, {0, 0, 0}, {0, 0, 1}, 300, 225, projection);
            const QImage picture = Render();
            const QRect shown = InkBox(picture);
            // The fill must be drawn alone in the same view, or its box would take in the image
            // too.
            Erase(id);
            const OdDbObjectId fill = Add(Hatch(clipped.place).Color(kBlack));
            const QRect place = InkBox(Render());
            Erase(fill);
            // Two empty boxes would agree with each other and prove nothing.
            ASSERT_FALSE(place.isEmpty());
            // The boxes are in the picture's own pixels.
            const int rounding = int(std::ceil(kRoundedEdge * picture.devicePixelRatio()));
            EXPECT_LE((shown.topLeft() - place.topLeft()).manhattanLength(), rounding) << testing::PrintToString(shown);
            EXPECT_LE((shown.bottomRight() - place.bottomRight()).manhattanLength(), rounding)
                << testing::PrintToString(shown);
        }
    }
}

TEST_P(RasterImages, ImageInAClippedBlockKeepsToTheClipInATurnedView)
{
    Database().setIMAGEFRAME(0);
    const OdDbObjectId block =
        AddBlock(Database(), "Plan", {Image(AddImageDefinition(Database(), Filled(Qt::blue)), {0, 0}, 64, 64)});
    for (const OdGsView::Projection projection : {OdGsView::kParallel, OdGsView::kPerspective})
    {
        for (const bool inverted : {false, true})
        {
            SCOPED_TRACE(std::string(inverted ? "inverted" : "kept inside") +
                         (projection == OdGsView::kPerspective ? " in perspective" : ""));
            // The clip is given in the block's coordinates by two opposite corners. Moved by -32,
            // it spans -22 to 18 across and -22 to 8 upwards.
            const OdDbObjectId reference =
                Add(Insert(block, {-32, -32})
                        .With(&OdDbBlockReference::setClipBoundary, OdGePoint2dArray{{10, 10}, {50, 40}}, inverted));
            View().setView({0, -150, 100}, {0, 0, 0}, {0, 0, 1}, 150, 112.5, projection);
            const QImage picture = Render();
            // This point is (30, 25) in the block, the middle of the clip. The next one is (5, 5),
            // inside the image but outside the clip, so an inverted clip swaps what the two show.
            EXPECT_THAT(picture, inverted ? IsBlankAt(World(-2, -7)) : HasColorAt(World(-2, -7), kBlue));
            EXPECT_THAT(picture, inverted ? HasColorAt(World(-27, -27), kBlue) : IsBlankAt(World(-27, -27)));
            Erase(reference);
        }
    }
}

TEST_P(RasterImages, ImageFarFromTheOriginShowsItsPixelsInPlace)
{
    // Single precision has steps of 64 units at this distance, wider than the whole image of 20
    // units. Coordinates reduced to floats before the view's centre is subtracted would collapse
    // it.
    constexpr double kFar = 1e9;
    Database().setIMAGEFRAME(0);
    Add(Image(AddImageDefinition(Database(), Quarters()), {kFar, kFar}, 20, 20));
    LookAt({kFar + 10, kFar + 10}, 10);
    EXPECT_THAT(Render(),
                AllOf(HasColorAt(World(kFar + 5, kFar + 15), kRed), HasColorAt(World(kFar + 15, kFar + 15), kGreen),
                      HasColorAt(World(kFar + 5, kFar + 5), kBlue), HasColorAt(World(kFar + 15, kFar + 5), kYellow)));
}

TEST_P(RasterImages, ImageReachingBehindTheEyeShowsThePartInFront)
{
    Database().setIMAGEFRAME(0);
    Add(Image(AddImageDefinition(Database(), Filled(Qt::blue)), {-100, -100}, 200, 200));
    // The plane through the eye, square to the line of sight, meets the image at y = -32. What
    // lies between -100 and there is behind the eye, and the points checked below are in front of
    // it.
    View().setView({0, -30, 10}, {0, 20, 0}, {0, 0, 1}, 40, 30, OdGsView::kPerspective);
    const QImage picture = Render();
    EXPECT_THAT(picture, AllOf(HasColorAt(World(0, 0), kBlue), HasColorAt(World(10, -5), kBlue),
                               HasColorAt(World(-20, 50), kBlue)));
}
