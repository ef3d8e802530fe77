/*
 * Gathers the primitives of many entities as shared vertices and indices, and draws, measures,
 * cuts and removes them by ranges of index positions. Appending only fills a pending buffer:
 * BeginAppend opens or extends a run for one entity path, and EndAppend settles its counts. Draw,
 * DrawElement and ListDrawOrder go through PrepareToDraw, which assembles the runs into m_data and
 * so makes the extents known. Slot 0 holds no vertex of an entity, and code that walks the indices
 * has to allow for it.
 */
#include "groupedgeometry/chunks/WzIndexedDataStorage.h"

#include "groupedgeometry/WzGsDrawOrderReplay.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/items/WzGsSmallObjects.h"
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "views/context/WzGsMetafileContext.h"

#include <algorithm>

namespace
{
constexpr int kMaxVertices = 16384;
constexpr int kMaxIndices = 32768;
/// Below this an empty chunk could not take one segment, and splitting a polyline would never end.
constexpr int kMinLimit = 4;
/// The index that a removed primitive's indices become, which also ends a line strip.
constexpr std::uint32_t kRemovedIndex = 0;

// Gives 0 once the limit is passed, since the unsigned difference would wrap to a huge room. This
// happens because AppendBatch accepts a batch too big for any chunk: with a limit of 16384 and
// 20000 used, the room is 0.
std::size_t GetRoom(std::size_t limit, std::size_t used)
{
    return limit > used ? limit - used : 0;
}
} // namespace

CWzIndexedDataStorage::CWzIndexedDataStorage(CWzGsGroupedGeometryItem* owner, bool withColors, bool withNormals)
    : CWzGsChunk(owner), m_data(GetModel() ? GetModel()->GetGsGroupedDataManager() : nullptr), m_withColors(withColors),
      m_withNormals(withNormals)
{
}

std::size_t CWzIndexedDataStorage::GetVertexLimit()
{
    // A driver that reports 1048576 gives 16384, and one that reports 0 gives 4. The lower bound
    // also keeps a negative number from becoming an enormous std::size_t.
    return std::clamp(CWzGLDriverInfo::glMaxElemVertices(), kMinLimit, kMaxVertices);
}

std::size_t CWzIndexedDataStorage::GetIndexLimit()
{
    return std::clamp(CWzGLDriverInfo::glMaxElemIndices(), kMinLimit, kMaxIndices);
}

std::size_t CWzIndexedDataStorage::GetVertexRoom() const
{
    // The reserved slot counts before it exists.
    return GetRoom(GetVertexLimit(), std::max<std::size_t>(m_data.GetSlotCount(), 1) + m_pendingVertexCount);
}

std::size_t CWzIndexedDataStorage::GetIndexRoom() const
{
    // Pending indices count as used, because Assemble will add them to this same chunk.
    return GetRoom(GetIndexLimit(), m_data.GetIndexCount() + m_pendingIndexCount);
}

CWzIndexedDataStorage::Pending& CWzIndexedDataStorage::BeginAppend(const CWzGsEntityPath& path,
                                                                   CWzGsEntityNodeImpl* node)
{
    // The new primitives are not in m_data yet, so the old box no longer describes the chunk until
    // Assemble measures it again.
    InvalidateExtents();
    if (!m_pending)
    {
        m_pending = std::make_unique<Pending>();
        // The owner is told once per pending buffer, not once per append; the next notice comes
        // after Assemble or a discard.
        GetOwnerItem()->OnPendingData();
    }
    const CWzGsPrimitiveBuffer& buffer = m_pending->buffer;
    std::vector<CWzGsPendingRun>& runs = m_pending->runs;
    // The last run can grow only while its points reach the end of the buffer. Suppose run A has
    // points 0 to 9 and run B points 10 to 19, and B is dropped: A ends at 10 but the buffer at
    // 20, so more data for A opens a new run at 20 instead of taking in B's points.
    const bool continuesLastRun = !runs.empty() && runs.back().owner == node && runs.back().path == path &&
                                  runs.back().firstPoint + runs.back().pointCount == buffer.GetPoints().size();
    if (!continuesLastRun)
    {
        runs.push_back({.path = path,
                        .owner = node,
                        .buffer = &buffer,
                        .firstPoint = static_cast<std::uint32_t>(buffer.GetPoints().size()),
                        .firstIndex = static_cast<std::uint32_t>(buffer.GetIndices().size())});
        // A run has to hold the vertices its indices use, so a batch stored under the run before
        // must be stored again for this one.
        m_pending->batchId.reset();
    }
    return *m_pending;
}

