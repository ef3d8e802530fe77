#pragma once

#include <cstdint>

class CWzGsChunk;

/// What one change did to a chunk of the geometry cache.
struct CWzGsChunkState
{
    struct Range
    {
        std::uint64_t first = 0;
        std::uint64_t count = 0;
    };

    Range addedVertices;
    Range addedElements;
    Range removedVertices; ///< Vertices stay in place when their elements go, so this is always empty.
    Range removedElements;
    const CWzGsChunk* chunk = nullptr;
};
