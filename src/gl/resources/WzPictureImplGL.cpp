// The OpenGL side of a stored picture.
#include "gl/resources/caches/WzGLCacheImpl.h"
#include "kernel/WzGLBuffer.h"
#include "kernel/WzGLTiledTexture.h"
#include "views/view/WzPictureImpl.h"

namespace
{
/// A texture that goes back to its platform context, which deletes it when its GL context is current.
std::shared_ptr<CWzGLTiledTexture> BorrowTexture(CWzGLPlatformContext* context, int width, int height)
{
    // The deleter holds a CWzGLContextRef and not the bare pointer, so it can tell when the
    // context has died. That context has cleared its live textures by then, so the plain delete
    // has no tiles left to free.
    const auto handBack = [maker = CWzGLContextRef(context)](CWzGLTiledTexture* texture) {
        if (CWzGLPlatformContext* alive = maker.Get())
            alive->RemoveTiledTexture(texture);
        else
            delete texture;
    };
    return {context->CreateTiledTexture(width, height), handBack};
}
} // namespace

void CWzPictureImpl::CreateFromGLBuffer(const CWzGLBuffer& buffer, int width, int height)
{
    m_image = QImage();
    // A texture whose context has died has lost its tiles, so it fails this test and is replaced
    // by one from the buffer's context, even at the same size.
    const bool isReusable = m_texture && !m_texture->getTiles().empty() && int(m_texture->getWidth()) == width &&
                            int(m_texture->getHeight()) == height;
    if (!isReusable)
    {
        Clear();
        m_texture = BorrowTexture(buffer.GetPlatformContext(), width, height);
    }
    m_texture->copyFromBuffer(buffer, width, height);
}

CWzGLTiledTexture* CWzPictureImpl::GetGLTexture(CWzGLPlatformContext* context)
{
    if (!m_texture)
    {
        Clear();
        m_texture = BorrowTexture(context, 0, 0);
    }
    return m_texture.get();
}

CWzGLCache* CWzPictureImpl::GetGLCache(CWzGLPlatformContext* context)
{
    // The first context to ask fixes the kind of recording; later calls get the same one, whatever
    // context they pass.
    if (!m_cache)
        m_cache.reset(static_cast<CWzGLPlatformContextImpl*>(context)->CreateGLCache());
    return m_cache.get();
}

QImage CWzPictureImpl::ReadTextureBack() const
{
    return m_texture->toImage();
}
