/*
 * Checks what one update of a view does to its device, by comparing the recorded steps with an
 * exact list. The first tests use the plain context: a pass borrows it, draws between begin and
 * end, and gives it back even when drawing throws. The later ones use a context that is also a
 * paint target, so that an old picture can be shifted or scaled and only the gaps drawn. Whether
 * the view is valid afterwards decides if the next update has work to do.
 */
#include "kernel/WzSystemServices.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "views/ViewFixture.h"
#include "views/view/WzPaintTarget.h"
#include "views/view/WzPictureImpl.h"

#include <stdexcept>

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

using ViewUpdate = ViewFixture;

TEST_F(ViewUpdate, DrawsModelSpaceOnceUntilInvalidated)
{
    AddLine({1, 2, 0}, {3, 4, 0});
    // Adding a line does not invalidate the view, so this update borrows no context.
    View().update();
    EXPECT_THAT(m_device.steps, IsEmpty());

    View().dolly(1, 0, 0);
    View().update();
    EXPECT_THAT(m_device.steps, ElementsAre("create", "begin", "draw", "end", "destroy"));
    // Points arrive relative to the camera: once it has moved one unit along x, (1, 2) becomes (0,
    // 2).
    EXPECT_THAT(m_device.lines, ElementsAre(ElementsAre(IsAt(0, 2, 0), IsAt(2, 4, 0))));
    EXPECT_TRUE(View().isValid());
}

TEST_F(ViewUpdate, SdkErrorLeavesTheRemainingDrawablesUndrawn)
{
    View().eraseAll();
    for (int index = 0; index < 5; ++index)
    {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint({index + 1.0, 0, 0});
        EXPECT_TRUE(View().add(line, nullptr));
        // A drawable already in the view is refused, so the view holds five lines, not ten.
        EXPECT_FALSE(View().add(line, nullptr));
    }
    m_device.beforeDraw = [third = View().drawableAt(2)](const OdGiDrawable* drawable) {
        if (drawable == third)
            throw OdError(eInvalidInput);
    };

    View().invalidate();
    View().update();
    // The draw step is noted before the hook throws, the line only after it returns: three draws,
    // two lines. The error itself does not leave update.
    EXPECT_THAT(m_device.steps, ElementsAre("create", "begin", "draw", "draw", "draw", "end", "destroy"));
    EXPECT_EQ(m_device.lines.size(), 2u);
}

TEST_F(ViewUpdate, OtherExceptionsPassOnOnceThePassIsClosed)
{
    m_device.beforeDraw = [](auto) { throw std::runtime_error("broken"); };
    View().invalidate();
    EXPECT_THROW(View().update(), std::runtime_error);
    EXPECT_THAT(m_device.steps, ElementsAre("create", "begin", "draw", "end", "destroy"));
    EXPECT_FALSE(View().isValid());
}

TEST_F(ViewUpdate, InterruptedPassLeavesTheViewInvalid)
{
    AddLine({0, 0, 0}, {1, 1, 0});
    WzSettings().regenAbortDelay = 0;
    GetWzSystemServices()->SetInterruptQuery([](auto) { return true; });
    View().invalidate();
    View().update();
    EXPECT_TRUE(View().IsPreviousVectorizationAborted());
    EXPECT_FALSE(View().isValid());

    // The query still answers yes, but with this option off it no longer stops the pass.
    WzSettings().regenOptions.Set(RegenOption::AllowRegenAbort, false);
    View().update();
    GetWzSystemServices()->SetInterruptQuery({});
    EXPECT_FALSE(View().IsPreviousVectorizationAborted());
    EXPECT_TRUE(View().isValid());
}

TEST_F(ViewUpdate, GestureWithoutOpenGLDrawsEveryFrameAndSettlesAtItsEnd)
{
    AddLine({0, 0, 0}, {1, 1, 0});
    CWzTabletViewOperation& gesture = *View().GetTabletViewOperation();
    gesture.Start();
    // Starts nest: the first Finish leaves the gesture active, and only the second lets the view
    // settle.
    gesture.Start();
    View().zoom(2);
    gesture.Finish();
    View().update();
    EXPECT_TRUE(gesture.IsActive() && gesture.StartProcessed());
    EXPECT_FALSE(View().isValid());

    gesture.Finish();
    View().update();
    // Lines add up over both updates, one for each frame.
    EXPECT_EQ(m_device.lines.size(), 2u);
    EXPECT_FALSE(gesture.HasAction());
    EXPECT_TRUE(View().isValid());
    EXPECT_EQ(View().GetViewportHistorySize(), 1u);
}

/// The view's side of the passes that reuse a picture: which pixels it copies, and which it draws anew.
class PictureReuse : public ViewFixture
{
protected:
    // Notes paint calls among the device's own steps, so that the order of both can be compared.
    struct Target final : SpyDevice::Context, CWzPaintTarget
    {
        using Context::Context;

