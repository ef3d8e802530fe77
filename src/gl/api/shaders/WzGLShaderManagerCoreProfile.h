#pragma once

#include "gl/api/WzGLTraits.h"
#include "gl/api/shaders/WzGLShaderManager.h"
#include "views/traits/WzGsLineTypeCache.h"

#include <array>
#include <map>
#include <memory>

class CWzGLImplCoreProfile;
class CWzGLShaderProgramCommonCore;
class QOpenGLFunctions_3_3_Core;
class QOpenGLFunctions_4_1_Core;

namespace WzGLCoreStuff
{
class CWzGLVertexArrayState;
}

/// The manager of the core-profile layer, where every draw runs a program. Besides the programs it keeps what they
/// share: the model and normal matrices, which travel as constant vertex attributes, and the stipple textures.
class WZRENDER_EXPORT CWzGLShaderManagerCoreProfile : public CWzGLShaderManager
{
public:
    explicit CWzGLShaderManagerCoreProfile(CWzGLImplCoreProfile* layer);
    ~CWzGLShaderManagerCoreProfile() override;

    /// Without this call each program is built when it is first used.
    void CreatePrograms() override;
    /// Makes the program in use the one that RestorePassProgram returns to.
    void RememberPassProgram() { m_passProgram = GetCurrentProgram(); }
    void RestorePassProgram(IWzGLDrawClient* drawContext) override;
    bool EnableDrawOrder(IWzGLDrawClient* drawContext) override;
    void DisableDrawOrder() override;
    /// Whether a program is in use that can draw this kind of primitive.
    bool IsModeCompatible(GLenum mode) const;

    bool Use2DOptimizedProgram(CWzGL* layer) { return Use(layer, WzGLShaderId::Optimized2DCore); }
    bool Use3DSimpleProgram(CWzGL* layer) { return Use(layer, WzGLShaderId::Simple3DCore); }
    bool UseFlatModeProgram(CWzGL* layer) { return Use(layer, WzGLShaderId::FlatModeCore); }
    bool UseGouraudProgram(CWzGL* layer) { return Use(layer, WzGLShaderId::GouraudCore); }
    bool UsePhongProgram(CWzGL* layer) { return Use(layer, WzGLShaderId::PhongCore); }
    bool UseBufferCopyProgram(CWzGL* layer) { return Use(layer, WzGLShaderId::BufferCopyCore); }
    bool UseTriangleHighlighter(CWzGL* layer) { return Use(layer, WzGLShaderId::TriangleHighlighterCore); }
    bool UseDashedLineHighlighter(CWzGL* layer) { return Use(layer, WzGLShaderId::DashedLineHighlighterCore); }
    /// Wide lines with flat ends.
    bool UseLineWeightLinesProgram(CWzGL* layer) { return Use(layer, WzGLShaderId::LineWeightLinesCore); }
    /// Wide lines with round caps.
    bool UseLineWeightSegmentsProgram(CWzGL* layer) { return Use(layer, WzGLShaderId::LineWeightSegmentsCore); }
    /// Round points.
    bool UseSizedPointsProgram(CWzGL* layer) { return Use(layer, WzGLShaderId::SizedPointsCore); }
    bool UseBorderedTrianglesProgram(CWzGL* layer) override { return Use(layer, WzGLShaderId::BorderedTriangles); }
    bool UseAlphaBlitProgram(CWzGL* layer) override { return Use(layer, WzGLShaderId::AlphaBlitCore); }
    bool UseImageProgram(IWzGLDrawClient*) override { return Use(GetLayer(), WzGLShaderId::ImageCore); }
    bool UseMonochromeImageProgram(IWzGLDrawClient*) override
    {
        return Use(GetLayer(), WzGLShaderId::MonochromeImageCore);
    }
    bool UseAutoNormalProgram(IWzGLDrawClient* drawContext) override;
    bool UseGaussianBlurProgram(CWzGL* layer, int direction, double width, double height) override;
    void SetAlphaBlitOpacity(float opacity) override;

    CWzGLShaderProgramCommon* CreateLineTypeProgram(const CWzLineTypeKey& key, std::string fragmentSource) override;
    CWzGLShaderProgramCommon* FindLineTypeProgram(const CWzLineTypeKey& key) const override;
    void ClearLineTypePrograms() override;

    // Matrices.
    void SetModelMatrix(const CWzGLMatrix4& matrix);
    /// Sends the normal matrix when the program in use needs it and it is out of date.
    void UpdateNormalMatrix();
    /// Sends both matrices again, for when others may have drawn since.
    void ReapplyMatrixAttributes(const WzGLCoreStuff::CWzGLVertexArrayState* vertexArray);

    // For the programs. A texture is made once for each pattern, and is left bound then.
    GLuint GetLinePatternTexture(std::uint16_t pattern);
    /// Takes the 128 bytes of a polygon stipple; 0 for null.
    GLuint GetPolygonPatternTexture(const std::uint8_t* pattern);
    CWzGLImplCoreProfile* GetCoreLayer() const;
    QOpenGLFunctions_3_3_Core* GetFunctions33() const;
    /// Null when the driver has no shader subroutines.
    QOpenGLFunctions_4_1_Core* GetFunctions41() const { return m_functions41; }
    int GetGLSLVersion() const { return m_glslVersion; }
    std::string GetVersionLine() const;

private:
    using ProgramPtr = std::unique_ptr<CWzGLShaderProgramCommonCore>;

    bool Use(CWzGL* layer, WzGLShaderId id);
    CWzGLShaderProgramCommonCore* GetProgram(WzGLShaderId id);
    CWzGLShaderProgramCommonCore* GetCurrentCoreProgram() const;
    void SendModelMatrix();
    void SendNormalMatrix();
    GLuint CreatePatternTexture(const std::uint8_t* bits, int width, int height);
    void LetGoOf(const CWzGLShaderProgramCommon* program);

    int m_glslVersion;
    QOpenGLFunctions_4_1_Core* m_functions41 = nullptr;                         ///< Owned by the Qt context.
    std::array<ProgramPtr, std::size_t(WzGLShaderId::LineTypeCore)> m_programs; ///< By shader id.
    std::map<CWzLineTypeKey, ProgramPtr> m_lineTypePrograms;
    CWzGLShaderProgramCommon* m_passProgram = nullptr;
    CWzGLMatrix4 m_modelMatrix = kGLIdentityMatrix;
    bool m_isNormalMatrixCurrent = false;
    std::map<CWzGLStippleMask, GLuint> m_polygonPatternTextures;
    std::map<std::uint16_t, GLuint> m_linePatternTextures;
};
