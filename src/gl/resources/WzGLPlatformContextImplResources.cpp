// The buffers, textures and caches that a platform context makes and owns.
#include "gl/api/helpers/WzGLStaticVBOBuffers.h"
#include "gl/api/layers/WzGLImplCommon.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/buffers/WzGLBufferImpl.h"
#include "gl/resources/buffers/WzGLFrameBufferImpl.h"
#include "gl/resources/buffers/WzGLTextureBinding.h"
#include "gl/resources/buffers/WzGLTiledTextureAndroid.h"
#include "gl/resources/buffers/WzGLTiledTextureImpl.h"
#include "gl/resources/caches/WzGLCacheCoreImpl.h"
#include "gl/resources/caches/WzGLVBOCache.h"
#include "gl/resources/images/WzGLTextureBuffer.h"
#include "gl/resources/images/WzGLTextureSplitter.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzDocument.h"
#include "kernel/WzRasterImageCache.h"
#include "kernel/WzSettings.h"

#include <QOpenGLContext>

namespace
{
constexpr int kFallbackBufferEdge = 100;

/// A window that is not shown yet has no size of its own, but will get that of its document's.
QSize PaintSizeOf(CWzDisplayContext& display)
{
    const CWzDocument* active = ACTIVE_DOCUMENT();
    const CWzDocument* own = display.GetWzDocument();
    if (active && active->GetWindow() && own && own->GetWindow() && !display.GetOverallWindow()->isVisible())
        return own->GetWindow()->size();
    return {display.GetGLWidth(), display.GetGLHeight()};
}

bool IsImageValid(const OdGiRasterImage* image)
{
    // Without an image cache no image counts as valid, and GetTextureSplitter then drops the
    // splitter it finds.
    const CWzRasterImageCache* cache = GetWzRasterImageCache();
    return cache && cache->IsDrawableValid(image);
}
} // namespace

CWzGLVBOCache* CWzGLPlatformContextImpl::GetVBOCache()
{
    if (!m_vboCache)
        m_vboCache = std::make_unique<CWzGLVBOCache>(this);
    return m_vboCache.get();
}

void CWzGLPlatformContextImpl::ResetGroupedDataManager()
{
    if (m_vboCache)
        m_vboCache->ResetGroupedDataManager();
}

CWzGLTextureBuffer* CWzGLPlatformContextImpl::GetTextureBuffer()
{
    if (!m_textureBuffer)
        m_textureBuffer = std::make_unique<CWzGLTextureBuffer>(this);
    return m_textureBuffer.get();
}

CWzGLCacheCommon* CWzGLPlatformContextImpl::CreateGLCache()
{
    // The profile may still be undecided here, and m_isCoreProfile would then read false. CheckGL
    // settles it without creating the API layer.
    CheckGL();
    if (m_isCoreProfile)
        return new CWzGLCacheCoreImpl(this);
    return new CWzGLCacheImpl(this);
}

bool CWzGLPlatformContextImpl::UsesFrameBufferObjects()
{
    CheckGL();
    return m_isCoreProfile || WzSettings().frameBufferOptions.Has(FrameBufferOption::UseFrameBufferObjects);
}

CWzGLBuffer* CWzGLPlatformContextImpl::CreateGLBuffer(CWzGLPlatformContext* context, bool frameBufferObject)
{
    if (frameBufferObject)
        return new CWzGLFrameBufferImpl(context);
    return new CWzGLBufferImpl(context);
}

CWzGLBuffer* CWzGLPlatformContextImpl::CreateCompatibleGLBuffer(CWzGLPlatformContext* context,
                                                                CWzDisplayContext* display, int width, int height,
                                                                int allowedTypes)
{
    // Each edge is replaced on its own: 0 x 600 becomes 100 x 600.
    width = width > 0 ? width : kFallbackBufferEdge;
    height = height > 0 ? height : kFallbackBufferEdge;
    if (!display->GetGLPlatformContext()->IsActive())
        display->makeCurrent();

    const bool isRaw = static_cast<CWzGLPlatformContextImpl*>(context)->UsesFrameBufferObjects();
    std::unique_ptr<CWzGLBuffer> buffer(CreateGLBuffer(context, isRaw));
    const auto create = [&](CWzGLBuffer::BufferType type) {
        return buffer->CreateBuffer(width, height, type, display);
    };
    const auto allows = [allowedTypes](BufferOption option) { return (allowedTypes & int(option)) != 0; };

    // A raw buffer has one attempt, whatever allowedTypes says. Otherwise the attempts stop at the
    // first success: with just AllowPixelBuffers set, a pixel buffer is tried and then the back
    // buffer, which CWzGLBufferImpl never refuses. Null therefore comes from the raw path.
    const bool isCreated =
        isRaw ? create(CWzGLBuffer::kFrameBufferObject)
              : (allows(BufferOption::AllowFrameBufferObjects) && create(CWzGLBuffer::kFrameBufferObject)) ||
                    (allows(BufferOption::AllowPixelBuffers) && create(CWzGLBuffer::kPixelBuffer)) ||
                    create(CWzGLBuffer::kBackBuffer);
    return isCreated ? buffer.release() : nullptr;
}

