/*
 * Gives the managed programs a common set of attribute locations and looks up the attributes and
 * uniforms they share by name. Create attaches the shaders and links; the link calls back into
 * BindAttributeLocations before it and QueryLocations after it, both driven by the same attribute
 * table. Activate then makes the program current and records its id in the manager, after which
 * the SetUniform overloads can send values to it.
 */
#include "gl/api/shaders/WzGLShaderProgramCommon.h"

#include "gl/api/WzGL.h"
#include "gl/api/shaders/WzGLShaderManager.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

namespace
{

using Locations = CWzGLShaderProgramCommon::Locations;

// Ties a shader's attribute name to the location it is bound to and to the member that receives
// the location found after linking.
struct StandardAttribute
{
    const char* name;
    GLuint location;
    GLint Locations::*found;
};

// The matrices take one location for each column: modelMat fills 5 to 8 and normMat 9 to 11, which
// makes 12 the first free one. A new attribute here must not fall into those ranges.
constexpr StandardAttribute kStandardAttributes[] = {
    {"vPosition", kPositionAttribute, &Locations::position},
    {"vNormal", kNormalAttribute, &Locations::normal},
    {"vColor", kColourAttribute, &Locations::color},
    {"vOrderValue", kOrderValueAttribute, &Locations::orderValue},
    {"vTexCoord", kTexCoordAttribute, &Locations::texCoord},
    {"modelMat", CWzGLShaderProgramCommon::kModelMatrixLocation, &Locations::modelMatrix},
    {"normMat", CWzGLShaderProgramCommon::kNormalMatrixLocation, &Locations::normalMatrix},
};

constexpr std::pair<const char*, GLint Locations::*> kStandardUniforms[] = {
    {"projMat", &Locations::projectionMatrix},       {"pointSize", &Locations::pointSize},
    {"directionLightCount", &Locations::lightCount}, {"directionLights", &Locations::lights},
    {"useTexture", &Locations::useTexture},          {"texture", &Locations::texture},
    {"input_vector", &Locations::imageOptions},      {"back_color", &Locations::backColor},
    {"transparency", &Locations::transparency},      {"object_alpha", &Locations::objectAlpha},
    {"alpha_gate", &Locations::alphaGate},
};

} // namespace

CWzGLShaderProgramCommon::CWzGLShaderProgramCommon(CWzGLShaderManager* manager, WzGLShaderId id)
    : CWzGLShaderProgram(manager->GetLayer()), m_manager(manager), m_shaderId(id)
{
}

// The shader is returned even if it did not compile; the failure shows when it is attached.
std::shared_ptr<CWzGLShader> CWzGLShaderProgramCommon::CreateShader(CWzGL* layer, CWzGLShader::Type type,
                                                                    const std::string& source)
{
    auto shader = std::make_shared<CWzGLShader>(type, layer);
    shader->Compile(source);
    return shader;
}

bool CWzGLShaderProgramCommon::Create(const CWzGLShader* vertex, const CWzGLShader* geometry,
                                      const CWzGLShader* fragment)
{
    // A failed attachment skips the link and has already been reported to the manager. A failed
    // link leaves its text in m_errors until ReportToManager is called.
    return AttachShaders(vertex, geometry, fragment) && Link();
}

bool CWzGLShaderProgramCommon::CreateWithGeometry(const CWzGLShader* vertex, const CWzGLShader* geometry,
                                                  const CWzGLShader* fragment, GLenum inputType, GLenum outputType,
                                                  int maxVertices)
{
    if (!AttachShaders(vertex, geometry, fragment))
        return false;
    // GL reads these parameters at the next link, so they are set between attaching and linking.
    // In a core profile, or without the extension, the geometry shader has to declare its layout
    // itself.
    if (geometry && !m_layer->IsCoreProfile() && HasGeometryExtension())
    {
        QOpenGLExtraFunctions* functions = QOpenGLContext::currentContext()->extraFunctions();
        functions->glProgramParameteri(GetProgramId(), GL_GEOMETRY_INPUT_TYPE_EXT, GLint(inputType));
        functions->glProgramParameteri(GetProgramId(), GL_GEOMETRY_OUTPUT_TYPE_EXT, GLint(outputType));
        functions->glProgramParameteri(GetProgramId(), GL_GEOMETRY_VERTICES_OUT_EXT, maxVertices);
    }
    return Link();
}

bool CWzGLShaderProgramCommon::HasGeometryExtension()
{
    // Needs a current QOpenGLContext, since the pointer is used without a test.
    return QOpenGLContext::currentContext()->hasExtension("GL_EXT_geometry_shader4");
}

