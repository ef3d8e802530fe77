#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGeVector2d.h"

#include <cstdint>

class CWzPicture;
class QPoint;
class QRect;

/// What a view needs of an OpenGL draw context to reuse an earlier picture while it is panned or pinched.
/// That context derives from this interface too; a view finds it with `dynamic_cast`. Pixels count from the lower left.
class WZRENDER_EXPORT CWzPaintTarget
{
public:
    /// GL pixels for each device pixel, along x and y.
    virtual OdGeVector2d GetPixelScale() const = 0;
    /// Makes the window's paint buffer current and fills it.
    virtual void ClearPaintBuffer(std::uint32_t color) = 0;
    virtual void EnableScissorTest(bool enable) = 0;
    virtual void SetScissorBox(int x, int y, int width, int height) = 0;
    /// Composes the picture's texture into the paint buffer. `target` is built from two corners, as `Compose` reads it.
    virtual void ComposePicture(CWzPicture& picture, const QRect& target, const QPoint& offset, double scale) = 0;
    /// Clears the GL cache that the picture keeps for this context's platform context.
    virtual void ClearRecording(CWzPicture& picture) = 0;

protected:
    ~CWzPaintTarget() = default;
};

/// Keeps the scissor test on for a scope.
class CWzScissorScope
{
public:
    explicit CWzScissorScope(CWzPaintTarget& target) : m_target(target) { m_target.EnableScissorTest(true); }
    CWzScissorScope(const CWzScissorScope&) = delete;
    CWzScissorScope& operator=(const CWzScissorScope&) = delete;
    ~CWzScissorScope() { m_target.EnableScissorTest(false); }

private:
    CWzPaintTarget& m_target;
};
