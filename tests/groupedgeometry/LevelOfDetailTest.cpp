/*
 * Zooms on single entities to sizes just below and just above a threshold and checks through Watch
 * which primitive is chosen there. The zoom is worked out from the size wanted in pixels: the
 * device is kSize pixels wide, so a view kSize * size / pixels wide shows `size` units as `pixels`
 * pixels. The last tests build simple items directly and check their extents and draw order
 * without a device.
 */
#include "groupedgeometry/CacheFixture.h"

#include "groupedgeometry/items/WzGsImageItem.h"
#include "groupedgeometry/items/WzGsOLEItem.h"
#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/images/OdDbOle2Frame.h"

using testing::ElementsAre;

using LevelOfDetail = CacheFixture;

TEST_F(LevelOfDetail, CircleIsAPointABoxACachedCircleOrInFull)
{
    // The diagonal of the circle's box. With a radius of 10 / sqrt(8) the box has sides of 7.07
    // and a diagonal of 10, which is the length measured against the thresholds. At 6.5 pixels the
    // segment count is cut to 6.
    const double size = 10;
    Add<OdDbCircle>([&](OdDbCircle& circle) { circle.setRadius(size / std::sqrt(8.0)); });
    const std::pair<double, const char*> cases[] = {
        {0.9, "point"},    {1.1, "box"}, {5.9, "box"}, {6.5, "cached circle 6"}, {1399.5, "cached circle 1399"},
        {1400.5, "circle"}};
    for (const auto& [pixels, primitive] : cases)
    {
        m_device.Look({0, 0}, CacheDevice::kSize * size / pixels);
        EXPECT_THAT(m_device.Watch().primitives, ElementsAre(primitive)) << pixels;
    }
}

TEST_F(LevelOfDetail, ArcIsAPointACachedArcOrInFullButNeverABox)
{
    // A quarter arc: the cached arc is chosen by the size of the whole circle, four times the arc's.
    const double size = 10;
    Add<OdDbArc>([&](OdDbArc& arc) {
        // The box of a quarter arc has the radius as its side, so its diagonal is again 10. The
        // segment count is four times its pixels, cut to a whole number: 5.9 gives 23, 249.9 gives
        // 999, and 250.1 passes 1000 and is drawn in full.
        arc.setRadius(size / std::sqrt(2.0));
        arc.setEndAngle(OdaPI2);
    });
    const std::pair<double, const char*> cases[] = {
        {0.9, "point"}, {1.1, "cached arc 4"}, {5.9, "cached arc 23"}, {249.9, "cached arc 999"}, {250.1, "arc"}};
    for (const auto& [pixels, primitive] : cases)
    {
        m_device.Look({0, 0}, CacheDevice::kSize * size / pixels);
        EXPECT_THAT(m_device.Watch().primitives, ElementsAre(primitive)) << pixels;
    }
}

TEST_F(LevelOfDetail, TextIsAPointAFrameOutlinesOrGlyphs)
{
    InlineBlocks();
    const OdDbObjectId block = NewBlock();
    Text({0, 0}, 1, block);
    const OdGePoint2d far(5000, 5000);
    Insert(block, far);
    m_device.Look(far, 100);
    // Records the text, so that the cache has extents to measure.
    m_device.Watch();
    const OdGeVector3d box = Cache().GetOverallExtents(nullptr, &m_device.View()).diagonal();
    // Extents that also reached back to the origin would be some 7000 units long and spoil the
    // sizes below.
    ASSERT_LT(box.length(), 10);

    // Units per pixel. The step from point to frame goes by the diagonal, at 1 pixel; the steps to
    // outlines and glyphs go by the height, at 2 and 10 pixels.
    const std::pair<double, const char*> cases[] = {{box.length() / 0.9, "point"}, {box.length() / 1.1, "frame"},
                                                    {box.y / 1.9, "frame"},        {box.y / 2.1, "outlines"},
                                                    {box.y / 9.9, "outlines"},     {box.y / 10.1, "glyphs"}};
    for (const auto& [pixelSize, primitive] : cases)
    {
        m_device.Look(far, CacheDevice::kSize * pixelSize);
        EXPECT_THAT(m_device.Watch().primitives, ElementsAre(primitive)) << pixelSize;
    }
}