void CWzGLPlatformContextImpl::UpdatePaintBuffer(CWzDisplayContext* display)
{
    CheckGL();
    const QSize size = PaintSizeOf(*display);
    // The size is remembered even when no buffer could be made for it, so a failure is not retried
    // on each call, but after a change of size or RecreatePaintBuffer.
    if (size == m_paintSize)
        return;
    if (!IsActive())
        display->makeCurrent();
    // The old buffer goes first: a texture that it gives to FreeTexture on its way out can land in
    // the pool and be deleted with it in the next step. This also keeps the old and the new buffer
    // from taking up memory together.
    m_paintBuffer.reset();
    // Otherwise each size that the window has ever had would keep its textures.
    ClearScreenTextures();
    m_paintSize = size;

    int allowedTypes = 0;
    for (const BufferOption option : {BufferOption::AllowPixelBuffers, BufferOption::AllowFrameBufferObjects})
        allowedTypes |= WzSettings().bufferOptions.Has(option) ? int(option) : 0;
    m_paintBuffer.reset(CreateCompatibleGLBuffer(this, display, size.width(), size.height(), allowedTypes));
}

CWzGLTiledTexture* CWzGLPlatformContextImpl::CreateTiledTexture(int width, int height)
{
    CheckForRemove(false);
    if (UsesFrameBufferObjects())
        return m_liveTextures.emplace_back(new CWzGLTiledTextureAndroid(this, width, height));
    return m_liveTextures.emplace_back(new CWzGLTiledTextureImpl(this, width, height));
}

void CWzGLPlatformContextImpl::RemoveTiledTexture(CWzGLTiledTexture* texture)
{
    // Deletion waits in m_returnedTextures for CheckForRemove, since another GL context may be
    // current now. A texture that is not listed as live is ignored, so handing one back twice does
    // not give it two owners.
    if (std::erase(m_liveTextures, texture) != 0)
        m_returnedTextures.emplace_back(texture);
}

std::uint32_t CWzGLPlatformContextImpl::GetNewTexture(std::uint32_t width, std::uint32_t height, bool linear)
{
    // A buffer that hands its texture over needs another at once.
    constexpr std::size_t kTexturesMadeTogether = 2;
    // The order follows TextureKey, height first: 800 wide and 600 high gives {600, 800, linear}.
    const TextureKey key{height, width, linear};
    std::vector<std::uint32_t>& names = m_screenTextures[key];
    if (names.empty())
    {
        // If GL generates the names 5 and 6, this call returns 6 and keeps 5 for the next request
        // with the same key. The caller must pass the same size and filter to FreeTexture, or the
        // name would enter the wrong pool.
        names.resize(kTexturesMadeTogether);
        CreateNewTextures(key, names.size(), names.data());
    }
    const std::uint32_t name = names.back();
    names.pop_back();
    return name;
}

