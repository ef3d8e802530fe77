// The stencil buffer serves two ends. A pixel inside n nested clip boundaries holds n, and every draw tests for the
// current n. And a highlight in hidden-line mode marks the pixels that it covers, so that no face covers them again.
#include "gl/api/WzGLDrawClient.h"
#include "gl/api/WzGLScopes.h"
#include "gl/api/layers/WzGLImplCommon.h"
#include "kernel/WzViewDrawInfo.h"
#include "views/clip/WzClipInfo.h"

#include <algorithm>

namespace
{
constexpr GLuint kAllStencilBits = ~0u;
/// The depth range of a clip path's projection; the path itself lies at depth 0.
constexpr double kClipPathDepth = 1000.0;
/// A fan triangle whose area is below this share of the square of its longest edge covers no pixel.
constexpr double kAreaShareOfNoTriangle = 1e-12;

/// Mesa's llvmpipe drops the whole of a triangle list that tiles an upright rectangle and ends in a triangle without
/// area, such as the one that a frame closed by repeating its first corner adds to its fan. A triangle without area
/// covers no pixel on any driver, so it is left out.
bool HasArea(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
    const OdGeVector2d ab = b - a, ac = c - a, bc = c - b;
    const double longest = std::max({ab.lengthSqrd(), ac.lengthSqrd(), bc.lengthSqrd()});
    return std::abs(ab.crossProduct(ac)) > kAreaShareOfNoTriangle * longest;
}
} // namespace

/// While it lives, drawing changes only the stencil, whatever look the interrupted drawing had; that gets its arrays
/// and its look back at the end.
class CWzGLImplCommon::StencilWriteScope
{
public:
    explicit StencilWriteScope(CWzGLImplCommon& layer, const CWzGLArraySet& arrays)
        : m_layer(layer), m_arrays(arrays), m_look(layer.CurrentLook())
    {
        layer.DisablePolygonStipple();
        layer.DisableLineStipple();
        // A boundary clips at any depth, also where it lies outside the view's depth range.
        if (layer.m_hasDepthClamp)
            layer.Enable(GL_DEPTH_CLAMP);
    }

    ~StencilWriteScope()
    {
        if (m_layer.m_hasDepthClamp)
            m_layer.Disable(GL_DEPTH_CLAMP);
        m_layer.EndStencilWrite();
        m_layer.RestoreStipples(m_look);
        m_layer.SetArrays(m_arrays);
    }

private:
    Q_DISABLE_COPY_MOVE(StencilWriteScope)

    CWzGLImplCommon& m_layer;
    const CWzGLArraySet m_arrays;
    const Look m_look;
};

void CWzGLImplCommon::UpdateStencilMode(const CWzViewDrawInfo* drawInfo)
{
    constexpr auto kAnyHighlight =
        CWzViewDrawInfo::kHighlighted | CWzViewDrawInfo::kNegativeHighlight | CWzViewDrawInfo::kTrackHighlight;
    m_isMarkingHighlight =
        drawInfo && drawInfo->GetRenderMode() == OdGsView::kHiddenLine && drawInfo->HasDecoration(kAnyHighlight);
    ApplyStencilTest();
}

void CWzGLImplCommon::ApplyStencilTest()
{
    glStencilFunc(GL_EQUAL, m_clipLevel, kAllStencilBits);
    glStencilOp(GL_KEEP, GL_KEEP, m_isMarkingHighlight ? GL_INCR : GL_KEEP);
    if (m_clipLevel > 0 || m_isMarkingHighlight)
        Enable(GL_STENCIL_TEST);
    else
        Disable(GL_STENCIL_TEST);
}

bool CWzGLImplCommon::DrawsOverMarks(GLenum mode) const
{
    return m_isMarkingHighlight && !m_isWritingStencil &&
           (m_trianglesAsLines || GetPrimitiveClass(mode) == kLinePrimitives);
}

void CWzGLImplCommon::PrepareStencilForDraw(GLenum mode)
{
    if (DrawsOverMarks(mode))
        glStencilFunc(GL_LEQUAL, m_clipLevel, kAllStencilBits);
}

void CWzGLImplCommon::RestoreStencilAfterDraw(GLenum mode)
{
    if (DrawsOverMarks(mode))
        glStencilFunc(GL_EQUAL, m_clipLevel, kAllStencilBits);
}

void CWzGLImplCommon::BeginStencilWrite(GLenum operation)
{
    Enable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_EQUAL, m_clipLevel, kAllStencilBits);
    glStencilOp(GL_KEEP, operation, operation);
    glStencilMask(kAllStencilBits);
    m_isWritingStencil = true;
}

void CWzGLImplCommon::EndStencilWrite()
{
    glColorMask(m_areColorWritesOn, m_areColorWritesOn, m_areColorWritesOn, m_areColorWritesOn);
    glDepthMask(GL_TRUE);
    m_isWritingStencil = false;
    ApplyStencilTest();
}

