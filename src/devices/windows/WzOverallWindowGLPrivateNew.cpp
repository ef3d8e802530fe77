/*
 * Draws a document into the frame buffer of a QOpenGLWidget and ties the GL resources to the life
 * of Qt's context rather than the widget's. initializeGL registers a platform context for the
 * current GL context; paintGL looks it up, and the context's aboutToBeDestroyed signal leads to
 * its release. For a frame, ComposeViews runs as native painting inside a QPainter, which then
 * draws the dynamic trackers. getThumbnail takes the same road through paintGL, with the layout
 * size, GL size and tracker mode swapped for the time of one render.
 */
#include "devices/windows/WzOverallWindowGLPrivateNew.h"

#include "devices/windows/WzWindowRules.h"
#include "gl/api/WzGL.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/buffers/WzGLDefaultFrameBufferImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzSystemServices.h"
#include "views/context/WzViewDrawContextImpl.h"

#include <QInputMethodEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace
{
struct Registration
{
    std::unique_ptr<CWzGLPlatformContextImpl> platformContext;
    // Not owned. QOpenGLContext::surface() is null while the context is not current, so the
    // surface is remembered for making it current again at the end.
    QSurface* surface = nullptr;
};

std::map<QOpenGLContext*, Registration> g_registry;
CWzPlatformCtxHelper g_contextWatcher;
} // namespace

void CWzPlatformCtxHelper::OnContextAboutToBeDestroyed()
{
    CWzOverallWindowGLPrivateNew::DestroyPlatformContext(qobject_cast<QOpenGLContext*>(sender()));
}

CWzGLPlatformContextImpl* CWzOverallWindowGLPrivateNew::CreatePlatformContext(QOpenGLContext* context)
{
    if (!context)
        return nullptr;

    // Read before DestroyPlatformContext, which ends in doneCurrent; afterwards the context would
    // report no surface, and it could not be made current again for the new platform context.
    QSurface* surface = context->surface();
    if (g_registry.contains(context))
    {
        DestroyPlatformContext(context);
        context->makeCurrent(surface);
    }

    Registration& registration = g_registry[context];
    registration = {std::make_unique<CWzGLPlatformContextImpl>(context), surface};
    connect(context, &QOpenGLContext::aboutToBeDestroyed, &g_contextWatcher,
            &CWzPlatformCtxHelper::OnContextAboutToBeDestroyed);
    return registration.platformContext.get();
}

void CWzOverallWindowGLPrivateNew::DestroyPlatformContext(QOpenGLContext* context)
{
    const auto found = g_registry.find(context);
    if (found == g_registry.end())
        return;

    // If the context cannot be made current, the GL objects are not freed one by one, but the
    // entry is still removed.
    if (context->makeCurrent(found->second.surface))
        found->second.platformContext->FreeGLData();
    g_registry.erase(found);
    context->doneCurrent();
    // Undone together with the entry, so that a context registered anew has one connection and not
    // two.
    disconnect(context, &QOpenGLContext::aboutToBeDestroyed, &g_contextWatcher,
               &CWzPlatformCtxHelper::OnContextAboutToBeDestroyed);
}

CWzGLPlatformContextImpl* CWzOverallWindowGLPrivateNew::FindPlatformContext(QOpenGLContext* context)
{
    const auto found = g_registry.find(context);
    return found == g_registry.end() ? nullptr : found->second.platformContext.get();
}

CWzOverallWindowGLPrivateNew::CWzOverallWindowGLPrivateNew(QWidget* parent, CWzDocument* document)
    : CWzDisplayContextImpl(parent, document), m_layoutSize(size())
{
    setObjectName("OVERALL_WINDOW_GL");
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt then keeps the frame buffer's contents between paints, so a paintGL that returns early
    // leaves the last frame in view.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);

    const QSurfaceFormat wanted = QSurfaceFormat::defaultFormat();
    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setProfile(wanted.profile());
    surfaceFormat.setVersion(wanted.majorVersion(), wanted.minorVersion());
    surfaceFormat.setSwapInterval(0);
    setFormat(surfaceFormat);
}

