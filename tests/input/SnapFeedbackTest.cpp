/*
 * Checks that the marker, the tip and the rubber line promise the point that a click then takes,
 * also when waiting input cuts the search short, when a pointer or finger rests, and after Tab. A
 * test states its modes with Request(), moves, and reads the feedback or calls Taken(), which
 * clicks and returns the last point that the PointAccepted signal put into m_taken. The interrupt
 * query is held by the system services, not the fixture, so the destructor clears it.
 */
#include "commands/WzToolTip.h"
#include "input/TrackerFixture.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUtils.h"

#include <QHelpEvent>
#include <QScopeGuard>
#include <QTest>

using namespace testing;

namespace
{
/// What the screen shows of a snap, against what a click takes.
class SnapFeedback : public TrackerFixture
{
protected:
    SnapFeedback()
    {
        WzSettings().osnapOptions.Set(OsnapOption::PolarTracking, false);
        QObject::connect(&Input(), &CWzHostInputManager::PointAccepted,
                         [this](const OdGePoint3d& point) { m_taken.push_back(point); });
    }
    ~SnapFeedback() override { GetWzSystemServices()->SetInterruptQuery({}); }

    /// From the given question on, the search is told that input waits.
    static void InputWaitsFromQuestion(int first)
    {
        // The count lives in the lambda, so each call of this method starts it at 0. With first =
        // 3 the answers are no, no, yes, and yes from then on.
        GetWzSystemServices()->SetInterruptQuery([asked = 0, first](const auto&) mutable { return ++asked >= first; });
    }
    static void NoInputWaits() { GetWzSystemServices()->SetInterruptQuery({}); }

    OdGePoint3d Taken()
    {
        Press();
        Release();
        // NaN equals no number, so a first click that yields no point cannot pass for one at the
        // origin.
        return m_taken.empty() ? OdGePoint3d(NAN, NAN, NAN) : m_taken.back();
    }

    /// The tip as a resting pointer brings it up.
    QString Tip()
    {
        // An event sent directly is handled before sendEvent() returns, so the text can be read
        // without waiting for the toolkit's delay.
        QHelpEvent event(QEvent::ToolTip, Canvas().mapFromGlobal(QCursor::pos()), QCursor::pos());
        QApplication::sendEvent(&Canvas(), &event);
        return CWzToolTip::GetText().toQString();
    }

    // Reads the state alone, whereas Tip() sends a help event and could bring up the very tip that
    // should have gone.
    static bool ShowsTip() { return CWzToolTip::GetType() != CWzToolTip::kNone; }

    std::vector<OdGePoint3d> m_taken;
};
} // namespace

TEST_F(SnapFeedback, AClickTakesTheSnapOfASearchThatWaitingInputCutShort)
{
    Add(Line({0, 0}, {100, 0}));
    for (const int firstWait : {1, 2, 3, 5, 8})
    {
        SCOPED_TRACE(firstWait);
        Request({Mode::kEnd});
        InputWaitsFromQuestion(firstWait);
        MoveTo({96, 3});
        EXPECT_THAT(Taken(), IsAt({100, 0})) << "the release waits behind the press";

        Request({Mode::kEnd});
        InputWaitsFromQuestion(firstWait);
        MoveTo({97, 2});
        NoInputWaits();
        // No move follows, so it is the key that has to make the manager complete the search cut
        // short at (97, 2).
        Key(Qt::Key_Shift);
        EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({100, 0})) << "as if the move had been searched in full";
        EXPECT_EQ(Input().GetTakenOsnapPoint(), Input().GetOsnapPoint(false));
    }
}

TEST_F(SnapFeedback, RestingIsTimedWhereThePointerIsNotWhereTheLastEventLeftIt)
{
    WzSettings().osnapOptions.Set(OsnapOption::ObjectSnapTracking, true);
    Add(Line({0, 0}, {100, 0}));
    Request({Mode::kEnd});
    MoveTo({98, 1});
    ASSERT_THAT(Input().GetRubberLinePoint(), IsAt({100, 0}));

    // The pointer moves on at once, but its event is handled only after the time of a rest.
    QCursor::setPos(Canvas().mapToGlobal(Pixel({101, 30})));
    // During the wait the last handled event still lies on the snap at (98, 1), while the pointer
    // is already 30 units above the line. The same 300 ms do acquire a point further down, so an
    // empty list here is not the result of too short a wait.
    QTest::qWait(300);
    MoveTo({101, 30});
    EXPECT_THAT(Input().GetOtrackBasePoints(), IsEmpty());
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({101, 30}));

    MoveTo({98, 1});
    QTest::qWait(300);
    EXPECT_THAT(Input().GetOtrackBasePoints(), SizeIs(1)) << "a real rest still acquires";
}

