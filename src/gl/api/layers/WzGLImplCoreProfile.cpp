// The frame of passes and overlays, and the emulated fixed-function state.
#include "gl/api/layers/WzGLImplCoreProfile.h"

#include "gl/api/WzGLDrawClient.h"
#include "gl/api/linetypes/WzGLLineTypeCache.h"
#include "gl/api/shaders/WzGLShaderManagerCoreProfile.h"
#include "gl/api/shaders/WzGLShaderProgramCommon.h"
#include "kernel/WzViewDrawInfo.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>

namespace
{

/// Switches that the core profile refuses; the programs do that work, or nobody needs it.
constexpr GLenum kFixedFunctionCapabilities[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_ALPHA_TEST, GL_LIGHTING,
                                                 GL_COLOR_MATERIAL};

} // namespace

// The idle stream is built with withoutVertexArray set and gets no buffer objects. The main and
// the overlay stream each get their own set, so an overlay can send vertices without touching
// those of the interrupted pass.
CWzGLImplCoreProfile::Stream::Stream(CWzGLImplCoreProfile* layer, bool withoutVertexArray)
    : vertexArray(layer, withoutVertexArray)
{
    if (!withoutVertexArray)
        std::ranges::generate(buffers, [layer] { return WzGLCoreStuff::CWzGLBufferObject(layer, GL_ARRAY_BUFFER); });
}

// Needs a current OpenGL context: the initializers dereference QOpenGLContext::currentContext(),
// and the body queries the context's profile and flags.
CWzGLImplCoreProfile::CWzGLImplCoreProfile(CWzGLPlatformContextImpl* platformContext, ProgramCreation creation)
    : CWzGLImplCommon(platformContext),
      m_functions(QOpenGLContext::currentContext()->versionFunctions<QOpenGLFunctions_3_3_Core>()), m_enableCache(this),
      m_shaderManager(std::make_unique<CWzGLShaderManagerCoreProfile>(this)),
      m_lineTypeCache(std::make_unique<CWzGLLineTypeCacheCore>(this)), m_idleStream(this, true),
      m_overlayStream(this, false), m_mainStream(this, false)
{
    GLint profile = 0;
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    // A core context draws every point as a sprite and rejects this switch as an unknown enum, so
    // SetCapability drops it there.
    m_hasPointSpriteSwitch = profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT;
    // A forward-compatible context answers a width above 1 with GL_INVALID_VALUE; SetLineWidth
    // clamps for that case.
    m_allowsWideLines = !(flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT);

    std::ranges::generate(m_indexRing,
                          [this] { return WzGLCoreStuff::CWzGLBufferObject(this, GL_ELEMENT_ARRAY_BUFFER); });
    m_instanceBuffer = WzGLCoreStuff::CWzGLBufferObject(this, GL_ARRAY_BUFFER);
    if (creation == ProgramCreation::AllAtOnce)
        m_shaderManager->CreatePrograms();
}

CWzGLImplCoreProfile::~CWzGLImplCoreProfile() = default;

CWzGLShaderManager* CWzGLImplCoreProfile::GetShaderManager()
{
    return m_shaderManager.get();
}

CWzGLLineTypeCache* CWzGLImplCoreProfile::GetLineTypeCache()
{
    return m_lineTypeCache.get();
}

void CWzGLImplCoreProfile::RecreateLineTypeCache()
{
    // The old cache has to end its line type while it still exists, and its programs go before the
    // new cache starts empty.
    m_lineTypeCache->EndLineType();
    m_shaderManager->ClearLineTypePrograms();
    m_lineTypeCache = std::make_unique<CWzGLLineTypeCacheCore>(this);
}

void CWzGLImplCoreProfile::BeginDraw(const CWzViewDrawInfo* drawInfo)
{
    m_enableCache.Clear();
    // Once the main stream is current, SetCapability no longer sends switches at once but leaves
    // them in the cache until the next draw.
    SwitchStream(m_mainStream);
    // A pass without hardware transformations loads no matrix, and must not inherit one.
    SetModelView(kGLIdentityMatrix);
    CWzGLImplCommon::BeginDraw(drawInfo);
    // Where a compatibility context stands in for a core one, round points need this.
    if (m_hasPointSpriteSwitch && !(m_drawContext && m_drawContext->IsRealCoreprofile()))
        Enable(GL_POINT_SPRITE);
    SelectPassProgram(drawInfo);
}

