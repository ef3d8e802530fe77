/*
 * Stores the geometry that shares one set of traits and one view key, as chunks sorted by list
 * number, where a list stands for one kind of primitive and vertex layout. The Add methods append
 * to the newest chunk of a list and open another when it has no room. Assemble then works in the
 * pending data and drops chunks that stay empty. Extents are measured on demand and kept until
 * they are invalidated. Serialize and Deserialize walk the same chunks in the same order, so the
 * set of chunks must not change between them.
 */
#include "groupedgeometry/WzGsGroupedGeometryItem.h"

#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/chunks/WzChildChunk.h"
#include "groupedgeometry/chunks/WzIndexedChunks.h"
#include "groupedgeometry/chunks/WzSimpleChunks.h"
#include "groupedgeometry/items/WzGsCircularItems.h"
#include "groupedgeometry/items/WzGsImageItem.h"
#include "groupedgeometry/items/WzGsInfiniteItem.h"
#include "groupedgeometry/items/WzGsOLEItem.h"
#include "groupedgeometry/items/WzGsTextItem.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "sdk/db/OdCmColor.h"
#include "views/extents/WzExtentsCalculatorData.h"

#include <algorithm>
#include <type_traits>

namespace
{
using Item = CWzGsGroupedGeometryItem;

// These bits become part of the list number, so geometry with and without normals or colors lands
// in different chunks. Callers may pass array pointers, where null means that the array is absent.
int GetKeyBits(bool withNormals, bool withColors)
{
    return (withNormals ? Item::kWithNormals : 0) | (withColors ? Item::kWithColors : 0);
}

template <class T>
const T* Advance(const T* optionalArray, std::size_t count)
{
    // Null must stay null, because the chunks take it to mean that there is no such array.
    return optionalArray ? optionalArray + count : nullptr;
}

bool AreAllOnePoint(std::size_t count, const OdGePoint3d* points)
{
    // Looks for the first neighbours that differ. With no points or a single one there is no such
    // pair, so the result is true.
    return std::adjacent_find(points, points + count, std::not_equal_to()) == points + count;
}

// The cast is unchecked, so the entry must come from kChildList.
CWzGi3DMetafileNode_ChildData& AsChildChunk(const Item::ListedChunk& entry)
{
    return static_cast<CWzGi3DMetafileNode_ChildData&>(*entry.chunk);
}
} // namespace

// The size starts as unknown, which makes the first GetExtents measure the chunks.
CWzGsGroupedGeometryItem::CWzGsGroupedGeometryItem(CWzGsGroupedGeometry* owner, const CWzGiSubEntityTraitsData* traits,
                                                   int viewKey, std::uint32_t drawOrder)
    : m_size(kWzSizeUnknown), m_owner(owner), m_traits(traits), m_drawOrder(drawOrder), m_viewKey(viewKey)
{
}

CWzGsGroupedGeometryItem::~CWzGsGroupedGeometryItem()
{
    // Listeners hear of the end while the item still has its chunks. The owner is used here, so it
    // must outlive the item.
    if (CWzGsModelImpl* model = m_owner->GetGsModelImpl())
        model->Fire_GsItemDestroyed(this);
    // Chunks are built with a pointer to this item, so they are destroyed here, while its other
    // members still exist.
    m_chunks.clear();
}

bool CWzGsGroupedGeometryItem::IsShownIn(int viewKey) const
{
    // An item belongs to a single view unless its key marks it as common to all of them.
    return m_viewKey == viewKey || CWzGsGroupedGeometry::IsCommonCacheItem(m_viewKey);
}

// Covers the lists from firstList up to, but not including, endList, by binary search in the
// sorted m_chunks. The span is void once a chunk is inserted or erased.
std::span<const Item::ListedChunk> CWzGsGroupedGeometryItem::GetChunks(int firstList, int endList) const
{
    return {std::ranges::lower_bound(m_chunks, firstList, {}, &ListedChunk::list),
            std::ranges::lower_bound(m_chunks, endList, {}, &ListedChunk::list)};
}

