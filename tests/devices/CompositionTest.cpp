/*
 * Draws sheets, viewports, wipeouts, translucent fills and backgrounds with the painter and three
 * OpenGL renderers, and checks the pixels. A test adds entities to the model or the sheet, sets
 * the layout and the view, calls Render and compares the picture at points that World converts
 * from drawing units to pixels. World therefore has to be asked while the view that was rendered
 * is still set. Tests of shaded backgrounds and draw hooks run with the OpenGL renderers only.
 */
#include "kernel/WzPaperProperties.h"
#include "kernel/WzRasterImage.h"
#include "sdk/db/entities/areas/OdDbWipeout.h"
#include "sdk/db/views/OdDbBackground.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "support/Fixture.h"

#include <QTemporaryDir>

using namespace testing;

namespace
{
class Composition : public WithParamInterface<Renderer>, public RenderFixture
{
protected:
    Composition() : RenderFixture(GetParam()) {}

    /// All of the sheet of "Layout1", at two pixels to the millimetre.
    void ShowSheet()
    {
        ShowLayout(SheetId());
        Resize(800, 600);
        // At this scale 800 by 600 pixels hold 400 by 300 mm, from (-60, -50) to (340, 250).
        LookAt({140, 100}, 2.0);
    }

    OdDbObjectId AddToSheet(OdDbEntity* entity) { return Add(entity, Database().getPaperSpaceId()); }
};

class GLComposition : public Composition
{
protected:
    void SetBackground(OdDbBackground* background)
    {
        const OdDbViewportTableRecordPtr viewport = Edit<OdDbViewportTableRecord>(View().viewportObjectId());
        viewport->setBackground(Database().addOdDbObject(background));
        // A background shows only in a shaded mode; in k2DOptimized the gradient test finds the
        // same corner blank.
        viewport->setRenderMode(OdDb::kGouraudShaded);
    }
};

const auto kGLRenderers = {WindowRenderer(WzRenderer::GLCore), WindowRenderer(WzRenderer::GLGlsl),
                           WindowRenderer(WzRenderer::GLFixed)};
} // namespace

// Two instantiations of one suite need different prefixes, so the painter's has a name and the
// OpenGL one can go without.
INSTANTIATE_TEST_SUITE_P(Painter, Composition, Values(WindowRenderer(WzRenderer::Painter)), PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, Composition, ValuesIn(kGLRenderers), PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, GLComposition, ValuesIn(kGLRenderers), PrintToStringParamName());

TEST_P(Composition, TheSheetHasAnOutlineAndSixteenDashesOnTheFirstEdgeOfItsPrintableArea)
{
    ShowSheet();
    OdGePoint3dArray paper, printable;
    GetPaperProperties(OdDbLayoutPtr(SheetId().openObject()), paper, printable);
    const QImage picture = Render();

    EXPECT_THAT(picture, IsBlankAt(World(140, 100)));
    // Pixel (5, 5) lies at (-57.5, 247.5) mm, in the surround of the sheet.
    EXPECT_THAT(picture, Not(IsBlankAt({5, 5})));
    EXPECT_THAT(picture, HasColorAt(World(paper[0].x, 100), kBlack));
    EXPECT_THAT(picture, HasColorAt(World(140, paper[2].y), kBlack));

    // The rows about the edge, without the columns of the edges that meet it.
    const QPoint start = World(printable[0].x, printable[0].y), end = World(printable[1].x, printable[1].y);
    // A QRect made from two points includes both, so the copy is three rows high and the edge may
    // round to a neighbouring row. Three columns are cut at either end, because the printable
    // area's other edges would add ink there.
    const QImage edge = picture.copy(QRect(start + QPoint(3, -1), end + QPoint(-3, 1)));
    const QRect ink = InkBox(edge);
    EXPECT_EQ(ink.height(), 1);
    // Sixteen dashes and the fifteen gaps between them make 31 runs, so the cropped row has to
    // start and end in a dash.
    EXPECT_THAT(RunsInRow(edge, ink.top()), SizeIs(16 + 15));
}