CWzGLPlatformContext* CWzOverallWindowGLPrivateNew::GetGLPlatformContext()
{
    return FindPlatformContext(context());
}

void CWzOverallWindowGLPrivateNew::initializeGL()
{
    QOpenGLWidget::initializeGL();
    // Qt has made the context current by now, as the registration requires. It calls this again if
    // it gives the widget a new context.
    CreatePlatformContext(context());
}

void CWzOverallWindowGLPrivateNew::paintGL()
{
    CWzDisplayDeviceImpl* device = Device();
    CWzGLPlatformContextImpl* platform = FindPlatformContext(context());
    if (!device || !platform || !ACTIVE_DOCUMENT() || WzWindowRules::IsCoveredByActiveDocument(GetWzDocument()) ||
        CWzViewDrawContextImpl::IsSceneUpdatingLocked())
    {
        return;
    }
    if (device->IsSceneUpdatingActive())
        return update();

    // A request that arrives in the middle of a frame is dropped.
    const std::unique_lock frame(m_paintMutex, std::try_to_lock);
    // QMutex is not recursive by default, so the attempt also fails for a paint nested in this one
    // on the same thread, where a plain lock would wait forever.
    if (!frame)
        return;

    const CWzMutex::Locker painting = lockPainting();
    const CWzIncrementalTimerHelper timer(L"MAC Paint");
    WzWindowRules::TryFrame([&] {
        QPainter painter(this);
        {
            painter.beginNativePainting();
            // Runs however ComposeViews is left, so the painter is back in its own GL state before
            // it draws trackers or is destroyed.
            const auto endNativePainting = qScopeGuard([&] { painter.endNativePainting(); });
            ComposeViews(*device, *platform);
        }
        if (!m_isRenderingThumbnail && !WzSettings().graphicsOptions.Has(GraphicsOption::TrackersOff))
            PaintTrackers(*device, painter);
    });
    platform->GetGLAPI()->glFlush();
}

void CWzOverallWindowGLPrivateNew::ComposeViews(CWzDisplayDeviceImpl& device, CWzGLPlatformContextImpl& platform)
{
    // The layout counts in widget units and the buffer below in GL pixels: at a pixel ratio of 2,
    // a window of 800 by 600 is laid out as such and drawn into 1600 by 1200.
    device.Update(m_layoutSize.width(), m_layoutSize.height(), false);

    CWzGLDefaultFrameBufferImpl window(&platform);
    window.CreateBuffer(GetGLWidth(), GetGLHeight(), CWzGLBuffer::kFrameBufferObject, this);
    window.MakeCurrent();
    device.ComposeGLScreenPicture(true, &window, m_isRenderingThumbnail ? 0 : CWzDisplayDeviceImpl::kComposeTrackers);
}

void CWzOverallWindowGLPrivateNew::PaintTrackers(const CWzDisplayDeviceImpl& device, QPainter& painter)
{
    const CWzIncrementalTimerHelper timer(L"GL: Draw Trackers - painter");
    device.PaintDynamicTrackers(painter);
}

void CWzOverallWindowGLPrivateNew::resizeGL(int width, int height)
{
    // QOpenGLWidget passes widget units here, unlike QGLWidget. At a ratio of 1.5, 800 by 600
    // becomes 1200 by 900.
    m_glSize = QSize(width, height) * devicePixelRatioF();
    QOpenGLWidget::resizeGL(m_glSize.width(), m_glSize.height());
}

void CWzOverallWindowGLPrivateNew::resizeEvent(QResizeEvent* event)
{
    // Set first, because the base handler can call resizeGL and paint before it returns.
    m_layoutSize = event->size();
    QOpenGLWidget::resizeEvent(event);
}

