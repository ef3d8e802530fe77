/*
 * Drives a window on the screen with mouse, wheel and key events made here and delivered at once
 * through sendEvent. A move stores the pointer's pixel, and presses, releases and wheel turns
 * happen at that pixel, so a move comes before them. A filter on the canvas holds back what the
 * real pointer causes in the meantime.
 */
#include "support/InputFixture.h"

#include "kernel/WzUtils.h"
#include "sdk/db/views/OdDbViewSettings.h"

#include <QApplication>
#include <QtWidgets/qtestsupport_widgets.h>

namespace
{
/// Keeps out the moves of the real pointer, and the crossings of the window's edge that it and the showing and hiding
/// of windows set off, since the window takes a crossing for a move.
class RealPointerFilter : public QObject
{
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Returning true swallows the event. Events passed to sendEvent are not spontaneous, so
        // the moves of the fixture get through.
        return type == QEvent::Enter || type == QEvent::Leave || (event->spontaneous() && type == QEvent::MouseMove);
    }
};

MATCHER_P2(IsWithin, expected, tolerance,
           QString("is at (%1, %2, %3)").arg(expected.x).arg(expected.y).arg(expected.z).toStdString())
{
    *result_listener << "it is at (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return arg.distanceTo(expected) <= tolerance;
}
} // namespace

testing::Matcher<const OdGePoint3d&> IsAt(const At& expected, double tolerance)
{
    return IsWithin(OdGePoint3d(expected), tolerance);
}

InputFixture::InputFixture(const Renderer& renderer)
    : RenderFixture(renderer), m_realPointerFilter(std::make_unique<RealPointerFilter>())
{
    // The icon would be in every picture.
    dynamic_cast<OdDbViewportSettings&>(*Edit(View().viewportObjectId())).setUcsIconVisible(false);
    LookAt({0, 0});
    m_input.emplace(m_document);
    // Installed before the window is hidden and shown again, which sets off crossings.
    Canvas().installEventFilter(m_realPointerFilter.get());

    // The attribute counts when a window is shown, so the window has to be hidden before it is
    // changed.
    Window().hide();
    Window().setAttribute(Qt::WA_DontShowOnScreen, false);
    Window().move(50, 50);
    Window().show();
    Window().activateWindow();
    // A failure here is recorded, but the constructor goes on and the test still runs.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
    QApplication::processEvents();
}

QPoint InputFixture::Pixel(const At& point) const
{
    QPoint pixel;
    View().PointToSCS(point, pixel);
    return pixel;
}

void InputFixture::Request(std::initializer_list<CWzOsnapPoint::OsnapMode> modes, const std::optional<At>& base)
{
    // Without modes this stays 0, which turns object snap off for the request.
    std::int16_t osmode = 0;
    for (const int mode : modes)
        osmode |= CWzUtils::ConvertToOSMODE(mode);
    Input().SetOsnapModes(osmode);
    Input().RequestPoint(base);
}

void InputFixture::MoveToPixel(const QPoint& pixel, Qt::MouseButtons held)
{
    m_pointer = pixel;
    // The real pointer's own move event is filtered out, so the canvas sees just the one sent
    // below.
    QCursor::setPos(Canvas().mapToGlobal(pixel));
    SendMouse(QEvent::MouseMove, Qt::NoButton, held, {});
}

void InputFixture::Press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    SendMouse(QEvent::MouseButtonPress, button, button, modifiers);
}

void InputFixture::Release(Qt::MouseButton button)
{
    // As in Qt, a press counts its own button among those held, and a release no longer does.
    SendMouse(QEvent::MouseButtonRelease, button, {}, {});
}

void InputFixture::Click(const At& point, Qt::KeyboardModifiers modifiers)
{
    MoveTo(point);
    Press(Qt::LeftButton, modifiers);
    Release();
}

void InputFixture::SendMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                             Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, m_pointer, Canvas().mapToGlobal(m_pointer), button, held, modifiers);
    QApplication::sendEvent(&Canvas(), &event);
}

void InputFixture::Wheel(int notches)
{
    // Notches go into the vertical angle delta, 120 to each: 2 gives 240, and a negative number
    // turns the other way.
    QWheelEvent event(m_pointer, Canvas().mapToGlobal(m_pointer), {}, {0, notches * QWheelEvent::DefaultDeltasPerStep},
                      {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Canvas(), &event);
}

void InputFixture::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
    {
        // The event carries no text, so a receiver has to go by the key and its modifiers.
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(&Canvas(), &event);
    }
}

void InputFixture::Send(QEvent::Type type)
{
    // Goes straight to the input manager's trackers, past the canvas and its filter.
    CWzCustomEvent event(&m_document, type);
    Input().UpdateTrackers(&event);
}
