/*
 * Runs a first update that records the drawables and measures the view but paints nothing, then
 * renders the picture from that recording.
 */
#include "kernel/WzBitmapDevice.h"
#include "support/Fixture.h"

using InitialUpdate = RenderFixture;

TEST_F(InitialUpdate, FillsTheCacheAndLeavesThePictureToTheNextUpdate)
{
    Add(CountedLine({0, 0}, {50, 0}).Color(kRed));
    // In a 3D mode the update also measures the view's extents.
    View().setMode(OdGsView::kWireframe);
    Device().Update(400, 300, true);
    const int recordings = WorldDrawCount();
    EXPECT_GT(recordings, 0);
    EXPECT_THAT(*dynamic_cast<CWzBitmapDevice&>(Device()).GetImage(), IsBlank());
    EXPECT_FALSE(View().isValid());
    EXPECT_EQ(View().GetRealExtents().maxPoint(), OdGePoint3d(50, 0, 0));

    EXPECT_THAT(Render(), HasColorAt(World(25, 0), kRed));
    // An unchanged count proves that rendering did not ask the drawable for its geometry again.
    EXPECT_EQ(WorldDrawCount(), recordings);
}
