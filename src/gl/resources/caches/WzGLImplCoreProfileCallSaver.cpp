/*
 * Takes the calls of a core-profile drawing pass and writes them to a cache instead of drawing.
 * Matrices, lights and material colours are passed on as they arrive, while the attributes, the
 * current normal and the restart index are held until a draw, when RecordDraw writes them ahead of
 * the draw itself. For an indexed draw, data still in client memory is first put into buffers by
 * the cache, since a recorded draw refers to buffers by name. m_isFedFromBuffers tells which road
 * a draw takes.
 */
#include "gl/resources/caches/WzGLImplCoreProfileCallSaver.h"

#include "common/WzIndexedVertexData.h"
#include "gl/resources/caches/WzGLCacheCoreImpl.h"

#include <algorithm>

CWzGLImplCoreProfileCallSaver::CWzGLImplCoreProfileCallSaver(CWzGLPlatformContextImpl* platformContext,
                                                             CWzGLCacheCoreImpl* target)
    : CWzGLImplCoreProfile(platformContext, ProgramCreation::OnFirstUse), m_target(target)
{
}

void CWzGLImplCoreProfileCallSaver::BeginDraw(const CWzViewDrawInfo* drawInfo)
{
    CWzGLImplCoreProfile::BeginDraw(drawInfo);
    Disable(GL_POINT_SPRITE);
    // An earlier pass of the same recording may have left another matrix.
    m_target->RecordTransformState(m_modelView.data());
}

void CWzGLImplCoreProfileCallSaver::SetCurrentAttribute(CWzGLAttributeKind kind, GLenum, const void* value)
{
    // Switched off so that RecordDraw names no buffer for this attribute. Only the normal's value
    // is kept here, and it must point to three floats.
    DisableAttributeArray(kind);
    if (kind == kNormalAttribute)
        std::copy_n(static_cast<const float*>(value), m_currentNormal.size(), m_currentNormal.begin());
}

void CWzGLImplCoreProfileCallSaver::LoadModelViewMatrix(const double* matrix)
{
    m_modelView = wzToFloatMatrix(matrix);
    m_target->RecordTransformState(m_modelView.data());
}

void CWzGLImplCoreProfileCallSaver::PopModelViewMatrix()
{
    CWzGLImplCoreProfile::PopModelViewMatrix();
    // Recorded after the base call, because the later draws need the matrix that the pop leaves
    // behind.
    m_target->RecordTransformState(m_modelView.data());
}

bool CWzGLImplCoreProfileCallSaver::ApplyPrimitiveRestart(CWzGLPrimitiveRestart& request)
{
    // The copy is taken before the exchange below clears enabled in the caller's request; taken
    // later, it would say that restart is off.
    m_primitiveRestart = request;
    m_restartIndex = std::exchange(request.enabled, false) ? std::optional(request.index) : std::nullopt;
    return true;
}

void CWzGLImplCoreProfileCallSaver::SetLight(int index, const float direction[4], const float diffuse[4],
                                             const float ambient[4], const float specular[4], const float*, float)
{
    m_target->RecordLight({index, direction, diffuse, ambient, specular});
}

void CWzGLImplCoreProfileCallSaver::DisableLight(int index)
{
    m_target->RecordDisableLight(std::uint32_t(index));
}

void CWzGLImplCoreProfileCallSaver::SetMaterialColor(GLenum parameter, const float rgba[4])
{
    m_target->RecordMaterialColor(parameter, rgba);
}

void CWzGLImplCoreProfileCallSaver::BindAttributeBuffer(const CWzGLAttributeDesc& attribute, GLuint buffer,
                                                        std::uint32_t count)
{
    // Binding name 0 does not clear the flag; UploadAttributeData does that when positions come
    // from client memory.
    if (attribute.kind == kPositionAttribute && buffer != 0)
        m_isFedFromBuffers = true;
    CWzGLImplCoreProfile::BindAttributeBuffer(attribute, buffer, count);
}

void CWzGLImplCoreProfileCallSaver::UploadAttributeData(const CWzGLAttributeDesc& attribute, const void*, std::size_t,
                                                        GLenum)
{
    if (attribute.kind == kIndexAttribute)
        BindAttributeBuffer(attribute, 0, 0);
    else if (attribute.kind == kPositionAttribute)
        m_isFedFromBuffers = false;
}

void CWzGLImplCoreProfileCallSaver::DrawArrays(GLenum mode, std::uint32_t count, std::uint32_t first)
{
    if (m_isFedFromBuffers)
        RecordDraw(0, mode, count, first);
}

