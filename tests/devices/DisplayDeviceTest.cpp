/*
 * Tests how the display device sets up layouts, times its redraws, keeps its views in step with
 * the database, and saves and loads them. Most tests change the database or the device and then
 * look at the list of views, the rendered picture or the redraw requests. RedrawRequests collects
 * requests that are posted as events, while UpdateWatcher hooks into the start of an update, to
 * count it or to interfere with it. The tests run with the painter, and those that need real paint
 * events first call ShowOnScreen.
 */
#include "common/WzCustomEvent.h"
#include "kernel/WzDeviceReactor.h"
#include "kernel/WzFiler.h"
#include "kernel/WzSystemServices.h"
#include "os/WzTickCount.h"
#include "sdk/db/tables/OdDbSymbolTable.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "support/Fixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QtCore/qtestsupport_core.h>
#include <QtWidgets/qtestsupport_widgets.h>

#include <thread>

using namespace testing;

namespace
{
/// Stands in for the host's receiver, and keeps the redraw requests.
class RedrawRequests : public QObject
{
public:
    RedrawRequests() { GetWzSystemServices()->SetEventReceiver(this); }

    std::vector<std::pair<CWzDocument*, qint64>> Take()
    {
        // Requests arrive as posted events, so they are delivered here before the list is handed
        // over. The exchange empties it, and the next call returns only what came since.
        QCoreApplication::sendPostedEvents(this);
        return std::exchange(m_requests, {});
    }

protected:
    void customEvent(QEvent* event) override
    {
        // The cast precedes the test of the type, but the pointer is read only when the type
        // matches.
        if (const auto* request = static_cast<CWzCustomEvent*>(event); event->type() == 1257)
            m_requests.emplace_back(request->GetWzDocument(), request->GetArgument());
    }

private:
    std::vector<std::pair<CWzDocument*, qint64>> m_requests;
};

/// Runs a function at the start of each update of a device.
class UpdateWatcher : public CWzDeviceReactor
{
public:
    // The device keeps a pointer to the watcher until the destructor takes it back, so the device
    // has to outlive the watcher.
    explicit UpdateWatcher(CWzVectorizeDevice& device) : m_device(device) { device.AddDeviceReactor(this); }
    ~UpdateWatcher() override { m_device.RemoveDeviceReactor(this); }

    void UpdateStarted() override
    {
        // Counted before the callback, so that an update whose callback throws is counted as well.
        ++count;
        if (onUpdate)
            onUpdate();
    }

    int count = 0;
    std::function<void()> onUpdate;

private:
    CWzVectorizeDevice& m_device;
};

class DisplayDevice : public RenderFixture
{
protected:
    DisplayDevice() : RenderFixture(WindowRenderer(WzRenderer::Painter)) {}

    CWzDisplayDeviceImpl& Display() const { return Window().Device(); }
    CWzView* ViewOf(const OdDbObjectId& viewportId) const { return Database().GetWzView(viewportId); }

    void ShowOnScreen()
    {
        Window().hide();
        // The attribute is changed while the window is hidden, so that the next show() brings it
        // onto the screen.
        Window().setAttribute(Qt::WA_DontShowOnScreen, false);
        Window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
        QTest::qWait(100);
    }

    // The name decides whether the record becomes a tile: "*Active" does in any case of its
    // letters, "Saved" does not.
    OdDbObjectId AddTile(const OdString& name)
    {
        const OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
        record->setName(name);
        return Edit<OdDbSymbolTable>(Database().getViewportTableId())->add(record);
    }
};
} // namespace

TEST_F(DisplayDevice, SettingUpALayoutChoosesItsBackgroundAndAsksForOneRedraw)
{
    WzSettings().modelBackgroundColor = 0x101010;
    WzSettings().paperBackgroundColor = 0xF0F0F0;
    RedrawRequests requests;

    EXPECT_TRUE(Display().InitializeLayout(SheetId()));
    EXPECT_THAT(requests.Take(), ElementsAre(Pair(&m_document, 0)));
    EXPECT_EQ(Display().GetEffectiveBackgroundColor(), 0xF0F0F0u);

    Display().InitializeLayout(Database().modelLayoutId());
    EXPECT_EQ(Display().GetEffectiveBackgroundColor(), 0x101010u);

    m_document.State().insideBlockEditor = true;
    Display().InitializeLayout(Database().modelLayoutId());
    EXPECT_EQ(Display().GetEffectiveBackgroundColor(), WzSettings().editorBackgroundColor);

    // Drops the requests of the set-ups above, so that the empty list below speaks for the failing
    // call alone.
    requests.Take();
    // A layer is no layout: this throws and asks for no redraw, unlike a set-up that fails
    // halfway, which returns false and still asks for one.
    EXPECT_THROW(Display().InitializeLayout(Database().getLayerZeroId()), OdError);
    EXPECT_THAT(requests.Take(), IsEmpty());
}

