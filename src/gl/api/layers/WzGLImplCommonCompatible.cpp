// The fixed-function entry points of OpenGL 1.1 come from the system library, the later ones through Qt.
#include "gl/api/layers/WzGLImplCommonCompatible.h"

#include "gl/api/WzGLDrawClient.h"
#include "gl/api/WzGLScopes.h"
#include "gl/api/helpers/WzGLStaticVBOBuffers.h"
#include "gl/api/shaders/WzGLShaderManagerImpl.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "kernel/WzViewDrawInfo.h"

#include <QOpenGLContext>
#include <QScopeGuard>

namespace
{

/// By CWzGLAttributeKind.
constexpr std::array<GLenum, kVertexAttributeCount> kClientStates{GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY,
                                                                  GL_FOG_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY};

/// What the host, or a painter that shares the context, may have left on.
constexpr GLenum kOffInPass[] = {
    GL_COLOR_LOGIC_OP,       GL_COLOR_MATERIAL, GL_DITHER,          GL_FOG,          GL_INDEX_LOGIC_OP,
    GL_LINE_SMOOTH,          GL_LINE_STIPPLE,   GL_NORMALIZE,       GL_POINT_SMOOTH, GL_POLYGON_OFFSET_LINE,
    GL_POLYGON_OFFSET_POINT, GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE, GL_SCISSOR_TEST, GL_TEXTURE_2D,
    GL_MULTISAMPLE};
constexpr GLenum kOffInOverlay[] = {GL_POLYGON_STIPPLE, GL_LINE_STIPPLE, GL_CULL_FACE, GL_LIGHTING, GL_TEXTURE_1D};

/// So many every driver has; a drawing may have more.
constexpr int kFixedFunctionLights = 8;
constexpr std::uint16_t kSolidLinePattern = 0xFFFF;
/// The pixels of the outline pass over filled triangles.
constexpr float kOutlineWidth = 1.0f;

// Leaves the matrix mode at the given stack, so code that goes on to push or multiply must set its
// own; null means identity.
void LoadMatrix(GLenum stack, const double* matrix)
{
    glMatrixMode(stack);
    if (matrix)
        glLoadMatrixd(matrix);
    else
        glLoadIdentity();
}

} // namespace

// Needs a current context: the entry points are looked up through it, and the shader programs are
// created last, once those are in place.
CWzGLImplCommonCompatible::CWzGLImplCommonCompatible(CWzGLPlatformContextImpl* platformContext)
    : CWzGLImplCommon(platformContext), m_shaderManager(std::make_unique<CWzGLShaderManagerImpl>(this))
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    // A driver may lack these, and they then stay null, which SetFogCoord and SetFogCoordPointer
    // check for.
    m_glFogCoordf = reinterpret_cast<PFNGLFOGCOORDFPROC>(context->getProcAddress("glFogCoordf"));
    m_glFogCoordPointer = reinterpret_cast<PFNGLFOGCOORDPOINTERPROC>(context->getProcAddress("glFogCoordPointer"));
    m_shaderManager->CreatePrograms();
}

CWzGLImplCommonCompatible::~CWzGLImplCommonCompatible() = default;

CWzGLShaderManager* CWzGLImplCommonCompatible::GetShaderManager()
{
    return m_shaderManager.get();
}

void CWzGLImplCommonCompatible::BeginDraw(const CWzViewDrawInfo* drawInfo)
{
    // Saved ahead of the base class, so that its changes also come back with the pops in EndDraw.
    // Matrix contents and the program lie outside these stacks and are handled apart.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    CWzGLImplCommon::BeginDraw(drawInfo);
    PushProjectionMatrix();
    PushModelViewMatrix();
    // A pass without hardware transformations loads no matrix, and must not inherit one.
    LoadMatrix(GL_MODELVIEW, nullptr);

    for (const GLenum capability : kOffInPass)
        Disable(capability);
    glLogicOp(GL_COPY);
    SetPolygonMode(GL_FILL);
    // These two have no entry in kClientStates, so DisableAllAttributeArrays does not reach them;
    // left on, they would make GL read arrays that this layer never supplies.
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    Enable(GL_POINT_SPRITE);
}

// Unwinds BeginDraw in reverse. m_clientArrays is emptied because the client pop changes the
// enabled arrays without telling it, and the program is dropped before the host gets its state
// back.
void CWzGLImplCommonCompatible::EndDraw()
{
    CWzGLImplCommon::EndDraw();
    m_clientArrays.reset();
    PopModelViewMatrix();
    PopProjectionMatrix();
    m_shaderManager->UseNoProgram();
    glPopClientAttrib();
    glPopAttrib();
}

