/*
 * Renders PDF pages on a worker thread and keeps the pictures for the drawing passes. CreateImage
 * queues a fallback and an exact request and starts the worker, which takes the front request,
 * draws it without holding the lock and puts the result in m_finished. The signal image_ready then
 * has the handler move finished pictures into the result maps and invalidate the viewports, whose
 * next pass fetches them with GetImage. One read-write lock guards the queue, the results and the
 * worker's state. The cache must be constructed before the handler, which connects to it.
 */
#include "gsmodel/underlay/WzPDFCache.h"

#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/OdDbNames.h"
#include "sdk/db/entities/underlays/OdDbPdfReference.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/gi/OdGiContext.h"
#include "views/context/WzGsMetafileContext.h"

#include <tuple>

namespace
{
// Both pointers are set by the constructors and cleared by the destructors, so they are null
// outside those lifetimes and callers have to test them.
CWzPDFCache* s_cache = nullptr;
CWzPDFCacheHandler* s_handler = nullptr;

void StoreImage(void* result, const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                OdGiRasterImagePtr image)
{
    // The pointer is the local result of DrawPDF, passed along with this callback. If the callback
    // is not called, the image stays null.
    auto& target = *static_cast<CWzPDFCache::PdfResult*>(result);
    target.image = std::move(image);
    target.origin = origin;
    target.u = u;
    target.v = v;
}
} // namespace

CWzPDFCache* GetPDFCache()
{
    return s_cache;
}

CWzPDFCacheHandler* GetPDFHandler()
{
    return s_handler;
}

// Leaves out the look and the fallback mark, so each result map holds one picture per reference
// and viewport, and a lookup finds it even after a zoom.
bool CWzPDFCache::PdfParameters::operator<(const PdfParameters& other) const
{
    return std::tie(reference, viewport) < std::tie(other.reference, other.viewport);
}

// Unlike the ordering this tells fallback and exact requests apart, so the queue can hold one of
// each for the same reference and viewport.
bool CWzPDFCache::PdfParameters::operator==(const PdfParameters& other) const
{
    return reference == other.reference && viewport == other.viewport && fallback == other.fallback;
}

// Compares what shapes the picture. If only the fade goes from 0 to 20, the requests are still
// equal under ==, but the picture has to be drawn again.
bool CWzPDFCache::PdfParameters::IsSameRendering(const PdfParameters& other) const
{
    const auto look = [](const PdfParameters& p) {
        return std::tie(p.pixelsPerUnit, p.scale, p.transform, p.area, p.background, p.adjustment.contrast,
                        p.adjustment.fade, p.adjustment.monochrome, p.adjustment.adjustedForBackground, p.layers,
                        p.fallback, p.plot, p.viewportNumber);
    };
    return item.get() == other.item.get() && look(*this) == look(other);
}

CWzPDFCache::PdfParameters wzMakePdfParameters(const OdDbUnderlayReference* reference, CWzGsMetafileContext* context)
{
    CWzPDFCache::PdfParameters request;
    if (!reference || !context)
        return request;
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    request.reference = reference->objectId();
    request.viewport = info->GetViewportId();
    const OdDbPdfDefinitionPtr definition = reference->definitionId().openObject();
    // The request already names reference and viewport, which is enough to look up results, but
    // without an item DrawPDF gets no renderer from it.
    if (!definition || !definition->isLoaded())
        return request;
    request.item = definition->getUnderlayItem();

    // The scale and transform read here are those of the context at this moment, so the caller
    // must have pushed the reference's transform.
    const OdGiViewportDraw& draw = context->GetWzGsViewGate();
    draw.viewport().getNumPixelsInUnitSquare(OdGePoint3d::kOrigin, request.pixelsPerUnit, true);
    request.scale = draw.geometry().getModelToWorldTransform().scale();
    request.transform = draw.viewport().getModelToEyeTransform();
    request.viewportNumber = draw.viewport().viewportId();
    request.plot = draw.context()->isPlotGeneration();
    request.area = info->GetInitialActiveAreaInViewCoordinates().convert2d();
    if (const auto withPalette = OdGiDefaultContext::cast(draw.context()))
        request.background = withPalette->paletteBackground();

    request.adjustment = {reference->contrast(), reference->fade(), reference->isMonochrome(),
                          reference->isAdjustedForBackground()};
    for (OdUInt32 index = 0; index < reference->underlayLayerCount(); ++index)
        reference->getUnderlayLayer(static_cast<int>(index), request.layers.emplace_back());
    return request;
}

