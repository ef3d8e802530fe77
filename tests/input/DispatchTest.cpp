/*
 * Sends mouse, key and replay events to a document's input manager and checks which trackers hear
 * of them, in what order and how often. Spy trackers count their updates and actions and run a
 * callback, through which a test can record, throw or change the set of trackers in the middle of
 * an event. Further tests follow events to the tooltip, the editor's reactors and the window of
 * another document. The last ones depend on time: held buttons, redraws that are held back and a
 * layout switched during a drag.
 */
#include "commands/WzToolTip.h"
#include "commands/trackers/WzCursor.h"
#include "input/SpyTracker.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzEditorReactor.h"
#include "kernel/WzSystemServices.h"
#include "support/InputFixture.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTest>

using namespace testing;

namespace
{
class Dispatch : public InputFixture
{
protected:
    /// Runs the event loop for a while, and notes when a refresh reaches the view, in milliseconds since `m_clock`.
    void Idle(int milliseconds)
    {
        for (const QDeadlineTimer end(milliseconds, Qt::PreciseTimer); !end.hasExpired();)
        {
            // The state is read on both sides of a wait of about a millisecond, so a change from
            // held back to not held back dates the refresh to about that precision. A test has to
            // start `m_clock` before it calls this.
            const bool wasHeldBack = Window().Device().IsViewUpdateSkipped();
            QTest::qWait(1);
            if (wasHeldBack && !Window().Device().IsViewUpdateSkipped())
                m_refreshes.push_back(m_clock.elapsed());
        }
    }

    SpyTracker m_spy{Input()};
    QElapsedTimer m_clock;
    std::vector<qint64> m_refreshes;
};
} // namespace

TEST_F(Dispatch, TrackersAreUpdatedByCallOrderAndTheRequestsComeLastAndWinTheAction)
{
    Request();
    SpyTracker early(Input());
    SpyTracker ofRequest(Input(), false);
    Input().CacheMe(&m_spy, false, 5);
    // By number alone, -5 would put this tracker before the one with 5. The order expected below
    // has it last all the same, because it belongs to the request; the numbers only sort the
    // others among themselves.
    Input().CacheMe(&ofRequest, false, -5);
    std::vector<SpyTracker*> order;
    for (SpyTracker* spy : {&m_spy, &early, &ofRequest})
    {
        spy->isEager = true;
        spy->onUpdate = [&order, spy](CWzHitTestInfo&) { order.push_back(spy); };
    }

    MoveTo({5, 5});
    EXPECT_THAT(order, ElementsAre(&early, &m_spy, &ofRequest));
    EXPECT_EQ(ofRequest.actions, 1);
    // All three are eager, yet a single move gives a single action.
    EXPECT_EQ(m_spy.actions + early.actions, 0);
    // The spy is a member of the fixture and outlives `order`, which its callback holds by
    // reference.
    m_spy.onUpdate = nullptr;
}

TEST_F(Dispatch, AFailingTrackerEndsOnlyItsEventAndLeavesNoCurrentStatus)
{
    Request();
    SpyTracker failing(Input(), false);
    failing.isEager = true;
    failing.onUpdate = [](CWzHitTestInfo&) { throw OdError(eInvalidInput); };
    MoveTo({5, 5});
    EXPECT_EQ(failing.actions, 0);
    EXPECT_EQ(Input().GetCurrentTrackerStatus(), nullptr);
    EXPECT_FALSE(Input().IsUpdateTrackersActive());

    // The tracker is not registered again, so the action that follows shows that the exception did
    // not cost it its place.
    failing.onUpdate = nullptr;
    MoveTo({6, 5});
    EXPECT_EQ(failing.actions, 1);
}

TEST_F(Dispatch, ATrackerMayRemoveItselfAndDeleteAnotherWhileItIsCalled)
{
    auto later = std::make_unique<SpyTracker>(Input());
    later->onUpdate = [](CWzHitTestInfo&) { FAIL(); };
    Input().CacheMe(later.get(), false, 1);
    // The spy takes itself out and destroys a tracker that is still due for the same event, so the
    // pass over the trackers has to bear both changes while it runs. The second move then shows
    // that the spy is really gone.
    m_spy.onUpdate = [&](CWzHitTestInfo&) {
        Input().RemoveTracker(&m_spy);
        later.reset();
    };
    MoveTo({5, 5});
    MoveTo({6, 5});
    EXPECT_EQ(m_spy.updates, 1);
}

TEST_F(Dispatch, AReplayRunsOnlyTheActionAndOnlyOnceForAMove)
{
    m_spy.isEager = true;
    MoveTo({5, 5});
    Send(WzEvent::kReplayMouseMove);
    Send(WzEvent::kReplayMouseMove);
    EXPECT_EQ(m_spy.updates, 1);
    // One action comes from the move and one from the first replay; the second replay adds nothing
    // until the mouse moves again.
    EXPECT_EQ(m_spy.actions, 2);
    EXPECT_TRUE(Input().GetHitTestInfo()->IsMouseMoved());
}

