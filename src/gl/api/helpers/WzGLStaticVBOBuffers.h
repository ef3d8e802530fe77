#pragma once

#include "gl/api/WzVBOInfo.h"

#include <span>

namespace WzGLCoreStuff
{

/// The geometry that never changes, uploaded once for each GL context: the cached unit circles in one buffer, and
/// for the core profile two textured quads, each a triangle strip of four vertices.
/// The first build in the process also fills the draw contexts' cached circles.
/// The owner calls FreeGLData while the context is current; the destructor deletes no buffer.
class WZRENDER_EXPORT CWzGLStaticVBOBuffers
{
public:
    explicit CWzGLStaticVBOBuffers(CWzGL* api) : m_api(api) {}

    void Build(bool withQuads);
    void FreeGLData();
    bool IsEmpty() const { return !m_areCirclesBuilt; }

    /// 0 when the driver has no buffer objects.
    GLuint GetCirclesBuffer() const { return m_circlesBuffer; }
    bool HasQuads() const { return m_hasQuads; }
    /// From (0, 0) to (1, 1).
    const VBOInfo& GetUnitQuad() const { return m_unitQuad; }
    /// From (-1, -1) to (1, 1).
    const VBOInfo& GetFullScreenQuad() const { return m_fullScreenQuad; }

private:
    void BuildCircles();
    void BuildUnitQuad() { BuildQuad(m_unitQuad, 0.0f); }
    void BuildFullScreenQuad() { BuildQuad(m_fullScreenQuad, -1.0f); }
    void BuildQuad(VBOInfo& quad, float low);
    GLuint Upload(std::span<const float> values);

    CWzGL* m_api;
    GLuint m_circlesBuffer = 0;
    bool m_areCirclesBuilt = false;
    bool m_hasQuads = false;
    VBOInfo m_unitQuad;
    VBOInfo m_fullScreenQuad;
};

} // namespace WzGLCoreStuff
