#pragma once

#include "gl/api/layers/WzGLImplCommonCompatible.h"

/// The layer of a compatibility context with GLSL: fixed function drawing from client arrays, with a few programs
/// on top for what fixed function cannot do.
class WZRENDER_EXPORT CWzGLImpl : public CWzGLImplCommonCompatible
{
public:
    explicit CWzGLImpl(CWzGLPlatformContextImpl* platformContext);

    void SetVertexArray(const OdGePoint3d* points, std::uint32_t count) override;
    void SetNormalArray(const float* normals, std::uint32_t count, bool single) override;
    void SetColorArray(const std::uint32_t* colours, std::uint32_t count) override;
    void SetOrderValueArray(const float* values, std::uint32_t count) override;
    void SetIndexArray(const std::uint32_t* indices, std::uint32_t count) override;
    void SetTexCoordArray(const float* coordinates, std::uint32_t count) override;
    void SetArrays(const CWzGLArraySet& arrays) override;
    void BindVBO(const VBOInfoWeak&, std::uint32_t, double, bool) override {}

    void DrawElements(GLenum mode, std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) override;
    void DrawArrays(GLenum mode, std::uint32_t count, std::uint32_t first) override;

private:
    void PrepareDrawProgram(GLenum mode);
    template <class DrawCall>
    void Draw(GLenum mode, const DrawCall& drawCall);
};

/// The layer of a driver without GLSL: model transforms and draw order are left to the CPU.
class WZRENDER_EXPORT CWzOldGLImpl : public CWzGLImpl
{
public:
    using CWzGLImpl::CWzGLImpl;

    bool SupportsHardwareTransformations() const override { return false; }
    bool ApplyModifierTransform(const CWzModifierTransformations*, std::size_t) override { return false; }
    void BeginDrawOrder(bool) override {}
    void ApplyDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues) override;
};
