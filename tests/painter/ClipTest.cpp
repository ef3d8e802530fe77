/*
 * Checks what limits painting: the plot area, viewport outlines, image masks, full-screen clip
 * paths and the page rotation. The Clip tests cover the drawing with one huge blue face and then
 * look for blue where it may show and for blank paper where it may not. The plain tests need no
 * drawing: they change a painter, flood a small white page with black and measure the ink that got
 * through. Coordinates passed through World are drawing coordinates; bare ones are pixels.
 */
#include "painter/PainterFixture.h"
#include "painter/WzGDIFullScreenContext.h"
#include "painter/WzQtPainterUtils.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"

using testing::AllOf;

namespace
{
class Clip : public PainterTest
{
protected:
    // The face reaches far beyond what the tests look at, so a blank pixel near the origin means
    // that something was clipped, not that nothing was there.
    Clip() { Add(Face(Rectangle({-1000, -1000}, {1000, 1000})).Color(kBlue)); }
};

/// What remains paintable of an image of 20 by 10 pixels.
QRect PaintableAfter(const std::function<void(QPainter&)>& clip)
{
    QImage page(20, 10, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    clip(painter);
    painter.fillRect(0, 0, 20, 10, Qt::black);
    return InkBox(page);
}
} // namespace

WZ_RUN_ON_BOTH_ROADS(Clip);

TEST_P(Clip, PassStaysInThePlotAreaAndLeavesThePainterAsItWas)
{
    // The thick line runs past both sides of the plot area, so ink from a wide pen is tested along
    // with the fill.
    Add(Line({-1000, 100}, {1000, 100}).Weight(OdDb::kLnWt200));
    Database().setLWDISPLAY(true);
    Device().SetPlotArea({{10, 20}, {110, 220}});
    QImage page = BlankPage();
    QPainter painter(&page);
    // A clip and a hint of the caller's own make the comparison at the end meaningful, since a
    // painter merely reset to its defaults would differ from them.
    painter.setClipRect(0, 0, 300, 250);
    painter.setRenderHints(QPainter::SmoothPixmapTransform);
    const auto state = [&] { return std::tuple(painter.clipRegion(), painter.transform(), painter.renderHints()); };
    const auto before = state();

    RenderOn(painter);
    // QRect includes both corner points, so this is the plot area (x 10 to 109, y 20 to 219) with
    // one pixel to spare on each side.
    EXPECT_TRUE(QRect(QPoint(9, 19), QPoint(110, 220)).contains(InkBox(page)));
    EXPECT_TRUE(InkBox(page).contains(QRect(10, 20, 100, 200)));
    EXPECT_TRUE(state() == before);
}

TEST_P(Clip, PrintDebuggingFramesThePlotAreaInsteadOfClipping)
{
    WzSettings().diagnosticsOptions = {DiagnosticsOption::PrintDebugging};
    Device().SetPlotArea({{10, 20}, {110, 220}});
    EXPECT_THAT(Render(), HasColorAt({300, 250}, kBlue));
    // The face ends at x = 1000 and is now out of sight, so red on the area's edge at y = 20 can
    // only be the frame.
    LookAt({5000, 0});
    EXPECT_THAT(Render(), HasColorAt({100, 20}, kRed));
}

TEST_P(Clip, ViewportShowsTheModelOnlyInsideItsOutline)
{
    const OdDbObjectId paper = OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId();
    const OdDbObjectId ring = Add(Circle({100, 100}, 50), paper);
    const OdDbObjectId viewport = AddViewport({100, 100}, 100, 100);
    Edit<OdDbViewport>(viewport)->setNonRectClipEntityId(ring);
    Edit<OdDbViewport>(viewport)->setNonRectClipOn();
    ShowLayout(SheetId());
    // The viewport spans 50 to 150 both ways and the ring has radius 50. (145, 100) is 45 from the
    // centre and shows; (145, 145) is inside the square but about 64 from the centre, so only the
    // ring can cut it off.
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(100, 100), kBlue), HasColorAt(World(145, 100), kBlue),
                                IsBlankAt(World(145, 145)), IsBlankAt(World(160, 100))));
}