// Zero is stored as factor and pattern, so that the next SetLineStipple, say with 3 and 0xAAAA,
// differs and is sent to GL. The two capabilities are disabled directly because the calls made by
// the base class do nothing when the flags in m_traits are already off.
void CWzGLImplCommonCompatible::ResetDrawAttributes()
{
    m_traits.lineStippleFactor = 0;
    m_traits.lineStipplePattern = 0;
    glLineStipple(0, kSolidLinePattern);
    Disable(GL_POLYGON_STIPPLE);
    Disable(GL_LINE_STIPPLE);
    CWzGLImplCommon::ResetDrawAttributes();
}

// The fog coordinate carries the draw order value in this layer, so zeroing it keeps the last
// order from reaching later draws.
void CWzGLImplCommonCompatible::ResetProgramState()
{
    m_shaderManager->UseNoProgram();
    SetFogCoord(0.0f);
}

// Only the outermost overlay changes state. Two nested begins raise the depth to 2; the first end
// lowers it to 1 and returns, and the second reaches 0 and restores.
void CWzGLImplCommonCompatible::BeginOverlayDraw(int kind)
{
    if (m_overlayDepth++ > 0)
        return;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // glPopAttrib brings back the GL colour but not the cached copy; a mismatch would make
    // SetColorKeepAlpha skip a colour that GL does not have.
    m_colourBeforeOverlay = m_currentColour;
    CWzGLImplCommon::BeginOverlayDraw(kind);
    for (const GLenum capability : kOffInOverlay)
        Disable(capability);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    Enable(GL_POINT_SPRITE);
}

void CWzGLImplCommonCompatible::EndOverlayDraw(int kind)
{
    if (m_overlayDepth == 0 || --m_overlayDepth > 0)
        return;

    CWzGLImplCommon::EndOverlayDraw(kind);
    glPopAttrib();
    m_currentColour = m_colourBeforeOverlay;
    // The attribute stack does not hold the program, and one left in use would take over all later drawing.
    m_shaderManager->UseNoProgram();
}

// Makes the repeated draw unlit and opaque. A colour array would override the highlight colour,
// and suspending the offset brings the highlight in front of faces that were pushed back.
void CWzGLImplCommonCompatible::BeginHighlightPass(int kind)
{
    CWzGLImplCommon::BeginHighlightPass(kind);
    if (UsesAnyNegativeHighlight())
        return;
    Disable(GL_LIGHTING);
    Disable(GL_BLEND);
    DisableAttributeArray(kColourAttribute);
    UpdatePolygonOffset(true);
}

void CWzGLImplCommonCompatible::EndHighlightPass(int kind)
{
    CWzGLImplCommon::EndHighlightPass(kind);
    if (UsesAnyNegativeHighlight())
        return;
    // The begin switched these off in GL but not in m_traits, so the flags still tell what to
    // bring back.
    if (m_traits.transparencyOn)
        Enable(GL_BLEND);
    if (m_traits.lightingOn)
        Enable(GL_LIGHTING);
    UpdatePolygonOffset(false);
}

// Red is in the lowest byte: 0xFF0080FF gives red 255, green 128, blue 0 and alpha 255. The alpha
// of rgba goes to the blend constant instead.
void CWzGLImplCommonCompatible::ApplyColor(std::uint32_t opaque, std::uint32_t rgba)
{
    SetBlendAlpha(rgba);
    glColor4ub(GLubyte(opaque), GLubyte(opaque >> 8), GLubyte(opaque >> 16), GLubyte(opaque >> 24));
}

void CWzGLImplCommonCompatible::SetPolygonMode(GLenum mode)
{
    glPolygonMode(GL_FRONT_AND_BACK, mode);
}

void CWzGLImplCommonCompatible::AlphaFunc(GLenum function, float reference)
{
    glAlphaFunc(function, reference);
}

// When on, the combiner takes the colour from the primary colour alone, and the alpha from the
// texture's alpha times the primary alpha, which is then scaled and clamped to 1.
void CWzGLImplCommonCompatible::SetTextureGivesAlphaOnly(bool on)
{
    // The layer otherwise leaves the texture environment at its initial mode.
    if (!on)
    {
        glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1);
        return glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, kTextureAlphaScale);
}