void CWzGLImplCoreProfile::EndDraw()
{
    m_shaderManager->SetCurrentProgram(this, nullptr);
    CWzGLImplCommon::EndDraw();
    Disable(GL_DEPTH_TEST);
    Disable(GL_BLEND);
    // Must run before the stream changes, because it applies the attribute arrays of the current
    // stream, which is still the main one.
    ApplyDeferredState();
    SwitchStream(m_idleStream);
}

void CWzGLImplCoreProfile::ResetProgramState()
{
    m_shaderManager->Use3DSimpleProgram(this);
    m_functions->glPointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, 1.0f);
}

void CWzGLImplCoreProfile::BeginOverlayDraw(int kind)
{
    // Each open overlay has one stack entry, the program to return to, which is null outside a
    // pass. An empty stack thus marks the outermost overlay, and the test must precede the push.
    // With program A in a pass, a textured overlay gives [A], and a coloured one inside it gives
    // [A, buffer copy].
    if (m_programStack.empty())
        EnterOverlay();
    m_programStack.push_back(m_shaderManager->GetCurrentProgram());

    switch (kind)
    {
    case kTexturedOverlay:
        m_shaderManager->UseBufferCopyProgram(this);
        break;
    case kColouredOverlay:
        m_shaderManager->Use3DSimpleProgram(this);
        break;
    case kLitOverlay:
        Enable(GL_DEPTH_TEST);
        Enable(GL_COLOR_MATERIAL);
        m_shaderManager->UsePhongProgram(this);
        SetDefaultLightModel();
        break;
    }
}

void CWzGLImplCoreProfile::EnterOverlay()
{
    // Switches that the pass has set but no draw has sent yet go to GL first; clearing the cache
    // at once would lose them.
    m_enableCache.Apply();
    m_enableCache.Clear();
    SwitchStream(m_overlayStream);
    CWzGLImplCommon::BeginOverlayDraw();
    UpdatePolygonOffset(true);
}

void CWzGLImplCoreProfile::EndOverlayDraw(int kind)
{
    // An end without a matching begin is ignored.
    if (m_programStack.empty())
        return;
    CWzGLShaderProgramCommon* interrupted = m_programStack.back();
    m_programStack.pop_back();

    if (m_programStack.empty())
        LeaveOverlay(kind);
    // Closing a nested overlay, or one inside a pass, brings back the interrupted program. After
    // the last overlay outside a pass no program stays in use. The stream is switched before this,
    // so the program is set with the right vertex array bound.
    m_shaderManager->SetCurrentProgram(this, m_isPassActive || !m_programStack.empty() ? interrupted : nullptr);
    ApplyDeferredState();
}

void CWzGLImplCoreProfile::LeaveOverlay(int kind)
{
    CWzGLImplCommon::EndOverlayDraw(kind);
    m_stream->vertexArray.ApplyAttribArrays();
    if (m_isPassActive)
    {
        ResumePass();
        return;
    }
    // With the idle stream current, the Disable below reaches GL immediately instead of waiting in
    // the cache.
    SwitchStream(m_idleStream);
    if (kind == kLitOverlay)
        Disable(GL_DEPTH_TEST);
}

// Sets again what the overlay may have changed: polygon offset, the stencil test for the current
// clip level and highlight marks, depth test and blending. Blending returns only if the pass had
// transparency on.
void CWzGLImplCoreProfile::ResumePass()
{
    SwitchStream(m_mainStream);
    UpdatePolygonOffset(false);
    UpdateStencilMode(m_drawInfo);
    Enable(GL_DEPTH_TEST);
    UseConstantAlphaBlending();
    if (m_traits.transparencyOn)
        Enable(GL_BLEND);
}

void CWzGLImplCoreProfile::SwitchStream(Stream& stream)
{
    m_stream = &stream;
    stream.vertexArray.Bind();
    // Enabled arrays belong to the vertex array object, so matrix attributes set up under another
    // one have to be applied to this one too.
    m_shaderManager->ReapplyMatrixAttributes(&stream.vertexArray);
}