QImage CWzOverallWindowGLPrivateNew::getThumbnail(int thumbnailWidth, int thumbnailHeight)
{
    if (thumbnailWidth <= 0 || size().isEmpty())
        return {};

    const CWzDatabase* database = GetWzDocument() ? GetWzDocument()->GetWzDatabase() : nullptr;
    RenderFlags flags = DrawChildren;
    flags.setFlag(DrawWindowBackground, database && database->GetOptions().thumbnailWithBackground);

    // The frame takes the widget's frame buffer pixel for pixel, however many of them the screen has to each of the
    // desktop's, and the views are drawn with one GL pixel to each of the thumbnail's.
    const qreal pixelRatio = devicePixelRatioF();
    QImage frame(size() * pixelRatio, QImage::Format_RGB32);
    frame.setDevicePixelRatio(pixelRatio);
    // A new QImage has undefined contents, so whatever the rendering leaves out would otherwise
    // show as noise.
    frame.fill(Qt::black);
    // The height asked for counts only in this test; otherwise it follows from the width. For a
    // window of 800 by 600, a request of 200 by 200 gives 200 by 150, and one of 1000 by 1000 is
    // capped to 800 by 600.
    const bool isFullSize = QSize(thumbnailWidth, thumbnailHeight) == size();
    const int shownWidth = std::min(thumbnailWidth, width());
    const QSize thumbnailSize =
        isFullSize ? size() : QSize(shownWidth, qRound(double(height()) * shownWidth / width()));
    {
        // With both sizes reduced, the views are drawn into the lower left corner of the frame.
        const QScopedValueRollback thumbnailMode(m_isRenderingThumbnail, true);
        // Both sizes return to the window's own at the end of the block, before the queued repaint
        // can read them.
        const QScopedValueRollback layoutSize(m_layoutSize, thumbnailSize);
        const QScopedValueRollback glSize(m_glSize, thumbnailSize);
        render(&frame, {}, {}, flags);
    }
    update(); // the widget's frame buffer now holds the thumbnail
    // GL counts rows from the bottom and QImage from the top. With a ratio of 2, the frame of that
    // window is 1200 rows high, and a thumbnail of 150 rows starts at row 1050.
    QImage thumbnail = frame.copy(QRect({0, frame.height() - thumbnailSize.height()}, thumbnailSize));
    // The copy inherits the frame's ratio; at 2, its 200 by 150 pixels would be shown as 100 by
    // 75.
    thumbnail.setDevicePixelRatio(1.0);
    return thumbnail;
}

bool CWzOverallWindowGLPrivateNew::event(QEvent* event)
{
    if (event->type() == QEvent::InputMethod)
    {
        const auto& input = static_cast<const QInputMethodEvent&>(*event);
        // An event with both strings empty stays with the widget here; preedit "a" with commit ""
        // goes to the host.
        if (input.commitString() != input.preeditString())
            return WzWindowRules::SendToHost(event);
    }
    return TWidgetImpl::event(event);
}

void CWzOverallWindowGLPrivateNew::enterEvent(QEvent* event)
{
    if (WzWindowRules::MayTakeFocus(*this, GetWzDocument()) && !GetWzSystemServices()->IsActivationHeldBack())
        activateWindow();
    TWidgetImpl::enterEvent(event);
}

void CWzOverallWindowGLPrivateNew::Activate()
{
    if (!isActiveWindow())
        activateWindow();
}

void CWzOverallWindowGLPrivateNew::mousePressEvent(QMouseEvent* event)
{
    Activate();
    TWidgetImpl::mousePressEvent(event);
}

void CWzOverallWindowGLPrivateNew::mouseReleaseEvent(QMouseEvent* event)
{
    Activate();
    TWidgetImpl::mouseReleaseEvent(event);
}

void CWzOverallWindowGLPrivateNew::mouseDoubleClickEvent(QMouseEvent* event)
{
    Activate();
    TWidgetImpl::mouseDoubleClickEvent(event);
}