CWzPDFCache::CWzPDFCache()
{
    s_cache = this;
}

CWzPDFCache::~CWzPDFCache()
{
    // The worker uses the queue and the lock of this object, so it has to end before they are
    // destroyed.
    abort();
    wait();
    s_cache = nullptr;
}

void CWzPDFCache::CreateImage(const PdfParameters& request, bool replace)
{
    const QWriteLocker lock(&m_lock);
    if (replace)
    {
        // Removes only the exact request, as the queue goes by ==. The two erasures below go by
        // reference and viewport and so drop pictures of whatever look.
        m_queue.remove(request);
        m_exactResults.erase(request);
        m_fallbackResults.erase(request);
        // Nor may a picture drawn before, still waiting to be taken in, stand for the new one.
        m_finished.remove_if([&](const PdfResult& result) {
            return result.request.reference == request.reference && result.request.viewport == request.viewport;
        });
    }
    Enqueue(request);

    // While the worker is still looking, it will find the new request by itself.
    if (m_queue.empty() || m_isWorkerLooking)
        return;
    // The worker has decided to stop but its thread may not have ended, and start does nothing on
    // a running thread. Waiting with the lock held cannot block it, because it takes the lock no
    // more after that decision.
    wait();
    m_isWorkerLooking = true;
    start(InheritPriority);
}

void CWzPDFCache::Enqueue(const PdfParameters& request)
{
    // A picture that the worker has drawn counts as held while it waits for the event loop to take it in.
    const auto isFinished = [this](const PdfParameters& wanted, bool sameRendering) {
        return std::ranges::any_of(m_finished, [&](const PdfResult& result) {
            return result.request == wanted && (!sameRendering || result.request.IsSameRendering(wanted));
        });
    };
    // The fallback goes into the queue ahead of the exact request, so that something can be shown
    // early. One that is held, finished or queued is enough, whatever its look: with nothing held
    // the queue becomes fallback, exact; after a zoom only a new exact request is added.
    PdfParameters fallback = request;
    fallback.fallback = true;
    if (!m_fallbackResults.contains(request) && !isFinished(fallback, false) &&
        std::ranges::find(m_queue, fallback) == m_queue.end())
        m_queue.push_back(fallback);

    if (const auto exact = m_exactResults.find(request); exact != m_exactResults.end())
    {
        if (exact->second.request.IsSameRendering(request))
            return;
        // The look has changed, so the old exact picture is of no more use; GetImage would pass it
        // over for the fallback anyway.
        m_exactResults.erase(exact);
    }
    if (isFinished(request, true))
        return;
    if (std::ranges::any_of(
            m_queue, [&](const PdfParameters& queued) { return queued == request && queued.IsSameRendering(request); }))
        return;
    // Replaces a queued request of another look, so that quick zooming does not pile up outdated
    // ones. If the worker is drawing the one removed, FinishRequest finds another head and drops
    // the picture.
    m_queue.remove(request);
    m_queue.push_back(request);
}

void CWzPDFCache::run()
{
    for (PdfParameters request; TakeRequest(request);)
    {
        setPriority(LowPriority);
        PdfResult result = DrawPDF(request, request.fallback);
        // Back to normal before taking the lock, which the main thread may be waiting for.
        setPriority(NormalPriority);
        // The signal is emitted after FinishRequest has released the lock, which ProcessResults
        // needs.
        if (FinishRequest(std::move(result)))
            emit image_ready();
    }
}

bool CWzPDFCache::TakeRequest(PdfParameters& request)
{
    const QWriteLocker lock(&m_lock);
    // Decided under the same lock that guards the queue, so CreateImage can tell reliably whether
    // a request added now will still be seen.
    m_isWorkerLooking = !m_isAborted && !m_queue.empty();
    if (!m_isWorkerLooking)
        return false;
    // The request stays at the front while it is drawn, so that Enqueue finds it there and does
    // not add it twice. The copy in m_rendering lets Clear recognise the work even after the queue
    // has lost it.
    request = m_queue.front();
    m_rendering = request;
    m_state = State::Working;
    return true;
}

