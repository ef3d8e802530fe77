#include "host/WzDocumentWindow.h"

#include "commands/WzRenderBaseGate.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "host/WzHostDocument.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzGLBuffer.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzTestUtils.h"

#include <QCoreApplication>
#include <QGLFramebufferObject>
#include <QGLWidget>
#include <QOpenGLWidget>
#include <QScopeGuard>

#include <stdexcept>

namespace
{
int WindowModeOf(WzRenderer renderer)
{
    if (renderer == WzRenderer::Painter)
        return CWzDisplayDeviceImpl::kPainterWindow;
    // Only this kind of window gets a true core profile.
    return renderer == WzRenderer::GLCore ? CWzDisplayDeviceImpl::kOpenGLWidgetWindow : CWzDisplayDeviceImpl::kGLWindow;
}

/// A window of OpenGL that can make no context would draw nothing; it is better refused when it is made.
WzRenderer RendererThatCanDraw(WzRenderer renderer)
{
    if (!wzIsRendererAvailable(renderer))
        throw std::runtime_error(QString("This display can make no OpenGL context for the %1 renderer; the painter "
                                         "renderer needs none")
                                     .arg(wzRendererName(renderer))
                                     .toStdString());
    return renderer;
}

/// A frame's alpha values are what blending has left behind, and mean nothing.
QImage WithoutAlpha(QImage frame)
{
    frame.reinterpretAsFormat(QImage::Format_ARGB32);
    return frame.convertToFormat(QImage::Format_RGB32);
}
} // namespace

CWzDocumentWindow::CWzDocumentWindow(CWzHostDocument& document, WzRenderer renderer, QWidget* parent,
                                     const CanvasFactory& makeCanvas)
    : QWidget(parent), m_document(document), m_rendererScope(makeCanvas ? renderer : RendererThatCanDraw(renderer)),
      m_canvas(makeCanvas ? makeCanvas(this, &document)
                          : CWzDisplayDeviceImpl::CreateDisplayContext(this, &document, WindowModeOf(renderer))),
      m_device(
          static_cast<CWzDisplayDeviceImpl*>(GetWzRenderBaseGate()->CreateWzDisplayDevice(&document, m_canvas.get())))
{
    document.AttachWindow(*this);
    ShowLayout(document.Database().currentLayoutId());

    setFocusProxy(&Canvas());
    Canvas().installEventFilter(this);
    Canvas().setEnabled(true);
}

CWzDocumentWindow::~CWzDocumentWindow()
{
    LetThePointerLeave();
    Canvas().removeEventFilter(this);
    m_device->DestroyLayout();
    m_document.DetachWindow(*this);
    m_device.reset();
    m_canvas->OnDocumentDestroyed();
}

/// The window that the user turns to becomes the one whose views input and commands work in: the input of a window
/// is read in the views of the current one. The pointer may come in without an enter event, when it was held by
/// another window or the window appeared under it. The keyboard, not the pointer, makes a document the active one, as
/// a document in the background takes no moves.
bool CWzDocumentWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &Canvas())
        return QWidget::eventFilter(watched, event);
    switch (event->type())
    {
    case QEvent::FocusIn:
        GetWzSystemServices()->GetDocumentManager().SetActiveDocument(&m_document);
        if (!m_document.IsCurrent(*this))
            m_document.MakeCurrent(*this);
        // The keyboard may come while the pointer rests in another window, whose rollover this one must not take on.
        if (!Canvas().underMouse())
            SayThePointerIsAway();
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (!m_document.IsCurrent(*this))
            m_document.MakeCurrent(*this);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

/// The toolkit tells a widget that goes nothing of the pointer's leaving it, so the rollover, the crosshair and the
/// marks that follow the pointer would stay with the document, and show in its other windows.
void CWzDocumentWindow::LetThePointerLeave()
{
    if (Canvas().underMouse())
        SayThePointerIsAway();
}

void CWzDocumentWindow::SayThePointerIsAway()
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&Canvas(), &leave);
}

QWidget& CWzDocumentWindow::Canvas() const
{
    return *m_canvas->GetOverallWindow();
}

void CWzDocumentWindow::resizeEvent(QResizeEvent*)
{
    Canvas().setGeometry(rect());
}

void CWzDocumentWindow::ShowLayout(const OdDbObjectId& layoutId)
{
    // The drawing's current layout is that of the window in use, which this one becomes.
    if (!m_document.IsCurrent(*this))
        m_document.MakeCurrent(*this);
    m_document.Database().setCurrentLayout(layoutId);
    if (!m_device->InitializeLayout(layoutId))
        throw OdError(eInvalidInput, "The layout could not be set up");
}

void CWzDocumentWindow::ShowOffScreen(const QSize& size)
{
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(size);
    Canvas().resize(size);
    show();
}

QImage CWzDocumentWindow::Grab()
{
    QImage frame;
    if (auto* widget = qobject_cast<QOpenGLWidget*>(&Canvas()))
        frame = WithoutAlpha(widget->grabFramebuffer());
    else if (qobject_cast<QGLWidget*>(&Canvas()))
        frame = GrabNativeWindow();
    else
        return Canvas().grab().toImage();
    // A window without pixels has an empty picture; one with pixels and none drawn has no working context.
    if (frame.isNull() && !Canvas().size().isEmpty())
        throw std::runtime_error("The window's OpenGL context could not be made or drawn into, so it has no picture");
    return frame;
}

QImage CWzDocumentWindow::GrabFinished()
{
    const auto restore = qScopeGuard([waited = CWzTestUtils::IsATFMode()] { CWzTestUtils::SetATFMode(waited); });
    CWzTestUtils::SetATFMode(true);
    m_device->InvalidateAllViewports();
    return Grab();
}

/// The pixels of a native window are undefined after a swap and wherever it is hidden, so the frame is composed again.
QImage CWzDocumentWindow::GrabNativeWindow()
{
    const CWzMutex::Locker painting = m_canvas->lockPainting();
    m_canvas->makeCurrent();
    m_device->Update(Canvas().width(), Canvas().height(), false);

    const std::unique_ptr<CWzGLBuffer> frame(
        CWzGLPlatformContextImpl::CreateGLBuffer(m_canvas->GetGLPlatformContext(), false));
    if (!frame->CreateBuffer(m_canvas->GetGLWidth(), m_canvas->GetGLHeight(), CWzGLBuffer::kFrameBufferObject,
                             m_canvas.get()))
    {
        return {};
    }
    frame->MakeCurrent();
    m_device->ComposeGLScreenPicture(
        true, frame.get(), CWzDisplayDeviceImpl::kComposeTrackers | CWzDisplayDeviceImpl::kComposePainterTrackers);
    frame->Release();
    QImage picture = WithoutAlpha(static_cast<QGLFramebufferObject*>(frame->GetNativeBuffer())->toImage());
    picture.setDevicePixelRatio(Canvas().devicePixelRatioF());
    return picture;
}