TEST_P(Clip, ViewportKeepsItsInkWithinThePixelsOfItsOutline)
{
    const OdGePoint2d center(100, 100);
    const double side = 100;
    AddViewport(center, side, side);
    ShowLayout(SheetId());
    const QImage picture = Render();

    const double half = side / 2;
    // World turns y upside down, so the two corners come out in the wrong vertical order until
    // normalized.
    const QRect outline =
        QRect(World(center.x - half, center.y - half), World(center.x + half, center.y + half)).normalized();
    const QRgb blue = qRgb(kBlue.red(), kBlue.green(), kBlue.blue());
    QRect inked;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == blue)
                inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_TRUE(outline.contains(inked)) << "ink from " << inked.topLeft().x() << ", " << inked.topLeft().y() << " to "
                                         << inked.bottomRight().x() << ", " << inked.bottomRight().y();
}

TEST(ClipMask, KeepsTheOpaqueOrTheKeyColoredPixels)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0x00FF0000);
    image.setPixel(1, 0, 0xFF0000FF);
    const auto maskedBy = [&](int mode, QRgb color) {
        return PaintableAfter([&](QPainter& painter) {
            wzSetClipMask(mode, QColor::fromRgba(color), image, &painter, {4, 0, 16, 10}, image.size());
        });
    };
    // The two pixels are stretched over columns 4 to 19, eight columns each: transparent red from
    // 4, opaque blue from 12. The alpha mode keeps the blue half and the transparent red key keeps
    // the red half, but the opaque blue key leaves the whole page paintable.
    EXPECT_EQ(maskedBy(kWzMaskByAlpha, 0), QRect(12, 0, 8, 10));
    EXPECT_EQ(maskedBy(kWzMaskByColor, 0x00FF0000), QRect(4, 0, 8, 10));
    EXPECT_EQ(maskedBy(kWzMaskByColor, 0xFF0000FF), QRect(0, 0, 20, 10));
}

TEST(FullScreenClip, ReplacesThePaintersClipByTheClosedOutline)
{
    const CWzHostSession session;
    const auto paintableWith = [](const OdGePoint2dArray& outline) {
        QImage page(20, 10, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        // This small clip lies wholly outside the outlines below. Intersecting with it would leave
        // no ink at all, and an empty outline must leave it in force.
        painter.setClipRect(0, 0, 2, 2);
        CWzGDIFullScreenContext context;
        context.SetPainter(&painter);
        context.SetClipPath(outline);
        painter.fillRect(0, 0, 20, 10, Qt::black);
        return page;
    };
    const QImage square = paintableWith({{4, 2}, {12, 2}, {12, 8}, {4, 8}});
    EXPECT_EQ(InkBox(square), QRect(4, 2, 8, 6));
    EXPECT_EQ(CountPixels(square, kBlack), 8 * 6);
    EXPECT_EQ(paintableWith({{4, 2}, {12, 2}, {12, 8}, {4, 8}, {4, 2}}), square);
    EXPECT_EQ(InkBox(paintableWith({})), QRect(0, 0, 2, 2));
}

TEST(PageRotation, TurnsThePainterOnlyForTheUpsideDownRotations)
{
    const auto turnedBy = [](OdDbPlotSettings::PlotRotation rotation) {
        return PaintableAfter([&](QPainter& painter) { WzQtPainterUtils::SetRotation(&painter, rotation, 4, 5); });
    };
    EXPECT_EQ(turnedBy(OdDbPlotSettings::k90degrees), QRect(0, 0, 20, 10));
    // A half turn about (4, 5) sends x to 8 - x and y to 10 - y, so the fill covers x from -12 to
    // 8, of which columns 0 to 7 are on the page.
    EXPECT_EQ(turnedBy(OdDbPlotSettings::k270degrees), QRect(0, 0, 8, 10));
}
