#pragma once

#include "gl/api/shaders/WzGLShaderProgramCommon.h"

#include <array>
#include <limits>

class CWzGLImplCoreProfile;
class CWzGLShaderManagerCoreProfile;

/// The base of the core-profile programs: builds one from shader resources, and keeps its projection current.
class CWzGLShaderProgramCommonCore : public CWzGLShaderProgramCommon
{
public:
    /// What the program can draw.
    enum class Primitives
    {
        Any = 0,
        Points = 1,
        Lines = 2,
        Triangles = 3
    };

    /// Compiles and links the program, and looks up its uniforms.
    virtual bool Init() = 0;
    virtual Primitives GetPrimitiveClass() const { return Primitives::Any; }
    /// True exactly for CWzGL2DOptimizedProgramCore and its subclasses.
    virtual bool SupportsDrawOrder() const { return false; }

    bool Setup(CWzGL* layer) override;
    void SetMatrix(int kind, const float* matrix) override;
    CWzGLShaderManagerCoreProfile* GetCoreManager() const;

protected:
    /// Names of shader resources.
    struct Stages
    {
        const char* vertex = nullptr;
        const char* geometry = nullptr;
        const char* fragment = nullptr;
        std::string definitions{}; ///< Put before each of them.
    };

    CWzGLShaderProgramCommonCore(CWzGLShaderManagerCoreProfile* manager, WzGLShaderId id);

    bool Build(const Stages& stages);
    /// With a fragment shader given as complete text.
    bool Build(const Stages& stages, const std::string& fragmentSource);
    /// Runs once the program is linked.
    virtual void QueryUniformLocations();
    bool HasSubroutines() const;
    CWzGLImplCoreProfile* GetCoreLayer() const;
    /// Puts the texture on the unit from which every sampler reads.
    void BindSampler(GLint sampler, GLuint texture);

private:
    std::string LoadStage(const char* name, const Stages& stages) const;

    std::uint64_t m_projectionStamp = std::numeric_limits<std::uint64_t>::max();
};

/// A choice between two paths of a fragment shader: two subroutines where the driver has them, else a flag.
/// GL forgets a chosen subroutine whenever a program is made current, so the choice is sent by every Setup.
class CWzGLFragmentSwitch
{
public:
    void Query(const CWzGLShaderProgramCommonCore& program, const char* flag, const char* offSubroutine,
               const char* onSubroutine);
    void Send(CWzGLShaderProgramCommonCore& program, bool on) const;

private:
    GLint m_flag = -1;
    std::array<GLuint, 2> m_subroutines{};
};

/// Draws in the vertex colours, unlit.
class CWzGL3DSimpleProgramCore : public CWzGLShaderProgramCommonCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::Simple3DCore;

    explicit CWzGL3DSimpleProgramCore(CWzGLShaderManagerCoreProfile* manager)
        : CWzGLShaderProgramCommonCore(manager, kId)
    {
    }
    bool Init() override { return Build({.vertex = "core/Vertex3D.vert", .fragment = "core/Color3DFragment.frag"}); }
};
