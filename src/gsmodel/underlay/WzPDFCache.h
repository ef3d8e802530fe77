#pragma once

#include "common/WzExport.h"
#include "sdk/db/entities/underlays/OdDbUnderlayDefinition.h"
#include "sdk/db/entities/underlays/OdDbUnderlayItemPE.h"
#include "sdk/db/entities/underlays/OdDbUnderlayReference.h"
#include "sdk/gi/OdGiRasterImage.h"

#include <QReadWriteLock>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <list>
#include <map>

class CWzGsMetafileContext;

/// Renders the pages of PDF underlays on a thread of its own, so that drawing never waits for one.
///
/// For each reference and viewport it keeps two images: the exact one for the present view, and a coarse fallback of
/// the whole page that is shown while the exact one is being made. The thread runs only while requests wait.
/// There is one cache in a process, and one lock guards all that it holds.
class WZRENDER_EXPORT CWzPDFCache : public QThread
{
    Q_OBJECT

public:
    /// One request: which reference, for which viewport, and all that decides how its image looks.
    struct WZRENDER_EXPORT PdfParameters
    {
        OdDbObjectId reference;
        OdDbObjectId viewport;
        OdDbUnderlayItemPtr item;
        OdGePoint2d pixelsPerUnit;
        double scale = 1;
        OdGeMatrix3d transform;
        OdGeExtents2d area{OdGePoint2d::kOrigin, OdGePoint2d::kOrigin};
        std::uint32_t background = 0;
        OdDbUnderlayAdjustment adjustment{0, 0, false, false};
        OdArray<OdUnderlayLayer> layers;
        bool fallback = false;
        std::uint32_t viewportNumber = ~0U;
        bool plot = false;

        /// By reference and viewport alone, so that a map holds one result for each pair.
        bool operator<(const PdfParameters& other) const;
        /// The same slot: reference, viewport and kind of image.
        bool operator==(const PdfParameters& other) const;
        /// Whether both would give the same image. The ids are not compared.
        bool IsSameRendering(const PdfParameters& other) const;
    };

    struct PdfResult
    {
        OdGiRasterImagePtr image; ///< Null when nothing could be rendered.
        OdGePoint3d origin;
        OdGeVector3d u;
        OdGeVector3d v;
        PdfParameters request;
    };

    CWzPDFCache();
    /// Waits for the page that is being rendered.
    ~CWzPDFCache() override;

    /// Queues whichever of the request's two images is missing; `replace` first drops both.
    void CreateImage(const PdfParameters& request, bool replace);
    /// The exact image, else the fallback. With neither, the answer is null and nothing else is written.
    OdGiRasterImagePtr GetImage(const PdfParameters& request, OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v,
                                bool& fallbackUsed) const;
    /// Files what the worker has finished, and lists the databases that it belongs to.
    void ProcessResults(OdArray<OdDbDatabase*>& databases);

    /// Whether there is an image or a request of the reference.
    bool Holds(OdDbObjectId reference) const;
    /// Forgets one reference, and with it the images of every viewport that is not a tiled one.
    void Remove(OdDbObjectId reference);
    /// Forgets one database, or all for null. Returns only when the worker has let go of its objects.
    void Clear(const OdDbDatabase* database);
    void ClearQueue();
    /// Whether no request waits.
    bool IsEmpty() const;
    /// Has the worker stop, for good, after the page that it is rendering.
    void abort() { m_isAborted = true; }

signals:
    /// Emitted on the worker's thread.
    void image_ready();

protected:
    enum class State : std::int32_t
    {
        Idle = 0,
        Working = 1,
        RemovedWhileWorking = 2,
    };
    using Queue = std::list<PdfParameters>;
    using Results = std::map<PdfParameters, PdfResult>;

    void run() override;
    static PdfResult DrawPDF(const PdfParameters& request, bool fallback);
    bool SetResult(const PdfResult& result);
    static void Purge(Results& results);
    static void RemoveById(Queue& queue, State& state, OdDbObjectId reference);
    static void RemoveById(Results& results, OdDbObjectId reference);

private:
    void Enqueue(const PdfParameters& request);
    bool TakeRequest(PdfParameters& request);
    /// False when the request was removed meanwhile.
    bool FinishRequest(PdfResult result);

    State m_state = State::Idle;
    Queue m_queue; ///< The request being rendered stays at the head until it is done.
    Results m_exactResults;
    Results m_fallbackResults;
    std::list<PdfResult> m_finished;
    /// Unless the state is idle, the request being rendered, which may have left the queue.
    PdfParameters m_rendering;
    /// Decided under the lock, which `isRunning` is not: a thread that has seen an empty queue still runs a while.
    bool m_isWorkerLooking = false;
    mutable QReadWriteLock m_lock;
    QWaitCondition m_renderingEnded;
    std::atomic<bool> m_isAborted = false;
};

/// Lives on the main thread, where it files the cache's finished images and has their documents drawn again.
/// It must be made after the cache.
class WZRENDER_EXPORT CWzPDFCacheHandler : public QObject
{
    Q_OBJECT

public:
    CWzPDFCacheHandler();
    ~CWzPDFCacheHandler() override;

public slots:
    void on_image_ready();
};

/// Null before the library is initialised and after it is shut down.
WZRENDER_EXPORT CWzPDFCache* GetPDFCache();
WZRENDER_EXPORT CWzPDFCacheHandler* GetPDFHandler();

/// The request for drawing a reference whose transform the context has pushed.
WZRENDER_EXPORT CWzPDFCache::PdfParameters wzMakePdfParameters(const OdDbUnderlayReference* reference,
                                                               CWzGsMetafileContext* context);
