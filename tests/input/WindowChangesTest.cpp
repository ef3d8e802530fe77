// One document in two windows under the real pointer: what follows the pointer shows only in the window that it is in,
// and goes when the pointer leaves that window, the window closes under it or another window takes the keyboard; the
// selection, which is the document's, shows in both; and each window may show a layout of its own and take input in it.

#include "input/RealPointerFixture.h"

#include <QScreen>

using namespace testing;

namespace
{
class WindowChanges : public RealPointer
{
protected:
    WindowChanges()
    {
        m_line = Add(Line({-100, 0}, {100, 0}).Color(kRed));
        m_second = OpenSecondWindow();
        // The user comes from an empty place of the first window.
        EnterFirstAt(At(0, -100));
        m_plain = Overlay();
        m_secondPlain = m_second->Grab();
    }

    /// Near a point. A window may hear of a pointer that comes in from elsewhere by its entering alone.
    void EnterFirstAt(const At& point) { EnterFirstAt(Pixel(point)); }
    void EnterFirstAt(const QPoint& pixel)
    {
        const QPoint native = Canvas().mapToGlobal(pixel + QPoint(1, 1)) * Canvas().devicePixelRatioF();
        QProcess::execute("xdotool", {"mousemove", QString::number(native.x()), QString::number(native.y())});
        EXPECT_TRUE(QTest::qWaitFor([&] { return Canvas().underMouse(); }));
        QCoreApplication::processEvents();
    }

    /// What the display server shows of a window, which only the window's own repaints change.
    static QImage OnScreen(const QWidget& window)
    {
        QImage picture = window.screen()->grabWindow(window.winId()).toImage();
        picture.setDevicePixelRatio(window.devicePixelRatioF());
        return picture;
    }
    bool FirstComesToShowThePlainDrawing() const
    {
        return QTest::qWaitFor([&] { return LooksLike(m_plain).Matches(OnScreen(Window())); });
    }

    /// The selected line is drawn dashed, with about half of the pixels that it has in the window's plain picture.
    static Matcher<const QImage&> ShowsTheLineSelected(const QImage& plainPicture)
    {
        const int plain = CountPixels(plainPicture, kRed);
        return ResultOf([](const QImage& picture) { return CountPixels(picture, kRed); },
                        AllOf(Gt(plain / 4), Lt(plain * 3 / 4)));
    }

    /// Over the line in the second window, which lights it.
    void PointAtLineInSecond()
    {
        PointAt(PixelIn(*m_second->Device().GetActiveWzView(), {50, 2}), &m_second->Canvas());
        ASSERT_EQ(Input().GetSelectionPreviewData(), m_line);
    }

    OdDbObjectId m_line;
    std::unique_ptr<CWzDocumentWindow> m_second;
    QImage m_plain;
    QImage m_secondPlain;
};

INSTANTIATE_TEST_SUITE_P(, WindowChanges, ValuesIn(EveryWindowKind()), PrintToStringParamName());
} // namespace

TEST_P(WindowChanges, TheRolloverInOneWindowIsNotShownInTheOther)
{
    PointAtLineInSecond();
    EXPECT_THAT(Overlay(), LooksLike(m_plain)) << "the first window, drawn while the line is lit in the second";

    // Above the second window, where no window is.
    const QPoint away = m_second->Canvas().mapToGlobal(QPoint(100, -30)) * Canvas().devicePixelRatioF();
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(away.x()), QString::number(away.y())}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_second->Canvas().underMouse(); }));
    EXPECT_TRUE(Input().GetSelectionPreviewData().isNull());
    EXPECT_TRUE(FirstComesToShowThePlainDrawing());
}

TEST_P(WindowChanges, TheRolloverGoesWithTheWindowThatClosesUnderThePointer)
{
    PointAtLineInSecond();

    m_second.reset();
    EXPECT_TRUE(Input().GetSelectionPreviewData().isNull());
    EXPECT_THAT(Screen(), LooksLike(m_plain)) << "neither the lit line nor the crosshair";
    EXPECT_TRUE(FirstComesToShowThePlainDrawing());
}

TEST_P(WindowChanges, ASelectionMadeInOneWindowShowsInTheOther)
{
    PointAtLineInSecond();
    Press(kLeft);
    Release(kLeft);
    ASSERT_EQ(Input().MainSelection().GetLength(), 1);
    Input().GetCursor()->Hide();
    ASSERT_THAT(m_second->Grab(), ShowsTheLineSelected(m_secondPlain));

    // Drawn anew, and as the display server shows it.
    EXPECT_THAT(Overlay(), ShowsTheLineSelected(m_plain));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsTheLineSelected(m_plain).Matches(OnScreen(Window())); }));
    EnterFirstAt(At(0, -100));
    MoveTo({0, -100});
    EXPECT_THAT(Overlay(), ShowsTheLineSelected(m_plain)) << "in the first window, which the user has come back to";

    Type("Escape");
    ASSERT_EQ(Input().MainSelection().GetLength(), 0);
    EXPECT_THAT(Overlay(), LooksLike(m_plain));
    EXPECT_THAT(m_second->Grab(), LooksLike(m_secondPlain)) << "in the window that the user has left";
}

TEST_P(WindowChanges, TheWindowThatTakesTheKeyboardShowsNoRolloverOfAPointerElsewhere)
{
    PointAtLineInSecond();
    Activate(*m_second);
    Activate(Window());
    Canvas().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Canvas().hasFocus(); }));
    EXPECT_THAT(Screen(), LooksLike(m_plain)) << "neither the lit line nor the crosshair";
}

TEST_P(WindowChanges, TheWheelZoomsTheSheetOfOneWindowWhileTheOtherShowsTheModel)
{
    AddViewport({140, 100}, 200, 140);
    Window().ShowLayout(SheetId());
    Screen();
    const OdDbObjectId paper = Database().activeViewportId();
    m_second->ShowLayout(Database().modelLayoutId());
    m_second->Grab();

    EnterFirstAt(QPoint(200, 150));
    MoveToPixel({200, 150});
    EXPECT_EQ(Database().currentLayoutId(), SheetId()) << "the layout of the window that the user has turned to";
    ASSERT_TRUE(Device().GetActiveWzView());
    EXPECT_EQ(View().viewportObjectId(), paper);
    const double before = View().fieldWidth();
    Turn(2);
    EXPECT_LT(View().fieldWidth(), before / 1.5) << "the paper has come nearer";
}
