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
        GetWzSystemServices()->SetInterruptQuery([asked = 0, first](const auto&) mutable { return ++asked >= first; });
    }
    static void NoInputWaits() { GetWzSystemServices()->SetInterruptQuery({}); }

    OdGePoint3d Taken()
    {
        Press();
        Release();
        return m_taken.empty() ? OdGePoint3d(NAN, NAN, NAN) : m_taken.back();
    }

    /// The tip as a resting pointer brings it up.
    QString Tip()
    {
        QHelpEvent event(QEvent::ToolTip, Canvas().mapFromGlobal(QCursor::pos()), QCursor::pos());
        QApplication::sendEvent(&Canvas(), &event);
        return CWzToolTip::GetText().toQString();
    }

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
    QTest::qWait(300);
    MoveTo({101, 30});
    EXPECT_THAT(Input().GetOtrackBasePoints(), IsEmpty());
    EXPECT_THAT(Input().GetRubberLinePoint(), IsAt({101, 30}));

    MoveTo({98, 1});
    QTest::qWait(300);
    EXPECT_THAT(Input().GetOtrackBasePoints(), SizeIs(1)) << "a real rest still acquires";
}
