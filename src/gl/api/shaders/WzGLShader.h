#pragma once

#include "common/WzExport.h"
#include "sdk/rx/OdString.h"

#include <QtGui/qopengl.h>

#include <cstdint>
#include <string>

class CWzGL;

/// Owns one GL shader object. Needed only until its program is linked.
class WZRENDER_EXPORT CWzGLShader
{
public:
    enum Type : std::uint32_t
    {
        kVertex = 0,
        kFragment = 1,
        kGeometry = 2
    };

    CWzGLShader(Type type, CWzGL* layer);
    virtual ~CWzGLShader();

    /// A failure deletes the GL object; the driver's message goes to Qt's warning stream.
    bool Compile(const std::string& source);

    GLuint GetId() const { return m_id; }
    Type GetType() const { return m_type; }
    OdString GetTypeName() const;
    bool IsCompiled() const { return m_isCompiled; }
    const OdString& GetLog() const { return m_log; }

    /// The text of one of the library's own shaders, named from the resource folder down, with each line
    /// `#include "name"` replaced by that file. It has no version line.
    static std::string LoadSource(const QString& name);
    static bool IsGLSLSupported(const CWzGL& layer);

private:
    Q_DISABLE_COPY_MOVE(CWzGLShader)

    CWzGL* const m_layer;
    const Type m_type;
    GLuint m_id = 0;
    bool m_isCompiled = false;
    OdString m_log;
};
