/// Composing a frame with OpenGL.
#include "devices/WzDisplayDeviceImpl.h"
#include "devices/display/WzLayoutPaper.h"
#include "gl/api/WzGLScopes.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/buffers/WzGLBufferCommonImpl.h"
#include "gl/resources/buffers/WzGLTiledTextureImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzDocument.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzResources.h"
#include "kernel/WzSettings.h"
#include "kernel/WzViewDrawInfo.h"

#include <QGLFramebufferObject>
#include <QGLPixelBuffer>
#include <QGLWidget>
#include <QPainter>
#include <QScopeGuard>

namespace
{
// The roles of the GL layer's off-screen targets.
constexpr std::size_t kHighlightTarget = 0;
// Scratch space between the two blur passes. Like the highlight target, it is overwritten for each
// glow that is made.
constexpr std::size_t kHalfBlurredTarget = 1;
// Static and dynamic glows have separate targets, so the static one can be shown again in later
// frames while the dynamic one is remade.
constexpr std::size_t kStaticGlowTarget = 2;
constexpr std::size_t kDynamicGlowTarget = 3;

// The ceiling that the user's setting scales: a `glowOpacity` of 0.5 gives 0.375.
constexpr double kFullGlowOpacity = 0.75;

std::size_t GlowTarget(TrackerBehaviour behaviour)
{
    return behaviour == StaticTrackers ? kStaticGlowTarget : kDynamicGlowTarget;
}

// Chooses between two ways through a frame. With the cache, trackers are recorded and then
// replayed; without it, they are prepared and drawn directly, possibly more than once.
bool UsesTrackerCache()
{
    return WzSettings().graphicsOptions.Has(GraphicsOption::TrackerCache);
}

/// The buffers read a target's size as the distance between its corners.
QRect TargetRect(const OdGsDCRect& rect)
{
    // Qt counts both corners as inside a `QRect`. For a target of 800 by 600, `width()` would say
    // 801, while the distance between the corners is the wanted 800.
    return {QPoint(rect.m_min.x, rect.m_min.y), QPoint(rect.m_max.x, rect.m_max.y)};
}

QRect TargetRect(const QSize& size)
{
    return TargetRect({{0, 0}, {size.width(), size.height()}});
}

/// A cleared image for the QPainter trackers. Its memory is kept from frame to frame.
QImage& TrackerCanvas(const QSize& size)
{
    // One canvas serves all devices, so a returned reference holds its picture only until the next
    // call.
    static QImage canvas;
    if (canvas.size() != size)
        canvas = QImage(size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    return canvas;
}

const QImage& PaintedTrackers(const CWzDisplayDeviceImpl& device, const QSize& size)
{
    QImage& canvas = TrackerCanvas(size);
    // Lets trackers draw in the window's logical coordinates: at a ratio of 2, a mark painted at
    // (100, 50) lands on canvas pixel (200, 100).
    canvas.setDevicePixelRatio(device.GetDisplayContext()->GetOverallWindow()->devicePixelRatioF());
    QPainter painter(&canvas);
    device.DrawTrackers(true, false, &painter);
    return canvas;
}

/// Covers the current target with an off-screen target's texture, through the program in use.
void DrawTarget(CWzGLImplCommon& api, std::size_t target, const QSize& size)
{
    api.glActiveTexture(GL_TEXTURE0);
    api.BindTexture2D(api.GetOffscreenTexture(target));
    api.Disable(GL_DEPTH_TEST);
    api.glViewport(0, 0, size.width(), size.height());
    api.DrawFullScreenQuad();
    // The texture may be rendered into next, and OpenGL leaves the result undefined when a texture
    // is read and written at once.
    api.BindTexture2D(0);
}

// `source` and `target` must differ, because the shader reads one while it writes the other.
void Blur(CWzGLImplCommon& api, CWzGLShaderManager::BlurDirection direction, std::size_t source, std::size_t target,
          const QSize& size)
{
    api.glBindFramebuffer(GL_FRAMEBUFFER, api.GetOffscreenFramebuffer(target));
    const CWzGLOverlayScope overlay(api);
    api.GetShaderManager()->UseGaussianBlurProgram(&api, direction, size.width(), size.height());
    // The blurred pixels replace what the target held, which is why it need not be cleared
    // beforehand.
    api.Disable(GL_BLEND);
    DrawTarget(api, source, size);
}
} // namespace

/// One frame on its way into a buffer.
class CWzDisplayDeviceImpl::GLComposition
{
public:
    GLComposition(const CWzDisplayDeviceImpl& device, CWzGLBuffer& buffer, bool isOpaque)
        : m_device(device), m_buffer(static_cast<CWzGLBufferCommonImpl&>(buffer)),
          m_platform(*m_buffer.GetPlatformContextImpl()), m_api(*m_platform.GetGLAPI()), m_size(device.GLSize()),
          m_isOpaque(isOpaque)
    {
    }

