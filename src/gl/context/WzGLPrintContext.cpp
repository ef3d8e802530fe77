/*
 * Runs a GL pass into an off-screen image and paints that image with a QPainter. BeginUpdate picks
 * the reduction, borrows an off-screen context and starts the base class's pass on a scaled copy
 * of the view's info; EndUpdate finishes that pass, reads the pixels back and has PaintPicture
 * stretch them over the view's screen rectangle. While m_offscreenContext is set,
 * GetGLPlatformContext directs the work to it, so the two calls belong in pairs.
 * GetPlottableAreaViewportPts relies on the m_reduction of the current pass.
 */
#include "gl/context/WzGLPrintContext.h"

#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/offscreen/WzGLContextAllocator.h"
#include "gl/resources/offscreen/WzQGLContext.h"
#include "kernel/WzBitmapDevice.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzGLTiledTexture.h"
#include "kernel/WzSettings.h"
#include "kernel/WzView.h"

#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>

namespace
{
constexpr unsigned char kPrintSlot = 0;
/// A share of a pixel that is rounding, and no reason to take one more.
constexpr double kPixelTolerance = 1e-6;

CWzGLPlatformContextImpl* ActiveWindowPlatformContext()
{
    CWzDocument* document = ACTIVE_DOCUMENT();
    CWzDisplayDevice* device = document ? document->GetWzDisplayDevice() : nullptr;
    CWzDisplayContext* window = device ? device->GetDisplayContext() : nullptr;
    return window ? static_cast<CWzGLPlatformContextImpl*>(window->GetGLPlatformContext()) : nullptr;
}

// Corners that come the other way round are swapped, because PaintPicture takes a rectangle of
// negative height for an empty one.
QRectF ToQRect(const OdGsDCRectDouble& rect)
{
    return QRectF(QPointF(rect.m_min.x, rect.m_min.y), QPointF(rect.m_max.x, rect.m_max.y)).normalized();
}

QRectF CoveringPixels(const QRectF& rect)
{
    // Shrinking first keeps rounding from adding a pixel: a right edge at 20.0000001 becomes
    // 19.9999991 and aligns to 20 instead of 21. An edge at 20.3 still goes out to 21.
    return rect.adjusted(kPixelTolerance, kPixelTolerance, -kPixelTolerance, -kPixelTolerance).toAlignedRect();
}

QString Filled(QString text, std::initializer_list<double> numbers)
{
    // Each call of arg fills the lowest marker left, so the numbers go in by order and must be as
    // many as the markers: 10 and 20.5 turn "%1 %2" into "10 20.5".
    for (const double number : numbers)
        text = text.arg(QString::number(number, 'g', 6));
    return text;
}

/// Shows the plot area, and its figures, over a picture that was not cut to it.
void PaintDebuggingOverlay(QPainter& painter, const QRectF& area)
{
    const QRectF widened = area.adjusted(-1, -1, 1, 1);
    const auto frame = [&](const QRectF& rect, const QColor& color, const QVector<qreal>& dashes) {
        QPen pen(color, 1, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
        pen.setDashPattern(dashes);
        painter.setPen(pen);
        painter.drawRect(rect);
    };

    painter.save();
    // The area is in device pixels, which the caller's transform must not move.
    painter.resetTransform();
    painter.setRenderHints(painter.renderHints(), false);
    painter.setBrush(Qt::NoBrush);
    frame(area, Qt::red, {20, 20});
    frame(widened, QColor::fromRgbF(1, 0, 1, 0.5), {20, 40});

    painter.setPen(QColor::fromRgbF(0, 0, 0, 0.5));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop,
                     Filled("GLPrintContext\nMIN: %1  %2", {area.left(), area.top()}));
    painter.drawText(area, Qt::AlignRight | Qt::AlignBottom, Filled("MAX:\n%1  %2", {area.right(), area.bottom()}));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom,
                     Filled("clip:\n%1 %2\n%3 %4\ncorrected:\n%5 %6\n%7 %8",
                            {area.left(), area.top(), area.right(), area.bottom(), widened.left(), widened.top(),
                             widened.right(), widened.bottom()}));
    painter.restore();
}
} // namespace

