#pragma once

#include "gl/resources/buffers/WzGLBufferCommonImpl.h"

class CWzGLPooledTexture;

/// A frame-buffer object that hands its colour texture to a tiled texture instead of copying it, and after the
/// next Release draws into a fresh one from the platform context's pool.
class WZRENDER_EXPORT CWzGLFrameBufferImpl : public CWzGLBufferCommonImpl
{
public:
    explicit CWzGLFrameBufferImpl(CWzGLPlatformContext* context) : CWzGLBufferCommonImpl(context) {}
    ~CWzGLFrameBufferImpl() override;

    /// Works on the current context, and uses neither the type nor the display.
    bool CreateBuffer(int width, int height, BufferType type, CWzDisplayContext* display) override;
    void DestroyBuffer() override;
    void MakeCurrent() override;
    void Release() override;
    void CopyToTiledTexture(CWzGLTiledTexture& texture) const override;

private:
    void AttachNewColourTexture();
    void AttachDepthAndStencil();
    std::uint32_t CreateRenderbuffer(std::uint32_t format) const;

    std::shared_ptr<CWzGLPooledTexture> m_colourTexture;
    std::uint32_t m_depthBuffer = 0;
    std::uint32_t m_stencilBuffer = 0; ///< The depth buffer again where the two are packed.
    std::uint32_t m_framebuffer = 0;
    bool m_isValid = false;
};
