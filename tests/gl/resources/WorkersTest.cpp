/*
 * Runs small jobs through a pool with a single worker thread and checks what becomes of them when
 * the pool is idled, aborted, stopped or destroyed. A job that spins until its state is Aborted
 * holds the worker, so whatever is added next surely waits in the queue, and its flag and state
 * then tell whether it ran.
 */
#include "gl/resources/images/WzWorkers.h"

#include <QTest>
#include <gmock/gmock.h>

namespace
{
using State = CWzWorkerTelemetry::State;

struct Job : CWzWorkerTask
{
    explicit Job(std::function<void(Job&)> work) : m_work(std::move(work)) {}
    void run() override
    {
        hasRun = true;
        m_work(*this);
    }
    bool Reaches(State state)
    {
        return QTest::qWaitFor([&] { return telemetry().state() == state; });
    }

    std::function<void(Job&)> m_work;
    std::atomic<bool> hasRun = false;
};

class Workers : public testing::Test
{
protected:
    using Pool = TWzWorkers<Job, CWzWorkerThread, CWzEmptyLocals>;

    Workers() { m_pool->restart(); }

    QSharedPointer<Job> Add(std::function<void(Job&)> work = [](Job&) {})
    {
        const auto job = QSharedPointer<Job>::create(std::move(work));
        EXPECT_TRUE(m_pool->addTask(job));
        return job;
    }

    /// Keeps the one worker busy until its task is aborted.
    QSharedPointer<Job> Occupy()
    {
        const auto job = Add([](Job& self) {
            while (self.telemetry().state() != State::Aborted)
                QThread::msleep(1);
        });
        // Waiting for Busy matters: until the worker has taken this job, it would itself be one of
        // the queued tasks.
        EXPECT_TRUE(job->Reaches(State::Busy));
        return job;
    }

    std::unique_ptr<Pool> m_pool = std::make_unique<Pool>(1);
};
} // namespace

TEST_F(Workers, WaitingForIdleAbortsWhatIsQueued)
{
    Occupy();
    const auto queued = Add();
    m_pool->waitForIdle();
    EXPECT_FALSE(queued->hasRun);
    EXPECT_EQ(queued->telemetry().state(), State::Aborted);
    EXPECT_TRUE(Add()->Reaches(State::Finished));
}

TEST_F(Workers, ErrorsOfTasksDoNotHangThePool)
{
    Add([](Job&) { throw OdError(eInvalidInput); });
    EXPECT_TRUE(Add()->Reaches(State::Finished));
    EXPECT_TRUE(Add([](Job&) { throw std::bad_alloc(); })->Reaches(State::Finished));
    Add();
    m_pool->waitForIdle();
}

TEST_F(Workers, StopDropsQueuedTasksAndAbortKeepsThem)
{
    const auto running = Occupy();
    const auto kept = Add();
    m_pool->abort(0);
    // The abort above leaves the running task's state alone, so its loop ends only because the
    // state is set here by hand.
    running->telemetry().enter(State::Aborted);
    m_pool->restart();
    EXPECT_TRUE(kept->Reaches(State::Finished));

    Occupy();
    const auto dropped = Add();
    // The running job never ends by itself, so waiting for the threads without aborting it would
    // hang.
    m_pool->stop(Pool::kWaitForThreads | Pool::kAbortCurrentTasks);
    m_pool->setThreadCountAndRestart(Pool::kAutomaticCount);
    m_pool->setThreadCount(1);
    EXPECT_TRUE(Add()->Reaches(State::Finished));

    Occupy();
    const auto last = Add();
    m_pool.reset();
    EXPECT_FALSE(dropped->hasRun || last->hasRun);
}