    // Layers go from back to front: background and paper, views, glows, static trackers, dynamic
    // trackers and finally what QPainter draws. Trackers are prepared before all that, because
    // making a glow leaves the buffer for off-screen targets. Clearing in `DrawBackdrop` then
    // removes whatever the preparation left in the buffer.
    void Run(bool drawViews, int flags)
    {
        const bool showsTrackers =
            flags != 0 && m_device.InputManager() && !WzSettings().graphicsOptions.Has(GraphicsOption::TrackersOff);
        // With only `kComposePainterTrackers` set, nothing is recorded or prepared here, but the
        // static trackers' existing picture is still shown.
        const bool drawsGLTrackers = showsTrackers && (flags & kComposeTrackers);

        m_api.SetDirectHighlight(!m_api.UsesNegativeHighlight());
        if (drawsGLTrackers)
            UsesTrackerCache() ? RecordTrackers() : PrepareTrackers();

        DrawBackdrop();
        {
            const CWzGLOverlayScope overlay(m_api);
            if (drawViews)
                BlitViews();
            if (showsTrackers)
                BlitGlowAndStaticTrackers();
        }
        if (showsTrackers)
            DrawDynamicTrackers(drawsGLTrackers);
        if (showsTrackers && (flags & kComposePainterTrackers))
            PaintTrackers();
    }

private:
    bool HasGlow() const { return m_api.UsesShaderNegativeHighlight(); }

    /// False when the pass was interrupted.
    bool Record(TrackerBehaviour behaviour)
    {
        m_device.CleanUpTrackerCache(behaviour);
        // If the preparation returns false, nothing is drawn and the pass counts as complete.
        // Otherwise the result of the drawing decides.
        return !m_device.PrepareTrackersToDraw(behaviour) ||
               m_device.DrawTrackers(behaviour == DynamicTrackers, true, nullptr);
    }

    bool MakeGlowFromCache(TrackerBehaviour behaviour)
    {
        return HasGlow() && m_device.HasCacheToDraw(behaviour, true) &&
               m_device.computePostProcessedImage(&m_buffer, behaviour);
    }

    void RecordTrackers()
    {
        // Kept in a variable because the member is set to true below, before the picture and the
        // glow are made.
        const bool isStaticStale = !m_device.m_areStaticTrackersValid;
        if (isStaticStale)
        {
            Record(StaticTrackers);
            m_device.m_areStaticTrackersValid = true;
        }
        // Dynamic trackers are recorded for every frame, static ones only when their picture is
        // stale.
        m_isDynamicPassComplete = Record(DynamicTrackers);

        if (isStaticStale)
        {
            m_device.DrawCachedTrackers(&m_buffer, true, false);
            m_device.m_isStaticGlowReady = MakeGlowFromCache(StaticTrackers);
        }
        // An interrupted recording gets no glow, as it would show only some of the trackers.
        m_hasDynamicGlow = m_isDynamicPassComplete && MakeGlowFromCache(DynamicTrackers);
    }

    void PrepareTrackers()
    {
        // Read before the next call, which may bring the picture up to date. The static glow has
        // to be remade in the same frame as the picture.
        const bool isStaticStale = !m_device.m_areStaticTrackersValid;
        m_device.PrepareStaticTrackersForGL(&m_buffer);

        const auto makeGlow = [this](TrackerBehaviour behaviour) {
            return HasGlow() && m_device.PreparePostProcessedImage(m_device.InputManager(), &m_buffer, behaviour);
        };
        m_hasDynamicGlow = makeGlow(DynamicTrackers);
        if (isStaticStale)
            m_device.m_isStaticGlowReady = makeGlow(StaticTrackers);
    }

