// Vertex data and draw calls.
#include "gl/api/WzGLDrawClient.h"
#include "gl/api/WzGLScopes.h"
#include "gl/api/helpers/WzGLStaticVBOBuffers.h"
#include "gl/api/layers/WzGLImplCoreProfile.h"
#include "gl/api/shaders/WzGLShaderManagerCoreProfile.h"
#include "gl/api/shaders/WzGLShaderProgramCommon.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "kernel/WzViewDrawInfo.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <array>

namespace
{

// These describe tightly packed client arrays. BindVBOAttribute takes a copy and sets the stride
// and offset of its buffer there, so the constants serve both ways of feeding an attribute.
constexpr CWzGLAttributeDesc kPositions{kPositionAttribute, 3, GL_FLOAT};
constexpr CWzGLAttributeDesc kNormals{kNormalAttribute, 3, GL_FLOAT};
/// Left unnormalised, since the programs normalise every normal anyway.
constexpr CWzGLAttributeDesc kPackedNormals{kNormalAttribute, 4, GL_INT_2_10_10_10_REV};
// The last field asks GL to normalise, so a byte of 255 reaches the program as 1.0.
constexpr CWzGLAttributeDesc kColours{kColourAttribute, 4, GL_UNSIGNED_BYTE, true};
constexpr CWzGLAttributeDesc kOrderValues{kOrderValueAttribute, 1, GL_FLOAT};
constexpr CWzGLAttributeDesc kTexCoords{kTexCoordAttribute, 2, GL_FLOAT};
constexpr CWzGLAttributeDesc kIndices{kIndexAttribute, 1, GL_UNSIGNED_INT};

// 17 floats of 4 bytes make 68 bytes from one instance to the next.
constexpr GLsizei kInstanceStride = sizeof(float) * CWzGLImplCoreProfile::kInstanceFloats;
constexpr GLuint kMatrixColumns = 4;
// The order value follows the 16 floats of the matrix, so it starts 64 bytes into its instance.
constexpr std::size_t kOrderValueOffset = sizeof(float) * kMatrixColumns * kMatrixColumns;
/// One value an instance rather than one a vertex.
constexpr GLuint kEveryInstance = 1;
// The divisor that makes an attribute advance with the vertices again.
constexpr GLuint kEveryVertex = 0;

/// The points of all five cached circles.
constexpr std::uint32_t kCirclePointCount = 496;

// Fits float attributes alone: 10 positions of 3 components take 120 bytes. The product starts
// from a size_t, so it is not computed in 32 bits where size_t is wider.
std::size_t FloatBytes(const CWzGLAttributeDesc& attribute, std::uint32_t count)
{
    return sizeof(float) * attribute.components * count;
}

/// A constant value of an attribute in four components, those it lacks filled as GL fills them.
/// Each location keeps one number of components for its constant value: Qt's OpenGL paint engine, which shares the
/// context, resets location 3 with four, and once a location's constant value changes its number of components, Mesa 22
/// misses that an upload which grows a stream buffer replaces its storage, and draws from the old storage.
std::array<float, 4> FourComponents(const float* given, std::size_t components)
{
    // An order value of 0.5 becomes (0.5, 0, 0, 1). More than four components would write past the
    // end.
    std::array<float, 4> value{0.0f, 0.0f, 0.0f, 1.0f};
    std::copy_n(given, components, value.begin());
    return value;
}

} // namespace

/// Whatever a draw context holds back is drawn before the arrays change for something else, or anything is drawn.
void CWzGLImplCoreProfile::DrawHeldBack()
{
    // Without a draw context there is nobody to hold a draw back.
    if (m_drawContext)
        m_drawContext->DrawHeldBack();
}

void CWzGLImplCoreProfile::EnableAttributeArray(CWzGLAttributeKind kind)
{
    DrawHeldBack();
    m_stream->vertexArray.EnableAttrib(kind);
}

void CWzGLImplCoreProfile::DisableAttributeArray(CWzGLAttributeKind kind)
{
    m_stream->vertexArray.DisableAttrib(kind);
}