TEST_P(Composition, TheSheetKeepsItsShapeInAViewThatTurnsIt)
{
    // Near enough for some corners of the sheet to lie beyond the window.
    constexpr double kTurn = 0.4;
    constexpr double kAside = 3.0;
    constexpr int kSteps = 10;
    constexpr OdCmEntityColor kSurround(0xDC, 0xDC, 0xDC);
    ShowSheet();
    // The up vector is turned by 0.4 radians. The field of 360 by 270 has the window's
    // proportions, so one millimetre is 800 / 360, or about 2.2 pixels, both ways.
    View().setView({140, 100, 1}, {140, 100, 0}, OdGeVector3d(std::sin(kTurn), std::cos(kTurn), 0), 360, 270);
    OdGePoint3dArray paper, printable;
    GetPaperProperties(OdDbLayoutPtr(SheetId().openObject()), paper, printable);
    const OdGePoint3d middle = paper[0] + (paper[2] - paper[0]) / 2;

    const QImage picture = Render();
    int seen = 0;
    for (unsigned corner = 0; corner < 4; ++corner)
    {
        const OdGePoint3d& from = paper[corner];
        const OdGePoint3d& to = paper[(corner + 1) % 4];
        // The direction from the middle of the sheet to the middle of the edge points outward
        // whichever way the corners run round.
        const OdGeVector3d outward = (from + (to - from) / 2 - middle).normal() * kAside;
        // Steps 1 to 9 leave out the corners themselves, where a neighbouring edge would be close.
        for (int step = 1; step < kSteps; ++step)
        {
            const OdGePoint3d onEdge = from + (to - from) * (double(step) / kSteps);
            const QPoint inside = World((onEdge - outward).x, (onEdge - outward).y);
            const QPoint outside = World((onEdge + outward).x, (onEdge + outward).y);
            if (!picture.rect().contains(outside) || !picture.rect().contains(inside))
                continue;
            ++seen;
            EXPECT_THAT(picture, AllOf(HasColorAt(inside, kBackground, 0), HasColorAt(outside, kSurround, 0, 0)))
                << "edge " << corner << " at " << step;
        }
    }
    // One edge gives at most nine points, so more than ten proves that at least two edges were
    // compared, though points beyond the window are skipped.
    EXPECT_GT(seen, kSteps);
}

TEST_P(Composition, ViewportsShowTheModelInsideTheirOutlinesOnly)
{
    Add(Face(Rectangle({-500, -500}, {500, 500})).Color(kRed));
    Add(Face(Rectangle({10, 10}, {20, 20})).Color(kBlue));
    Add(Face(Rectangle({-500, -20}, {500, -10}), {kGreen, kGreen, kGreen, kGreen}));
    AddViewport({70, 60}, 80, 60);
    const OdDbObjectId round = AddViewport({200, 130}, 80, 80);
    // The circle has a radius of 40, so it touches the sides of the 80 by 80 frame and cuts off
    // its corners.
    Edit<OdDbViewport>(round)->setNonRectClipEntityId(AddToSheet(Circle({200, 130}, 40)));
    Edit<OdDbViewport>(round)->setNonRectClipOn();
    ShowSheet();

    const QImage picture = Render();
    for (const At& inside : Outline{{32, 32}, {108, 88}, {32, 88}, {163, 130}, {200, 167}, {237, 130}, {200, 93}})
        EXPECT_THAT(picture, HasColorAt(World(inside.x, inside.y), kRed, 0)) << inside.x << ", " << inside.y;
    // The points about the round viewport lie within its frame but outside the circle: (165, 165)
    // is 35 off both ways, which is 49.5 from the centre. Clipping to the frame alone would show
    // red there.
    for (const At& outside : Outline{{27, 45}, {113, 45}, {70, 93}, {165, 165}, {235, 165}, {235, 95}, {161, 112}})
        EXPECT_THAT(picture, IsBlankAt(World(outside.x, outside.y))) << outside.x << ", " << outside.y;
    for (const At& center : Outline{{70, 60}, {200, 130}})
    {
        // The model's origin falls on the viewport's centre at full size, so 11 right and 19 up is
        // near a corner of the blue square, and 15 down is the middle of the green strip.
        EXPECT_THAT(picture, HasColorAt(World(center.x + 11, center.y + 19), kBlue, 0));
        EXPECT_THAT(picture, HasColorAt(World(center.x + 30, center.y - 15), kGreen, 0));
    }
}