// Takes the run's counts from how far the buffer has grown since the run began, so whatever was
// added since BeginAppend is included. The two arguments feed only the room calculation.
void CWzIndexedDataStorage::EndAppend(std::size_t vertexCount, std::size_t indexCount)
{
    CWzGsPendingRun& run = m_pending->runs.back();
    run.pointCount = static_cast<std::uint32_t>(m_pending->buffer.GetPoints().size() - run.firstPoint);
    run.indexCount = static_cast<std::uint32_t>(m_pending->buffer.GetIndices().size() - run.firstIndex);
    // These totals may be higher than what is stored, which makes the chunk look fuller but never
    // emptier than it is.
    m_pendingVertexCount += vertexCount;
    m_pendingIndexCount += indexCount;
    if (vertexCount != 0)
        m_pending->batchId.reset();
}

const CWzGsPrimitiveBuffer* CWzIndexedDataStorage::AppendBatch(const CWzGsEntityPath& path,
                                                               const CWzGsPrimitiveBuffer& source,
                                                               WZ_PRIMITIVE_DATA_TYPE kind,
                                                               std::span<const std::uint32_t> indices,
                                                               std::int64_t marker)
{
    const std::size_t vertexCount = source.GetPoints().size();
    // With a limit of 16384 and a room of 6384, a batch of 7000 vertices is refused, as a new
    // chunk can take it whole. One of 20000 is accepted here, because a new chunk would be no
    // better.
    const auto needsEmptyChunk = [](std::size_t count, std::size_t room, std::size_t limit) {
        return count > room && count < limit;
    };
    // A batch whose vertices were the last thing stored skips the room test, so that its further
    // indices stay with those vertices.
    if (!(m_pending && m_pending->batchId == source.GetBatchId()) &&
        (needsEmptyChunk(vertexCount, GetVertexRoom(), GetVertexLimit()) ||
         needsEmptyChunk(indices.size(), GetIndexRoom(), GetIndexLimit())))
        return nullptr;

    Pending& pending = BeginAppend(path, source.GetOwnerNode());
    // To be read after BeginAppend, which forgets the batch when it opens a new run.
    const bool hasVertices = pending.batchId == source.GetBatchId();
    if (!hasVertices)
    {
        pending.buffer.SetPrimitiveKind(kind);
        // One order value, that of the first vertex, is passed for the whole batch; an empty batch
        // has no front() to read.
        pending.buffer.AddVertices(vertexCount, source.GetPoints().data(),
                                   source.HasNormals() ? source.GetNormals().data() : nullptr,
                                   vertexCount != 0 ? source.GetOrderValues().front() : 0.0F,
                                   source.HasColors() ? source.GetColors().data() : nullptr);
    }
    pending.buffer.AddIndices(indices.size(), indices.data(), marker, false);
    EndAppend(hasVertices ? 0 : vertexCount, indices.size());
    // Set last, since EndAppend clears the id whenever vertices were added.
    pending.batchId = source.GetBatchId();
    return &pending.buffer;
}

void CWzIndexedDataStorage::AppendPoint(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                        const OdGePoint3d& point, const OdGeVector3d* normal, float orderValue,
                                        std::int64_t marker, const OdCmEntityColor* color)
{
    AppendStripe(path, node, 1, &point, normal, orderValue, marker, color);
}