bool CWzGLImplCoreProfile::IsAttributeArrayEnabled(CWzGLAttributeKind kind) const
{
    // Answers from the record of the current stream, without asking GL, so the answer belongs to
    // that stream alone.
    return m_stream->vertexArray.IsAttribEnabled(kind);
}

void CWzGLImplCoreProfile::DisableAllAttributeArrays()
{
    m_stream->vertexArray.Reset();
}

// Makes one value serve all vertices. The GL type is ignored, because the kind decides how the
// value is read: a colour as one packed 32-bit integer, a normal as three floats, texture
// coordinates as two and an order value as one. For another kind the array is switched off and
// nothing else happens.
void CWzGLImplCoreProfile::SetCurrentAttribute(CWzGLAttributeKind kind, GLenum, const void* value)
{
    // GL takes the constant value only while the array of that location is off.
    DisableAttributeArray(kind);
    const auto* floats = static_cast<const float*>(value);
    if (kind == kNormalAttribute)
        glVertexAttrib4fv(kind, FourComponents(floats, kNormals.components).data());
    else if (kind == kColourAttribute)
        glVertexAttrib4fv(kind, wzUnpackRGBA(*static_cast<const std::uint32_t*>(value)).data());
    else if (kind == kOrderValueAttribute)
        glVertexAttrib4fv(kind, FourComponents(floats, kOrderValues.components).data());
    else if (kind == kTexCoordAttribute)
        glVertexAttrib4fv(kind, FourComponents(floats, kTexCoords.components).data());
}

void CWzGLImplCoreProfile::UploadAttributeData(const CWzGLAttributeDesc& attribute, const void* data, std::size_t size,
                                               GLenum usage)
{
    DrawHeldBack();
    // The idle stream takes no client data, so an upload made while it is current is dropped.
    if (m_stream == &m_idleStream)
        return;

    WzGLCoreStuff::CWzGLVertexArrayState& vertexArray = m_stream->vertexArray;
    if (attribute.kind == kIndexAttribute)
    {
        // Stepping before use sends the uploads to buffers 1, 2, 3, 0 and then 1 again, so a
        // buffer is rewritten only after three others have been used. The ring belongs to the
        // layer, so main and overlay streams advance it together.
        m_ringPosition = (m_ringPosition + 1) % kIndexRingSize;
        WzGLCoreStuff::CWzGLBufferObject& buffer = m_indexRing[m_ringPosition];
        // The element buffer binding is part of the vertex array in GL, so it goes through the
        // vertex array's state and, unlike the array buffer below, is left bound for the draw.
        vertexArray.BindElementBuffer({buffer.GetId()});
        buffer.Update(data, size, usage);
        // The count assumes 32-bit indices: 36 bytes are 9 indices.
        vertexArray.SetElementBuffer({buffer.GetId(), std::uint32_t(size / sizeof(GLuint))}, attribute);
        return;
    }

    WzGLCoreStuff::CWzGLBufferObject& buffer = m_stream->buffers.at(attribute.kind);
    buffer.Bind();
    buffer.Update(data, size, usage);
    // GL ties the pointer to the array buffer bound at this moment, so the buffer may be unbound
    // only afterwards. The count comes from m_arrays and not from the size, so the vertex count
    // must be recorded before any attribute is uploaded.
    vertexArray.SetAttribPointer({buffer.GetId(), m_arrays.vertexCount}, attribute);
    buffer.Unbind();
}

void CWzGLImplCoreProfile::BindAttributeBuffer(const CWzGLAttributeDesc& attribute, GLuint buffer, std::uint32_t count)
{
    // Letting go of a buffer, as resetting the arrays after a draw does, prepares nothing.
    if (buffer != 0)
        DrawHeldBack();
    WzGLCoreStuff::CWzGLVertexArrayState& vertexArray = m_stream->vertexArray;
    if (m_stream == &m_idleStream || vertexArray.GetAttribPointers().at(attribute.kind).buffer == buffer)
        return;

    if (attribute.kind == kIndexAttribute)
    {
        // A buffer of zero takes the indices off the vertex array, after which DrawElements falls
        // back on the indices its caller passes.
        vertexArray.BindElementBuffer({buffer, count});
        vertexArray.SetElementBuffer({buffer, count}, attribute);
        return;
    }
    // Zero clears just the binding point: the attribute keeps the pointer it was given, so callers
    // can unbind this way before they draw. A buffer other than zero stays bound until a caller
    // does so.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (buffer != 0)
        vertexArray.SetAttribPointer({buffer, count}, attribute);
}

