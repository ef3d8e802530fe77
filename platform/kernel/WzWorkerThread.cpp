/*
 * Waits on a condition in slices of at most 10 milliseconds, and runs a thread's body between
 * prologue and epilogue, so that the epilogue follows even when the body throws.
 */
#include "kernel/WzWorkerThread.h"

#include <QDebug>
#include <QWaitCondition>

void CWzWorkerThread::waitCondition(QWaitCondition& condition, QReadWriteLock& lock,
                                    const std::function<bool()>& predicate)
{
    constexpr unsigned long kPollMilliseconds = 10;
    while (!predicate())
        condition.wait(&lock, kPollMilliseconds);
}

void CWzWorkerThread::run()
{
    runPrologue();
    try
    {
        runBody();
    }
    catch (...)
    {
        qWarning() << "A worker thread was ended by an exception of its task.";
    }
    runEpilogue();
}
