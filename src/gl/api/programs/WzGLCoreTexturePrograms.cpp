/*
 * Draws raster images and runs the copy, blend and blur steps of off-screen composition.
 * SetOpacity and SetDirection just store a value that Setup sends, so they must be called before
 * it. The image and buffer copy programs end with the base Setup, which refreshes the projection;
 * the blit and blur programs leave it out, as their vertices are already in clip space.
 */
#include "gl/api/programs/WzGLCoreTexturePrograms.h"

#include "gl/api/WzGL.h"
#include "gl/api/shaders/WzGLShaderManager.h"

bool CWzGLImageOptionsShaderCore::Init()
{
    return Build({.vertex = "core/ImageVertex.vert", .fragment = "core/ImageFragment.frag"});
}

void CWzGLImageOptionsShaderCore::QueryUniformLocations()
{
    CWzGLShaderProgramCommonCore::QueryUniformLocations();
    m_image.Query(*this);
}

bool CWzGLImageOptionsShaderCore::Setup(CWzGL* layer)
{
    m_image.SendForColour(*this, *layer);
    return CWzGLShaderProgramCommonCore::Setup(layer);
}

// The uniform lookup is inherited, so m_image is filled from this program as well.
bool CWzGLMonochromeImageOptionsShaderCore::Init()
{
    return Build({.vertex = "core/ImageVertex.vert", .fragment = "core/MonochromeImageFragment.frag"});
}

bool CWzGLMonochromeImageOptionsShaderCore::Setup(CWzGL* layer)
{
    m_image.SendForMonochrome(*this, *layer);
    // Goes past the parent's Setup, which would send the colour settings after the monochrome
    // ones.
    return CWzGLShaderProgramCommonCore::Setup(layer);
}

bool CWzGLBufferCopyProgram::Init()
{
    return Build({.vertex = "core/BufferCopyVertex.vert", .fragment = "core/BufferCopyFragment.frag"});
}

void CWzGLBufferCopyProgram::QueryUniformLocations()
{
    CWzGLShaderProgramCommonCore::QueryUniformLocations();
    m_sampler = GetUniformLocation("texture1");
}

bool CWzGLBufferCopyProgram::Setup(CWzGL* layer)
{
    // Makes unit 0 active so that a texture bound next lands where the sampler reads.
    layer->glActiveTexture(GL_TEXTURE0);
    SetUniform(m_sampler, 0);
    return CWzGLShaderProgramCommonCore::Setup(layer);
}

bool CWzGLAlphaBlitProgramCore::Init()
{
    return Build({.vertex = "core/AlphaBlitVertex.vert", .fragment = "core/AlphaBlitFragment.frag"});
}

void CWzGLAlphaBlitProgramCore::QueryUniformLocations()
{
    CWzGLShaderProgramCommonCore::QueryUniformLocations();
    m_sampler = GetUniformLocation("textureSampler");
    m_opacityLocation = GetUniformLocation("opacity");
}

bool CWzGLAlphaBlitProgramCore::Setup(CWzGL*)
{
    SetUniform(m_sampler, 0);
    SetUniform(m_opacityLocation, m_opacity);
    return true;
}

bool CWzGLGaussianBlurProgramCore::Init()
{
    // This test must agree with the one in CWzGLFragmentSwitch, which looks for the two
    // subroutines in the 410 shader and for the bVertical flag in the 330 one.
    return Build(
        {.vertex = "core/BlurVertex.vert",
         .fragment = HasSubroutines() ? "core/GaussianBlurFragment410.frag" : "core/GaussianBlurFragment330.frag"});
}

void CWzGLGaussianBlurProgramCore::QueryUniformLocations()
{
    CWzGLShaderProgramCommonCore::QueryUniformLocations();
    m_sampler = GetUniformLocation("textureSampler");
    m_vertical.Query(*this, "bVertical", "passHorizontal", "passVertical");
}

bool CWzGLGaussianBlurProgramCore::Setup(CWzGL*)
{
    SetUniform(m_sampler, 0);
    // The direction starts at -1; that or another unknown value leaves the choice unsent.
    if (m_direction == CWzGLShaderManager::kHorizontalBlur || m_direction == CWzGLShaderManager::kVerticalBlur)
        m_vertical.Send(*this, m_direction == CWzGLShaderManager::kVerticalBlur);
    return true;
}
