/// The display device's tracker passes.
#include "commands/trackers/WzViewportFrameTracker.h"
#include "devices/WzDisplayDeviceImpl.h"
#include "gl/api/WzGL.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "input/context/WzTrackerContextImpl.h"
#include "input/context/WzTrackerGsCache.h"
#include "input/manager/WzInputPointManagerImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzGLBuffer.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzSettings.h"
#include "painter/WzPainterHelpers.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/plotstyles/WzGiContextForDbDatabase.h"

#include <QPainter>
#include <QScopeGuard>

#include <optional>

namespace
{
bool AreTrackersOff()
{
    return WzSettings().graphicsOptions.Has(GraphicsOption::TrackersOff);
}

bool HighlightsGlow(CWzGLPlatformContextImpl* platform)
{
    // Without a GL platform there is no glow, so highlights stay in the ordinary pass.
    return platform && platform->GetGLAPI()->UsesShaderNegativeHighlight();
}

/// Highlights that go into the glow are left out of the ordinary pass.
int CacheFilter(CWzGLPlatformContextImpl* platform, bool highlightOnly)
{
    // The two passes share out the cache. With glow, the ordinary pass gets kWithoutHighlights and
    // the highlight pass kHighlightsOnly, so no highlight is drawn twice; without glow, the
    // ordinary pass gets kEverything.
    if (highlightOnly)
        return CWzTrackerGsCache::kHighlightsOnly;
    return HighlightsGlow(platform) ? CWzTrackerGsCache::kWithoutHighlights : CWzTrackerGsCache::kEverything;
}
} // namespace

CWzInputPointManagerImpl* CWzDisplayDeviceImpl::InputManager() const
{
    return m_document ? static_cast<CWzInputPointManagerImpl*>(m_document->GetWzInputPointManager()) : nullptr;
}

// False also when there is no document and hence no input manager, so callers can take it as
// nothing to draw.
bool CWzDisplayDeviceImpl::PrepareTrackersToDraw(TrackerBehaviour behaviour, bool withoutGlowing) const
{
    CWzInputPointManagerImpl* manager = InputManager();
    return manager && manager->PrepareTrackersToDraw(behaviour, withoutGlowing, false);
}

void CWzDisplayDeviceImpl::CleanUpTrackerCache(TrackerBehaviour behaviour) const
{
    InputManager()->CleanUpTrackerCache(behaviour);
}

bool CWzDisplayDeviceImpl::PreparePostProcessedImage(CWzInputPointManagerImpl* manager, CWzGLBuffer* buffer,
                                                     TrackerBehaviour behaviour) const
{
    // The image is computed only if the preparation reports something to draw.
    return manager->PrepareTrackersToDraw(behaviour, true, true) && computePostProcessedImage(buffer, behaviour);
}

// Draws the trackers of each shown view directly, without the cache. True means that nothing was
// cut short, which includes having nothing to draw; after an interruption a repaint is scheduled
// and the result is false.
bool CWzDisplayDeviceImpl::DrawTrackers(bool allowRegenAbort, bool createDrawContext, QPainter* painter) const
{
    CWzInputPointManagerImpl* manager = InputManager();
    if (!manager || AreTrackersOff())
        return true;

    const CWzIncrementalTimerHelper timer(L"Draw Trackers");
    bool isInterrupted = false;
    for (const CWzViewImplPtr& view : Views())
    {
        if (!IsShown(*view) || !view->viewportObjectId().openObject())
            continue;

        // The saver exists only when there is a painter. It ends with the loop pass and takes the
        // clip with it, so that one view's clip does not cut into the next.
        std::optional<CWzPainterStateSaver> painterState;
        if (painter)
        {
            painterState.emplace(*painter);
            ClipToView(*painter, *view);
        }
        const CWzPlotStyleDisplayScope noPlotStyles(CWzGiContextForDbDatabase::cast(userGiContext()), false);
        CWzTrackerContextImpl context(allowRegenAbort || view->IsPanMode(), view, m_document, createDrawContext,
                                      painter);
        manager->DrawTrackers(&context, !createDrawContext);
        // The loop goes on after an interruption, so the remaining views still get their trackers.
        isInterrupted |= context.CheckRegenAbort();
    }

    if (isInterrupted)
        ScheduleRepaint();
    return !isInterrupted;
}

void CWzDisplayDeviceImpl::DrawViewportFrames(QPainter* painter) const
{
    CWzInputPointManagerImpl* manager = InputManager();
    if (!manager || AreTrackersOff())
        return;

    CWzViewportFrameTracker frames;
    for (const CWzViewImplPtr& view : Views())
    {
        if (!IsShown(*view))
            continue;
        const CWzPainterStateSaver painterState(*painter);
        ClipToView(*painter, *view);
        // The first argument rules out aborting on behalf of this call, so unlike DrawTrackers
        // there is no result to check.
        CWzTrackerContextImpl context(false, view, m_document, false, painter);
        frames.DrawTracker(&context, manager->GetHitTestInfo());
    }
}

bool CWzDisplayDeviceImpl::HasCacheToDraw(TrackerBehaviour behaviour, bool highlightOnly) const
{
    CWzInputPointManagerImpl* manager = InputManager();
    // The same filter as in DrawCachedTrackers, so the answer fits the pass that would follow.
    const int filter = CacheFilter(PlatformContext(), highlightOnly);
    return manager && std::ranges::any_of(Views(), [&](const CWzViewImplPtr& view) {
               return manager->GetTrackerCache(view)->HasCacheToDraw(behaviour, filter);
           });
}

