/*
 * Frames a drawing pass and draws the same geometry again where a highlight or an outline asks for
 * it. BeginDraw brings the cached state and GL into agreement, the draw calls then go through
 * those caches, and EndDraw takes the state down again, so the two come in pairs. Colours pass
 * from SetColor through a cache to the subclass's ApplyColor, while the alpha travels apart as the
 * blend constant. Offsets, stipples and widths are noted in m_traits, from which later steps
 * restore them. The vertex data in use is held in m_arrays until ResetArrays.
 */
#include "gl/api/layers/WzGLImplCommon.h"

#include "gl/api/WzGLDrawClient.h"
#include "gl/api/WzGLScopes.h"
#include "gl/api/helpers/WzGLStaticVBOBuffers.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "groupedgeometry/WzModifierTransformations.h"
#include "gsmodel/WzGsNodeModifier.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzViewDrawInfo.h"

#include <QOpenGLContext>

#include <algorithm>

namespace
{

constexpr unsigned kMaxLights = 6;
// glPolygonOffset multiplies the factor by the slope of the polygon and the units by the smallest
// depth step; with the usual depth range, positive values push away from the viewer. The levels
// double each time: 1 and 2 for faces, 2 and 4 for masks, 4 and 8 for fills.
constexpr float kFaceOffsetFactor = 1.0f;
constexpr float kFaceOffsetUnits = 2.0f;
/// Behind the faces too, which the glyphs of TrueType text are.
constexpr float kMaskOffsetFactor = 2.0f * kFaceOffsetFactor;
constexpr float kMaskOffsetUnits = 2.0f * kFaceOffsetUnits;
/// Behind the masks, which cover the fills of their plane as they would by draw order.
constexpr float kFillOffsetFactor = 2.0f * kMaskOffsetFactor;
constexpr float kFillOffsetUnits = 2.0f * kMaskOffsetUnits;
// The zero defaults serve as the in-place entry of kFillOffsets, whose order must match
// WzGLFillDepth because SetMaskOffset uses the enumerator as the index.
struct PolygonOffset
{
    float factor = 0.0f;
    float units = 0.0f;
};
/// By WzGLFillDepth.
constexpr PolygonOffset kFillOffsets[] = {{},
                                          {kFaceOffsetFactor, kFaceOffsetUnits},
                                          {kMaskOffsetFactor, kMaskOffsetUnits},
                                          {kFillOffsetFactor, kFillOffsetUnits}};
constexpr int kHighlightStippleFactor = 3;
// Bits are read from the lowest, each repeated by the factor: 0xAAAA with factor 3 gives three
// pixels off, three on, and so on over 48 pixels.
constexpr std::uint16_t kHighlightStipplePattern = 0xAAAA;

bool DrawsEdgesOverFaces(OdGsView::RenderMode mode)
{
    return mode == OdGsView::kHiddenLine || mode == OdGsView::kFlatShadedWithWireframe ||
           mode == OdGsView::kGouraudShadedWithWireframe;
}

} // namespace

void CWzGLArraySet::AssignVBO(const VBOInfoWeak& set, std::uint32_t firstVertex, double order, bool useExternalIndices)
{
    vbo = set;
    vertexCount = std::uint32_t(set.vertexCount);
    indexCount = std::uint32_t(set.indexCount);
    baseVertex = firstVertex;
    orderValue = order;
    externalIndices = useExternalIndices;
}

CWzGLImplCommon::CWzGLImplCommon(CWzGLPlatformContextImpl* platformContext) : CWzGL(platformContext)
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    // The pair compares major before minor: 4.0 passes at once, whereas 3.1 needs the extension,
    // because depth clamping became core in 3.2.
    m_hasDepthClamp = context->format().version() >= qMakePair(3, 2) || context->hasExtension("GL_ARB_depth_clamp");
}

CWzGLImplCommon::~CWzGLImplCommon()
{
    if (CanDeleteGLObjects())
        DeleteOffscreenTargets();
}

void CWzGLImplCommon::BeginDraw(const CWzViewDrawInfo* drawInfo)
{
    CWzGL::BeginDraw(drawInfo);
    m_clipLevel = 0;
    m_isClipPathUsed = false;
    m_isFrontFaceCCW = true;
    m_hasNormalArray = false;
    m_lights.clear();
    m_isPassActive = true;

    // SetColor skips the colour that it takes to be current, so GL must really have that one.
    ApplyColor(wzOpaque(m_currentColour), m_currentColour);
    SetColor(0);
    DisableAllAttributeArrays();
    EnableAttributeArray(kPositionAttribute);

    // Must follow SetColor(0): applying that colour also makes its zero alpha the blend constant,
    // and with constant-alpha blending the drawing would then vanish.
    SetBlendAlpha(kAlphaMask);
    UseConstantAlphaBlending();
    glStencilMask(~0u);
    UpdatePolygonOffset(false);
    Disable(GL_PROGRAM_POINT_SIZE);
    UpdateStencilMode(drawInfo);
}