// Only flat and Gouraud modes get a 3D program, and lighting then decides which. Flat shading with
// lighting takes the flat program, without lighting the simple one; hidden line takes the 2D
// program either way. The choice is remembered because stencil writes return to it through
// RestorePassProgram.
void CWzGLImplCoreProfile::SelectPassProgram(const CWzViewDrawInfo* drawInfo)
{
    const OdGsView::RenderMode mode = drawInfo->GetRenderMode();
    const bool isFlat = mode == OdGsView::kFlatShaded || mode == OdGsView::kFlatShadedWithWireframe;
    const bool isSmooth = mode == OdGsView::kGouraudShaded || mode == OdGsView::kGouraudShadedWithWireframe;
    if (!isFlat && !isSmooth)
        m_shaderManager->Use2DOptimizedProgram(this);
    else if (!m_traits.lightingOn)
        m_shaderManager->Use3DSimpleProgram(this);
    else if (isFlat)
        m_shaderManager->UseFlatModeProgram(this);
    else
        m_shaderManager->UseGouraudProgram(this);
    m_shaderManager->RememberPassProgram();
}

void CWzGLImplCoreProfile::SetupCurrentProgram()
{
    if (CWzGLShaderProgramCommon* program = m_shaderManager->GetCurrentProgram())
        program->Setup(this);
}

void CWzGLImplCoreProfile::Enable(GLenum capability)
{
    SetCapability(capability, true);
}

void CWzGLImplCoreProfile::Disable(GLenum capability)
{
    SetCapability(capability, false);
}

void CWzGLImplCoreProfile::SetCapability(GLenum capability, bool enabled)
{
    // True only for a real change: enabling while it is disabled, or disabling while it is
    // enabled. The switch itself never reaches GL, as it is in the list below.
    if (capability == GL_COLOR_MATERIAL && enabled == IsColourMaterialDisabled())
    {
        TrackColourMaterial(capability, enabled);
        SetupCurrentProgram();
    }
    if (std::ranges::find(kFixedFunctionCapabilities, capability) != std::end(kFixedFunctionCapabilities) ||
        (capability == GL_POINT_SPRITE && !m_hasPointSpriteSwitch))
        return;

    if (enabled)
        m_enableCache.Enable(capability);
    else
        m_enableCache.Disable(capability);
    // Outside passes and overlays no draw would follow to send it.
    if (m_stream == &m_idleStream)
    {
        m_enableCache.Apply();
        m_enableCache.Clear();
    }
}

bool CWzGLImplCoreProfile::IsEnabled(GLenum capability)
{
    // Pending switches are sent first, or GL would report the state before them.
    m_enableCache.Apply();
    return CWzGL::IsEnabled(capability);
}

void CWzGLImplCoreProfile::ApplyDeferredState()
{
    m_enableCache.Apply();
    m_stream->vertexArray.ApplyAttribArrays();
}

void CWzGLImplCoreProfile::ApplyColor(std::uint32_t opaque, std::uint32_t rgba)
{
    SetBlendAlpha(rgba);
    m_constantColour = opaque;
    SetCurrentAttribute(kColourAttribute, GL_UNSIGNED_BYTE, &m_constantColour);
}

void CWzGLImplCoreProfile::SetPolygonMode(GLenum mode)
{
    m_functions->glPolygonMode(GL_FRONT_AND_BACK, mode);
}

void CWzGLImplCoreProfile::SetPointSize(float pixels)
{
    // GL rejects sizes of zero or less, so such a value is only recorded for the programs.
    if (pixels > 0.0f)
        m_functions->glPointSize(pixels);
    m_traits.pointSize = pixels;
    SetupCurrentProgram();
}

void CWzGLImplCoreProfile::SetLineWidth(float pixels)
{
    // On a forward-compatible context a width of 3 sets GL to 1, while the traits keep 3 for the
    // programs to use.
    if (pixels > 0.0f)
        glLineWidth(m_allowsWideLines ? pixels : std::min(pixels, 1.0f));
    m_traits.lineWidth = pixels;
    SetupCurrentProgram();
}

void CWzGLImplCoreProfile::SetLineStipple(int factor, std::uint16_t pattern)
{
    m_traits.lineStippleOn = true;
    m_traits.lineStippleFactor = factor;
    m_traits.lineStipplePattern = pattern;
}

void CWzGLImplCoreProfile::SetPolygonStipple(const std::uint8_t* mask)
{
    m_traits.polygonStippleOn = true;
    StorePolygonStipple(mask);
}

void CWzGLImplCoreProfile::SetClipPlane(int index, const double equation[4])
{
    m_clipPlanes.at(index) = {float(equation[0]), float(equation[1]), float(equation[2]), float(equation[3])};
}

