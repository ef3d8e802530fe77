/*
 * Implements the off-screen context as a GL context paired with a hidden window, drawing either
 * into that window or into a framebuffer object. Window and framebuffer are made once at the
 * largest size, so a resize merely changes which lower left part counts. Create, MakeCurrent and
 * Resize, in that order, make it ready to draw; ReadPixels then fills the image. Release followed
 * by DetachFromThread keeps the window and GL context for another thread, which calls Create again
 * for a new platform context.
 */
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/offscreen/WzQGLContext.h"
#include "kernel/WzGLTiledTexture.h"
#include "sdk/rx/OdError.h"

#include <QDebug>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QThread>
#include <QWindow>

#include <mutex>

namespace
{
constexpr QSize kLargestSurface(CWzGLTiledTexture::kTextureSizeLimit, CWzGLTiledTexture::kTextureSizeLimit);

/// Some drivers cannot create two contexts at once.
std::mutex g_creationMutex;

/// An off-screen context whose surface is a window that is never shown.
class CWzQGLContextImpl : public CWzQGLContext
{
public:
    CWzQGLContextImpl(const QSurfaceFormat& format, const QSize& size, bool useFramebuffer)
        : m_format(format), m_size(size), m_maximumSize(size), m_usesFramebuffer(useFramebuffer)
    {
    }

    bool Create() override;
    bool CreateSurface() override;
    void Resize(const QSize& size) override;
    void GetSizes(QSize& size, QSize& maximumSize) const override;
    bool MakeCurrent() override;

    void ReadPixels() override;
    QImage& GetImage() override { return m_image; }
    void FillImage(std::uint32_t rgba) override;
    void TakeImage(QImage* target) override;

    void Release() override;
    void DetachFromThread() override;

    bool IsCreated() const override { return m_isCreated; }
    bool IsSurfaceCreated() const override { return m_isSurfaceCreated; }
    CWzGLPlatformContextImpl* GetPlatformContext() const override { return m_platformContext.get(); }
    const QSurfaceFormat& GetFormat() const override { return m_format; }

private:
    void BindFramebuffer();
    void ReadWindowPixels();

    const QSurfaceFormat m_format;
    // Recursive, because CreateSurface calls Resize while holding it.
    mutable std::recursive_mutex m_surfaceMutex; ///< The GUI thread may make the surface while another uses it.
    QSize m_size;
    QSize m_maximumSize;
    const bool m_usesFramebuffer;
    std::atomic<bool> m_isCreated = false;
    std::atomic<bool> m_isSurfaceCreated = false;
    QImage m_image;

