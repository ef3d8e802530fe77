/*
 * Shells are broken into triangles by the simplifier's shellProc, and each triangle is painted
 * when it reaches triangleOut. The QPainter route collects corners and colours per triangle, while
 * the OpenGL route sets up arrays for the whole shell first, so that a triangle needs only its
 * indices.
 */
#include "painter/WzGradients.h"

#include "painter/WzGDIContext.h"
#include "painter/WzPainterHelpers.h"

#include <qopengl.h>

#include <span>

namespace
{
constexpr int kCorners = 3;
constexpr int kAxes = 3;
constexpr int kChannels = 4;
} // namespace

void wzPaintTriangle(QPainter& painter, const OdGiGeometrySimplifier& shell, const OdInt32* vertexIndices)
{
    QPointF corners[kCorners];
    for (int i = 0; i < kCorners; ++i)
        corners[i] = wzToQPoint(shell.vertexDataList()[vertexIndices[i]]);
    if (!wzHasVertexColors(shell.vertexData()))
        return CWzGDIContext::DrawPolygon(&painter, {}, corners, kCorners, true);

    QColor colors[kCorners];
    for (int i = 0; i < kCorners; ++i)
    {
        const OdCmEntityColor& color = shell.vertexData()->trueColors()[vertexIndices[i]];
        // Three arguments leave alpha at 255, hence opaque triangles.
        colors[i].setRgb(color.red(), color.green(), color.blue());
    }
    CWzGDIContext::DrawTriangle(&painter, {}, corners, colors);
}

void CWzGDIGradients::triangleOut(const OdInt32* vertexIndices, const OdGeVector3d*)
{
    wzPaintTriangle(*m_painter, *this, vertexIndices);
}

void CWzGLGradients::shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                               const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                               const OdGiVertexData* vertexData)
{
    // OpenGL keeps the pointer, not a copy, so the vertices must outlive the draws made below.
    glVertexPointer(kAxes, GL_DOUBLE, 0, vertices);
    glEnableClientState(GL_VERTEX_ARRAY);
    if (wzHasVertexColors(vertexData))
    {
        // Four bytes per vertex: 4 vertices fill 16, and vertex 2 starts at byte 8. The pointer is
        // handed over only after filling, because growth can move the buffer.
        m_colors.clear();
        for (const OdCmEntityColor& color : std::span(vertexData->trueColors(), std::size_t(vertexCount)))
            m_colors.insert(m_colors.end(), {color.red(), color.green(), color.blue(), m_alpha});
        glColorPointer(kChannels, GL_UNSIGNED_BYTE, 0, m_colors.data());
        glEnableClientState(GL_COLOR_ARRAY);
    }
    else
    {
        // The colours of an earlier shell may be too few for this one.
        glDisableClientState(GL_COLOR_ARRAY);
    }
    OdGiGeometrySimplifier::shellProc(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
}

void CWzGLGradients::triangleOut(const OdInt32* vertexIndices, const OdGeVector3d*)
{
    glDrawElements(GL_TRIANGLES, kCorners, GL_UNSIGNED_INT, vertexIndices);
    // Two indices make one segment, from the first corner to the second.
    glDrawElements(GL_LINE_STRIP, 2, GL_UNSIGNED_INT, vertexIndices);
}