void CWzGLImplCoreProfile::DisableClipPlane(int index)
{
    // With all four coefficients zero, the plane equation gives 0 for every point, so no point
    // lies on its negative side.
    m_clipPlanes.at(index) = {};
}

void CWzGLImplCoreProfile::SetProjection(const CWzGLMatrix4& projection)
{
    m_projection = projection;
    // Only the current program gets the matrix here. The serial changes with every new projection,
    // so a copy taken earlier can be recognised as stale.
    ++m_projectionSerial;
    if (CWzGLShaderProgramCommon* program = m_shaderManager->GetCurrentProgram())
        program->SetMatrix(CWzGLShaderProgramCommon::kProjectionMatrix, m_projection.data());
}

void CWzGLImplCoreProfile::LoadProjectionMatrix(const double* matrix)
{
    if (m_shaderManager->GetCurrentProgram())
        SetProjection(wzToFloatMatrix(matrix));
}

void CWzGLImplCoreProfile::PushProjectionMatrix()
{
    m_projectionStack.push_back(m_projection);
}

void CWzGLImplCoreProfile::PopProjectionMatrix()
{
    if (m_projectionStack.empty())
        return;
    // The argument refers to the stack's own element, so it must be copied before pop_back
    // destroys it.
    SetProjection(m_projectionStack.back());
    m_projectionStack.pop_back();
}

void CWzGLImplCoreProfile::SetModelView(const CWzGLMatrix4& modelView)
{
    m_modelView = modelView;
    m_shaderManager->SetModelMatrix(modelView);
}

void CWzGLImplCoreProfile::LoadModelViewMatrix(const double* matrix)
{
    // Ignored without a program, and in a pass whose view forbids hardware transformations, which
    // keeps the identity from BeginDraw. Overlays outside a pass have no draw info and may load a
    // matrix.
    if (m_shaderManager->GetCurrentProgram() && (!m_drawInfo || m_drawInfo->HardwareTransformationsAllowed()))
        SetModelView(wzToFloatMatrix(matrix));
}

void CWzGLImplCoreProfile::PushModelViewMatrix()
{
    m_modelViewStack.push_back(m_modelView);
}

void CWzGLImplCoreProfile::PopModelViewMatrix()
{
    if (m_modelViewStack.empty())
        return;
    SetModelView(m_modelViewStack.back());
    m_modelViewStack.pop_back();
}

void CWzGLImplCoreProfile::EnableLighting()
{
    SetLighting(true);
}

void CWzGLImplCoreProfile::DisableLighting()
{
    SetLighting(false);
}

void CWzGLImplCoreProfile::SetLighting(bool on)
{
    // Lighting takes part in the choice of program, so a change during a pass selects anew.
    // Otherwise the current program only takes over the state.
    if (std::exchange(m_traits.lightingOn, on) != on && m_drawInfo)
        SelectPassProgram(m_drawInfo);
    else
        SetupCurrentProgram();
}

void CWzGLImplCoreProfile::SetLight(int index, const float direction[4], const float diffuse[4], const float ambient[4],
                                    const float specular[4], const float*, float)
{
    // As in fixed function, a light is placed by the model-view of the moment.
    CWzGLVector4 inEyeSpace{};
    // The matrix is stored by columns. A direction (0, 0, 1, 0) yields the third column, elements
    // 8 to 11; its last component of 0 leaves out the translation in elements 12 to 15.
    for (std::size_t column = 0; column < 4; ++column)
        for (std::size_t row = 0; row < 4; ++row)
            inEyeSpace[row] += m_modelView[column * 4 + row] * direction[column];
    m_lights.try_emplace(index, index, inEyeSpace.data(), diffuse, ambient, specular);
    SetupCurrentProgram();
}

void CWzGLImplCoreProfile::DisableLight(int index)
{
    // Erasing an index that holds no light does nothing.
    m_lights.erase(index);
    SetupCurrentProgram();
}

void CWzGLImplCoreProfile::SetMaterialValue(GLenum parameter, float value)
{
    StoreMaterialValue(parameter, value);
    SetupCurrentProgram();
}

void CWzGLImplCoreProfile::SetMaterialColor(GLenum parameter, const float rgba[4])
{
    StoreMaterialColor(parameter, rgba);
    SetupCurrentProgram();
}

void CWzGLImplCoreProfile::SetDefaultLightModel()
{
    CWzGL::SetDefaultLightModel();
    SetupCurrentProgram();
}
