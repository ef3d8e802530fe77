/*
 * Switches a layer from one shader program to another, names programs and writes the collected
 * build messages to a file. A switch tells the old program which one follows, activates the new
 * one and then lets it set itself up from the layer. If there is no new program or it cannot be
 * activated, the manager falls back to having none.
 */
#include "gl/api/shaders/WzGLShaderManager.h"

#include "gl/api/WzGL.h"
#include "gl/api/shaders/WzGLShaderProgramCommon.h"
#include "kernel/WzSystemServices.h"

#include <QFile>

#include <algorithm>

namespace
{

using enum WzGLShaderId;

constexpr std::pair<WzGLShaderId, const char*> kShaderNames[] = {
    {StandardDrawOrder, "StandardDrawOrderShader"},
    {MonochromeImage, "MonochromeImageOptionsShader"},
    {Image, "ImageOptionsShader"},
    {MultipleDrawOrder, "MultipleDrawOrderShader"},
    {MultipleThickness, "MultipleThicknessShader"},
    {AutoNormal, "AutoNormalShader"},
    {AutoNormalWithMaterial, "AutoNormalShaderWithMaterial"},
    {GaussianBlur, "GaussianBlurProgramCompatibility"},
    {AlphaBlit, "AlphaBlitProgramCompatibility"},
    {Optimized2DCore, "S2DOptimisedProgramCore"},
    {Simple3DCore, "S3dSimpleProgramCore"},
    {SizedPointsCore, "SizedPointsProgramCore"},
    {LineWeightSegmentsCore, "LineweightSegmentsProgramCore"},
    {BorderedTriangles, "BorderedTrianglesProgramCore"},
    {TriangleHighlighterCore, "TriangleHighlighterPorgramCore"},
    {DashedLineHighlighterCore, "LineNegativeHighlighterProgramCore"},
    {GaussianBlurCore, "GaussianBlurProgramCore"},
    {AlphaBlitCore, "AlphaBlitProgramCore"},
    {ImageCore, "ImageOptionsShaderCore"},
    {MonochromeImageCore, "MonochromeImageOptionsShader"},
    {GouraudCore, "GouraudModeShader"},
    {FlatModeCore, "FlatModeShader"},
    {BufferCopyCore, "BufferCopyShader"},
    {PhongCore, "PhongShader"},
};

} // namespace

bool CWzGLShaderManager::SetCurrentProgram(CWzGL* layer, CWzGLShaderProgramCommon* program)
{
    // The old program stays recorded until the new one has been activated, so on a failure
    // UseNoProgram can still release it. Passing the program already in use runs the same steps
    // with itself as the successor.
    if (m_currentProgram)
        m_currentProgram->Leave(layer, program);
    if (!program || !program->Activate(layer))
    {
        UseNoProgram();
        return false;
    }
    m_currentProgram = program;
    return program->Setup(layer);
}

void CWzGLShaderManager::UseNoProgram()
{
    m_isDrawOrderEnabled = false;
    if (m_currentProgram)
        m_currentProgram->Release();
    m_currentProgram = nullptr;
    m_currentShaderId = NoShader;
}

OdString CWzGLShaderManager::GetShaderName(WzGLShaderId id)
{
    const auto* entry = std::ranges::find_if(kShaderNames, [id](const auto& named) { return named.first == id; });
    // An id without an entry in the table gets the same name as NoShader.
    return entry != std::end(kShaderNames) ? entry->second : "NoShader";
}

void CWzGLShaderManager::WriteLog() const
{
    if (!WzSettings().diagnosticsOptions.Has(DiagnosticsOption::ShaderLog))
        return;

    const QString name = QString("gl_shader_log_") + (m_layer->IsCoreProfile() ? "core.txt" : "compatibility.txt");
    // Without a diagnostics folder the file goes to the current directory. Opening it replaces an
    // earlier log.
    QFile file(GetWzSystemServices()->GetDiagnosticsFolder().value_or(QDir()).absoluteFilePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;

    file.write("Errors:\n\n");
    // Nothing is put between the messages, so each has to bring its own line break.
    for (const std::string& error : m_errors)
        file.write(error.c_str());
    file.write("\n\nWarnings:\n\n");
    for (const std::string& warning : m_warnings)
        file.write(warning.c_str());
}
