#pragma once

#include "kernel/WzString.h"
#include "sdk/rx/OdArray.h"

#include <cstdint>

class CWzDisplayContext;
class CWzGLPlatformContext;
class CWzGLTiledTexture;
class OdGePoint2d;
class QPoint;
class QRect;

/// An off-screen target of OpenGL drawing, whose pixels can go into a tiled texture and onto which textures can be
/// composed. Made through the render-base gate; used on the thread of its platform context.
class CWzGLBuffer
{
public:
    enum BufferType
    {
        kNotCreated = 0,
        kPixelBuffer = 1,
        kFrameBufferObject = 2,
        kBackBuffer = 3 ///< No object of its own: drawing goes to the window.
    };

    virtual ~CWzGLBuffer() = default;

    virtual bool CreateBuffer(int width, int height, BufferType type, CWzDisplayContext* display) = 0;
    virtual void DestroyBuffer() = 0;
    /// Drawing goes into the buffer from MakeCurrent to Release. What it held is lost with Release.
    virtual void MakeCurrent() = 0;
    virtual void Release() = 0;

    /// Draws the texture unscaled, its lower left corner at `origin` inside `target`, into the current target.
    /// Pixels count from the lower left. The width of `target` is right minus left, and its height bottom minus top,
    /// so build it from two corners. `clip`, if given, is a polygon in pixels of `target`.
    virtual void Compose(const CWzGLTiledTexture& texture, const QRect& target, const QPoint& origin,
                         const OdArray<OdGePoint2d>* clip = nullptr) = 0;
    /// Takes a colour word with red in the lowest byte. The buffer must be current.
    virtual void Clear(std::uint32_t rgba) = 0;
    /// The buffer must be current.
    virtual void CopyToTiledTexture(CWzGLTiledTexture& texture) const = 0;

    virtual int GetWidth() const { return m_width; }
    virtual int GetHeight() const { return m_height; }
    virtual BufferType GetBufferType() const { return m_type; }
    virtual CWzString GetStringType() const;
    virtual CWzGLPlatformContext* GetPlatformContext() const = 0;
    /// The Qt object behind the buffer, if there is one.
    virtual void* GetNativeBuffer() = 0;

    /// The smallest power of two that is not below the value.
    static int GetNextPowerOfTwo(int value);

protected:
    BufferType m_type = kNotCreated;
    int m_width = 0;
    int m_height = 0;
};
