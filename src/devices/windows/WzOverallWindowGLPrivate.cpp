/*
 * Draws a document's frames with QGLWidget and presents them by its own buffer swap. Qt calls
 * paintGL with the GL context current; it lets the device update its scene, then Compose wraps the
 * window's back buffer, has the device draw into it and ends in Swap. Compose sizes that buffer by
 * what resizeGL last stored. The remaining handlers pass input-method text to the host and
 * activate the window when the pointer enters.
 */
#include "devices/windows/WzOverallWindowGLPrivate.h"

#include "devices/windows/WzWindowRules.h"
#include "gl/api/WzGL.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "kernel/WzGLBuffer.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzSystemServices.h"
#include "views/context/WzViewDrawContextImpl.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTextEdit>

CWzOverallWindowGLPrivate::CWzOverallWindowGLPrivate(QWidget* parent, CWzDocument* document, const QGLFormat& format)
    : CWzDisplayContextImpl(format, parent, document),
      m_isSingleBuffered(int(CWzGLPlatformContext::GetGLBufferFormat()) == QGL::SingleBuffer),
      m_platformContext(std::make_unique<CWzGLPlatformContextImpl>(context()))
{
    setObjectName("OVERALL_WINDOW_GL");
    setAttribute(Qt::WA_InputMethodEnabled);
    // Swap does this job. With Qt's automatic swap left on, a finished frame would be swapped
    // twice and an older buffer could come back into view.
    setAutoBufferSwap(false);
    if (WzSettings().interfaceOptions.Has(InterfaceOption::TouchInput))
        grabGesture(Qt::PinchGesture);
}

CWzOverallWindowGLPrivate::~CWzOverallWindowGLPrivate()
{
    // Freeing GL objects needs their context current. It still exists here, since the QGLWidget
    // base is destroyed last.
    QGLWidget::makeCurrent();
    m_platformContext->FreeGLData();
}

CWzGLPlatformContext* CWzOverallWindowGLPrivate::GetGLPlatformContext()
{
    return m_platformContext.get();
}

void CWzOverallWindowGLPrivate::paintGL()
{
    CWzDisplayDeviceImpl* device = Device();
    if (!device || WzWindowRules::IsCoveredByActiveDocument(GetWzDocument()))
        return;
    if (!ACTIVE_DOCUMENT() || CWzViewDrawContextImpl::IsSceneUpdatingLocked())
        return Swap();
    // Unlike the cases above, this one queues another paint, so the skipped frame is made up for
    // later.
    if (device->IsSceneUpdatingActive())
    {
        Swap();
        return update();
    }

    const CWzMutex::Locker painting = lockPainting();
    const CWzIncrementalTimerHelper timer(L"WIN Paint");
    WzWindowRules::TryFrame([&] {
        device->Update(width(), height(), false);
        if (m_platformContext->IsActive())
            Compose(*device);
    });
}

void CWzOverallWindowGLPrivate::Compose(const CWzDisplayDeviceImpl& device)
{
    const std::unique_ptr<CWzGLBuffer> window(CWzGLPlatformContextImpl::CreateGLBuffer(m_platformContext.get(), false));
    window->CreateBuffer(GetGLWidth(), GetGLHeight(), CWzGLBuffer::kBackBuffer, this);
    window->MakeCurrent();
    device.ComposeGLScreenPicture(
        true, window.get(), CWzDisplayDeviceImpl::kComposeTrackers | CWzDisplayDeviceImpl::kComposePainterTrackers);

    CWzGL* api = m_platformContext->GetGLAPI();
    if (m_isSingleBuffered)
    {
        const CWzIncrementalTimerHelper timer(L"WIN Paint__glFinish");
        // Swap does nothing for a single buffer, so no swap will push the drawing out.
        api->glFinish();
    }
    api->glGetError(); // so that the next frame is not blamed for an error of this one

    const CWzIncrementalTimerHelper timer(L"WIN Paint__swapBuffers");
    Swap();
}

void CWzOverallWindowGLPrivate::Swap()
{
    if (!m_isSingleBuffered)
        swapBuffers();
}

void CWzOverallWindowGLPrivate::resizeGL(int width, int height)
{
    m_glSize = {width, height};
    QGLWidget::resizeGL(width, height);
    clearMask();
}

bool CWzOverallWindowGLPrivate::event(QEvent* event)
{
    if (event->type() == QEvent::InputMethod)
    {
        const auto& input = static_cast<const QInputMethodEvent&>(*event);
        // Preedit "a" with commit "" goes to the host, as does an event with both empty; only a
        // preedit that is not empty and equals the commit, "a" and "a", stays with the widget.
        if (input.preeditString().isEmpty() || input.commitString() != input.preeditString())
            return WzWindowRules::SendToHost(event);
    }
    return TWidgetImpl::event(event);
}

void CWzOverallWindowGLPrivate::enterEvent(QEvent* event)
{
    if (WzWindowRules::MayTakeFocus(*this, GetWzDocument()) && !qobject_cast<QTextEdit*>(QApplication::focusWidget()) &&
        !GetWzSystemServices()->IsActivationHeldBack())
    {
        activateWindow();
    }
    TWidgetImpl::enterEvent(event);
}