void CWzGLPlatformContextImpl::CreateNewTextures(const TextureKey& key, std::size_t count, std::uint32_t* names)
{
    CWzGL& api = *GetGLAPI();
    const GLint filter = key.linear ? GL_LINEAR : GL_NEAREST;
    // OpenGL ES 2 wants the internal format to equal the pixel format, so the sized one is kept
    // for desktop GL. The question goes to the current context, so there must be one.
    const GLint format = QOpenGLContext::currentContext()->isOpenGLES() ? GL_RGBA : GL_RGBA8;
    api.glGenTextures(GLsizei(count), names);
    for (const std::uint32_t name : std::span(names, count))
    {
        api.BindTexture2D(name);
        // GL's default minifying filter expects mipmaps; with level 0 alone these textures would
        // be incomplete under it.
        wzSetTextureSampling(api, filter, filter);
        api.glTexImage2D(GL_TEXTURE_2D, 0, format, GLsizei(key.width), GLsizei(key.height), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
    }
    api.BindTexture2D(0);
}

void CWzGLPlatformContextImpl::FreeTexture(std::uint32_t name, std::uint32_t width, std::uint32_t height, bool linear)
{
    // Once ClearScreenTextures has dropped the pools, a texture of a size no longer in use is
    // deleted here instead of being hoarded.
    if (const auto pool = m_screenTextures.find({height, width, linear}); pool != m_screenTextures.end())
        pool->second.push_back(name);
    else if (CWzGL* api = CWzGLContextRef(this).LayerIfReachable())
        api->glDeleteTextures(1, &name);
}

void CWzGLPlatformContextImpl::ClearScreenTextures()
{
    // CreateNewTextures, which fills the pools, makes the layer first, so m_api is set whenever
    // there is a pool to clear.
    for (const auto& [key, names] : m_screenTextures)
        m_api->glDeleteTextures(GLsizei(names.size()), names.data());
    m_screenTextures.clear();
}

// The splitter stays owned by m_splitters, and a later sweep may destroy it, so the pointer must
// not be kept across such calls.
CWzGLTextureSplitter* CWzGLPlatformContextImpl::GetTextureSplitter(const OdGiRasterImage* image)
{
    CheckForRemove(false);
    const auto found = m_splitters.find(image);
    if (found == m_splitters.end())
        return nullptr;
    // Another context may have cleared the marks that would have told of a change.
    if (IsImageValid(image) && found->second->IsBuiltFor(image))
        return found->second.get();
    m_splitters.erase(found);
    return nullptr;
}

CWzGLTextureSplitter* CWzGLPlatformContextImpl::CreateTextureSplitter(const OdGiRasterImage* image)
{
    CheckForRemove(false);
    auto splitter = std::make_unique<CWzGLTextureSplitter>(this);
    splitter->BuildLevels(image);
    // An image that has changed once would otherwise count as stale, and lose its textures, on every draw.
    if (CWzRasterImageCache* cache = GetWzRasterImageCache(); cache && splitter->IsBuiltFor(image))
        cache->AddDrawable(image);
    return (m_splitters[image] = std::move(splitter)).get();
}

void CWzGLPlatformContextImpl::CheckForRemove(bool force)
{
    m_returnedTextures.clear();

    CWzRasterImageCache* cache = GetWzRasterImageCache();
    // Without the cache nothing could tell whether an image has changed or died, so no splitter is
    // kept.
    if (force || !cache)
        m_splitters.clear();
    if (!cache)
        return;
    // The exchange stores the new count and yields the old one. With 4 seen and a count of 6, it
    // stores 6 and the sweep runs; the next call compares 6 with 6 and skips it.
    if (const std::uint64_t changes = cache->GetChangeCount(); std::exchange(m_seenImageChanges, changes) != changes)
    {
        // The sweep has to come before the marks are cleared, because IsImageValid judges by them.
        std::erase_if(m_splitters, [](const auto& entry) { return !IsImageValid(entry.first); });
        cache->ClearRemovedDrawables();
    }
}

void CWzGLPlatformContextImpl::FreeGLData()
{
    // Needs this context to be current, as the calls below delete GL objects. The API layer stays,
    // so the getters can make the texture buffer, the VBO cache and the static buffers again on
    // demand.
    CheckForRemove(true);
    m_paintBuffer.reset();
    ClearScreenTextures();
    if (m_textureBuffer)
        m_textureBuffer->FreeGLData();
    m_textureBuffer.reset();
    m_vboCache.reset();
    if (m_staticVBOs)
        m_staticVBOs->FreeGLData();
    m_staticVBOs.reset();
}

void CWzGLPlatformContextImpl::ShrinkGLData()
{
    // Forced, so the splitters of living images go as well, while the paint buffer and the pooled
    // screen textures stay.
    CheckForRemove(true);
    if (m_vboCache)
        m_vboCache->FreeGLData(true);
    GetGLAPI()->RecreateLineTypeCache();
}
