#pragma once

// A user's hand at the window: the pointer, its buttons, its wheel and the keys come from the display server, as a
// user's would, so that each kind of window gets exactly the events of the real thing, in their real order.

#include "input/TrackerFixture.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

/// Counts the events that the display server sets off, so that a test can wait until its own have arrived.
class ServerEvents : public QObject
{
public:
    ServerEvents() { qApp->installEventFilter(this); }
    ~ServerEvents() override { qApp->removeEventFilter(this); }

    int Count(QEvent::Type type) const { return m_counts.value(type); }

private:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Qt hands an input event on from the window to the widget; each reaches a widget once.
        if (event->spontaneous() && receiver->isWidgetType())
            ++m_counts[event->type()];
        return false;
    }

    QHash<int, int> m_counts;
};

/// A window of the kind that the parameter names, which takes the moves of the real pointer as well as those sent.
class RealPointer : public testing::WithParamInterface<Renderer>, public TrackerFixture
{
protected:
    RealPointer() : TrackerFixture(GetParam()) { AdmitRealPointer(); }

    enum Button
    {
        kLeft = 1,
        kMiddle = 2,
        kWheelAway = 4,
        kWheelTowards = 5
    };

    /// Moves the pointer over a pixel of a widget, by default the window's drawing.
    void PointAt(const QPoint& pixel, const QWidget* widget = nullptr)
    {
        // The display server counts the screen's own pixels, of which a dense screen has several to each of ours.
        const QPoint global = (widget ? widget : &Canvas())->mapToGlobal(pixel);
        if (global == QCursor::pos())
            return; // the server tells of no move
        const QPoint native = global * Canvas().devicePixelRatioF();
        Hand({"mousemove", QString::number(native.x()), QString::number(native.y())}, QEvent::MouseMove);
    }
    void PointAt(const At& point) { PointAt(Pixel(point)); }
    /// Moves the pointer off the window, above and left of it, where no widget is.
    void PointOutside()
    {
        const QPoint native = Canvas().mapToGlobal(QPoint(-30, -30)) * Canvas().devicePixelRatioF();
        ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(native.x()), QString::number(native.y())}),
                  0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Canvas().underMouse(); }));
        QCoreApplication::processEvents();
    }
    void Press(Button button) { Hand({"mousedown", QString::number(button)}, QEvent::MouseButtonPress); }
    void Release(Button button) { Hand({"mouseup", QString::number(button)}, QEvent::MouseButtonRelease); }
    /// Two clicks quickly enough for the toolkit to take the second for a double click.
    void DoubleClick(Button button)
    {
        Hand({"click", "--repeat", "2", "--delay", "20", QString::number(button)}, QEvent::MouseButtonDblClick);
        QTest::qWait(20); // the second release follows the double click
        QCoreApplication::processEvents();
    }
    /// A key by its name on the display server, "Escape" say.
    void Type(const QString& key) { Hand({"key", key}, QEvent::KeyPress); }
    /// Holds a key down, by its name on the display server, until it is let go.
    void Hold(const QString& key) { Hand({"keydown", key}, QEvent::KeyPress); }
    void LetGo(const QString& key) { Hand({"keyup", key}, QEvent::KeyRelease); }
    /// Away from the user zooms in.
    void Turn(int notches)
    {
        const QString button = QString::number(notches > 0 ? kWheelAway : kWheelTowards);
        Hand({"click", "--repeat", QString::number(std::abs(notches)), "--delay", "1", button}, QEvent::Wheel,
             std::abs(notches));
    }
    void Drag(Button button, const QPoint& from, const QPoint& to)
    {
        PointAt(from);
        Press(button);
        PointAt((from + to) / 2);
        PointAt(to);
        Release(button);
    }

    /// Another window on a document, by default the fixture's, of the same kind, beside the first and of its size.
    std::unique_ptr<CWzDocumentWindow> OpenSecondWindow(CWzHostDocument* document = nullptr)
    {
        constexpr int kGap = 20;
        auto window = std::make_unique<CWzDocumentWindow>(document ? *document : m_document, WindowKind());
        window->resize(Window().size());
        window->move(Window().frameGeometry().topRight() + QPoint(kGap, 0));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->Grab(); // gives the view its size
        return window;
    }

    /// As the window system does when the user clicks into a window.
    static void Activate(QWidget& window)
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QPoint PixelIn(const CWzView& view, const At& point) const
    {
        QPoint pixel;
        view.PointToSCS(point, pixel);
        return pixel;
    }

private:
    WzRenderer WindowKind() const
    {
        // The window that paints an image from OpenGL is made only by its own constructor.
        for (const WzRenderer renderer : {WzRenderer::Painter, WzRenderer::GLCore, WzRenderer::GLFixed})
        {
            if (WindowRenderer(renderer).name == GetParam().name)
                return renderer;
        }
        return WzRenderer::GLGlsl;
    }

    /// Has the display server act as the user's hand, and waits until the window has had what it set off.
    void Hand(const QStringList& action, QEvent::Type type, int count = 1)
    {
        const int before = m_events.Count(type);
        ASSERT_EQ(QProcess::execute("xdotool", action), 0) << action.join(' ').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_events.Count(type) >= before + count; }))
            << "the window did not get what " << action.join(' ').toStdString() << " did";
        // What the manager asks for in return, a redraw among them, comes after the event.
        QCoreApplication::processEvents();
    }

    ServerEvents m_events;
};

/// Every kind of interactive window: the painter's, the three OpenGL ones and the one that paints OpenGL's picture.
inline std::vector<Renderer> EveryWindowKind()
{
    return {WindowRenderer(WzRenderer::Painter), WindowRenderer(WzRenderer::GLCore), WindowRenderer(WzRenderer::GLGlsl),
            WindowRenderer(WzRenderer::GLFixed), ImageWindowRenderer()};
}
