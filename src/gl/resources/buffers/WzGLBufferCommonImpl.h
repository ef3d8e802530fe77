#pragma once

#include "gl/resources/WzGLContextRef.h"
#include "kernel/WzGLBuffer.h"

/// What all kinds of GL buffer do alike: clearing, and composing tiled textures into the current target.
class WZRENDER_EXPORT CWzGLBufferCommonImpl : public CWzGLBuffer
{
public:
    void DestroyBuffer() override {}
    void Release() override {}
    void Compose(const CWzGLTiledTexture& texture, const QRect& target, const QPoint& origin,
                 const OdArray<OdGePoint2d>* clip = nullptr) override;
    /// Compose, for a caller that has begun the overlay and chosen its program and blending.
    void BlitTiledTexture(const CWzGLTiledTexture& texture, const QRect& target, const QPoint& origin,
                          const OdArray<OdGePoint2d>* clip = nullptr);
    void Clear(std::uint32_t rgba) override;

    CWzGLPlatformContext* GetPlatformContext() const override { return m_context.Get(); }
    CWzGLPlatformContextImpl* GetPlatformContextImpl() const { return m_context.Get(); }
    void* GetNativeBuffer() override { return nullptr; }

protected:
    explicit CWzGLBufferCommonImpl(CWzGLPlatformContext* context) : m_context(context) {}

    /// Fills the texture's tiles from the current target, on the GPU or by way of main memory.
    void CopyPixels(CWzGLTiledTexture& texture, bool byReadBack) const;

    const CWzGLContextRef m_context;

private:
    void SetUnitQuad();
};