void CWzGLImplCoreProfile::SetAttributeArrayData(const CWzGLAttributeDesc& attribute, const void* data,
                                                 std::uint32_t count)
{
    DrawHeldBack();
    WzGLCoreStuff::CWzGLBufferObject buffer(this, GL_ARRAY_BUFFER);
    buffer.Bind();
    // A fresh buffer is filled at each call and then handed to the vertex array, so nothing here
    // has to delete it or keep it for reuse.
    buffer.SetData(data, FloatBytes(attribute, count), GL_STREAM_DRAW);
    m_stream->vertexArray.SetAttribBuffer(std::move(buffer), attribute);
}

void CWzGLImplCoreProfile::SetVertexArray(const OdGePoint3d* points, std::uint32_t count)
{
    RecordVertexArray(points, count);
    // Client vertices start at the front of their own buffer, so a base left by an earlier buffer
    // set would shift every index.
    m_baseVertex = 0;
    if (m_floatVertices.size() < std::size_t(count) * 3)
        m_floatVertices.resize(std::size_t(count) * 3);
    // Doubles are narrowed to floats for the programs. The scratch may be longer than this array,
    // with old values at its end, so the upload below is sized by count and not by the vector.
    float* next = m_floatVertices.data();
    for (const OdGePoint3d& point : std::span(points, count))
    {
        *next++ = float(point.x);
        *next++ = float(point.y);
        *next++ = float(point.z);
    }
    UploadAttributeData(kPositions, m_floatVertices.data(), FloatBytes(kPositions, count), GL_DYNAMIC_DRAW);
}

void CWzGLImplCoreProfile::SetNormalArray(const float* normals, std::uint32_t count, bool single)
{
    m_arrays.normals = normals;
    m_arrays.singleNormal = single;
    // A single normal becomes the constant value: count is not looked at, nothing is uploaded, and
    // m_hasNormalArray is not set.
    if (single)
    {
        SetCurrentAttribute(kNormalAttribute, GL_FLOAT, normals);
        return;
    }
    UploadAttributeData(kNormals, normals, FloatBytes(kNormals, count), GL_DYNAMIC_DRAW);
    EnableAttributeArray(kNormalAttribute);
    m_hasNormalArray = true;
}

void CWzGLImplCoreProfile::SetColorArray(const std::uint32_t* colours, std::uint32_t count)
{
    m_arrays.colours = colours;
    // One packed colour a vertex, four bytes each, which matches the four byte components of
    // kColours.
    UploadAttributeData(kColours, colours, sizeof(*colours) * count, GL_DYNAMIC_DRAW);
    EnableAttributeArray(kColourAttribute);
}

void CWzGLImplCoreProfile::SetOrderValueArray(const float* values, std::uint32_t count)
{
    m_arrays.orderValues = values;
    UploadAttributeData(kOrderValues, values, FloatBytes(kOrderValues, count), GL_DYNAMIC_DRAW);
    EnableAttributeArray(kOrderValueAttribute);
}

void CWzGLImplCoreProfile::SetIndexArray(const std::uint32_t* indices, std::uint32_t count)
{
    RecordIndexArray(indices, count);
    // Indices need no enabling as the attributes do: DrawElements uses them as soon as the vertex
    // array has an element buffer.
    UploadAttributeData(kIndices, indices, sizeof(*indices) * count, GL_DYNAMIC_DRAW);
}

void CWzGLImplCoreProfile::SetTexCoordArray(const float* coordinates, std::uint32_t count)
{
    UploadAttributeData(kTexCoords, coordinates, FloatBytes(kTexCoords, count), GL_DYNAMIC_DRAW);
    EnableAttributeArray(kTexCoordAttribute);
}

