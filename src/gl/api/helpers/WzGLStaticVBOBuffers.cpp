#include "gl/api/helpers/WzGLStaticVBOBuffers.h"

#include "gl/api/WzGL.h"
#include "views/context/WzGsMetafileContext.h"

#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

namespace
{

constexpr int kCirclePointCounts[] = {16, 32, 64, 128, 256};

/// Clockwise from the top. The indices end with one more segment, of no length.
void FillCircle(CachedCircle& circle, std::uint32_t pointCount, std::uint32_t firstVertex)
{
    const double step = 2.0 * std::numbers::pi / pointCount;
    circle.firstVertex = firstVertex;
    for (std::uint32_t i = 0; i < pointCount; ++i)
    {
        circle.points.push_back({std::sin(i * step), std::cos(i * step), 0.0});
        circle.indices.insert(circle.indices.end(), {i, (i + 1) % pointCount});
    }
    circle.indices.insert(circle.indices.end(), {0, 0});
}

void FillCachedCircles()
{
    std::uint32_t firstVertex = 0;
    for (const int pointCount : kCirclePointCounts)
    {
        FillCircle(CWzGsMetafileContext::GetCachedCircle(pointCount), pointCount, firstVertex);
        firstVertex += pointCount + 1;
    }
}

/// Each circle is closed by its first point. A whole circle's strip reads one vertex more, which is again the top:
/// the next circle's first point, or the last vertex here.
std::vector<float> CollectCircleVertices()
{
    std::vector<float> values;
    const auto append = [&values](const OdGePoint3d& point) {
        values.insert(values.end(), {float(point.x), float(point.y), 0.0f});
    };
    const OdGePoint3d top(0.0, 1.0, 0.0);
    for (const int pointCount : kCirclePointCounts)
    {
        for (const OdGePoint3d& point : std::as_const(CWzGsMetafileContext::GetCachedCircle(pointCount).points))
            append(point);
        append(top);
    }
    append(top);
    return values;
}

} // namespace

namespace WzGLCoreStuff
{

void CWzGLStaticVBOBuffers::Build(bool withQuads)
{
    BuildCircles();
    if (!withQuads)
        return;
    m_hasQuads = true;
    BuildUnitQuad();
    BuildFullScreenQuad();
}

void CWzGLStaticVBOBuffers::BuildCircles()
{
    if (std::exchange(m_areCirclesBuilt, true))
        return;

    // The circles are shared by all contexts, which several threads may be building at once.
    static std::once_flag filled;
    std::call_once(filled, FillCachedCircles);
    m_circlesBuffer = Upload(CollectCircleVertices());
}

void CWzGLStaticVBOBuffers::BuildQuad(VBOInfo& quad, float low)
{
    constexpr std::uint64_t kCorners = 4;
    // The positions, then the texture coordinates.
    const float values[] = {low, low, 0, low, 1, 0, 1, low, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1};

    quad.Release(m_api);
    quad.names[kPositionAttribute] = quad.names[kTexCoordAttribute] = Upload(values);
    quad.offsets[kTexCoordAttribute] = kCorners * 3 * sizeof(float);
    quad.vertexCount = kCorners;
}

GLuint CWzGLStaticVBOBuffers::Upload(std::span<const float> values)
{
    if (!m_api->hasOpenGLFeature(QOpenGLFunctions::Buffers))
        return 0;

    GLuint buffer = 0;
    m_api->glGenBuffers(1, &buffer);
    m_api->glBindBuffer(GL_ARRAY_BUFFER, buffer);
    m_api->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(values.size_bytes()), values.data(), GL_STATIC_DRAW);
    m_api->glBindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

void CWzGLStaticVBOBuffers::FreeGLData()
{
    m_unitQuad.Release(m_api);
    m_fullScreenQuad.Release(m_api);
    if (m_circlesBuffer != 0)
        m_api->glDeleteBuffers(1, &m_circlesBuffer);
    m_circlesBuffer = 0;
    m_areCirclesBuilt = false;
}

} // namespace WzGLCoreStuff