TEST_F(Dispatch, AScriptADialogOrASkipKeepsEventsFromTheTrackers)
{
    // Clears the count first, so each answer concerns only the event that `send` causes.
    const auto reaches = [&](const auto& send) {
        m_spy.updates = 0;
        send();
        return m_spy.updates > 0;
    };
    const auto move = [&] { MoveTo({5, 5}); };

    m_document.State().command.insideLisp = true;
    EXPECT_FALSE(reaches(move));
    EXPECT_TRUE(reaches([&] { Input().RegenFinished(); }));
    // Between push and pop, events get through although the script flag is still set. The pop
    // itself still reaches the trackers; the move after it does not.
    Send(WzEvent::kPushEventCode);
    EXPECT_TRUE(reaches(move));
    EXPECT_TRUE(reaches([&] { Send(WzEvent::kPopEventCode); }));
    EXPECT_FALSE(reaches(move));
    m_document.State().command.insideLisp = false;

    // The skip is used up by one release, so the second one arrives.
    Input().GetHitTestInfo()->SkipNextRightMouseButtonUpEvent();
    EXPECT_FALSE(reaches([&] { Release(Qt::RightButton); }));
    EXPECT_TRUE(reaches([&] { Release(Qt::RightButton); }));

    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    EXPECT_FALSE(reaches(move));
}

TEST_F(Dispatch, TheWindowOfAnInactiveDocumentPassesOnPressesButNoMoves)
{
    // Stands in for the manager of the second document and notes what the window hands on, without
    // running any trackers.
    struct Counter : CWzHostInputManager
    {
        using CWzHostInputManager::CWzHostInputManager;
        void UpdateTrackers(QEvent* event) override { types.push_back(event->type()); }
        std::vector<QEvent::Type> types;
    };
    CWzHostDocument other;
    CWzDocumentWindow window(other, WzRenderer::Painter);
    Counter counter(other);
    GetWzSystemServices()->GetDocumentManager().SetActiveDocument(&m_document);

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, {}, {});
    QWheelEvent wheel({5, 5}, {}, {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
    // sendEvent delivers before it returns, so the list of types is complete after the loop.
    for (QEvent* event : std::initializer_list<QEvent*>{&move, &wheel, &press})
        QApplication::sendEvent(&window.Canvas(), event);
    EXPECT_THAT(counter.types, ElementsAre(QEvent::MouseButtonPress));
}

TEST_F(Dispatch, TabReachesTheTrackersOnlyDuringARequestAndThenOnce)
{
    int tabs = 0;
    m_spy.onUpdate = [&](CWzHitTestInfo& hit) { tabs += hit.IsKeyboardPressEvent() && hit.GetKey() == Qt::Key_Tab; };
    Key(Qt::Key_Tab);
    EXPECT_EQ(tabs, 0);
    Request();
    Key(Qt::Key_Tab);
    // The count is not reset after the first Tab, so exactly 1 means none before the request and
    // no double delivery during it.
    EXPECT_EQ(tabs, 1);
}

TEST_F(Dispatch, AMoveUnderOrthoShowsTheOrthoTipIfTipsAreWanted)
{
    Database().setORTHOMODE(true);
    Request({}, At(0, 0));
    // The tip is reached through static functions, so one left over from before has to be cleared
    // for the check for empty text to mean anything.
    CWzToolTip::ShowToolTip(CWzToolTip::kNone, {}, {});
    WzSettings().interfaceOptions.Set(InterfaceOption::OrthoPolarToolTips, false);
    MoveTo({40, 7});
    MoveTo({40, 8});
    EXPECT_TRUE(CWzToolTip::GetText().isEmpty());

    // The tip tells of the band that each move has just found, not of the one before it.
    WzSettings().interfaceOptions.Set(InterfaceOption::OrthoPolarToolTips);
    MoveTo({40, 7});
    EXPECT_EQ(CWzToolTip::GetText().toQString().toStdString(), "Ortho: 40.0000 < 0\u00B0");
    // Seen from the base point (0, 0), the larger offset wins: (40, 7) gives 40 at 0 degrees, (3,
    // 25) gives 25 at 90. Turning from one axis to the other exposes a tip that lags by a move.
    MoveTo({3, 25});
    EXPECT_EQ(CWzToolTip::GetText().toQString().toStdString(), "Ortho: 25.0000 < 90\u00B0");
}

TEST_F(Dispatch, TheEditorHearsOfRightClicksWithTheirPoint)
{
    struct Listener : OdStaticRxObject<OdEditorReactor>
    {
        void beginRightClick(const OdGePoint3d& point) override { points.push_back(point); }
        std::vector<OdGePoint3d> points;
    } listener;
    // The listener lives on the stack while the editor is global, so it has to be removed before
    // the test returns.
    odedEditor()->addReactor(&listener);
    MoveTo({30, -20});
    Press(Qt::RightButton);
    Release(Qt::RightButton);
    odedEditor()->removeReactor(&listener);
    EXPECT_THAT(listener.points, ElementsAre(IsAt({30, -20})));
}

TEST_F(Dispatch, AHeldButtonGivesOneContinuousEventWithThePointOfThePress)
{
    WzSettings().continuousEventInterval = 20;
    std::vector<OdGePoint3d> points;
    m_spy.onUpdate = [&](CWzHitTestInfo& hit) {
        if (hit.IsContinuousEvent())
            points.push_back(Input().GetHitTestInfoImpl()->GetCountinuousEventPoint());
    };
    // The button is up again before the interval has passed, so waiting three intervals must bring
    // nothing.
    Click({1, 1});
    QTest::qWait(60);
    EXPECT_THAT(points, IsEmpty());

    MoveTo({30, 20});
    Press();
    // Dragging away before the interval ends tells the two points apart: the event must report
    // (30, 20), where the button went down, and not (60, 60).
    MoveTo({60, 60}, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !points.empty(); }));
    // Four more intervals with the button still down, in which a repeated event would show up as a
    // second point.
    QTest::qWait(80);
    EXPECT_THAT(points, ElementsAre(IsAt({30, 20})));
}