// Takes the first source that the set offers: buffers if there is a position buffer, else client
// vertices. With neither, the recorded arrays are cleared and the vertex array is left as it is.
void CWzGLImplCoreProfile::SetArrays(const CWzGLArraySet& arrays)
{
    DrawHeldBack();
    if (arrays.vbo.names[kPositionAttribute] != 0)
    {
        // Read before BindVBO, which rewrites m_arrays; a set that is m_arrays itself could lose
        // its count there.
        const std::uint32_t indexCount = arrays.indexCount;
        BindVBO(arrays.vbo, arrays.baseVertex, arrays.orderValue, arrays.externalIndices);
        // Must follow BindVBO, which takes the index buffer off for external indices and would
        // detach these again.
        if (arrays.externalIndices && arrays.indices)
            SetIndexArray(arrays.indices, indexCount);
    }
    else if (arrays.vertices)
    {
        SetClientArrays(arrays);
    }
    else
    {
        m_arrays = {};
    }
}

void CWzGLImplCoreProfile::BindVBOAttribute(const VBOInfoWeak& vbo, CWzGLAttributeDesc attribute)
{
    DrawHeldBack();
    const auto kind = CWzGLAttributeKind(attribute.kind);
    // An attribute that the buffers lack is left alone, so it keeps the constant value that
    // ResetArrays gave it, if that ran before.
    if (vbo.names[kind] == 0)
        return;
    // The descriptor was passed by value, so the shared constants stay untouched.
    attribute.stride = GLsizei(vbo.strides[kind]);
    attribute.offset = vbo.offsets[kind];
    BindAttributeBuffer(attribute, vbo.names[kind], std::uint32_t(vbo.vertexCount));
    EnableAttributeArray(kind);
}

void CWzGLImplCoreProfile::BindVBO(const VBOInfoWeak& vbo, std::uint32_t baseVertex, double orderValue,
                                   bool externalIndices)
{
    DrawHeldBack();
    m_arrays.AssignVBO(vbo, baseVertex, orderValue, externalIndices);
    for (const CWzGLAttributeDesc& attribute : {kPositions, kPackedNormals, kColours, kTexCoords})
        BindVBOAttribute(vbo, attribute);
    // Order values matter only while draw order is on. They then come one a vertex from the
    // buffers or, failing that, as one constant for the whole set.
    if (m_drawContext && m_drawContext->CurrentDrawOrder().enabled)
    {
        if (vbo.names[kOrderValueAttribute] != 0)
            BindVBOAttribute(vbo, kOrderValues);
        else
            SetCurrentOrderValue(orderValue);
    }
    // Only the array buffer binding is cleared; the pointers set above stay.
    BindAttributeBuffer(kPositions, 0, 0);

    // The set's own indices already count from the start of its buffers.
    const GLuint indexBuffer = externalIndices ? 0 : vbo.names[kIndexAttribute];
    // The index type comes from the buffer set and may be narrower than 32 bits, which is why the
    // draw calls compute their offsets from the recorded type.
    BindAttributeBuffer({kIndexAttribute, 1, vbo.indexType}, indexBuffer, std::uint32_t(vbo.indexCount));
    // Without the set's index buffer, the draw adds the base itself: with a base of 100, external
    // index 5 fetches vertex 105. Otherwise m_baseVertex keeps its value, which is 0 after
    // ResetArrays.
    if (indexBuffer == 0)
        m_baseVertex = baseVertex;
}

void CWzGLImplCoreProfile::SetInstanceData(std::span<const float> values)
{
    DrawHeldBack();
    // Replaces the instances of the previous call, so BindInstances has to come after this.
    if (m_stream != &m_idleStream)
        m_instanceBuffer.Upload(values.data(), values.size_bytes(), GL_STREAM_DRAW);
}

