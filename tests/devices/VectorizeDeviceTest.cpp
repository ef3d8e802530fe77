/*
 * Runs a device that draws into a QImage or a given QPainter through layout set-up, updates and
 * teardown, on a small database built by each test. A spy version of the device records what it
 * draws, and a listener registered with it records the notices it sends, so the tests compare
 * sequences as well as end states. A layout has to be initialized before an update can draw, and
 * the size passed to the update decides where viewports fall in pixels. The later tests cover the
 * picture itself and what happens when device, views, listener and document are destroyed in
 * different orders.
 */
#include "devices/WzDevicePlotFlagSetter.h"
#include "host/WzEntityBuilders.h"
#include "kernel/WzColor.h"
#include "kernel/WzRasterImage.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/gi/OdGiPalettes.h"
#include "sdk/rx/OdRxDictionary.h"
#include "sdk/rx/OdRxVariant.h"
#include "support/HostFixture.h"
#include "support/Pictures.h"
#include "support/SpyDevice.h"

#include <QPainter>

#include <stdexcept>

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// Keeps the notices in the order they arrive, so that a test can check sequence and absence in one
// comparison. Removed views are also kept by pointer, because their order matters when several go
// at once.
struct Listener : CWzDeviceReactor
{
    void ViewCreated(CWzView*) override { heard.push_back("created"); }
    void ViewAdded(CWzView*) override { heard.push_back("added"); }
    void ViewRemoved(CWzView* view) override
    {
        heard.push_back("removed");
        removed.push_back(view);
    }
    void ViewDestroyed(CWzView*) override { heard.push_back("destroyed"); }
    void UpdateStarted() override { heard.push_back("started"); }
    void UpdateFinished() override { heard.push_back("finished"); }

    // Hands over the list and leaves an empty one behind, so each check covers just what was heard
    // since the previous call.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
    std::vector<CWzView*> removed;
};

// The listener is declared before the device and so is destroyed after it: notices sent while the
// device is torn down still reach a living object. Keep that order.
class VectorizeDevice : public HostFixture
{
protected:
    VectorizeDevice() : HostFixture(CWzHostDocument::Cache::Off) { m_device.AddDeviceReactor(&m_listener); }

    void ShowModel()
    {
        // A failed ASSERT leaves this helper but not the test that called it. The Take() after it
        // discards the notices of the set-up, so tests start with an empty list.
        ASSERT_TRUE(m_device.InitializeLayout(Database().modelLayoutId()));
        m_listener.Take();
    }

    /// One pixel to a paper unit on 400 x 300 pixels, with the paper's origin at the lower left.
    void ShowSheet()
    {
        Database().setCurrentLayout(SheetId());
        ASSERT_TRUE(m_device.InitializeLayout(SheetId()));
        // With this view a paper point (x, y) lands on pixel (x, 300 - y), since pixel rows count
        // downwards. The expected rectangles and click points of the sheet tests follow from that.
        m_device.View().setView({200, 150, 1}, {200, 150, 0}, OdGeVector3d::kYAxis, 400, 300);
        m_device.Update(400, 300, false);
    }

    Listener m_listener;
    SpyDevice m_device;
};

// The second view is made without the device, hence no "created" for it, and adding the first view
// twice is heard once. The last createView() drops its result, so that view is destroyed at once.
// Erasing a view that was not added just returns false.
TEST_F(VectorizeDevice, ReactorsHearViewsComeAndGo)
{
    const OdGsViewPtr first = m_device.createView();
    const OdGsViewPtr second = CWzViewImpl::createObject();
    m_device.addView(first);
    m_device.addView(first);
    EXPECT_FALSE(m_device.eraseView(second.get()));
    m_device.addView(second);
    m_device.createView();
    EXPECT_THAT(m_listener.Take(), ElementsAre("created", "added", "added", "created", "destroyed"));
    EXPECT_EQ(second->device(), &m_device);
    EXPECT_EQ(m_device.viewAt(2), nullptr);
    EXPECT_THROW(m_device.viewAt(-1), OdError_InvalidIndex);

    m_device.eraseAllViews();
    // Views are removed from the last to the first, and each loses its pointer to the device
    // although the test still holds it.
    EXPECT_THAT(m_listener.removed, ElementsAre(second.get(), first.get()));
    EXPECT_EQ(first->device(), nullptr);
}

TEST_F(VectorizeDevice, ViewOutlivesItsDevice)
{
    // The device is a temporary that goes at the end of this statement, while the smart pointer
    // keeps the view. Zooming and updating must then cope with a null device.
    OdGsViewPtr view = m_document.CreateBitmapDevice()->viewAt(0);
    EXPECT_EQ(view->device(), nullptr);
    view->zoom(2);
    view->update();
}

