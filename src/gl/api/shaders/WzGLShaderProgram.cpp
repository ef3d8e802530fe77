/*
 * Carries a GL program object from creation through attaching and linking to use and deletion.
 * Shaders are attached first, then Link either makes the program usable or deletes it and leaves
 * the reason in the error text. The linked flag that Link sets gates Use and both location
 * queries.
 */
#include "gl/api/shaders/WzGLShaderProgram.h"

#include "gl/api/WzGL.h"

#include <array>
#include <fstream>
#include <utility>

namespace
{

constexpr const char* kNoGLSLError = "GLSL not supported\\n";
constexpr std::size_t kInfoLogSize = 2017;
constexpr std::size_t kMaxSourceLineLength = 199;

} // namespace

CWzGLShaderProgram::CWzGLShaderProgram(CWzGL* layer)
    : m_layer(layer), m_isGLSLSupported(CWzGLShader::IsGLSLSupported(*layer))
{
    if (m_isGLSLSupported)
        m_id = layer->glCreateProgram();
}

CWzGLShaderProgram::~CWzGLShaderProgram()
{
    if (m_id != 0 && m_layer->CanDeleteGLObjects())
        m_layer->glDeleteProgram(m_id);
}

bool CWzGLShaderProgram::AttachShader(const CWzGLShader& shader)
{
    if (!shader.IsCompiled())
    {
        m_errors = m_isGLSLSupported ? QString(m_errors + shader.GetTypeName() + "\n" + shader.GetLog() + "\n")
                                     : QString(kNoGLSLError);
        return false;
    }
    m_layer->glAttachShader(m_id, shader.GetId());
    // Remembered so that Link can detach it. GL keeps an attached shader alive until then, even if
    // its owner has already deleted it.
    m_attachedShaders.push_back(shader.GetId());
    return true;
}

bool CWzGLShaderProgram::AttachShaderSource(CWzGLShader::Type type, const std::string& source)
{
    CWzGLShader shader(type, m_layer);
    shader.Compile(source);
    return AttachShader(shader);
}

bool CWzGLShaderProgram::AttachShaderFile(CWzGLShader::Type type, const std::string& path)
{
    std::ifstream file(path);
    std::string source;
    // The length test sees the line read before: a line of 250 characters still adds its first
    // 199, and the loop then stops. A file that cannot be opened gives an empty source.
    for (std::string line; line.size() <= kMaxSourceLineLength && std::getline(file, line);)
        source += line.substr(0, kMaxSourceLineLength) + '\n';
    return AttachShaderSource(type, source);
}

bool CWzGLShaderProgram::Link()
{
    m_isLinked = false;
    if (!m_isGLSLSupported)
    {
        m_errors = kNoGLSLError;
        return false;
    }

    // Attribute bindings take effect at the next link, so this has to come before glLinkProgram.
    BindAttributeLocations();
    m_layer->glLinkProgram(m_id);
    for (const GLuint shader : std::exchange(m_attachedShaders, {}))
        m_layer->glDetachShader(m_id, shader);

    GLint status = GL_FALSE;
    m_layer->glGetProgramiv(m_id, GL_LINK_STATUS, &status);
    const QString log = ReadInfoLog();
    if (status == GL_FALSE)
    {
        m_errors = QString("Linking failed:\\n" + log);
        // The id becomes 0 along with the deletion, which keeps the destructor from deleting the
        // program a second time.
        m_layer->glDeleteProgram(std::exchange(m_id, 0));
        return false;
    }

    // Must be set before QueryLocations, because the location getters answer -1 while the program
    // does not count as linked.
    m_isLinked = true;
    if (!log.isEmpty())
        m_warnings = QString("Warning:\\n" + log);
    QueryLocations();
    return true;
}

QString CWzGLShaderProgram::ReadInfoLog() const
{
    std::array<char, kInfoLogSize> log{};
    m_layer->glGetProgramInfoLog(m_id, GLsizei(log.size()), nullptr, log.data());
    return QString::fromUtf8(log.data());
}

bool CWzGLShaderProgram::Use()
{
    if (m_isLinked)
        m_layer->glUseProgram(m_id);
    return m_isLinked;
}

void CWzGLShaderProgram::Release()
{
    if (m_isGLSLSupported)
        m_layer->glUseProgram(0);
}

GLint CWzGLShaderProgram::GetAttribLocation(const char* name) const
{
    return m_isLinked && name ? m_layer->glGetAttribLocation(m_id, name) : -1;
}

GLint CWzGLShaderProgram::GetUniformLocation(const char* name) const
{
    return m_isLinked && name ? m_layer->glGetUniformLocation(m_id, name) : -1;
}
