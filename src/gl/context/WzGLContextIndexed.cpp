// Indexed records that are not in buffer objects. They are bound once and drawn for each instance where GL can do the
// transforming and ordering, and prepared on the CPU for each instance where it cannot.

#include "common/WzFaceNormal.h"
#include "common/WzIndexedPrimitiveIterator.h"
#include "gl/api/linetypes/WzGLLineTypeCache.h"
#include "gl/api/shaders/WzGLShaderManagerCoreProfile.h"
#include "gl/context/WzGLContextScopes.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "kernel/WzIncrementalTimerHelper.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace
{
constexpr std::uint32_t kTriangleCorners = 3;
/// The column of a transform that holds its translation, in each of the rows above the last.
constexpr int kTranslationColumn = 3;
/// The sine of the angle between two sides below which a triangle counts as a line: rounding leaves no more of it.
constexpr double kCollinearSine = 1e-10;

bool HasArea(const OdGePoint3d* vertices, const std::uint32_t* corners)
{
    const OdGeVector3d side = vertices[corners[1]] - vertices[corners[0]];
    const OdGeVector3d other = vertices[corners[2]] - vertices[corners[0]];
    return side.crossProduct(other).length() > kCollinearSine * side.length() * other.length();
}

/// Whether a triangle covers any of the picture, into which the linear part of a transform without perspective takes
/// it. One seen edge-on covers none, as one without area.
bool ShowsArea(const OdGePoint3d* vertices, const std::uint32_t* corners, const OdGeMatrix3d& toOutput)
{
    const OdGeVector2d side = (toOutput * (vertices[corners[1]] - vertices[corners[0]])).convert2d();
    const OdGeVector2d other = (toOutput * (vertices[corners[2]] - vertices[corners[0]])).convert2d();
    return std::abs(side.crossProduct(other)) > kCollinearSine * side.length() * other.length();
}

void BindVerticesAndIndices(CWzGLContext& context, const CWzIndexedVertexData& data)
{
    CWzGL& api = *context.GetGLAPI();
    api.SetVertexArray(data.vertices, data.vertexCount);
    api.SetIndexArray(data.indices, data.indexCount);
    if (!context.OrdersVertices())
        return;
    if (data.orderValues)
        api.SetOrderValueArray(data.orderValues, data.vertexCount);
    else if (const auto value = float(context.GetCurrentDrawOrder()); context.UseHardwareTransformations())
        api.SetCurrentAttribute(kOrderValueAttribute, GL_FLOAT, &value);
}
} // namespace

bool CWzGLContext::CanUseShaderRoad() const
{
    return m_useHardwareTransformations && !m_api->GetShaderManager()->IsProgramLocked() &&
           CWzGLDriverInfo::isGLSLSupported(GetGLPlatformContext()->CurrentProfile());
}

/// Narrows the record's indices to those that the marker filter lists; false when there is nothing to filter by.
bool CWzGLContext::KeepMarkedIndices(CWzIndexedVertexData& data)
{
    if (!data.markers || GetHighlightedMarkers().empty())
        return false;
    m_indexScratch.clear();
    for (std::uint32_t i = 0; i < data.indexCount; ++i)
        if (PassesMarkerFilter(data.markers[i]) || data.indices[i] == data.restartIndex)
            m_indexScratch.push_back(data.indices[i]);
    data.indices = m_indexScratch.data();
    data.indexCount = std::uint32_t(m_indexScratch.size());
    data.markers = nullptr;
    return true;
}

