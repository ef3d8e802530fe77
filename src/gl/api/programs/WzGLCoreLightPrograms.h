/// The core-profile programs that stand in for fixed-function lighting: two-sided, by directional lights.
#pragma once

#include "gl/api/programs/WzGLShaderProgramCommonCore.h"

// Setup, uniforms and light upload are shared here, and the subclasses choose the shaders. A
// uniform added here is therefore looked up in the programs of all of them.
class CWzGLLightShader : public CWzGLShaderProgramCommonCore
{
public:
    bool Setup(CWzGL* layer) override;
    bool NeedsNormalMatrix() const override { return true; }

protected:
    using CWzGLShaderProgramCommonCore::CWzGLShaderProgramCommonCore;

    void QueryUniformLocations() override;
    // Setup calls this last; an override also takes over sending the light count.
    virtual void UploadLights(CWzGL* layer);
    /// Builds the program that lights vertices; the qualifier says how their colours cross a face.
    bool BuildPerVertex(const std::string& interpolationQualifier);

private:
    TWzGLCachedUniform<CWzGLVector4> m_globalAmbient;
    TWzGLCachedUniform<float> m_shininess;
    TWzGLCachedUniform<bool> m_hasMaterial;
    TWzGLCachedUniform<CWzGLVector4> m_ambientMaterial;
    TWzGLCachedUniform<CWzGLVector4> m_diffuseMaterial;
    TWzGLCachedUniform<CWzGLVector4> m_specularMaterial;
    TWzGLCachedUniform<int> m_lightCount;
    GLint m_lightsLocation = -1;
    // The last non-empty map sent. It does for the light array what the cached uniforms do for
    // single values, as m_lightsLocation is a bare location.
    CWzGLLightMap m_sentLights;
};

class CWzGLGouraudShader : public CWzGLLightShader
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::GouraudCore;

    explicit CWzGLGouraudShader(CWzGLShaderManagerCoreProfile* manager) : CWzGLLightShader(manager, kId) {}
    // Without a qualifier GLSL interpolates smoothly, so vertex colours blend across a face.
    bool Init() override { return BuildPerVertex(""); }
};

class CWzGLFlatModeShader : public CWzGLLightShader
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::FlatModeCore;

    explicit CWzGLFlatModeShader(CWzGLShaderManagerCoreProfile* manager) : CWzGLLightShader(manager, kId) {}
    // GLSL's flat qualifier gives the whole face the colour of its provoking vertex.
    bool Init() override { return BuildPerVertex("flat"); }
};

class CWzGLPhongShader : public CWzGLLightShader
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::PhongCore;

    explicit CWzGLPhongShader(CWzGLShaderManagerCoreProfile* manager) : CWzGLLightShader(manager, kId) {}
    bool Init() override { return Build({.vertex = "core/PhongVertex.vert", .fragment = "core/PhongFragment.frag"}); }
};

/// Lights triangles that have no normals.
class CWzGLAutoNormalShaderCore : public CWzGLLightShader
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::AutoNormal;

    explicit CWzGLAutoNormalShaderCore(CWzGLShaderManagerCoreProfile* manager) : CWzGLLightShader(manager, kId) {}
    bool Init() override
    {
        // Positional, in the order of the Stages fields: vertex, geometry, fragment. A geometry
        // stage sees all three corners of a triangle at once, which a face normal needs.
        return Build({"core/AutoNormalVertex.vert", "core/AutoNormalGeometry.geom", "core/TwoSidedColorFragment.frag"});
    }
    // A geometry shader accepts one kind of input primitive, so lines and points cannot go through
    // this program.
    Primitives GetPrimitiveClass() const override { return Primitives::Triangles; }
};