void CWzIndexedDataStorage::AppendStripe(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, std::size_t count,
                                         const OdGePoint3d* points, const OdGeVector3d* normals, float orderValue,
                                         std::int64_t marker, const OdCmEntityColor* colors)
{
    // Going on with no points would leave an empty run behind and throw away the extents for
    // nothing.
    if (count == 0)
        return;
    const std::vector<std::uint32_t> colorWords = wzOpaqueColours(count, colors);
    BeginAppend(path, node)
        .buffer.AddStripe(count, points, normals, orderValue, marker, colors ? colorWords.data() : nullptr);
    // The index count is an upper bound. A polyline of 5 points makes 4 segments with 8 indices,
    // but 5 * 2 = 10 are counted; a single point in a chunk of points counts exactly 1.
    EndAppend(count, count * GetPrimitiveType());
}

void CWzIndexedDataStorage::DropPendingBuffers(const CWzGsEntityNodeImpl* node)
{
    // The node's vertices stay in the buffer, but no run leads to them any more.
    if (!m_pending || std::erase_if(m_pending->runs, [&](const auto& run) { return run.owner == node; }) == 0)
        return;
    // The last remaining run may not be the one that ended with the batch's vertices. The pending
    // counts still include the dropped data, so the room stays understated until the buffer goes.
    m_pending->batchId.reset();
    if (m_pending->runs.empty())
        DiscardPending();
}

void CWzIndexedDataStorage::DiscardPending()
{
    // The buffer and its counts go together, or the room would keep shrinking for data that no
    // longer waits.
    m_pending.reset();
    m_pendingVertexCount = 0;
    m_pendingIndexCount = 0;
}

void CWzIndexedDataStorage::Assemble(const CWzView* view)
{
    if (!m_pending)
        return;
    // The old sizes are taken before merging, so that listeners can be told just what was added:
    // going from 100 to 160 indices reports the range {100, 60}.
    const std::size_t oldSlotCount = m_data.GetSlotCount();
    const std::size_t oldIndexCount = m_data.GetIndexCount();
    m_data.Assemble(m_pending->runs, this, m_withColors, m_withNormals, true);
    // Only now may the buffer go, because the runs point into it while m_data merges them.
    DiscardPending();
    UpdateExtents(nullptr, view);
    NotifyAdded({oldSlotCount, m_data.GetSlotCount() - oldSlotCount},
                {oldIndexCount, m_data.GetIndexCount() - oldIndexCount});
}

bool CWzIndexedDataStorage::RemoveElements(const CWzGsOffset& range)
{
    InvalidateExtents();
    // With nothing assembled there is no range to blank out, and the zero size makes PrepareToDraw
    // report nothing to show.
    if (m_data.GetIndexCount() == 0)
    {
        m_size = 0.0;
        return true;
    }
    m_data.RemoveElements(range.first, range.count);
    NotifyRemoved(range);
    return true;
}

void CWzIndexedDataStorage::Clear()
{
    DiscardPending();
    m_data.Clear();
}

OdGeExtents3d CWzIndexedDataStorage::MeasureRange(const CWzGsOffset& range) const
{
    // A vertex that is not finite is left out, or it would cost every other entity of the chunk its box.
    OdGeExtents3d box;
    // Slot 0 is skipped because it stands for removed primitives and strip ends, and its
    // coordinates would stretch the box. A range that was removed entirely therefore gives an
    // invalid box.
    for (const std::uint32_t slot : m_data.GetIndices(range))
        if (const OdGePoint3d& vertex = m_data.GetVertices()[slot]; slot != 0 && vertex.isFinite())
            box.addPoint(vertex);
    return box;
}

bool CWzIndexedDataStorage::AddElementExtents(const CWzView*, CWzExtentsCalculatorData* out, const CWzGsOffset& range)
{
    const OdGeExtents3d box = MeasureRange(range);
    if (box.isValidExtents())
        out->AddExtents(box, false);
    return box.isValidExtents();
}