TEST_F(VectorizeDevice, TilesShareTheDeviceAndClicksFindThem)
{
    // The first tile shrinks to the left quarter of the screen and the second starts there: on 400
    // pixels the border is at 0.25 * 400 = 100. A click at x = 50 hits the first, at 150 the
    // second, and 500 is outside the device.
    Edit<OdDbViewportTableRecord>(Database().activeViewportId())->setUpperRightCorner({0.25, 1});
    {
        const OdDbViewportTableRecordPtr right = OdDbViewportTableRecord::createObject();
        right->setName("*Active");
        right->setLowerLeftCorner({0.25, 0});
        Edit<OdDbSymbolTable>(Database().getViewportTableId())->add(right);
    }
    ShowModel();
    m_device.Update(400, 300, false);

    ASSERT_EQ(m_device.numViews(), 2);
    EXPECT_EQ(m_device.View(1).visibleScreenRect().round(), OdGsDCRect({100, 300}, {400, 0}));
    EXPECT_EQ(m_device.GetActiveWzView(), &m_device.View(0));
    EXPECT_EQ(m_device.GetWzViewByCadWindowId(3), &m_device.View(1));
    EXPECT_EQ(m_device.HitTest({50, 50}), &m_device.View(0));
    EXPECT_EQ(m_device.HitTest({150, 50}), &m_device.View(1));
    EXPECT_EQ(m_device.HitTest({500, 50}), nullptr);
    EXPECT_EQ(m_device.GetPaperSpaceOverallView(), nullptr);
}

TEST_F(VectorizeDevice, ViewportsTakeTheirPlaceOnTheSheet)
{
    AddViewport({200, 100}, 100, 50);
    // Of the three viewports just the first can be drawn: this one is switched off, and the next,
    // centred at x = 900, lies beyond the sheet's 400 units.
    Edit<OdDbViewport>(AddViewport({50, 50}, 20, 20))->setOff();
    AddViewport({900, 100}, 100, 50);
    ShowSheet();

    CWzViewImpl& sheet = m_device.View(0);
    CWzViewImpl& viewport = m_device.View(1);
    EXPECT_EQ(m_device.GetPaperSpaceOverallView(), &sheet);
    EXPECT_EQ(m_device.GetOverallView().get(), &sheet);
    // Centre (200, 100) and size 100 x 50 give paper x 150 to 250 and y 75 to 125, which become
    // pixel rows 300 - 75 = 225 and 300 - 125 = 175.
    EXPECT_EQ(viewport.visibleScreenRect().round(), OdGsDCRect({150, 225}, {250, 175}));
    EXPECT_EQ(m_device.HitTest({200, 200}), &viewport);
    EXPECT_EQ(m_device.HitTest({50, 250}), &sheet);
    EXPECT_THAT(m_device.drawnViews, ElementsAre(&viewport, &sheet))
        << "neither the one that is off nor the one off screen";

    // The order is read from the layout at the next update, without initializing it again. The
    // record of drawn views grows with each pass, so it is cleared first.
    Edit<OdDbLayout>(SheetId())->setDrawViewportsFirst(false);
    m_device.drawnViews.clear();
    m_device.update();
    EXPECT_THAT(m_device.drawnViews, ElementsAre(&sheet, &viewport));
}

// In pixels the first viewport covers x 150 to 250 and y 175 to 225, the second x 210 to 310 and y
// 155 to 205. So (230, 190) lies in both, (170, 220) in the first alone, and (50, 50) in neither,
// which leaves the sheet.
TEST_F(VectorizeDevice, WhereViewportsOverlapTheActiveOneTakesTheClick)
{
    AddViewport({200, 100}, 100, 50);
    const OdDbObjectId upper = AddViewport({260, 120}, 100, 50);
    ShowSheet();
    CWzViewImpl& first = m_device.View(1);
    CWzViewImpl& second = m_device.View(2);
    ASSERT_EQ(second.viewportObjectId(), upper);
    EXPECT_EQ(m_device.HitTest({230, 190}), &first) << "the first in order while neither is active";

    // The active view follows the database straight away, with no new set-up or update between the
    // two clicks.
    Database().setActiveViewportId(upper);
    ASSERT_EQ(m_device.GetActiveWzView(), &second);
    EXPECT_EQ(m_device.HitTest({230, 190}), &second);
    EXPECT_EQ(m_device.HitTest({170, 220}), &first);
    EXPECT_EQ(m_device.HitTest({50, 50}), &m_device.View(0));
}