    void DrawBackdrop()
    {
        const std::uint32_t background = m_device.GetBackground();
        m_api.glViewport(0, 0, m_size.width(), m_size.height());
        // An opaque frame ignores the background's own alpha. Otherwise that alpha is kept, as
        // `GetTrackerPicture` wants.
        m_buffer.Clear(m_isOpaque ? wzOpaque(background) : background);

        if (!GetWzResources()->hidePaper)
        {
            CWzLayoutPaper(&m_platform)
                .DrawGL(m_device.m_document, m_device.SheetView(), m_device.GetForeground(), background);
        }
    }

    void BlitViews()
    {
        const bool isModelLayout = m_device.Database()->IsModelLayoutActive();
        for (const CWzViewImpl* view : m_device.ShownViewsBackToFront())
        {
            const OdGsDCRect rect = view->GetGLScreenRect();
            // Only on the model layout, and only for views that are not in the 2D mode, is a
            // background laid under the view's picture.
            if (isModelLayout && view->mode() != OdGsView::k2DOptimized)
                CWzLayoutPaper(&m_platform).DrawBackground(view->viewportObjectId(), rect, &m_platform);

            // An empty outline becomes a null pointer, and the view is blitted as a plain
            // rectangle.
            const OdGePoint2dArray outline = view->IsRectangular() ? OdGePoint2dArray() : OutlineInGLPixels(*view);
            m_buffer.BlitTiledTexture(*view->GetWzPictureImpl()->GetGLTexture(&m_platform), TargetRect(rect), {},
                                      outline.empty() ? nullptr : &outline);
        }
    }

    /// Counted from the lower left corner of the view's visible part.
    OdGePoint2dArray OutlineInGLPixels(const CWzViewImpl& view) const
    {
        CWzViewDrawInfo info;
        info.InitializeFromWzView(&view);
        // Applied from right to left: world to eye, then projection, then viewport, which yields
        // device pixels.
        const OdGeMatrix3d toPixels = CWzViewDrawInfo::GetAdjustedViewportMatrix(&info) *
                                      CWzViewDrawInfo::GetAdjustedProjectionMatrix(&info, 1.0, -1.0) *
                                      info.GetWorldToEyeMatrix();

        OdGePoint2dArray outline;
        for (const OdGePoint3d& point : view.GetViewportInternalRegionWCS())
        {
            const OdGePoint3d pixel = toPixels * point;
            // Device pixels become GL pixels: with 800 device pixels on 1600 GL pixels, an x of
            // 100 becomes 200.
            outline.push_back({pixel.x * m_size.width() / m_device.GetDeviceWidth(),
                               pixel.y * m_size.height() / m_device.GetDeviceHeight()});
        }
        return outline;
    }

    void BlitGlowAndStaticTrackers()
    {
        // The static glow may come from an earlier frame, as it is remade only together with the
        // static picture. Both glows go down before the static trackers, so they shine from behind
        // them.
        if (HasGlow() && m_device.m_isStaticGlowReady)
            m_device.blitPostProcessedImage(&m_buffer, StaticTrackers);
        if (m_hasDynamicGlow)
            m_device.blitPostProcessedImage(&m_buffer, DynamicTrackers);
        m_buffer.BlitTiledTexture(*m_device.m_staticTrackersPicture.GetGLTexture(&m_platform), TargetRect(m_size), {});
    }

    void DrawDynamicTrackers(bool drawsGLTrackers)
    {
        if (UsesTrackerCache())
        {
            // An interrupted recording is not replayed, so the frame shows no dynamic trackers
            // from the cache rather than some of them.
            if (m_isDynamicPassComplete && m_device.HasCacheToDraw(DynamicTrackers, false))
                m_device.DrawCachedTrackers(&m_buffer, false, false);
            return;
        }

        // What glows has been drawn already, but may still have something to say in the QPainter pass.
        m_device.PrepareTrackersToDraw(DynamicTrackers, HasGlow());
        if (drawsGLTrackers)
            m_device.DrawTrackers(true, true, nullptr);
        if (HasGlow())
            m_device.PrepareTrackersToDraw(DynamicTrackers);
    }