bool CWzGLShaderProgramCommon::AttachShaders(const CWzGLShader* vertex, const CWzGLShader* geometry,
                                             const CWzGLShader* fragment)
{
    for (const CWzGLShader* shader : {vertex, geometry, fragment})
    {
        if (shader && !AttachShader(*shader))
        {
            // The label is stored as well as reported, so GetErrors also names the program after a
            // failed attachment.
            m_errors = Labelled(m_errors);
            m_manager->AddError(qUtf8Printable(m_errors));
            return false;
        }
    }
    return true;
}

void CWzGLShaderProgramCommon::ReportToManager()
{
    if (!m_errors.isEmpty())
        m_manager->AddError(qUtf8Printable(Labelled(m_errors)));
    if (!GetWarnings().isEmpty())
        m_manager->AddWarning(qUtf8Printable(Labelled(GetWarnings())));
}

OdString CWzGLShaderProgramCommon::Labelled(const OdString& text) const
{
    return QString(CWzGLShaderManager::GetShaderName(m_shaderId) + ": " + text);
}

void CWzGLShaderProgramCommon::BindAttributeLocations()
{
    // GL accepts a binding for a name that the program does not use, so the whole table can be
    // bound for each program.
    for (const StandardAttribute& attribute : kStandardAttributes)
        m_layer->glBindAttribLocation(GetProgramId(), attribute.location, attribute.name);
}

void CWzGLShaderProgramCommon::QueryLocations()
{
    for (const StandardAttribute& attribute : kStandardAttributes)
        m_locations.*attribute.found = GetAttribLocation(attribute.name);
    for (const auto& [name, found] : kStandardUniforms)
        m_locations.*found = GetUniformLocation(name);
}

bool CWzGLShaderProgramCommon::Activate(CWzGL*)
{
    // The linetype programs share an id, so for them it does not tell whether this one is in use.
    const bool hasOwnId = m_shaderId != WzGLShaderId::LineTypeCore;
    // With two linetype programs A and B, the ids match while A is current, but the pointer does
    // not, so activating B goes on to Use.
    if (m_manager->GetCurrentShaderId() == m_shaderId && (hasOwnId || m_manager->GetCurrentProgram() == this))
        return true;

    if (!Use())
    {
        // Without this, the program that was current before would stay in use and draw in place of
        // the one asked for.
        m_manager->UseNoProgram();
        return false;
    }
    m_manager->SetCurrentShaderId(m_shaderId);
    return true;
}

void CWzGLShaderProgramCommon::SetMatrix(int kind, const float* matrix)
{
    // Other kinds are ignored here; a program that takes more matrices has to override this
    // method.
    if (kind == kProjectionMatrix)
        m_layer->glUniformMatrix4fv(m_locations.projectionMatrix, 1, GL_FALSE, matrix);
}

void CWzGLShaderProgramCommon::SetUniform(GLint location, int value)
{
    m_layer->glUniform1i(location, value);
}

void CWzGLShaderProgramCommon::SetUniform(GLint location, float value)
{
    m_layer->glUniform1f(location, value);
}

void CWzGLShaderProgramCommon::SetUniform(GLint location, float x, float y)
{
    m_layer->glUniform2f(location, x, y);
}

void CWzGLShaderProgramCommon::SetUniform(GLint location, float x, float y, float z)
{
    m_layer->glUniform3f(location, x, y, z);
}

void CWzGLShaderProgramCommon::SetUniform(GLint location, const CWzGLVector4& value)
{
    m_layer->glUniform4f(location, value[0], value[1], value[2], value[3]);
}

void CWzGLShaderProgramCommon::SetUniform(GLint location, std::span<const CWzGLVector4> values)
{
    // The test is needed because front() is undefined on an empty span. The count is in vectors,
    // not floats: three vectors send a count of 3 and twelve floats.
    if (!values.empty())
        m_layer->glUniform4fv(location, GLsizei(values.size()), values.front().data());
}

void CWzGLShaderProgramCommon::SetUniform(GLint location, const OdGeMatrix3d& matrix, bool transpose)
{
    // wzToGLOrder has already swapped rows and columns, so a requested transposition needs none
    // from GL, and the flag is inverted. Temporaries in this expression live until the call
    // returns, which keeps the pointer valid.
    m_layer->glUniformMatrix4fv(location, 1, !transpose, wzToFloatMatrix(wzToGLOrder(matrix).data()).data());
}

void CWzGLShaderProgramCommon::SetUniformMatrix2(GLint location, const std::array<float, 4>& matrix)
{
    // The floats are read column by column: {1, 2, 3, 4} gives the columns (1, 2) and (3, 4).
    m_layer->glUniformMatrix2fv(location, 1, GL_FALSE, matrix.data());
}
