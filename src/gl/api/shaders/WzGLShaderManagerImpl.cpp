/*
 * Creates a small set of GLSL programs and makes one of them current on request, with no program
 * as the normal state. CreatePrograms fills the pointers, and the Use methods hand the matching
 * one to SetCurrentProgram, which gets null while that program does not exist. Draw order runs
 * beside them as a flag plus a program of its own, and a locked program keeps it and the
 * normal-generating programs from taking over.
 */
#include "gl/api/shaders/WzGLShaderManagerImpl.h"

#include "gl/api/WzGL.h"
#include "gl/api/programs/WzGLCompatibilityPrograms.h"
#include "kernel/WzGLDriverInfo.h"

CWzGLShaderManagerImpl::CWzGLShaderManagerImpl(CWzGL* layer) : CWzGLShaderManager(layer) {}

CWzGLShaderManagerImpl::~CWzGLShaderManagerImpl() = default;

void CWzGLShaderManagerImpl::CreatePrograms()
{
    if (!GetLayer()->hasOpenGLFeature(QOpenGLFunctions::Shaders))
        return;

    // m_drawOrder stands for all six programs of this block, so a repeated call does not build
    // them again.
    if (!m_drawOrder)
    {
        m_drawOrder = std::make_unique<CWzGLMultipleDrawOrderShader>(this);
        m_monochromeImage = std::make_unique<CWzGLMonochromeImageOptionsShader>(this);
        m_image = std::make_unique<CWzGLImageOptionsShader>(this);
        m_borderedTriangles = std::make_unique<CWzGLBorderedTrianglesProgramCompatibility>(this);
        m_gaussianBlur = std::make_unique<CWzGLGaussianBlurProgramCompatibility>(this);
        m_alphaBlit = std::make_unique<CWzGLAlphaBlitProgramCompatibility>(this);
    }
    // Tested apart from the first group, because these two also need geometry shaders. Without
    // those, UseAutoNormalProgram hands on a null pointer.
    if (!m_autoNormal && CWzGLDriverInfo::isGeometryShaderSupported(kCompatibilityProfile))
    {
        m_autoNormal = std::make_unique<CWzGLAutoNormalShader>(this);
        m_autoNormalWithMaterial = std::make_unique<CWzGLAutoNormalShaderWithMaterial>(this);
    }
    WriteLog();
}

void CWzGLShaderManagerImpl::RestorePassProgram(IWzGLDrawClient*)
{
    UseNoProgram();
}

void CWzGLShaderManagerImpl::LockProgram(bool lock)
{
    CWzGLShaderManager::LockProgram(lock);
    // Locking ends draw order, and unlocking does not bring it back: EnableDrawOrder has to be
    // called again.
    if (lock)
        DisableDrawOrder();
}

bool CWzGLShaderManagerImpl::EnableDrawOrder(IWzGLDrawClient*)
{
    // The image program applies the order value by itself.
    if (GetCurrentShaderId() == WzGLShaderId::Image)
        return true;
    if (IsProgramLocked())
        return false;
    m_isDrawOrderEnabled = true;
    return SetCurrentProgram(GetLayer(), m_drawOrder.get());
}

void CWzGLShaderManagerImpl::DisableDrawOrder()
{
    m_isDrawOrderEnabled = false;
    // Another current program, such as the one for images, stays in use.
    if (GetCurrentShaderId() == WzGLShaderId::MultipleDrawOrder)
        UseNoProgram();
}

bool CWzGLShaderManagerImpl::UseImageProgram(IWzGLDrawClient*)
{
    return SetCurrentProgram(GetLayer(), m_image.get());
}

bool CWzGLShaderManagerImpl::UseMonochromeImageProgram(IWzGLDrawClient*)
{
    return SetCurrentProgram(GetLayer(), m_monochromeImage.get());
}

bool CWzGLShaderManagerImpl::UseAutoNormalProgram(IWzGLDrawClient*)
{
    const ProgramPtr& program = GetLayer()->IsColourMaterialDisabled() ? m_autoNormalWithMaterial : m_autoNormal;
    return !IsProgramLocked() && SetCurrentProgram(GetLayer(), program.get());
}

bool CWzGLShaderManagerImpl::UseBorderedTrianglesProgram(CWzGL* layer)
{
    return SetCurrentProgram(layer, m_borderedTriangles.get());
}

bool CWzGLShaderManagerImpl::UseGaussianBlurProgram(CWzGL* layer, int direction, double width, double height)
{
    if (m_gaussianBlur)
        m_gaussianBlur->SetPass(direction == kHorizontalBlur, width, height);
    return SetCurrentProgram(layer, m_gaussianBlur.get());
}

bool CWzGLShaderManagerImpl::UseAlphaBlitProgram(CWzGL* layer)
{
    return SetCurrentProgram(layer, m_alphaBlit.get());
}

void CWzGLShaderManagerImpl::SetAlphaBlitOpacity(float opacity)
{
    if (!m_alphaBlit)
        return;
    m_alphaBlit->SetOpacity(opacity);
    // Uniform calls reach the program in use, so Setup is repeated here only if this program is
    // current; otherwise the opacity is just handed to SetOpacity.
    if (GetCurrentProgram() == m_alphaBlit.get())
        m_alphaBlit->Setup(GetLayer());
}
