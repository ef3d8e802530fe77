/*
 * Keeps a vertex array object and a record of what it holds in step. Enable requests collect in
 * m_wanted until ApplyAttribArrays compares them with m_applied, whereas pointers go to GL at
 * once. Attributes beyond the standard ones bypass both bitsets: they are enabled immediately, and
 * their buffers live in m_ownedBuffers until ReleaseBuffers.
 */
#include "gl/api/helpers/WzGLVertexArrayState.h"

#include "gl/api/layers/WzGLImplCoreProfile.h"

#include <QOpenGLFunctions_3_3_Core>

namespace WzGLCoreStuff
{

CWzGLVertexArrayState::CWzGLVertexArrayState(CWzGLImplCoreProfile* layer, bool withoutVertexArray) : m_layer(layer)
{
    if (!withoutVertexArray)
        layer->GetCoreFunctions()->glGenVertexArrays(1, &m_id);
}

CWzGLVertexArrayState::~CWzGLVertexArrayState()
{
    if (m_id != 0 && m_layer->CanDeleteGLObjects())
        m_layer->GetCoreFunctions()->glDeleteVertexArrays(1, &m_id);
}

void CWzGLVertexArrayState::Bind() const
{
    m_layer->GetCoreFunctions()->glBindVertexArray(m_id);
}

void CWzGLVertexArrayState::Reset()
{
    m_sources = {};
    if (m_id == 0)
        return;

    m_applied.reset();
    m_wanted.reset();
    for (GLuint location = 0; location < kVertexAttributeCount; ++location)
        m_layer->glDisableVertexAttribArray(location);
    // The index buffer binding is part of the vertex array's own state, so it must go too, or it
    // would contradict the emptied m_sources.
    m_layer->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_elementType = 0;
}

void CWzGLVertexArrayState::ApplyAttribArrays()
{
    if (m_id == 0 || m_wanted == m_applied)
        return;

    for (GLuint location = 0; location < kVertexAttributeCount; ++location)
    {
        if (m_wanted[location] == m_applied[location])
            continue;
        if (m_wanted[location])
            m_layer->glEnableVertexAttribArray(location);
        else
            m_layer->glDisableVertexAttribArray(location);
    }
    m_applied = m_wanted;
}

void CWzGLVertexArrayState::SetAttribPointer(Source source, const CWzGLAttributeDesc& attribute)
{
    SendPointer(attribute);
    // at() throws for a kind of 6 or more; such locations belong to SetAttribBuffer.
    m_sources.at(attribute.kind) = source;
}

void CWzGLVertexArrayState::SetAttribBuffer(CWzGLBufferObject&& buffer, const CWzGLAttributeDesc& attribute)
{
    SendPointer(attribute);
    m_layer->glEnableVertexAttribArray(attribute.kind);
    // The attribute already refers to the buffer through the pointer call, so unbinding the target
    // does not detach it.
    buffer.Unbind();
    // Move assignment swaps, so a buffer kept earlier for this location passes to the caller's
    // object, which deletes it when destroyed.
    m_ownedBuffers[attribute.kind] = std::move(buffer);
}

void CWzGLVertexArrayState::ReleaseBuffers()
{
    // The arrays go off before clear() destroys the buffers, so that no enabled attribute is left
    // without its data.
    for (const auto& [location, buffer] : m_ownedBuffers)
        m_layer->glDisableVertexAttribArray(location);
    m_ownedBuffers.clear();
}

void CWzGLVertexArrayState::BindElementBuffer(Source source)
{
    if (source.buffer != m_sources[kIndexAttribute].buffer)
        m_layer->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, source.buffer);
    m_sources[kIndexAttribute] = source;
}

void CWzGLVertexArrayState::SetElementBuffer(Source source, const CWzGLAttributeDesc& indices)
{
    // Only the count and type are noted; the buffer name is recorded by BindElementBuffer.
    m_sources[kIndexAttribute].count = source.count;
    m_elementType = source.buffer != 0 ? indices.type : 0;
}

void CWzGLVertexArrayState::SendPointer(const CWzGLAttributeDesc& attribute)
{
    m_layer->glVertexAttribPointer(attribute.kind, attribute.components, attribute.type, attribute.normalized,
                                   attribute.stride, reinterpret_cast<const void*>(attribute.offset));
}

} // namespace WzGLCoreStuff