TEST_F(DisplayDevice, FailedSetUpIsReportedAndStillAsksForARedraw)
{
    struct Saboteur : CWzDeviceReactor
    {
        void ViewCreated(CWzView*) override { throw OdError(eInvalidInput); }
    } saboteur;
    RedrawRequests requests;

    Display().AddDeviceReactor(&saboteur);
    EXPECT_FALSE(Display().InitializeLayout(SheetId()));
    // The reactor lives on the stack and throws for any view created, so it is taken off before
    // the test goes on.
    Display().RemoveDeviceReactor(&saboteur);
    EXPECT_THAT(requests.Take(), SizeIs(1));
}

TEST_F(DisplayDevice, RedrawsAreFiftyMillisecondsApartEvenAcrossTheWrapOfTheClock)
{
    ShowOnScreen();
    UpdateWatcher paints(Display());
    // Gives the real clock back at the end of the test, also after an exception.
    const auto restoreClock = qScopeGuard([] { wzSetTickCount(std::nullopt); });
    const auto paintsAt = [&](std::uint32_t tick) {
        wzSetTickCount(tick);
        paints.count = 0;
        Display().Redraw();
        return paints.count;
    };

    // The second start is 16 ticks before the wrap, so 49 and 50 ticks later the clock reads 33
    // and 34. Only an unsigned difference still gives 49 and 50; comparing the readings themselves
    // would fail.
    for (const std::uint32_t start : {1000u, 0xFFFFFFF0u})
    {
        EXPECT_EQ(paintsAt(start), 1);
        EXPECT_EQ(paintsAt(start + 49), 0);
        // The redraw refused at 49 ms must not start the interval anew, or this one would be
        // refused too.
        EXPECT_EQ(paintsAt(start + 50), 1);
    }
}

TEST_F(DisplayDevice, AChangeOnAnotherThreadRepaintsTheWindowFromItsOwn)
{
    ShowOnScreen();
    UpdateWatcher paints(Display());

    std::thread([&] { Add(Line({-50, 0}, {50, 0}).Color(kRed)); }).join();
    // The other thread has already ended; waiting here runs this thread's event loop, in which the
    // window can repaint.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }));
    EXPECT_TRUE(View().isValid());
}

TEST_F(DisplayDevice, UpdatesDoNotNestAndSurviveAnException)
{
    UpdateWatcher updates(Display());
    QImage snapshot;
    // The callback runs inside Update. The nested update must return without reaching the
    // reactors, or the count would grow, and the screen picture must stay null.
    updates.onUpdate = [&] {
        Display().Update(10, 10, false);
        Display().GetScreenPicture(snapshot);
        throw std::runtime_error("from a reactor");
    };
    EXPECT_THROW(Display().Update(400, 300, false), std::runtime_error);
    EXPECT_EQ(updates.count, 1);
    EXPECT_TRUE(snapshot.isNull());
    // The exception leaves Update halfway, and the mark that an update is running must still be
    // cleared.
    EXPECT_FALSE(Display().IsSceneUpdatingActive());
}

TEST_F(DisplayDevice, ViewsAreDrawnAgainOnlyWhenSomethingHasChanged)
{
    Add(CountedLine({-50, 0}, {50, 0}));
    Render();
    const int passes = WorldDrawCount();

    Display().SetViewUpdateSkipped(true);
    Add(Line({0, -50}, {0, 50}).Color(kRed));
    EXPECT_THAT(Render(), IsBlankAt(World(0, 30)));
    // The count of the first line's draws stands still, so the view was really left alone and not
    // drawn with the new line missing.
    EXPECT_EQ(WorldDrawCount(), passes);

    Display().SetViewUpdateSkipped(false);
    Display().InvalidateAllViewports();
    EXPECT_THAT(Render(), HasColorAt(World(0, 30), kRed));
}

TEST_F(DisplayDevice, SystemVariablesReachThePicture)
{
    Add(Polyline({{-50, 0}, {50, 0}}, 20).Color(kRed));
    Add(Point({0, 80}).Color(kBlue));
    // The polyline is 20 wide, so (0, 3) lies in its filling but not on its outline or axis. The
    // point is still a dot, and 15 units beside it nothing is drawn.
    ASSERT_THAT(Render(), AllOf(HasColorAt(World(0, 3), kRed), IsBlankAt(World(15, 80))));

    Database().setFILLMODE(false);
    EXPECT_THAT(Render(), IsBlankAt(World(0, 3)));

    Database().setPDSIZE(20);
    Database().setPDMODE(2);
    // PDMODE 2 draws a plus sign, and at this size its arm reaches the pixel 15 units to the
    // right.
    EXPECT_THAT(Render(), HasColorAt(World(15, 80), kBlue));
}