void CWzIndexedDataStorage::UpdateExtents(CWzExtentsCalculatorData* out, const CWzView*)
{
    // Measures through the indices and not the vertex array, so vertices left behind by removed
    // primitives do not count.
    SetExtents(MeasureRange({0, m_data.GetIndexCount()}), out);
}

void CWzIndexedDataStorage::AddExtents(const OdGeExtents3d& box)
{
    // Unknown extents stay unknown: grown from nothing by one box, they would pass for the box of
    // the whole chunk.
    if (m_size == kWzSizeUnknown)
        return;
    if (!box.isValidExtents())
        return InvalidateExtents();
    SetExtents(OdGeExtents3d(m_extents).addExt(box), nullptr);
    GetOwnerItem()->AddExtents(box);
}

void CWzIndexedDataStorage::AddToDrawList(const CWzGsOffset& range, const OdGeExtents2d& area)
{
    m_data.ListRange(range);
    // One record without a box spoils the area for the whole list, and only ClearDrawList makes it
    // known again.
    if (!area.isValidExtents())
        m_isListedAreaKnown = false;
    else if (m_isListedAreaKnown)
        m_listedArea.addExt(area);
}

void CWzIndexedDataStorage::ClearDrawList()
{
    m_data.ClearDrawList();
    m_listedArea = {};
    m_isListedAreaKnown = true;
}

// Cuts the chunk's box down to the listed area in the 2D plane and keeps its full depth. If the
// chunk spans x from 0 to 1000 and the listed records 10 to 20, the result spans 10 to 20 in x,
// with z unchanged. Whenever the area can't be relied on, the whole box is returned.
OdGeExtents3d CWzIndexedDataStorage::GetListedExtents() const
{
    if (!m_isListedAreaKnown || !m_listedArea.isValidExtents() || !m_extents.isValidExtents())
        return m_extents;
    const CWzGsGroupedGeometry& geometry = *GetOwnerItem()->GetOwner();
    OdGeExtents3d inPlane = m_extents;
    inPlane.transformBy(geometry.GetGeometryTo2dMatrix());
    // The chunk's depth across the plane, and the records' reach along it.
    const OdGePoint2d low(std::max(inPlane.minPoint().x, m_listedArea.minPoint().x),
                          std::max(inPlane.minPoint().y, m_listedArea.minPoint().y));
    const OdGePoint2d high(std::min(inPlane.maxPoint().x, m_listedArea.maxPoint().x),
                           std::min(inPlane.maxPoint().y, m_listedArea.maxPoint().y));
    // The two boxes need not meet, and an inverted box must not reach the transformation below.
    if (low.x > high.x || low.y > high.y)
        return m_extents;
    OdGeExtents3d listed({low.x, low.y, inPlane.minPoint().z}, {high.x, high.y, inPlane.maxPoint().z});
    listed.transformBy(geometry.Get2dToGeometryMatrix());
    return listed;
}

bool CWzIndexedDataStorage::UsesListedCopy(bool drawListOnly)
{
    return drawListOnly && !m_data.SettleDrawList();
}

bool CWzIndexedDataStorage::Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                 bool drawListOnly)
{
    const CWzIncrementalTimerHelper timer(GetDrawTimerLabel());
    if (!PrepareToDraw(context))
        return false;
    // Decided after assembling and before counting, since the count must come from the same array
    // that DrawRange will draw.
    drawListOnly = UsesListedCopy(drawListOnly);
    const std::size_t count = drawListOnly ? m_data.GetDrawList().size() : m_data.GetIndexCount();
    if (count == 0)
        return false;
    DrawRange(context, {0, count}, drawListOnly, modifiers);
    return true;
}

bool CWzIndexedDataStorage::DrawElement(CWzGsMetafileContext* context, const CWzGsOffset& range)
{
    if (!PrepareToDraw(context))
        return false;
    // The range counts positions in the chunk's own indices, so the draw list is never used here.
    DrawRange(context, range, false, nullptr);
    return true;
}

