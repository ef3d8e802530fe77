#pragma once

#include "host/input/WzHostInputManager.h"
#include "support/Fixture.h"

#include <QEvent>

#include <optional>

/// The picture fixture's drawing in an interactive window on the screen. Moves go to the real pointer too, since the
/// library reads it, but their events are sent directly, so that a test sees exactly one for each.
class InputFixture : public RenderFixture
{
protected:
    explicit InputFixture(WzRenderer renderer = WzRenderer::Painter) : InputFixture(WindowRenderer(renderer)) {}
    /// One of the window renderers.
    explicit InputFixture(const Renderer& renderer);

    CWzHostInputManager& Input() { return *m_input; }
    QWidget& Canvas() const { return Window().Canvas(); }
    QImage Screen() const { return Window().Grab(); }
    /// Where the marks of a world point are centred.
    QPoint Pixel(const At& point) const;
    /// Starts a request for a point with only these object snap modes on.
    void Request(std::initializer_list<CWzOsnapPoint::OsnapMode> modes = {}, const std::optional<At>& base = {});

    void MoveTo(const At& point, Qt::MouseButtons held = {}) { MoveToPixel(Pixel(point), held); }
    void MoveToPixel(const QPoint& pixel, Qt::MouseButtons held = {});
    void Press(Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void Release(Qt::MouseButton button = Qt::LeftButton);
    void Click(const At& point, Qt::KeyboardModifiers modifiers = {});
    void Wheel(int notches);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// One of the library's own events.
    void Send(QEvent::Type type);

    /// From here on the window also gets the events of the real pointer.
    void AdmitRealPointer() { m_realPointerFilter.reset(); }
    /// The document goes on without its input point manager, as while it is being closed.
    void CloseInput() { m_input.reset(); }

private:
    void SendMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<QObject> m_realPointerFilter;
    std::optional<CWzHostInputManager> m_input;
    QPoint m_pointer;
};

/// A point within the tolerance.
testing::Matcher<const OdGePoint3d&> IsAt(const At& expected, double tolerance = 1e-9);