TEST_F(DisplayDevice, ViewsFollowTheViewportsOfASheet)
{
    ShowLayout(SheetId());
    const OdDbObjectId id = AddViewport({100, 100}, 80, 60);
    ASSERT_EQ(Display().numViews(), 2);

    Render();
    const auto viewAt = [&](const QPoint& pixel) { return Display().HitTest({pixel.x(), pixel.y()}); };
    EXPECT_EQ(viewAt(World(100, 100)), ViewOf(id));
    EXPECT_EQ(viewAt(World(200, 100)), Display().GetPaperSpaceOverallView());

    Edit<OdDbViewport>(id)->setOff();
    // Switching a viewport off hides its view but keeps it; only erasing takes it out of the
    // device, and undoing the erasure gives the viewport a view again.
    EXPECT_FALSE(ViewOf(id)->isVisible());
    Edit<OdDbViewport>(id)->setOn();
    EXPECT_TRUE(ViewOf(id)->isVisible());

    Erase(id);
    EXPECT_EQ(Display().numViews(), 1);
    Erase(id, false);
    EXPECT_NE(ViewOf(id), nullptr);
}

TEST_F(DisplayDevice, AViewportWithoutAViewHeightGetsNoViewAndANegativeOneTakesTheDrawings)
{
    ShowLayout(SheetId());
    Database().setEXTMIN({0, 10, 0});
    Database().setEXTMAX({5, 50, 0});
    const auto add = [&](double viewHeight) {
        return Add(Entity<OdDbViewport>().With(&OdDbViewport::setViewHeight, viewHeight), Database().getPaperSpaceId());
    };

    EXPECT_EQ(ViewOf(add(0.0)), nullptr);
    const OdDbObjectId fitted = add(-1.0);
    EXPECT_NE(ViewOf(fitted), nullptr);
    // The drawing's extents run from y 10 to 50, so the fitted height is 40, and it is written
    // back to the viewport.
    EXPECT_EQ(OdDbViewportPtr(fitted.openObject())->viewHeight(), 40.0);
}

TEST_F(DisplayDevice, AViewportAddedOffOrWithoutAViewHeightShowsTheModelOnceItIsOnAndHasOne)
{
    Add(Face(Rectangle({-20, -20}, {20, 20})).Color(kRed));
    ShowLayout(SheetId());
    const auto add = [&](const At& center, double viewHeight, bool on) {
        return Add(Entity<OdDbViewport>()
                       .With(&OdDbViewport::setCenterPoint, center)
                       .With(&OdDbViewport::setWidth, 80.0)
                       .With(&OdDbViewport::setHeight, 60.0)
                       .With(&OdDbViewport::setViewHeight, viewHeight)
                       .With(&OdDbViewport::setOn, on),
                   Database().getPaperSpaceId());
    };
    const OdDbObjectId off = add({60, 60}, 60, false);
    const OdDbObjectId flat = add({200, 60}, 0, true);
    // Neither viewport shows anything yet: one is off, the other has no view height. The edits
    // below must make up for what was missing when they were added.
    EXPECT_THAT(Render(), AllOf(IsBlankAt(World(60, 60)), IsBlankAt(World(200, 60))));

    Edit<OdDbViewport>(off)->setOn();
    Edit<OdDbViewport>(flat)->setViewHeight(60);
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(60, 60), kRed), HasColorAt(World(200, 60), kRed)));
    // The sheet's own view and the two viewports.
    EXPECT_EQ(Display().numViews(), 3);
    Database().setEXTMIN({0, 10, 0});
    Database().setEXTMAX({5, 50, 0});
    const OdDbObjectId fitted = add({60, 150}, 0, true);
    Edit<OdDbViewport>(fitted)->setViewHeight(-1);
    EXPECT_EQ(Display().numViews(), 4);
    EXPECT_EQ(OdDbViewportPtr(fitted.openObject())->viewHeight(), 40.0);
}

