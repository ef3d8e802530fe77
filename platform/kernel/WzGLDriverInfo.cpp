/*
 * Learns what the OpenGL driver can do by making a short-lived context for each profile, reading
 * its limits and strings, and keeping the results for the life of the process. A query looks first
 * for an override, then for probed facts, and starts the probe only when it finds neither and runs
 * on the GUI thread. Overrides and probed facts sit in separate arrays indexed by profile, so
 * removing an override uncovers the probed facts again. A profile whose context cannot be made or
 * made current keeps default facts, with `available` false.
 */
#include "kernel/WzGLDriverInfo.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShader>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>

namespace
{
using Facts = CWzGLDriverInfo::Facts;

constexpr int kSmallestElementLimit = 4;
constexpr QPair<int, int> kOldestCoreVersion{3, 3};

std::array<Facts, 2> g_probedFacts;
std::array<std::optional<Facts>, 2> g_overrides;
std::atomic<bool> g_probed = false;

bool CanProbeOnThisThread()
{
    // The cast gives null without an application or with a console-only one, so neither case leads
    // to a probe.
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application && application->thread() == QThread::currentThread();
}

QSurfaceFormat FormatOf(OPENGL_PROFILE profile)
{
    QSurfaceFormat format;
    if (profile == kCoreProfile)
    {
        format.setVersion(kOldestCoreVersion.first, kOldestCoreVersion.second);
        format.setProfile(QSurfaceFormat::CoreProfile);
    }
    return format;
}

void ReadLimits(QOpenGLFunctions& gl, Facts& facts)
{
    const auto integers = [&gl](GLenum name) {
        // Two slots, because GL_MAX_VIEWPORT_DIMS writes a width and a height; the other queries
        // here fill only the first.
        std::array<GLint, 2> values{};
        gl.glGetIntegerv(name, values.data());
        return values;
    };
    const auto upperEnd = [&gl](GLenum name) {
        std::array<GLfloat, 2> range{1.0F, 1.0F};
        gl.glGetFloatv(name, range.data());
        return range[1];
    };
    const auto [viewWidth, viewHeight] = integers(GL_MAX_VIEWPORT_DIMS);
    facts.maxViewSize = {viewWidth, viewHeight};
    facts.maxTextureSize = integers(GL_MAX_TEXTURE_SIZE)[0];
    // The driver's figure is only a recommendation, so it can raise the limit but not lower it:
    // 3000 becomes 16384.
    facts.maxElemVertices = std::max(integers(GL_MAX_ELEMENTS_VERTICES)[0], Facts::kUsefulElemVertices);
    facts.maxElemIndices = std::max(integers(GL_MAX_ELEMENTS_INDICES)[0], Facts::kUsefulElemIndices);
    facts.maxLineWidth = upperEnd(GL_ALIASED_LINE_WIDTH_RANGE);
    facts.maxPointSize = upperEnd(GL_POINT_SIZE_RANGE);
}

Facts ReadFacts(QOpenGLContext& context)
{
    QOpenGLFunctions& gl = *context.functions();
    const auto text = [&gl](GLenum name) { return CWzString(reinterpret_cast<const char*>(gl.glGetString(name))); };

    Facts facts;
    facts.available = true;
    facts.majorVersion = context.format().majorVersion();
    facts.minorVersion = context.format().minorVersion();
    facts.glsl = gl.hasOpenGLFeature(QOpenGLFunctions::Shaders);
    facts.geometryShaders = facts.glsl && QOpenGLShader::hasOpenGLShaders(QOpenGLShader::Geometry, &context);
    facts.shaderFiltering = facts.glsl && gl.hasOpenGLFeature(QOpenGLFunctions::Framebuffers);
    facts.renderer = text(GL_RENDERER);
    facts.vendor = text(GL_VENDOR);
    facts.version = text(GL_VERSION);
    for (const QByteArray& extension : context.extensions())
        facts.extensions.emplace_back(extension.constData());
    std::sort(facts.extensions.begin(), facts.extensions.end());
    ReadLimits(gl, facts);
    return facts;
}

Facts Probe(OPENGL_PROFILE profile)
{
    QOffscreenSurface surface;
    QOpenGLContext context;
    context.setFormat(FormatOf(profile));
    // A driver may create a lower version than requested, so the core profile is checked again on
    // the context actually made.
    if (!context.create() || (profile == kCoreProfile && context.format().version() < kOldestCoreVersion))
        return {};
    surface.setFormat(context.format());
    surface.create();
    return context.makeCurrent(&surface) ? ReadFacts(context) : Facts();
}

void ProbeBothProfiles()
{
    // Probing makes other contexts current on this thread. The guard puts the caller's context
    // back on its surface however this function is left; otherwise the caller's next GL calls
    // would have no context.
    QOpenGLContext* current = QOpenGLContext::currentContext();
    QSurface* surface = current ? current->surface() : nullptr;
    const auto restore = qScopeGuard([=] {
        if (surface)
            current->makeCurrent(surface);
    });
    g_probedFacts = {Probe(kCompatibilityProfile), Probe(kCoreProfile)};
    // Set only after both entries are stored, so a thread that sees true also sees finished facts.
    g_probed = true;
}
} // namespace

const Facts& CWzGLDriverInfo::GetFacts(OPENGL_PROFILE profile)
{
    if (const std::optional<Facts>& overridden = g_overrides[profile])
        return *overridden;
    if (!g_probed)
    {
        static const Facts defaults;
        // The defaults are not stored as probed, so a later query from the GUI thread can still
        // run the probe.
        if (!CanProbeOnThisThread())
            return defaults;
        ProbeBothProfiles();
    }
    return g_probedFacts[profile];
}

void CWzGLDriverInfo::Override(OPENGL_PROFILE profile, std::optional<Facts> facts)
{
    g_overrides[profile] = std::move(facts);
}

int CWzGLDriverInfo::glMaxElemVertices(OPENGL_PROFILE profile)
{
    // Probed facts are already far above this floor; it matters for overrides, where a limit of 0
    // comes out as 4.
    return std::max(GetFacts(profile).maxElemVertices, kSmallestElementLimit);
}

int CWzGLDriverInfo::glMaxElemIndices(OPENGL_PROFILE profile)
{
    return std::max(GetFacts(profile).maxElemIndices, kSmallestElementLimit);
}