void CWzGLImplCommon::EndDraw()
{
    m_isPassActive = false;
    ResetArrays();
    CWzGL::EndDraw();
    UpdateStencilMode(nullptr);
    ClearStencilClip();
    // Suspending also clears polygonOffsetOn, so that a later SetMaskOffset in place does not
    // bring back this pass's offset.
    UpdatePolygonOffset(true);
    Disable(GL_CULL_FACE);
}

void CWzGLImplCommon::ResetDrawAttributes()
{
    m_traits.polygonStippleMask = {};
    m_traits.imageDrawing = false;
    DisablePolygonStipple();
    DisableLineStipple();
    SetLineWidth(1.0f);
    SetPointSize(1.0f);
    DisableLighting();
}

void CWzGLImplCommon::BeginOverlayDraw(int)
{
    for (const GLenum capability : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_TEXTURE_2D, GL_PROGRAM_POINT_SIZE})
        Disable(capability);
    // Colour is mixed by the alpha of each fragment instead of the pass's blend constant, while
    // alphas add up: 0.25 drawn over 0.5 leaves 0.75 in the target.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    Enable(GL_BLEND);
    PushProjectionMatrix();
    DisableAllAttributeArrays();
    EnableAttributeArray(kPositionAttribute);
}

void CWzGLImplCommon::EndOverlayDraw(int)
{
    for (const GLenum capability : {GL_TEXTURE_2D, GL_STENCIL_TEST, GL_BLEND})
        Disable(capability);
    PopProjectionMatrix();
    ResetArrays();
    DisableAttributeArray(kTexCoordAttribute);
    ClearStencilClip();
}

void CWzGLImplCommon::UpdatePolygonOffset(bool suspend)
{
    m_traits.polygonOffsetOn = !suspend && m_drawInfo && DrawsEdgesOverFaces(m_drawInfo->GetRenderMode());
    if (!m_traits.polygonOffsetOn)
    {
        Disable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    Enable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kFaceOffsetFactor, kFaceOffsetUnits);
    m_traits.polygonOffsetFactor = kFaceOffsetFactor;
    m_traits.polygonOffsetUnits = kFaceOffsetUnits;
}