CWzGLPrintContext::CWzGLPrintContext(QPainter* painter)
    : CWzGLContext(ActiveWindowPlatformContext()), m_painter(painter)
{
    m_allowsCachedCurves = false;
}

bool CWzGLPrintContext::IsPrintDebuggingEnabled()
{
    return WzSettings().diagnosticsOptions.Has(DiagnosticsOption::PrintDebugging);
}

void CWzGLPrintContext::BeginUpdate(const CWzViewDrawInfo& info)
{
    constexpr double kLimit = CWzGLTiledTexture::kTextureSizeLimit;
    // A view three times as wide as the limit gives 3 and is drawn at a third of its size; one
    // within the limit keeps 1 and is not enlarged.
    m_reduction = std::max({1.0, info.GetVisiblePixelWidth() / kLimit, info.GetVisiblePixelHeight() / kLimit});
    CWzViewDrawInfo reduced = info;
    reduced.SetScalePixelSize(1.0 / m_reduction);
    reduced.SetUseTransparency(GetViewDrawInfo()->UseTransparency());

    const QSize size(int(reduced.GetVisiblePixelWidth()), int(reduced.GetVisiblePixelHeight()));
    m_offscreenContext = CWzGLContextAllocator::globalAllocator().allocateContext(kPrintSlot, size.expandedTo({1, 1}));
    if (!m_offscreenContext)
        throw OdError(eNotApplicable);
    GetGLPlatformContext()->ShrinkGLData();

    // Should the base class throw, the off-screen context is let go, so that GetGLPlatformContext
    // answers with the window's again.
    auto giveUp = qScopeGuard([this] { m_offscreenContext = nullptr; });
    CWzGLContext::BeginUpdate(reduced);
    giveUp.dismiss();
    // Widths in pixels would come out too wide once the picture is stretched: at a reduction of 2,
    // 3 pixels of the pass cover 6 of the device.
    if (!info.IsScalingLineweights())
        GetWzGsViewGate().reduceLineweights(m_reduction);
}

void CWzGLPrintContext::EndUpdate()
{
    // Runs on every way out, also when the base class throws, but after the picture is read: until
    // then GetGLPlatformContext must still give the off-screen context.
    const auto forget = qScopeGuard([this] { m_offscreenContext = nullptr; });
    const bool hasDrawn = GetGLAPI();
    CWzGLContext::EndUpdate();
    // The thread's context outlives the drawing, whose records it must not go on mirroring.
    GetGLPlatformContext()->ResetGroupedDataManager();
    if (!hasDrawn || !m_painter || !GetViewDrawInfo()->GetWzView())
        return;

    QImage picture;
    m_offscreenContext->ReadPixels();
    m_offscreenContext->TakeImage(&picture);
    // GL's rows start at the bottom and those of a QImage at the top, hence the flip.
    PaintPicture(std::move(picture).mirrored());
    if (IsPrintDebuggingEnabled())
        PaintDebuggingOverlay(*m_painter, GetPlotArea().value_or(QRectF()));
}

void CWzGLPrintContext::PaintPicture(const QImage& picture)
{
    // EndUpdate has made sure that there is a view.
    const CWzView& view = *GetViewDrawInfo()->GetWzView();
    const QRectF whole = ToQRect(view.visibleScreenRect());
    if (picture.isNull() || whole.isEmpty())
        return;
    // Takes picture pixels to device pixels: a picture 1000 wide for a view 3000 wide that starts
    // at 50 gives a scale of 3, and picture pixel 100 lands at 350.
    const QTransform toDevice(whole.width() / picture.width(), 0, 0, whole.height() / picture.height(), whole.left(),
                              whole.top());
    QRectF source = picture.rect();
    if (const std::optional<QRectF> area = GetPlotArea(); area && !IsPrintDebuggingEnabled())
    {
        if (!whole.intersects(*area))
            return;
        // Whole picture pixels are taken and the target is worked out from them, so that the two
        // stay aligned: at a scale of 3, an area starting 100 device pixels into the view begins
        // at picture pixel 33 and is painted from 99.
        source = CoveringPixels(toDevice.inverted().mapRect(whole & *area));
    }

    // Smoothing helps only a picture that is reduced, and by more than rounding.
    const QRectF target = toDevice.mapRect(source);
    const QSizeF surplus = source.size() - target.size();
    m_painter->save();
    m_painter->setClipPath(view.GetViewportExternalRegion(), Qt::IntersectClip);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, std::max(surplus.width(), surplus.height()) > 1.0);
    m_painter->drawImage(target, picture, source);
    m_painter->restore();
}

