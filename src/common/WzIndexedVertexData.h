#pragma once

#include "common/WzVector3d.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class OdGePoint3d;

/// How an index list is read as primitives.
enum WZ_PRIMITIVE_DATA_TYPE : std::int32_t
{
    kWzPoints = 0,
    kWzLines = 1,
    kWzLineStrip = 2,
    kWzTriangles = 3,
    kWzTriangleStrip = 4
};

/// Extra data that the producer of a vertex record attaches for its consumer. The arrays are lent.
struct CWzGsNamedValue
{
    using Value = std::variant<const std::uint64_t*, const std::uint32_t*>;

    std::string name;
    Value value;
};

/// A view of indexed primitives of one kind, as the indexed operations of every draw context take it.
/// All arrays are lent: the record is valid only while their owner leaves them alone.
struct CWzIndexedVertexData
{
    /// The index that ends one strip and starts the next.
    std::optional<std::uint32_t> restartIndex;
    WZ_PRIMITIVE_DATA_TYPE primitiveKind = kWzPoints;

    std::uint32_t vertexCount = 0;
    const OdGePoint3d* vertices = nullptr;
    /// One per vertex, red in the low byte; may be null.
    const std::uint32_t* colors = nullptr;
    /// One per vertex, or one for all when `singleNormal` is set; may be null.
    const CWzVector3d* normals = nullptr;
    bool singleNormal = false;
    /// One draw-order value per vertex; may be null.
    const float* orderValues = nullptr;

    std::uint32_t indexCount = 0;
    const std::uint32_t* indices = nullptr;
    /// One selection marker per index; may be null.
    const std::int64_t* markers = nullptr;

    std::vector<CWzGsNamedValue> namedValues;
};