    QPaintDevice* PaintDevice()
    {
        // Painting on the widget reaches the window's back buffer only, so a frame that is
        // composed in another buffer needs that buffer's own paint device.
        if (auto* window = qobject_cast<QGLWidget*>(m_device.m_displayContext->GetOverallWindow());
            window && m_buffer.GetBufferType() == CWzGLBuffer::kBackBuffer)
        {
            return window;
        }
        if (m_buffer.GetBufferType() == CWzGLBuffer::kPixelBuffer)
            return static_cast<QGLPixelBuffer*>(m_buffer.GetNativeBuffer());
        return static_cast<QGLFramebufferObject*>(m_buffer.GetNativeBuffer());
    }

    void PaintTrackers()
    {
        const CWzIncrementalTimerHelper timer(L"GL: Draw Trackers - painter");
        m_api.Disable(GL_DEPTH_TEST);

        QPaintDevice* target = PaintDevice();
        // Without a paint device, or when the setting asks for it, the trackers are painted into
        // an image, and the image is laid over the buffer as a texture.
        if (target && !WzSettings().bufferOptions.Has(BufferOption::PainterPassThroughTexture))
        {
            QPainter painter(target);
            return m_device.PaintDynamicTrackers(painter);
        }
        const CWzGLTiledTextureImpl texture(&m_platform, PaintedTrackers(m_device, m_size));
        m_buffer.Compose(texture, TargetRect(m_size), {});
    }

