#pragma once

#include "common/WzExport.h"
#include "gl/api/WzGLTypes.h"

#include <array>

class CWzGL;

/// Names the GL buffers that together hold one piece of geometry, by CWzGLAttributeKind: float positions,
/// normals packed 2-10-10-10, colour words, float order values, float texture coordinates, indices.
/// Does not own the buffers.
struct WZRENDER_EXPORT VBOInfoWeak
{
    VBOInfoWeak() = default;
    VBOInfoWeak(const VBOInfoWeak&) = default;
    VBOInfoWeak& operator=(const VBOInfoWeak&) = default;
    virtual ~VBOInfoWeak() = default;

    virtual void Release(CWzGL* api) {}

    std::array<GLuint, kAttributeKindCount> names{};          ///< 0: the set has no such buffer.
    std::array<std::uint32_t, kAttributeKindCount> strides{}; ///< 0: tightly packed.
    std::array<std::uint64_t, kAttributeKindCount> offsets{};
    std::uint64_t vertexCount = 0;
    std::uint64_t indexCount = 0;
    GLenum indexType = 0;
};

/// A set that owns its buffers. Only Release deletes them, since a destructor cannot know what context is current.
struct WZRENDER_EXPORT VBOInfo : VBOInfoWeak
{
    void Release(CWzGL* api) override;
};