// Returns the newest chunk of a list, making one if there is none or if forceNew is set. Kind must
// be the type that belongs to the list, since the cast is unchecked. The reference outlives later
// insertions, because each chunk has its own allocation.
template <class Kind>
Kind& CWzGsGroupedGeometryItem::GetChunk(int list, bool forceNew)
{
    // Points just behind the last chunk of the list. With chunks in lists 0, 2, 2, 5 and a request
    // for list 2 it is index 3: the newest chunk is at index 2, and a new one goes in at 3, which
    // keeps the lists sorted and each in order of creation.
    const auto end = std::ranges::upper_bound(m_chunks, list, {}, &ListedChunk::list);
    if (!forceNew && end != m_chunks.begin() && std::prev(end)->list == list)
        return static_cast<Kind&>(*std::prev(end)->chunk);

    std::unique_ptr<CWzGsChunk> chunk;
    // An indexed chunk learns its layout from the bits that GetKeyBits added to the list number.
    // This works as long as the first number of each group of such lists has these bits clear.
    if constexpr (std::is_base_of_v<CWzIndexedDataStorage, Kind>)
        chunk = std::make_unique<Kind>(this, (list & kWithColors) != 0, (list & kWithNormals) != 0);
    else
        chunk = std::make_unique<Kind>(this);
    return static_cast<Kind&>(*m_chunks.insert(end, {list, std::move(chunk)})->chunk);
}

void CWzGsGroupedGeometryItem::NotifyChanged(CWzGsEntityNodeImpl* node)
{
    // Geometry may come without a node, and then there is nobody to notify.
    if (node)
        node->GetModelImpl()->Fire_GsItemChanged(this);
}

void CWzGsGroupedGeometryItem::OnPendingData()
{
    // Lets RemoveNode skip the search for buffers while nothing is pending; Assemble resets it.
    m_hasPendingData = true;
    m_owner->OnPendingData();
}

template <class Kind>
void CWzGsGroupedGeometryItem::AddSimple(int list, const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                         const CWzGsSimpleItem& item)
{
    // The inner call finds or makes the newest chunk, and its state decides whether the outer call
    // opens another.
    GetChunk<Kind>(list, GetChunk<Kind>(list, false).IsFull()).AppendItem(path, node, item);
    NotifyChanged(node);
}

void CWzGsGroupedGeometryItem::AddCircle(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                         const CWzGsCircleItem& circle)
{
    AddSimple<CWzGi3DMetafileNode_CircleData>(kCircleList, path, node, circle);
}

void CWzGsGroupedGeometryItem::AddArc(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const CWzGsArcItem& arc)
{
    AddSimple<CWzGi3DMetafileNode_ArcData>(kArcList, path, node, arc);
}

void CWzGsGroupedGeometryItem::AddText(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                       const CWzGsTextItem& text)
{
    AddSimple<CWzGi3DMetafileNode_TextData>(kTextList, path, node, text);
}

void CWzGsGroupedGeometryItem::AddImage(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                        const CWzGsImageItem& image)
{
    AddSimple<CWzGi3DMetafileNode_ImageData>(kImageList, path, node, image);
}

void CWzGsGroupedGeometryItem::AddOLE(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                      const CWzGsOLEItem& object)
{
    AddSimple<CWzGi3DMetafileNode_OLEData>(kOLEList, path, node, object);
}

void CWzGsGroupedGeometryItem::AddInfinite(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                           const CWzGsInfiniteItem& line)
{
    AddSimple<CWzGi3DMetafileNode_InfiniteData>(kInfiniteList, path, node, line);
}

void CWzGsGroupedGeometryItem::AddChild(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                        CWzGsEntityNodeImpl* child, const CWzGsNodeModifier& modifier,
                                        const OdGeMatrix3d& modelToGeometry, std::uint32_t subPart)
{
    // No new chunk is ever forced here, so all children of the item gather in one.
    GetChunk<CWzGi3DMetafileNode_ChildData>(kChildList, false)
        .AddInstance(path, node, child, modifier, modelToGeometry, static_cast<float>(subPart));
    NotifyChanged(node);
}

template <class Kind>
void CWzGsGroupedGeometryItem::AddBatch(int firstList, WZ_PRIMITIVE_DATA_TYPE kind, const CWzGsPrimitiveBuffer& buffer,
                                        std::span<const std::uint32_t> indices, const CWzGsEntityPath& path,
                                        std::int64_t marker)
{
    // Leaves before a chunk is made, so an empty buffer adds nothing to the item.
    if (buffer.GetPoints().empty())
        return;
    const int list = firstList + GetKeyBits(buffer.HasNormals(), buffer.HasColors());
    // AppendBatch returns false when the chunk cannot take the batch, which then goes whole into a
    // new chunk.
    if (!GetChunk<Kind>(list, false).AppendBatch(path, buffer, kind, indices, marker))
        GetChunk<Kind>(list, true).AppendBatch(path, buffer, kind, indices, marker);
    NotifyChanged(buffer.GetOwnerNode());
}