// Overrides the offset in GL only and leaves m_traits alone, so that a call with InPlace can find
// the pass's values again. Callers should end with such a call.
void CWzGLImplCommon::SetMaskOffset(WzGLFillDepth depth)
{
    // The edges that keep thin triangles in sight go back with the faces, or they would cover a frame in front.
    if (depth != WzGLFillDepth::InPlace)
    {
        Enable(GL_POLYGON_OFFSET_FILL);
        Enable(GL_POLYGON_OFFSET_LINE);
        const PolygonOffset& offset = kFillOffsets[std::size_t(depth)];
        glPolygonOffset(offset.factor, offset.units);
        return;
    }
    Disable(GL_POLYGON_OFFSET_LINE);
    if (!m_traits.polygonOffsetOn)
    {
        Disable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glPolygonOffset(m_traits.polygonOffsetFactor, m_traits.polygonOffsetUnits);
}

// In a pass, a highlighted drawable loses its transparency here, for example 0x40FFFFFF becomes
// 0xFFFFFFFF, whereas SetColorKeepAlpha called directly leaves it.
void CWzGLImplCommon::SetColor(std::uint32_t rgba)
{
    // Between passes others may set colours too, so the cache is not to be trusted.
    if (!m_drawContext)
        ApplyColor(wzOpaque(rgba), rgba);
    else
        SetColorKeepAlpha(IsHighlighted() ? wzOpaque(rgba) : rgba);
}

// The comparison with the cached colour includes the alpha, so a change of transparency alone
// still gets through.
void CWzGLImplCommon::SetColorKeepAlpha(std::uint32_t rgba)
{
    if (m_drawContext && (!m_traits.colourChangesAllowed || rgba == m_currentColour))
        return;
    ApplyColor(wzOpaque(rgba), rgba);
    m_currentColour = rgba;
}

void CWzGLImplCommon::SetBlendAlpha(std::uint32_t rgba)
{
    const float alpha = wzUnpackRGBA(rgba).back();
    glBlendColor(alpha, alpha, alpha, alpha);
}

// Blends by the constant that SetBlendAlpha sets, since ApplyColor hands the colour itself over as
// opaque. With a constant of 0.25, a source of 0.8 over 0.4 gives 0.2 + 0.3 = 0.5. The target's
// alpha is simply replaced by that of the source.
void CWzGLImplCommon::UseConstantAlphaBlending()
{
    glBlendFuncSeparate(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, GL_ONE, GL_ZERO);
}

// A mirroring transform has a negative determinant and turns counter-clockwise triangles clockwise
// on screen, so the front face follows the sign. A determinant of zero counts as clockwise. GL is
// called only when the answer changes.
void CWzGLImplCommon::SetFrontFaceByDeterminant(double determinant)
{
    const bool isCCW = determinant > 0.0;
    if (isCCW != std::exchange(m_isFrontFaceCCW, isCCW))
        glFrontFace(isCCW ? GL_CCW : GL_CW);
}

bool CWzGLImplCommon::ApplyModifierTransform(const CWzModifierTransformations* modifiers, std::size_t index)
{
    const CWzGsNodeModifier* instance = wzHasInstances(modifiers) ? modifiers->GetModifier(index) : nullptr;
    const OdGeMatrix3d toOutput = instance && instance->HasTransform() ? modifiers->GetInstanceTransform(*instance)
                                                                       : m_drawContext->CurrentModelToOutput();
    LoadModelViewMatrix(wzToGLOrder(toOutput).data());
    SetFrontFaceByDeterminant(toOutput.det());
    return true;
}

unsigned CWzGLImplCommon::GetMaxLights() const
{
    return kMaxLights;
}

bool CWzGLImplCommon::ApplyPrimitiveRestart(CWzGLPrimitiveRestart& request)
{
    return !std::exchange(request.enabled, false);
}

// An array that is null is passed over, not switched off, so what an earlier set enabled stays
// enabled unless the caller resets the arrays first.
void CWzGLImplCommon::SetClientArrays(const CWzGLArraySet& arrays)
{
    SetVertexArray(arrays.vertices, arrays.vertexCount);
    if (arrays.normals)
        SetNormalArray(arrays.normals, arrays.vertexCount, arrays.singleNormal);
    if (arrays.colours)
        SetColorArray(arrays.colours, arrays.vertexCount);
    if (arrays.orderValues)
        SetOrderValueArray(arrays.orderValues, arrays.vertexCount);
    if (arrays.indices)
        SetIndexArray(arrays.indices, arrays.indexCount);
}

// Clears the buffer names, so that m_arrays no longer refers to a VBO set once client points are
// in use. The count is written to both places, which must agree.
void CWzGLImplCommon::RecordVertexArray(const OdGePoint3d* points, std::uint32_t count)
{
    m_arrays.vertices = points;
    m_arrays.vertexCount = count;
    m_arrays.vbo.vertexCount = count;
    m_arrays.vbo.names = {};
}

void CWzGLImplCommon::RecordIndexArray(const std::uint32_t* indices, std::uint32_t count)
{
    m_arrays.indices = indices;
    m_arrays.indexCount = count;
    m_arrays.vbo.indexCount = count;
}

void CWzGLImplCommon::SetCurrentOrderValue(double value)
{
    const auto orderValue = float(value);
    SetCurrentAttribute(kOrderValueAttribute, GL_FLOAT, &orderValue);
}

void CWzGLImplCommon::BeginDrawOrder(bool hasOrder)
{
    if (!hasOrder)
        GetShaderManager()->DisableDrawOrder();
}

// Chooses between the draw-order program and the base class. The program is used when the hardware
// transforms the points, no clip plane is on and it can be enabled; otherwise the base class
// handles the points and order values, which come by reference so that it can put others in their
// place.
void CWzGLImplCommon::ApplyDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues)
{
    const bool mayUseProgram = m_drawContext->UsesHardwareTransformations() && !m_hasClipPlanes;
    if (!mayUseProgram)
        GetShaderManager()->DisableDrawOrder();

    if (!mayUseProgram || !GetShaderManager()->EnableDrawOrder(m_drawContext))
    {
        DisableAttributeArray(kOrderValueAttribute);
        CWzGL::ApplyDrawOrder(count, points, orderValues);
    }
    else if (points && orderValues)
    {
        EnableAttributeArray(kOrderValueAttribute);
    }
    else if (points)
    {
        SetCurrentOrderValue(m_drawContext->CurrentDrawOrder().value);
    }
}