    // Each needs those above it until it dies.
    std::unique_ptr<QWindow> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    std::unique_ptr<CWzGLPlatformContextImpl> m_platformContext;
};

bool CWzQGLContextImpl::Create()
{
    if (!m_context)
    {
        m_context = std::make_unique<QOpenGLContext>();
        m_context->setFormat(m_format);
    }
    // This block ends the lock before CreateSurface, which takes the same mutex and would
    // otherwise wait for itself. A reused context is already created and skips the step.
    if (!m_isCreated)
    {
        const std::lock_guard lock(g_creationMutex);
        m_isCreated = m_context->create();
    }
    CreateSurface();
    if (m_isCreated)
        m_platformContext = std::make_unique<CWzGLPlatformContextImpl>(m_context.get());
    return m_isCreated;
}

bool CWzQGLContextImpl::CreateSurface()
{
    const std::lock_guard lock(m_surfaceMutex);
    if (m_isSurfaceCreated || m_size.isEmpty())
        return m_isSurfaceCreated;
    // The size given to the constructor has not been limited yet. With the surface flag still
    // false, this call cannot go on to bind a framebuffer.
    Resize(m_size);

    // Qt's list of windows has no lock of its own.
    const std::lock_guard creating(g_creationMutex);
    auto window = std::make_unique<QWindow>(QGuiApplication::primaryScreen());
    window->setSurfaceType(QSurface::OpenGLSurface);
    window->setFormat(m_format);
    window->setGeometry({{0, 0}, kLargestSurface});
    window->create();
    // The flag stays false on failure, so a later call tries again.
    if (!window->handle())
        return false;
    window->moveToThread(QCoreApplication::instance()->thread());
    m_surface = std::move(window);
    // Set last, since MakeCurrent tests the flag without the mutex and then uses m_surface.
    return m_isSurfaceCreated = true;
}

void CWzQGLContextImpl::Resize(const QSize& size)
{
    const std::lock_guard lock(m_surfaceMutex);
    m_maximumSize = m_size = size;
    if (m_size.isEmpty())
        return;

    m_maximumSize = kLargestSurface;
    // With a limit of 1024, a size of 2048 by 512 becomes 1024 by 256. A size of 5000 by 1 would
    // scale to a height of 0, which expandedTo raises to 1.
    if (m_size.width() > m_maximumSize.width() || m_size.height() > m_maximumSize.height())
        m_size = m_size.scaled(m_maximumSize, Qt::KeepAspectRatio).expandedTo({1, 1});
    if (m_usesFramebuffer && m_isCreated && m_isSurfaceCreated)
        BindFramebuffer();
}

void CWzQGLContextImpl::BindFramebuffer()
{
    if (QOpenGLContext::currentContext() != m_context.get() && !MakeCurrent())
        throw OdError(eNotApplicable);
    if (!m_framebuffer)
        m_framebuffer =
            std::make_unique<QOpenGLFramebufferObject>(kLargestSurface, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!m_framebuffer->isValid() || !m_framebuffer->bind())
        throw OdError(eNotApplicable);
}

void CWzQGLContextImpl::GetSizes(QSize& size, QSize& maximumSize) const
{
    const std::lock_guard lock(m_surfaceMutex);
    size = m_size;
    maximumSize = m_maximumSize;
}

bool CWzQGLContextImpl::MakeCurrent()
{
    if (!m_isCreated || !m_isSurfaceCreated)
        return false;
    // A detached context has no thread and is adopted by the caller. One that another thread still
    // owns is not moved.
    if (!m_context->thread())
        m_context->moveToThread(QThread::currentThread());
    return m_context->makeCurrent(m_surface.get());
}

void CWzQGLContextImpl::ReadPixels()
{
    if (!m_isSurfaceCreated)
        return;
    if (!m_usesFramebuffer)
        ReadWindowPixels();
    else if (m_framebuffer)
        m_image = m_size.isEmpty() ? QImage() : m_framebuffer->toImage(false).copy({{0, 0}, m_size});
}

void CWzQGLContextImpl::ReadWindowPixels()
{
    m_image = QImage(m_size, QImage::Format_ARGB32);
    if (m_image.isNull())
        return;
    // An error left by earlier calls is fetched first, so that it is not blamed on glReadPixels.
    if (const GLenum error = glGetError())
        qDebug() << "doneCurrent executed before clearing GL error: " << error;
    glReadPixels(0, 0, m_size.width(), m_size.height(), GL_RGBA, GL_UNSIGNED_BYTE, m_image.bits());
    if (const GLenum error = glGetError())
        qDebug() << "glReadPixels error: " << error;
    // GL wrote red in the first byte of a pixel, where ARGB32 on a little-endian machine keeps
    // blue, so the two are exchanged.
    m_image = std::move(m_image).rgbSwapped();
}

void CWzQGLContextImpl::FillImage(std::uint32_t rgba)
{
    // For 0x80FF0010 this gives red 16, green 0, blue 255 and alpha 128.
    const auto channel = [rgba](int shift) { return int(rgba >> shift & 0xFF); };
    m_image.fill(QColor(channel(0), channel(8), channel(16), channel(24)));
}

void CWzQGLContextImpl::TakeImage(QImage* target)
{
    // The stored image is emptied even when there is no target.
    QImage image = std::exchange(m_image, {});
    if (target)
        *target = std::move(image);
}

void CWzQGLContextImpl::Release()
{
    // Both own resources of this context, so it is made current before they are destroyed. With
    // neither present, the thread's current context is left as it is.
    if (m_platformContext || m_framebuffer)
        MakeCurrent();
    m_platformContext.reset();
    m_framebuffer.reset();
}

void CWzQGLContextImpl::DetachFromThread()
{
    // Only the thread that owns a QObject can push it to another. A call from elsewhere, or for a
    // context already detached, does nothing.
    if (!m_context || m_context->thread() != QThread::currentThread())
        return;
    if (QOpenGLContext::currentContext() == m_context.get())
        m_context->doneCurrent();
    m_context->moveToThread(nullptr);
}
} // namespace

CWzQGLContext* CreateQGLContext(const QSurfaceFormat& format, const QSize& size, QPaintDevice*, bool useFramebuffer)
{
    // Null when memory runs out, which the allocator checks for. Window and GL context are not
    // made until later.
    return new (std::nothrow) CWzQGLContextImpl(format, size, useFramebuffer);
}
