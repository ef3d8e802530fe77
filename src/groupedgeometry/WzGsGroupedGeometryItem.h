#pragma once

#include "common/WzExport.h"
#include "common/WzIndexedVertexData.h"
#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsDrawOrderReplay.h"
#include "groupedgeometry/WzGsEntityPath.h"
#include "groupedgeometry/WzGsNodeSet.h"
#include "groupedgeometry/recorder/WzPolylineInfo.h"
#include "sdk/ge/OdGeExtents3d.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CWzExtentsCalculatorData;
class CWzGiSubEntityTraitsData;
class CWzGsArcItem;
class CWzGsChunk;
class CWzGsCircleItem;
class CWzGsEntityNodeImpl;
class CWzGsGroupedGeometry;
class CWzGsImageItem;
class CWzGsInfiniteItem;
class CWzGsMetafileContext;
class CWzGsNodeModifier;
class CWzGsOLEItem;
class CWzGsPrimitiveBuffer;
class CWzGsSimpleItem;
class CWzGsTextItem;
class CWzModifierTransformations;
class CWzView;
class OdCmEntityColor;
class QDataStream;

/// All geometry of a cache that shares one traits record, view key and draw order, so that drawing applies the traits
/// once. It owns the chunks that hold the geometry, in one list for each kind of chunk and set of vertex arrays.
class WZRENDER_EXPORT CWzGsGroupedGeometryItem
{
public:
    /// The number of a list. An indexed kind has eight lists from its first one on, chosen by the key bits.
    enum List : int
    {
        kLineLists = 0,
        kPolylineLists = 8,
        kPointLists = 16,
        kTriangleLists = 24,
        kCircleList = 32,
        kArcList,
        kTextList,
        kImageList,
        kOLEList,
        kChildList,
        kInfiniteList,
        kListCount
    };
    static constexpr int kListsPerKind = 8;
    static constexpr int kWithNormals = 0x1;
    static constexpr int kWithColors = 0x2;
    static constexpr int kWithPolylineInfo = 0x4;

    struct ListedChunk
    {
        int list;
        std::unique_ptr<CWzGsChunk> chunk;
    };

    CWzGsGroupedGeometryItem(CWzGsGroupedGeometry* owner, const CWzGiSubEntityTraitsData* traits, int viewKey,
                             std::uint32_t drawOrder);
    ~CWzGsGroupedGeometryItem();
    CWzGsGroupedGeometryItem(const CWzGsGroupedGeometryItem&) = delete;
    CWzGsGroupedGeometryItem& operator=(const CWzGsGroupedGeometryItem&) = delete;

    CWzGsGroupedGeometry* GetOwner() const { return m_owner; }
    const CWzGiSubEntityTraitsData* GetTraits() const { return m_traits; }
    int GetViewKey() const { return m_viewKey; }
    /// Whether the item belongs to that view or to the common cache.
    bool IsShownIn(int viewKey) const;
    std::uint32_t GetDrawOrder() const { return m_drawOrder; }
    void SetDrawOrder(std::uint32_t order) { m_drawOrder = order; }

    /// The chunks of the lists from `firstList` up to but not including `endList`, in list order.
    std::span<const ListedChunk> GetChunks(int firstList = 0, int endList = kListCount) const;

    // The recorder's entries. `node` is the outermost entity and may be null; simple items are copied.

    void AddCircle(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const CWzGsCircleItem& circle);
    void AddArc(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const CWzGsArcItem& arc);
    void AddText(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const CWzGsTextItem& text);
    void AddImage(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const CWzGsImageItem& image);
    void AddOLE(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const CWzGsOLEItem& object);
    void AddInfinite(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const CWzGsInfiniteItem& line);
    void AddChild(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, CWzGsEntityNodeImpl* child,
                  const CWzGsNodeModifier& modifier, const OdGeMatrix3d& modelToGeometry, std::uint32_t subPart);
    void AddLines(const CWzGsPrimitiveBuffer& buffer, std::size_t indexCount, const std::uint32_t* indices,
                  const CWzGsEntityPath& path, std::int64_t marker);
    void AddTriangles(const CWzGsPrimitiveBuffer& buffer, std::size_t indexCount, const std::uint32_t* indices,
                      const CWzGsEntityPath& path, std::int64_t marker);
    void AddPoints(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, std::size_t count, const OdGePoint3d* points,
                   const OdGeVector3d* normals, const OdCmEntityColor* colors, std::int64_t marker,
                   std::uint32_t subPart);
    /// Stores separate segments.
    void AddPolyline(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, std::size_t count,
                     const OdGePoint3d* points, const OdGeVector3d* normals, const OdCmEntityColor* colors,
                     std::int64_t marker, std::uint32_t subPart);
    /// Stores a line strip, and adds its length to `info`.
    void AddPLines(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, std::size_t count, const OdGePoint3d* points,
                   std::int64_t marker, std::uint32_t subPart, std::optional<CWzPolylineInfo>& info);
    /// Notes an entity with a linetype, which is vectorised again where the context cannot dash chunks.
    void AddNode(CWzGsEntityNodeImpl* node) { m_dashedNodes.Insert(node); }
    /// Forgets the entity's linetype note and whatever of it is not yet assembled.
    void RemoveNode(CWzGsEntityNodeImpl* node);

