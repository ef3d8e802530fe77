/*
 * Keeps the vertices, indices and markers of many entities in shared arrays, while each entity's
 * part can still be removed or reordered. Assemble appends pending runs and tells each owner which
 * index range it got; RemoveElements and SetDrawOrder later take such ranges. Vertex slot 0
 * belongs to no entity: index 0 marks a removed element or a break in a line strip. These edits
 * end in NotifyModified, which marks an existing buffer record stale and tells the manager.
 * Separately, ListRange and ListIndex collect the indices to draw, and SettleDrawList decides
 * whether that list is needed at all.
 */
#include "groupedgeometry/WzGsGroupedData.h"

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsGroupedDataManager.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/WzPartOrder.h"
#include "groupedgeometry/chunks/WzGsPrimitiveBuffer.h"
#include "groupedgeometry/chunks/WzIndexedDataStorage.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "views/traits/WzStableIdKey.h"

#include <algorithm>
#include <utility>

namespace
{
// No vertex of a run ever gets this slot, since Assemble counts it as taken before it appends the
// first run.
constexpr std::uint32_t kRemovedIndex = 0;

/// Makes room for `size` elements at once, yet keeps many small additions cheap.
template <class T>
void Reserve(std::vector<T>& array, std::size_t size)
{
    // With 80 elements in a full array, a request for 81 reserves 120, so that a series of small
    // runs does not reallocate each time.
    if (size > array.capacity())
        array.reserve(std::max(size, array.size() + array.size() / 2));
}

/// Gives a per-vertex array `size` elements and room for `room`, or frees it.
template <class T>
void PrepareArray(std::vector<T>& array, bool isWanted, std::size_t size, std::size_t room)
{
    if (!isWanted)
    {
        array = std::vector<T>();
        return;
    }
    Reserve(array, room);
    // An array wanted for the first time gets default values for the slots already taken, which
    // keeps the per-vertex arrays parallel. On the first assembly the size is 1, which creates the
    // reserved slot.
    array.resize(size);
}

template <class T>
void AppendSlice(std::vector<T>& to, const std::vector<T>& from, std::size_t first, std::size_t count)
{
    // A source without enough values, such as a buffer without colours, yields default values
    // instead, so that later runs still land at the right slots.
    if (first + count <= from.size())
        to.insert(to.end(), from.begin() + first, from.begin() + first + count);
    else
        to.resize(to.size() + count);
}

template <class T>
void CopyToReservedSlot(std::vector<T>& array, std::uint32_t slot)
{
    if (!array.empty())
        array.front() = array[slot];
}

template <class T>
const T* DataOrNull(const std::vector<T>& array)
{
    return array.empty() ? nullptr : array.data();
}
} // namespace

bool CWzGsGroupedData::PathLess::operator()(const OdDbObjectIdArray& left, const OdDbObjectIdArray& right) const
{
    // Compares id by id through the keys; a path that is the beginning of a longer one sorts
    // before it.
    return std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(),
        [](const OdDbObjectId& a, const OdDbObjectId& b) { return CWzStableIdKey::Of(a) < CWzStableIdKey::Of(b); });
}

CWzGsGroupedData::CWzGsGroupedData(CWzGsGroupedDataManager* manager) : m_manager(manager)
{
    if (m_manager)
        m_manager->RegisterNode(this);
}

CWzGsGroupedData::~CWzGsGroupedData()
{
    if (m_manager)
        m_manager->UnRegisterNode(this);
}

void CWzGsGroupedData::Assemble(const PendingMap& pending, CWzIndexedDataStorage* chunk, bool withColors,
                                bool withNormals, bool withOrderValues)
{
    std::vector<CWzGsPendingRun> runs;
    // The order of the map becomes the order of the runs, and so that of their elements in the
    // arrays.
    for (const auto& [path, buffer] : pending)
        runs.push_back({.path = path,
                        .owner = buffer->GetOwnerNode(),
                        .buffer = buffer,
                        .pointCount = static_cast<std::uint32_t>(buffer->GetPoints().size()),
                        .indexCount = static_cast<std::uint32_t>(buffer->GetIndices().size())});
    Assemble(runs, chunk, withColors, withNormals, withOrderValues);
}

