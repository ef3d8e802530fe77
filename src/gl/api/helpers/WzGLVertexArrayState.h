#pragma once

#include "gl/api/WzGLTypes.h"
#include "gl/api/helpers/WzGLBufferObject.h"

#include <array>
#include <bitset>
#include <map>

class CWzGLImplCoreProfile;

namespace WzGLCoreStuff
{

/// A vertex array object with a mirror of its state, so that nothing is bound or enabled twice.
/// Enabling is deferred until ApplyAttribArrays. Everything but Bind expects the array to be bound.
class WZRENDER_EXPORT CWzGLVertexArrayState
{
public:
    /// The buffer behind an attribute or the indices.
    struct Source
    {
        GLuint buffer = 0;
        std::uint32_t count = 0;
    };
    using Sources = std::array<Source, kAttributeKindCount>;

    /// One without a vertex array stands for "none bound", and only keeps the books.
    CWzGLVertexArrayState(CWzGLImplCoreProfile* layer, bool withoutVertexArray);
    ~CWzGLVertexArrayState();

    GLuint GetId() const { return m_id; }
    void Bind() const;
    /// Disables every attribute and forgets every source.
    void Reset();

    void EnableAttrib(CWzGLAttributeKind kind) { m_wanted.set(kind); }
    void DisableAttrib(CWzGLAttributeKind kind) { m_wanted.reset(kind); }
    bool IsAttribEnabled(CWzGLAttributeKind kind) const { return m_wanted.test(kind); }
    void ApplyAttribArrays();

    /// Points the attribute at the bound array buffer, which is the source's.
    void SetAttribPointer(Source source, const CWzGLAttributeDesc& attribute);
    /// A source stays recorded while its attribute is disabled.
    const Sources& GetAttribPointers() const { return m_sources; }

    /// Points an attribute beyond the standard ones at the bound buffer, enables it, and keeps the buffer.
    void SetAttribBuffer(CWzGLBufferObject&& buffer, const CWzGLAttributeDesc& attribute);
    /// Disables those attributes and deletes their buffers.
    void ReleaseBuffers();

    void BindElementBuffer(Source source);
    void SetElementBuffer(Source source, const CWzGLAttributeDesc& indices);
    /// 0 without an index buffer.
    GLenum GetElementType() const { return m_elementType; }

private:
    Q_DISABLE_COPY_MOVE(CWzGLVertexArrayState)

    void SendPointer(const CWzGLAttributeDesc& attribute);

    CWzGLImplCoreProfile* const m_layer;
    GLuint m_id = 0;
    std::bitset<kVertexAttributeCount> m_applied;
    std::bitset<kVertexAttributeCount> m_wanted;
    GLenum m_elementType = 0;
    Sources m_sources{};
    std::map<GLuint, CWzGLBufferObject> m_ownedBuffers; ///< By attribute location.
};

} // namespace WzGLCoreStuff