    /// Called by a chunk that has received data which is not yet assembled.
    void OnPendingData();
    /// Makes pending data drawable, and deletes empty chunks.
    void Assemble(const CWzView* view);
    /// Records what waits in the caches of nested nodes.
    void ProcessChildQueues(CWzGsMetafileContext* context);
    bool IsEmpty() const;
    /// Whether some nested node holds xlines or rays.
    bool HasInfiniteChild() const;
    void ClearDrawLists();
    /// Whether some chunk's draw list holds anything.
    bool HasDrawList() const;
    /// Drops the content of every chunk but keeps the chunks.
    void ClearChunks();

    /// Adds the extents, in geometry coordinates, to `out`; an item of only xlines and rays just marks it non-empty.
    void GetExtents(CWzExtentsCalculatorData* out, const CWzView* view);
    void AddExtents(const OdGeExtents3d& box);
    void InvalidateExtents();

    /// The item's traits must be current in the context.
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly);
    /// Vectorises the entities that have a linetype, one by one.
    bool DrawEntities(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers);
    /// Lists what Draw would draw, for a replay in draw order; the item's traits must be current. A context that
    /// replays has no linetype cache: dashed entities are vectorised again, each at its own draw order.
    void ListDrawOrder(CWzGsMetafileContext* context, CWzGsDrawOrderReplay& replay, bool drawListOnly);
    /// Draws a piece of one of the item's lanes; the item's traits must be current. Modifiers list no instance.
    bool DrawPiece(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly,
                   const CWzGsDrawOrderReplay::Piece& piece);

    bool Serialize(QDataStream& stream) const;
    bool Deserialize(QDataStream& stream);
    void CleanUpSerializedData() { ClearChunks(); }
    void CalculateMemoryData(CWzMemoryReport& report) const;

private:
    /// The last chunk of a list; a new one when the list is empty or `forceNew` is set.
    template <class Kind>
    Kind& GetChunk(int list, bool forceNew);
    template <class Kind>
    void AddSimple(int list, const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const CWzGsSimpleItem& item);
    template <class Kind>
    void AddBatch(int firstList, WZ_PRIMITIVE_DATA_TYPE kind, const CWzGsPrimitiveBuffer& buffer,
                  std::span<const std::uint32_t> indices, const CWzGsEntityPath& path, std::int64_t marker);
    void NotifyChanged(CWzGsEntityNodeImpl* node);
    void MeasureChunks(const CWzView* view);
    std::uint64_t GetListId(int list) const;

    static bool CanVectorizeEntities();
    /// Those of the dashed entities that `nodes` lists.
    bool DrawEntities(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                      std::span<CWzGsEntityNodeImpl* const> nodes);
    bool IsAnyChunkVisible(CWzGsMetafileContext* context) const;
    bool HasChunksOfKind(int firstList) const;
    bool DrawIndexedWithLinetype(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                 bool drawListOnly) const;
    void DrawIndexedChunks(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                           bool drawListOnly) const;
    void DrawSimpleChunks(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly,
                          int firstList) const;
    /// Draws the dashed entities; the context must already be in their model coordinates.
    void VectorizeDashedNodes(CWzGsMetafileContext* context, std::span<CWzGsEntityNodeImpl* const> nodes) const;

    /// All lists in one sorted array: every translucent entity has an item of its own, so an item must be small.
    std::vector<ListedChunk> m_chunks;
    double m_size;
    OdGeExtents3d m_extents;
    CWzGsNodeSet m_dashedNodes;
    CWzGsGroupedGeometry* m_owner;
    const CWzGiSubEntityTraitsData* m_traits;
    std::uint32_t m_drawOrder;
    std::int32_t m_viewKey;
    bool m_hasPendingData = false;
};
