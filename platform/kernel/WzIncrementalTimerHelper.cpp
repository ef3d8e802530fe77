#include "kernel/WzIncrementalTimerHelper.h"

#include <mutex>

namespace
{
std::mutex g_totalsMutex;
// Entries are reset, never erased: running timers point at them.
std::map<CWzString, CWzIncrementalTimerHelper::Total> g_totals;
} // namespace

std::atomic<bool> CWzIncrementalTimerHelper::s_profiling = false;

void CWzIncrementalTimerHelper::Start(const CWzString& label)
{
    const std::scoped_lock lock(g_totalsMutex);
    m_total = &g_totals[label];
    m_start = std::chrono::steady_clock::now();
}

void CWzIncrementalTimerHelper::Stop()
{
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    const std::scoped_lock lock(g_totalsMutex);
    ++m_total->calls;
    m_total->time += elapsed;
}

std::map<CWzString, CWzIncrementalTimerHelper::Total> CWzIncrementalTimerHelper::TakeTotals()
{
    const std::scoped_lock lock(g_totalsMutex);
    std::map<CWzString, Total> taken;
    for (auto& [label, total] : g_totals)
    {
        if (total.calls != 0)
            taken[label] = std::exchange(total, {});
    }
    return taken;
}

CWzPerformanceData& GetPerformanceData()
{
    static CWzPerformanceData data;
    return data;
}
