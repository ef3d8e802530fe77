/*
 * Compiles single stages of a GLSL program and loads shader text from the Qt resources. The
 * constructor creates the GL object if the driver supports GLSL for the layer's profile. An id of
 * 0 means that there is no object, and Compile and the destructor then make no GL calls.
 */
#include "gl/api/shaders/WzGLShader.h"

#include "gl/api/WzGL.h"
#include "kernel/WzGLDriverInfo.h"

#include <QDebug>
#include <QFile>

#include <array>
#include <utility>

namespace
{

struct Stage
{
    GLenum target;
    const char* name;
};

/// By CWzGLShader::Type.
constexpr std::array<Stage, 3> kStages{{{GL_VERTEX_SHADER, "VertexShader"},
                                        {GL_FRAGMENT_SHADER, "FragmentShader"},
                                        {GL_GEOMETRY_SHADER, "GeometryShader"}}};

} // namespace

CWzGLShader::CWzGLShader(Type type, CWzGL* layer) : m_layer(layer), m_type(type)
{
    if (!IsGLSLSupported(*layer))
        m_log = "Shaders isn't enabled\\n";
    else if (type < kStages.size())
        m_id = layer->glCreateShader(kStages[type].target);
}

CWzGLShader::~CWzGLShader()
{
    if (m_id != 0)
        m_layer->glDeleteShader(m_id);
}

bool CWzGLShader::Compile(const std::string& source)
{
    // There is no object if GLSL is unsupported or an earlier compilation failed; m_isCompiled is
    // false in both cases.
    if (m_id == 0)
        return m_isCompiled;

    const char* text = source.c_str();
    m_layer->glShaderSource(m_id, 1, &text, nullptr);
    m_layer->glCompileShader(m_id);
    GLint status = GL_FALSE;
    m_layer->glGetShaderiv(m_id, GL_COMPILE_STATUS, &status);
    m_isCompiled = status != GL_FALSE;
    if (!m_isCompiled)
    {
        std::array<char, 1024> message{};
        m_layer->glGetShaderInfoLog(m_id, GLsizei(message.size()), nullptr, message.data());
        qWarning().noquote() << GetTypeName().toQString() << "does not compile:" << message.data();
        // Clearing the id together with the deletion keeps the destructor from deleting the object
        // a second time.
        m_layer->glDeleteShader(std::exchange(m_id, 0));
    }
    return m_isCompiled;
}

OdString CWzGLShader::GetTypeName() const
{
    return m_type < kStages.size() ? kStages[m_type].name : "UnknownShaderType";
}

std::string CWzGLShader::LoadSource(const QString& name)
{
    QFile file(QStringLiteral(":/wzrender/glsl/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};

    std::string source;
    while (!file.atEnd())
    {
        const QByteArray line = file.readLine();
        // The name is the text between the first two quotes, and nested includes are expanded by
        // the recursion. A file that cannot be opened adds nothing and reports nothing. readLine
        // keeps the line break, so other lines are appended unchanged.
        source +=
            line.startsWith("#include") ? LoadSource(QString::fromLatin1(line).section('"', 1, 1)) : line.toStdString();
    }
    return source;
}

bool CWzGLShader::IsGLSLSupported(const CWzGL& layer)
{
    return CWzGLDriverInfo::isGLSLSupported(layer.IsCoreProfile() ? kCoreProfile : kCompatibilityProfile);
}
