/// Groups of uniforms that several programs share, most of them across the two profiles. Each is looked up once
/// after linking, and sent from the state of the layer and its draw context while the program is in use.
#pragma once

#include "gl/api/shaders/WzGLShaderProgramCommon.h"

/// The rule that turns order values into depths: offset, 1 / scale, front clip, back clip.
class CWzGLDrawOrderUniform
{
public:
    void Query(const CWzGLShaderProgramCommon& program, const char* ruleName, const char* liftName)
    {
        m_rule.location = program.GetUniformLocation(ruleName);
        m_lift.location = program.GetUniformLocation(liftName);
    }
    void Send(CWzGLShaderProgramCommon& program, const CWzGL& layer);

private:
    TWzGLCachedUniform<CWzGLVector4> m_rule;
    TWzGLCachedUniform<CWzGLVector4> m_lift; ///< CWzGLDrawOrder::lift.
};

/// Clip space to pixels and back, for geometry stages that work in pixels.
class CWzGLViewportUniforms
{
public:
    void Query(const CWzGLShaderProgramCommon& program);
    void Send(CWzGLShaderProgramCommon& program, const CWzGL& layer) const;

private:
    GLint m_matrix = -1;
    GLint m_inverse = -1;
};

/// The width and the colour of triangles that are grown for the blurred highlight.
class CWzGLBorderUniforms
{
public:
    void Query(const CWzGLShaderProgramCommon& program);
    void Send(CWzGLShaderProgramCommon& program, const CWzGL& layer) const;

private:
    CWzGLViewportUniforms m_viewport;
    GLint m_thickness = -1;
    GLint m_colour = -1;
};

/// The texture, the adjustments and the draw order of a raster image.
class CWzGLImageUniforms
{
public:
    void Query(const CWzGLShaderProgramCommon& program);
    void SendForColour(CWzGLShaderProgramCommon& program, CWzGL& layer) const;
    void SendForMonochrome(CWzGLShaderProgramCommon& program, CWzGL& layer) const;

private:
    void Send(CWzGLShaderProgramCommon& program, CWzGL& layer, float contrast) const;

    GLint m_sampler = -1;
    GLint m_useOrder = -1;
    GLint m_depth = -1;
    GLint m_lift = -1;
};