/// The linear parts of the transforms that take the triangles into the picture, one for each way in which their
/// instances are turned or scaled; none in perspective, or for instances turned in too many ways to be worth it.
std::optional<CWzGLContext::Sights> CWzGLContext::SightsOf(const CWzModifierTransformations* modifiers)
{
    if (GetViewDrawInfo()->IsPerspective())
        return std::nullopt;
    Sights sights;
    // Where a parallel view puts a triangle does not change what area of it shows.
    const auto add = [&](OdGeMatrix3d toOutput) {
        for (int row = 0; row < kTranslationColumn; ++row)
            toOutput(row, kTranslationColumn) = 0.0;
        if (std::ranges::find(sights, toOutput) == sights.end())
            sights.push_back(toOutput);
    };
    if (!wzHasInstances(modifiers))
    {
        add(CurrentModelToOutput());
        return sights;
    }
    for (std::size_t i = 0; i < modifiers->GetCount(); ++i)
    {
        if (const CWzGsNodeModifier* instance = modifiers->GetModifier(i))
            add(modifiers->GetInstanceTransform(*instance));
        if (std::size_t(sights.size()) > kMostSights)
            return std::nullopt;
    }
    return sights;
}

/// In hidden-line mode a triangle is filled into depth and outlined in the background colour to hide what lies behind
/// it. One without area hides nothing, nor one that every instance shows edge-on, and its outline would only rub out
/// the edge that runs along it. Without the sights, only a triangle without area is told. False when every triangle
/// keeps its place.
bool CWzGLContext::LeaveOutTrianglesWithoutArea(CWzIndexedVertexData& triangles, const std::optional<Sights>& sights)
{
    if (GetViewDrawInfo()->GetRenderMode() != OdGsView::kHiddenLine || !triangles.vertices || !triangles.indices)
        return false;
    const std::span corners(triangles.indices, triangles.indexCount - triangles.indexCount % kTriangleCorners);
    const auto hasArea = [&](std::size_t first) {
        const std::uint32_t* triangle = corners.data() + first;
        if (!sights)
            return HasArea(triangles.vertices, triangle);
        return std::ranges::any_of(
            *sights, [&](const OdGeMatrix3d& toOutput) { return ShowsArea(triangles.vertices, triangle, toOutput); });
    };
    std::size_t first = 0;
    while (first < corners.size() && hasArea(first))
        first += kTriangleCorners;
    if (first == corners.size())
        return false;

    // The marker filter may have written the scratch already, and each kept triangle lands at or before its place.
    if (triangles.indices != m_indexScratch.data())
        m_indexScratch.assign(corners.begin(), corners.end());
    std::size_t kept = first;
    for (; first < corners.size(); first += kTriangleCorners)
        if (hasArea(first))
            kept = std::copy_n(corners.begin() + first, kTriangleCorners, m_indexScratch.begin() + kept) -
                   m_indexScratch.begin();
    m_indexScratch.resize(kept);
    triangles.indices = m_indexScratch.data();
    triangles.indexCount = std::uint32_t(kept);
    triangles.markers = nullptr;
    return true;
}

void CWzGLContext::DrawLinesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                                    CWzModifierTransformations* modifiers)
{
    if (!CanDraw() || data.indexCount == 0)
        return;
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    UpdateUseHardwareTransformations(extents, modifiers, false);
    SaveVisiblePoint();
    // The base draws segment by segment, and cuts those that single precision would lose.
    if (IsEmphasized() || HasPenWidth() || ReachesFar(extents, modifiers) || IsCutOnConveyor(modifiers))
        return CWzGsMetafileContext::DrawLinesIndexed(std::move(data), extents, modifiers);

    const CWzGLLightingSuspender unlit(m_api.get());
    CWzGLLinePatternState pattern;
    const bool patternRunsOn = m_api->GetLinePatternState(pattern) && pattern.continuous;
    const bool canRestart = !data.restartIndex || m_api->IsCoreProfile();
    if (CanUseShaderRoad() && data.orderValues && !patternRunsOn && canRestart && wzHasInstances(modifiers))
        return DrawLinesWithShader(data, extents, modifiers);
    wzForEachInstance(*this, modifiers, extents, [&](std::size_t i) { DrawLinesIndexedOld(data, modifiers, i); });
}