void CWzGLImplCommon::DrawTriangle(const std::int32_t indices[3], const OdGeVector3d* normal)
{
    // The comparison relies on the order of the render modes: those after hidden line are shaded
    // and need a normal.
    if (m_drawInfo && m_drawInfo->GetRenderMode() > OdGsView::kHiddenLine)
    {
        if (m_hasNormalArray)
        {
            EnableAttributeArray(kNormalAttribute);
        }
        else if (normal)
        {
            const float components[] = {float(normal->x), float(normal->y), float(normal->z)};
            SetCurrentAttribute(kNormalAttribute, GL_FLOAT, components);
        }
    }

    const auto count = std::uint32_t(m_triangleIndices.size());
    std::copy_n(indices, count, m_triangleIndices.begin());
    SetIndexArray(m_triangleIndices.data(), count);
    DrawElements(GL_TRIANGLES, count, m_triangleIndices.data(), 0);
    DrawTrianglesWireframe(count, m_triangleIndices.data(), 0);
    DisableAttributeArray(kNormalAttribute);
    DrawTrianglesHighlight(count, m_triangleIndices.data(), 0);
}

// Paints the selection pattern over a fill already drawn by drawing it once more in a highlight
// pass. With UsesAnyNegativeHighlight that pass would set no stipple, and the second draw would
// cover the fill, so it is left out.
void CWzGLImplCommon::DrawTrianglesHighlight(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first)
{
    if (UsesAnyNegativeHighlight() || !IsHighlighted() || !m_isColourMaterialAllowed)
        return;
    const CWzGLHighlightPassScope highlight(this, kFaceHighlight);
    DrawElements(GL_TRIANGLES, count, indices, first);
}

void CWzGLImplCommon::DrawTrianglesWithEdges(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first)
{
    Disable(GL_POLYGON_OFFSET_FILL);
    DrawElements(GL_TRIANGLES, count, indices, first);
    SetPolygonMode(GL_LINE);
    DrawElements(GL_TRIANGLES, count, indices, first);
    SetPolygonMode(GL_FILL);
    Enable(GL_POLYGON_OFFSET_FILL);
}

// The index count is that of separate segments, two indices each, while the strip needs one vertex
// per segment plus one. For 64 indices that is 64 / 2 + 1 = 33 vertices.
void CWzGLImplCommon::DrawCircleStrip(std::uint32_t indexCount, std::uint32_t firstInBuffer)
{
    DrawArrays(GL_LINE_STRIP, CircleStripLength(indexCount), firstInBuffer);
    if (!IsNegativeHighlighted())
        return;
    const CWzGLHighlightPassScope highlight(this, kLineHighlight);
    DrawArrays(GL_LINE_STRIP, CircleStripLength(indexCount), firstInBuffer);
}

// With both matrices at identity, the corners at -1 and 1 are the edges of clip space. The
// matrices are not put back, so the caller has to load its own afterwards.
void CWzGLImplCommon::DrawFullScreenQuad()
{
    constexpr std::uint32_t kCorners = 4;
    static const OdGePoint3d kPositions[kCorners] = {{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}};
    static constexpr float kTexCoords[kCorners * 2] = {0, 0, 0, 1, 1, 0, 1, 1};

    Disable(GL_DEPTH_TEST);
    Disable(GL_STENCIL_TEST);
    LoadProjectionMatrix(nullptr);
    LoadModelViewMatrix(nullptr);
    if (const auto* buffers = m_platformContext->GetStaticVBOs(); buffers->HasQuads())
    {
        BindVBO(buffers->GetFullScreenQuad(), 0, 0.0, false);
    }
    else
    {
        SetTexCoordArray(kTexCoords, kCorners);
        SetVertexArray(kPositions, kCorners);
    }
    DrawArrays(GL_TRIANGLE_STRIP, kCorners, 0);
    ResetArrays();
}

bool CWzGLImplCommon::IsNegativeHighlighted() const
{
    return m_drawInfo && m_drawInfo->HasDecoration(CWzViewDrawInfo::kNegativeHighlight);
}

bool CWzGLImplCommon::IsTrackHighlighted() const
{
    return m_drawInfo && m_drawInfo->HasDecoration(CWzViewDrawInfo::kTrackHighlight);
}

bool CWzGLImplCommon::UseBlurredHighlightColour()
{
    if (!UsesShaderNegativeHighlight() || IsDirectHighlight() || !IsHighlighted())
        return false;
    SetColor(IsTrackHighlighted() ? m_drawContext->CurrentTrackHighlightColor()
                                  : m_drawContext->CurrentHighlightColor());
    return true;
}

bool CWzGLImplCommon::HasGeometryShaders() const
{
    return IsCoreProfile() || CWzGLDriverInfo::isGeometryShaderSupported(kCompatibilityProfile);
}

