#pragma once

#include "gl/api/WzGL.h"

/// Puts the layer's 2D texture binding back when it dies.
class CWzGLTextureBindingScope
{
public:
    explicit CWzGLTextureBindingScope(CWzGL& api) : m_api(api), m_texture(api.GetBoundTexture2D()) {}
    /// The texture may have been deleted since it was bound, and the core profile refuses dead names.
    ~CWzGLTextureBindingScope() { m_api.BindTexture2D(m_api.glIsTexture(m_texture) ? m_texture : 0); }

private:
    Q_DISABLE_COPY_MOVE(CWzGLTextureBindingScope)

    CWzGL& m_api;
    const GLuint m_texture;
};

/// Sets how the bound 2D texture is sampled.
inline void wzSetTextureSampling(CWzGL& api, GLint minification, GLint magnification, GLint wrap = GL_CLAMP_TO_EDGE)
{
    api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification);
    api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
    api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
