// Cached chunks, drawn from the buffer objects that mirror them wherever those can be used.

#include "gl/api/shaders/WzGLShaderManagerCoreProfile.h"
#include "gl/context/WzGLContextScopes.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/caches/WzGLVBOCache.h"
#include "groupedgeometry/WzGsGroupedData.h"
#include "kernel/WzIncrementalTimerHelper.h"

#include <QScopedValueRollback>

namespace
{
// The table is indexed by the enumerator's value, so its order must follow that of
// WZ_PRIMITIVE_DATA_TYPE. A value outside it falls back to points; a negative one does too, as the
// cast makes it huge.
GLenum GLModeOf(WZ_PRIMITIVE_DATA_TYPE kind)
{
    constexpr GLenum kModes[] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP};
    return std::size_t(kind) < std::size(kModes) ? kModes[kind] : GL_POINTS;
}

bool IsLines(WZ_PRIMITIVE_DATA_TYPE kind)
{
    return kind == kWzLines || kind == kWzLineStrip;
}

bool IsTriangles(WZ_PRIMITIVE_DATA_TYPE kind)
{
    return kind == kWzTriangles || kind == kWzTriangleStrip;
}
} // namespace

void CWzGLContext::DrawGroupedData(CWzGsGroupedData& data, const CWzGsOffset& range, bool useDrawList,
                                   const OdGeExtents3d* extents, CWzModifierTransformations* modifiers)
{
    if (!CanDraw() || range.count == 0)
        return;
    // Chunks cut on a conveyor go to the base class before the transformation flag is touched.
    if (IsCutOnConveyor(modifiers))
        return CWzGsMetafileContext::DrawGroupedData(data, range, useDrawList, extents, modifiers);
    // The update on the next line decides for this chunk alone; the rollback gives the flag its
    // former value on every way out, also after the fallback below, which still draws under the
    // updated one.
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    UpdateUseHardwareTransformations(extents, modifiers, false);

    // Both buffer paths answer false only before they have drawn anything, so the base class can
    // then draw the whole chunk without doubling it. A chunk with no indices left counts as drawn.
    const bool drawn =
        CanDrawFromVBO(data) && (IsTriangles(data.GetPrimitiveKind())
                                     ? DrawFromVBOPrivateTriangles(data, range, useDrawList, extents, modifiers)
                                     : DrawFromVBOPrivate(data, range, useDrawList, extents, modifiers));
    if (!drawn)
        CWzGsMetafileContext::DrawGroupedData(data, range, useDrawList, extents, modifiers);
}

bool CWzGLContext::CanDrawFromVBO(const CWzGsGroupedData& data) const
{
    CWzGLLinePatternState pattern;
    // The pattern is fetched only for the answer: an active line pattern rules the buffers out.
    // The core profile required here is what the casts to CWzGLShaderManagerCoreProfile rely on,
    // and HasVBO comes before BindChunk dereferences the chunk's buffer info.
    return m_vboCache && m_api->IsCoreProfile() && !m_api->GetLinePatternState(pattern) && CanUseShaderRoad() &&
           m_vboCache->HasVBO(data);
}

/// Binds the chunk's buffers, with its own indices or with a selection of them. `data` is left with the indices to
/// draw, null for the chunk's own; the answer is the position of the first. The sights of the chunk's instances, when
/// known, tell which triangles are seen edge-on.
std::uint32_t CWzGLContext::BindChunk(const CWzGsGroupedData& chunk, const CWzGsOffset& range, bool useDrawList,
                                      CWzIndexedVertexData& data, const std::optional<Sights>& sights)
{
    chunk.GetVertexData(data, range, useDrawList);
    const bool marked = KeepMarkedIndices(data);
    // Only separate triangles can be left out one by one: taking indices from a strip would change
    // the triangles next to them.
    const bool narrowed = data.primitiveKind == kWzTriangles && LeaveOutTrianglesWithoutArea(data, sights);
    // Once any selection has been made, the chunk's own index buffer no longer matches what is to
    // be drawn, so the list in `data` takes its place.
    const bool usesList = marked || narrowed || useDrawList;
    const CWzGsVBORecord& place = chunk.GetVBORecord();
    if (!OrdersVertices())
        m_api->GetShaderManager()->DisableDrawOrder();
    m_api->BindVBO(*m_vboCache->GetVBOInfo(chunk), std::uint32_t(place.baseVertex), GetCurrentDrawOrder(), usesList);
    if (usesList)
    {
        m_api->SetIndexArray(data.indices, data.indexCount);
        return 0;
    }
    data.indices = nullptr;
    // The chunk's indices start at firstIndex within the buffer and the range counts from there:
    // with firstIndex 1200 and range.first 36, drawing starts at 1236. data.indexCount stays set
    // and says how many follow.
    return std::uint32_t(place.firstIndex + range.first);
}

