/// A small pool of threads that work through a queue of shared tasks.
#pragma once

#include "gl/resources/images/WzSharedQueue.h"
#include "kernel/WzString.h"
#include "sdk/rx/OdError.h"

#include <QDebug>
#include <QScopeGuard>
#include <QSharedPointer>
#include <QWaitCondition>

#include <algorithm>
#include <memory>
#include <vector>

/// For a pool whose threads share no data.
struct CWzEmptyLocals
{
};

template <class Task, class Thread, class Locals>
class TWzWorkers;

/// One thread of a pool. It survives an OdError of a task; any other exception ends it.
template <class Task, class Thread, class Locals>
class TWzWorkerThread : public Thread
{
public:
    using Pool = TWzWorkers<Task, Thread, Locals>;

    explicit TWzWorkerThread(Pool& pool) : m_pool(pool) {}

    /// Only marks the task, which may look at its telemetry to end early.
    void abortCurrentTask()
    {
        const QReadLocker lock(&m_threadLock);
        if (m_currentTask)
            m_currentTask->telemetry().enter(State::Aborted);
    }

protected:
    void runBody() override
    {
        while (const QSharedPointer<Task> task = m_pool.take(m_pool))
        {
            setCurrentTask(task);
            const auto settle = qScopeGuard([&] {
                task->telemetry().advance(State::Busy, State::Finished);
                setCurrentTask({});
                m_pool.settle(1);
            });
            if (m_pool.isSuspended())
                task->telemetry().enter(State::Aborted);
            else if (task->telemetry().advance(State::Awaiting, State::Busy))
                execute(*task);
        }
    }

private:
    using State = CWzWorkerTelemetry::State;

    void setCurrentTask(QSharedPointer<Task> task)
    {
        const QWriteLocker lock(&m_threadLock);
        m_currentTask.swap(task);
    }

    void execute(Task& task)
    {
        this->runMessagePrologue();
        try
        {
            task.execute(m_pool);
            this->runMessageEpilogue();
        }
        catch (const OdError& error)
        {
            qDebug() << "_WorkerBaseTy::runBody: exception caught: OdError '"
                     << CWzString(error.description()).toQString() << "'.";
            this->runMessageErrorEpilogue();
        }
        catch (...)
        {
            this->runMessageErrorEpilogue();
            throw;
        }
    }

    Pool& m_pool;
    QReadWriteLock m_threadLock;
    QSharedPointer<Task> m_currentTask;
};

/// The pool. Its threads are made when it is first started, and need no application object.
/// Any thread but its own may call it; a task may only add others.
template <class Task, class Thread, class Locals>
class TWzWorkers : public IWzWorkerThreads, private TWzSharedBlockingQueue<Task, QSharedPointer<Task>>, public Locals
{
public:
    explicit TWzWorkers(int threadCount) : m_threadCount(threadCount) {}
    ~TWzWorkers() override
    {
        TWzWorkers::stop(kAbortCurrentTasks);
        TWzWorkers::waitForThreads();
    }

    /// False, and the task is dropped, while the pool is being drained.
    bool addTask(QSharedPointer<Task> task)
    {
        if (isSuspended())
            return false;
        task->telemetry().enter(CWzWorkerTelemetry::State::Awaiting);
        ++m_pending;
        this->put(std::move(task));
        return true;
    }

    bool isRunning() const override { return m_isRunning; }
    /// The tasks that are queued or being executed.
    std::int64_t pendingTasks() const { return m_pending; }

    void setThreadCount(int count) override
    {
        const QWriteLocker lock(&m_poolLock);
        m_threadCount = count;
        if (m_threads.size() <= wantedThreads())
            return;
        stop(kWaitForThreads | kAbortCurrentTasks);
        restart();
    }

    void setThreadCountAndRestart(int count) override
    {
        const QWriteLocker lock(&m_poolLock);
        m_threadCount = count;
        restart();
    }

    void start() override { restart(); }

    void restart() override
    {
        const QWriteLocker lock(&m_poolLock);
        if (m_isRunning)
            return;
        waitForThreads();
        this->reopen();
        m_threads.resize(wantedThreads());
        for (std::unique_ptr<Worker>& thread : m_threads)
        {
            thread = std::make_unique<Worker>(*this);
            thread->start(QThread::NormalPriority);
        }
        m_isRunning = true;
    }

    void stop(int flags) override
    {
        const QWriteLocker lock(&m_poolLock);
        if (!m_isRunning)
            return;
        this->close();
        clear();
        if (flags & kAbortCurrentTasks)
            abortCurrentTasks();
        abort(flags);
    }

    void abort(int flags) override
    {
        const QWriteLocker lock(&m_poolLock);
        if (!m_isRunning.exchange(false))
            return;
        this->close();
        if (flags & kWaitForThreads)
            waitForThreads();
    }

    void clear() override
    {
        const QList<QSharedPointer<Task>> dropped = this->takeAll();
        for (const QSharedPointer<Task>& task : dropped)
            task->telemetry().enter(CWzWorkerTelemetry::State::Aborted);
        settle(dropped.size());
    }

    void waitForIdle() override
    {
        suspendThreads();
        const auto resume = qScopeGuard([this] { resumeThreads(); });
        waitForNoPending();
    }

    void waitForThreads() override
    {
        const QWriteLocker lock(&m_poolLock);
        for (const std::unique_ptr<Worker>& thread : m_threads)
            thread->wait();
    }

    void yield() override
    {
        constexpr unsigned long kMilliseconds = 5;
        QThread::msleep(kMilliseconds);
    }

    void waitCondition(QWaitCondition& condition, QReadWriteLock& lock, const std::function<bool()>& predicate) override
    {
        CWzWorkerThread::waitCondition(condition, lock, predicate);
    }

    void acquireSemaphore(QSemaphore& semaphore, int count) override { semaphore.acquire(count); }

private:
    using Worker = TWzWorkerThread<Task, Thread, Locals>;
    friend Worker;

    std::size_t wantedThreads() const
    {
        constexpr double kShareLeftFree = 0.24999;
        const int automatic = int(QThread::idealThreadCount() * (1.0 - kShareLeftFree));
        return std::size_t(std::max(m_threadCount == kAutomaticCount ? automatic : m_threadCount, 1));
    }

    bool isSuspended() const { return m_suspensions > 0; }

    void suspendThreads()
    {
        ++m_suspensions;
        abortCurrentTasks();
    }

    void resumeThreads() { --m_suspensions; }

    void abortCurrentTasks()
    {
        const QWriteLocker lock(&m_poolLock);
        for (const std::unique_ptr<Worker>& thread : m_threads)
            thread->abortCurrentTask();
    }

    void waitForNoPending()
    {
        // The queue is emptied from here too, since the pool may have no live thread to do it.
        const QWriteLocker lock(&m_idleLock);
        waitCondition(m_idle, m_idleLock, [this] {
            clear();
            return m_pending == 0;
        });
    }

    /// Counts tasks as finished or aborted.
    void settle(std::int64_t count)
    {
        if ((m_pending -= count) == 0)
            m_idle.wakeAll();
    }

    QReadWriteLock m_poolLock{QReadWriteLock::Recursive}; ///< Guards the threads and their count.
    std::vector<std::unique_ptr<Worker>> m_threads;
    int m_threadCount;
    std::atomic<bool> m_isRunning = false;
    std::atomic<int> m_suspensions = 0;
    std::atomic<std::int64_t> m_pending = 0; ///< Queued or executing.
    QReadWriteLock m_idleLock;
    QWaitCondition m_idle;
};