void CWzIndexedDataStorage::ListDrawOrder(CWzGsMetafileContext* context, CWzGsDrawOrderReplay& replay,
                                          bool drawListOnly)
{
    if (!PrepareToDraw(context))
        return;
    drawListOnly = UsesListedCopy(drawListOnly);
    const std::vector<std::uint32_t>& indices = drawListOnly ? m_data.GetDrawList() : m_data.GetIndices();
    if (indices.empty())
        return;
    replay.BeginLane(GetOwnerItem(), this);
    const std::vector<float>& orders = m_data.GetOrderValues();
    // Without order values the chunk is a single step at order 0.
    if (orders.empty())
        return replay.AddStep(0.0f, 0, indices.size());

    // A primitive takes the order of its first vertex; the index 0 marks what was removed, and ends a strip.
    const std::size_t count = indices.size();
    // Blanked indices lengthen the step before them, so the steps stay contiguous. For segments
    // with the indices 3, 4, 0, 0, 7, 8, the calls are AddStep for 0 to 2 with the order of vertex
    // 3, ExtendStep to 4, and AddStep for 4 to 6 with the order of vertex 7.
    const auto list = [&](std::size_t begin, std::size_t end) {
        if (indices[begin] == kRemovedIndex)
            replay.ExtendStep(end);
        else
            replay.AddStep(orders[indices[begin]], begin, end);
    };
    if (m_data.GetPrimitiveKind() == kWzLineStrip)
    {
        for (std::size_t begin = 0; begin < count;)
        {
            const auto stripEnd = std::find(indices.begin() + std::ptrdiff_t(begin), indices.end(), kRemovedIndex);
            // The closing 0 belongs to its strip: 5, 6, 7, 0, 9, 10, 0 gives the steps 0 to 4 and
            // 4 to 7. The minimum covers a last strip with no 0 after it.
            const std::size_t end = std::min<std::size_t>(stripEnd - indices.begin() + 1, count);
            list(begin, end);
            begin = end;
        }
        return;
    }
    const auto corners = static_cast<std::size_t>(GetPrimitiveType());
    for (std::size_t begin = 0; begin + corners <= count; begin += corners)
        list(begin, begin + corners);
}

// Does not assemble or check anything itself: `part` has to come from ListDrawOrder, called with
// the same drawListOnly and with the list unchanged since.
bool CWzIndexedDataStorage::DrawPart(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                     bool drawListOnly, const CWzGsOffset& part)
{
    // A list of every index lies where the indices do.
    DrawRange(context, part, UsesListedCopy(drawListOnly), modifiers);
    return true;
}

/// False when there is nothing to show.
bool CWzIndexedDataStorage::PrepareToDraw(CWzGsMetafileContext* context)
{
    // Tested before Assemble, so a hidden chunk keeps its data pending and costs no merging.
    if (wzIsHiddenByTraits(context))
        return false;
    Assemble(context->GetViewDrawInfo()->GetWzView());
    return m_data.GetIndexCount() != 0 && m_size != 0.0;
}

void CWzIndexedDataStorage::DrawRange(CWzGsMetafileContext* context, const CWzGsOffset& range, bool useDrawList,
                                      CWzModifierTransformations* modifiers)
{
    // front() needs a vertex to exist, which the index test in PrepareToDraw ensures.
    if (wzDrawSmallChunk(*this, context, m_data.GetVertices().front(), modifiers))
        return;
    const OdGeExtents3d extents = useDrawList ? GetListedExtents() : m_extents;
    context->DrawGroupedData(m_data, range, useDrawList, extents.isValidExtents() ? &extents : nullptr, modifiers);
}

std::uint32_t CWzIndexedDataStorage::GetSideOfVertex(std::uint32_t slot, int axis, double value) const
{
    // A vertex exactly on the plane counts as below.
    return m_data.GetVertices()[slot][axis] > value ? kAbove : kBelow;
}

