/*
 * Keeps a whole picture in one pooled texture, which may be shared with the frame buffer that drew
 * it. Each way of filling ends in ShareTexture, which takes over size, name and current context;
 * setImage then uploads pixels, while copyFromBuffer lets the buffer supply them. toImage answers
 * with the kept source image if there is one, and otherwise reads the texture back on the context
 * that filled it.
 */
#include "gl/resources/buffers/WzGLTiledTextureAndroid.h"

#include "gl/resources/buffers/WzGLFrameBufferImpl.h"
#include "gl/resources/buffers/WzGLTextureBinding.h"

#include <QOpenGLContext>

CWzGLPooledTexture::CWzGLPooledTexture(CWzGLPlatformContextImpl* context, std::uint32_t width, std::uint32_t height,
                                       bool linear)
    : m_context(context), m_width(width), m_height(height), m_isLinear(linear),
      m_name(context->GetNewTexture(width, height, linear))
{
}

CWzGLPooledTexture::~CWzGLPooledTexture()
{
    // The context may have gone before the last holder of the texture. The size and filter handed
    // back are those the texture was requested with.
    if (CWzGLPlatformContextImpl* context = m_context.Get())
        context->FreeTexture(m_name, m_width, m_height, m_isLinear);
}

CWzGLTiledTextureAndroid::CWzGLTiledTextureAndroid(CWzGLPlatformContextImpl* context, const QImage& image)
    : m_context(context)
{
    CWzGLTiledTextureAndroid::setImage(image);
}

CWzGLTiledTextureAndroid::CWzGLTiledTextureAndroid(CWzGLPlatformContextImpl* context, int width, int height)
    : m_context(context)
{
    SetSize(std::max(width, 0), std::max(height, 0));
}

void CWzGLTiledTextureAndroid::SetSize(std::uint32_t width, std::uint32_t height)
{
    m_width = m_tileWidth = width;
    m_height = m_tileHeight = height;
    m_tilesAcross = m_tilesDown = 1;
}

void CWzGLTiledTextureAndroid::clear()
{
    SetSize(0, 0);
    // SetSize has just set both counts to 1, so this has to follow it.
    m_tilesAcross = m_tilesDown = 0;
    m_tiles.clear();
    m_isFilled = false;
    m_texture.reset();
    m_image = {};
    m_fillContext = nullptr;
    m_fillSurface = nullptr;
}

void CWzGLTiledTextureAndroid::ShareTexture(std::shared_ptr<CWzGLPooledTexture> texture)
{
    m_texture = std::move(texture);
    // The parameter has been moved from, so the size is read from the member.
    SetSize(m_texture->GetWidth(), m_texture->GetHeight());
    m_tiles = {m_texture->GetTextureId()};
    m_isFilled = true;
    m_image = {};
    m_fillContext = QOpenGLContext::currentContext();
    m_fillSurface = m_fillContext ? m_fillContext->surface() : nullptr;
}

void CWzGLTiledTextureAndroid::resize(int width, int height)
{
    // An equal size keeps the picture; any other replaces it with a transparent one. A width or
    // height of 0 makes a null image, which setImage treats as a clear.
    if (QSize(width, height) == QSize(int(m_width), int(m_height)))
        return;
    QImage blank(width, height, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    setImage(blank);
}

void CWzGLTiledTextureAndroid::setImage(const QImage& image)
{
    CWzGLTiledTextureAndroid::clear();
    if (image.isNull())
        return;
    ShareTexture(std::make_shared<CWzGLPooledTexture>(m_context.Get(), image.width(), image.height(), false));
    // ShareTexture drops the kept image, so it can be stored only afterwards.
    m_image = image;

    const bool isPremultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    // GL counts rows from the bottom and QImage from the top, hence the flip. Premultiplied pixels
    // go up as they are.
    const QImage rows = (isPremultiplied ? image : image.convertToFormat(QImage::Format_ARGB32)).mirrored();
    CWzGL& api = m_context.Layer();
    const CWzGLTextureBindingScope binding(api);
    api.BindTexture2D(m_texture->GetTextureId());
    api.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rows.width(), rows.height(), GL_BGRA, GL_UNSIGNED_BYTE, rows.bits());
}

void CWzGLTiledTextureAndroid::copyFromBuffer(const CWzGLBuffer& buffer, int width, int height)
{
    // Only a frame buffer hands its texture over; any other needs one to copy into.
    if (!dynamic_cast<const CWzGLFrameBufferImpl*>(&buffer))
        ShareTexture(
            std::make_shared<CWzGLPooledTexture>(m_context.Get(), std::max(width, 1), std::max(height, 1), false));
    buffer.CopyToTiledTexture(*this);
    // Sharing has set these to the texture's size, so the wanted size is written last. The tile
    // size still tells how large the texture is.
    m_width = std::uint32_t(std::max(width, 0));
    m_height = std::uint32_t(std::max(height, 0));
}

QImage CWzGLTiledTextureAndroid::toImage() const
{
    if (!m_context.Get())
        return m_image;
    if (m_fillContext && m_fillSurface && m_fillContext != QOpenGLContext::currentContext())
        m_fillContext->makeCurrent(m_fillSurface);
    CWzGL* api = m_context.LayerIfReachable();
    if (!m_image.isNull() || !m_texture || !api)
        return m_image;

    QImage rows(int(m_tileWidth), int(m_tileHeight), QImage::Format_ARGB32);
    if (rows.isNull())
        return {};
    const CWzGLTextureBindingScope binding(*api);
    api->BindTexture2D(m_texture->GetTextureId());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, rows.bits());
    // The picture lies at the lower left, which is the start of the unflipped rows, so the cut
    // comes before the flip. For a 1000 by 700 picture in a 1024 by 800 texture it drops rows 700
    // to 799; after a flip it would drop the wrong ones.
    return rows.copy(0, 0, int(m_width), int(m_height)).mirrored();
}
