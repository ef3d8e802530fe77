#pragma once

#include "gl/resources/WzGLContextRef.h"
#include "kernel/WzGLTiledTexture.h"

#include <QImage>
#include <QPointer>

class QOpenGLContext;
class QSurface;

/// A texture on loan from a platform context's pool, shared by a frame buffer and the tiled textures filled from it.
class CWzGLPooledTexture
{
public:
    CWzGLPooledTexture(CWzGLPlatformContextImpl* context, std::uint32_t width, std::uint32_t height, bool linear);
    ~CWzGLPooledTexture();

    std::uint32_t GetTextureId() const { return m_name; }
    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }

private:
    Q_DISABLE_COPY_MOVE(CWzGLPooledTexture)

    const CWzGLContextRef m_context;
    const std::uint32_t m_width;
    const std::uint32_t m_height;
    const bool m_isLinear;
    const std::uint32_t m_name;
};

/// A tiled texture of a single tile of any size, which can be the very texture that a frame buffer was drawn into.
class WZRENDER_EXPORT CWzGLTiledTextureAndroid : public CWzGLTiledTexture
{
public:
    CWzGLTiledTextureAndroid(CWzGLPlatformContextImpl* context, const QImage& image);
    /// Has no tile until it is filled.
    CWzGLTiledTextureAndroid(CWzGLPlatformContextImpl* context, int width, int height);

    void clear() override;
    void resize(int width, int height) override;
    void readImage(QImage& image) const override { image = toImage(); }
    /// Makes the context current on which the texture was filled. Null when it was not.
    QImage toImage() const override;
    void setImage(const QImage& image) override;
    void copyFromBuffer(const CWzGLBuffer& buffer, int width, int height) override;

    /// Makes the texture the one tile, and takes its size.
    void ShareTexture(std::shared_ptr<CWzGLPooledTexture> texture);

private:
    void SetSize(std::uint32_t width, std::uint32_t height);

    const CWzGLContextRef m_context;
    std::shared_ptr<CWzGLPooledTexture> m_texture;
    QImage m_image; ///< Null unless the pixels came from an image.
    QPointer<QOpenGLContext> m_fillContext;
    QSurface* m_fillSurface = nullptr;
};
