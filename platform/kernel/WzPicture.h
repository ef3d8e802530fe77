#pragma once

class CWzGLBuffer;
class CWzGLCache;
class CWzGLPlatformContext;
class CWzGLTiledTexture;
class CWzViewportSnapShot;
class QImage;

/// A view's finished drawing, kept as an image or a texture so that the screen can be composed without drawing it
/// again.
class CWzPicture
{
public:
    virtual ~CWzPicture() = default;

    virtual void CreateFromGLBuffer(const CWzGLBuffer& buffer, int width, int height) = 0;
    virtual void CreateFromQImage(const QImage& image) = 0;
    /// Reads the texture back when there is no image; null when there is neither.
    virtual const QImage* GetImage() const = 0;
    virtual QImage* GetImage() = 0;
    /// Makes an empty texture on the given context when there is none.
    virtual const CWzGLTiledTexture* GetGLTexture(CWzGLPlatformContext* context) const = 0;
    virtual CWzGLTiledTexture* GetGLTexture(CWzGLPlatformContext* context) = 0;
    /// Drops the image and the texture, but not the recording.
    virtual void Clear() = 0;
    /// The recording of the view's GL drawing, made on the given context at the first call.
    virtual CWzGLCache* GetGLCache(CWzGLPlatformContext* context) = 0;
    /// The camera that the picture was taken with.
    virtual CWzViewportSnapShot& GetViewParameters() = 0;
};
