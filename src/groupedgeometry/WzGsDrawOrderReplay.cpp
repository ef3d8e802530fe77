/*
 * Merges the steps of all lanes into one sequence by draw order, with a heap of runs. BeginLane,
 * AddStep and ExtendStep fill one shared step array, so a lane has to be listed completely before
 * the next begins. Start cuts that array into runs and must come after the listing and before the
 * first NextPiece. NextPiece then draws stretches from NextStretch, which takes them off the heap,
 * and joins those that continue each other.
 */
#include "groupedgeometry/WzGsDrawOrderReplay.h"

#include <algorithm>
#include <utility>

void CWzGsDrawOrderReplay::Clear()
{
    m_lanes.clear();
    m_steps.clear();
    m_runs.clear();
    m_hasPending = false;
}

void CWzGsDrawOrderReplay::BeginLane(CWzGsGroupedGeometryItem* item, CWzGsChunk* chunk)
{
    const auto first = static_cast<std::uint32_t>(m_steps.size());
    m_lanes.push_back({item, chunk, first, first});
}

void CWzGsDrawOrderReplay::AddStep(float order, std::uint64_t begin, std::uint64_t end)
{
    Lane& lane = m_lanes.back();
    // At order 2, [0, 3) followed by [3, 5) becomes one step [0, 5). The test for an empty lane
    // comes first, as the last step may belong to the lane before.
    if (lane.endStep != lane.firstStep && m_steps.back().order == order && m_steps.back().end == begin)
    {
        m_steps.back().end = end;
        return;
    }
    m_steps.push_back({order, begin, end});
    lane.endStep = static_cast<std::uint32_t>(m_steps.size());
}

void CWzGsDrawOrderReplay::ExtendStep(std::uint64_t end)
{
    const Lane& lane = m_lanes.back();
    if (lane.endStep != lane.firstStep)
        m_steps.back().end = end;
}

bool CWzGsDrawOrderReplay::Precedes(const Run& first, const Run& second)
{
    if (first.head != second.head)
        return first.head < second.head;
    // Two runs never share a step, so the cursor settles ties within a lane.
    return first.lane != second.lane ? first.lane < second.lane : first.cursor < second.cursor;
}

bool CWzGsDrawOrderReplay::ComesLater(const Run& first, const Run& second)
{
    return Precedes(second, first);
}

void CWzGsDrawOrderReplay::Start()
{
    m_runs.clear();
    m_hasPending = false;
    for (std::uint32_t lane = 0; lane < m_lanes.size(); ++lane)
    {
        const Lane& steps = m_lanes[lane];
        for (std::uint32_t step = steps.firstStep; step < steps.endStep; ++step)
        {
            // A fall in order starts a new run: orders 1, 3, 2, 4 give the runs 1, 3 and 2, 4.
            if (step == steps.firstStep || m_steps[step].order < m_steps[step - 1].order)
                m_runs.push_back({m_steps[step].order, lane, step, step + 1});
            else
                m_runs.back().end = step + 1;
        }
    }
    std::make_heap(m_runs.begin(), m_runs.end(), ComesLater);
}

bool CWzGsDrawOrderReplay::NextStretch(Piece& piece)
{
    if (m_runs.empty())
        return false;
    std::pop_heap(m_runs.begin(), m_runs.end(), ComesLater);
    Run run = m_runs.back();
    m_runs.pop_back();

    // The stretch goes on for as long as the run comes before the first of the others, and no gap parts it.
    const std::uint32_t first = run.cursor;
    for (++run.cursor; run.cursor < run.end; ++run.cursor)
    {
        // The head has to follow the cursor, both for this comparison and for the push below. With
        // orders 1, 2, 4 against another run at 3, the stretch takes two steps and the run returns
        // with head 4.
        run.head = m_steps[run.cursor].order;
        if (m_steps[run.cursor].begin != m_steps[run.cursor - 1].end ||
            (!m_runs.empty() && !Precedes(run, m_runs.front())))
            break;
    }
    const std::uint64_t begin = m_steps[first].begin;
    // The piece points into m_lanes, so it holds only until lanes are added or cleared.
    piece = {&m_lanes[run.lane], {begin, m_steps[run.cursor - 1].end - begin}};
    if (run.cursor < run.end)
    {
        m_runs.push_back(run);
        std::push_heap(m_runs.begin(), m_runs.end(), ComesLater);
    }
    return true;
}

bool CWzGsDrawOrderReplay::NextPiece(Piece& piece)
{
    Piece stretch;
    while (NextStretch(stretch))
    {
        const bool continues = m_hasPending && stretch.lane == m_pending.lane &&
                               m_pending.part.first + m_pending.part.count == stretch.part.first;
        if (continues)
        {
            m_pending.part.count += stretch.part.count;
            continue;
        }
        // The first stretch is only held back; a piece is complete once a stretch arrives that
        // does not continue it.
        const bool hadPending = std::exchange(m_hasPending, true);
        piece = std::exchange(m_pending, stretch);
        if (hadPending)
            return true;
    }
    // The heap is empty: the stretch still held is the last piece, and the next call returns
    // false.
    if (!std::exchange(m_hasPending, false))
        return false;
    piece = m_pending;
    return true;
}