void CWzGLImplCommonCompatible::SetFlatShading()
{
    glShadeModel(GL_FLAT);
    m_traits.smoothShading = false;
}

void CWzGLImplCommonCompatible::SetSmoothShading()
{
    glShadeModel(GL_SMOOTH);
    m_traits.smoothShading = true;
}

// GL rejects a size of zero or less with an error and keeps the old one. Such a value is still
// noted in m_traits, so the noted size can differ from GL's.
void CWzGLImplCommonCompatible::SetPointSize(float pixels)
{
    if (pixels > 0.0f)
        glPointSize(pixels);
    m_traits.pointSize = pixels;
}

void CWzGLImplCommonCompatible::SetLineWidth(float pixels)
{
    if (pixels > 0.0f)
        glLineWidth(pixels);
    m_traits.lineWidth = pixels;
}

// Enabling and loading are decided apart: after DisableLineStipple the same factor and pattern
// need only the switch, since GL keeps them.
void CWzGLImplCommonCompatible::SetLineStipple(int factor, std::uint16_t pattern)
{
    if (!std::exchange(m_traits.lineStippleOn, true))
        Enable(GL_LINE_STIPPLE);
    if (factor == m_traits.lineStippleFactor && pattern == m_traits.lineStipplePattern)
        return;
    glLineStipple(factor, pattern);
    m_traits.lineStippleFactor = factor;
    m_traits.lineStipplePattern = pattern;
}

void CWzGLImplCommonCompatible::DisableLineStipple()
{
    if (std::exchange(m_traits.lineStippleOn, false))
        Disable(GL_LINE_STIPPLE);
}

void CWzGLImplCommonCompatible::SetPolygonStipple(const std::uint8_t* mask)
{
    if (!std::exchange(m_traits.polygonStippleOn, true))
        Enable(GL_POLYGON_STIPPLE);
    StorePolygonStipple(mask);
    glPolygonStipple(m_traits.polygonStippleMask.data());
}

void CWzGLImplCommonCompatible::DisablePolygonStipple()
{
    if (std::exchange(m_traits.polygonStippleOn, false))
        Disable(GL_POLYGON_STIPPLE);
}

// GL transforms the equation by the inverse of the model-view matrix current at the call, so that
// matrix must be loaded first. While a plane is set, ApplyDrawOrder gives up the program.
void CWzGLImplCommonCompatible::SetClipPlane(int index, const double equation[4])
{
    glClipPlane(GL_CLIP_PLANE0 + index, equation);
    Enable(GL_CLIP_PLANE0 + index);
    m_hasClipPlanes = m_clipPlanes.set(index).any();
}

void CWzGLImplCommonCompatible::DisableClipPlane(int index)
{
    constexpr double kNoPlane[4] = {};
    glClipPlane(GL_CLIP_PLANE0 + index, kNoPlane);
    Disable(GL_CLIP_PLANE0 + index);
    m_hasClipPlanes = m_clipPlanes.reset(index).any();
}

void CWzGLImplCommonCompatible::LoadProjectionMatrix(const double* matrix)
{
    LoadMatrix(GL_PROJECTION, matrix);
}

void CWzGLImplCommonCompatible::PushProjectionMatrix()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
}

void CWzGLImplCommonCompatible::PopProjectionMatrix()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}

// Does nothing in a pass without hardware transformations, where the points must not be
// transformed a second time by GL.
void CWzGLImplCommonCompatible::LoadModelViewMatrix(const double* matrix)
{
    if (!m_drawInfo || m_drawInfo->HardwareTransformationsAllowed())
        LoadMatrix(GL_MODELVIEW, matrix);
}

void CWzGLImplCommonCompatible::PushModelViewMatrix()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void CWzGLImplCommonCompatible::PopModelViewMatrix()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// m_clientArrays mirrors GL to save repeated calls, so these client states must change only
// through the layer's methods while a pass runs.
void CWzGLImplCommonCompatible::EnableAttributeArray(CWzGLAttributeKind kind)
{
    if (m_clientArrays.test(kind))
        return;
    glEnableClientState(kClientStates[kind]);
    m_clientArrays.set(kind);
}

void CWzGLImplCommonCompatible::DisableAttributeArray(CWzGLAttributeKind kind)
{
    if (!m_clientArrays.test(kind))
        return;
    glDisableClientState(kClientStates[kind]);
    m_clientArrays.reset(kind);
}