// Cuts only between primitives, and returns the union of the sides met. Take 200 segments of 2
// indices: 10 crossing the plane, 60 above it and 130 crossing. The result is {0, 20} on both
// sides, {20, 120} above and {140, 260} on both sides, which together cover all 400 indices.
std::uint32_t CWzIndexedDataStorage::Classify(const CWzGsOffset& range, int axis, double value,
                                              std::vector<Segment>& segments) const
{
    if (const std::uint32_t side = CWzGsChunk::Classify(range, axis, value, segments); side != kBothSides)
        return side;

    // A long run of primitives on one side becomes a segment of its own; what lies between such runs is merged.
    const std::uint64_t corners = GetPrimitiveType();
    const std::uint64_t end = range.first + range.count;
    Segment merged{kNowhere, {range.first}};
    Segment run{kNowhere, {range.first}};
    std::uint32_t allSides = kNowhere;
    for (std::uint64_t position = range.first; position < end; position += corners)
    {
        std::uint32_t side = kNowhere;
        for (const std::uint32_t slot : m_data.GetIndices({position, corners}))
            side |= GetSideOfVertex(slot, axis, value);
        allSides |= side;

        // Primitives that cross the plane never form a run; they go into the merged segment.
        const bool continuesRun = side == run.side && side != kBothSides;
        if (continuesRun)
            run.range.count += corners;
        // The threshold is in indices: 50 primitives of 2 corners make 100. On reaching it, the
        // run closes the merged segment before it and starts the next one at its own first index.
        if (run.range.count >= kMinRunLength * corners)
        {
            if (run.range.first != merged.range.first)
            {
                segments.push_back({merged.side, {merged.range.first, run.range.first - merged.range.first}});
                merged = {side, {run.range.first}};
            }
            // A long run has just ended, so it is stored whole and merging resumes at the current
            // primitive.
            if (!continuesRun)
            {
                segments.push_back(run);
                merged.range.first = position;
            }
        }
        if (!continuesRun)
        {
            merged.side |= side;
            run = {side, {position, corners}};
        }
    }
    // Stores whatever is still open: the merged tail, or a long run that lasted to the end of the
    // range.
    segments.push_back({merged.side, {merged.range.first, end - merged.range.first}});
    return allSides;
}

bool CWzIndexedDataStorage::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    // The order of these calls is the layout of the stream, and Deserialize must follow it step by
    // step.
    return !m_pending && Write(stream, m_pendingVertexCount, m_pendingIndexCount) && m_data.Serialize(stream) &&
           Write(stream, m_withColors, m_withNormals) && CWzGsChunk::Serialize(stream);
}

bool CWzIndexedDataStorage::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    // The colour and normal flags were fixed by the constructor, so the stream has to agree with
    // them. A failure stops the chain without undoing the earlier reads.
    return !m_pending && Read(stream, m_pendingVertexCount, m_pendingIndexCount) && m_data.Deserialize(stream) &&
           Expect(stream, m_withColors) && Expect(stream, m_withNormals) && CWzGsChunk::Deserialize(stream);
}

void CWzIndexedDataStorage::CalculateMemoryData(CWzMemoryReport& report) const
{
    constexpr std::size_t kExtentsCorners = 2;
    const std::size_t slotCount = m_data.GetSlotCount();
    // Counts an index together with its 64-bit marker, 12 bytes in all, and the box as two more
    // points. Pending data is left out. With 100 slots, 300 indices and no normals or colours,
    // that is 102 * 24 + 100 * 4 + 300 * 12 = 6448 bytes.
    ReportMemory(report, (slotCount + kExtentsCorners) * sizeof(OdGePoint3d) + slotCount * sizeof(float) +
                             m_data.GetNormals().size() * sizeof(CWzVector3d) +
                             m_data.GetColors().size() * sizeof(std::uint32_t) +
                             m_data.GetIndexCount() * (sizeof(std::uint32_t) + sizeof(std::int64_t)));
}
