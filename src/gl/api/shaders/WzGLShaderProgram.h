#pragma once

#include "gl/api/shaders/WzGLShader.h"

#include <string>
#include <vector>

/// Owns one GL program object. Problems are kept as text, never thrown; a program that failed refuses Use.
class WZRENDER_EXPORT CWzGLShaderProgram
{
public:
    explicit CWzGLShaderProgram(CWzGL* layer);
    virtual ~CWzGLShaderProgram();

    bool AttachShader(const CWzGLShader& shader);
    bool AttachShaderSource(CWzGLShader::Type type, const std::string& source);
    /// A line of more than 199 characters is cut there, and ends the source.
    bool AttachShaderFile(CWzGLShader::Type type, const std::string& path);
    /// Detaches the shaders, so that they can be destroyed.
    bool Link();

    virtual bool Use();
    virtual void Release();

    /// 0 after a failed link.
    GLuint GetProgramId() const { return m_id; }
    bool IsLinked() const { return m_isLinked; }
    const OdString& GetErrors() const { return m_errors; }
    const OdString& GetWarnings() const { return m_warnings; }
    /// Both are -1 for a name that the program lacks, a location that GL ignores.
    GLint GetAttribLocation(const char* name) const;
    GLint GetUniformLocation(const char* name) const;

protected:
    /// Runs before linking.
    virtual void BindAttributeLocations() {}
    /// Runs after linking has succeeded.
    virtual void QueryLocations() {}

    CWzGL* const m_layer;
    OdString m_errors;

private:
    Q_DISABLE_COPY_MOVE(CWzGLShaderProgram)

    QString ReadInfoLog() const;

    const bool m_isGLSLSupported;
    bool m_isLinked = false;
    GLuint m_id = 0;
    std::vector<GLuint> m_attachedShaders;
    OdString m_warnings;
};