void CWzGsGroupedData::Assemble(std::span<const CWzGsPendingRun> pending, CWzIndexedDataStorage* chunk, bool withColors,
                                bool withNormals, bool withOrderValues)
{
    m_vboRecord = {};
    if (pending.empty())
        return;
    // The kind of the first run stands for all of them, so runs of different kinds must not be
    // mixed in one call.
    m_kind = pending.front().buffer->GetPrimitiveKind().value_or(kWzPoints);

    // Counts the reserved slot even while the arrays are still empty.
    const std::size_t oldSlotCount = std::max<std::size_t>(m_vertices.size(), 1);
    std::size_t slotCount = oldSlotCount;
    std::size_t indexCount = m_indices.size();
    for (const CWzGsPendingRun& run : pending)
    {
        slotCount += run.pointCount;
        indexCount += run.indexCount;
    }
    // One slot is the reserved one alone, so there are no vertices; without indices there is
    // nothing to draw either.
    if (slotCount == 1 || indexCount == 0)
        return;

    PrepareArray(m_vertices, true, oldSlotCount, slotCount);
    PrepareArray(m_colors, withColors, oldSlotCount, slotCount);
    PrepareArray(m_normals, withNormals, oldSlotCount, slotCount);
    PrepareArray(m_orderValues, withOrderValues, oldSlotCount, slotCount);
    Reserve(m_indices, indexCount);
    Reserve(m_markers, indexCount);
    for (const CWzGsPendingRun& run : pending)
        AppendRun(run, chunk, withColors, withNormals, withOrderValues);

    RefreshReservedSlot();
    NotifyModified();
}

void CWzGsGroupedData::AppendRun(const CWzGsPendingRun& run, CWzIndexedDataStorage* chunk, bool withColors,
                                 bool withNormals, bool withOrderValues)
{
    const CWzGsPrimitiveBuffer& buffer = *run.buffer;
    CWzGsData* const entity = run.owner ? run.owner->GetGsData() : nullptr;
    // Slot and range are taken before the arrays grow, as they mark where this run will start.
    const auto firstSlot = static_cast<std::uint32_t>(m_vertices.size());
    const CWzGsOffset range{m_indices.size(), run.indexCount};

    AppendSlice(m_vertices, buffer.GetPoints(), run.firstPoint, run.pointCount);
    if (withColors)
        AppendSlice(m_colors, buffer.GetColors(), run.firstPoint, run.pointCount);
    if (withNormals)
        AppendSlice(m_normals, buffer.GetNormals(), run.firstPoint, run.pointCount);
    if (withOrderValues)
    {
        AppendSlice(m_orderValues, buffer.GetOrderValues(), run.firstPoint, run.pointCount);
        // Only the slice just appended is corrected, because the slots before it already hold
        // draw-order values.
        if (entity)
            entity->CorrectDrawOrderValues(m_orderValues.data() + firstSlot, run.pointCount);
    }
    AppendSlice(m_markers, buffer.GetMarkers(), run.firstIndex, run.indexCount);
    // Indices count from the start of the buffer and are shifted to the run's new place: with
    // firstPoint 10 and firstSlot 1, index 12 becomes 3. A restart index becomes 0, the value that
    // also marks removal.
    for (const std::uint32_t index : std::span(buffer.GetIndices()).subspan(run.firstIndex, run.indexCount))
        m_indices.push_back(index == CWzGsPrimitiveBuffer::kRestartIndex ? kRemovedIndex
                                                                         : index - run.firstPoint + firstSlot);

    if (!chunk || run.indexCount == 0)
        return;
    // A box that is still unknown is left so, since it has yet to be computed as a whole; a known
    // one has to grow with the run.
    if (chunk->GetSize() != kWzSizeUnknown)
        chunk->AddExtents(chunk->MeasureRange(range));
    // This is how the entity later finds its elements in the chunk again. It comes after the
    // indices are in place, so that the range it receives exists.
    if (entity)
        entity->AddRange(run.path, {range, chunk});
}

/// Makes slot 0 repeat the first live vertex; false when there is none.
bool CWzGsGroupedData::RefreshReservedSlot()
{
    // The search resumes at the last live position found, because indices before it are already
    // removed and new ones are only appended. This keeps repeated removals from scanning the array
    // from its start each time.
    const auto live = std::find_if(m_indices.begin() + m_firstLive, m_indices.end(),
                                   [](std::uint32_t index) { return index != kRemovedIndex; });
    if (live == m_indices.end())
        return false;
    m_firstLive = live - m_indices.begin();
    // Removed elements now refer to this vertex, so they collapse onto geometry that is still
    // there rather than reaching to a stale position.
    CopyToReservedSlot(m_vertices, *live);
    CopyToReservedSlot(m_colors, *live);
    CopyToReservedSlot(m_normals, *live);
    CopyToReservedSlot(m_orderValues, *live);
    return true;
}