TEST_P(Composition, AViewportWhoseBoundaryCrossesItselfShowsWhatTheOddEvenRuleEncloses)
{
    Add(Face(Rectangle({-500, -500}, {500, 500})).Color(kRed));
    const auto clipBy = [&](const OdGePoint2d& center, double side, const Outline& boundary) {
        const OdDbObjectId viewport = AddViewport(center, side, side);
        Edit<OdDbViewport>(viewport)->setNonRectClipEntityId(AddToSheet(ClosedPolyline(boundary)));
        Edit<OdDbViewport>(viewport)->setNonRectClipOn();
    };
    // The boundary crosses itself at (70, 100) and leaves a left and a right triangle; the areas
    // above and below the crossing stay blank.
    clipBy({70, 100}, 80, {{30, 60}, {110, 140}, {110, 60}, {30, 140}});
    constexpr double kStarRadius = 30;
    Outline star;
    for (int k = 0; k < 5; ++k)
    {
        // Steps of 144 degrees from the top join every second corner of a pentagon, which makes a
        // five-pointed star drawn in one stroke.
        const double angle = OdaPI2 + k * 4 * OdaPI / 5;
        star.push_back(At(200 + kStarRadius * std::cos(angle), 100 + kStarRadius * std::sin(angle)));
    }
    clipBy({200, 100}, 2 * kStarRadius, star);
    ShowSheet();

    const QImage picture = Render();
    for (const At& inside : Outline{{40, 100}, {100, 100}, {200, 120}, {219, 106}, {181, 106}, {212, 84}, {188, 84}})
        EXPECT_THAT(picture, HasColorAt(World(inside.x, inside.y), kRed, 0)) << inside.x << ", " << inside.y;
    // The boundary winds twice round the star's middle, (200, 100), so the odd-even rule leaves it
    // out, while a nonzero rule would fill it.
    for (const At& outside : Outline{{70, 130}, {70, 70}, {200, 100}})
        EXPECT_THAT(picture, IsBlankAt(World(outside.x, outside.y))) << outside.x << ", " << outside.y;
}

TEST_P(Composition, TheSheetsEntitiesCoverAViewportOnlyWhenViewportsAreDrawnFirst)
{
    Add(Face(Rectangle({-500, -500}, {500, 500})).Color(kRed));
    AddViewport({70, 60}, 80, 60);
    AddToSheet(Face(Rectangle({90, 50}, {150, 70})).Color(kBlue));
    ShowSheet();

    for (const bool viewportsFirst : {true, false})
    {
        Edit<OdDbLayout>(SheetId())->setDrawViewportsFirst(viewportsFirst);
        // The viewport covers x from 30 to 110 and the blue face 90 to 150. Only the point at 100
        // lies in both and depends on the order; the other two show that neither is lost.
        EXPECT_THAT(Render(), AllOf(HasColorAt(World(100, 60), viewportsFirst ? kBlue : kRed),
                                    HasColorAt(World(140, 60), kBlue), HasColorAt(World(50, 60), kRed)));
    }
}

TEST_P(Composition, AViewportThatIsPartlyOutOfTheWindowStaysInPlace)
{
    Add(Face(Rectangle({10, 10}, {20, 20})).Color(kBlue));
    AddViewport({70, 60}, 80, 60);
    ShowSheet();
    // The window now shows 70 to 150 by 60 to 120 mm, so the viewport, which starts at (30, 30),
    // is cut at the left and at the bottom.
    LookAt({110, 90}, 10.0);

    const QImage picture = Render();
    EXPECT_THAT(picture, AllOf(HasColorAt(World(80.3, 70.3), kBlue, 0), HasColorAt(World(89.7, 79.7), kBlue, 0)));
    // The square is 10 mm wide at ten pixels to the millimetre. The tolerance leaves room for a
    // rim one pixel wide: 102 * 102 - 100 * 100 is 404.
    EXPECT_NEAR(CountPixels(picture, kBlue), 100 * 100, 450);
}

TEST_P(Composition, AViewportWhoseEdgesFallBetweenPixelsShowsTheModelWhereItsViewMapsIt)
{
    // At two pixels to the millimetre each edge lies three tenths of a pixel off a whole pixel, and the sides are
    // 160.6 and 120.6 pixels long; the picture of the view must neither shift nor stretch to whole pixels.
    const At center{70, 60};
    AddViewport({center.x, center.y}, 80.3, 60.3);
    // Each line runs along the middle of a pixel's row or column, near one edge of the viewport.
    const double kNearEdge = 35.25, kNearBottomOrTop = 25.25;
    const std::pair<At, At> lines[] = {{{-kNearEdge, -20}, {-kNearEdge, 20}},
                                       {{kNearEdge, -20}, {kNearEdge, 20}},
                                       {{-30, -kNearBottomOrTop}, {30, -kNearBottomOrTop}},
                                       {{-30, kNearBottomOrTop}, {30, kNearBottomOrTop}}};
    for (const auto& [from, to] : lines)
        Add(Line(from, to).Color(kRed));
    ShowSheet();

    const QImage picture = Render();
    for (const auto& [from, to] : lines)
    {
        const At middle{center.x + (from.x + to.x) / 2, center.y + (from.y + to.y) / 2};
        EXPECT_THAT(picture, HasColorAt(World(middle.x, middle.y), kRed, 0)) << middle.x << ", " << middle.y;
    }
}