void CWzGLImplCoreProfile::BindInstances(std::size_t first, bool withOrderValues)
{
    DrawHeldBack();
    if (m_stream == &m_idleStream)
        return;
    // Instance 2 starts at byte 136, its columns at 136, 152, 168 and 184, and its order value at
    // 200.
    const std::size_t start = first * kInstanceStride;
    m_instanceBuffer.Bind();
    for (GLuint column = 0; column < kMatrixColumns; ++column)
    {
        // A matrix attribute occupies four consecutive locations, one for each column, and each
        // needs its own pointer, enable and divisor.
        const GLuint location = CWzGLShaderProgramCommon::kModelMatrixLocation + column;
        glVertexAttribPointer(location, kMatrixColumns, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(start + column * kMatrixColumns * sizeof(float)));
        glEnableVertexAttribArray(location);
        m_functions->glVertexAttribDivisor(location, kEveryInstance);
    }
    if (withOrderValues)
    {
        const CWzGLAttributeDesc orderValues{kOrderValueAttribute,     1, GL_FLOAT, false, kInstanceStride,
                                             start + kOrderValueOffset};
        m_stream->vertexArray.SetAttribPointer({m_instanceBuffer.GetId(), 0}, orderValues);
        m_functions->glVertexAttribDivisor(kOrderValueAttribute, kEveryInstance);
        EnableAttributeArray(kOrderValueAttribute);
    }
    m_instanceBuffer.Unbind();
}

// The flag must be the one given to BindInstances. If it is false after a bind with order values,
// their location keeps advancing once an instance in later draws.
void CWzGLImplCoreProfile::UnbindInstances(bool withOrderValues)
{
    if (m_stream == &m_idleStream)
        return;
    for (GLuint column = 0; column < kMatrixColumns; ++column)
    {
        const GLuint location = CWzGLShaderProgramCommon::kModelMatrixLocation + column;
        m_functions->glVertexAttribDivisor(location, kEveryVertex);
        glDisableVertexAttribArray(location);
    }
    // The constant values are not kept through a draw from arrays.
    m_shaderManager->ReapplyMatrixAttributes(&m_stream->vertexArray);
    if (!withOrderValues)
        return;
    m_functions->glVertexAttribDivisor(kOrderValueAttribute, kEveryVertex);
    // The constant of the current draw order takes over from the instance data; without a draw
    // context the array is merely switched off.
    if (m_drawContext)
        SetCurrentOrderValue(m_drawContext->CurrentDrawOrder().value);
    else
        DisableAttributeArray(kOrderValueAttribute);
}

void CWzGLImplCoreProfile::DrawElementsInstanced(GLenum mode, std::uint32_t count, std::uint32_t first,
                                                 std::uint32_t instances)
{
    Draw(mode, [&] {
        // Type 0 means that no index buffer is bound. Nothing is drawn then, since this call has
        // no client indices to fall back on.
        const GLenum type = m_stream->vertexArray.GetElementType();
        if (type == 0)
            return;
        const std::size_t offset = first * (type == GL_UNSIGNED_INT ? sizeof(GLuint) : sizeof(GLushort));
        m_functions->glDrawElementsInstancedBaseVertex(
            mode, GLsizei(count), type, reinterpret_cast<const void*>(offset), GLsizei(instances), GLint(m_baseVertex));
    });
}

void CWzGLImplCoreProfile::DrawArraysInstanced(GLenum mode, std::uint32_t first, std::uint32_t count,
                                               std::uint32_t instances)
{
    // Here first counts vertices, and m_baseVertex plays no part.
    Draw(mode, [&] { m_functions->glDrawArraysInstanced(mode, GLint(first), GLsizei(count), GLsizei(instances)); });
}

void CWzGLImplCoreProfile::ResetArrays()
{
    m_arrays = {};
    m_hasNormalArray = false;
    m_baseVertex = 0;
    BindAttributeBuffer(kPositions, 0, 0);
    BindAttributeBuffer(kIndices, 0, 0);
    // Later draws without normals or colours read these constants, so they are set back to the
    // default normal and the layer's constant colour.
    SetCurrentAttribute(kNormalAttribute, GL_FLOAT, kDefaultNormal.data());
    SetCurrentAttribute(kColourAttribute, GL_UNSIGNED_BYTE, &m_constantColour);
    DisableAttributeArray(kOrderValueAttribute);
    m_stream->vertexArray.ReleaseBuffers();
}