void CWzGsGroupedGeometryItem::AddLines(const CWzGsPrimitiveBuffer& buffer, std::size_t indexCount,
                                        const std::uint32_t* indices, const CWzGsEntityPath& path, std::int64_t marker)
{
    AddBatch<CWzGi3DMetafileNode_LineStripeIndexed>(kLineLists, kWzLines, buffer, {indices, indexCount}, path, marker);
}

void CWzGsGroupedGeometryItem::AddTriangles(const CWzGsPrimitiveBuffer& buffer, std::size_t indexCount,
                                            const std::uint32_t* indices, const CWzGsEntityPath& path,
                                            std::int64_t marker)
{
    AddBatch<CWzGi3DMetafileNode_TriangleStripeIndexed>(kTriangleLists, kWzTriangles, buffer, {indices, indexCount},
                                                        path, marker);
}

void CWzGsGroupedGeometryItem::AddPoints(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, std::size_t count,
                                         const OdGePoint3d* points, const OdGeVector3d* normals,
                                         const OdCmEntityColor* colors, std::int64_t marker, std::uint32_t subPart)
{
    using Chunk = CWzGi3DMetafileNode_PointsIndexed;
    // A chunk with room for fewer than two vertices or two indices counts as full.
    constexpr std::size_t kMinRoom = 2;
    const int list = kPointLists + GetKeyBits(normals, colors);
    // Room is checked for each point, so a long run may spread over several chunks.
    for (std::size_t i = 0; i < count; ++i)
    {
        const Chunk& last = GetChunk<Chunk>(list, false);
        GetChunk<Chunk>(list, last.GetVertexRoom() < kMinRoom || last.GetIndexRoom() < kMinRoom)
            .AppendPoint(path, node, points[i], Advance(normals, i), static_cast<float>(subPart), marker,
                         Advance(colors, i));
    }
    // One notice covers the whole run, and an empty run gives none.
    if (count != 0)
        NotifyChanged(node);
}

void CWzGsGroupedGeometryItem::AddPolyline(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, std::size_t count,
                                           const OdGePoint3d* points, const OdGeVector3d* normals,
                                           const OdCmEntityColor* colors, std::int64_t marker, std::uint32_t subPart)
{
    using Chunk = CWzGi3DMetafileNode_LineStripeIndexed;
    // Also true for no points or one, so the code below can rely on at least two points that are
    // not all the same.
    if (AreAllOnePoint(count, points))
        return AddPoints(path, node, count, points, normals, colors, marker, subPart);

    // Each piece starts on the last point of the piece before.
    const int list = kLineLists + GetKeyBits(normals, colors);
    // The first round continues the newest chunk; each later round opens another, as the chunk
    // before had no more room.
    bool needsNewChunk = false;
    for (std::size_t first = 0; first + 1 < count; needsNewChunk = true)
    {
        Chunk& chunk = GetChunk<Chunk>(list, needsNewChunk);
        // Half the index room allows two indices per point, which covers the n - 1 segments of n
        // points. With 10 points and vertex room for 4, the first piece takes points 0 to 3 and
        // the next, given enough room, points 3 to 9.
        const std::size_t piece = std::min({count - first, chunk.GetVertexRoom(), chunk.GetIndexRoom() / 2});
        // One point makes no segment. The position stays put and the next round tries a new chunk,
        // so the loop relies on an empty chunk having room for at least two points.
        if (piece < 2)
            continue;
        chunk.AppendStripe(path, node, piece, points + first, Advance(normals, first), static_cast<float>(subPart),
                           marker, Advance(colors, first));
        first += piece - 1;
    }
    NotifyChanged(node);
}

