/*
 * Turns a choice of renderer into the process-wide settings behind it: the render engine, Qt's
 * default surface format and, for fixed-function drawing, an override of the driver's facts. Names
 * and enumerators are matched by position, so the two lists must change together. The scope saves
 * the engine and format before it changes them and puts them back when it ends, so nested scopes
 * must end in reverse order.
 */
#include "host/WzRendererChoice.h"

#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzSettings.h"

namespace
{
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;

QSurfaceFormat FormatFor(WzRenderer renderer)
{
    QSurfaceFormat format;
    format.setDepthBufferSize(kDepthBits);
    format.setStencilBufferSize(kStencilBits);
    // Only the core renderer asks for a profile and version; the others keep Qt's defaults.
    if (renderer == WzRenderer::GLCore)
    {
        format.setProfile(QSurfaceFormat::CoreProfile);
        format.setVersion(3, 3);
    }
    return format;
}

CWzGLDriverInfo::Facts DriverWithoutShaders()
{
    // Starts from the driver's real facts and clears just the three on shaders, so that the rest
    // still describe this machine.
    CWzGLDriverInfo::Facts facts = CWzGLDriverInfo::GetFacts(kCompatibilityProfile);
    facts.glsl = facts.geometryShaders = facts.shaderFiltering = false;
    return facts;
}
} // namespace

QStringList wzRendererNames()
{
    return {"painter", "gl-core", "gl-glsl", "gl-fixed"};
}

QString wzRendererName(WzRenderer renderer)
{
    return wzRendererNames().at(int(renderer));
}

std::optional<WzRenderer> wzFindRenderer(const QString& name)
{
    // The match is exact and case-sensitive. "gl-glsl" is at index 2, which is GLGlsl; an unknown
    // name gives -1 and so no value.
    const int index = wzRendererNames().indexOf(name);
    return index < 0 ? std::nullopt : std::optional(WzRenderer(index));
}

bool wzIsRendererAvailable(WzRenderer renderer)
{
    switch (renderer)
    {
    case WzRenderer::GLCore:
        return CWzGLDriverInfo::canUseCoreProfile();
    case WzRenderer::GLGlsl:
        return CWzGLDriverInfo::isGLSLSupported();
    case WzRenderer::GLFixed:
        return CWzGLDriverInfo::GetFacts().available;
    // This is the painter, which needs no driver.
    default:
        return true;
    }
}

WzRenderer wzBestRenderer()
{
    // The order is the preference, and the first one available wins.
    for (const WzRenderer renderer : {WzRenderer::GLCore, WzRenderer::GLGlsl, WzRenderer::GLFixed})
    {
        if (wzIsRendererAvailable(renderer))
            return renderer;
    }
    return WzRenderer::Painter;
}

CWzRendererScope::CWzRendererScope(WzRenderer renderer)
    : m_renderer(renderer), m_earlierFormat(QSurfaceFormat::defaultFormat()), m_earlierEngine(WzSettings().renderEngine)
{
    WzSettings().renderEngine =
        renderer == WzRenderer::Painter ? CWzSettings::kPainterEngine : CWzSettings::kOpenGLEngine;
    QSurfaceFormat::setDefaultFormat(FormatFor(renderer));
    if (renderer == WzRenderer::GLFixed)
        CWzGLDriverInfo::Override(kCompatibilityProfile, DriverWithoutShaders());
}

CWzRendererScope::~CWzRendererScope()
{
    // The override was set for this renderer alone, so it is withdrawn only then.
    if (m_renderer == WzRenderer::GLFixed)
        CWzGLDriverInfo::Override(kCompatibilityProfile, std::nullopt);
    QSurfaceFormat::setDefaultFormat(m_earlierFormat);
    WzSettings().renderEngine = m_earlierEngine;
}
