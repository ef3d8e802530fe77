/*
 * Builds the shader programs that work beside OpenGL's fixed function and feeds them their
 * uniforms. The shared base constructor compiles the stages that have a name and makes the program
 * from them, and the derived classes then look up their uniform locations. Setup copies the
 * layer's current state into those uniforms, or, for the blur and the alpha blit, values stored
 * earlier by SetPass and SetOpacity, so those setters have to run before the Setup that should use
 * them.
 */
#include "gl/api/programs/WzGLCompatibilityPrograms.h"

#include "gl/api/WzGL.h"
#include "kernel/WzGLDriverInfo.h"

#include <array>

namespace
{

// GLSL wants the version ahead of all other code, so this is put in front of the loaded source,
// and the shader resources must not bring a version line of their own.
constexpr const char* kVersionLine = "#version 120\n";
constexpr int kTriangleVertices = 3;
// The most vertices the geometry stage may emit for one triangle; a single strip of six makes four
// triangles.
constexpr int kGrownTriangleVertices = 6;

/// Drivers without the geometry extension take a GLSL 1.50 stage beside the 1.20 ones.
std::string GeometryHeading()
{
    // The extension adds geometry shaders to GLSL 1.20, so with it all stages share one version.
    // Without it the stage needs 1.50, where geometry shaders are part of the language, and the
    // compatibility profile keeps the fixed function built-ins available.
    if (CWzGLShaderProgramCommon::HasGeometryExtension())
        return std::string(kVersionLine) + "#extension GL_EXT_geometry_shader4 : enable" + '\n';
    return "#version 150 compatibility\n";
}

} // namespace

// The program has to be complete when this returns: derived classes fetch uniform locations in
// their member initializers, which run straight after it and before their own constructor bodies.
CWzGLShaderProgramCompatibility::CWzGLShaderProgramCompatibility(CWzGLShaderManager* manager, WzGLShaderId id,
                                                                 const Stages& stages)
    : CWzGLShaderProgramCommon(manager, id)
{
    const auto compile = [this](CWzGLShader::Type type, const std::string& heading, const char* name) {
        // A null name gives a null shader and loads nothing, which is how a stage is left to fixed
        // function.
        return name ? CreateShader(m_layer, type, heading + CWzGLShader::LoadSource(name)) : nullptr;
    };
    const auto vertex = compile(CWzGLShader::kVertex, kVersionLine, stages.vertex);
    const auto geometry = compile(CWzGLShader::kGeometry, GeometryHeading(), stages.geometry);
    const auto fragment = compile(CWzGLShader::kFragment, kVersionLine, stages.fragment);
    CreateWithGeometry(vertex.get(), geometry.get(), fragment.get(), GL_TRIANGLES, GL_TRIANGLE_STRIP,
                       stages.maxGeometryVertices);
}

CWzGLMultipleDrawOrderShader::CWzGLMultipleDrawOrderShader(CWzGLShaderManager* manager)
    : CWzGLShaderProgramCompatibility(manager, WzGLShaderId::MultipleDrawOrder, {.vertex = "compat/DrawOrder.vert"})
{
    m_rule.Query(*this, "params", "lift");
}

bool CWzGLMultipleDrawOrderShader::Setup(CWzGL* layer)
{
    m_rule.Send(*this, *layer);
    return true;
}

CWzGLImageOptionsShader::CWzGLImageOptionsShader(CWzGLShaderManager* manager)
    : CWzGLShaderProgramCompatibility(manager, WzGLShaderId::Image,
                                      {.vertex = "compat/Image.vert", .fragment = "compat/Image.frag"})
{
    m_image.Query(*this);
}

bool CWzGLImageOptionsShader::Setup(CWzGL* layer)
{
    m_image.SendForColour(*this, *layer);
    return true;
}

CWzGLMonochromeImageOptionsShader::CWzGLMonochromeImageOptionsShader(CWzGLShaderManager* manager)
    : CWzGLShaderProgramCompatibility(manager, WzGLShaderId::MonochromeImage,
                                      {.vertex = "compat/Image.vert", .fragment = "compat/MonochromeImage.frag"})
{
    m_image.Query(*this);
}

bool CWzGLMonochromeImageOptionsShader::Setup(CWzGL* layer)
{
    m_image.SendForMonochrome(*this, *layer);
    return true;
}

CWzGLAutoNormalShader::CWzGLAutoNormalShader(CWzGLShaderManager* manager)
    : CWzGLAutoNormalShader(manager, WzGLShaderId::AutoNormal, "compat/AutoNormal.geom")
{
}

// The stages are given by position here, so their order must follow the fields of Stages. The
// limit of three vertices lets the geometry stage emit one triangle for each it reads.
CWzGLAutoNormalShader::CWzGLAutoNormalShader(CWzGLShaderManager* manager, WzGLShaderId id, const char* geometry)
    : CWzGLShaderProgramCompatibility(manager, id,
                                      {"compat/PassThrough.vert", geometry, "compat/Color.frag", kTriangleVertices})
{
}

