/*
 * Compiles the lighting programs and feeds them. Setup copies ambient light, shininess and
 * material from the layer's traits, then calls UploadLights. Uniform values stay in a program
 * object between uses, so the light array is sent again just when the layer's map differs from the
 * last one sent, while the light count goes out with each upload call.
 */
#include "gl/api/programs/WzGLCoreLightPrograms.h"

#include "gl/api/WzGL.h"

#include <QVector3D>

#include <algorithm>

namespace
{

// The layout of uDirectionLights in core/Lights.glsl.
constexpr std::size_t kMaxLights = 6;
// Ambient, diffuse, specular, direction and half vector, in the order UploadLights writes them;
// the light at position 2 fills vectors 10 to 14.
constexpr std::size_t kVectorsPerLight = 5;

/// Halfway between the light and a viewer at infinity on +z.
CWzGLVector4 HalfVector(const CWzGLVector4& towardLight)
{
    // Halfway provided that the light's direction has unit length: (1, 0, 0) becomes (1, 0, 1) and
    // then about (0.71, 0, 0.71).
    const QVector3D half = QVector3D(towardLight[0], towardLight[1], towardLight[2] + 1.0f).normalized();
    return {half.x(), half.y(), half.z(), 0.0f};
}

} // namespace

bool CWzGLLightShader::BuildPerVertex(const std::string& interpolationQualifier)
{
    return Build({.vertex = "core/LightVertex.vert",
                  .fragment = "core/LightFragment.frag",
                  .definitions = "#define INTERPOLATION " + interpolationQualifier + '\n'});
}

void CWzGLLightShader::QueryUniformLocations()
{
    CWzGLShaderProgramCommonCore::QueryUniformLocations();
    m_globalAmbient.location = GetUniformLocation("uGlobalAmbient");
    m_shininess.location = GetUniformLocation("uShininessCoeff");
    m_hasMaterial.location = GetUniformLocation("uHasMaterial");
    m_ambientMaterial.location = GetUniformLocation("uAmbientMaterial");
    m_diffuseMaterial.location = GetUniformLocation("uDiffuseMaterial");
    m_specularMaterial.location = GetUniformLocation("uSpecularMaterial");
    m_lightCount.location = GetUniformLocation("uDirectionLightCount");
    m_lightsLocation = GetUniformLocation("uDirectionLights");
}

bool CWzGLLightShader::Setup(CWzGL* layer)
{
    CWzGLShaderProgramCommonCore::Setup(layer);
    const CWzGLTraits& traits = layer->GetTraits();
    SetUniform(m_globalAmbient, traits.globalAmbient);
    SetUniform(m_shininess, traits.shininess);
    SetUniform(m_hasMaterial, layer->IsColourMaterialDisabled());
    // With colour material on, these two are skipped and the program keeps its earlier values.
    if (layer->IsColourMaterialDisabled())
    {
        SetUniform(m_ambientMaterial, traits.materialAmbient);
        SetUniform(m_diffuseMaterial, traits.materialDiffuse);
    }
    SetUniform(m_specularMaterial, traits.materialSpecular);
    UploadLights(layer);
    return true;
}

void CWzGLLightShader::UploadLights(CWzGL* layer)
{
    const CWzGLLightMap& lights = *layer->GetLights();
    // An empty map leaves m_sentLights alone, as a count of 0 is enough; if the same lights
    // return, the array in the program still holds them.
    if (!lights.empty() && lights != m_sentLights)
    {
        std::array<CWzGLVector4, kMaxLights * kVectorsPerLight> vectors{};
        std::size_t used = 0;
        for (const auto& [index, light] : lights)
        {
            // Six lights of 5 vectors fill all 30 places, so a seventh ends the loop, and the
            // count below is held to 6.
            if (used == vectors.size())
                break;
            for (const CWzGLVector4& vector :
                 {light.ambient, light.diffuse, light.specular, light.direction, HalfVector(light.direction)})
                vectors[used++] = vector;
        }
        SetUniform(m_lightsLocation, vectors);
        m_sentLights = lights;
    }
    SetUniform(m_lightCount, int(std::min(lights.size(), kMaxLights)));
}