void CWzGsGroupedData::RemoveElements(std::uint64_t first, std::uint64_t count)
{
    const std::size_t removed = GetIndices({first, count}).size();
    // The positions are overwritten, not erased: erasing would shift the ranges that other
    // entities hold. The vertices stay too, until the arrays are freed as a whole.
    if (removed != 0)
        std::fill_n(m_indices.begin() + first, removed, kRemovedIndex);
    m_removedCount += count;

    // The count alone proves nothing: the ranges of a split polyline overlap, and so are counted twice.
    if (!RefreshReservedSlot() && m_removedCount >= m_indices.size())
        FreeArrays();
    NotifyModified();
}

void CWzGsGroupedData::SetDrawOrder(const CWzGsOffset& range, std::uint32_t order)
{
    // A range that does not fit is ignored whole, whereas RemoveElements cuts it to what exists.
    if (m_orderValues.empty() || range.first + range.count > m_indices.size())
        return;
    // Works on vertices through their indices, so a slot that several indices share is set several
    // times, to the same order.
    for (const std::uint32_t slot : GetIndices(range))
        m_orderValues[slot] = wzWithIntegerPart(m_orderValues[slot], order);
    // Removed indices in the range have changed slot 0 as well, and the first live vertex may have
    // a new value; copying it again brings the two back in line.
    RefreshReservedSlot();
    NotifyModified();
}

void CWzGsGroupedData::Clear()
{
    FreeArrays();
    NotifyModified();
}

void CWzGsGroupedData::FreeArrays()
{
    // Assigning an empty vector gives up the old storage, which clear() would keep.
    m_vertices = std::vector<OdGePoint3d>();
    m_colors = std::vector<std::uint32_t>();
    m_normals = std::vector<CWzVector3d>();
    m_markers = std::vector<std::int64_t>();
    m_orderValues = std::vector<float>();
    m_indices = std::vector<std::uint32_t>();
    m_removedCount = 0;
    m_firstLive = 0;
}

void CWzGsGroupedData::NotifyModified()
{
    // Without an id there is no buffer that could be out of date. The flag is set before the
    // manager is told, so that it finds the record up to date.
    m_vboRecord.isStale = m_vboRecord.id != 0;
    if (m_manager)
        m_manager->NodeModified(this);
}

namespace
{
/// The positions of a range in an index array, cut to those that exist.
std::span<const std::uint32_t> PartOf(const std::vector<std::uint32_t>& indices, const CWzGsOffset& range)
{
    // Of 10 indices, the range {8, 5} gives the last 2, and {12, 3} gives none.
    const std::size_t first = std::min<std::size_t>(range.first, indices.size());
    return std::span(indices).subspan(first, std::min<std::size_t>(range.count, indices.size() - first));
}
} // namespace

std::span<const std::uint32_t> CWzGsGroupedData::GetIndices(const CWzGsOffset& range) const
{
    return PartOf(m_indices, range);
}

void CWzGsGroupedData::ListRange(const CWzGsOffset& range)
{
    // While ranges follow each other from position 0, counting them is enough: {0, 6} and {6, 4}
    // only raise the prefix to 10. A following {20, 3} then copies those 10 indices and adds its
    // own 3.
    const bool continuesPrefix =
        m_drawList.empty() && range.first == m_listedPrefix && range.count <= m_indices.size() - range.first;
    if (continuesPrefix)
    {
        m_listedPrefix += range.count;
        return;
    }
    CopyListedPrefix();
    const std::span indices = GetIndices(range);
    m_drawList.insert(m_drawList.end(), indices.begin(), indices.end());
}

void CWzGsGroupedData::ListIndex(std::uint32_t index)
{
    // A single index has no known position in the index array, so the counted prefix has to become
    // a real list first.
    CopyListedPrefix();
    m_drawList.push_back(index);
}

void CWzGsGroupedData::ClearDrawList()
{
    m_drawList.clear();
    m_listedPrefix = 0;
}

bool CWzGsGroupedData::SettleDrawList()
{
    // True means that every index is listed in its stored order, so the index array itself can be
    // drawn. Otherwise the indices are to be taken from the draw list, which is completed here.
    if (m_listedPrefix != 0 && m_listedPrefix == m_indices.size())
        return true;
    CopyListedPrefix();
    return false;
}

void CWzGsGroupedData::CopyListedPrefix()
{
    // Only counted while the list itself is empty.
    const std::span prefix = GetIndices({0, std::exchange(m_listedPrefix, 0)});
    // The count was reset by the exchange, so a second call adds nothing.
    m_drawList.insert(m_drawList.begin(), prefix.begin(), prefix.end());
}

