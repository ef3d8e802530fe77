/*
 * Implements the operations that the GL layers have in common and keeps the state they share.
 * AttachDrawContext supplies the draw client and its draw info, BeginDraw brings depth, stencil,
 * clipping and colour writes to a known start, and EndDraw and DetachDrawContext drop the pointers
 * again. SetColorWrites and BindTexture2D pair a GL call with a member that mirrors it, so a
 * direct GL call would leave that member stale. The Store methods record values without calling
 * GL.
 */
#include "gl/api/WzGL.h"

#include "gl/api/WzGLDrawClient.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzResources.h"
#include "kernel/WzSettings.h"

#include <algorithm>

CWzGL::CWzGL(CWzGLPlatformContextImpl* platformContext) : m_platformContext(platformContext)
{
    // Qt resolves the functions for the current context, so one must be current during
    // construction.
    initializeOpenGLFunctions();
}

CWzGL::~CWzGL() = default;

void CWzGL::AttachDrawContext(IWzGLDrawClient* drawContext)
{
    // The client must not be null, as its draw info is read at once.
    m_drawContext = drawContext;
    m_drawInfo = drawContext->CurrentDrawInfo();
}

void CWzGL::DetachDrawContext(IWzGLDrawClient*)
{
    m_drawContext = nullptr;
    m_drawInfo = nullptr;
}

void CWzGL::SetColorWrites(bool on)
{
    m_areColorWritesOn = on;
    glColorMask(on, on, on, on);
}

void CWzGL::BeginDraw(const CWzViewDrawInfo* drawInfo)
{
    m_drawInfo = drawInfo;
    m_isColourMaterialAllowed = !WzSettings().kernelOptions.Has(KernelOption::NoColorMaterial);
    m_isColourMaterialDisabled = false;
    m_currentColour = 0;
    DisableClipPlanes();
    SetColorWrites(true);

    glFrontFace(GL_CCW);
    Enable(GL_DEPTH_TEST);
    glClearStencil(0);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Equal depth passes, so geometry drawn later at the same depth covers what is there. The
    // traits repeat the value and must change together with it.
    glDepthFunc(GL_LEQUAL);
    m_traits.depthFunction = GL_LEQUAL;
}

void CWzGL::EndDraw()
{
    DisableClipPlanes();
    m_drawInfo = nullptr;
}

void CWzGL::DisableClipPlanes()
{
    for (int plane = 0; plane < kClipPlaneCount; ++plane)
        DisableClipPlane(plane);
}

void CWzGL::ClearBackground(std::uint32_t rgba)
{
    // For example, 0xFF0000FF unpacks to red 1, green 0, blue 0, alpha 1.
    const auto [red, green, blue, alpha] = wzUnpackRGBA(rgba);
    Disable(GL_SCISSOR_TEST);
    glClearColor(red, green, blue, alpha);
    glClearStencil(0);
    // glClear obeys the colour mask, so the colour buffer keeps its contents while colour writes
    // are off.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CWzGL::Enable(GLenum capability)
{
    glEnable(capability);
    TrackColourMaterial(capability, true);
}

void CWzGL::Disable(GLenum capability)
{
    glDisable(capability);
    TrackColourMaterial(capability, false);
}

bool CWzGL::IsEnabled(GLenum capability)
{
    return glIsEnabled(capability);
}

void CWzGL::TrackColourMaterial(GLenum capability, bool enabled)
{
    if (capability == GL_COLOR_MATERIAL)
        m_isColourMaterialDisabled = !enabled;
}

void CWzGL::BindTexture2D(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    m_boundTexture2D = texture;
}

void CWzGL::SaveBlendState()
{
    // There is one slot: a second save overwrites the first, so save and restore pairs cannot
    // nest. The blend equation and the constant blend colour are not part of it.
    glGetIntegerv(GL_BLEND_SRC_RGB, &m_savedBlend.sourceColour);
    glGetIntegerv(GL_BLEND_DST_RGB, &m_savedBlend.destinationColour);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &m_savedBlend.sourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &m_savedBlend.destinationAlpha);
    m_savedBlend.enabled = IsEnabled(GL_BLEND);
}

void CWzGL::RestoreBlendState()
{
    glBlendFuncSeparate(m_savedBlend.sourceColour, m_savedBlend.destinationColour, m_savedBlend.sourceAlpha,
                        m_savedBlend.destinationAlpha);
    // Goes through the virtual Enable and Disable, so that a layer overriding them takes part in
    // the change.
    if (m_savedBlend.enabled)
        Enable(GL_BLEND);
    else
        Disable(GL_BLEND);
}

void CWzGL::StorePolygonStipple(const std::uint8_t* mask)
{
    // Null keeps the stored mask, and the stored mask may itself be passed in, which copies
    // nothing. Any other mask must be at least as long as the traits' array.
    if (mask && mask != m_traits.polygonStippleMask.data())
        std::copy_n(mask, m_traits.polygonStippleMask.size(), m_traits.polygonStippleMask.begin());
}

CWzGL::PrimitiveClass CWzGL::GetPrimitiveClass(GLenum mode)
{
    if (mode == GL_POINTS)
        return kPointPrimitives;
    // Every mode not named here counts as faces, GL_TRIANGLE_STRIP for example.
    return mode == GL_LINES || mode == GL_LINE_LOOP || mode == GL_LINE_STRIP ? kLinePrimitives : kFacePrimitives;
}

void CWzGL::ApplyDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues)
{
    // With points, a draw context must be attached; without them, both references stay as they
    // are.
    if (points)
        m_drawContext->CorrectDrawOrder(count, points, orderValues);
}

void CWzGL::SetDefaultLightModel()
{
    constexpr CWzGLVector4 kDefaultAmbient{0.4f, 0.4f, 0.4f, 1.0f};
    m_traits.globalAmbient = kDefaultAmbient;
}

void CWzGL::StoreMaterialValue(GLenum parameter, float value)
{
    if (parameter == GL_SHININESS)
        m_traits.shininess = value;
}

void CWzGL::StoreMaterialColor(GLenum parameter, const float rgba[4])
{
    const CWzGLVector4 colour{rgba[0], rgba[1], rgba[2], rgba[3]};
    // A parameter without a case leaves the traits unchanged.
    switch (parameter)
    {
    case GL_AMBIENT:
        m_traits.materialAmbient = colour;
        break;
    case GL_DIFFUSE:
        m_traits.materialDiffuse = colour;
        break;
    case GL_SPECULAR:
        m_traits.materialSpecular = colour;
        break;
    case GL_EMISSION:
        m_traits.materialEmission = colour;
        break;
    }
}

void CWzGL::UpdateHighlightFlags()
{
    const bool isWanted = WzSettings().highlightStyle == HighlightStyle::Glow;
    const bool isProduct = GetWzResources()->IsProduct();
    // At most one of the two flags is set, since they need opposite values of isProduct; without
    // the Glow style both are off. The driver is asked only when the layer is not a core profile.
    m_usesNegativeHighlight = isWanted && isProduct;
    m_usesShaderNegativeHighlight =
        isWanted && !isProduct && (IsCoreProfile() || CWzGLDriverInfo::supportsShaderFiltering());
}