bool CWzGLImplCoreProfile::ApplyPrimitiveRestart(CWzGLPrimitiveRestart& request)
{
    // Kept before the flag is cleared below, so the layer remembers whether restart was asked for.
    m_primitiveRestart = request;
    if (request.enabled)
        m_functions->glPrimitiveRestartIndex(request.index);
    // A request works once. The first call turns restart on and clears the caller's flag, so
    // passing the same object again, say after the draw, turns it off.
    SetCapability(GL_PRIMITIVE_RESTART, std::exchange(request.enabled, false));
    return true;
}

void CWzGLImplCoreProfile::PrepareDrawProgram(GLenum mode)
{
    // A clip boundary is filled solid whatever is being drawn, and a linetype program would refuse its triangles.
    if (!m_drawContext || IsWritingStencil())
        return;

    // A blurred highlight takes the place of both stipples. Its faces are prepared specially,
    // while its lines and points get nothing at this step.
    if (!UseBlurredHighlightColour())
        PrepareStippleProgram(mode);
    else if (GetPrimitiveClass(mode) == kFacePrimitives)
        PrepareBlurredHighlightFaces();

    // Comes last, so that a line pattern with a program of its own prevails over what was chosen
    // above.
    if (CWzGLLinePatternState pattern; GetLinePatternState(pattern) && pattern.useProgram)
        m_shaderManager->SetCurrentProgram(this, pattern.program);
}

void CWzGLImplCoreProfile::PrepareBlurredHighlightFaces()
{
    constexpr std::uint32_t kHalfOpaque = 0x80000000;
    // In hidden-line mode, faces other than text keep their program and just become half opaque:
    // 0xFF112233 turns into 0x80112233. Other faces get the bordered triangles program.
    if (m_drawInfo->GetRenderMode() == OdGsView::kHiddenLine && !m_drawContext->IsProcessingTTF())
        SetColorKeepAlpha((m_currentColour & ~kAlphaMask) | kHalfOpaque);
    else
        m_shaderManager->UseBorderedTrianglesProgram(this);
}

void CWzGLImplCoreProfile::PrepareStippleProgram(GLenum mode)
{
    // A mode belongs to one class, so at most one stipple applies; points get neither.
    const PrimitiveClass primitives = GetPrimitiveClass(mode);
    if (primitives == kFacePrimitives && m_traits.polygonStippleOn)
    {
        m_shaderManager->UseTriangleHighlighter(this);
    }
    else if (primitives == kLinePrimitives && m_traits.lineStippleOn)
    {
        // What is under the cursor is thickened, and shows the polygon stipple in place of dashes.
        if (IsTrackHighlighted() && !IsNegativeHighlighted() && IsDirectHighlight())
            m_shaderManager->UseLineWeightSegmentsProgram(this);
        else
            m_shaderManager->UseDashedLineHighlighter(this);
    }
}

// The common path of the draws from arrays and indices, instanced or not. The caller supplies just
// the GL call, and the steps around it bring the program, stencil and deferred switches up to
// date.
template <class DrawCall>
void CWzGLImplCoreProfile::Draw(GLenum mode, const DrawCall& drawCall)
{
    DrawHeldBack();
    // Opened before PrepareDrawProgram, which may change the program.
    const CWzGLProgramScope program(m_shaderManager.get());
    PrepareDrawProgram(mode);
    // Asked only now, because the answer depends on the program just chosen. Leaving here comes
    // before the stencil is prepared, so preparing and restoring it stay paired.
    if (m_stream == &m_idleStream || !m_shaderManager->IsModeCompatible(mode))
        return;

    m_shaderManager->UpdateNormalMatrix();
    PrepareStencilForDraw(mode);
    // Enables and attribute switches have only been recorded so far; without this the call would
    // run with the earlier ones.
    ApplyDeferredState();
    drawCall();
    RestoreStencilAfterDraw(mode);
}

