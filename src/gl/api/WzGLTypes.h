/// The small records that the GL layers, their helpers and their callers exchange.
#pragma once

#include "gl/api/WzGLMath.h"

#include <QtGui/qopengl.h>

#include <cstddef>
#include <cstdint>
#include <map>

/// A source of vertex data. The first five values are also the attribute locations of the core programs.
enum CWzGLAttributeKind : std::uint32_t
{
    kPositionAttribute = 0,
    kNormalAttribute = 1,
    kColourAttribute = 2,
    kOrderValueAttribute = 3, ///< The draw-order value; the fog coordinate in fixed function.
    kTexCoordAttribute = 4,
    kIndexAttribute = 5 ///< The index buffer; core profile only.
};

inline constexpr std::size_t kVertexAttributeCount = 5;
inline constexpr std::size_t kAttributeKindCount = 6;

/// How the values of one attribute lie in a buffer.
struct CWzGLAttributeDesc
{
    GLuint kind = kPositionAttribute; ///< A CWzGLAttributeKind, or the location of a program's own attribute.
    GLint components = 0;
    GLenum type = GL_FLOAT;
    bool normalized = false;
    GLsizei stride = 0;
    std::uint64_t offset = 0;
};

struct CWzGLPrimitiveRestart
{
    bool enabled = false;
    std::uint32_t index = 0;
};

/// A directional light as the lighting programs need it.
struct CWzGLLightRecord
{
    CWzGLLightRecord() = default;
    /// Normalises the first three values of the direction.
    WZRENDER_EXPORT CWzGLLightRecord(int lightIndex, const float* towardLight, const float* diffuseColour,
                                     const float* ambientColour, const float* specularColour);

    /// The index takes no part: equal records light a scene alike.
    bool operator==(const CWzGLLightRecord& other) const
    {
        return direction == other.direction && ambient == other.ambient && diffuse == other.diffuse &&
               specular == other.specular;
    }

    CWzGLVector4 direction{}; ///< A unit vector toward the light, and 1.
    CWzGLVector4 ambient{};
    CWzGLVector4 diffuse{};
    CWzGLVector4 specular{};
    int index = 0;
};

using CWzGLLightMap = std::map<int, CWzGLLightRecord>;