void CWzGLContext::DrawLinesWithShader(const CWzIndexedVertexData& data, const OdGeExtents3d* extents,
                                       const CWzModifierTransformations* modifiers)
{
    const CWzIncrementalTimerHelper timer(L"CWzGLContext::DrawLineStripeIndexed");
    const FlushSuspender suspender(*this);
    CWzGLArraysScope arrays(*m_api);
    arrays.RestartAt(data.restartIndex);
    BindVerticesAndIndices(*this, data);
    wzDrawPerModifier(*this, modifiers, extents,
                      [&] { DrawElements(data.primitiveKind, data.indexCount, data.indices, 0, false); });
}

void CWzGLContext::DrawLinesIndexedOld(CWzIndexedVertexData data, const CWzModifierTransformations* modifiers,
                                       std::size_t index)
{
    CWzGLArraysScope arrays(*m_api);
    CWzGLLinePatternState pattern;
    const bool hasPattern = m_api->GetLinePatternState(pattern);
    // A pattern that runs on needs its strips whole; otherwise the CPU is spared the vertices that are not drawn.
    const bool transformsOnCpu = !m_useHardwareTransformations && !(hasPattern && pattern.continuous);
    const bool rebuilds =
        transformsOnCpu || (data.markers && !GetHighlightedMarkers().empty()) || !arrays.RestartAt(data.restartIndex);
    const CWzIncrementalTimerHelper timer(rebuilds ? L"CWzGLContext::DrawLineStripeIndexedOldBad"
                                                   : L"CWzGLContext::DrawLineStripeIndexedOldOK");
    if (rebuilds)
        CompactToSegments(data);
    if (data.indexCount == 0)
        return;
    if (hasPattern)
        m_api->GetLineTypeCache()->DrawLineType(data, pattern.continuous);

    const CWzVector3d* noNormals = nullptr;
    ApplyModelToOutputTransform(data.vertices, data.vertexCount, noNormals, 0, modifiers, index);
    const CWzGLDrawOrderScope drawOrder(m_api.get(), OrdersVertices(), data.vertices, data.vertexCount,
                                        data.orderValues);
    BindVerticesAndIndices(*this, data);
    DrawElements(data.primitiveKind, data.indexCount, data.indices, 0, false);
}

/// Replaces the record by separate copies of the segments that pass the marker filter.
void CWzGLContext::CompactToSegments(CWzIndexedVertexData& data)
{
    m_segmentScratch.clear();
    m_orderScratch.clear();
    m_indexScratch.clear();
    for (CWzIndexedPrimitiveIterator segment(data); !segment.IsDone(); ++segment)
    {
        if (data.markers && !PassesMarkerFilter(segment.GetMarker()))
            continue;
        for (const std::uint32_t vertex : {segment.GetIndex(0), segment.GetIndex(1)})
        {
            m_indexScratch.push_back(std::uint32_t(m_segmentScratch.size()));
            m_segmentScratch.push_back(data.vertices[vertex]);
            if (data.orderValues)
                m_orderScratch.push_back(data.orderValues[vertex]);
        }
    }
    const auto count = std::uint32_t(m_segmentScratch.size());
    data = {.primitiveKind = kWzLines,
            .vertexCount = count,
            .vertices = m_segmentScratch.data(),
            .orderValues = data.orderValues ? m_orderScratch.data() : nullptr,
            .indexCount = count,
            .indices = m_indexScratch.data()};
}

void CWzGLContext::DrawTrianglesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                                        CWzModifierTransformations* modifiers)
{
    if (!CanDraw())
        return;
    if (IsCutOnConveyor(modifiers))
        return CWzGsMetafileContext::DrawTrianglesIndexed(std::move(data), extents, modifiers);
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    UpdateUseHardwareTransformations(extents, modifiers, false);
    SaveVisiblePoint();
    KeepMarkedIndices(data);
    if (GetViewDrawInfo()->GetRenderMode() == OdGsView::kHiddenLine)
        LeaveOutTrianglesWithoutArea(data, SightsOf(modifiers));
    if (data.indexCount == 0)
        return;

    const FlushSuspender suspender(*this);
    const FacesScope faces(*this);
    if (CanUseShaderRoad())
        return DrawTrianglesWithShader(data, extents, modifiers);
    wzForEachInstance(*this, modifiers, extents, [&](std::size_t i) { DrawTrianglesIndexedOld(data, modifiers, i); });
}