TEST_F(LevelOfDetail, QuickTextIsAFrameThatNoLinetypeBreaks)
{
    // The linetype's gaps would be about 18 pixels long, so a broken side could not pass
    // unnoticed.
    Edit<OdDbEntity>(Text({10, 40}, 20)->objectId())->setLinetype(DashedLinetype());
    Database().setQTEXTMODE(true);
    EXPECT_THAT(m_device.Watch().primitives, ElementsAre("frame"));

    // Each side of the box around the ink is lit from end to end.
    const QImage picture = m_device.Paint();
    const QRgb background = qRgb(0, 0, 0);
    // Grows into the smallest rectangle around all ink. The text is not turned, so the sides of
    // its frame coincide with the sides of this rectangle.
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    // A few stray pixels would form a rectangle without gaps, so the ink has to be of a plausible
    // size first.
    ASSERT_GT(ink.width(), 100);
    int gaps = 0;
    for (int x = ink.left(); x <= ink.right(); ++x)
        gaps += (picture.pixel(x, ink.top()) == background) + (picture.pixel(x, ink.bottom()) == background);
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        gaps += (picture.pixel(ink.left(), y) == background) + (picture.pixel(ink.right(), y) == background);
    EXPECT_EQ(gaps, 0);
}

TEST_F(LevelOfDetail, OleObjectsObeyTheDisplayMode)
{
    Add<OdDbOle2Frame>([](OdDbOle2Frame& frame) { frame.setOrientation({10, 10, 0}, {30, 0, 0}, {0, 20, 0}); });
    const std::pair<OleDisplayMode, bool> cases[] = {{OleDisplayMode::Everywhere, true},
                                                     {OleDisplayMode::PaperSpaceOnly, false},
                                                     {OleDisplayMode::ModelSpaceOnly, true},
                                                     {OleDisplayMode::Hidden, false}};
    for (const auto& [mode, isShown] : cases)
    {
        // Only the setting changes between the passes, not the drawing, so the mode has to take
        // effect on a frame that is already recorded.
        WzSettings().oleDisplayMode = mode;
        EXPECT_EQ(std::ranges::count(m_device.Watch().primitives, "object"), isShown ? 1 : 0);
    }
}

TEST(SimpleItems, TurnedFrameLiesInsideItsBoxAndAMissingImageHasNone)
{
    OdGeExtents3d box;
    // The corners are (0, 0), (4, 4), (3, 5) and (-1, 1), so the box reaches from (-1, 0) to (4,
    // 5), beyond the two side vectors.
    ASSERT_TRUE(CWzGsOLEItem({0, 0, 0}, {4, 4, 0}, {-1, 1, 0}, nullptr, true, false, 0).GetExtents(box));
    EXPECT_EQ(box, OdGeExtents3d({-1, 0, 0}, {4, 5, 0}));
    EXPECT_FALSE(CWzGsImageItem().GetExtents(box));
}

TEST(SimpleItems, DrawOrderIsCorrectedOnceAndThenKeepsItsFraction)
{
    // The closing 2 is the item's place within its entity: with a step of 0.25 it adds 0.5, so
    // order 4 becomes 4.5. The second correction must change nothing, and a new index of 7 keeps
    // the 0.5.
    CWzGsOLEItem item({}, {}, {}, nullptr, true, false, 2);
    item.SetDrawOrderIndex(7);
    item.CorrectDrawOrder(4, 0.25);
    item.CorrectDrawOrder(4, 0.25);
    EXPECT_EQ(item.GetDrawOrder(), 4.5F);
    item.SetDrawOrderIndex(7);
    EXPECT_EQ(item.GetDrawOrder(), 7.5F);
}