bool CWzGLImplCommonCompatible::IsAttributeArrayEnabled(CWzGLAttributeKind kind) const
{
    return m_clientArrays.test(kind);
}

// Ignores the mirror, since at the start of a pass the host may have enabled arrays that it does
// not know of.
void CWzGLImplCommonCompatible::DisableAllAttributeArrays()
{
    for (const GLenum state : kClientStates)
        glDisableClientState(state);
    m_clientArrays.reset();
}

// An enabled array would win over the constant value, so it is disabled first. Values are read as
// floats whatever type is given; position and colour kinds set no value.
void CWzGLImplCommonCompatible::SetCurrentAttribute(CWzGLAttributeKind kind, GLenum, const void* value)
{
    DisableAttributeArray(kind);
    const auto* floats = static_cast<const float*>(value);
    if (kind == kNormalAttribute)
        glNormal3fv(floats);
    else if (kind == kOrderValueAttribute)
        SetFogCoord(*floats);
    else if (kind == kTexCoordAttribute)
        glTexCoord2fv(floats);
}

void CWzGLImplCommonCompatible::SetFogCoord(float value)
{
    if (m_glFogCoordf)
        m_glFogCoordf(value);
}

void CWzGLImplCommonCompatible::SetFogCoordPointer(const float* values)
{
    if (m_glFogCoordPointer)
        m_glFogCoordPointer(GL_FLOAT, 0, values);
}

// Drops the pointers into callers' data and puts back the default normal, which also disables the
// normal array. The position array stays as it is for the next draw.
void CWzGLImplCommonCompatible::ResetArrays()
{
    m_arrays = {};
    m_hasNormalArray = false;
    SetCurrentAttribute(kNormalAttribute, GL_FLOAT, kDefaultNormal.data());
    DisableAttributeArray(kColourAttribute);
    DisableAttributeArray(kOrderValueAttribute);
}

void CWzGLImplCommonCompatible::DrawTrianglesWireframe(std::uint32_t count, const std::uint32_t* indices,
                                                       std::uint32_t first)
{
    if (!NeedsWireframePass())
        return;
    const bool drawsThickOutline = UsesShaderNegativeHighlight() && IsHighlighted() && !HasGeometryShaders();
    // A patterned fill leaves its gaps open anyway, and a stipple does not reach the lines of the outline: they would
    // draw the fill's pieces over the pattern. The core profile stipples the outline as the fill.
    if (!drawsThickOutline && m_traits.polygonStippleOn)
        return;

    // Lines drawn from polygons obey their own offset switch but share the factor and units of the
    // fill, so the outline goes back together with the faces.
    if (m_traits.polygonOffsetOn)
        Enable(GL_POLYGON_OFFSET_LINE);
    if (drawsThickOutline)
    {
        DrawThickOutline(count, indices, first);
    }
    else
    {
        // The outline only closes the pixels that the fill's edges leave out; the entity's line weight is for its
        // lines, and would grow the area beyond its boundary, as the core profile and the painter do not.
        const auto restoreWidth = qScopeGuard([this, width = m_traits.lineWidth] { SetLineWidth(width); });
        SetLineWidth(kOutlineWidth);
        SetPolygonMode(GL_LINE);
        DrawElements(GL_TRIANGLES, count, indices, first);
    }
    SetPolygonMode(GL_FILL);
    if (m_traits.polygonOffsetOn)
        Disable(GL_POLYGON_OFFSET_LINE);
}

// Wide lines leave gaps where they meet at a corner, which points of the same size cover. Both
// sizes are read from m_traits beforehand, because the setters overwrite them.
void CWzGLImplCommonCompatible::DrawThickOutline(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first)
{
    const float lineWidth = m_traits.lineWidth;
    const float pointSize = m_traits.pointSize;
    SetLineWidth(m_drawContext->GetBlurHighlightLWShift());
    SetPointSize(m_drawContext->GetBlurHighlightLWShift());
    for (const GLenum mode : {GL_LINE, GL_POINT})
    {
        SetPolygonMode(mode);
        DrawElements(GL_TRIANGLES, count, indices, first);
    }
    SetLineWidth(lineWidth);
    SetPointSize(pointSize);
}