void CWzGsGroupedGeometryItem::AddPLines(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, std::size_t count,
                                         const OdGePoint3d* points, std::int64_t marker, std::uint32_t subPart,
                                         std::optional<CWzPolylineInfo>& info)
{
    using Chunk = CWzGi3DMetafileNode_PLineStripeIndexed;
    // Unlike AddPolyline, this looks at the count alone, so a strip whose points coincide stays a
    // strip.
    if (count < 2)
        return AddPoints(path, node, count, points, nullptr, nullptr, marker, subPart);

    // A strip is cut only when no chunk could hold it, since a cut restarts its linetype.
    const int list = kPolylineLists + (info ? kWithPolylineInfo : 0);
    const Chunk& last = GetChunk<Chunk>(list, false);
    const bool fitsLast = count + 1 < last.GetVertexRoom() && count + 1 < last.GetIndexRoom();
    // Moving on at once needs three things: the strip does not fit the last chunk, an empty chunk
    // could hold it, and the last chunk is in use. If the limit were 1000 and the room 30, a strip
    // of 50 would get a new chunk, while one of 2000 would start in the last chunk and be cut.
    bool needsNewChunk = !fitsLast && count < Chunk::GetVertexLimit() && !last.IsEmpty();
    for (std::size_t first = 0; first + 1 < count; needsNewChunk = true)
    {
        Chunk& chunk = GetChunk<Chunk>(list, needsNewChunk);
        // One index is kept back for the restart. Raising the room to at least 1 before
        // subtracting stops the unsigned value from wrapping: room 8 leaves 7, and room 0 leaves
        // 0.
        const std::size_t roomBesideRestart = std::max<std::size_t>(chunk.GetIndexRoom(), 1) - 1;
        const std::size_t piece = std::min({count - first, chunk.GetVertexRoom(), roomBesideRestart});
        if (piece < 2)
            continue;
        chunk.AppendPolyline(path, node, piece, points + first, static_cast<float>(subPart), marker, info);
        // The last point of this piece is the first of the next, so no segment is lost at the cut.
        first += piece - 1;
    }
    NotifyChanged(node);
}

void CWzGsGroupedGeometryItem::RemoveNode(CWzGsEntityNodeImpl* node)
{
    m_dashedNodes.Erase(node);
    // Touches buffers that still wait to be assembled. The cast relies on every list from
    // kLineLists up to kCircleList holding indexed chunks, so a new list of another kind must stay
    // out of that range.
    if (m_hasPendingData)
        for (const ListedChunk& entry : GetChunks(kLineLists, kCircleList))
            static_cast<CWzIndexedDataStorage&>(*entry.chunk).DropPendingBuffers(node);
}

void CWzGsGroupedGeometryItem::Assemble(const CWzView* view)
{
    for (const ListedChunk& entry : m_chunks)
        entry.chunk->Assemble(view);
    m_hasPendingData = false;
    // Runs after assembling, when the pending data has reached the chunks. The remaining chunks
    // keep their order, on which the binary searches depend.
    std::erase_if(m_chunks, [](const ListedChunk& entry) { return entry.chunk->IsEmpty(); });
}

void CWzGsGroupedGeometryItem::ProcessChildQueues(CWzGsMetafileContext* context)
{
    for (const ListedChunk& entry : GetChunks(kChildList, kChildList + 1))
        AsChildChunk(entry).ProcessChildQueues(context);
}

bool CWzGsGroupedGeometryItem::IsEmpty() const
{
    // Having chunks is not enough to count as filled, since ClearChunks leaves emptied ones in
    // place. An item without chunks is empty too.
    return std::ranges::all_of(m_chunks, [](const ListedChunk& entry) { return entry.chunk->IsEmpty(); });
}

bool CWzGsGroupedGeometryItem::HasInfiniteChild() const
{
    return std::ranges::any_of(GetChunks(kChildList, kChildList + 1),
                               [](const ListedChunk& entry) { return AsChildChunk(entry).HasInfiniteGeometry(); });
}

void CWzGsGroupedGeometryItem::ClearDrawLists()
{
    for (const ListedChunk& entry : m_chunks)
        entry.chunk->ClearDrawList();
}

void CWzGsGroupedGeometryItem::ClearChunks()
{
    // The entries stay in m_chunks, ready to be filled again; the next Assemble removes those that
    // are still empty.
    for (const ListedChunk& entry : m_chunks)
        entry.chunk->Clear();
}

void CWzGsGroupedGeometryItem::GetExtents(CWzExtentsCalculatorData* out, const CWzView* view)
{
    if (!out)
        return;
    // A negative size means not yet known, zero means nothing to measure, and a positive size
    // means that m_extents is valid.
    if (m_size < 0.0)
        MeasureChunks(view);
    // A size that is still negative after measuring means that nothing in the item has bounds,
    // which is reported in place of a box. A size of zero adds nothing.
    if (m_size > 0.0)
        out->AddExtents(m_extents, false);
    else if (m_size < 0.0)
        out->SetEmptyExtents(false);
}

