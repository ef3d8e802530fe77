/*
 * Draws into a framebuffer object whose colour attachment is a pooled texture that can be given
 * away instead of copied. CreateBuffer builds the object, MakeCurrent binds it for drawing,
 * CopyToTiledTexture shares the texture, and Release then decides by the texture's use count
 * whether to keep it. A texture given up in Release is replaced at the next MakeCurrent, so the
 * cycle is MakeCurrent, draw, copy, Release.
 */
#include "gl/resources/buffers/WzGLFrameBufferImpl.h"

#include "gl/api/WzGL.h"
#include "gl/resources/buffers/WzGLTiledTextureAndroid.h"

#include <QOpenGLContext>

namespace
{
bool HasPackedDepthStencil()
{
    // Both desktop GL 3.0 and ES 3.0 have the packed format in core, so one number serves for
    // either; a 2.1 context passes only through an extension.
    constexpr int kFirstVersionWithIt = 3;
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    return context->format().majorVersion() >= kFirstVersionWithIt ||
           context->hasExtension("GL_EXT_packed_depth_stencil") || context->hasExtension("GL_OES_packed_depth_stencil");
}

/// The window's target, which for a QOpenGLWidget is not framebuffer 0.
void BindDefaultFramebuffer(CWzGL& api)
{
    api.glBindFramebuffer(GL_FRAMEBUFFER, QOpenGLContext::currentContext()->defaultFramebufferObject());
}
} // namespace

CWzGLFrameBufferImpl::~CWzGLFrameBufferImpl()
{
    CWzGLFrameBufferImpl::DestroyBuffer();
}

bool CWzGLFrameBufferImpl::CreateBuffer(int width, int height, BufferType, CWzDisplayContext*)
{
    // A second call must drop the earlier GL objects before their names are overwritten. It also
    // means that a width or height of 0 or less leaves an empty, invalid buffer.
    DestroyBuffer();
    m_width = width;
    m_height = height;
    m_type = kFrameBufferObject;
    if (width <= 0 || height <= 0)
        return false;

    CWzGL& api = m_context.Layer();
    api.glGenFramebuffers(1, &m_framebuffer);
    api.glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    AttachNewColourTexture();
    AttachDepthAndStencil();
    // The check looks at whatever framebuffer is bound, so it has to come before the default one
    // is bound again.
    m_isValid = api.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    BindDefaultFramebuffer(api);
    return m_isValid;
}

void CWzGLFrameBufferImpl::AttachNewColourTexture()
{
    // The framebuffer must be bound already, because the attachment goes to the bound one.
    m_colourTexture = std::make_shared<CWzGLPooledTexture>(m_context.Get(), m_width, m_height, false);
    m_context.Layer().glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                             m_colourTexture->GetTextureId(), 0);
}

void CWzGLFrameBufferImpl::AttachDepthAndStencil()
{
    const bool isPacked = HasPackedDepthStencil();
    m_depthBuffer = CreateRenderbuffer(isPacked ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16);
    // A packed buffer serves both attachments under one name; otherwise depth has 16 bits and
    // stencil gets a buffer of its own.
    m_stencilBuffer = isPacked ? m_depthBuffer : CreateRenderbuffer(GL_STENCIL_INDEX8);

    CWzGL& api = m_context.Layer();
    api.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    api.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencilBuffer);
}

std::uint32_t CWzGLFrameBufferImpl::CreateRenderbuffer(std::uint32_t format) const
{
    CWzGL& api = m_context.Layer();
    GLuint name = 0;
    api.glGenRenderbuffers(1, &name);
    api.glBindRenderbuffer(GL_RENDERBUFFER, name);
    api.glRenderbufferStorage(GL_RENDERBUFFER, format, m_width, m_height);
    api.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return name;
}

void CWzGLFrameBufferImpl::DestroyBuffer()
{
    // Contexts that share renderbuffers still do not share framebuffers.
    if (CWzGL* api = m_framebuffer != 0 ? m_context.LayerIfReachable() : nullptr)
    {
        if (m_context.Get()->IsActive())
        {
            // Must run while m_isValid and the names still stand; it leaves the default
            // framebuffer bound instead of the one about to be deleted.
            CWzGLFrameBufferImpl::Release();
            api->glDeleteFramebuffers(1, &m_framebuffer);
        }
        api->glDeleteRenderbuffers(1, &m_depthBuffer);
        // Equal names mean one packed buffer, which the line above has deleted.
        if (m_stencilBuffer != m_depthBuffer)
            api->glDeleteRenderbuffers(1, &m_stencilBuffer);
    }
    m_framebuffer = m_depthBuffer = m_stencilBuffer = 0;
    m_isValid = false;
    m_colourTexture.reset();
}

void CWzGLFrameBufferImpl::MakeCurrent()
{
    if (!m_isValid)
        return;
    m_context.Layer().glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (!m_colourTexture)
        AttachNewColourTexture();
}

void CWzGLFrameBufferImpl::Release()
{
    CWzGL& api = m_context.Layer();
    if (m_isValid && m_colourTexture)
    {
        api.glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        // A count of 1 means that nobody took the texture, so it stays attached for the next
        // drawing. With a count of 2, say, a tiled texture shows it too, and drawing on would
        // change that picture.
        if (m_colourTexture.use_count() == 1)
        {
            Clear(0);
        }
        else
        {
            api.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            m_colourTexture.reset();
        }
    }
    BindDefaultFramebuffer(api);
}

void CWzGLFrameBufferImpl::CopyToTiledTexture(CWzGLTiledTexture& texture) const
{
    // Sharing raises the use count, which is how Release learns of it. Other kinds of tiled
    // texture get their pixels copied.
    auto* singleTile = dynamic_cast<CWzGLTiledTextureAndroid*>(&texture);
    if (!singleTile)
        CopyPixels(texture, false);
    else if (m_colourTexture)
        singleTile->ShareTexture(m_colourTexture);
}