TEST_F(VectorizeDevice, SheetThatIsNotCurrentIsLaidOutAllTheSame)
{
    AddViewport({200, 100}, 100, 50);
    ShowSheet();
    Database().setCurrentLayout(Database().modelLayoutId());
    m_device.Update(800, 600, false);
    // Twice the size in both directions doubles the rectangle of the 400 x 300 case: 150 becomes
    // 300, 225 becomes 450. The layout used is the one the device was set up with, not the
    // database's current one.
    EXPECT_EQ(m_device.View(1).visibleScreenRect().round(), OdGsDCRect({300, 450}, {500, 350}));
}

TEST_F(VectorizeDevice, FailedSetUpDrawsNothing)
{
    // This id names the block of model space, not a layout, so set-up is refused. The update that
    // follows must then neither notify nor create an image.
    EXPECT_FALSE(m_device.InitializeLayout(Database().getModelSpaceId()));
    EXPECT_FALSE(m_device.IsStateValid());
    m_device.Update(400, 300, false);
    EXPECT_THAT(m_listener.Take(), IsEmpty());
    EXPECT_EQ(m_device.GetImage(), nullptr);
}

TEST_F(VectorizeDevice, UpdateIsClosedWhenAnExceptionPassesThrough)
{
    AddLine({0, 0, 0}, {100, 100, 0});
    ShowModel();
    // Throws from the middle of the pass, after checking that device and database are marked as
    // updating. Those marks and the painter must be gone once the exception has reached the
    // caller, or the next update would start in a false state.
    m_device.beforeDraw = [&](auto) {
        EXPECT_TRUE(m_device.IsInitialUpdate() && Database().IsUpdating());
        throw std::runtime_error("broken");
    };
    EXPECT_THROW(m_device.Update(400, 300, true), std::runtime_error);
    EXPECT_THAT(m_listener.Take(), ElementsAre("started", "finished"));
    EXPECT_FALSE(m_device.IsInitialUpdate() || Database().IsUpdating() || m_device.GetPainter());

    m_device.beforeDraw = nullptr;
    m_device.Update(400, 300, false);
    // One line in total: the broken pass threw before recording it, and the second pass drew it
    // normally.
    EXPECT_EQ(m_device.lines.size(), 1u);
}

TEST_F(VectorizeDevice, CancelledUpdateDrawsNothingButEnds)
{
    // Cancels at the very start of the update. Unlike the runtime_error above, OdEdCancel does not
    // reach the caller, yet the finishing notice is sent and the regeneration flag is cleared.
    struct Cancelling : SpyDevice
    {
        void BeginDeviceUpdate() override { throw OdEdCancel(); }
    } device;
    device.InitializeLayout(Database().modelLayoutId());
    device.AddDeviceReactor(&m_listener);
    device.SetRegeneration(true);
    device.Update(400, 300, false);
    EXPECT_THAT(device.steps, IsEmpty());
    EXPECT_THAT(m_listener.Take(), ElementsAre("started", "finished"));
    EXPECT_FALSE(device.IsRegeneration());
}

TEST_F(VectorizeDevice, PaletteFollowsBackgroundAndPurpose)
{
    const std::uint32_t white = wzColorWord(255, 255, 255);
    m_device.SetBackground(0);
    ShowModel();
    EXPECT_EQ(m_device.GetForeground(), white);
    // The foreground contrasts with the background and takes over its top byte: white with 0x80
    // there gives black with 0x80 there.
    m_device.SetBackground(0x80000000 | white);
    EXPECT_EQ(m_device.GetForeground(), 0x80000000);
    EXPECT_EQ(OdGiContextForDbDatabasePtr(m_device.userGiContext())->paletteBackground(), 0x80000000 | white);

    m_device.SetBackground(0);
    {
        // Plot mode lasts as long as this object. The layout is set up again inside the block, and
        // the foreground then comes from the plot palette, not from the contrast with the
        // background.
        const CWzDevicePlotFlagSetter plotting(&m_device, true);
        ShowModel();
        EXPECT_TRUE(m_device.userGiContext()->isPlotGeneration());
        EXPECT_EQ(m_device.GetForeground(), odcmAcadPlotPalette()[7]);
    }
    EXPECT_FALSE(CWzDevicePlotFlagSetter::IsPlotGeneration(&m_device));
}

TEST_F(VectorizeDevice, PlotAreaAndSizeKeepToWhatMakesSense)
{
    OdGsDCRectDouble area;
    m_device.SetPlotArea({{10, 20}, {110, 220}});
    ASSERT_TRUE(m_device.GetPlotArea(&area));
    EXPECT_EQ(area.height(), 200);
    // Top and bottom are swapped here, which makes the area invalid, and the earlier valid one no
    // longer counts. Null may be passed when just the answer is wanted.
    m_device.SetPlotArea({{10, 220}, {110, 20}});
    EXPECT_FALSE(m_device.GetPlotArea(nullptr));

    OdGsDCRect size;
    // Halves round away from zero, so -0.5 becomes -1 and 2.5 becomes 3, and 1e12 is clamped to
    // the largest int instead of overflowing.
    m_device.onSize(OdGsDCRectDouble({-0.5, 0.5}, {2.5, 1e12}));
    m_device.getSize(size);
    EXPECT_EQ(size, OdGsDCRect({-1, 1}, {3, 2147483647}));
}