    const CWzDisplayDeviceImpl& m_device;
    CWzGLBufferCommonImpl& m_buffer;
    CWzGLPlatformContextImpl& m_platform;
    CWzGL& m_api;
    const QSize m_size;
    const bool m_isOpaque;
    // True from the start, so that a composition which records nothing can still replay dynamic
    // trackers cached earlier.
    bool m_isDynamicPassComplete = true;
    // The dynamic target may hold an older frame's glow, so it is shown only if this composition
    // has made one.
    bool m_hasDynamicGlow = false;
};

void CWzDisplayDeviceImpl::ComposeGLScreenPicture(bool drawViews, CWzGLBuffer* buffer, int flags) const
{
    // Only a frame buffer object is composed opaque. Other buffers are cleared with the
    // background's own alpha.
    GLComposition(*this, *buffer, buffer->GetBufferType() == CWzGLBuffer::kFrameBufferObject).Run(drawViews, flags);
}

void CWzDisplayDeviceImpl::PaintDynamicTrackers(QPainter& painter) const
{
    if (!InputManager())
        return;
    // The raster engine lays the trackers' strokes, dashes and arcs on the pixels that a painter window shows; the
    // OpenGL engine fills each as a polygon and covers others.
    const TWzFlags<BufferOption> options = WzSettings().bufferOptions;
    if (options.Has(BufferOption::PainterPassThroughImage) || options.Has(BufferOption::PainterPassThroughTexture))
        painter.drawImage(0, 0, PaintedTrackers(*this, GLSize()));
    else
        DrawTrackers(true, false, &painter);
}

// Draws the glowing trackers into the highlight target and blurs them into the target of
// `behaviour`. The result is false when the drawing was interrupted; the glow target is then not
// updated and must not be shown.
bool CWzDisplayDeviceImpl::computePostProcessedImage(CWzGLBuffer* buffer, TrackerBehaviour behaviour) const
{
    CWzGLImplCommon& api = *PlatformContext()->GetGLAPIptr();
    const QSize size = GLSize();

    // The buffer is let go before other framebuffers are bound, and the guard below makes it
    // current again.
    buffer->Release();
    const CWzGLProgramScope program(api.GetShaderManager());
    // Runs on both ways out, including the interrupted one. Being declared after `program`, it
    // runs before that scope ends.
    const auto returnToBuffer = qScopeGuard([&] {
        api.SetDirectHighlight(true);
        api.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        buffer->MakeCurrent();
        api.Enable(GL_BLEND);
    });

    api.ResizeOffscreenTargets(size.width(), size.height());
    api.glBindFramebuffer(GL_FRAMEBUFFER, api.GetOffscreenFramebuffer(kHighlightTarget));
    api.glViewport(0, 0, size.width(), size.height());
    // Cleared to transparent, so that only what the trackers draw contributes to the glow.
    api.glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    api.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    api.Enable(GL_DEPTH_TEST);

    api.SetDirectHighlight(false);
    if (UsesTrackerCache())
        DrawCachedTrackers(nullptr, behaviour == StaticTrackers, true);
    else if (!DrawTrackers(behaviour == DynamicTrackers, true, nullptr))
        return false;
    api.SetDirectHighlight(true);

    // A Gaussian blur can be split into a horizontal and a vertical pass with the same result: a
    // kernel of 9 by 9 then needs 18 samples per pixel instead of 81.
    Blur(api, CWzGLShaderManager::kHorizontalBlur, kHighlightTarget, kHalfBlurredTarget, size);
    Blur(api, CWzGLShaderManager::kVerticalBlur, kHalfBlurredTarget, GlowTarget(behaviour), size);
    return true;
}

void CWzDisplayDeviceImpl::blitPostProcessedImage(CWzGLBuffer*, TrackerBehaviour behaviour) const
{
    CWzGLImplCommon& api = *PlatformContext()->GetGLAPIptr();
    CWzGLShaderManager& shaders = *api.GetShaderManager();
    const CWzGLProgramScope program(&shaders);
    const CWzGLOverlayScope overlay(api);

    shaders.UseAlphaBlitProgram(&api);
    shaders.SetAlphaBlitOpacity(float(kFullGlowOpacity * WzSettings().glowOpacity));
    api.Enable(GL_BLEND);
    // An alpha test could discard the faint outer edge of the blur.
    api.Disable(GL_ALPHA_TEST);
    // Alpha adds up as in any overlay: a frame that was opaque stays so.
    api.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    DrawTarget(api, GlowTarget(behaviour), GLSize());
}

void CWzDisplayDeviceImpl::GetTrackerPicture(QImage& image) const
{
    m_displayContext->makeCurrent();
    // Any window but a `QGLWidget` gets its picture from QPainter, in device pixels and without
    // the views.
    if (!qobject_cast<QGLWidget*>(Widget()))
    {
        // Painting may replace the static trackers' texture by an image, which an OpenGL window cannot show.
        const auto forgetPaintedPicture = qScopeGuard([this] { m_areStaticTrackersValid &= !PlatformContext(); });
        image = TransparentImage(DeviceSize());
        QPainter painter(&image);
        return ComposeGDIScreenPicture(false, &painter, true, true);
    }

    const QSize size = GLSize();
    // If the buffer cannot be created, the caller is left with a transparent picture of the right
    // size.
    image = TransparentImage(size);

    CWzGLPlatformContextImpl* platform = PlatformContext();
    const std::unique_ptr<CWzGLBuffer> buffer(CWzGLPlatformContextImpl::CreateGLBuffer(platform, false));
    // Not a pixel buffer: that has a GL context of its own, in which none of the window's frame buffers exist.
    if (!buffer->CreateBuffer(size.width(), size.height(), CWzGLBuffer::kFrameBufferObject, m_displayContext))
        return;
    buffer->MakeCurrent();
    GLComposition(*this, *buffer, false).Run(false, kComposeTrackers | kComposePainterTrackers);

    CWzGLTiledTexture* texture = platform->CreateTiledTexture(size.width(), size.height());
    // Gives the texture back to the platform on leaving, after the image has been read from it.
    const auto handBack = qScopeGuard([&] { platform->RemoveTiledTexture(texture); });
    texture->copyFromBuffer(*buffer, size.width(), size.height());
    image = texture->toImage();
    // Set last, since the assignment above replaces the whole image along with its pixel ratio.
    image.setDevicePixelRatio(Widget()->devicePixelRatioF());
    buffer->Release();
}