TEST_F(Dispatch, ASecondPressWhileTheFirstIsHeldEndsTheWaitForAContinuousEvent)
{
    WzSettings().continuousEventInterval = 20;
    int continuous = 0;
    m_spy.onUpdate = [&](CWzHitTestInfo& hit) { continuous += hit.IsContinuousEvent() ? 1 : 0; };
    MoveTo({30, 20});
    Press();
    Press(Qt::MiddleButton);
    QTest::qWait(80);
    EXPECT_EQ(continuous, 0);

    Press(Qt::MiddleButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return continuous != 0; }, 500)) << "a third press waits again";
}

TEST_F(Dispatch, ABurstOfChangesIsRedrawnOnceWhenItPauses)
{

    Screen();
    for (int call = 0; call < 10; ++call)
    {
        // Asleep, not idle: on a busy machine an idle spell could outlast the pause.
        QTest::qSleep(10);
        Input().DisableViewUpdates();
    }
    // Started after the last of the ten changes, so the times noted by Idle() count from the
    // beginning of the pause.
    m_clock.start();
    Window().Device().InvalidateAllViewports();
    EXPECT_TRUE(View().isValid());

    Idle(300);
    // One matcher means exactly one refresh in the 300 ms, and none sooner than 45 ms after the
    // last change.
    EXPECT_THAT(m_refreshes, ElementsAre(Ge(45)));
}

TEST_F(Dispatch, ChangesThatNeverPauseAreRedrawnAfterASecond)
{
    m_clock.start();
    do
    {
        // 40 ms is shorter than the pause that the test above waits for, so only the limit on the
        // total delay can end the hold. Events are processed in each round to let a timer fire,
        // and the 5000 ms stop the loop if none does.
        QTest::qSleep(40);
        Input().DisableViewUpdates();
        QCoreApplication::processEvents();
    } while (Window().Device().IsViewUpdateSkipped() && m_clock.elapsed() < 5000);
    EXPECT_THAT(m_clock.elapsed(), AllOf(Ge(950), Lt(2000)));
}

// The views of the layout that is shown make way for those of the next, which may take their places in memory; a box
// begun among the first must not go on among the others, from a corner that lies in another space.
TEST_F(Dispatch, ABoxBegunInOneLayoutEndsWhenAnotherIsShown)
{
    // Goes to the sheet and then back to the model, so the switch is tried in both directions.
    for (const OdDbObjectId& next : {SheetId(), Database().modelLayoutId()})
    {
        MoveTo({30, 30});
        Press();
        MoveTo({60, 60}, Qt::LeftButton);
        // The button stays down across the switch, and the move after it would stretch the box if
        // it were still alive.
        Window().ShowLayout(next);
        QApplication::processEvents();
        MoveTo({70, 70}, Qt::LeftButton);
        // The cursor is hidden before both pictures, so that only a box, which Escape would
        // remove, can make them differ.
        Input().GetCursor()->Hide();
        const QImage shown = Screen();
        Key(Qt::Key_Escape);
        Input().GetCursor()->Hide();
        EXPECT_EQ(shown, Screen()) << "a box was still drawn";
        // Lets the button go so that the next round begins with a fresh press.
        Release();
    }
}
