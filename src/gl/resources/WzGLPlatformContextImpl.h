#pragma once

#include "common/WzExport.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzGLPlatformContext.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CWzGL;
class CWzGLCacheCommon;
class CWzGLImplCommon;
class CWzGLTextureBuffer;
class CWzGLTextureSplitter;
class CWzGLVBOCache;
class OdGiRasterImage;
class QGLContext;
class QOpenGLContext;

namespace WzGLCoreStuff
{
class CWzGLStaticVBOBuffers;
}

/// The owner of everything that the renderer keeps for one Qt GL context, beginning with the API layer, which it
/// chooses on first use. Nothing is made on the GL side until it is asked for.
/// Does not own the Qt context. May die while another context is current, and then issues no GL call.
class WZRENDER_EXPORT CWzGLPlatformContextImpl : public CWzGLPlatformContext
{
public:
    enum class ApiKind : std::int32_t
    {
        FixedFunctionWithGLSL = 2,
        FixedFunction = 3,
        CoreProfile = 4
    };

    explicit CWzGLPlatformContextImpl(const QGLContext* context);
    explicit CWzGLPlatformContextImpl(const QOpenGLContext* context);
    ~CWzGLPlatformContextImpl() override;

    // The Qt context.
    bool IsActive() const override;
    /// Whether the current context shares objects with this one.
    bool IsSharing() const;
    /// Major and minor.
    std::pair<int, int> GetContextGLVersion() const;

    // The API layer. The profile is decided once, by the first use of GL.
    CWzGL* GetGLAPI();
    std::shared_ptr<CWzGLImplCommon> GetGLAPIptr();
    ApiKind GetAPIKind() const { return m_apiKind; }
    bool IsCoreProfile() const { return m_isCoreProfile; }
    OPENGL_PROFILE CurrentProfile() const;

    // Buffers.
    const WzGLCoreStuff::CWzGLStaticVBOBuffers* GetStaticVBOs();
    std::uint64_t NextVBORecordId() { return m_nextVBORecordId++; }
    /// Uploads the data, if any, into a new buffer. False when GL then reports an error; the name stays generated.
    bool CopyPtrToDevice(const void* data, std::uint32_t* bufferName, std::uint64_t size, std::uint32_t target,
                         std::uint32_t usage);

    CWzGLVBOCache* GetVBOCache();
    /// A recording for this context's profile, which the caller owns.
    CWzGLCacheCommon* CreateGLCache();

    // Off-screen buffers, which the caller owns.
    /// Not yet created on the GL side.
    static CWzGLBuffer* CreateGLBuffer(CWzGLPlatformContext* context, bool frameBufferObject);
    /// The best kind that the driver and the BufferOption bits of `allowedTypes` permit; null when none works.
    static CWzGLBuffer* CreateCompatibleGLBuffer(CWzGLPlatformContext* context, CWzDisplayContext* display, int width,
                                                 int height, int allowedTypes);
    CWzGLBuffer* GetPaintBuffer() override { return m_paintBuffer.get(); }
    void UpdatePaintBuffer(CWzDisplayContext* display) override;
    /// Has the next UpdatePaintBuffer make a buffer even at an unchanged size.
    void RecreatePaintBuffer() { m_paintSize.setWidth(0); }

    // Textures.
    CWzGLTiledTexture* CreateTiledTexture(int width, int height) override;
    void RemoveTiledTexture(CWzGLTiledTexture* texture) override;
    /// An RGBA texture with undefined pixels, from a pool to which FreeTexture returns it.
    std::uint32_t GetNewTexture(std::uint32_t width, std::uint32_t height, bool linear);
    void FreeTexture(std::uint32_t name, std::uint32_t width, std::uint32_t height, bool linear);
    CWzGLTextureBuffer* GetTextureBuffer();
    /// Null when the image has none, or has changed since it was made.
    CWzGLTextureSplitter* GetTextureSplitter(const OdGiRasterImage* image);
    CWzGLTextureSplitter* CreateTextureSplitter(const OdGiRasterImage* image);

    void FreeGLData() override;
    void ShrinkGLData() override;
    void ResetGroupedDataManager() override;

private:
    friend class CWzGLContextRef;

    struct TextureKey
    {
        auto operator<=>(const TextureKey&) const = default;

        std::uint32_t height;
        std::uint32_t width;
        bool linear;
    };

    bool UsesFrameBufferObjects();
    void CreateNewTextures(const TextureKey& key, std::size_t count, std::uint32_t* names);
    void ClearScreenTextures();
    /// Deletes the textures that were handed back, and the splitters of dead images or, when forced, of all.
    void CheckForRemove(bool force);
    void CheckGL();
    void InitialiseGL();

    const QGLContext* m_glContext = nullptr;
    const QOpenGLContext* m_openGLContext = nullptr;
    bool m_isCoreProfile = false;
    bool m_isProfileCheckPending = true;
    ApiKind m_apiKind = ApiKind::FixedFunction;
    std::uint64_t m_nextVBORecordId = 1;

    // Declared before the resources, which reach GL through it until they die.
    std::shared_ptr<CWzGLImplCommon> m_api;
    std::unique_ptr<WzGLCoreStuff::CWzGLStaticVBOBuffers> m_staticVBOs;
    /// Owns nothing; it expires with this object, which tells the resources that others still hold.
    std::shared_ptr<CWzGLPlatformContextImpl> m_self{this, [](CWzGLPlatformContextImpl*) {}};

    std::map<TextureKey, std::vector<std::uint32_t>> m_screenTextures; ///< The free ones.
    std::unique_ptr<CWzGLVBOCache> m_vboCache;
    std::unique_ptr<CWzGLTextureBuffer> m_textureBuffer;
    std::map<const OdGiRasterImage*, std::unique_ptr<CWzGLTextureSplitter>> m_splitters;
    std::uint64_t m_seenImageChanges = 0;
    std::vector<CWzGLTiledTexture*> m_liveTextures; ///< Owned by those who asked for them.
    std::vector<std::unique_ptr<CWzGLTiledTexture>> m_returnedTextures;
    std::unique_ptr<CWzGLBuffer> m_paintBuffer;
    QSize m_paintSize{0, 0};
};
