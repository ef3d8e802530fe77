#pragma once

#include "gl/api/shaders/WzGLShaderManager.h"

#include <memory>

class CWzGLAlphaBlitProgramCompatibility;
class CWzGLGaussianBlurProgramCompatibility;

/// The manager of the fixed-function layers, which use a program only for what fixed function cannot do.
/// Without GLSL there are no programs; without geometry shaders, none that generates normals.
class WZRENDER_EXPORT CWzGLShaderManagerImpl : public CWzGLShaderManager
{
public:
    explicit CWzGLShaderManagerImpl(CWzGL* layer);
    ~CWzGLShaderManagerImpl() override;

    void CreatePrograms() override;
    void RestorePassProgram(IWzGLDrawClient* drawContext) override;
    void LockProgram(bool lock) override;
    bool EnableDrawOrder(IWzGLDrawClient* drawContext) override;
    void DisableDrawOrder() override;

    bool UseImageProgram(IWzGLDrawClient* drawContext) override;
    bool UseMonochromeImageProgram(IWzGLDrawClient* drawContext) override;
    bool UseAutoNormalProgram(IWzGLDrawClient* drawContext) override;
    bool UseBorderedTrianglesProgram(CWzGL* layer) override;
    bool UseGaussianBlurProgram(CWzGL* layer, int direction, double width, double height) override;
    bool UseAlphaBlitProgram(CWzGL* layer) override;
    void SetAlphaBlitOpacity(float opacity) override;

private:
    using ProgramPtr = std::unique_ptr<CWzGLShaderProgramCommon>;

    ProgramPtr m_drawOrder;
    ProgramPtr m_monochromeImage;
    ProgramPtr m_image;
    ProgramPtr m_borderedTriangles;
    std::unique_ptr<CWzGLGaussianBlurProgramCompatibility> m_gaussianBlur;
    std::unique_ptr<CWzGLAlphaBlitProgramCompatibility> m_alphaBlit;
    ProgramPtr m_autoNormal;
    ProgramPtr m_autoNormalWithMaterial;
};