// Prefers the shared buffer, of which firstInBuffer picks the slice, and falls back to the given
// points and indices when there is none.
void CWzGLImplCommonCompatible::DrawStaticCircle(const OdGePoint3d* points, std::uint32_t pointCount,
                                                 std::uint32_t indexCount, const std::uint32_t* indices,
                                                 std::uint32_t firstInBuffer)
{
    const GLuint buffer = m_platformContext->GetStaticVBOs()->GetCirclesBuffer();
    if (buffer == 0)
    {
        DrawCircleFromArrays(points, pointCount, indexCount, indices);
        return;
    }

    if (const CWzGLDrawOrder order = m_drawContext->CurrentDrawOrder(); order.enabled)
    {
        m_shaderManager->EnableDrawOrder(m_drawContext);
        SetCurrentOrderValue(order.value);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // glVertexPointer captures the buffer bound at that moment, so the null is an offset of zero
    // into it, and unbinding right after does not detach it.
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    DrawCircleStrip(indexCount, firstInBuffer);
}

void CWzGLImplCommonCompatible::DrawCircleFromArrays(const OdGePoint3d* points, std::uint32_t pointCount,
                                                     std::uint32_t indexCount, const std::uint32_t* indices)
{
    const float* noOrderValues = nullptr;
    const CWzGLDrawOrderScope drawOrder(this, m_drawContext->CurrentDrawOrder().enabled, points, pointCount,
                                        noOrderValues);
    SetVertexArray(points, pointCount);
    SetIndexArray(indices, indexCount);
    DrawElements(GL_LINES, indexCount, indices, 0);
    if (IsNegativeHighlighted())
    {
        const CWzGLHighlightPassScope highlight(this, kLineHighlight);
        DrawElements(GL_LINES, indexCount, indices, 0);
    }
    ResetArrays();
}

// GL_NORMALIZE brings normals back to unit length after the model-view matrix has scaled them;
// otherwise a scaled model would be lit too brightly or too dimly.
void CWzGLImplCommonCompatible::EnableLighting()
{
    Enable(GL_LIGHTING);
    Enable(GL_NORMALIZE);
    m_traits.lightingOn = true;
}

void CWzGLImplCommonCompatible::DisableLighting()
{
    Disable(GL_LIGHTING);
    Disable(GL_NORMALIZE);
    m_traits.lightingOn = false;
}

// Lights from index 8 on are only recorded in m_lights, which GetLights offers to others: index 7
// goes to GL_LIGHT7, index 8 to no GL light.
void CWzGLImplCommonCompatible::SetLight(int index, const float direction[4], const float diffuse[4],
                                         const float ambient[4], const float specular[4], const float* spotDirection,
                                         float spotCutoff)
{
    m_lights.try_emplace(index, index, direction, diffuse, ambient, specular);
    if (index >= kFixedFunctionLights)
        return;

    const GLenum light = GL_LIGHT0 + index;
    Enable(light);
    // GL transforms the position by the model-view matrix current at the call, so that matrix must
    // be right beforehand. A fourth component of 0 makes the light directional.
    glLightfv(light, GL_POSITION, direction);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_SPECULAR, specular);
    if (spotDirection)
    {
        glLightfv(light, GL_SPOT_DIRECTION, spotDirection);
        glLightf(light, GL_SPOT_CUTOFF, spotCutoff);
    }
}

void CWzGLImplCommonCompatible::DisableLight(int index)
{
    m_lights.erase(index);
    if (index < kFixedFunctionLights)
        Disable(GL_LIGHT0 + index);
}

void CWzGLImplCommonCompatible::SetLightAttenuation(GLenum light, GLenum parameter, float value)
{
    if (light < GL_LIGHT0 + kFixedFunctionLights)
        glLightf(light, parameter, value);
}

void CWzGLImplCommonCompatible::SetMaterialValue(GLenum parameter, float value)
{
    glMaterialf(GL_FRONT_AND_BACK, parameter, value);
    StoreMaterialValue(parameter, value);
}

void CWzGLImplCommonCompatible::SetMaterialColor(GLenum parameter, const float rgba[4])
{
    glMaterialfv(GL_FRONT_AND_BACK, parameter, rgba);
    StoreMaterialColor(parameter, rgba);
}

// The base class comes first, so that a change it makes to globalAmbient reaches GL below.
// Two-sided lighting reverses the normal for back faces, so surfaces seen from behind are lit too.
void CWzGLImplCommonCompatible::SetDefaultLightModel()
{
    CWzGL::SetDefaultLightModel();
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, m_traits.globalAmbient.data());
}
