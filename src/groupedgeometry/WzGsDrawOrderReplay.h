#pragma once

#include "common/WzExport.h"
#include "groupedgeometry/WzGsOffset.h"

#include <cstdint>
#include <vector>

class CWzGsChunk;
class CWzGsGroupedGeometryItem;

/// Puts the geometry of a cache back in draw order for a context that has no depth to do it with, such as the
/// painter, on which whatever is painted last lies on top. The chunks of the items list their elements as steps, each
/// a stretch at one draw-order value; the replay merges the steps of all chunks and hands out pieces: stretches of
/// one chunk that nothing of another chunk comes between, so that a run of one kind and colour is still drawn in one
/// call. Where values are equal, the chunk listed first comes first, as in a pass item by item.
///
/// Owned by the cache whose items it replays, and reused from pass to pass so that a pass allocates nothing.
class WZRENDER_EXPORT CWzGsDrawOrderReplay
{
public:
    /// A chunk of an item, or, for a null chunk, the item's dashed entities, which are vectorised again.
    struct Lane
    {
        CWzGsGroupedGeometryItem* item = nullptr;
        CWzGsChunk* chunk = nullptr;
        std::uint32_t firstStep = 0;
        std::uint32_t endStep = 0;
    };
    struct Piece
    {
        const Lane* lane = nullptr;
        /// Positions in the chunk's listing: its elements, or its draw list.
        CWzGsOffset part;
    };

    void Clear();

    // Listing. The steps of a lane follow its listing.
    void BeginLane(CWzGsGroupedGeometryItem* item, CWzGsChunk* chunk);
    /// Positions [begin, end) of the current lane, all at one draw order. A piece spans only steps without gaps.
    void AddStep(float order, std::uint64_t begin, std::uint64_t end);
    /// Takes positions that draw nothing into the step before, so that they do not part a piece.
    void ExtendStep(std::uint64_t end);

    // Replay.
    /// Sorts out the steps listed; then NextPiece hands out the pieces, lowest draw order first.
    void Start();
    bool NextPiece(Piece& piece);

private:
    struct Step
    {
        float order;
        std::uint64_t begin;
        std::uint64_t end;
    };
    /// Steps of one lane whose orders do not fall, from the cursor on.
    struct Run
    {
        float head;
        std::uint32_t lane;
        std::uint32_t cursor;
        std::uint32_t end;
    };

    static bool Precedes(const Run& first, const Run& second);
    /// The order of the heap, which keeps the run that precedes all others on top.
    static bool ComesLater(const Run& first, const Run& second);
    /// The next stretch of one lane, before anything of any other.
    bool NextStretch(Piece& piece);

    std::vector<Lane> m_lanes;
    std::vector<Step> m_steps;
    /// A heap with the run to draw from next on top.
    std::vector<Run> m_runs;
    /// A stretch that the next one may continue.
    Piece m_pending;
    bool m_hasPending = false;
};
