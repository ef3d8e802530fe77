/*
 * Gives drawing an off-screen or window target and switches GL to it. CreateBuffer builds one of
 * three kinds, and MakeCurrent and Release enter and leave it. The two Qt object pointers tell the
 * kinds apart, both being null for the window. After a failure creation may be tried again with
 * another kind, since it starts by destroying what was there.
 */
#include "gl/resources/buffers/WzGLBufferImpl.h"

#include "gl/api/WzGL.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzSettings.h"

#include <QGLFramebufferObject>
#include <QGLPixelBuffer>
#include <QGLWidget>

CWzGLBufferImpl::CWzGLBufferImpl(CWzGLPlatformContext* context)
    : CWzGLBufferCommonImpl(context), m_copiesByReadBack(WzSettings().bufferOptions.Has(BufferOption::ReadBackCopy))
{
}

// Defined here because the unique_ptr members need the complete Qt buffer classes, which the
// header only declares.
CWzGLBufferImpl::~CWzGLBufferImpl() = default;

bool CWzGLBufferImpl::CreateBuffer(int width, int height, BufferType type, CWzDisplayContext* display)
{
    display->makeCurrent();
    DestroyBuffer();
    m_display = display;
    m_width = width;
    m_height = height;

    auto* window = qobject_cast<QGLWidget*>(display->GetOverallWindow());
    if (type == kPixelBuffer && !window)
        type = kFrameBufferObject;
    const bool isCreated = type == kBackBuffer || (type == kPixelBuffer && CreatePixelBuffer(window)) ||
                           (type == kFrameBufferObject && CreateFrameBufferObject());
    // Records the substitute when a pixel buffer was turned into a frame-buffer object. After a
    // failure the type stays kNotCreated.
    if (isCreated)
        m_type = type;
    return isCreated;
}

bool CWzGLBufferImpl::CreatePixelBuffer(QGLWidget* window)
{
    if (!QGLPixelBuffer::hasOpenGLPbuffers())
        return false;
    // The layer must be made on the window's context, which the pixel buffer's will share with.
    m_display->makeCurrent();
    CWzGL& api = m_context.Layer();

    const QGLFormat format(QGL::FormatOptions(CWzGLPlatformContext::GetGLBufferFormat()) | QGL::NoOverlay |
                           QGL::StencilBuffer | QGL::AlphaChannel);
    // The edges are rounded up, 800 x 600 to 1024 x 1024, while m_width and m_height keep the
    // requested size, which bounds the viewport and CopyPixels.
    const QSize size(GetNextPowerOfTwo(m_width), GetNextPowerOfTwo(m_height));
    auto buffer = std::make_unique<QGLPixelBuffer>(size, format, window);
    if (!buffer->isValid() || !buffer->makeCurrent())
        return false;

    m_pixelBuffer = std::move(buffer);
    api.glViewport(0, 0, m_width, m_height);
    // The pixel buffer has a GL context of its own, which shares objects with the window's but not
    // its state.
    api.Disable(GL_TEXTURE_1D);
    api.Enable(GL_TEXTURE_2D);
    return true;
}

bool CWzGLBufferImpl::CreateFrameBufferObject()
{
    m_display->makeCurrent();
    if (!QGLFramebufferObject::hasOpenGLFramebufferObjects())
        return false;
    m_frameBufferObject =
        std::make_unique<QGLFramebufferObject>(m_width, m_height, QGLFramebufferObject::CombinedDepthStencil);
    // Dropping an invalid object lets MakeCurrent and Release go by the pointer alone.
    if (!m_frameBufferObject->isValid())
        m_frameBufferObject.reset();
    return m_frameBufferObject != nullptr;
}

void CWzGLBufferImpl::DestroyBuffer()
{
    m_pixelBuffer.reset();
    m_frameBufferObject.reset();
    m_type = kNotCreated;
}

void CWzGLBufferImpl::MakeCurrent()
{
    if (m_pixelBuffer)
        m_pixelBuffer->makeCurrent();
    else if (m_type != kNotCreated)
        m_display->makeCurrent();
    // Binding acts on the current context, so it has to follow makeCurrent.
    if (m_frameBufferObject)
        m_frameBufferObject->bind();
}

void CWzGLBufferImpl::Release()
{
    if (m_frameBufferObject)
        m_frameBufferObject->release();
}

void* CWzGLBufferImpl::GetNativeBuffer()
{
    return m_pixelBuffer ? static_cast<void*>(m_pixelBuffer.get()) : m_frameBufferObject.get();
}
