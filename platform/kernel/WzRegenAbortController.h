#pragma once

#include <cstdint>

/// Lets the user interrupt a long operation. The check is made for every primitive, so it reads the clock only on
/// every few calls and asks `CheckRegenAbortRoutine` only once per delay. A yes holds until the next reset.
class CWzRegenAbortController
{
public:
    virtual ~CWzRegenAbortController() = default;

    /// While aborting is not allowed, which is the initial state, the check answers false.
    virtual void AllowRegenAbort(bool allow) { m_allowed = allow; }
    bool IsRegenAbortAllowed() const { return m_allowed; }

    virtual bool CheckRegenAbort() const { return m_allowed && (m_aborted || (--m_callsUntilPoll <= 0 && Poll())); }

    /// Starts an operation with the given answer. A delay, in milliseconds, of 0 asks on every check.
    virtual void ResetRegenAbort(bool aborted, unsigned int delay);

    /// Whether the user wants the operation stopped; may be slow.
    virtual bool CheckRegenAbortRoutine() const = 0;

private:
    bool Poll() const;

    unsigned int m_delay = 0;
    mutable std::uint32_t m_lastAsked = 0;
    mutable int m_callsUntilPoll = 0;
    mutable bool m_aborted = false;
    bool m_allowed = false;
};

/// Allows or forbids aborts for a scope, such as the filling of a cache that must not be left half done.
class CWzSaveRegenAbortState
{
public:
    explicit CWzSaveRegenAbortState(CWzRegenAbortController& controller, bool allow = false)
        : m_controller(controller), m_wasAllowed(controller.IsRegenAbortAllowed())
    {
        controller.AllowRegenAbort(allow);
    }
    ~CWzSaveRegenAbortState() { m_controller.AllowRegenAbort(m_wasAllowed); }
    CWzSaveRegenAbortState(const CWzSaveRegenAbortState&) = delete;
    CWzSaveRegenAbortState& operator=(const CWzSaveRegenAbortState&) = delete;

private:
    CWzRegenAbortController& m_controller;
    bool m_wasAllowed;
};