TEST_P(Composition, AWipeoutTakesTheBackgroundOfTheLayoutThatIsShown)
{
    const Outline corners = Rectangle({-20, -20}, {20, 20});
    Add(Face(Rectangle({-30, -30}, {30, 30})).Color(kRed));
    Add(Entity<OdDbWipeout>().With(&OdDbWipeout::setBoundary, OdGePoint3dArray(corners.begin(), corners.end())));
    AddViewport({140, 100}, 100, 100);
    WzSettings().paperBackgroundColor = wzColorWord(0, 255, 0);
    // The model is drawn once before the sheet, so a wipeout that kept the colour from this first
    // picture would fail below.
    ASSERT_THAT(Render(), IsBlankAt(World(0, 0)));

    Window().ShowLayout(SheetId());
    const QImage sheet = Render();
    // The wipeout reaches 20 from the centre and the red face 30, so the point 25 to the right
    // shows the face that is left around it.
    EXPECT_THAT(sheet, AllOf(HasColorAt(World(140, 100), kGreen), HasColorAt(World(165, 100), kRed)));
}

TEST_P(Composition, ATranslucentFillIsBlendedOnceWithWhatLiesBehindIt)
{
    Add(Face(Rectangle({0, -50}, {100, 50})).Color(kBlue));
    Add(Face(Rectangle({-50, -20}, {50, 20})).Color(kRed).Alpha(128));
    // With an alpha of 128, red over white gives 255 * 127 / 255 = 127 in green and blue. Blending
    // a second time would bring them down to about 63.
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(-25, 5), {255, 127, 127}), HasColorAt(World(25, 5), {128, 0, 127})));

    WzSettings().transparencyDisplay = false;
    Window().Device().InvalidateAllViewports();
    EXPECT_THAT(Render(), HasColorAt(World(-25, 5), kRed));
}

TEST_P(Composition, TheScreenPictureHasTheViewsOnATransparentBackground)
{
    Add(Face(Rectangle({10, 10}, {50, 50})).Color(kRed));
    QImage picture;
    Window().Device().GetScreenPicture(picture);

    ASSERT_EQ(picture.size(), QSize(400, 300));
    // qRgb sets the alpha to 255, so this also checks that the drawn face is opaque.
    EXPECT_EQ(picture.pixel(World(30, 30)), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(picture.pixel(World(30, -30))), 0);
}

TEST_P(Composition, TheSurroundOfTheSheetFollowsTheSettings)
{
    ShowSheet();
    EXPECT_THAT(Render(), HasColorAt({5, 5}, {0xDC, 0xDC, 0xDC}, 0, 0));
    WzSettings().colorScheme = 2;
    EXPECT_THAT(Render(), HasColorAt({5, 5}, {0x64, 0x64, 0x64}, 0, 0));

    WzSettings().showPaper = false;
    // Without the paper its surround goes too, but the dashes of the printable area remain, so the
    // picture is not yet blank.
    EXPECT_THAT(Render(), AllOf(IsBlankAt({5, 5}), Not(IsBlank())));
    WzSettings().showPaperMargins = false;
    EXPECT_THAT(Render(), IsBlank());
}

TEST_P(GLComposition, AGradientLiesBehindAShadedView)
{
    constexpr int kBlend = 8;
    OdDbGradientBackgroundPtr gradient = OdDbGradientBackground::createObject();
    gradient->setColorTop(kRed);
    gradient->setColorMiddle(kGreen);
    gradient->setColorBottom(kBlue);
    gradient->setHeight(0.1);
    SetBackground(gradient);
    Add(Line({-1000, 0}, {1000, 0}).Color(kBlack));
    // Looking at y 60 keeps the black line at y 0 away from the window's middle row, where the
    // gradient's green is checked.
    LookAt({0, 60});

    EXPECT_THAT(Render(), AllOf(HasColorAt({200, 0}, kRed, 0, kBlend), HasColorAt({200, 150}, kGreen, 0, kBlend),
                                HasColorAt({200, 299}, kBlue, 0, kBlend), HasColorAt(World(0, 0), kBlack)));

    // A height of zero leaves out the middle colour, and the rotation runs red to blue from left
    // to right: halfway, at column 200, the mix is (127, 0, 127), without green.
    gradient->setHeight(0.0);
    gradient->setRotation(90.0);
    EXPECT_THAT(Render(), AllOf(HasColorAt({0, 0}, kRed, 0, kBlend), HasColorAt({200, 0}, {127, 0, 127}, 0, kBlend),
                                HasColorAt({399, 299}, kBlue, 0, kBlend)));

    Edit<OdDbViewportTableRecord>(View().viewportObjectId())->setRenderMode(OdDb::k2DOptimized);
    EXPECT_THAT(Render(), IsBlankAt({5, 5}));
}

