#include "groupedgeometry/WzGsDrawOrderReplay.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace
{
/// A step of a lane, as its chunk would list it.
struct Step
{
    float order;
    std::uint64_t begin;
    std::uint64_t end;
};
/// A piece handed out: the lane's number and the positions.
using Piece = std::tuple<int, std::uint64_t, std::uint64_t>;

std::vector<Piece> Replay(const std::vector<std::vector<Step>>& lanes)
{
    CWzGsDrawOrderReplay replay;
    for (const std::vector<Step>& steps : lanes)
    {
        replay.BeginLane(nullptr, nullptr);
        for (const Step& step : steps)
            replay.AddStep(step.order, step.begin, step.end);
    }
    replay.Start();
    std::vector<CWzGsDrawOrderReplay::Piece> handedOut;
    for (CWzGsDrawOrderReplay::Piece piece; replay.NextPiece(piece);)
        handedOut.push_back(piece);

    // The replay keeps its lanes in one array; in these cases every lane has a piece, so the lowest address is the
    // first lane's.
    const CWzGsDrawOrderReplay::Lane* first =
        std::ranges::min(handedOut, std::less{}, &CWzGsDrawOrderReplay::Piece::lane).lane;
    std::vector<Piece> pieces;
    for (const CWzGsDrawOrderReplay::Piece& piece : handedOut)
        pieces.emplace_back(int(piece.lane - first), piece.part.first, piece.part.first + piece.part.count);
    return pieces;
}
} // namespace

TEST(DrawOrderReplay, HandsOutThePiecesOfAllLanesInDrawOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<Step>> lanes;
        /// Lanes numbered as they are listed.
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"one lane in order is one piece", {{{0, 0, 2}, {1, 2, 4}, {1, 4, 6}}}, {{0, 0, 6}}},
        {"lanes that alternate part each other",
         {{{0, 0, 3}, {2, 3, 6}}, {{1, 0, 3}, {3, 3, 6}}},
         {{0, 0, 3}, {1, 0, 3}, {0, 3, 6}, {1, 3, 6}}},
        {"lanes one after the other stay whole",
         {{{2, 0, 2}, {3, 2, 4}}, {{0, 0, 2}, {1, 2, 4}}},
         {{1, 0, 4}, {0, 0, 4}}},
        {"equal orders keep the lanes' order",
         {{{1, 0, 1}}, {{1, 0, 1}}, {{0, 0, 1}}},
         {{2, 0, 1}, {0, 0, 1}, {1, 0, 1}}},
        {"an order that falls starts afresh", {{{5, 0, 1}, {1, 1, 2}}, {{3, 0, 1}}}, {{0, 1, 2}, {1, 0, 1}, {0, 0, 1}}},
        {"a gap parts a lane", {{{0, 0, 1}, {1, 2, 3}}}, {{0, 0, 1}, {0, 2, 3}}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Replay(each.lanes), each.pieces) << each.name;
}
