#pragma once

#include "gl/api/layers/WzGLImplCoreProfile.h"

#include <optional>
#include <span>

class CWzGLCacheCoreImpl;

/// The core layer of a pass that records instead of drawing. Draws, model-view matrices, lights and material colours
/// go into a cache, which it does not own; all other state goes to GL as usual. Made for one pass.
class WZRENDER_EXPORT CWzGLImplCoreProfileCallSaver : public CWzGLImplCoreProfile
{
public:
    CWzGLImplCoreProfileCallSaver(CWzGLPlatformContextImpl* platformContext, CWzGLCacheCoreImpl* target);

    void BeginDraw(const CWzViewDrawInfo* drawInfo) override;
    void SetCurrentAttribute(CWzGLAttributeKind kind, GLenum type, const void* value) override;
    void LoadProjectionMatrix(const double*) override {} // The replay supplies its own.
    void LoadModelViewMatrix(const double* matrix) override;
    void PopModelViewMatrix() override;
    bool ApplyPrimitiveRestart(CWzGLPrimitiveRestart& request) override;
    void DrawElements(GLenum mode, std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) override;
    /// Records only what is drawn from buffers.
    void DrawArrays(GLenum mode, std::uint32_t count, std::uint32_t first) override;

    void SetLight(int index, const float direction[4], const float diffuse[4], const float ambient[4],
                  const float specular[4], const float* spotDirection, float spotCutoff) override;
    void DisableLight(int index) override;
    void SetMaterialColor(GLenum parameter, const float rgba[4]) override;

protected:
    void BindAttributeBuffer(const CWzGLAttributeDesc& attribute, GLuint buffer, std::uint32_t count) override;
    void UploadAttributeData(const CWzGLAttributeDesc& attribute, const void* data, std::size_t size,
                             GLenum usage) override;

private:
    bool StoreClientArrays(std::span<const std::uint32_t> indices);
    bool StoreClientIndices(std::span<const std::uint32_t> indices);
    void RecordDraw(GLenum indexType, GLenum mode, std::uint32_t count, std::uint32_t first);

    CWzGLCacheCoreImpl* const m_target;
    bool m_isFedFromBuffers = false; ///< The vertices are in GL buffers, not in client memory.
    std::array<float, 3> m_currentNormal = kDefaultNormal;
    std::optional<std::uint32_t> m_restartIndex;
};