void CWzGsGroupedGeometryItem::MeasureChunks(const CWzView* view)
{
    OdGeExtents3d box;
    bool isUnbounded = false;
    for (const ListedChunk& entry : m_chunks)
    {
        // Each chunk has its own accumulator, so that one without bounds cannot wipe out the boxes of the others.
        CWzExtentsCalculatorData measured;
        // A chunk that knows its size lends its stored box; the others are measured for this view.
        if (entry.chunk->GetSize() > 0.0)
            measured.AddExtents(entry.chunk->GetExtents(), false);
        else
            entry.chunk->UpdateExtents(&measured, view);
        box.addExt(measured.GetExtents());
        // A chunk that is not reported as empty and yet has no valid box is taken to be without
        // bounds.
        isUnbounded |= !measured.IsEmptyExtents() && !measured.GetExtents().isValidExtents();
    }
    // The owner is told through an invalid box, even when other chunks of this item do have
    // bounds.
    if (isUnbounded)
        m_owner->AddChunkExtents(OdGeExtents3d::kInvalid);
    m_extents = box;
    // A valid box wins: one bounded chunk beside an unbounded one still gives a positive size.
    // With unbounded chunks alone the size stays unknown, so the next GetExtents measures again.
    m_size = box.isValidExtents() ? wzExtentsSize(box) : isUnbounded ? kWzSizeUnknown : 0.0;
}

void CWzGsGroupedGeometryItem::AddExtents(const OdGeExtents3d& box)
{
    // While the size is unknown a full measurement is still due and will take in the new geometry,
    // so growing the old box would gain nothing.
    if (m_size == kWzSizeUnknown || !box.isValidExtents())
        return;
    m_extents.addExt(box);
    m_size = wzExtentsSize(m_extents);
}

void CWzGsGroupedGeometryItem::InvalidateExtents()
{
    m_size = kWzSizeUnknown;
    m_extents = {};
    // The owner's extents include those of this item, so they must be worked out again as well.
    m_owner->InvalidateExtents();
}

/// An address inside the item, so that no other live object has the same id.
std::uint64_t CWzGsGroupedGeometryItem::GetListId(int list) const
{
    // The highest id lies 1 + (kListCount - 1) = kListCount bytes past the start, so the item has
    // to be larger than that for the address to stay inside it.
    static_assert(sizeof(*this) > kListCount);
    return WzGsStream::IdOf(this) + 1 + list;
}

bool CWzGsGroupedGeometryItem::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    for (int list = 0; list < kListCount; ++list)
    {
        const std::span chunks = GetChunks(list, list + 1);
        // A list without chunks leaves no mark in the stream; the reader skips it because its own
        // list is empty too.
        if (!chunks.empty())
            Write(stream, GetListId(list), std::int32_t(chunks.size()));
        for (const ListedChunk& entry : chunks)
            if (!Write(stream, IdOf(entry.chunk.get())) || !entry.chunk->Serialize(stream))
                return false;
    }
    return IsUsable(stream);
}

// Creates no chunks but refills those that are there. The ids come from addresses, so the stream
// must have been written by this same object with the same chunks; a different id or count ends
// the reading with false.
bool CWzGsGroupedGeometryItem::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    for (int list = 0; list < kListCount; ++list)
    {
        const std::span chunks = GetChunks(list, list + 1);
        if (!chunks.empty() && !(Expect(stream, GetListId(list)) && Expect(stream, std::int32_t(chunks.size()))))
            return false;
        for (const ListedChunk& entry : chunks)
            if (!Expect(stream, IdOf(entry.chunk.get())) || !entry.chunk->Deserialize(stream))
                return false;
    }
    return IsUsable(stream);
}

void CWzGsGroupedGeometryItem::CalculateMemoryData(CWzMemoryReport& report) const
{
    // Counts the item and what m_dashedNodes holds beyond it; each chunk reports its own memory.
    wzReportInstance(report, "CWzGsGroupedGeometryItem", sizeof(*this), m_dashedNodes.GetExtraBytes());
    for (const ListedChunk& entry : m_chunks)
        entry.chunk->CalculateMemoryData(report);
}
