#pragma once

#include "common/WzExport.h"
#include "gl/api/shaders/WzGLShaderId.h"
#include "sdk/rx/OdString.h"

#include <string>
#include <vector>

class CWzGL;
class CWzGLShaderProgramCommon;
class IWzGLDrawClient;
struct CWzLineTypeKey;

/// Owns the GLSL programs of one layer and switches between them. Every Use operation answers false, and leaves no
/// program in use, when the program could not be built. Build problems are collected for the shader log.
class WZRENDER_EXPORT CWzGLShaderManager
{
public:
    enum BlurDirection
    {
        kHorizontalBlur = 0,
        kVerticalBlur = 1
    };

    virtual ~CWzGLShaderManager() = default;

    /// Builds every program of the profile and writes the shader log.
    virtual void CreatePrograms() = 0;
    CWzGL* GetLayer() const { return m_layer; }

    // The program in use.
    /// Null when there is none.
    CWzGLShaderProgramCommon* GetCurrentProgram() const { return m_currentProgram; }
    /// Also makes a program that is already in use read the layer's state again.
    bool SetCurrentProgram(CWzGL* layer, CWzGLShaderProgramCommon* program);
    WzGLShaderId GetCurrentShaderId() const { return m_currentShaderId; }
    void SetCurrentShaderId(WzGLShaderId id) { m_currentShaderId = id; }
    virtual void UseNoProgram();
    /// Returns to what the pass draws plain geometry with, without draw order.
    virtual void RestorePassProgram(IWzGLDrawClient* drawContext) = 0;
    /// Held while a raster image is drawn: draw order and generated normals are refused, so its program stays.
    virtual void LockProgram(bool lock) { m_isProgramLocked = lock; }
    virtual bool IsProgramLocked() const { return m_isProgramLocked; }

    // Per-vertex draw order.
    virtual bool EnableDrawOrder(IWzGLDrawClient* drawContext) = 0;
    virtual void DisableDrawOrder() = 0;
    bool IsDrawOrderEnabled() const { return m_isDrawOrderEnabled; }

    // The programs of both profiles.
    virtual bool UseImageProgram(IWzGLDrawClient* drawContext) = 0;
    virtual bool UseMonochromeImageProgram(IWzGLDrawClient* drawContext) = 0;
    /// Lights triangles that have no normals.
    virtual bool UseAutoNormalProgram(IWzGLDrawClient* drawContext) = 0;
    virtual bool UseBorderedTrianglesProgram(CWzGL* layer) = 0;
    /// One pass over an image of the given size in pixels.
    virtual bool UseGaussianBlurProgram(CWzGL* layer, int direction, double width, double height) = 0;
    virtual bool UseAlphaBlitProgram(CWzGL* layer) = 0;
    /// From 0 to 1; may be set before or after the program is chosen.
    virtual void SetAlphaBlitOpacity(float opacity) = 0;

    // Programs generated for linetypes, which only the core profile has.
    virtual CWzGLShaderProgramCommon* CreateLineTypeProgram(const CWzLineTypeKey& key, std::string fragmentSource)
    {
        return nullptr;
    }
    virtual CWzGLShaderProgramCommon* FindLineTypeProgram(const CWzLineTypeKey& key) const { return nullptr; }
    virtual void ClearLineTypePrograms() {}

    // The shader log.
    void AddError(const char* text) { m_errors.emplace_back(text); }
    void AddWarning(const char* text) { m_warnings.emplace_back(text); }
    const std::vector<std::string>& GetErrors() const { return m_errors; }
    static OdString GetShaderName(WzGLShaderId id);
    /// Writes nothing unless the kernel's diagnostics option asks for it.
    void WriteLog() const;

protected:
    explicit CWzGLShaderManager(CWzGL* layer) : m_layer(layer) {}

    bool m_isDrawOrderEnabled = false;

private:
    Q_DISABLE_COPY_MOVE(CWzGLShaderManager)

    CWzGL* const m_layer;
    CWzGLShaderProgramCommon* m_currentProgram = nullptr;
    WzGLShaderId m_currentShaderId = WzGLShaderId::NoShader;
    bool m_isProgramLocked = false;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_warnings;
};
