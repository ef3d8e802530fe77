#pragma once

#include "kernel/WzMemInfo.h"

#include <cstddef>

/// Counts one instance of a class in a memory report, with the heap bytes that it owns.
inline void wzReportInstance(CWzMemoryReport& report, const CWzString& className, std::size_t objectSize,
                             std::size_t extraBytes = 0)
{
    _MemInfo& entry = report[className];
    if (entry.instanceCount++ == 0)
        entry.objectSize = static_cast<std::uint16_t>(objectSize);
    entry.extraBytes += static_cast<std::uint32_t>(extraBytes);
}
