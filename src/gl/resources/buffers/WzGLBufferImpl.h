#pragma once

#include "gl/resources/buffers/WzGLBufferCommonImpl.h"

class QGLFramebufferObject;
class QGLPixelBuffer;
class QGLWidget;

/// A buffer for the compatibility profile: a Qt pixel buffer, a Qt frame-buffer object, or the window itself.
/// Its pixels are copied into tiled textures.
class WZRENDER_EXPORT CWzGLBufferImpl : public CWzGLBufferCommonImpl
{
public:
    explicit CWzGLBufferImpl(CWzGLPlatformContext* context);
    ~CWzGLBufferImpl() override;

    /// A pixel buffer needs a QGLWidget to share with; other windows get a frame-buffer object instead.
    /// The display must outlive the buffer's use.
    bool CreateBuffer(int width, int height, BufferType type, CWzDisplayContext* display) override;
    void DestroyBuffer() override;
    void MakeCurrent() override;
    void Release() override;
    void CopyToTiledTexture(CWzGLTiledTexture& texture) const override { CopyPixels(texture, m_copiesByReadBack); }
    void* GetNativeBuffer() override;

private:
    bool CreatePixelBuffer(QGLWidget* window);
    bool CreateFrameBufferObject();

    std::unique_ptr<QGLFramebufferObject> m_frameBufferObject;
    std::unique_ptr<QGLPixelBuffer> m_pixelBuffer;
    CWzDisplayContext* m_display = nullptr;
    const bool m_copiesByReadBack;
};