TEST_F(DisplayDevice, OnlyActiveRecordsBecomeTiles)
{
    AddTile("Saved");
    AddViewport({100, 100}, 80, 60);
    EXPECT_EQ(Display().numViews(), 1);

    const OdDbObjectId first = View().viewportObjectId();
    const OdDbObjectId second = AddTile("*active");
    ASSERT_EQ(Display().numViews(), 2);

    // The corners are fractions of the window, so the tiles meet at column 200 of 400.
    Edit<OdDbViewportTableRecord>(first)->setUpperRightCorner({0.5, 1.0});
    Edit<OdDbViewportTableRecord>(second)->setLowerLeftCorner({0.5, 0.0});
    Render();
    EXPECT_EQ(Display().HitTest({100, 150}), ViewOf(first));
    EXPECT_EQ(Display().HitTest({300, 150}), ViewOf(second));
}

TEST_F(DisplayDevice, AMaximizedViewportFillsTheWindowAndLeavesNothingBehind)
{
    Add(Line({-30, 0}, {30, 0}).Color(kRed));
    const OdDbObjectId first = AddViewport({60, 60}, 80, 60);
    const OdDbObjectId second = AddViewport({200, 140}, 80, 60);
    ShowLayout(SheetId());
    const QImage before = Render();

    Display().SetMaximizedView(ViewOf(second));
    Display().SetMaximizedView(ViewOf(first));
    // The 80 by 60 viewport fills 400 by 300 pixels, five to the unit, so columns 60 and 340 are
    // at -28 and 28, just within the ends of the line.
    EXPECT_THAT(Render(), AllOf(HasColorAt({60, 150}, kRed), HasColorAt({340, 150}, kRed)));
    // The sheet, its two viewports and one maximized view: maximizing the first viewport replaced
    // the view made for the second.
    EXPECT_EQ(Display().numViews(), 4);
    EXPECT_EQ(Display().GetMaximizedView()->screenWidth(), 400);
    EXPECT_EQ(OdDbViewportPtr(first.openObject())->width(), 80);

    Display().SetMaximizedView(nullptr);
    EXPECT_EQ(Render(), before);

    Display().SetMaximizedView(ViewOf(first));
    Erase(first);
    EXPECT_EQ(Display().GetMaximizedView(), nullptr);
    // Erasing the viewport removes both its own view and the maximized one; the sheet and the
    // second viewport remain.
    EXPECT_EQ(Display().numViews(), 2);
}

TEST_F(DisplayDevice, SavedViewsComeBackExactlyUpToTheFirstBadRecord)
{
    const auto save = [](const auto& object) {
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        CWzFiler filer(&stream);
        EXPECT_EQ(object.Save(&filer), eOk);
        return stream.data();
    };
    const auto load = [](CWzDisplayDeviceImpl& device, QByteArray bytes) {
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        CWzFiler filer(&stream);
        return int(device.Load(&filer, nullptr));
    };
    const CWzView& second = *ViewOf(AddTile("*Active"));
    // Values such as 0.1 and 1.0 / 3 have no exact binary form, so a loss of precision in the file
    // would show in the exact comparison below.
    View().setView({0.1, 0.2, 0.3}, {1.0 / 3, 0, 0}, {0, 0, 1}, 7.7, 3.3);

    const QByteArray records[] = {save(View()), save(second)};
    const QByteArray saved = save(Display());
    // The length is given because the literal contains zeros. The stream is an "S", the number of
    // views in four bytes with the lowest first, and then the views' own records in order.
    EXPECT_EQ(saved, QByteArray("S\2\0\0\0", 5) + records[0] + records[1]);
    EXPECT_TRUE(records[0].startsWith('T') && records[1].startsWith('T'));

    CWzDisplayDeviceImpl restored(&m_document);
    ASSERT_EQ(load(restored, saved), 0);
    const auto camera = [](const OdGsView& view) {
        const OdGePoint3d from = view.position(), to = view.target();
        const OdGeVector3d up = view.upVector();
        return std::vector{from.x, from.y, from.z, to.x, to.y, to.z, up.x, up.y, up.z, view.fieldHeight()};
    };
    ASSERT_EQ(restored.numViews(), 2);
    EXPECT_EQ(camera(*restored.viewAt(0)), camera(View()));
    EXPECT_EQ(camera(*restored.viewAt(1)), camera(second));

    CWzDisplayDeviceImpl partial(&m_document);
    EXPECT_EQ(load(partial, "X" + saved.mid(1)), 4);
    EXPECT_EQ(load(partial, "S"), 4);
    // The count promises three records, but the second starts with "X" instead of "T". Loading
    // stops there: the first view stays, and the good third record is not reached.
    EXPECT_EQ(load(partial, QByteArray("S\3\0\0\0", 5) + records[0] + "X" + records[1].mid(1) + records[1]), 4);
    EXPECT_EQ(partial.numViews(), 1);
}
