#pragma once

// Simplifiers that fill shells whose vertices have colours of their own.

#include "common/WzExport.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"
#include "sdk/gi/OdGiShellData.h"

#include <vector>

class QPainter;

inline bool wzHasVertexColors(const OdGiVertexData* vertexData)
{
    return vertexData && vertexData->trueColors();
}

/// Paints a triangle of the shell that a simplifier is working on: in its vertices' colours, or else with the brush.
void wzPaintTriangle(QPainter& painter, const OdGiGeometrySimplifier& shell, const OdInt32* vertexIndices);

/// Paints shells that are given in a painter's coordinates, always opaquely. Does not own the painter.
class WZRENDER_EXPORT CWzGDIGradients : public OdGiGeometrySimplifier
{
public:
    CWzGDIGradients(QPainter* painter, std::uint8_t /*alpha*/) : m_painter(painter) {}

    void triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal) override;

private:
    QPainter* m_painter;
};

/// Draws shells with fixed-function OpenGL, for applications with a context of their own. The vertex and colour arrays
/// stay enabled afterwards.
class WZRENDER_EXPORT CWzGLGradients : public OdGiGeometrySimplifier
{
public:
    explicit CWzGLGradients(std::uint8_t alpha) : m_alpha(alpha) {}

    void shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
                   const OdGiVertexData* vertexData = nullptr) override;
    void triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal) override;

private:
    std::vector<std::uint8_t> m_colors;
    std::uint8_t m_alpha;
};