CWzIndexedVertexData& CWzGsGroupedData::GetVertexData(CWzIndexedVertexData& out, const CWzGsOffset& range,
                                                      bool useDrawList) const
{
    const std::span<const std::uint32_t> indices = PartOf(useDrawList ? m_drawList : m_indices, range);
    // The pointers lead into this object's arrays and hold only until those change. Markers run
    // parallel to the index array, not to the draw list, so a draw list goes without them.
    out = {.restartIndex = GetPrimitiveRestartIndex(),
           .primitiveKind = m_kind,
           .vertexCount = static_cast<std::uint32_t>(m_vertices.size()),
           .vertices = DataOrNull(m_vertices),
           .colors = DataOrNull(m_colors),
           .normals = DataOrNull(m_normals),
           .orderValues = DataOrNull(m_orderValues),
           .indexCount = static_cast<std::uint32_t>(indices.size()),
           .indices = indices.empty() ? nullptr : indices.data(),
           .markers = useDrawList || indices.empty() ? nullptr : m_markers.data() + range.first};
    return out;
}

std::optional<std::uint32_t> CWzGsGroupedData::GetPrimitiveRestartIndex() const
{
    // In a strip, index 0 ends one line and starts the next. For the other kinds it is an ordinary
    // index to the reserved slot.
    return m_kind == kWzLineStrip ? std::optional(kRemovedIndex) : std::nullopt;
}

bool CWzGsGroupedData::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    const std::uint64_t slotCount = m_vertices.size();
    // Leaves out the reserved slot: 5 slots hold 4 vertices. Both counts are written, but reading
    // the arrays back relies on slotCount.
    const std::uint64_t vertexCount = slotCount == 0 ? 0 : slotCount - 1;
    const std::uint64_t reserved = 0;
    const CWzGsVBORecord& vbo = m_vboRecord;
    // The order and widths of the values form the stream's layout and must match Deserialize and
    // ReadArrays. Colours and indices take 64 bits each in the stream, though they have 32 in
    // memory.
    return Write(stream, vertexCount, std::uint64_t(m_indices.size()), m_removedCount, m_firstLive, IdOf(m_manager),
                 slotCount) &&
           WriteAll<OdGePoint3d>(stream, m_vertices) && Write(stream, !m_colors.empty()) &&
           WriteAll<std::uint64_t>(stream, m_colors) && Write(stream, !m_normals.empty()) &&
           WriteAll<CWzVector3d>(stream, m_normals) && WriteAll<float>(stream, m_orderValues) &&
           WriteAll<std::int64_t>(stream, m_markers) && WriteAll<std::uint64_t>(stream, m_indices) &&
           Write(stream, vbo.id, vbo.blockIndex, vbo.firstIndex, vbo.indexCount, vbo.baseVertex, vbo.vertexCount,
                 reserved);
}

bool CWzGsGroupedData::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    // Without a device the present contents are kept; past this point they are gone, even if
    // reading fails.
    if (!stream.device())
        return false;
    FreeArrays();

    std::uint64_t vertexCount = 0;
    std::uint64_t indexCount = 0;
    std::uint64_t managerId = 0;
    std::uint64_t slotCount = 0;
    std::uint64_t reserved = 0;
    CWzGsVBORecord vbo;
    if (!Read(stream, vertexCount, indexCount, m_removedCount, m_firstLive, managerId, slotCount) ||
        !ReadArrays(stream, slotCount, indexCount) ||
        !Read(stream, vbo.id, vbo.blockIndex, vbo.firstIndex, vbo.indexCount, vbo.baseVertex, vbo.vertexCount,
              reserved))
    {
        // Also resets the removed count and the first live position, which may have been read
        // before the failure.
        FreeArrays();
        return false;
    }
    // Manager and buffer record are taken over only once everything has been read, so a failure
    // leaves both as they were.
    m_manager = FromId<CWzGsGroupedDataManager>(managerId);
    m_vboRecord = vbo;
    return true;
}

bool CWzGsGroupedData::ReadArrays(QDataStream& stream, std::uint64_t slotCount, std::uint64_t indexCount)
{
    using namespace WzGsStream;
    bool hasColors = false;
    bool hasNormals = false;
    // The flags tell whether colours and normals follow; an absent array is read with length 0.
    // The chain stops at the first failure, leaving the arrays partly filled for the caller to
    // free.
    return ReadAll<OdGePoint3d>(stream, slotCount, m_vertices) && Read(stream, hasColors) &&
           ReadAll<std::uint64_t>(stream, hasColors ? slotCount : 0, m_colors) && Read(stream, hasNormals) &&
           ReadAll<CWzVector3d>(stream, hasNormals ? slotCount : 0, m_normals) &&
           ReadAll<float>(stream, slotCount, m_orderValues) && ReadAll<std::int64_t>(stream, indexCount, m_markers) &&
           ReadAll<std::uint64_t>(stream, indexCount, m_indices);
}