std::optional<QRectF> CWzGLPrintContext::GetPlotArea() const
{
    const CWzView* view = GetViewDrawInfo()->GetWzView();
    const auto* device = dynamic_cast<const CWzBitmapDevice*>(view ? view->GetWzVectorizeDevice() : nullptr);
    OdGsDCRectDouble area;
    return device && device->GetPlotArea(&area) ? std::optional(ToQRect(area)) : std::nullopt;
}

std::vector<OdGePoint3d> CWzGLPrintContext::GetPlottableAreaViewportPts()
{
    const std::optional<QRectF> area = GetPlotArea();
    if (!area || GetViewDrawInfo()->IsPerspective())
        return {};

    // The device counts its pixels from the top, and GL counts those of the view from the bottom.
    const QPointF lowerLeft = ToQRect(GetViewDrawInfo()->GetWzView()->visibleScreenRect()).bottomLeft();
    // With the view's bottom at 1000, an area from 100 down to 700 runs from 300 up to 900.
    OdGePoint2d min(area->left() - lowerLeft.x(), lowerLeft.y() - area->bottom());
    OdGePoint2d max(area->right() - lowerLeft.x(), lowerLeft.y() - area->top());
    AdjustPlotAreaTol(min, max);

    const OdGeMatrix3d toPixels = GetOutputToWindowMatrix();
    // Undoes a matrix that only scales and shifts, which is why perspective is turned away above:
    // at a reduction of 2, a shift of 50 and a scale of 10, an x of 300 becomes 150, then 100,
    // then 10.
    const auto toOutput = [&](double x, double y) {
        return OdGePoint3d((x / m_reduction - toPixels(0, 3)) / toPixels(0, 0),
                           (y / m_reduction - toPixels(1, 3)) / toPixels(1, 1), 0.0);
    };
    return {toOutput(min.x, min.y), toOutput(max.x, min.y), toOutput(max.x, max.y), toOutput(min.x, max.y)};
}

void CWzGLPrintContext::ClearBackground(std::uint32_t color)
{
    if (m_offscreenContext)
        m_offscreenContext->FillImage(color);
    CWzGLContext::ClearBackground(color);
}

void CWzGLPrintContext::DrawCachedCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                         int pixels, OdGsMarker marker, bool inOutputSpace)
{
    // Naming this base passes over what CWzGLContext itself does for cached curves.
    CWzGsMetafileContext::DrawCachedCircle(center, radius, normal, pixels, marker, inOutputSpace);
}

void CWzGLPrintContext::DrawCachedArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                      const OdGeVector3d& startVector, double sweep, int pixels, OdGsMarker marker,
                                      bool inOutputSpace)
{
    CWzGsMetafileContext::DrawCachedArc(center, radius, normal, startVector, sweep, pixels, marker, inOutputSpace);
}

OdGeMatrix3d CWzGLPrintContext::GetGlViewportMatrix(const CWzViewDrawInfo* info) const
{
    return CWzViewDrawInfo::GetViewportMatrix(info);
}

CWzGLPlatformContextImpl* CWzGLPrintContext::GetGLPlatformContext() const
{
    return m_offscreenContext ? m_offscreenContext->GetPlatformContext() : CWzGLContext::GetGLPlatformContext();
}

bool CWzGLPrintContext::IsRealCoreprofile() const
{
    // False outside a pass, whatever the window's context is.
    return m_offscreenContext && GetGLPlatformContext()->IsCoreProfile();
}
