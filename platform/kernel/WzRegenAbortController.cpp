/*
 * Paces the abort question by counting calls first and milliseconds second, and remembers the
 * answer for the inline check.
 */
#include "kernel/WzRegenAbortController.h"

#include "os/WzTickCount.h"

namespace
{
constexpr int kCallsPerClockReading = 32;
}

void CWzRegenAbortController::ResetRegenAbort(bool aborted, unsigned int delay)
{
    m_aborted = aborted;
    m_delay = delay;
    m_lastAsked = wzGetTickCount();
    m_callsUntilPoll = 0;
}

bool CWzRegenAbortController::Poll() const
{
    m_callsUntilPoll = m_delay == 0 ? 0 : kCallsPerClockReading;
    const std::uint32_t now = wzGetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 4294967290 to 10 is 16 ms.
    if (now - m_lastAsked < m_delay)
        return false;
    m_lastAsked = now;
    m_aborted = CheckRegenAbortRoutine();
    return m_aborted;
}
