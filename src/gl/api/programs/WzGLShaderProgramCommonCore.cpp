/*
 * Turns shader resources into a linked program and keeps its projection and shader switches up to
 * date. A subclass's Init calls Build, which links and then runs the virtual
 * QueryUniformLocations, so overrides must call their base to keep the inherited lookups. Setup
 * later uploads the projection if the layer's serial has changed since SetMatrix last recorded it.
 */
#include "gl/api/programs/WzGLShaderProgramCommonCore.h"

#include "gl/api/layers/WzGLImplCoreProfile.h"
#include "gl/api/shaders/WzGLShaderManagerCoreProfile.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLFunctions_4_1_Core>

CWzGLShaderProgramCommonCore::CWzGLShaderProgramCommonCore(CWzGLShaderManagerCoreProfile* manager, WzGLShaderId id)
    : CWzGLShaderProgramCommon(manager, id)
{
}

CWzGLShaderManagerCoreProfile* CWzGLShaderProgramCommonCore::GetCoreManager() const
{
    return static_cast<CWzGLShaderManagerCoreProfile*>(m_manager);
}

CWzGLImplCoreProfile* CWzGLShaderProgramCommonCore::GetCoreLayer() const
{
    // Unchecked, so these programs must be given a core-profile layer.
    return static_cast<CWzGLImplCoreProfile*>(m_layer);
}

bool CWzGLShaderProgramCommonCore::HasSubroutines() const
{
    return GetCoreManager()->GetFunctions41() != nullptr;
}

std::string CWzGLShaderProgramCommonCore::LoadStage(const char* name, const Stages& stages) const
{
    // GLSL wants the version line ahead of all other code, so the resources must not carry their
    // own. Definitions need a closing newline, or the first line of the source would join them.
    return GetCoreManager()->GetVersionLine() + stages.definitions + CWzGLShader::LoadSource(name);
}

bool CWzGLShaderProgramCommonCore::Build(const Stages& stages)
{
    return Build(stages, LoadStage(stages.fragment, stages));
}

// The fragment text is compiled as it stands: it needs its own version line, and the definitions
// reach just the other stages.
bool CWzGLShaderProgramCommonCore::Build(const Stages& stages, const std::string& fragmentSource)
{
    const auto fragment = CreateShader(m_layer, CWzGLShader::kFragment, fragmentSource);
    const auto geometry =
        stages.geometry ? CreateShader(m_layer, CWzGLShader::kGeometry, LoadStage(stages.geometry, stages)) : nullptr;
    const auto vertex = CreateShader(m_layer, CWzGLShader::kVertex, LoadStage(stages.vertex, stages));
    if (!Create(vertex.get(), geometry.get(), fragment.get()))
        return false;
    QueryUniformLocations();
    return true;
}

void CWzGLShaderProgramCommonCore::QueryUniformLocations()
{
    constexpr GLuint kProjectionBlockBinding = 1;
    QOpenGLFunctions_3_3_Core* functions = GetCoreManager()->GetFunctions33();
    const GLuint block = functions->glGetUniformBlockIndex(GetProgramId(), "ProjectionMatrixBlock");
    // A program without the block yields GL_INVALID_INDEX, which is no valid argument for the
    // binding call.
    if (block != GL_INVALID_INDEX)
        functions->glUniformBlockBinding(GetProgramId(), block, kProjectionBlockBinding);
}

bool CWzGLShaderProgramCommonCore::Setup(CWzGL*)
{
    // The stamp starts at the largest 64-bit value, so that the first Setup uploads.
    if (m_projectionStamp != GetCoreLayer()->GetProjectionSerial())
        SetMatrix(kProjectionMatrix, GetCoreLayer()->GetProjectionMatrix());
    return true;
}

void CWzGLShaderProgramCommonCore::SetMatrix(int kind, const float* matrix)
{
    // Records the current serial whatever matrix is passed, so a projection given here must be the
    // layer's current one; Setup will not replace it until the serial changes.
    if (kind == kProjectionMatrix)
        m_projectionStamp = GetCoreLayer()->GetProjectionSerial();
    CWzGLShaderProgramCommon::SetMatrix(kind, matrix);
}

void CWzGLShaderProgramCommonCore::BindSampler(GLint sampler, GLuint texture)
{
    SetUniform(sampler, 0);
    // A texture is bound to the active unit, so unit 0 is selected first.
    m_layer->glActiveTexture(GL_TEXTURE0);
    m_layer->BindTexture2D(texture);
}

void CWzGLFragmentSwitch::Query(const CWzGLShaderProgramCommonCore& program, const char* flag,
                                const char* offSubroutine, const char* onSubroutine)
{
    if (QOpenGLFunctions_4_1_Core* functions = program.GetCoreManager()->GetFunctions41())
    {
        // Off comes first and on second, so that Send can use its bool as the index.
        m_subroutines = {functions->glGetSubroutineIndex(program.GetProgramId(), GL_FRAGMENT_SHADER, offSubroutine),
                         functions->glGetSubroutineIndex(program.GetProgramId(), GL_FRAGMENT_SHADER, onSubroutine)};
    }
    else
    {
        m_flag = program.GetUniformLocation(flag);
    }
}

void CWzGLFragmentSwitch::Send(CWzGLShaderProgramCommonCore& program, bool on) const
{
    // GL applies this to the current program and requires the count to equal the stage's active
    // subroutine uniform locations, so a fragment shader can hold one such switch.
    if (QOpenGLFunctions_4_1_Core* functions = program.GetCoreManager()->GetFunctions41())
        functions->glUniformSubroutinesuiv(GL_FRAGMENT_SHADER, 1, &m_subroutines[on]);
    else
        program.SetUniform(m_flag, on);
}
