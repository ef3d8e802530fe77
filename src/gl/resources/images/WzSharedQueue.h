#pragma once

#include "kernel/WzWorkerThread.h"

#include <QList>
#include <QReadWriteLock>
#include <QSemaphore>

#include <utility>

/// Tasks that wait their turn, first in, first out, shared between threads.
template <class Task, class TaskPtr>
class TWzSharedQueue
{
protected:
    /// Empties the queue into the result.
    QList<TaskPtr> takeAll()
    {
        const QWriteLocker lock(&m_queueLock);
        return std::exchange(m_tasks, {});
    }

    QReadWriteLock m_queueLock;
    QList<TaskPtr> m_tasks;
};

/// A queue whose takers wait for a task until it is closed.
template <class Task, class TaskPtr>
class TWzSharedBlockingQueue : public TWzSharedQueue<Task, TaskPtr>
{
protected:
    void put(TaskPtr task)
    {
        const QWriteLocker lock(&this->m_queueLock);
        this->m_tasks.append(std::move(task));
        m_available.release();
    }

    /// Null once the queue is closed.
    TaskPtr take(IWzWorkerThreads& pool)
    {
        for (;;)
        {
            pool.acquireSemaphore(m_available, 1);
            const QWriteLocker lock(&this->m_queueLock);
            if (m_isClosed)
            {
                m_available.release(); // Each taker wakes the next.
                return {};
            }
            // The unit may be that of a task which has been dropped.
            if (!this->m_tasks.isEmpty())
                return this->m_tasks.takeFirst();
        }
    }

    void close()
    {
        const QWriteLocker lock(&this->m_queueLock);
        m_isClosed = true;
        m_available.release();
    }

    /// Only while nobody takes.
    void reopen()
    {
        const QWriteLocker lock(&this->m_queueLock);
        m_isClosed = false;
        m_available.acquire(m_available.available());
        m_available.release(this->m_tasks.size());
    }

private:
    QSemaphore m_available;
    bool m_isClosed = false;
};
