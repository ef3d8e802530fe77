/*
 * Creates, fills and deletes one GL buffer through the layer that made it. An id of 0 marks an
 * object that holds nothing, which is what move construction leaves in its source. SetData notes
 * the size it allocated in m_size, and Update consults that to choose between overwriting and
 * reallocating.
 */
#include "gl/api/helpers/WzGLBufferObject.h"

#include "gl/api/WzGL.h"

#include <utility>

namespace WzGLCoreStuff
{

CWzGLBufferObject::CWzGLBufferObject(CWzGL* api, GLenum target) : m_api(api), m_target(target)
{
    api->glGenBuffers(1, &m_id);
}

CWzGLBufferObject::CWzGLBufferObject(CWzGLBufferObject&& other) noexcept
    : m_api(other.m_api), m_target(other.m_target), m_id(std::exchange(other.m_id, 0)),
      m_size(std::exchange(other.m_size, 0))
{
}

CWzGLBufferObject& CWzGLBufferObject::operator=(CWzGLBufferObject&& other) noexcept
{
    std::swap(m_api, other.m_api);
    std::swap(m_target, other.m_target);
    std::swap(m_id, other.m_id);
    std::swap(m_size, other.m_size);
    return *this;
}

CWzGLBufferObject::~CWzGLBufferObject()
{
    // The id is tested first because a default-made object has a null m_api.
    if (m_id != 0 && m_api->CanDeleteGLObjects())
        m_api->glDeleteBuffers(1, &m_id);
}

void CWzGLBufferObject::Bind() const
{
    if (m_api)
        m_api->glBindBuffer(m_target, m_id);
}

void CWzGLBufferObject::Unbind() const
{
    if (m_api)
        m_api->glBindBuffer(m_target, 0);
}

void CWzGLBufferObject::Upload(const void* data, std::size_t size, GLenum usage)
{
    Bind();
    SetData(data, size, usage);
    Unbind();
}

void CWzGLBufferObject::SetData(const void* data, std::size_t size, GLenum usage)
{
    m_api->glBufferData(m_target, GLsizeiptr(size), data, usage);
    m_size = size;
}

void CWzGLBufferObject::SetSubData(const void* data, std::size_t size)
{
    m_api->glBufferSubData(m_target, 0, GLsizeiptr(size), data);
}

void CWzGLBufferObject::Update(const void* data, std::size_t size, GLenum usage)
{
    // After 100 bytes were allocated, 60 new ones overwrite the start and m_size stays 100, so 90
    // still fit later.
    if (m_target == GL_ARRAY_BUFFER && size <= m_size)
        SetSubData(data, size);
    else
        SetData(data, size, usage);
}

} // namespace WzGLCoreStuff
