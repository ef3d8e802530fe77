#pragma once

#include <mutex>

/// A recursive mutex: drawing under the painting lock may measure extents, which takes the lock again.
class CWzMutex
{
public:
    /// Holds a mutex for as long as it lives. It can be returned from a function; an empty one holds nothing.
    class [[nodiscard]] Locker
    {
    public:
        Locker() = default;
        explicit Locker(CWzMutex& mutex) : m_lock(mutex.m_mutex) {}

        bool IsLocked() const { return m_lock.owns_lock(); }

    private:
        std::unique_lock<std::recursive_mutex> m_lock;
    };

private:
    std::recursive_mutex m_mutex;
};
