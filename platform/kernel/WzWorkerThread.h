/// The bases of a pool of worker threads: the pool's interface, its threads and its tasks.
#pragma once

#include <QThread>

#include <atomic>
#include <functional>

class QReadWriteLock;
class QSemaphore;
class QWaitCondition;

/// What a task or a thread is doing. Any thread may read and change it.
class CWzWorkerTelemetry
{
public:
    enum class State
    {
        New,
        Awaiting,
        Busy,
        Finished,
        Aborted
    };

    State state() const { return m_state; }
    void enter(State state) { m_state = state; }
    /// Changes nothing when the state is no longer `from`, so that an abort is not overwritten.
    bool advance(State from, State to) { return m_state.compare_exchange_strong(from, to); }

private:
    std::atomic<State> m_state = State::New;
};

/// A pool of threads that work through a queue of tasks.
class IWzWorkerThreads
{
public:
    enum StopFlags
    {
        kWaitForThreads = 0x1,
        kAbortCurrentTasks = 0x2
    };
    /// As a thread count: about three quarters of the processor's.
    static constexpr int kAutomaticCount = -1;

    virtual ~IWzWorkerThreads() = default;

    virtual bool isRunning() const = 0;
    /// More threads start with the next restart; fewer restart the pool at once.
    virtual void setThreadCount(int count) = 0;
    /// Drops the queued tasks.
    virtual void clear() = 0;
    /// Aborts the queued tasks, and waits for the running ones. No task is accepted meanwhile.
    virtual void waitForIdle() = 0;
    virtual void waitForThreads() = 0;
    virtual void setThreadCountAndRestart(int count) = 0;
    /// Starts a pool that is not running, once its earlier threads have ended.
    virtual void restart() = 0;
    /// Drops the queued tasks and lets the threads end.
    virtual void stop(int flags) = 0;
    /// Lets the threads end, and keeps the queued tasks for a restart.
    virtual void abort(int flags) = 0;
    virtual void start() = 0;
    virtual void yield() = 0;
    /// Called with the lock held for writing; returns once the predicate holds.
    virtual void waitCondition(QWaitCondition& condition, QReadWriteLock& lock,
                               const std::function<bool()>& predicate) = 0;
    virtual void acquireSemaphore(QSemaphore& semaphore, int count) = 0;
};

/// A piece of work for a pool, shared between its producer, the queue and a thread.
class CWzWorkerTask : public QObject
{
public:
    virtual void run() = 0;
    /// What a worker calls.
    virtual void execute(IWzWorkerThreads&) { run(); }

    CWzWorkerTelemetry& telemetry() { return m_telemetry; }

private:
    CWzWorkerTelemetry m_telemetry;
};

/// A thread of a pool. An exception that leaves its body ends the thread, not the process.
class CWzWorkerThread : public QThread
{
public:
    CWzWorkerTelemetry& telemetry() { return m_telemetry; }

    /// Polls, since wakes are sent without the lock and can be missed.
    static void waitCondition(QWaitCondition& condition, QReadWriteLock& lock, const std::function<bool()>& predicate);

protected:
    void run() final;

    virtual void runBody() = 0;
    // Around the body, and around each task. They keep the thread's telemetry.
    virtual void runPrologue() { m_telemetry.enter(State::Awaiting); }
    virtual void runEpilogue() { m_telemetry.enter(State::Finished); }
    virtual void runMessagePrologue() { m_telemetry.enter(State::Busy); }
    virtual void runMessageEpilogue() { m_telemetry.enter(State::Awaiting); }
    virtual void runMessageErrorEpilogue() { runMessageEpilogue(); }

    using State = CWzWorkerTelemetry::State;

private:
    CWzWorkerTelemetry m_telemetry;
};