// Lets draw paint into the platform's paint buffer and keeps the result as the static trackers
// picture. It needs a GL platform.
template <class Draw>
void CWzDisplayDeviceImpl::RenderStaticPicture(CWzGLBuffer& buffer, Draw draw) const
{
    // Guards run in reverse order: the canvas is released first, then the caller's buffer becomes
    // current again. Being set up before the early return, this one also covers the case without a
    // canvas.
    const auto returnToBuffer = qScopeGuard([&] { buffer.MakeCurrent(); });
    PlatformContext()->UpdatePaintBuffer(m_displayContext);
    CWzGLBuffer* canvas = PlatformContext()->GetPaintBuffer();
    if (!canvas)
        return;

    canvas->MakeCurrent();
    const auto releaseCanvas = qScopeGuard([&] { canvas->Release(); });
    canvas->Clear(0);
    draw();
    m_staticTrackersPicture.CreateFromGLBuffer(*canvas, GLSize().width(), GLSize().height());
}

void CWzDisplayDeviceImpl::DrawCachedTrackers(CWzGLBuffer* buffer, bool staticPass, bool highlightOnly) const
{
    if (!InputManager())
        return;

    const CWzIncrementalTimerHelper timer(L"CWzDisplayDeviceImpl__Draw Tracker Cache");
    // The filter is worked out once, when the lambda is made, and serves all views.
    const auto replay = [&, filter = CacheFilter(PlatformContext(), highlightOnly)] {
        for (const CWzViewImplPtr& view : Views())
        {
            if (IsShown(*view) && !ReplayTrackerCache(*view, staticPass ? StaticTrackers : DynamicTrackers, filter))
                ScheduleRepaint();
        }
    };
    // Only the ordinary static pass goes into the kept picture, and only it uses buffer. A static
    // pass for highlights alone is drawn straight to the current target, as are the dynamic
    // passes.
    if (staticPass && !highlightOnly)
        RenderStaticPicture(*buffer, replay);
    else
        replay();
}

// Replays one view's recorded trackers through a fresh drawing context. False means that the
// replay was cut short and the caller has to schedule a repaint; an empty cache counts as done.
bool CWzDisplayDeviceImpl::ReplayTrackerCache(CWzViewImpl& view, TrackerBehaviour behaviour, int filter) const
{
    CWzTrackerGsCache& cache = *InputManager()->GetTrackerCache(&view);
    if (!cache.HasCacheToDraw(behaviour, filter))
        return true;

    const int kind = GetCurrentRenderEngine() == kGLContext ? kGLTrackerContext : kPainterTrackerContext;
    const std::unique_ptr<CWzGsMetafileContext> context(
        static_cast<CWzGsMetafileContext*>(CreateDrawContext(kind, nullptr, 0)));
    // Dynamic trackers may be cut short, as a later repaint completes them. Static ones end up in
    // a picture that is kept, so they have to be drawn in full.
    context->AllowRegenAbort(behaviour == DynamicTrackers);
    context->ResetRegenAbort(false, WzSettings().regenAbortDelay);

    CWzViewDrawInfo info;
    info.InitializeDatabase(Database());
    info.InitializeFromWzView(&view);
    info.AllowHardwareTransformations(true);
    info.SetUseLineWeights(Database()->getLWDISPLAY());
    info.SetFadeMode(false);

    context->AdjustBeforeUpdate(*view.GetWzVectorizeDevice(), info, view);
    {
        context->BeginUpdate(info);
        // The guard closes the pass even if drawing throws, and the inner block makes that happen
        // before the abort check below.
        const auto endPass = qScopeGuard([&] { context->EndUpdate(); });
        cache.Draw(context.get(), behaviour, filter);
    }
    return !context->CheckRegenAbort();
}

void CWzDisplayDeviceImpl::PrepareStaticTrackersForGDI() const
{
    if (m_areStaticTrackersValid)
        return;

    m_staticTrackersPicture.Clear();
    // An empty device is left out because a painter cannot work on an image without pixels.
    if (PrepareTrackersToDraw(StaticTrackers) && !DeviceSize().isEmpty())
    {
        // The background is transparent, so that the picture can be laid over the drawing.
        m_staticTrackersPicture.CreateFromQImage(TransparentImage(DeviceSize()));
        QPainter painter(m_staticTrackersPicture.GetImage());
        DrawTrackers(false, true, &painter);
    }
    // Set even if there was nothing to draw: the cleared picture is then the right one, and the
    // next call need not prepare again.
    m_areStaticTrackersValid = true;
}

void CWzDisplayDeviceImpl::PrepareStaticTrackersForGL(CWzGLBuffer* buffer) const
{
    if (m_areStaticTrackersValid)
        return;

    // Glowing highlights are kept out of the kept picture. The result is not looked at, because
    // the picture has to be renewed even if no trackers are left, or the old ones would stay
    // visible.
    PrepareTrackersToDraw(StaticTrackers, HighlightsGlow(PlatformContext()));
    RenderStaticPicture(*buffer, [this] { DrawTrackers(false, true, nullptr); });
    m_areStaticTrackersValid = true;
}