template <class Write>
void CWzGLImplCommon::WriteClipBoundary(const CLIP_INFO& clip, GLenum operation, const Write& write)
{
    const CWzGLArraySet arrays = m_arrays;
    CWzGLShaderManager* manager = GetShaderManager();
    {
        // An instance's clip is pushed after its program is chosen, such as the one for wide lines.
        const CWzGLProgramScope program(manager);
        ResetArrays();
        m_drawContext->FlushAggregators();
        manager->RestorePassProgram(m_drawContext);
        LoadModelViewMatrix(nullptr);

        const StencilWriteScope stencil(*this, arrays);
        BeginStencilWrite(operation);
        write(GetClipBoundaryMatrix(clip));
    }
    manager->DisableDrawOrder();
}

void CWzGLImplCommon::PushClipBoundary(const CLIP_INFO* clip)
{
    WriteClipBoundary(*clip, GL_INCR, [&](const OdGeMatrix3d& toOutput) {
        FillConvexPolygons(clip->GetConvexPolygons(), toOutput);
        ++m_clipLevel;

        // What follows is taken out of the region again: a drawn frame, which must stay visible, and a hole.
        BeginStencilWrite(GL_DECR);
        if (clip->GetClipBoundary().m_bDrawBoundary)
            DrawOriginBoundaries(*clip, toOutput);
        if (!clip->GetAdditionalPoints().isEmpty() && clip->GetCounts().isEmpty())
            FillPolygon(clip->GetAdditionalPoints(), toOutput);
    });
}

void CWzGLImplCommon::PopClipBoundary(const CLIP_INFO* clip)
{
    // An overlay in the middle of the pass drops all levels.
    if (m_clipLevel == 0)
        return;

    WriteClipBoundary(*clip, GL_DECR, [&](const OdGeMatrix3d& toOutput) {
        DrawOriginBoundaries(*clip, toOutput);
        FillConvexPolygons(clip->GetConvexPolygons(), toOutput);
        --m_clipLevel;
    });
}

void CWzGLImplCommon::SetClipPath(const OdArray<OdGePoint2d>& points)
{
    const StencilWriteScope stencil(*this, m_arrays);
    ResetArrays();
    m_isClipPathUsed = true;
    BeginStencilWrite(GL_INCR);
    if (m_drawInfo)
    {
        PushProjectionMatrix();
        LoadProjectionMatrix(
            wzToGLOrder(CWzViewDrawInfo::GetAdjustedProjectionMatrix(m_drawInfo, kClipPathDepth, -kClipPathDepth))
                .data());
    }
    FillPolygon(points, OdGeMatrix3d::kIdentity);
    ++m_clipLevel;
    if (m_drawInfo)
        PopProjectionMatrix();
}

void CWzGLImplCommon::ClearStencilClip()
{
    if (m_clipLevel == 0 && !m_isClipPathUsed)
        return;
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    m_clipLevel = 0;
    m_isClipPathUsed = false;
    ApplyStencilTest();
}

OdGeMatrix3d CWzGLImplCommon::GetClipBoundaryMatrix(const CLIP_INFO& clip) const
{
    OdGeMatrix3d toOutput = clip.GetBoundaryToOutput();
    if (const OdGeMatrix3d* correction = m_drawContext->GetProjectionCorrection())
        toOutput.preMultBy(*correction);

    // The projection of a view whose depth is the draw order keeps only the depths 0 to 1.
    if (const CWzGLDrawOrder order = m_drawContext->CurrentDrawOrder(); order.enabled && !order.Lifts())
        std::ranges::fill(toOutput.entry[2], 0.0);
    return toOutput;
}

void CWzGLImplCommon::FillPolygon(const OdArray<OdGePoint2d>& points, const OdGeMatrix3d& toOutput)
{
    Polygons pieces;
    CLIP_INFO::PolygonToConvexPolygons(CLIP_INFO::PreparePointsFromBoundary(points), pieces);
    FillConvexPolygons(pieces, toOutput);
}

void CWzGLImplCommon::FillConvexPolygons(const Polygons& polygons, const OdGeMatrix3d& toOutput)
{
    m_stencilVertices.clear();
    for (const OdArray<OdGePoint2d>& polygon : polygons)
        for (unsigned k = 2; k < polygon.size(); ++k)
            if (HasArea(polygon[0], polygon[k - 1], polygon[k]))
                for (const OdGePoint2d& corner : {polygon[0], polygon[k - 1], polygon[k]})
                    m_stencilVertices.push_back(toOutput * OdGePoint3d(corner.x, corner.y, 0.0));
    DrawStencilVertices(GL_TRIANGLES);
}

void CWzGLImplCommon::DrawOriginBoundaries(const CLIP_INFO& clip, const OdGeMatrix3d& toOutput)
{
    for (const OdArray<OdGePoint2d>& boundary : clip.GetOriginBoundaries())
    {
        m_stencilVertices.clear();
        for (const OdGePoint2d& corner : boundary)
            m_stencilVertices.push_back(toOutput * OdGePoint3d(corner.x, corner.y, 0.0));
        DrawStencilVertices(GL_LINE_LOOP);
    }
}

void CWzGLImplCommon::DrawStencilVertices(GLenum mode)
{
    if (m_stencilVertices.empty())
        return;
    const auto count = std::uint32_t(m_stencilVertices.size());
    SetVertexArray(m_stencilVertices.data(), count);
    DrawArrays(mode, count, 0);
    ResetArrays();
}
