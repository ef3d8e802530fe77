/// The GLSL 1.20 programs that run on top of fixed function. Each is built by its constructor.
#pragma once

#include "gl/api/programs/WzGLUniformGroups.h"

class CWzGLShaderProgramCompatibility : public CWzGLShaderProgramCommon
{
protected:
    /// Names of shader resources; a stage without one stays fixed function.
    struct Stages
    {
        const char* vertex = nullptr;
        const char* geometry = nullptr; ///< Reads triangles and writes a strip.
        const char* fragment = nullptr;
        int maxGeometryVertices = 0;
    };

    CWzGLShaderProgramCompatibility(CWzGLShaderManager* manager, WzGLShaderId id, const Stages& stages);
};

/// Turns each vertex's order value into its depth.
class CWzGLMultipleDrawOrderShader : public CWzGLShaderProgramCompatibility
{
public:
    explicit CWzGLMultipleDrawOrderShader(CWzGLShaderManager* manager);
    bool Setup(CWzGL* layer) override;

private:
    CWzGLDrawOrderUniform m_rule;
};

class CWzGLImageOptionsShader : public CWzGLShaderProgramCompatibility
{
public:
    explicit CWzGLImageOptionsShader(CWzGLShaderManager* manager);
    bool Setup(CWzGL* layer) override;

private:
    CWzGLImageUniforms m_image;
};

class CWzGLMonochromeImageOptionsShader : public CWzGLShaderProgramCompatibility
{
public:
    explicit CWzGLMonochromeImageOptionsShader(CWzGLShaderManager* manager);
    bool Setup(CWzGL* layer) override;

private:
    CWzGLImageUniforms m_image;
};

/// Lights triangles that have no normals, in their vertex colour, by the first two lights.
class CWzGLAutoNormalShader : public CWzGLShaderProgramCompatibility
{
public:
    explicit CWzGLAutoNormalShader(CWzGLShaderManager* manager);
    bool Setup(CWzGL* layer) override;

protected:
    CWzGLAutoNormalShader(CWzGLShaderManager* manager, WzGLShaderId id, const char* geometry);

private:
    const GLint m_globalAmbient = GetUniformLocation("globalAmbient");
};

class CWzGLAutoNormalShaderWithMaterial : public CWzGLAutoNormalShader
{
public:
    explicit CWzGLAutoNormalShaderWithMaterial(CWzGLShaderManager* manager);
    bool Setup(CWzGL* layer) override;

private:
    const GLint m_ambient = GetUniformLocation("ambientMaterial");
    const GLint m_diffuse = GetUniformLocation("diffuseMaterial");
    const GLint m_specular = GetUniformLocation("specularMaterial");
    const GLint m_shininess = GetUniformLocation("shininessCoeff");
};

class CWzGLGaussianBlurProgramCompatibility : public CWzGLShaderProgramCompatibility
{
public:
    explicit CWzGLGaussianBlurProgramCompatibility(CWzGLShaderManager* manager);
    void SetPass(bool horizontal, double width, double height);
    bool Setup(CWzGL* layer) override;

private:
    const GLint m_sampler = GetUniformLocation("textureSampler");
    const GLint m_pass = GetUniformLocation("pass");
    const GLint m_texelSize = GetUniformLocation("ps");
    bool m_isHorizontal = true;
    double m_width = 1.0;
    double m_height = 1.0;
};

class CWzGLAlphaBlitProgramCompatibility : public CWzGLShaderProgramCompatibility
{
public:
    explicit CWzGLAlphaBlitProgramCompatibility(CWzGLShaderManager* manager);
    void SetOpacity(float opacity) { m_opacity = opacity; }
    bool Setup(CWzGL* layer) override;

private:
    const GLint m_sampler = GetUniformLocation("textureSampler");
    const GLint m_opacityLocation = GetUniformLocation("opacity");
    float m_opacity = 1.0f;
};

/// Draws triangles in one colour, grown by a border where the driver has geometry shaders.
class CWzGLBorderedTrianglesProgramCompatibility : public CWzGLShaderProgramCompatibility
{
public:
    explicit CWzGLBorderedTrianglesProgramCompatibility(CWzGLShaderManager* manager);
    bool Setup(CWzGL* layer) override;

private:
    CWzGLBorderUniforms m_border;
};
