/*
 * Renders each frame into an off-screen frame buffer and paints it into an ordinary widget as an
 * image. The GL context belongs to a hidden child widget. paintEvent has RenderFrame update the
 * device, compose the scene and read the pixels back, then draws the image and the dynamic
 * trackers over it with one QPainter. Mouse moves and wheel turns reach the base class only while
 * the window is active.
 */
#include "devices/windows/WzOverallWindowGLPrivateMac.h"

#include "devices/windows/WzWindowRules.h"
#include "gl/api/WzGL.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "kernel/WzGLBuffer.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "views/context/WzViewDrawContextImpl.h"

#include <QGLFramebufferObject>
#include <QPaintEvent>
#include <QPainter>

namespace
{
QGLFormat HiddenWidgetFormat()
{
    return QGLFormat(QGL::FormatOptions(CWzGLPlatformContext::GetGLBufferFormat()) | QGL::AlphaChannel |
                     QGL::StencilBuffer | QGL::NoOverlay);
}
} // namespace

// m_glWidget has to be declared ahead of m_platformContext, whose initializer reads its context.
// As a child of this widget it is deleted by Qt, after the destructor below has used it.
CWzOverallWindowGLPrivateMac::CWzOverallWindowGLPrivateMac(QWidget* parent, CWzDocument* document)
    : CWzDisplayContextImpl(parent, document), m_glWidget(new QGLWidget(HiddenWidgetFormat(), this)),
      m_platformContext(std::make_unique<CWzGLPlatformContextImpl>(m_glWidget->context()))
{
    setObjectName("OVERALL_WINDOW_GL");
    setAttribute(Qt::WA_InputMethodEnabled);
    grabGesture(Qt::PinchGesture);
    m_glWidget->setGeometry(rect());
    m_glWidget->hide();
}

CWzOverallWindowGLPrivateMac::~CWzOverallWindowGLPrivateMac()
{
    m_glWidget->makeCurrent();
    m_platformContext->FreeGLData();
}

CWzGLPlatformContext* CWzOverallWindowGLPrivateMac::GetGLPlatformContext()
{
    return m_platformContext.get();
}

void CWzOverallWindowGLPrivateMac::paintEvent(QPaintEvent* event)
{
    if (!isVisible())
        return;
    const CWzIncrementalTimerHelper timer(L"MAC Paint");
    QWidget::paintEvent(event);

    CWzDisplayDeviceImpl* device = Device();
    if (!device)
        return QPainter(this).fillRect(rect(), Qt::black);
    if (CWzViewDrawContextImpl::IsSceneUpdatingLocked())
        return event->ignore();
    if (device->IsSceneUpdatingActive())
    {
        event->ignore();
        return update();
    }

    const CWzMutex::Locker painting = lockPainting();
    WzWindowRules::TryFrame([&] {
        // All GL work ends before the painter opens on the widget. If the frame buffer could not
        // be created, the image is null and drawImage paints nothing, but the trackers are still
        // drawn.
        const QImage frame = RenderFrame(*device);
        QPainter painter(this);
        painter.drawImage(0, 0, frame);
        device->PrepareTrackersToDraw(DynamicTrackers);
        device->DrawTrackers(true, false, &painter);
    });
}

QImage CWzOverallWindowGLPrivateMac::RenderFrame(CWzDisplayDeviceImpl& device)
{
    const std::unique_ptr<CWzGLBuffer> frame(CWzGLPlatformContextImpl::CreateGLBuffer(m_platformContext.get(), false));
    if (!frame->CreateBuffer(width(), height(), CWzGLBuffer::kFrameBufferObject, this))
        return {};

    frame->MakeCurrent();
    device.Update(width(), height(), false);
    // Bound a second time, so that the composition lands in this buffer whatever Update has bound
    // meanwhile.
    frame->MakeCurrent();
    device.ComposeGLScreenPicture(true, frame.get(), CWzDisplayDeviceImpl::kComposeTrackers);
    m_platformContext->GetGLAPI()->glFinish();

    // Blending leaves alpha values behind that say nothing about the finished frame.
    QImage image = static_cast<QGLFramebufferObject*>(frame->GetNativeBuffer())->toImage();
    // Only the label changes, not the pixels. Converted as premultiplied, a red of 100 with alpha
    // 128 would be divided by its alpha and come out near 199; as plain ARGB32 it stays 100 and
    // the alpha is just dropped.
    image.reinterpretAsFormat(QImage::Format_ARGB32);
    return image.convertToFormat(QImage::Format_RGB32);
}

void CWzOverallWindowGLPrivateMac::resizeEvent(QResizeEvent* event)
{
    m_glWidget->resize(size());
    m_glSize = size();
    QWidget::resizeEvent(event);
}

void CWzOverallWindowGLPrivateMac::mouseMoveEvent(QMouseEvent* event)
{
    isActiveWindow() ? TWidgetImpl::mouseMoveEvent(event) : event->ignore();
}

void CWzOverallWindowGLPrivateMac::wheelEvent(QWheelEvent* event)
{
    isActiveWindow() ? TWidgetImpl::wheelEvent(event) : event->ignore();
}

void CWzOverallWindowGLPrivateMac::enterEvent(QEvent* event)
{
    // Asked for ahead of the base handler, which may send a made-up mouse move; mouseMoveEvent
    // ignores moves while the window is inactive.
    if (WzWindowRules::MayTakeFocus(*this, GetWzDocument()))
        activateWindow();
    TWidgetImpl::enterEvent(event);
}