        OdGeVector2d GetPixelScale() const override { return {1, 1}; }
        void ClearPaintBuffer(std::uint32_t) override {}
        void ClearRecording(CWzPicture&) override { m_spy.Note("forget"); }
        void EnableScissorTest(bool on) override { m_spy.Note(on ? "on" : "off"); }
        void SetScissorBox(int x, int y, int width, int height) override
        {
            Note(QString::asprintf("box %d %d %d %d", x, y, width, height));
        }
        void ComposePicture(CWzPicture&, const QRect&, const QPoint& offset, double scale) override
        {
            Note(QString::asprintf("compose %d %d x%g", offset.x(), offset.y(), scale));
        }
        void Note(const QString& step) { m_spy.Note(step.toStdString()); }
    };

    PictureReuse()
    {
        m_device.makeContext = [this] { return new Target(m_device); };
        // Eight pixels to the unit, so that every figure is exact.
        View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 125, 100);
        // Gives the last complete picture the current camera. Offsets are measured from there, so
        // this has to come after setView.
        View().GetWzLastCompletePictureImpl()->GetViewParameters().InitializeFromView(&View());
    }

    /// The steps of one update, without the borrowing of the context.
    std::vector<std::string> Steps()
    {
        // Call this only when the update will draw: a valid view records nothing, which leaves no
        // first and last step to cut off.
        m_device.steps.clear();
        View().update();
        EXPECT_EQ(m_device.steps.back(), "destroy");
        return {m_device.steps.begin() + 1, m_device.steps.end() - 1};
    }
};

TEST_F(PictureReuse, PanDrawsOnlyTheUncoveredStrips)
{
    AddLine({0, 0, 0}, {1, 1, 0});
    View().SetPanMode(true);
    View().dolly(2, -1, 0);
    // The camera moves 2 units right and 1 down, so the picture moves 16 pixels left and 8 up,
    // with y counted from the bottom. That uncovers a strip 8 high below and one 16 wide at the
    // right, which starts at y 8 so that the corner is not drawn twice.
    EXPECT_THAT(Steps(), ElementsAre("on", "box 0 8 984 792", "compose -16 8 x1", "off", "begin", "on",
                                     "box 0 0 1000 8", "draw", "box 984 8 16 792", "draw", "off", "end"));
    EXPECT_TRUE(View().isValid());
}

TEST_F(PictureReuse, PanBeyondAnyPixelOffsetIsDrawnWhole)
{
    View().SetPanMode(true);
    // At 8 pixels to the unit this is 8e9 pixels, more than an int offset can hold.
    View().dolly(1e9, 0, 0);
    EXPECT_THAT(Steps(), ElementsAre("forget", "begin", "draw", "end"));
    EXPECT_TRUE(View().isValid());
}

TEST_F(PictureReuse, ZoomedOrOrbitedViewIsDrawnWhole)
{
    View().SetPanMode(true);
    View().zoom(2);
    // Pan mode alone is not enough for reuse: a shifted picture cannot show another scale.
    EXPECT_THAT(Steps(), ElementsAre("forget", "begin", "draw", "end"));

    View().SetOrbitMode(true);
    View().orbit(0.1, 0.1);
    EXPECT_THAT(Steps(), ElementsAre("begin", "draw", "end"));
}

TEST_F(PictureReuse, GestureComposesUntilItEnds)
{
    CWzTabletViewOperation& gesture = *View().GetTabletViewOperation();
    gesture.Start();
    EXPECT_THAT(Steps(), ElementsAre("begin", "compose 0 0 x1", "end"));
    View().zoom(2);
    // Scaling by 2 about the centre (500, 400) needs the offset 500 - 2 * 500 = -500, and likewise
    // -400.
    EXPECT_THAT(Steps(), ElementsAre("begin", "compose -500 -400 x2", "end"));

    View().zoom(0.5);
    View().dolly(-2, 0, 0);
    gesture.Finish();
    // Zooming back restores scale 1, leaving a shift of 16 pixels to the right. The uncovered
    // strip is drawn first, its box widened by one pixel on every side: 16 x 800 becomes 18 x 802
    // from (-1, -1). The old picture then fills the rest.
    EXPECT_THAT(Steps(), ElementsAre("begin", "on", "box -1 -1 18 802", "draw", "box 16 0 984 800", "compose 16 0 x1",
                                     "off", "end"));
    EXPECT_TRUE(View().isValid());
}

TEST_F(PictureReuse, ErrorInAGestureStillClosesThePass)
{
    CWzTabletViewOperation& gesture = *View().GetTabletViewOperation();
    gesture.Start();
    View().update();
    View().dolly(-2, 0, 0);
    gesture.Finish();

    m_device.beforeDraw = [](auto) { throw OdError(eInvalidInput); };
    // The error skips the compose step, but the scissor test is still switched off and the pass
    // ended.
    EXPECT_THAT(Steps(), ElementsAre("begin", "on", "box -1 -1 18 802", "draw", "off", "end"));
    EXPECT_FALSE(View().isValid());
}
} // namespace
