#pragma once

#include "gl/api/layers/WzGLImplCoreProfile.h"

#include <QString>

#include <string>
#include <vector>

class QOpenGLFunctions_4_4_Core;

/// Appends the driver's debug messages, one to a line, to a file in the diagnostics folder.
class WZRENDER_EXPORT CWzGLDebugOutputLog
{
public:
    /// GL_DEBUG_SEVERITY_NOTIFICATION lets everything through.
    explicit CWzGLDebugOutputLog(GLenum minimumSeverity = GL_DEBUG_SEVERITY_NOTIFICATION);

    void AddMessage(const char* sourceName, const char* typeName, GLenum severity, GLsizei length, const char* message);
    /// Lines that cannot be written wait for the next call.
    void Flush();

private:
    QString m_filePath;
    std::vector<std::string> m_pending;
    GLenum m_minimumSeverity;
};

/// The core layer for OpenGL 4.4, with the driver's debug output going to a file. For finding faults: a developer
/// puts it in the place of the core layer, since no platform context chooses it.
class WZRENDER_EXPORT CWzGLImplCore_4_4 : public CWzGLImplCoreProfile
{
public:
    CWzGLImplCore_4_4(CWzGLPlatformContextImpl* platformContext, bool enableDebugOutput);
    ~CWzGLImplCore_4_4() override;

    /// Only the programs learn the width.
    void SetLineWidth(float pixels) override;

private:
    static void APIENTRY DebugMessageCallback(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                              const GLchar* message, const void* userParam);
    static const char* GetDebugSourceName(GLenum source);
    static const char* GetDebugTypeName(GLenum type);

    QOpenGLFunctions_4_4_Core* m_debugFunctions = nullptr; ///< Owned by the Qt context; null while not logging.
    CWzGLDebugOutputLog m_log{GL_DEBUG_SEVERITY_LOW};
};
