/// The core-profile programs that draw textures: raster images, and the steps that compose off-screen pictures.
#pragma once

#include "gl/api/programs/WzGLShaderProgramCommonCore.h"
#include "gl/api/programs/WzGLUniformGroups.h"

class CWzGLImageOptionsShaderCore : public CWzGLShaderProgramCommonCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::ImageCore;

    explicit CWzGLImageOptionsShaderCore(CWzGLShaderManagerCoreProfile* manager, WzGLShaderId id = kId)
        : CWzGLShaderProgramCommonCore(manager, id)
    {
    }

    bool Init() override;
    bool Setup(CWzGL* layer) override;

protected:
    void QueryUniformLocations() override;

    CWzGLImageUniforms m_image;
};

class CWzGLMonochromeImageOptionsShaderCore : public CWzGLImageOptionsShaderCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::MonochromeImageCore;

    explicit CWzGLMonochromeImageOptionsShaderCore(CWzGLShaderManagerCoreProfile* manager)
        : CWzGLImageOptionsShaderCore(manager, kId)
    {
    }

    bool Init() override;
    bool Setup(CWzGL* layer) override;
};

/// Copies a texture, with its alpha reduced to covered or not covered.
class CWzGLBufferCopyProgram : public CWzGLShaderProgramCommonCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::BufferCopyCore;

    explicit CWzGLBufferCopyProgram(CWzGLShaderManagerCoreProfile* manager) : CWzGLShaderProgramCommonCore(manager, kId)
    {
    }

    bool Init() override;
    bool Setup(CWzGL* layer) override;

protected:
    void QueryUniformLocations() override;

private:
    GLint m_sampler = -1;
};

/// Copies a texture with an opacity, onto vertices given in clip space.
class CWzGLAlphaBlitProgramCore : public CWzGLShaderProgramCommonCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::AlphaBlitCore;

    explicit CWzGLAlphaBlitProgramCore(CWzGLShaderManagerCoreProfile* manager)
        : CWzGLShaderProgramCommonCore(manager, kId)
    {
    }

    void SetOpacity(float opacity) { m_opacity = opacity; }
    bool Init() override;
    bool Setup(CWzGL* layer) override;

protected:
    void QueryUniformLocations() override;

private:
    GLint m_sampler = -1;
    GLint m_opacityLocation = -1;
    float m_opacity = 1.0f;
};

/// Blurs a texture along one axis, onto vertices given in clip space.
class CWzGLGaussianBlurProgramCore : public CWzGLShaderProgramCommonCore
{
public:
    static constexpr WzGLShaderId kId = WzGLShaderId::GaussianBlurCore;

    explicit CWzGLGaussianBlurProgramCore(CWzGLShaderManagerCoreProfile* manager)
        : CWzGLShaderProgramCommonCore(manager, kId)
    {
    }

    /// A value that is no CWzGLShaderManager::BlurDirection selects nothing.
    void SetDirection(int direction) { m_direction = direction; }
    bool Init() override;
    bool Setup(CWzGL* layer) override;

protected:
    void QueryUniformLocations() override;

private:
    GLint m_sampler = -1;
    CWzGLFragmentSwitch m_vertical;
    int m_direction = -1;
};