// A highlighted drawable gets this pass if UsesNegativeHighlight holds, or if the shader highlight
// has to do without geometry shaders.
bool CWzGLImplCommon::NeedsWireframePass() const
{
    // Without geometry shaders a thick outline has to stand in for the border of the blurred highlight.
    if (IsHighlighted() && !UsesNegativeHighlight() && !(UsesShaderNegativeHighlight() && !HasGeometryShaders()))
        return false;
    // A transparent colour is refused because the outline would blend a second time over the edge
    // of the fill and show as a border.
    return m_currentColour == wzOpaque(m_currentColour) && !(m_drawContext && m_drawContext->IsImageProcessing());
}

CWzGLImplCommon::Look CWzGLImplCommon::CurrentLook() const
{
    return CWzGLLook::Of(m_currentColour, m_traits);
}

void CWzGLImplCommon::RestoreStipples(const CWzGLLook& look)
{
    if (look.lineStippleOn)
        SetLineStipple(look.lineStippleFactor, look.lineStipplePattern);
    else
        DisableLineStipple();

    if (look.polygonStippleOn)
        SetPolygonStipple(look.polygonStippleMask.data());
    else
        DisablePolygonStipple();
}

// Saves the look before the early return too, because EndHighlightPass pops one in either case.
void CWzGLImplCommon::BeginHighlightPass(int)
{
    m_looksBeforeHighlight.push_back(CurrentLook());
    if (UsesAnyNegativeHighlight())
    {
        if (m_drawContext && !IsDirectHighlight())
            SetColor(m_drawContext->CurrentHighlightColor());
        return;
    }
    SetColor(m_drawContext->GetNegativeHighlightColor());
    SetPolygonStipple(m_drawContext->GetSelectionPattern());
    SetLineStipple(kHighlightStippleFactor, kHighlightStipplePattern);
    SetLineWidth(1.0f);
}

void CWzGLImplCommon::EndHighlightPass(int)
{
    if (m_looksBeforeHighlight.empty())
        return;
    // Copied, not referenced, because pop_back destroys the element.
    const Look before = m_looksBeforeHighlight.back();
    m_looksBeforeHighlight.pop_back();
    SetColor(before.colour);
    if (UsesAnyNegativeHighlight())
        return;
    RestoreStipples(before);
    // Last, since it has the current program read the stipples again.
    SetLineWidth(before.lineWidth);
}

void CWzGLImplCommon::SetLinePatternState(bool enabled, const CWzGLLinePatternState& state)
{
    m_isLinePatternEnabled = enabled;
    m_linePattern = state;
}

bool CWzGLImplCommon::GetLinePatternState(CWzGLLinePatternState& state) const
{
    state = m_linePattern;
    return m_isLinePatternEnabled;
}

// Calling this again with the same size does nothing. A new size discards the targets, so
// framebuffer and texture names fetched earlier become invalid and must be fetched again.
void CWzGLImplCommon::ResizeOffscreenTargets(int width, int height)
{
    if (width == m_offscreenWidth && height == m_offscreenHeight)
        return;
    m_offscreenWidth = width;
    m_offscreenHeight = height;
    DeleteOffscreenTargets();
    CreateOffscreenTargets(width, height);
}

GLuint CWzGLImplCommon::GetOffscreenFramebuffer(std::size_t index) const
{
    return index < kOffscreenTargetCount ? m_offscreenTargets[index].framebuffer : 0;
}

GLuint CWzGLImplCommon::GetOffscreenTexture(std::size_t index) const
{
    return index < kOffscreenTargetCount ? m_offscreenTargets[index].texture : 0;
}

void CWzGLImplCommon::CreateOffscreenTargets(int width, int height)
{
    for (OffscreenTarget& target : m_offscreenTargets)
        CreateOffscreenTarget(target, width, height);
}

void CWzGLImplCommon::CreateOffscreenTarget(OffscreenTarget& target, int width, int height)
{
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);

    glGenTextures(1, &target.texture);
    glActiveTexture(GL_TEXTURE0);
    BindTexture2D(target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The initial minifying filter wants mipmaps, and without them the texture would be incomplete
    // and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);

    glGenRenderbuffers(1, &target.renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target.renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.renderbuffer);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    BindTexture2D(0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// A zero framebuffer marks a target never made. Resetting each one at the end lets this run again,
// as from the destructor after a resize, without deleting a name twice.
void CWzGLImplCommon::DeleteOffscreenTargets()
{
    for (OffscreenTarget& target : m_offscreenTargets)
    {
        if (target.framebuffer == 0)
            continue;
        glDeleteTextures(1, &target.texture);
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.renderbuffer);
        target = {};
    }
}
