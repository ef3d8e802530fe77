#pragma once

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
    /// The grouped data manager that its VBO cache mirrors is being destroyed. Needs no current context.
    virtual void ResetGroupedDataManager() = 0;
};
