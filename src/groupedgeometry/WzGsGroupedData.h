#pragma once

#include "common/WzExport.h"
#include "common/WzIndexedVertexData.h"
#include "groupedgeometry/WzGsEntityPath.h"
#include "groupedgeometry/WzGsOffset.h"
#include "sdk/ge/OdGePoint3d.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

class CWzGsEntityNodeImpl;
class CWzGsGroupedDataManager;
class CWzGsPrimitiveBuffer;
class CWzIndexedDataStorage;
class QDataStream;

/// Where the GPU copy of a grouped data record lives. Only the VBO cache fills it.
struct CWzGsVBORecord
{
    /// 0 while the record has no GPU copy.
    std::uint64_t id = 0;
    std::uint64_t firstIndex = 0;
    std::uint64_t baseVertex = 0;
    std::uint64_t blockIndex = 0;
    std::uint64_t vertexCount = 0;
    std::uint64_t indexCount = 0;
    /// The arrays changed after the copy was made, and the change waits in the journal for the next pass to upload
    /// it. Until then the arrays are drawn, since the recorder changes them while a pass draws.
    bool isStale = false;
};

/// The stretch of a primitive buffer that one entity path recorded.
struct CWzGsPendingRun
{
    CWzGsEntityPath path;
    CWzGsEntityNodeImpl* owner = nullptr;
    const CWzGsPrimitiveBuffer* buffer = nullptr;
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Indexed primitives of one kind in flat arrays, which a draw context draws in one call and the VBO cache mirrors.
///
/// Data never moves: a removed element's indices become 0, which also separates line strips. Vertex slot 0 is
/// therefore reserved, and repeats a live vertex so that removed elements collapse onto something that is drawn anyway.
/// The record is registered with its manager for as long as both live, and reports every change to it.
class WZRENDER_EXPORT CWzGsGroupedData
{
public:
    /// Orders entity paths by the stable keys of their ids, so that the data of several entities is appended in the
    /// same order from run to run. Reads the stubs: the paths must be of databases that live.
    struct PathLess
    {
        bool operator()(const OdDbObjectIdArray& left, const OdDbObjectIdArray& right) const;
    };
    using PendingMap = std::map<OdDbObjectIdArray, CWzGsPrimitiveBuffer*, PathLess>;

    /// `manager` may be null.
    explicit CWzGsGroupedData(CWzGsGroupedDataManager* manager);
    ~CWzGsGroupedData();
    CWzGsGroupedData(const CWzGsGroupedData&) = delete;
    CWzGsGroupedData& operator=(const CWzGsGroupedData&) = delete;

    /// Appends the pending data, which stays with the caller. With a chunk, each entity is told its new range.
    void Assemble(std::span<const CWzGsPendingRun> pending, CWzIndexedDataStorage* chunk, bool withColors,
                  bool withNormals, bool withOrderValues);
    void Assemble(const PendingMap& pending, CWzIndexedDataStorage* chunk, bool withColors, bool withNormals,
                  bool withOrderValues);
    /// Frees the arrays when the last live element goes.
    void RemoveElements(std::uint64_t first, std::uint64_t count);
    /// Replaces the integer part of the order values of the vertices that a range uses.
    void SetDrawOrder(const CWzGsOffset& range, std::uint32_t order);
    void Clear();

    /// Lends the arrays for a range of the indices, or of the draw list, until the record next changes.
    CWzIndexedVertexData& GetVertexData(CWzIndexedVertexData& out, const CWzGsOffset& range, bool useDrawList) const;
    std::optional<std::uint32_t> GetPrimitiveRestartIndex() const;
    WZ_PRIMITIVE_DATA_TYPE GetPrimitiveKind() const { return m_kind; }

    /// The number of vertices with the reserved slot; 0 when there are none.
    std::size_t GetSlotCount() const { return m_vertices.size(); }
    std::size_t GetIndexCount() const { return m_indices.size(); }
    /// The indices of a range, cut to those that exist.
    std::span<const std::uint32_t> GetIndices(const CWzGsOffset& range) const;

    // An array that the record does not have is empty.
    const std::vector<OdGePoint3d>& GetVertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& GetColors() const { return m_colors; }
    const std::vector<CWzVector3d>& GetNormals() const { return m_normals; }
    const std::vector<float>& GetOrderValues() const { return m_orderValues; }
    const std::vector<std::uint32_t>& GetIndices() const { return m_indices; }
    const std::vector<std::int64_t>& GetMarkers() const { return m_markers; }

    // The indices that a culled pass is to draw; the chunk fills and empties the list. Ranges that follow one another
    // from the first index on, as a walk of every entity of the chunk in the order of recording gives them, are only
    // counted: when they come to all of the indices, the list is the index array itself, which the GPU holds already.
    void ListRange(const CWzGsOffset& range);
    void ListIndex(std::uint32_t index);
    void ClearDrawList();
    bool HasDrawList() const { return !m_drawList.empty() || m_listedPrefix != 0; }
    /// True when the list is every index in order, so that drawing the indices draws it; otherwise copies what was
    /// only counted into the list, which is then complete.
    bool SettleDrawList();
    /// Complete only once settled.
    const std::vector<std::uint32_t>& GetDrawList() const { return m_drawList; }

    /// Null for a record without one, and once it is gone.
    CWzGsGroupedDataManager* GetManager() const { return m_manager; }
    CWzGsVBORecord& GetVBORecord() { return m_vboRecord; }
    const CWzGsVBORecord& GetVBORecord() const { return m_vboRecord; }

    bool Serialize(QDataStream& stream) const;
    /// A failed read leaves the record without data.
    bool Deserialize(QDataStream& stream);

private:
    friend class CWzGsGroupedDataManager;

    void AppendRun(const CWzGsPendingRun& run, CWzIndexedDataStorage* chunk, bool withColors, bool withNormals,
                   bool withOrderValues);
    bool RefreshReservedSlot();
    /// Puts the indices that were only counted into the draw list, in front.
    void CopyListedPrefix();
    bool ReadArrays(QDataStream& stream, std::uint64_t slotCount, std::uint64_t indexCount);
    void FreeArrays();
    void NotifyModified();

    std::vector<OdGePoint3d> m_vertices;
    std::vector<std::uint32_t> m_colors;
    std::vector<CWzVector3d> m_normals;
    std::vector<std::int64_t> m_markers;
    std::vector<float> m_orderValues;
    std::vector<std::uint32_t> m_indices;
    std::vector<std::uint32_t> m_drawList;
    /// How many indices from the first on the draw list holds without a copy of them; never any while it holds some.
    std::size_t m_listedPrefix = 0;
    std::uint64_t m_removedCount = 0;
    /// No index before this position is live.
    std::uint64_t m_firstLive = 0;
    WZ_PRIMITIVE_DATA_TYPE m_kind = kWzPoints;
    CWzGsGroupedDataManager* m_manager;
    CWzGsVBORecord m_vboRecord;
};
