#pragma once

#include "common/WzExport.h"
#include "common/WzIndexedVertexData.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/ge/OdGeVector3d.h"

#include <cstdint>
#include <optional>
#include <vector>

class CWzGsEntityNodeImpl;
class OdCmEntityColor;

/// Recorded vertices and indices that wait to be merged into a CWzGsGroupedData.
class WZRENDER_EXPORT CWzGsPrimitiveBuffer
{
public:
    /// The index that ends a strip.
    static constexpr std::uint32_t kRestartIndex = 0xFFFFFFFF;

    /// `owner` is the entity whose data record will receive the merged range; it may be null.
    explicit CWzGsPrimitiveBuffer(CWzGsEntityNodeImpl* owner = nullptr) : m_owner(owner) {}

    /// Appends vertices, which the indices of the following AddIndices calls count from.
    /// `normals` and `colors` may be null.
    void AddVertices(std::size_t count, const OdGePoint3d* points, const CWzVector3d* normals, float orderValue,
                     const std::uint32_t* colors);
    /// With `replaceLast` the new indices overwrite the last one, which joins two strips.
    void AddIndices(std::size_t count, const std::uint32_t* indices, std::int64_t marker, bool replaceLast);
    /// Appends a polyline as separate segments, or one point when `count` is 1.
    void AddStripe(std::size_t count, const OdGePoint3d* points, const OdGeVector3d* normals, float orderValue,
                   std::int64_t marker, const std::uint32_t* colors);

    /// The first kind set wins.
    void SetPrimitiveKind(WZ_PRIMITIVE_DATA_TYPE kind) { m_kind = m_kind.value_or(kind); }
    std::optional<WZ_PRIMITIVE_DATA_TYPE> GetPrimitiveKind() const { return m_kind; }

    /// Tells batches apart, so that a chunk stores the vertices of a shell once for all its faces.
    std::uint32_t GetBatchId() const { return m_batchId; }
    void SetBatchId(std::uint32_t id) { m_batchId = id; }

    CWzGsEntityNodeImpl* GetOwnerNode() const { return m_owner; }
    const std::vector<OdGePoint3d>& GetPoints() const { return m_points; }
    const std::vector<CWzVector3d>& GetNormals() const { return m_normals; }
    const std::vector<float>& GetOrderValues() const { return m_orderValues; }
    const std::vector<std::uint32_t>& GetColors() const { return m_colors; }
    const std::vector<std::uint32_t>& GetIndices() const { return m_indices; }
    const std::vector<std::int64_t>& GetMarkers() const { return m_markers; }
    bool HasNormals() const { return !m_normals.empty(); }
    bool HasColors() const { return !m_colors.empty(); }

private:
    std::vector<OdGePoint3d> m_points;
    std::vector<CWzVector3d> m_normals;
    std::vector<float> m_orderValues;
    std::vector<std::int64_t> m_markers;
    std::vector<std::uint32_t> m_indices;
    std::vector<std::uint32_t> m_colors;
    CWzGsEntityNodeImpl* m_owner;
    std::uint32_t m_baseIndex = 0;
    std::uint32_t m_batchId = 0;
    std::optional<WZ_PRIMITIVE_DATA_TYPE> m_kind;
};

/// Converts entity colours to opaque vertex colours with red in the low byte; empty for null.
WZRENDER_EXPORT std::vector<std::uint32_t> wzOpaqueColours(std::size_t count, const OdCmEntityColor* colors);

/// The normal at unit length, without overflow for huge components; a zero normal stays zero.
WZRENDER_EXPORT CWzVector3d wzUnitNormal(const OdGeVector3d& normal);
