#pragma once

#include <cstdint>

class CWzGsChunk;

/// A range of elements inside one chunk: index positions in an indexed chunk, one item position in a simple chunk,
/// and {item position, 1-based instance number} in the child chunk.
struct CWzGsOffset
{
    std::uint64_t first = 0;
    std::uint64_t count = 0;
};

/// A range together with the chunk it lies in, which it does not own.
struct CWzGsChunkRange : CWzGsOffset
{
    CWzGsChunk* chunk = nullptr;
};
