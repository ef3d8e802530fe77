#pragma once

#include "common/WzExport.h"

#include <cstdint>

class CWzGLPlatformContextImpl;
class QImage;
class QPaintDevice;
class QSize;
class QSurfaceFormat;

/// An OpenGL context that belongs to no widget, with a hidden surface of at most 1024 by 1024 pixels and an image to
/// read it back into. One thread uses it at a time; only CreateSurface may come from another.
class CWzQGLContext
{
public:
    virtual ~CWzQGLContext() = default;

    /// Makes the GL context, the surface if there is none, and a new platform context.
    virtual bool Create() = 0;
    /// False while the size is empty.
    virtual bool CreateSurface() = 0;
    /// A size beyond the maximum is scaled down, keeping its shape. Once context and surface exist, call it with the
    /// context current: it binds the framebuffer, if one is used, and throws OdError when it cannot.
    virtual void Resize(const QSize& size) = 0;
    virtual void GetSizes(QSize& size, QSize& maximumSize) const = 0;
    virtual bool MakeCurrent() = 0;

    /// Fills the image with the lower left part of the target, bottom row first.
    virtual void ReadPixels() = 0;
    virtual QImage& GetImage() = 0;
    /// Takes a colour word with red in the lowest byte.
    virtual void FillImage(std::uint32_t rgba) = 0;
    /// Hands the image over, or drops it for a null target.
    virtual void TakeImage(QImage* target) = 0;

    /// Gives back the framebuffer and the platform context.
    virtual void Release() = 0;
    /// Leaves the context current nowhere and owned by no thread; the next to make it current adopts it.
    virtual void DetachFromThread() = 0;

    virtual bool IsCreated() const = 0;
    virtual bool IsSurfaceCreated() const = 0;
    virtual CWzGLPlatformContextImpl* GetPlatformContext() const = 0;
    virtual const QSurfaceFormat& GetFormat() const = 0;
};

/// The caller owns the result. Without a framebuffer the context draws into its hidden window.
WZRENDER_EXPORT CWzQGLContext* CreateQGLContext(const QSurfaceFormat& format, const QSize& size, QPaintDevice*,
                                                bool useFramebuffer);
