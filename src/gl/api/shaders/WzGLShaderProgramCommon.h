#pragma once

#include "gl/api/WzGLTypes.h"
#include "gl/api/shaders/WzGLShaderId.h"
#include "gl/api/shaders/WzGLShaderProgram.h"

#include <memory>
#include <optional>
#include <span>

class CWzGLShaderManager;
class OdGeMatrix3d;

/// A uniform that is sent only when it changes. Like the uniform in a freshly linked program, it starts at zero.
template <class Value>
struct TWzGLCachedUniform
{
    GLint location = -1;
    Value value{};
};

/// A program that belongs to a shader manager, which makes it current through Activate and Setup and tells it with
/// Leave when another takes over. It binds the attribute locations that all programs share.
class WZRENDER_EXPORT CWzGLShaderProgramCommon : public CWzGLShaderProgram
{
public:
    /// The matrices are attributes of several columns, each column at a location of its own.
    static constexpr GLuint kModelMatrixLocation = 5;
    static constexpr GLuint kNormalMatrixLocation = 9;
    static constexpr GLuint kFirstFreeLocation = 12;
    static constexpr int kProjectionMatrix = 0;

    /// Where the names that many programs use ended up; -1 for those that this one lacks.
    struct Locations
    {
        GLint position = -1, color = -1, normal = -1, texCoord = -1, orderValue = -1, modelMatrix = -1,
              normalMatrix = -1;
        GLint projectionMatrix = -1, pointSize = -1, lightCount = -1, lights = -1, useTexture = -1, texture = -1;
        GLint imageOptions = -1, backColor = -1, transparency = -1, objectAlpha = -1, alphaGate = -1;
    };

    CWzGLShaderProgramCommon(CWzGLShaderManager* manager, WzGLShaderId id);

    WzGLShaderId GetShaderId() const { return m_shaderId; }
    const Locations& GetLocations() const { return m_locations; }

    // Building. Null shaders are skipped; a shader that did not compile is reported to the manager.
    static std::shared_ptr<CWzGLShader> CreateShader(CWzGL* layer, CWzGLShader::Type type, const std::string& source);
    bool Create(const CWzGLShader* vertex, const CWzGLShader* geometry, const CWzGLShader* fragment);
    /// For a geometry stage that cannot declare its own layout, as under the geometry extension of GLSL 1.20.
    bool CreateWithGeometry(const CWzGLShader* vertex, const CWzGLShader* geometry, const CWzGLShader* fragment,
                            GLenum inputType, GLenum outputType, int maxVertices);
    /// Adds the program's own error and warning texts to the shader log.
    void ReportToManager();
    static bool HasGeometryExtension();

    // Being current.
    virtual bool Activate(CWzGL* layer);
    /// Sends the uniforms that follow the layer's state.
    virtual bool Setup(CWzGL* layer) = 0;
    virtual bool Leave(CWzGL* layer, CWzGLShaderProgramCommon* next) { return true; }
    virtual void SetMatrix(int kind, const float* matrix);
    virtual bool NeedsNormalMatrix() const { return false; }
    /// Describes the vertex array that the program needs beyond the standard ones.
    virtual std::optional<CWzGLAttributeDesc> GetAttributeArray(const char* name) const { return std::nullopt; }

    // Uniforms of the program in use. Matrices are column-major.
    void SetUniform(GLint location, bool value) { SetUniform(location, int(value)); }
    void SetUniform(GLint location, int value);
    void SetUniform(GLint location, float value);
    void SetUniform(GLint location, float x, float y);
    void SetUniform(GLint location, float x, float y, float z);
    void SetUniform(GLint location, const CWzGLVector4& value);
    void SetUniform(GLint location, std::span<const CWzGLVector4> values);
    /// The SDK's matrix is row-major, so it reaches the shader as it is meant only when transposed.
    void SetUniform(GLint location, const OdGeMatrix3d& matrix, bool transpose);
    void SetUniformMatrix2(GLint location, const std::array<float, 4>& matrix);

    template <class Value>
    void SetUniform(TWzGLCachedUniform<Value>& uniform, const Value& value)
    {
        if (uniform.value == value)
            return;
        uniform.value = value;
        SetUniform(uniform.location, value);
    }

protected:
    void BindAttributeLocations() override;
    void QueryLocations() override;

    CWzGLShaderManager* const m_manager;

private:
    bool AttachShaders(const CWzGLShader* vertex, const CWzGLShader* geometry, const CWzGLShader* fragment);
    OdString Labelled(const OdString& text) const;

    const WzGLShaderId m_shaderId;
    Locations m_locations;
};