TEST_F(SnapFeedback, AFingerIsFollowedAndAcquiresWhereItRestsWhereverThePointerIs)
{
    WzSettings().osnapOptions.Set(OsnapOption::ObjectSnapTracking, true);
    Add(Line({0, 0}, {100, 0}));
    // The finger's events come as mouse events that the toolkit makes up, and the pointer stays where it was left.
    AdmitRealPointer();
    QCursor::setPos(Window().geometry().bottomRight() + QPoint(20, 20));
    static QTouchDevice* const screen = QTest::createTouchDevice();
    Request();
    // The touch is sent when the temporary sequence dies at the end of the statement, so its
    // effect can be checked on the next line.
    QTest::touchEvent(&Canvas(), screen).press(0, Pixel({60, 30}), &Canvas());
    ASSERT_THAT(m_taken, ElementsAre(IsAt({60, 30})));

    // A command that takes its second point where the finger is lifted.
    Request({Mode::kEnd});
    QTest::touchEvent(&Canvas(), screen).move(0, Pixel({98, 1}), &Canvas());
    QTest::qWait(300);
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({100, 0}));
    EXPECT_THAT(Input().GetOtrackBasePoints(), SizeIs(1));
    QTest::touchEvent(&Canvas(), screen).release(0, Pixel({98, 1}), &Canvas());
}

TEST_F(SnapFeedback, AMarkerAndItsTipShowOnlyThePointThatTheClickTakes)
{
    Add(Line({0, 0}, {100, 0}));
    const QImage plain = Overlay();
    const struct
    {
        Mode mode;
        At cursor;
        // Empty where the mode finds no snap within reach, and the click then takes the cursor
        // itself: (30, 2), say, is 20 units from the middle at (50, 0).
        std::optional<At> shown;
    } cases[] = {
        {Mode::kEnd, {50, 3}, {}},
        {Mode::kEnd, {97, 2}, At(100, 0)},
        {Mode::kMid, {30, 2}, {}},
        {Mode::kNearest, {30, 2}, At(30, 0)},
    };
    for (const auto& [mode, cursor, shown] : cases)
    {
        SCOPED_TRACE(mode);
        Request({mode});
        MoveTo(cursor);
        const bool isMarked =
            HasChangedAt(plain, {0, 0}) || HasChangedAt(plain, {100, 0}) || HasChangedAt(plain, {50, 0});
        EXPECT_EQ(isMarked || HasChangedAt(plain, {30, 0}), shown.has_value());
        EXPECT_EQ(Tip().isEmpty(), !shown);
        EXPECT_THAT(Taken(), IsAt(shown.value_or(cursor)));
    }
}

TEST_F(SnapFeedback, ATabChoiceHoldsWhileThePointerStaysWithinItsAperture)
{
    Add(Line({2, 0}, {100, 0}));
    Add(Line({-5, 0}, {-100, 0}));
    Request({Mode::kEnd});
    MoveTo({0, 0});
    // The ends lie 2 and 5 units from the cursor; two Tabs settle on the farther one, which the
    // nearest-first search would not give.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    MoveToPixel(Pixel({0, 0}) + QPoint(1, 0));
    ASSERT_NE(Input().GetOsnapPoint(false), nullptr);
    EXPECT_THAT(Input().GetOsnapPoint(false)->GetPoint(), IsAt({-5, 0}));
    EXPECT_THAT(Taken(), IsAt({-5, 0}));

    Request({Mode::kEnd});
    MoveTo({0, 0});
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    // Now 13 units from (-5, 0) but only about 6 from (2, 0), so the nearest end wins again.
    MoveTo({8, 1});
    EXPECT_THAT(Taken(), IsAt({2, 0})) << "out of its reach the choice is forgotten";
}

TEST_F(SnapFeedback, ATabChoiceIsForOnePointAndTheNextBeginsAfresh)
{
    Add(Line({2, 0}, {100, 0}));
    Add(Line({-5, 0}, {-100, 0}));
    const auto pickAfterTabs = [this](int tabs) {
        Request({Mode::kEnd});
        MoveTo({0, 0});
        for (int tab = 0; tab < tabs; ++tab)
            Key(Qt::Key_Tab);
        return Taken();
    };
    // The order of the three picks matters: a choice that outlived its point would turn the second
    // into (-5, 0), and Tabs counted on from the first could change the third.
    EXPECT_THAT(pickAfterTabs(2), IsAt({-5, 0}));
    EXPECT_THAT(pickAfterTabs(0), IsAt({2, 0})) << "the nearest, not the choice of the point before";
    EXPECT_THAT(pickAfterTabs(2), IsAt({-5, 0})) << "the same keys, the same point";
}

TEST_F(SnapFeedback, TipsGoAtOnceWithTheirModes)
{
    Add(Line({0, 0}, {100, 0}));
    Request({Mode::kEnd});
    MoveTo({97, 2});
    ASSERT_EQ(Tip(), "End point");
    // The flag is added to the modes, so the end point mode stays set but suspended, and Refresh()
    // has to drop the tip with no move of the pointer.
    Input().SetOsnapModes(Input().GetOsnapModes() | CWzUtils::kOsnapSuspended);
    Input().Refresh();
    EXPECT_FALSE(ShowsTip());

    Input().SetOsnapModes(0);
    Database().setORTHOMODE(true);
    // No snap modes this time, only a base point at (0, 0) from which ortho can take its
    // direction.
    Request({}, At(0, 0));
    MoveTo({40, 37});
    ASSERT_TRUE(CWzToolTip::GetText().toQString().startsWith("Ortho: "));
    Database().setORTHOMODE(false);
    Input().Refresh();
    EXPECT_FALSE(ShowsTip());
}
