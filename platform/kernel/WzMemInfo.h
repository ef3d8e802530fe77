#pragma once

#include "kernel/WzString.h"

#include <cstdint>
#include <map>

/// What the instances of one class occupy.
struct _MemInfo
{
    std::uint16_t objectSize = 0;
    std::uint32_t instanceCount = 0;
    std::uint32_t extraBytes = 0; ///< Heap memory that they own besides themselves.
};

/// A memory report, by class name.
using CWzMemoryReport = std::map<CWzString, _MemInfo>;