void CWzGLContext::SetAttributesForTriangles(const CWzIndexedVertexData& data)
{
    BindVerticesAndIndices(*this, data);
    if (data.normals)
        m_api->SetNormalArray(&data.normals->x, data.vertexCount, data.singleNormal);
    const bool inHighlightColor = IsEmphasized() && m_api->UsesAnyNegativeHighlight() && !m_api->IsDirectHighlight();
    if (data.colors && !inHighlightColor)
        m_api->SetColorArray(data.colors, data.vertexCount);
    BlendVertexColors(data.colors && !inHighlightColor);
}

/// Without lights there is nothing but the colours of the corners to shade a face with, and they blend across it,
/// as the core profile and the painter blend them. Called within the faces' scope, which puts the shading back.
void CWzGLContext::BlendVertexColors(bool hasColors)
{
    if (hasColors && !IsShaded() && !GetTraits().smoothShading)
        m_api->SetSmoothShading();
}

/// Switches a flat-shaded layer to smooth shading for the colours of a gradient; true when it did.
bool CWzGLContext::RestoreTrianglesShadeMode(const std::uint32_t* colors)
{
    if (!colors || !IsGradientFill() || GetTraits().smoothShading)
        return false;
    m_api->SetSmoothShading();
    return true;
}

/// Whether the triangles are to be lit but bring nothing to be lit by.
bool CWzGLContext::IsPlayTrianglesByOne(const std::uint32_t* colors, const CWzVector3d* normals) const
{
    return !colors && !normals && IsShaded() && GetTraits().lightingOn;
}

bool CWzGLContext::UseAutoNormalProgram()
{
    return CWzGLDriverInfo::isGeometryShaderSupported(GetGLPlatformContext()->CurrentProfile()) &&
           m_api->GetShaderManager()->UseAutoNormalProgram(this);
}

/// Draws each triangle of the bound arrays with the normal that it has in the record.
void CWzGLContext::DrawTrianglesByOne(const CWzIndexedVertexData& data, const OdGeMatrix3d& normalMatrix)
{
    for (std::uint32_t first = 0; first + kTriangleCorners <= data.indexCount; first += kTriangleCorners)
    {
        const auto* corners = reinterpret_cast<const std::int32_t*>(data.indices + first);
        const CWzVector3d normal = wzToFloats(normalMatrix * -wzFaceNormal(kTriangleCorners, data.vertices, corners));
        m_api->SetCurrentAttribute(kNormalAttribute, GL_FLOAT, &normal);
        m_api->DrawElements(GL_TRIANGLES, kTriangleCorners, data.indices, first);
    }
}

void CWzGLContext::DrawTrianglesWithShader(const CWzIndexedVertexData& data, const OdGeExtents3d* extents,
                                           const CWzModifierTransformations* modifiers)
{
    const CWzIncrementalTimerHelper timer(L"CWzGLContext::DrawTriangleStripeIndexed");
    const CWzGLArraysScope arrays(*m_api);
    const SmoothShadingScope smooth(*this, data.colors);
    SetAttributesForTriangles(data);

    const CWzGLProgramScope program(m_api->GetShaderManager());
    const bool needsNormals = IsPlayTrianglesByOne(data.colors, data.normals);
    const bool byOne = needsNormals && !UseAutoNormalProgram();
    wzDrawPerModifier(*this, modifiers, extents, [&] {
        if (byOne)
            DrawTrianglesByOne(data, OdGeMatrix3d::kIdentity);
        else
            m_api->DrawElements(GL_TRIANGLES, data.indexCount, data.indices, 0);
        if (!needsNormals)
            m_api->DrawTrianglesWireframe(data.indexCount, data.indices, 0);
        m_api->DrawTrianglesHighlight(data.indexCount, data.indices, 0);
    });
}

