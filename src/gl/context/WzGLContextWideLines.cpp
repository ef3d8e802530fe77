// Lines of two pixels and more: widened by programs on a core profile, and built as triangles elsewhere.

#include "gl/api/shaders/WzGLShaderManagerCoreProfile.h"
#include "gl/context/WzGLContextScopes.h"
#include "gl/context/WzGLWideDashes.h"
#include "gl/context/WzGLWideLineMesh.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace
{
void DrawAsLines(CWzGLImplCommon& api, const std::vector<OdGePoint3d>& triangles)
{
    // The offset that lets edges show over faces must not push these back as well.
    const auto restore =
        qScopeGuard([&api, before = api.GetTrianglesAsLines(), offset = api.GetTraits().polygonOffsetOn] {
            api.SetTrianglesAsLines(before);
            if (offset)
                api.UpdatePolygonOffset(false);
        });
    api.SetTrianglesAsLines(true);
    if (api.GetTraits().polygonOffsetOn)
        api.UpdatePolygonOffset(true);

    api.SetVertexArray(triangles.data(), std::uint32_t(triangles.size()));
    api.DrawArrays(GL_TRIANGLES, std::uint32_t(triangles.size()), 0);
}
} // namespace

void CWzGLContext::DrawPolylineLW(int count, const OdGePoint3d* points, bool roundEnds)
{
    if (!CanDraw() || count < 1)
        return;
    const CWzGLArraysSaver arrays(*m_api);
    const LineStipple* dashes = count > 1 ? WideLineDashes() : nullptr;
    const CWzGLWideLineScope lineState(*m_api, GetSelectionPattern(), dashes != nullptr);
    if (!dashes)
        return DrawWidePiece(count, points, roundEnds);

    // A bit of the pattern is as long as the line is wide, so that a wide dash keeps the shape of a thin one; its ends
    // are cut straight across, as those of a linetype's dashes are.
    const double pixelsPerBit = dashes->factor * double(GetTraits().lineWidth);
    CWzGLWideDashes cut(GetOutputToWindowMatrix(), dashes->pattern, pixelsPerBit, m_plotStyleDashScratch);
    cut.Cut(count, points, [this](const OdGePoint3d* dash, int dashCount) { DrawWidePiece(dashCount, dash, false); });
}

/// Draws one wide line, or one dash of it, in output coordinates.
void CWzGLContext::DrawWidePiece(int count, const OdGePoint3d* points, bool roundEnds)
{
    if (!roundEnds)
        count = KeepVerticesOfDash(count, points);
    if (m_api->IsCoreProfile())
    {
        m_api->SetVertexArray(points, count);
        DrawWideStripWithPrograms(count, nullptr, roundEnds);
        return;
    }

    const double width = GetTraits().lineWidth;
    CWzGLWideLineMesh mesh(*this, CWzGLWideLineMesh::DiscSidesFor(width), m_wideLineScratch);
    for (int i = 0; i < count; ++i)
    {
        if (roundEnds || (i > 0 && i + 1 < count))
            mesh.AddDisc(points[i], width);
        if (i > 0)
            mesh.AddBand(points[i - 1], points[i], width);
    }
    DrawAsLines(*m_api, m_wideLineScratch);
}

/// Lets a dash run straight past the joints near its ends, whose discs would reach past its flat caps into the gaps.
/// Points then at the vertices kept, and answers how many there are.
int CWzGLContext::KeepVerticesOfDash(int count, const OdGePoint3d*& points)
{
    if (count < 3)
        return count;
    const double width = GetTraits().lineWidth;
    const CWzGLWideLineMesh measure(*this, CWzGLWideLineMesh::DiscSidesFor(width), m_wideLineScratch);
    const OdGePoint3d& first = points[0];
    const OdGePoint3d& last = points[count - 1];
    m_dashScratch.assign(1, first);
    for (int i = 1; i + 1 < count; ++i)
        if (measure.IsClearOfEnds(points[i], first, last, width))
            m_dashScratch.push_back(points[i]);
    m_dashScratch.push_back(last);
    points = m_dashScratch.data();
    return int(m_dashScratch.size());
}

/// A line ends in a disc, and so does a dot; a dash of its linetype ends where the pattern says, so that its gaps stay
/// open however wide it is.
bool CWzGLContext::HasRoundEnds(std::uint32_t count) const
{
    return count < 2 || !GetWzGsTraitsCalculator().IsEffectiveLinetypeDashing();
}

/// Draws from the bound vertices: those that the indices name or, without indices, the first ones.
void CWzGLContext::DrawWideStripWithPrograms(std::uint32_t count, const std::uint32_t* indices, bool roundEnds)
{
    auto* programs = static_cast<CWzGLShaderManagerCoreProfile*>(m_api->GetShaderManager());
    const auto restorePointSize = qScopeGuard([this, size = GetTraits().pointSize] { m_api->SetPointSize(size); });
    const CWzGLProgramScope program(programs);
    const CWzGLColorSaver color(*m_api);
    if (IsTrackHighlightedRendered() && m_api->UsesAnyNegativeHighlight())
        m_api->SetColor(GetTrackHighlightColor());

    m_api->SetPointSize(GetTraits().lineWidth);
    programs->UseSizedPointsProgram(m_api.get());
    if (roundEnds)
        DrawStrip(GL_POINTS, count, indices);
    else if (count > 2 && indices)
        DrawStrip(GL_POINTS, count - 2, indices + 1);
    else if (count > 2)
        m_api->DrawArrays(GL_POINTS, count - 2, 1);
    programs->UseLineWeightLinesProgram(m_api.get());
    DrawStrip(GL_LINE_STRIP, count, indices);
}

void CWzGLContext::DrawLineStripeIndexedLW(std::uint32_t vertexCount, const OdGePoint3d* vertices, const CWzVector3d*,
                                           std::uint32_t indexCount, const std::uint32_t* indices,
                                           const float* orderValues, const OdGeExtents3d* extents,
                                           CWzModifierTransformations* modifiers)
{
    if (!CanDraw())
        return;
    SaveVisiblePoint();
    const CWzGLArraysSaver arrays(*m_api);
    const CWzGLLightingSuspender unlit(m_api.get());
    const QScopedValueRollback onCpu(m_useHardwareTransformations, false);
    const double width = GetTraits().lineWidth;

    wzForEachInstance(*this, modifiers, extents, [&](std::size_t instance) {
        const OdGePoint3d* points = vertices;
        const CWzVector3d* noNormals = nullptr;
        const float* values = orderValues;
        ApplyModelToOutputTransform(points, vertexCount, noNormals, 0, modifiers, instance);
        const CWzGLDrawOrderScope drawOrder(m_api.get(), OrdersVertices(), points, vertexCount, values);

        CWzGLWideLineMesh mesh(*this, CWzGLWideLineMesh::DiscSidesFor(width), m_wideLineScratch);
        for (std::uint32_t i = 0; i < indexCount; ++i)
        {
            const OdGePoint3d& point = points[indices[i]];
            if (i == 0 || point != points[indices[i - 1]])
                mesh.AddDisc(point, width);
            if (i % 2 == 1)
                mesh.AddBand(points[indices[i - 1]], point, width);
        }
        DrawAsLines(*m_api, m_wideLineScratch);
    });
}
