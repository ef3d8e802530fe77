/*
 * Reads the steady clock in milliseconds unless a held value takes its place.
 */
#include "os/WzTickCount.h"

#include <atomic>
#include <chrono>

namespace
{
// Held values are 0 to 4294967295 in a wider signed type, so none collides with -1.
constexpr std::int64_t kRunning = -1;
std::atomic<std::int64_t> g_heldTicks = kRunning;
} // namespace

std::uint32_t wzGetTickCount()
{
    if (const std::int64_t held = g_heldTicks.load(std::memory_order_relaxed); held != kRunning)
        return std::uint32_t(held);
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void wzSetTickCount(std::optional<std::uint32_t> ticks)
{
    g_heldTicks = ticks ? std::int64_t(*ticks) : kRunning;
}