void CWzGLContext::DrawTrianglesIndexedOld(CWzIndexedVertexData data, const CWzModifierTransformations* modifiers,
                                           std::size_t index)
{
    const CWzIncrementalTimerHelper timer(L"CWzGLContext::DrawTriangleStripeIndexedOld");
    const CWzGLArraysScope arrays(*m_api);
    CWzIndexedVertexData placed = data;
    ApplyModelToOutputTransform(placed.vertices, data.vertexCount, placed.normals,
                                data.singleNormal ? 1 : data.vertexCount, modifiers, index);
    const CWzGLDrawOrderScope drawOrder(m_api.get(), OrdersVertices(), placed.vertices, data.vertexCount,
                                        placed.orderValues);
    const SmoothShadingScope smooth(*this, data.colors);
    SetAttributesForTriangles(placed);

    const CWzGLProgramScope program(m_api->GetShaderManager());
    if (!IsPlayTrianglesByOne(data.colors, data.normals))
    {
        if (GetTraits().polygonOffsetOn && m_isProcessingTTF)
        {
            m_api->DrawTrianglesWithEdges(data.indexCount, data.indices, 0);
        }
        else
        {
            m_api->DrawElements(GL_TRIANGLES, data.indexCount, data.indices, 0);
            m_api->DrawTrianglesWireframe(data.indexCount, data.indices, 0);
        }
    }
    else if (!m_isDepthSplit && UseAutoNormalProgram()) // Split depths would bend the generated normals.
    {
        m_api->DrawElements(GL_TRIANGLES, data.indexCount, data.indices, 0);
    }
    else
    {
        OdGeMatrix3d normalMatrix;
        if (const OdGeMatrix3d model = wzInstanceToOutput(*this, modifiers, index); !m_useHardwareTransformations)
            GetModelToOutputTransform(&model, &normalMatrix);
        DrawTrianglesByOne(data, normalMatrix);
    }
    m_api->DrawTrianglesHighlight(data.indexCount, data.indices, 0);
}

void CWzGLContext::DrawMultiplePoints(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                                      CWzModifierTransformations* modifiers)
{
    if (!CanDraw() || data.indexCount == 0)
        return;
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    UpdateUseHardwareTransformations(extents, modifiers, false);
    if (IsTrackHighlighted() || HasPenWidth() || !CanUseShaderRoad() || !data.orderValues || IsCutOnConveyor(modifiers))
        return CWzGsMetafileContext::DrawMultiplePoints(std::move(data), extents, modifiers);

    const CWzIncrementalTimerHelper timer(L"CWzGLContext::DrawMultiplePoints");
    SaveVisiblePoint();
    const CWzGLLightingSuspender unlit(m_api.get());
    const FlushSuspender suspender(*this);
    const CWzGLArraysScope arrays(*m_api);
    BindVerticesAndIndices(*this, data);

    const auto restorePointSize = qScopeGuard([this, size = GetTraits().pointSize] { m_api->SetPointSize(size); });
    const CWzGLProgramScope program(m_api->GetShaderManager());
    if (const float width = GetTraits().lineWidth; width > 1.0f)
    {
        m_api->SetPointSize(width);
        if (m_api->IsCoreProfile())
            static_cast<CWzGLShaderManagerCoreProfile*>(m_api->GetShaderManager())->UseSizedPointsProgram(m_api.get());
    }
    wzDrawPerModifier(*this, modifiers, extents,
                      [&] { m_api->DrawElements(GL_POINTS, data.indexCount, data.indices, 0); });
}
