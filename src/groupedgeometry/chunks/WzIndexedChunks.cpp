/*
 * Supplies the timer labels and memory reports of four kinds of indexed storage, and the strip
 * handling of polylines. AppendPolyline records strips and can join the pieces of one curve,
 * AddToDrawList closes each listed range, and Classify cuts a range where it changes sides of a
 * plane. Appending a piece of a curve sets m_isContinued, which makes Classify leave ranges whole.
 */
#include "groupedgeometry/chunks/WzIndexedChunks.h"

#include <numeric>

namespace
{
// Ends a strip in the grouped data, whereas the pending buffer uses kRestartIndex.
constexpr std::uint32_t kStripEnd = 0;
/// The gap, as a share of the curve's length so far, that rounding may leave between two of its pieces.
constexpr double kJoinTolerance = 1e-6;

double GetLength(std::size_t count, const OdGePoint3d* points)
{
    double length = 0.0;
    for (std::size_t i = 1; i < count; ++i)
        length += points[i].distanceTo(points[i - 1]);
    return length;
}
} // namespace

const wchar_t* CWzGi3DMetafileNode_LineStripeIndexed::GetDrawTimerLabel() const
{
    return L"CWzGsGroupedNodes: Draw Lines";
}

void CWzGi3DMetafileNode_LineStripeIndexed::ReportMemory(CWzMemoryReport& report, std::size_t extraBytes) const
{
    wzReportInstance(report, "CWzGi3DMetafileNode_LineStripeIndexed", sizeof(*this), extraBytes);
}

const wchar_t* CWzGi3DMetafileNode_PLineStripeIndexed::GetDrawTimerLabel() const
{
    return L"CWzGsGroupedNodes: Draw PLines";
}

void CWzGi3DMetafileNode_PLineStripeIndexed::ReportMemory(CWzMemoryReport& report, std::size_t extraBytes) const
{
    wzReportInstance(report, "CWzGi3DMetafileNode_PLineStripeIndexed", sizeof(*this), extraBytes);
}

const wchar_t* CWzGi3DMetafileNode_PointsIndexed::GetDrawTimerLabel() const
{
    return L"CWzGsGroupedNodes: Draw Points";
}

void CWzGi3DMetafileNode_PointsIndexed::ReportMemory(CWzMemoryReport& report, std::size_t extraBytes) const
{
    wzReportInstance(report, "CWzGi3DMetafileNode_PointsIndexed", sizeof(*this), extraBytes);
}

const wchar_t* CWzGi3DMetafileNode_TriangleStripeIndexed::GetDrawTimerLabel() const
{
    return L"CWzGsGroupedNodes: Draw Triangles";
}

void CWzGi3DMetafileNode_TriangleStripeIndexed::ReportMemory(CWzMemoryReport& report, std::size_t extraBytes) const
{
    wzReportInstance(report, "CWzGi3DMetafileNode_TriangleStripeIndexed", sizeof(*this), extraBytes);
}

void CWzGi3DMetafileNode_PLineStripeIndexed::AppendPolyline(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                                            std::size_t count, const OdGePoint3d* points,
                                                            float orderValue, std::int64_t marker,
                                                            std::optional<CWzPolylineInfo>& info)
{
    // Returns before BeginAppend, so that no append is left open and points[0] is not read.
    if (count == 0)
        return;
    Pending& pending = BeginAppend(path, node);
    CWzGsPrimitiveBuffer& buffer = pending.buffer;

    // Pieces that a clip has cut apart must not be joined across the gap.
    const bool joins = info && info->isCurved && info->lengthSoFar > 0.0 && pending.runs.back().indexCount != 0 &&
                       buffer.GetPoints().back().distanceTo(points[0]) <= kJoinTolerance * info->lengthSoFar;
    // Three points give 0 1 2 restart.
    std::vector<std::uint32_t> indices(count + 1, CWzGsPrimitiveBuffer::kRestartIndex);
    std::iota(indices.begin(), std::prev(indices.end()), 0);
    buffer.SetPrimitiveKind(kWzLineStrip);
    // Has to follow the join test, which compares points[0] with the last point of the previous
    // piece.
    buffer.AddVertices(count, points, nullptr, orderValue, nullptr);
    buffer.AddIndices(indices.size(), indices.data(), marker, joins);
    EndAppend(count, indices.size());

    if (info)
    {
        m_isContinued = info->isCurved;
        // Added after the join test, so the first piece of a curve, with length 0, never joins. At
        // a length of 100 the next piece may start up to 0.0001 away.
        info->lengthSoFar += GetLength(count, points);
    }
}

void CWzGi3DMetafileNode_PLineStripeIndexed::AddToDrawList(const CWzGsOffset& range, const OdGeExtents2d& area)
{
    CWzIndexedDataStorage::AddToDrawList(range, area);
    // Without this end mark the next range listed would be connected to this one by a line.
    GetGroupedData().ListIndex(kStripEnd);
}

std::uint32_t CWzGi3DMetafileNode_PLineStripeIndexed::Classify(const CWzGsOffset& range, int axis, double value,
                                                               std::vector<Segment>& segments) const
{
    // When the box of the chunk settles the side, no segments are appended.
    if (const std::uint32_t side = CWzGsChunk::Classify(range, axis, value, segments); side != kBothSides)
        return side;
    // A range of one index or none holds no line, hence kNowhere.
    if (m_isContinued || range.count <= 1)
        return segments.emplace_back(Segment{m_isContinued ? kBothSides : kNowhere, range}).side;

    // As for separate primitives, but each segment ends on the index at which the next one starts.
    const std::vector<std::uint32_t>& indices = GetGroupedData().GetIndices();
    const std::uint64_t last = range.first + range.count - 1;
    const auto emitUpTo = [&](const Segment& piece, std::uint64_t position) {
        segments.push_back({piece.side, {piece.range.first, position - piece.range.first + 1}});
    };
    Segment merged{kNowhere, {range.first}};
    Segment run{kNowhere, {range.first}};
    std::uint32_t allSides = kNowhere;
    for (std::uint64_t position = range.first; position < last; ++position)
    {
        // Skips both pairs that touch a strip end without breaking the run. The run's count is
        // therefore a number of lines, and emitUpTo works out the length from positions instead.
        if (indices[position] == kStripEnd || indices[position + 1] == kStripEnd)
            continue;
        // One end below and one above give 1 | 2, which is kBothSides.
        const std::uint32_t side =
            GetSideOfVertex(indices[position], axis, value) | GetSideOfVertex(indices[position + 1], axis, value);
        allSides |= side;

        const bool continuesRun = side == run.side && side != kBothSides;
        if (continuesRun)
            ++run.range.count;
        // Happens once per run: afterwards `merged` starts where the run does, so the second
        // condition fails.
        if (run.range.count >= kMinRunLength && run.range.first != merged.range.first)
        {
            emitUpTo(merged, run.range.first);
            merged = {kNowhere, {run.range.first}};
        }
        if (continuesRun)
            continue;
        if (run.range.count >= kMinRunLength)
        {
            emitUpTo(run, position);
            // The run's last index is also the first of what follows, so the line between the
            // pieces is not lost.
            merged.range.first = position;
        }
        else
            merged.side |= run.side;
        run = {side, {position, 1}};
    }
    // A long last run finds `merged` empty and starting at the same place, so it keeps its own
    // side; a short one is blended in.
    merged.side |= run.side;
    emitUpTo(merged, last);
    return allSides;
}
