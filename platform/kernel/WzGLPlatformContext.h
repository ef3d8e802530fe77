#pragma once

class CWzDisplayContext;
class CWzGLBuffer;
class CWzGLTiledTexture;

/// Owns what the renderer keeps on the GPU for one GL context. Made by the render-base gate and the GL windows.
/// Used only on the thread of that context and, but for IsActive and the destructor, with that context current.
class CWzGLPlatformContext
{
public:
    virtual ~CWzGLPlatformContext() = default;

    /// Whether its GL context is the calling thread's current one.
    virtual bool IsActive() const = 0;
    /// Deletes the buffers and textures; what is needed again is made again on first use.
    virtual void FreeGLData() = 0;
    /// Gives back the memory of what was cached for the drawing last shown.
    virtual void ShrinkGLData() = 0;

    /// The caller owns the texture until it hands it back.
    virtual CWzGLTiledTexture* CreateTiledTexture(int width, int height) = 0;
    /// Needs no current context: the texture is deleted when there is one again.
    virtual void RemoveTiledTexture(CWzGLTiledTexture* texture) = 0;

    /// The buffer that views are drawn into; null until it has been made, and when it cannot be.
    virtual CWzGLBuffer* GetPaintBuffer() = 0;
    /// Makes a new one when the display's size has changed.
    virtual void UpdatePaintBuffer(CWzDisplayContext* display) = 0;

    /// The `QGL::FormatOption` bits that windows and pixel buffers start from: double buffering.
    static constexpr int GetGLBufferFormat() { return 0x1; }

    /// The grouped data manager that its VBO cache mirrors is being destroyed. Needs no current context.
    virtual void ResetGroupedDataManager() = 0;
};
