// The strokes of stroke-font glyphs, drawn as instances: a glyph costs two draws for all of its places in a batch,
// rather than two for each place.

#include "gl/api/layers/WzGLImplCoreProfile.h"
#include "gl/context/WzGLContextScopes.h"
#include "gl/resources/caches/WzGLVBOCache.h"
#include "groupedgeometry/WzGsGroupedData.h"
#include "kernel/WzIncrementalTimerHelper.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace
{
bool IsOpaque(std::uint32_t rgba)
{
    return (rgba & kAlphaMask) == kAlphaMask;
}
} // namespace

void CWzGLContext::OpenGlyphBatch()
{
    ++m_glyphBatchDepth;
}

void CWzGLContext::CloseGlyphBatch()
{
    if (--m_glyphBatchDepth == 0)
        DrawGlyphBatch();
}

void CWzGLContext::DrawGlyphStrokes(CWzGsGroupedData& data, const CWzGsOffset& range, const OdGeExtents3d* extents)
{
    if (AddToGlyphBatch(data, range, extents))
        return;
    // What cannot wait keeps its place after the glyphs before it.
    DrawGlyphBatch();
    DrawGroupedData(data, range, false, extents, nullptr);
}

/// False where the strokes are to be drawn at once, by DrawGroupedData.
bool CWzGLContext::AddToGlyphBatch(CWzGsGroupedData& data, const CWzGsOffset& range, const OdGeExtents3d* extents)
{
    if (m_glyphBatchDepth == 0 || !CanDraw() || range.count == 0 || IsCutOnConveyor(nullptr))
        return false;
    // As DrawGroupedData decides for strokes without instances.
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    UpdateUseHardwareTransformations(extents, nullptr, false);
    if (!DrawsGlyphsAlike(data))
        return false;

    SaveVisiblePoint();
    if (CheckSmallObjects(extents, nullptr))
        return true;
    const CWzGLDrawOrder order = CurrentDrawOrder();
    const CWzGLGlyphBatch::Look look{*m_api->GetCurrentColor(), order.offset, order.scale};
    if (!m_glyphBatch.IsEmpty() && !(look == m_glyphBatch.GetLook()))
        DrawGlyphBatch();
    // The very matrix and value that drawing the strokes alone would give GL.
    const CWzGLGlyphBatch::Place place{wzToFloatMatrix(wzToGLOrder(CurrentModelToOutput()).data()), float(order.value)};
    m_glyphBatch.Add({&data, range.first, range.count}, place, look,
                     GetWzGsMatrixCalculator().GetModelToOutputMatrixDet());
    return true;
}

/// Whether strokes drawn as instances, later and in another order, give the very pixels that drawing them at once
/// would.
bool CWzGLContext::DrawsGlyphsAlike(CWzGsGroupedData& data) const
{
    if (!CanDrawFromVBO(data) || data.GetPrimitiveKind() != kWzLines ||
        !GetViewDrawInfo()->HardwareTransformationsAllowed())
        return false;
    // Wide, emphasised, filtered by marker: each of these draws its own way.
    if (HasPenWidth() || IsEmphasized() || !GetHighlightedMarkers().empty())
        return false;
    // Fragments of one opaque colour leave the same colour and depth in whatever order they come, since the depth test
    // keeps the nearest and lets equals through.
    return IsOpaque(*m_api->GetCurrentColor());
}

void CWzGLContext::DrawGlyphBatch()
{
    // Whatever the drawing flushes comes back here.
    if (m_glyphBatch.IsEmpty() || m_isDrawingGlyphBatch)
        return;
    const QScopedValueRollback drawing(m_isDrawingGlyphBatch, true);
    const auto clear = qScopeGuard([this] { m_glyphBatch.Clear(); });
    if (!m_api || !m_vboCache)
        return;

    const CWzIncrementalTimerHelper timer(L"CWzGLContext::DrawGlyphBatch");
    // Only the core layer has buffers to draw from, so only it batches.
    auto& layer = static_cast<CWzGLImplCoreProfile&>(*m_api);
    const CWzGLGlyphBatch::Look& look = m_glyphBatch.GetLook();
    const double savedBase = GetBaseDrawOrder();
    const double savedDenominator = GetDrawOrderDenominator();
    const auto restoreOrder = qScopeGuard([&] {
        SetBaseDrawOrder(savedBase);
        SetDrawOrderDenominator(savedDenominator);
    });
    SetBaseDrawOrder(look.baseDrawOrder);
    SetDrawOrderDenominator(look.drawOrderDenominator);

    const CWzGLLightingSuspender unlit(m_api.get());
    const FlushSuspender suspender(*this);
    const CWzGLProgramScope program(m_api->GetShaderManager());
    const CWzGLColorSaver color(*m_api);
    m_api->SetColorKeepAlpha(look.color);
    const CWzGLGlyphBatch::Runs runs = m_glyphBatch.Sort();
    layer.SetInstanceData(runs.places);
    for (const CWzGLGlyphBatch::Runs::Run& run : runs.runs)
        DrawGlyphPiece(layer, run);
    m_api->SetFrontFaceByDeterminant(m_glyphBatch.GetLastDeterminant());
}

/// As DrawFromVBOPrivate draws the piece for one place, but for all of its places at once.
void CWzGLContext::DrawGlyphPiece(CWzGLImplCoreProfile& layer, const CWzGLGlyphBatch::Runs::Run& run)
{
    CWzGsGroupedData& data = *run.piece.data;
    if (!m_vboCache->HasVBO(data))
        return;
    const bool hasOwnOrderValues = m_vboCache->GetVBOInfo(data)->names[kOrderValueAttribute] != 0;
    const CWzGsOffset range{run.piece.first, run.piece.count};
    CWzIndexedVertexData vertices;
    data.GetVertexData(vertices, range, false);
    const std::optional<CWzGLGlyphBatch::VertexSpan> ends =
        m_glyphBatch.NamedVertices({vertices.indices, vertices.indexCount});

    CWzGLArraysScope arrays(*m_api);
    const std::uint32_t first = BindChunk(data, range, false, vertices);
    arrays.RestartAt(vertices.restartIndex);
    if (vertices.indexCount == 0)
        return;

    const OdGePoint3d* noPoints = nullptr;
    const float* noValues = nullptr;
    const CWzGLDrawOrderScope drawOrder(m_api.get(), OrdersVertices(), noPoints, 0, noValues);
    const bool withOrderValues = OrdersVertices() && !hasOwnOrderValues;
    layer.BindInstances(run.first, withOrderValues);
    // As DrawElements: the points light the last pixel of each segment, which the lines leave out. A point drawn
    // twice in one colour looks as one drawn once, so each end is drawn once where the ends are consecutive.
    if (ends)
        layer.DrawArraysInstanced(GL_POINTS, std::uint32_t(data.GetVBORecord().baseVertex) + ends->first, ends->count,
                                  run.count);
    else
        layer.DrawElementsInstanced(GL_POINTS, vertices.indexCount, first, run.count);
    layer.DrawElementsInstanced(GL_LINES, vertices.indexCount, first, run.count);
    layer.UnbindInstances(withOrderValues);
}