// Packs the lights into one array of vectors, four to a light in the order ambient, diffuse,
// specular, direction, which the geometry stage has to read in the same order. One light fills 4
// vectors and gives a count of 1; a third light is left out, since two already fill all 8.
bool CWzGLAutoNormalShader::Setup(CWzGL* layer)
{
    constexpr std::size_t kMaxLights = 2;
    constexpr std::size_t kVectorsPerLight = 4;

    std::array<CWzGLVector4, kMaxLights * kVectorsPerLight> vectors;
    std::size_t used = 0;
    for (const auto& [index, light] : *layer->GetLights())
    {
        // The count grows by four at a time, so it meets the size of 8 exactly and the inner loop
        // cannot run past the array.
        if (used == vectors.size())
            break;
        for (const CWzGLVector4& vector : {light.ambient, light.diffuse, light.specular, light.direction})
            vectors[used++] = vector;
    }
    SetUniform(GetLocations().lightCount, int(used / kVectorsPerLight));
    // Only the filled part is sent; the vectors beyond it were never given a value.
    SetUniform(GetLocations().lights, std::span(vectors).first(used));
    SetUniform(m_globalAmbient, layer->GetTraits().globalAmbient);

    // Without this, back faces would get the front colour. The other programs colour both sides alike.
    layer->Enable(GL_VERTEX_PROGRAM_TWO_SIDE);
    return true;
}

CWzGLAutoNormalShaderWithMaterial::CWzGLAutoNormalShaderWithMaterial(CWzGLShaderManager* manager)
    : CWzGLAutoNormalShader(manager, WzGLShaderId::AutoNormalWithMaterial, "compat/AutoNormalWithMaterial.geom")
{
}

// Adds the material to what the base class sends; the lights, the global ambient and two-sided
// colouring still come from the base Setup.
bool CWzGLAutoNormalShaderWithMaterial::Setup(CWzGL* layer)
{
    const CWzGLTraits& traits = layer->GetTraits();
    SetUniform(m_ambient, traits.materialAmbient);
    SetUniform(m_diffuse, traits.materialDiffuse);
    SetUniform(m_specular, traits.materialSpecular);
    SetUniform(m_shininess, traits.shininess);
    return CWzGLAutoNormalShader::Setup(layer);
}

CWzGLGaussianBlurProgramCompatibility::CWzGLGaussianBlurProgramCompatibility(CWzGLShaderManager* manager)
    : CWzGLShaderProgramCompatibility(manager, WzGLShaderId::GaussianBlur,
                                      {.vertex = "compat/Screen.vert", .fragment = "compat/GaussianBlur.frag"})
{
}

void CWzGLGaussianBlurProgramCompatibility::SetPass(bool horizontal, double width, double height)
{
    m_isHorizontal = horizontal;
    m_width = width;
    m_height = height;
}

bool CWzGLGaussianBlurProgramCompatibility::Setup(CWzGL*)
{
    SetUniform(m_sampler, 0);
    SetUniform(m_pass, m_isHorizontal);
    // The size of one texel in texture coordinates: a target of 800 by 500 gives 0.00125 and
    // 0.002. Neither size may be zero.
    SetUniform(m_texelSize, float(1.0 / m_width), float(1.0 / m_height));
    return true;
}

CWzGLAlphaBlitProgramCompatibility::CWzGLAlphaBlitProgramCompatibility(CWzGLShaderManager* manager)
    : CWzGLShaderProgramCompatibility(manager, WzGLShaderId::AlphaBlit,
                                      {.vertex = "compat/Screen.vert", .fragment = "compat/AlphaBlit.frag"})
{
}

bool CWzGLAlphaBlitProgramCompatibility::Setup(CWzGL*)
{
    SetUniform(m_sampler, 0);
    SetUniform(m_opacityLocation, m_opacity);
    return true;
}

// Without geometry shaders the stage's name is null, so the triangles keep their own size but
// still get the single colour from the fragment stage.
CWzGLBorderedTrianglesProgramCompatibility::CWzGLBorderedTrianglesProgramCompatibility(CWzGLShaderManager* manager)
    : CWzGLShaderProgramCompatibility(manager, WzGLShaderId::BorderedTriangles,
                                      {"compat/Transform.vert",
                                       CWzGLDriverInfo::isGeometryShaderSupported(kCompatibilityProfile)
                                           ? "compat/BorderedTriangles.geom"
                                           : nullptr,
                                       "compat/OverrideColor.frag", kGrownTriangleVertices})
{
    m_border.Query(*this);
}

bool CWzGLBorderedTrianglesProgramCompatibility::Setup(CWzGL* layer)
{
    m_border.Send(*this, *layer);
    return true;
}
