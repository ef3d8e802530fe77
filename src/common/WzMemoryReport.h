#pragma once

#include "kernel/WzMemInfo.h"

#include <cstddef>

/// What a report reckons for an element of a set of pointers, and of a map from one pointer to another.
constexpr std::size_t kWzSetNodeBytes = 40;
constexpr std::size_t kWzMapNodeBytes = 48;

/// Counts one instance of a class in a memory report, with the heap bytes that it owns.
inline void wzReportInstance(CWzMemoryReport& report, const CWzString& className, std::size_t objectSize,
                             std::size_t extraBytes = 0)
{
    _MemInfo& entry = report[className];
    if (entry.instanceCount++ == 0)
        entry.objectSize = static_cast<std::uint16_t>(objectSize);
    entry.extraBytes += static_cast<std::uint32_t>(extraBytes);
}