TEST_P(GLComposition, ASolidOrAnImageLiesBehindAShadedView)
{
    const OdDbSolidBackgroundPtr solid = OdDbSolidBackground::createObject();
    solid->setColorSolid(OdCmEntityColor::fromIndex(OdCmEntityColor::kACIBlue));
    SetBackground(solid);
    EXPECT_EQ(CountPixels(Render(), kBlue), 400 * 300);

    // Red above green.
    QImage file(64, 64, QImage::Format_RGB32);
    file.fill(Qt::green);
    // A row of 64 pixels of 32 bits needs no padding, so one run of 64 * 32 words fills exactly
    // the upper 32 rows.
    std::fill_n(reinterpret_cast<QRgb*>(file.bits()), 64 * 32, qRgb(255, 0, 0));
    const QTemporaryDir folder;
    ASSERT_TRUE(file.save(folder.filePath("sky.png")));

    const OdDbImageBackgroundPtr image = OdDbImageBackground::createObject();
    image->setImageFilename(folder.filePath("sky.png"));
    SetBackground(image);
    const QImage centred = Render();
    // The image keeps its size and is centred: (400 - 64) / 2 = 168 and (300 - 64) / 2 = 118.
    EXPECT_EQ(InkBox(centred), QRect(168, 118, 64, 64));
    EXPECT_THAT(centred, AllOf(HasColorAt({200, 130}, kRed), HasColorAt({200, 170}, kGreen)));

    image->setFitToScreen(true);
    EXPECT_THAT(Render(), AllOf(HasColorAt({20, 20}, kRed), HasColorAt({380, 280}, kGreen)));
    image->setUseTiling(true);
    // The tiles start at the bottom. Row 48 from there is in the upper, red half of the first
    // tile; row 80 is 16 rows into the second, in its green half.
    EXPECT_THAT(Render(), AllOf(HasColorAt({20, 299 - 48}, kRed), HasColorAt({20, 299 - 80}, kGreen)));
}

TEST_P(GLComposition, ADrawHookRunsOnceForEachPassUntilItIsRemoved)
{
    static std::vector<const CWzView*> calls;
    // The hook captures nothing and writes to a static list, which outlives the test. The test
    // runs once for each OpenGL renderer, so calls of the run before must go.
    calls.clear();
    const CWzDisplayDevice::DrawHookFunction hook = [](const CWzView* view) { calls.push_back(view); };
    CWzDisplayDeviceImpl& device = Window().Device();

    device.AddDrawHook(hook);
    // Adding the same hook again must not double its calls, and a single removal must be enough.
    device.AddDrawHook(hook);
    device.InvalidateAllViewports();
    Render();
    device.RemoveDrawHook(hook);
    device.InvalidateAllViewports();
    Render();
    EXPECT_THAT(calls, ElementsAre(&View()));
}

TEST_P(Composition, AViewportWhoseClipIsOnWithoutABoundaryShowsAllThatItsFrameHolds)
{
    Add(Face(Rectangle({-500, -500}, {500, 500})).Color(kRed));
    const OdDbObjectId viewport = AddViewport({70, 60}, 80, 60);
    // The clip is switched on but no boundary entity is set, so the frame alone limits the view:
    // it ends at x 110, and the point at 120 is blank.
    Edit<OdDbViewport>(viewport)->setNonRectClipOn();
    ShowSheet();

    const QImage picture = Render();
    for (const At& inside : Outline{{32, 32}, {108, 88}, {70, 60}})
        EXPECT_THAT(picture, HasColorAt(World(inside.x, inside.y), kRed, 0)) << inside.x << ", " << inside.y;
    EXPECT_THAT(picture, IsBlankAt(World(120, 60)));
}
