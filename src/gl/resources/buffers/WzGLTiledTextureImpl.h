#pragma once

#include "gl/resources/WzGLContextRef.h"
#include "kernel/WzGLTiledTexture.h"

class QRect;

/// A tiled texture of square tiles that it owns, each of the largest edge that the driver and the kernel allow.
class WZRENDER_EXPORT CWzGLTiledTextureImpl : public CWzGLTiledTexture
{
public:
    CWzGLTiledTextureImpl(CWzGLPlatformContextImpl* context, const QImage& image);
    CWzGLTiledTextureImpl(CWzGLPlatformContextImpl* context, int width, int height);
    ~CWzGLTiledTextureImpl() override;

    void clear() override;
    /// Keeps the tiles while their grid stays the same.
    void resize(int width, int height) override;
    void readImage(QImage& image) const override;
    QImage toImage() const override;
    void setImage(const QImage& image) override;
    void copyFromBuffer(const CWzGLBuffer& buffer, int width, int height) override;

private:
    void ComputeTiling();
    void CreateTextures();
    void UploadTiles(const QImage& image);
    void ReadBackTiles(QImage& image) const;
    /// Binds each tile in turn and tells the visitor which pixels it holds, counted from the lower left.
    template <class Visit>
    void ForEachTile(const Visit& visit) const;

    const CWzGLContextRef m_context;
};