bool CWzGLContext::DrawFromVBOPrivate(CWzGsGroupedData& chunk, const CWzGsOffset& range, bool useDrawList,
                                      const OdGeExtents3d* extents, CWzModifierTransformations* modifiers)
{
    const WZ_PRIMITIVE_DATA_TYPE kind = chunk.GetPrimitiveKind();
    const CWzIncrementalTimerHelper timer(IsLines(kind) ? L" CWzGLContext::DrawFromVBOPrivate_Lines"
                                                        : L" CWzGLContext::DrawFromVBOPrivate_Points");
    SaveVisiblePoint();
    const bool wide = HasPenWidth() || IsEmphasized();
    // The programs widen a segment whole: a plot style's dashes are cut from the lines that the chunk's segments make.
    if (wide && IsLines(kind) && WideLineDashes())
        return false;
    const CWzGLLightingSuspender unlit(m_api.get());
    const FlushSuspender suspender(*this);
    CWzGLArraysScope arrays(*m_api);
    CWzIndexedVertexData data;
    const std::uint32_t first = BindChunk(chunk, range, useDrawList, data);
    // The restart index is known only once BindChunk has filled `data`, while the scope has to be
    // open before anything is bound.
    arrays.RestartAt(data.restartIndex);
    // The selection may leave nothing. Answering true keeps the caller from drawing the chunk
    // again through the base class.
    if (data.indexCount == 0)
        return true;

    // Optional, so that the wide state is entered only when needed and yet lasts until the
    // function returns, past the `if` that creates it.
    std::optional<CWzGLWideLineScope> lineState;
    if (wide)
        lineState.emplace(*m_api, GetSelectionPattern(), false);
    // The program scope and the colour saver open before PrepareWideChunk, which changes both the
    // program and the colour.
    const CWzGLProgramScope program(m_api->GetShaderManager());
    const CWzGLColorSaver color(*m_api);
    if (wide)
        PrepareWideChunk(kind);
    wzDrawPerModifier(*this, modifiers, extents,
                      [&] { DrawElements(kind, data.indexCount, data.indices, first, wide); });
    return true;
}

// Picks the highlight colour, then the program that widens the primitives; the caller holds the
// scopes that undo both. Lines never take the first branch: a highlighted line chunk without any
// negative highlight keeps its current colour, where points would turn to the negative highlight
// colour.
void CWzGLContext::PrepareWideChunk(WZ_PRIMITIVE_DATA_TYPE kind)
{
    if (IsTrackHighlighted() && !m_api->UsesAnyNegativeHighlight() && !IsLines(kind))
        m_api->SetColor(GetNegativeHighlightColor());
    else if (IsTrackHighlightedRendered() && m_api->UsesAnyNegativeHighlight())
        m_api->SetColor(GetTrackHighlightColor());

    auto* programs = static_cast<CWzGLShaderManagerCoreProfile*>(m_api->GetShaderManager());
    if (IsLines(kind))
        programs->UseLineWeightSegmentsProgram(m_api.get());
    else
        programs->UseSizedPointsProgram(m_api.get());
}

bool CWzGLContext::DrawFromVBOPrivateTriangles(CWzGsGroupedData& chunk, const CWzGsOffset& range, bool useDrawList,
                                               const OdGeExtents3d* extents, CWzModifierTransformations* modifiers)
{
    const CWzIncrementalTimerHelper timer(L"CWzGLContext::DrawTriangleStripeIndexedVBO");
    SaveVisiblePoint();
    const FlushSuspender suspender(*this);
    const FacesScope faces(*this);
    const CWzGLProgramScope program(m_api->GetShaderManager());
    // With neither normals nor colours in a chunk whose triangles are played one by one, a program
    // has to supply the normals. If it can't be used, the chunk is refused here, before its
    // buffers are bound.
    const bool needsNormals =
        chunk.GetNormals().empty() && chunk.GetColors().empty() && IsPlayTrianglesByOne(nullptr, nullptr);
    if (needsNormals && !UseAutoNormalProgram())
        return false;

    const CWzGLArraysScope arrays(*m_api);
    CWzIndexedVertexData data;
    // Sights are worked out only for hidden-line views; elsewhere BindChunk gets none and judges
    // triangles without them.
    const bool isHiddenLine = GetViewDrawInfo()->GetRenderMode() == OdGsView::kHiddenLine;
    const std::uint32_t first =
        BindChunk(chunk, range, useDrawList, data, isHiddenLine ? SightsOf(modifiers) : std::nullopt);
    if (data.indexCount == 0)
        return true;
    // Repeated for each modifier with the same bound buffers: faces first, then their wireframe,
    // then the highlight over both. The wireframe is skipped while the automatic normal program is
    // in use.
    wzDrawPerModifier(*this, modifiers, extents, [&] {
        m_api->DrawElements(GLModeOf(data.primitiveKind), data.indexCount, data.indices, first);
        if (!needsNormals)
            m_api->DrawTrianglesWireframe(data.indexCount, data.indices, first);
        m_api->DrawTrianglesHighlight(data.indexCount, data.indices, first);
    });
    return true;
}

// Draws bound indices, or those of the chunk's own buffer from `first` when `indices` is null.
// Wide chunks pass noPointsPass, since their program is made for one kind of primitive and would
// not suit an extra pass of points.
void CWzGLContext::DrawElements(WZ_PRIMITIVE_DATA_TYPE kind, std::uint32_t count, const std::uint32_t* indices,
                                std::uint32_t first, bool noPointsPass)
{
    // GL may leave out the last pixel of a segment, and all of it when both ends coincide; points
    // at the vertices fill these in. Strips go without this pass.
    if (kind == kWzLines && !noPointsPass)
        m_api->DrawElements(GL_POINTS, count, indices, first);
    m_api->DrawElements(GLModeOf(kind), count, indices, first);
    // The highlight goes over the lines just drawn, so it must come second; the points are not
    // repeated.
    if (IsLines(kind) && IsNegativeHighlighted())
    {
        const CWzGLHighlightPassScope highlight(m_api.get(), CWzGLImplCommon::kLineHighlight);
        m_api->DrawElements(GLModeOf(kind), count, indices, first);
    }
}