bool CWzPDFCache::FinishRequest(PdfResult result)
{
    const QWriteLocker lock(&m_lock);
    // The state returns to idle whatever becomes of the picture, because Clear may be waiting for
    // exactly that.
    const bool isWanted = std::exchange(m_state, State::Idle) != State::RemovedWhileWorking;
    m_renderingEnded.wakeAll();
    // A removed reference gets no picture and no signal. An empty queue means that the request was
    // withdrawn, so the picture is dropped.
    if (!isWanted || m_queue.empty())
        return isWanted;

    // A request with a NaN in it equals nothing, not even itself; it must still leave the queue.
    const PdfParameters& head = m_queue.front();
    if (head == result.request && (head.IsSameRendering(result.request) || !head.IsSameRendering(head)))
    {
        m_queue.pop_front();
        m_finished.push_back(std::move(result));
    }
    return true;
}

CWzPDFCache::PdfResult CWzPDFCache::DrawPDF(const PdfParameters& request, bool fallback)
{
    PdfResult result;
    result.request = request;
    // The reference is not opened here: this thread would then hold it while the user edits it, and the last to let
    // go closes it, so that its change would reach the graphics model late and from this thread. The request
    // carries all that a page needs of it.
    if (const OdDbUnderlayItemPEPtr renderer = OdDbUnderlayItemPE::cast(request.item))
        renderer->renderItem(request.item, fallback, request.pixelsPerUnit, request.scale, request.transform,
                             request.area, request.background, &request.adjustment, request.viewportNumber, nullptr,
                             request.plot, {&result, &StoreImage});
    return result;
}

OdGiRasterImagePtr CWzPDFCache::GetImage(const PdfParameters& request, OdGePoint3d& origin, OdGeVector3d& u,
                                         OdGeVector3d& v, bool& fallbackUsed) const
{
    const QReadLocker lock(&m_lock);
    auto entry = m_exactResults.find(request);
    // The map finds an entry by reference and viewport alone, so its look has to be checked
    // separately. An exact picture of another look is passed over for the fallback.
    const bool isExact = entry != m_exactResults.end() && entry->second.request.IsSameRendering(request);
    if (!isExact)
    {
        entry = m_fallbackResults.find(request);
        // The output parameters are left untouched in this case.
        if (entry == m_fallbackResults.end())
            return nullptr;
    }
    fallbackUsed = !isExact;
    origin = entry->second.origin;
    u = entry->second.u;
    v = entry->second.v;
    return entry->second.image;
}

bool CWzPDFCache::SetResult(const PdfResult& result)
{
    Results& results = result.request.fallback ? m_fallbackResults : m_exactResults;
    // Erasing first matters: emplace would keep an entry with the same reference and viewport, and
    // with it the old picture.
    results.erase(result.request);
    results.emplace(result.request, result);
    return true;
}

void CWzPDFCache::ProcessResults(OdArray<OdDbDatabase*>& databases)
{
    const QWriteLocker lock(&m_lock);
    // Takes the whole list at once, so a second signal for pictures already moved finds nothing
    // and invalidates nothing. Each database is reported once, however many of its pictures came
    // in.
    for (const PdfResult& result : std::exchange(m_finished, {}))
    {
        SetResult(result);
        const OdDbObjectId reference = result.request.reference;
        if (reference.isValid() && !databases.contains(reference.database()))
            databases.append(reference.database());
    }
}

// Changes nothing, so DoDraw can ask it before calling Remove, which also touches other
// references.
bool CWzPDFCache::Holds(OdDbObjectId reference) const
{
    const QReadLocker lock(&m_lock);
    const auto isOfReference = [reference](const PdfParameters& request) { return request.reference == reference; };
    return std::ranges::any_of(m_queue, isOfReference) ||
           std::ranges::any_of(m_exactResults, isOfReference, &Results::value_type::first) ||
           std::ranges::any_of(m_fallbackResults, isOfReference, &Results::value_type::first);
}

void CWzPDFCache::Remove(OdDbObjectId reference)
{
    const QWriteLocker lock(&m_lock);
    RemoveById(m_exactResults, reference);
    RemoveById(m_fallbackResults, reference);
    RemoveById(m_queue, m_state, reference);
    m_finished.remove_if([reference](const PdfResult& result) { return result.request.reference == reference; });
}

