/*
 * Names a buffer's type for display and rounds sizes up to a power of two.
 */
#include "kernel/WzGLBuffer.h"

#include <algorithm>
#include <bit>

CWzString CWzGLBuffer::GetStringType() const
{
    constexpr const char* kNames[] = {"None", "Pixel buffer", "Frame-buffer object", "Back buffer"};
    return kNames[m_type];
}

int CWzGLBuffer::GetNextPowerOfTwo(int value)
{
    constexpr int kLargestPowerOfTwo = 1 << 30;
    // Clamping first keeps the result within int: 0 and negatives give 1, 1000 gives 1024.
    return int(std::bit_ceil(unsigned(std::clamp(value, 1, kLargestPowerOfTwo))));
}
