#pragma once

#include "kernel/WzString.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>

/// Adds the time that its scope takes to the total kept for a label. While profiling is off, as it normally is, it
/// costs one load.
class CWzIncrementalTimerHelper
{
public:
    struct Total
    {
        std::uint64_t calls = 0;
        std::chrono::nanoseconds time{};
    };

    explicit CWzIncrementalTimerHelper(const wchar_t* label)
    {
        if (IsProfiling())
            Start(label);
    }
    explicit CWzIncrementalTimerHelper(const CWzString& label)
    {
        if (IsProfiling())
            Start(label);
    }
    ~CWzIncrementalTimerHelper()
    {
        if (m_total)
            Stop();
    }
    CWzIncrementalTimerHelper(const CWzIncrementalTimerHelper&) = delete;
    CWzIncrementalTimerHelper& operator=(const CWzIncrementalTimerHelper&) = delete;

    static bool IsProfiling() { return s_profiling.load(std::memory_order_relaxed); }
    static void EnableProfiling(bool on) { s_profiling = on; }
    /// The totals of all threads since the previous call.
    static std::map<CWzString, Total> TakeTotals();

private:
    void Start(const CWzString& label);
    void Stop();

    static std::atomic<bool> s_profiling;

    Total* m_total = nullptr;
    std::chrono::steady_clock::time_point m_start;
};

/// Counters that tell how much work the graphics system has done.
struct CWzPerformanceData
{
    std::atomic<std::uint64_t> createdNodes = 0;
};

CWzPerformanceData& GetPerformanceData();