using BitmapDevice = VectorizeDevice;

TEST_F(BitmapDevice, ImageHasTheRoundedSizeAndTheBackgroundColour)
{
    m_device.SetBackground(wzColorWord(255, 0, 0));
    ShowModel();
    m_device.Update(10.5, 3.49, false);
    ASSERT_TRUE(m_device.GetImage());
    EXPECT_EQ(m_device.GetImage()->size(), QSize(11, 3));
    EXPECT_EQ(m_device.GetImage()->format(), QImage::Format_RGB32);
    EXPECT_EQ(m_device.GetImage()->pixelColor(5, 1), QColor(Qt::red));
    EXPECT_EQ(m_device.GetPainter(), nullptr);

    // An empty size leaves no image at all, not even the previous one.
    m_device.Update(0, 0, false);
    EXPECT_EQ(m_device.GetImage(), nullptr);
}

// Nothing changes between the two updates, yet the single view is drawn in both, because a fresh
// image holds nothing of the last picture.
TEST_F(BitmapDevice, EveryNewImageGetsEveryView)
{
    ShowModel();
    m_device.Update(400, 300, false);
    m_device.Update(400, 300, false);
    EXPECT_EQ(m_device.drawnViews.size(), 2u);
}

TEST_F(BitmapDevice, OutsidePainterStaysTheCallers)
{
    QImage page(40, 30, QImage::Format_RGB32);
    QPainter painter(&page);
    ShowModel();
    m_device.SetPainter(&painter);
    m_device.Update(40, 30, false);
    EXPECT_EQ(m_device.GetImage(), nullptr);
    EXPECT_TRUE(m_device.GetPainter() == &painter && painter.isActive());

    // Without a picture of its own the device offers an empty image of its size.
    m_device.properties()->putAt("BitPerPixel", OdRxVariant::create(OdUInt32(8)));
    // The size comes from the last update and the depth from the property set just before.
    const CWzRasterImagePtr image = m_device.properties()->getAt("RasterImage");
    EXPECT_EQ(image->GetQImage().size(), QSize(40, 30));
    EXPECT_EQ(image->colorDepth(), 8u);
}

TEST_F(BitmapDevice, PictureIsOfferedAsARasterImage)
{
    m_device.SetBackground(wzColorWord(0, 0, 255));
    ShowModel();
    OdSmartPtr<OdGiRasterImage> snapshot;
    // No update comes first: the snapshot draws the picture itself. Its corners span 30 x 20
    // pixels, and the device's own picture has that size afterwards.
    m_device.View().getSnapShot(snapshot, {{0, 20}, {30, 0}});

    for (const CWzRasterImagePtr& image :
         {CWzRasterImagePtr(snapshot), CWzRasterImagePtr(m_device.properties()->getAt("RasterImage"))})
    {
        EXPECT_EQ(image->GetQImage().size(), QSize(30, 20));
        EXPECT_EQ(image->GetQImage().pixelColor(1, 1), QColor(Qt::blue));
    }
}
} // namespace

// A reactor that goes leaves the devices that it was added to, and a device that goes leaves its reactors: as when the
// device of a thumbnail is kept after its document, and with it the graphics model that heard of its views, has gone.
TEST_F(VectorizeDevice, ADeviceAndItsReactorsMayGoInEitherOrder)
{
    auto gone = std::make_unique<Listener>();
    m_device.AddDeviceReactor(gone.get());
    // The listener is destroyed while still registered. The set-up and teardown that follow send
    // notices, which would go to freed memory if the device kept the pointer.
    gone.reset();
    ShowModel();
    m_device.DestroyLayout();

    CWzBitmapDeviceImplPtr kept;
    {
        CWzHostDocument document;
        document.Add(WzBuild::Line({-1000, 0}, {1000, 0}).Color(WzBuild::kRed));
        kept = document.CreateBitmapDevice();
        kept->viewAt(0)->setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 200, 100);
        kept->Update(100, 50, false);
        ASSERT_GT(CountPixels(*kept->GetImage(), WzBuild::kRed), 0);
    }
    // The document is gone by now, and the new size calls for a new image, so the red line has to
    // come from what the device itself still holds.
    kept->Update(120, 60, false);
    ASSERT_NE(kept->GetImage(), nullptr);
    EXPECT_GT(CountPixels(*kept->GetImage(), WzBuild::kRed), 0);
    kept->DestroyLayout();
    kept.release();
}
