#pragma once

#include "common/WzExport.h"
#include "gl/resources/images/WzWorkers.h"

#include <QImage>

namespace WzScaleWorker
{
/// Makes a reduced copy of an image. The copy of a one-bit image is grey, dark where the bits are set, unless it is
/// for a plot or too large to smooth; it then has one bit too.
class WZRENDER_EXPORT ScalerTask : public CWzWorkerTask
{
    Q_OBJECT

public:
    ScalerTask(QImage source, QSize size, bool plotting);

    void run() override;
    void execute(IWzWorkerThreads& pool) override;
    /// Null until the task has run. Any thread may ask.
    const QImage* GetResult() const { return m_isDone ? &m_result : nullptr; }

signals:
    void started();
    void finished();

private:
    QImage m_source;
    QImage m_result;
    const QSize m_size;
    const bool m_isPlotting;
    std::atomic<bool> m_isDone = false;
};

class ScalerThread : public CWzWorkerThread
{
};

using TWzScalerWorkers = TWzWorkers<ScalerTask, ScalerThread, CWzEmptyLocals>;

/// Started by the first level that might need it.
WZRENDER_EXPORT extern TWzScalerWorkers g_scaleWorkers;
} // namespace WzScaleWorker
