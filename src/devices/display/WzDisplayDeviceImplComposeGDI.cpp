/// Composing a frame with QPainter.
#include "devices/WzDisplayDeviceImpl.h"
#include "devices/display/WzLayoutPaper.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzSettings.h"
#include "sdk/db/views/OdDbLayout.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

bool CWzDisplayDeviceImpl::DrawsViewportsFirst() const
{
    return OdDbLayoutPtr(GetLayoutId().safeOpenObject())->drawViewportsFirst();
}

std::vector<CWzViewImpl*> CWzDisplayDeviceImpl::ShownViewsBackToFront() const
{
    std::vector<CWzViewImpl*> views;
    for (const CWzViewImplPtr& view : Views())
    {
        if (IsShown(*view))
            views.push_back(view);
    }
    const bool isSheetOnTop = DrawsViewportsFirst();
    std::ranges::stable_partition(views, [&](CWzView* view) { return view->IsPaperSpaceOverall() != isSheetOnTop; });
    return views;
}

void CWzDisplayDeviceImpl::ClipToView(QPainter& painter, const CWzView& view)
{
    if (view.IsPaperSpaceOverall())
        painter.setClipping(false);
    else
        painter.setClipPath(view.GetViewportExternalRegion(), Qt::ReplaceClip);
}

void CWzDisplayDeviceImpl::ComposeGDIScreenPicture(bool drawViews, QPainter* painter, bool drawTrackers,
                                                   bool transparent) const
{
    if (drawTrackers)
        PrepareStaticTrackersForGDI();

    if (Database()->IsModelLayoutActive())
    {
        QColor background = QColor::fromRgb(toQRgb(GetBackground()));
        if (transparent)
            background.setAlpha(0);
        painter->fillRect(QRect({}, DeviceSize()), background);
    }
    else
    {
        CWzLayoutPaper::Draw(painter, m_document, SheetView(), GetForeground(), GetBackground());
    }

    if (drawViews)
        PaintViews(*painter);
    if (!drawTrackers)
        return DrawViewportFrames(painter);

    // The picture covers the window, with fewer pixels than OpenGL drew it with when the screen is dense.
    const QImage* staticTrackers = m_staticTrackersPicture.GetImage();
    if (staticTrackers && !WzSettings().graphicsOptions.Has(GraphicsOption::TrackersOff))
        painter->drawImage(QRectF(QPointF(), DeviceSize()), *staticTrackers, staticTrackers->rect());
    PrepareTrackersToDraw(DynamicTrackers);
    // What trackers draw through a draw context, the highlights among them, lies under the marks that they paint, as
    // the OpenGL composition lays them: a highlighted entity must not cover the cursor or a rubber band.
    DrawTrackers(true, true, painter);
    DrawTrackers(true, false, painter);
}

QSizeF CWzDisplayDeviceImpl::GLPixelsPerDevicePixel() const
{
    // A window that does not draw with OpenGL has no GL size.
    const QSize device = DeviceSize();
    const QSize gl = m_displayContext ? GLSize() : QSize();
    if (gl.isEmpty() || device.isEmpty())
        return {1.0, 1.0};
    return {double(gl.width()) / device.width(), double(gl.height()) / device.height()};
}

void CWzDisplayDeviceImpl::PaintViews(QPainter& painter) const
{
    // OpenGL keeps a view's picture in the window's own pixels, of which a dense screen has more than the device has.
    const QSizeF pictureScale = GLPixelsPerDevicePixel();
    for (CWzViewImpl* view : ShownViewsBackToFront())
    {
        if (const QImage* image = view->GetWzPicture()->GetImage())
        {
            const OdGePoint2d corner = view->visibleScreenRect().sorted().m_min;
            ClipToView(painter, *view);
            const QSizeF size(image->width() / pictureScale.width(), image->height() / pictureScale.height());
            painter.drawImage(QRectF(QPointF(corner.x, corner.y), size), *image, image->rect());
        }
    }
    painter.setClipping(false);
}

void CWzDisplayDeviceImpl::GetScreenPicture(QImage& image) const
{
    if (IsSceneUpdatingActive() || !m_displayContext)
        return;

    const QSize size = m_displayContext->GetOverallWindow()->size();
    m_displayContext->makeCurrent();
    // Only brings the views' pictures up to date with what they show.
    const_cast<CWzDisplayDeviceImpl*>(this)->Update(size.width(), size.height(), false);

    // As many pixels as the screen shows, so that a dense screen's picture is as sharp as the window.
    const qreal pixelRatio = m_displayContext->GetOverallWindow()->devicePixelRatioF();
    image = TransparentImage(size * pixelRatio);
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Qt4CompatiblePainting);
    ComposeGDIScreenPicture(true, &painter, false, true);
}

QImage CWzDisplayDeviceImpl::TransparentImage(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}