void CWzGLImplCoreProfileCallSaver::DrawElements(GLenum mode, std::uint32_t count, const std::uint32_t* indices,
                                                 std::uint32_t first)
{
    const bool isStored = m_isFedFromBuffers && GetCurrentVertexArray().GetElementType() != 0;
    // Indices that were set serve the later draws too; those that come with the call serve only this one.
    const bool areIndicesSet = m_arrays.indices != nullptr;
    if (!isStored)
    {
        if (!areIndicesSet && !indices)
            return;
        // The list begins at the pointer, not at first: with first 6 and count 3 it has 9 indices,
        // so the recorded draw can keep first as 6. The sum is made in size_t so that a 64-bit
        // build does not wrap it at 32 bits.
        const auto list = areIndicesSet ? std::span(m_arrays.indices, m_arrays.indexCount)
                                        : std::span(indices, std::size_t(first) + count);
        if (!(m_isFedFromBuffers ? StoreClientIndices(list) : StoreClientArrays(list)))
            return;
    }

    if (const GLenum indexType = GetCurrentVertexArray().GetElementType())
        RecordDraw(indexType, mode, count, first);
    // Left bound, this buffer would make the next call count as stored, and the indices passed
    // with that call would be ignored.
    if (!isStored && !areIndicesSet)
        BindAttributeBuffer({kIndexAttribute}, 0, 0);
}

bool CWzGLImplCoreProfileCallSaver::StoreClientArrays(std::span<const std::uint32_t> indices)
{
    if (!m_arrays.vertices)
        return false;

    // A single normal is the current one, which the vertex state holds.
    CWzIndexedVertexData data;
    data.vertexCount = m_arrays.vertexCount;
    data.vertices = m_arrays.vertices;
    if (IsAttributeArrayEnabled(kColourAttribute))
        data.colors = m_arrays.colours;
    if (IsAttributeArrayEnabled(kNormalAttribute) && !m_arrays.singleNormal)
        data.normals = reinterpret_cast<const CWzVector3d*>(m_arrays.normals);
    data.indexCount = std::uint32_t(indices.size());
    data.indices = indices.data();

    const std::optional<VBOInfoWeak> set = m_target->CreateVBO(std::move(data));
    if (!set)
        return false;
    // The new set has no order values or texture coordinates; left on, these arrays would put the
    // buffers of an earlier draw into the recorded state.
    DisableAttributeArray(kOrderValueAttribute);
    DisableAttributeArray(kTexCoordAttribute);
    BindVBO(*set, 0, m_arrays.orderValue, false);
    return true;
}

bool CWzGLImplCoreProfileCallSaver::StoreClientIndices(std::span<const std::uint32_t> indices)
{
    // A recorded draw has no base vertex.
    std::vector<std::uint32_t> rebased(indices.begin(), indices.end());
    // With base vertex 100 and restart index 0xFFFFFFFF, {0, 1, 0xFFFFFFFF, 2} becomes {100, 101,
    // 0xFFFFFFFF, 102}; a shifted restart index would wrap to 99 and join the strips. With restart
    // off, the empty optional equals no index, so all are shifted.
    for (std::uint32_t& index : rebased)
        if (index != m_restartIndex)
            index += m_baseVertex;

    const std::optional<VBOInfoWeak> set = m_target->CreateIndexBuffer(rebased);
    if (set)
        BindAttributeBuffer({kIndexAttribute, 1, set->indexType}, set->names[kIndexAttribute],
                            std::uint32_t(rebased.size()));
    return set.has_value();
}

void CWzGLImplCoreProfileCallSaver::RecordDraw(GLenum indexType, GLenum mode, std::uint32_t count, std::uint32_t first)
{
    ApplyDeferredState();

    // The vertex array remembers the last buffer of an attribute that has been switched off since.
    const auto& sources = GetCurrentVertexArray().GetAttribPointers();
    std::array<std::uint64_t, kAttributeKindCount> names{};
    for (std::uint32_t kind = 0; kind < kVertexAttributeCount; ++kind)
        names[kind] = IsAttributeArrayEnabled(CWzGLAttributeKind(kind)) ? sources[kind].buffer : 0;
    // Type 0 stands for a draw without indices, which gets no index buffer and, below, no restart
    // index.
    names[kIndexAttribute] = indexType != 0 ? sources[kIndexAttribute].buffer : 0;

    m_target->RecordVertexState(names.data(), indexType, m_currentNormal.data(), m_constantColour);
    if (m_restartIndex && indexType != 0)
        m_target->RecordPrimitiveRestart(*m_restartIndex);
    m_target->RecordDrawArrays(indexType, mode, count, first);
}
