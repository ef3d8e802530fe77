/*
 * Turns on OpenGL's debug output for a 4.4 core context and appends the driver's messages to a
 * text file. The driver calls DebugMessageCallback with the layer's own log as the user pointer;
 * source and type become names there, and the log drops messages below its severity, queues the
 * rest as text and tries to write them at once. Asking for debug output needs a current context on
 * construction. The destructor takes the callback away before the log it points to is destroyed.
 */
#include "gl/api/layers/WzGLImplCore_4_4.h"

#include "kernel/WzSystemServices.h"

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions_4_4_Core>

#include <algorithm>
#include <span>

namespace
{

struct NamedValue
{
    GLenum value;
    const char* name;
};

constexpr NamedValue kSources[] = {
    {GL_DEBUG_SOURCE_API, "API"},
    {GL_DEBUG_SOURCE_WINDOW_SYSTEM, "WINDOW_SYSTEM"},
    {GL_DEBUG_SOURCE_SHADER_COMPILER, "SHADER_COMPILER"},
    {GL_DEBUG_SOURCE_THIRD_PARTY, "THIRD_PARTY"},
    {GL_DEBUG_SOURCE_APPLICATION, "APPLICATION"},
    {GL_DEBUG_SOURCE_OTHER, "OTHER"},
};

constexpr NamedValue kTypes[] = {
    {GL_DEBUG_TYPE_ERROR, "Error"},
    {GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR, "Deprecated"},
    {GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR, "Undefined"},
    {GL_DEBUG_TYPE_PORTABILITY, "Portability"},
    {GL_DEBUG_TYPE_PERFORMANCE, "Performance"},
    {GL_DEBUG_TYPE_OTHER, "Other"},
    {GL_DEBUG_TYPE_MARKER, "Marker"},
    {GL_DEBUG_TYPE_PUSH_GROUP, "Push"},
    {GL_DEBUG_TYPE_POP_GROUP, "Pop"},
};

constexpr NamedValue kSeverities[] = {
    {GL_DEBUG_SEVERITY_HIGH, "SEVERITY_HIGH"},
    {GL_DEBUG_SEVERITY_MEDIUM, "SEVERITY_MEDIUM"},
    {GL_DEBUG_SEVERITY_LOW, "SEVERITY_LOW"},
    {GL_DEBUG_SEVERITY_NOTIFICATION, "SEVERITY_NOTIFICATION"},
};

const char* NameOf(GLenum value, std::span<const NamedValue> names, const char* unknown)
{
    const auto found = std::ranges::find(names, value, &NamedValue::value);
    return found != names.end() ? found->name : unknown;
}

} // namespace

CWzGLDebugOutputLog::CWzGLDebugOutputLog(GLenum minimumSeverity)
    : m_filePath(
          GetWzSystemServices()->GetDiagnosticsFolder().value_or(QDir()).absoluteFilePath("gl_debug_output.txt")),
      m_minimumSeverity(minimumSeverity)
{
}

// The layer's log has GL_DEBUG_SEVERITY_LOW (0x9148) as its minimum, so high (0x9146) and medium
// (0x9147) pass the comparison. A notification (0x826B) would pass it as well, which is why it has
// a test of its own.
void CWzGLDebugOutputLog::AddMessage(const char* sourceName, const char* typeName, GLenum severity, GLsizei length,
                                     const char* message)
{
    // The values rise from high to low severity, but that of a notification lies below them all.
    if (m_minimumSeverity != GL_DEBUG_SEVERITY_NOTIFICATION &&
        (severity == GL_DEBUG_SEVERITY_NOTIFICATION || severity > m_minimumSeverity))
        return;

    // A negative length means that the message ends at its null character; otherwise the length
    // alone marks the end.
    const std::string text = length < 0 ? std::string(message) : std::string(message, length);
    m_pending.push_back(std::string(sourceName) + " : " + typeName + " : " +
                        NameOf(severity, kSeverities, "Wrong severity") + " : " + text);
    Flush();
}

void CWzGLDebugOutputLog::Flush()
{
    QFile file(m_filePath);
    // When the file cannot be opened the queue is kept, and the next accepted message or the
    // destructor tries again.
    if (m_pending.empty() || !file.open(QIODevice::Append | QIODevice::Text))
        return;
    for (const std::string& line : m_pending)
        file.write((line + '\n').c_str());
    m_pending.clear();
}

CWzGLImplCore_4_4::CWzGLImplCore_4_4(CWzGLPlatformContextImpl* platformContext, bool enableDebugOutput)
    : CWzGLImplCoreProfile(platformContext)
{
    if (enableDebugOutput)
        m_debugFunctions = QOpenGLContext::currentContext()->versionFunctions<QOpenGLFunctions_4_4_Core>();
    // The pointer is also null when the context cannot supply the 4.4 functions; the layer then
    // draws without logging.
    if (!m_debugFunctions)
        return;
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output has the driver call back on the calling thread, inside the GL call that
    // caused the message, so the log takes no lock.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    m_debugFunctions->glDebugMessageCallback(&DebugMessageCallback, &m_log);
}

CWzGLImplCore_4_4::~CWzGLImplCore_4_4()
{
    // Writing the file needs no GL, so it comes before the test that may skip the GL calls.
    m_log.Flush();
    if (!m_debugFunctions || !CanDeleteGLObjects())
        return;
    glDisable(GL_DEBUG_OUTPUT);
    glDisable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    m_debugFunctions->glDebugMessageCallback(nullptr, nullptr);
}

void CWzGLImplCore_4_4::SetLineWidth(float pixels)
{
    m_traits.lineWidth = pixels;
    SetupCurrentProgram();
}

void APIENTRY CWzGLImplCore_4_4::DebugMessageCallback(GLenum source, GLenum type, GLuint, GLenum severity,
                                                      GLsizei length, const GLchar* message, const void* userParam)
{
    if (auto* log = static_cast<CWzGLDebugOutputLog*>(const_cast<void*>(userParam)))
        log->AddMessage(GetDebugSourceName(source), GetDebugTypeName(type), severity, length, message);
}

const char* CWzGLImplCore_4_4::GetDebugSourceName(GLenum source)
{
    return NameOf(source, kSources, "Wrong type");
}

const char* CWzGLImplCore_4_4::GetDebugTypeName(GLenum type)
{
    return NameOf(type, kTypes, "Wrong type");
}
