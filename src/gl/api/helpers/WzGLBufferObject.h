#pragma once

#include "common/WzExport.h"

#include <QtGui/qopengl.h>

#include <cstddef>

class CWzGL;

namespace WzGLCoreStuff
{

/// Owns one GL buffer. Must not outlive the layer through which it was made.
class WZRENDER_EXPORT CWzGLBufferObject
{
public:
    CWzGLBufferObject() = default;
    CWzGLBufferObject(CWzGL* api, GLenum target);
    CWzGLBufferObject(CWzGLBufferObject&& other) noexcept;
    /// The buffer held so far goes to the source, which deletes it in its turn.
    CWzGLBufferObject& operator=(CWzGLBufferObject&& other) noexcept;
    ~CWzGLBufferObject();

    GLuint GetId() const { return m_id; }
    void Bind() const;
    void Unbind() const;

    /// Binds, replaces the storage, and unbinds.
    void Upload(const void* data, std::size_t size, GLenum usage);

    // These expect the buffer to be bound.
    void SetData(const void* data, std::size_t size, GLenum usage);
    void SetSubData(const void* data, std::size_t size);
    /// Keeps the storage of an array buffer while the data fits.
    void Update(const void* data, std::size_t size, GLenum usage);

private:
    CWzGL* m_api = nullptr;
    GLenum m_target = GL_ARRAY_BUFFER;
    GLuint m_id = 0;
    std::size_t m_size = 0;
};

} // namespace WzGLCoreStuff