void CWzGLImplCoreProfile::DrawArrays(GLenum mode, std::uint32_t count, std::uint32_t first)
{
    Draw(mode, [&] { glDrawArrays(mode, GLint(first), GLsizei(count)); });
}

// A bound index buffer takes precedence over the indices passed in. With neither, nothing is
// drawn.
void CWzGLImplCoreProfile::DrawElements(GLenum mode, std::uint32_t count, const std::uint32_t* indices,
                                        std::uint32_t first)
{
    const auto drawFromBuffer = [&](GLenum type, std::size_t firstIndex) {
        // GL reads the pointer as a byte offset into the bound index buffer: first index 6 lies at
        // byte 24 with 32-bit indices and at byte 12 with 16-bit ones.
        const std::size_t offset = firstIndex * (type == GL_UNSIGNED_INT ? sizeof(GLuint) : sizeof(GLushort));
        m_functions->glDrawElementsBaseVertex(mode, GLsizei(count), type, reinterpret_cast<const void*>(offset),
                                              GLint(m_baseVertex));
    };

    Draw(mode, [&] {
        if (const GLenum type = m_stream->vertexArray.GetElementType())
        {
            drawFromBuffer(type, first);
        }
        else if (indices)
        {
            // The core profile draws no indices from client memory.
            UploadAttributeData(kIndices, indices + first, sizeof(*indices) * count, GL_DYNAMIC_DRAW);
            // The upload already began at first, so the draw starts at 0: with first 6 and count
            // 3, indices 6 to 8 are uploaded as 12 bytes.
            drawFromBuffer(kIndices.type, 0);
            // Taken off again, or the next DrawElements would find this buffer and ignore the
            // indices it is given.
            BindAttributeBuffer(kIndices, 0, 0);
        }
    });
}

void CWzGLImplCoreProfile::DrawTrianglesWireframe(std::uint32_t count, const std::uint32_t* indices,
                                                  std::uint32_t first)
{
    if (!NeedsWireframePass())
        return;

    // GL has a separate offset switch for polygons drawn as lines, so the one for filled polygons
    // would not move these edges.
    if (m_traits.polygonOffsetOn)
        Enable(GL_POLYGON_OFFSET_LINE);
    SetPolygonMode(GL_LINE);
    DrawElements(GL_TRIANGLES, count, indices, first);
    // Fill is set without asking for the earlier mode, so this must be called with filled polygons
    // in force.
    SetPolygonMode(GL_FILL);
    if (m_traits.polygonOffsetOn)
        Disable(GL_POLYGON_OFFSET_LINE);
}

// The client points and indices are ignored, since the vertices come from the shared circles
// buffer, where firstInBuffer is the first vertex of the strip. A draw context must be set.
void CWzGLImplCoreProfile::DrawStaticCircle(const OdGePoint3d*, std::uint32_t, std::uint32_t indexCount,
                                            const std::uint32_t*, std::uint32_t firstInBuffer)
{
    if (const CWzGLDrawOrder order = m_drawContext->CurrentDrawOrder(); order.enabled)
    {
        SetCurrentOrderValue(order.value);
        m_shaderManager->EnableDrawOrder(m_drawContext);
    }
    else
    {
        SetupCurrentProgram();
    }
    // The count covers the whole buffer and not this circle. Unbinding right after is fine, as the
    // position pointer keeps its buffer.
    BindAttributeBuffer(kPositions, m_platformContext->GetStaticVBOs()->GetCirclesBuffer(), kCirclePointCount);
    BindAttributeBuffer(kPositions, 0, 0);

    // The highlighted circle needs the line weight program, chosen in a scope of its own around
    // the draw.
    if (UsesShaderNegativeHighlight() && IsHighlighted())
    {
        const CWzGLProgramScope program(m_shaderManager.get());
        m_shaderManager->UseLineWeightSegmentsProgram(this);
        DrawArrays(GL_LINE_STRIP, CircleStripLength(indexCount), firstInBuffer);
    }
    else
    {
        DrawCircleStrip(indexCount, firstInBuffer);
    }
}