void CWzPDFCache::RemoveById(Queue& queue, State& state, OdDbObjectId reference)
{
    // Must be tested before the request leaves the queue. Without the mark, an equal request
    // queued again during the drawing would accept the picture made before the removal.
    if (state == State::Working && !queue.empty() && queue.front().reference == reference)
        state = State::RemovedWhileWorking;
    queue.remove_if([reference](const PdfParameters& request) { return request.reference == reference; });
}

void CWzPDFCache::RemoveById(Results& results, OdDbObjectId reference)
{
    std::erase_if(results, [reference](const auto& entry) { return entry.first.reference == reference; });
    Purge(results);
}

void CWzPDFCache::Purge(Results& results)
{
    // Runs over the results of all references: an entry stays only if its viewport opens as a
    // viewport table record whose name starts with that of the active viewport.
    std::erase_if(results, [](const auto& entry) {
        const auto tiled = OdDbViewportTableRecord::cast(entry.first.viewport.openObject());
        return !tiled || !tiled->getName().startsWith(OdString(activeViewportNameStr));
    });
}

void CWzPDFCache::Clear(const OdDbDatabase* database)
{
    const QWriteLocker lock(&m_lock);
    // A reference in an external drawing is drawn for a viewport of its host; either may be the one that closes.
    const auto belongs = [database](const PdfParameters& request) {
        return !database || request.viewport.database() == database || request.reference.database() == database;
    };
    for (Results* results : {&m_exactResults, &m_fallbackResults})
        std::erase_if(*results, [&](const auto& entry) { return belongs(entry.first); });
    m_finished.remove_if([&](const PdfResult& result) { return belongs(result.request); });
    m_queue.remove_if(belongs);

    // Waits until the worker has let go of a drawing that may be about to close; Remove does not
    // wait. The condition releases the lock meanwhile, so FinishRequest can get in, and the loop
    // tests again because the worker may have taken another request by then.
    while (m_state != State::Idle && belongs(m_rendering))
    {
        m_state = State::RemovedWhileWorking;
        m_renderingEnded.wait(&m_lock);
    }
}

void CWzPDFCache::ClearQueue()
{
    const QWriteLocker lock(&m_lock);
    // A picture being drawn is not interrupted. It is dropped at the end unless an equal request
    // of the same look heads the queue by then.
    m_queue.clear();
}

bool CWzPDFCache::IsEmpty() const
{
    const QReadLocker lock(&m_lock);
    // Speaks of the queue only, which includes the request being drawn but not the pictures
    // finished or held.
    return m_queue.empty();
}

CWzPDFCacheHandler::CWzPDFCacheHandler()
{
    s_handler = this;
    // The signal is emitted on the worker thread, so Qt queues the call for the thread in which
    // the handler lives.
    connect(GetPDFCache(), &CWzPDFCache::image_ready, this, &CWzPDFCacheHandler::on_image_ready);
}

CWzPDFCacheHandler::~CWzPDFCacheHandler()
{
    s_handler = nullptr;
}

namespace
{
/// The drawing whose views show a page: that of the reference, or the one that shows the drawing of the reference as
/// an external reference, and so on up.
const OdDbDatabase* ShowingDrawing(const OdDbDatabase* drawing)
{
    // If A is attached to B and B to C, a reference in A leads to C, whose viewports show it. A
    // null drawing is returned as null.
    while (drawing && !drawing->xrefBlockId().isNull())
        drawing = drawing->xrefBlockId().database();
    return drawing;
}
} // namespace

void CWzPDFCacheHandler::on_image_ready()
{
    OdArray<OdDbDatabase*> databases;
    GetPDFCache()->ProcessResults(databases);
    for (const OdDbDatabase* database : databases)
    {
        const CWzDocument* document = GetWzSystemServices()->GetDocumentManager().GetDocument(ShowingDrawing(database));
        // A drawing without a document or a display device has nothing to redraw; its pictures are
        // in the cache all the same.
        if (CWzDisplayDevice* device = document ? document->GetWzDisplayDevice() : nullptr)
            device->InvalidateAllViewports();
    }
}
