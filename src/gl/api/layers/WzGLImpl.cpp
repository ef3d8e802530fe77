/*
 * Draws with fixed function from arrays in the caller's memory. The setters pass pointers to GL or
 * record them, and both draw calls then run through Draw, which chooses a program, prepares the
 * stencil, issues the call and undoes both. The layer for drivers without GLSL reuses all this and
 * differs here only in how draw order is applied.
 */
#include "gl/api/layers/WzGLImpl.h"

#include "gl/api/WzGLScopes.h"

CWzGLImpl::CWzGLImpl(CWzGLPlatformContextImpl* platformContext) : CWzGLImplCommonCompatible(platformContext) {}

void CWzGLImpl::SetVertexArray(const OdGePoint3d* points, std::uint32_t count)
{
    RecordVertexArray(points, count);
    // GL keeps the pointer and reads the points when drawing, so they must stay alive and in place
    // until then. Stride 0 means three doubles per point without gaps.
    glVertexPointer(3, GL_DOUBLE, 0, points);
}

void CWzGLImpl::SetNormalArray(const float* normals, std::uint32_t, bool single)
{
    m_arrays.normals = normals;
    m_arrays.singleNormal = single;
    if (single)
    {
        // One normal serves all vertices as the current attribute value, so no pointer is set and
        // no array enabled.
        SetCurrentAttribute(kNormalAttribute, GL_FLOAT, normals);
        return;
    }
    glNormalPointer(GL_FLOAT, 0, normals);
    EnableAttributeArray(kNormalAttribute);
    m_hasNormalArray = true;
}

void CWzGLImpl::SetColorArray(const std::uint32_t* colours, std::uint32_t)
{
    m_arrays.colours = colours;
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
    EnableAttributeArray(kColourAttribute);
}

void CWzGLImpl::SetOrderValueArray(const float* values, std::uint32_t)
{
    m_arrays.orderValues = values;
    SetFogCoordPointer(values);
    EnableAttributeArray(kOrderValueAttribute);
}

void CWzGLImpl::SetIndexArray(const std::uint32_t* indices, std::uint32_t count)
{
    RecordIndexArray(indices, count);
}

void CWzGLImpl::SetTexCoordArray(const float* coordinates, std::uint32_t)
{
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    EnableAttributeArray(kTexCoordAttribute);
}

void CWzGLImpl::SetArrays(const CWzGLArraySet& arrays)
{
    // Without vertices only the record is emptied; no GL call is made here.
    if (arrays.vertices)
        SetClientArrays(arrays);
    else
        m_arrays = {};
}

void CWzGLImpl::PrepareDrawProgram(GLenum mode)
{
    // The program in use stays for stencil writes, without a draw context, or when the blurred
    // highlight colour is not wanted.
    if (!m_drawContext || IsWritingStencil() || !UseBlurredHighlightColour())
        return;
    // Lines and points keep their program, as do triangles that are being drawn as lines.
    if (GetPrimitiveClass(mode) == kFacePrimitives && !GetTrianglesAsLines())
        GetShaderManager()->UseBorderedTrianglesProgram(this);
}

template <class DrawCall>
void CWzGLImpl::Draw(GLenum mode, const DrawCall& drawCall)
{
    // Being destroyed last, this brings back the earlier program only after the stencil has been
    // restored.
    const CWzGLProgramScope program(GetShaderManager());
    PrepareDrawProgram(mode);
    PrepareStencilForDraw(mode);
    drawCall();
    RestoreStencilAfterDraw(mode);
}

void CWzGLImpl::DrawElements(GLenum mode, std::uint32_t count, const std::uint32_t* indices, std::uint32_t first)
{
    // The offset counts indices, not bytes: a first of 6 skips 24 bytes.
    Draw(mode, [&] { glDrawElements(mode, GLsizei(count), GL_UNSIGNED_INT, indices + first); });
}

void CWzGLImpl::DrawArrays(GLenum mode, std::uint32_t count, std::uint32_t first)
{
    Draw(mode, [&] { glDrawArrays(mode, GLint(first), GLsizei(count)); });
}

void CWzOldGLImpl::ApplyDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues)
{
    // Order values are not read from an array here. The qualified call below then goes straight to
    // the base version, past any override in between.
    DisableAttributeArray(kOrderValueAttribute);
    CWzGL::ApplyDrawOrder(count, points, orderValues);
}
