#pragma once

#include "common/WzExport.h"
#include "kernel/WzPicture.h"
#include "kernel/WzViewportSnapShot.h"

#include <QImage>

#include <memory>

/// The stored drawing of a view: an image for QPainter windows, a texture and a recording for OpenGL ones.
/// The operations that touch OpenGL are defined with the GL resources, so that a view can own pictures without them.
class WZRENDER_EXPORT CWzPictureImpl : public CWzPicture
{
public:
    ~CWzPictureImpl() override;

    CWzPictureImpl() = default;
    /// Pictures belong to their views and their GL contexts: a copy starts empty, and assignment changes nothing.
    CWzPictureImpl(const CWzPictureImpl&) : CWzPicture() {}
    CWzPictureImpl& operator=(const CWzPictureImpl&) { return *this; }

    void CreateFromGLBuffer(const CWzGLBuffer& buffer, int width, int height) override;
    void CreateFromQImage(const QImage& image) override;
    const QImage* GetImage() const override { return const_cast<CWzPictureImpl*>(this)->GetImage(); }
    QImage* GetImage() override;
    const CWzGLTiledTexture* GetGLTexture(CWzGLPlatformContext* context) const override
    {
        return const_cast<CWzPictureImpl*>(this)->GetGLTexture(context);
    }
    CWzGLTiledTexture* GetGLTexture(CWzGLPlatformContext* context) override;
    void Clear() override;
    CWzGLCache* GetGLCache(CWzGLPlatformContext* context) override;
    CWzViewportSnapShot& GetViewParameters() override { return m_viewParameters; }
    /// The camera that the GL cache was recorded with.
    CWzViewportSnapShot& GetGLListSnapshot() { return m_recordingParameters; }

private:
    QImage ReadTextureBack() const;

    // Sole owners. They are shared pointers because those carry their deleters, and the texture's deleter hands it
    // back to the platform context that made it.
    std::shared_ptr<CWzGLCache> m_cache;
    std::shared_ptr<CWzGLTiledTexture> m_texture;
    QImage m_image;
    CWzViewportSnapShot m_viewParameters;
    CWzViewportSnapShot m_recordingParameters;
};
