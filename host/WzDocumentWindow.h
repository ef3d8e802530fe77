#pragma once

#include "devices/WzDisplayDeviceImpl.h"
#include "host/WzRendererChoice.h"

#include <QWidget>

#include <functional>
#include <memory>

class CWzHostDocument;

/// A document on screen: the library's drawing widget and the display device behind it, attached to the document for
/// as long as this lives. It shows the current layout, and must go before its document does. A document may have
/// several; the newest, or the last one to take the focus, is its current window.
///
///     CWzDocumentWindow window(document, WzRenderer::GLCore);
///     window.resize(800, 600);
///     window.show();
class CWzDocumentWindow : public QWidget
{
public:
    using CanvasFactory = std::function<CWzDisplayContext*(QWidget* parent, CWzDocument* document)>;

    /// Without a factory, the renderer decides the kind of drawing widget, and one of OpenGL that this display cannot
    /// draw with throws `std::runtime_error`.
    CWzDocumentWindow(CWzHostDocument& document, WzRenderer renderer, QWidget* parent = nullptr,
                      const CanvasFactory& makeCanvas = {});
    ~CWzDocumentWindow() override;

    CWzHostDocument& Document() const { return m_document; }
    CWzDisplayDeviceImpl& Device() const { return *m_device; }
    /// The drawing widget, which fills this one.
    QWidget& Canvas() const;

    /// Makes this the document's current window and a layout the current one, and shows it. Throws `OdError` when the
    /// id names no layout of the drawing.
    void ShowLayout(const OdDbObjectId& layoutId);

    /// Lets the window draw at a size without appearing on the screen, to take pictures of it.
    void ShowOffScreen(const QSize& size);
    /// Draws a frame, trackers and all, and answers it. The window must have been shown. Throws `std::runtime_error`
    /// when an OpenGL window has no context to draw with.
    QImage Grab();
    /// The same, but waits for the PDF pages and scaled images that a frame normally leaves to other threads.
    QImage GrabFinished();

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LetThePointerLeave();
    /// As if the pointer had left the drawing, which it is not in.
    void SayThePointerIsAway();
    QImage GrabNativeWindow();

    CWzHostDocument& m_document;
    const CWzRendererScope m_rendererScope;
    std::unique_ptr<CWzDisplayContext> m_canvas;
    std::unique_ptr<CWzDisplayDeviceImpl> m_device;
};
