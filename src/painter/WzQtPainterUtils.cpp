/*
 * Limits what a painter and a draw context show to a view's plot area and viewport outline, and
 * makes related adjustments to a painter's transform, clip mask or output matrix. SetClip handles
 * the plot area first and the viewport second; each step gives the context an outline in device
 * pixels and intersects the painter's clip with its own. With print debugging on, the painter gets
 * dashed frames instead. The painter's clips only narrow what is already set and stay until the
 * caller restores its state. The other functions work independently of SetClip.
 */
#include "painter/WzQtPainterUtils.h"

#include "kernel/WzSettings.h"
#include "kernel/WzVectorizeDevice.h"
#include "painter/WzPainterHelpers.h"
#include "sdk/ge/FacetModeler.h"
#include "views/WzViewImpl.h"
#include "views/context/WzGsMetafileContext.h"

#include <QBitmap>
#include <QPaintEngine>

using namespace WzQtPainterUtils;

namespace
{
constexpr double kX11Offset = -0.484375;
constexpr double kCoreGraphicsOffset = 0.25;
constexpr double kHalfTurn = 180.0;
constexpr double kPlotAreaDash = 20.0;
constexpr double kViewportDash = 40.0;
constexpr double kFrameGap = 20.0;

bool IsPrintDebugging()
{
    return WzSettings().diagnosticsOptions.Has(DiagnosticsOption::PrintDebugging);
}

/// Pushes an outline given in device pixels. In a parallel view it is a clip boundary like any other, in the eye's
/// space. A perspective widens what the outline shows with the distance behind the target, and brings it to a point
/// at the eye, which no prism in the eye's space can follow; there the outline cuts the output instead.
void PushOutputClip(CWzGsMetafileContext& context, const CWzViewImpl& view, OdGePoint2dArray outline)
{
    // The point is copied first, because the call writes its result into the same element that it
    // reads.
    for (OdGePoint2d& point : outline)
        view.PointToView(OdGePoint2d(point), point);

    CWzGsMatrixCalculator& matrices = context.GetWzGsMatrixCalculator();
    if (view.isPerspective())
    {
        // On the plane of the target, where the view coordinates lie, the perspective divides by one.
        const OdGeMatrix3d& eyeToOutput = matrices.GetEyeToOutputMatrix();
        for (OdGePoint2d& point : outline)
            point = (eyeToOutput * OdGePoint3d(point.x, point.y, 0.0)).convert2d();
        // The cut goes to the view gate here, and no clip boundary is pushed on the matrix
        // calculator.
        context.GetWzGsViewGate().ClipOutput(outline);
        return;
    }

    OdGiClipBoundary boundary;
    boundary.m_vNormal = view.viewDir();
    boundary.m_ptPoint = view.target();
    // The outline was taken by value, so it can be moved from without touching the caller's
    // points.
    boundary.m_Points = std::move(outline);
    boundary.m_xToClipSpace = view.getWorldToEyeTransform();

    const CLIP_INFO clip(boundary, matrices.GetModelToOutputMatrix());
    clip.GetConvexPolygons();
    matrices.PushClipBoundary(clip);
}

/// Leaves the painter changed.
void DrawDebugFrame(QPainter& painter, const QRectF& rect, const QColor& color, double dash)
{
    QPen pen(color);
    // Dash lengths count in pen widths: the plot area gets 20 on and 20 off, the viewport 40 on
    // and 20 off, which tells the two frames apart even without colour.
    pen.setDashPattern({dash, kFrameGap});
    // The rectangle is in device pixels, so whatever transform the painter carries must go before
    // it is drawn.
    painter.resetTransform();
    // Passing the hints that are set, with false, turns every one of them off.
    painter.setRenderHints(painter.renderHints(), false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

void ShowPlotArea(QPainter& painter, const QRectF& rect)
{
    const CWzPainterStateSaver saver(painter);
    // This also resets the transform, which the labels below rely on to land in the corners of the
    // same rectangle.
    DrawDebugFrame(painter, rect, Qt::red, kPlotAreaDash);
    painter.setPen(QColor::fromRgbF(0.0, 0.0, 0.0, 0.5));
    painter.drawText(rect, Qt::AlignTop | Qt::AlignLeft,
                     QString("GDIContext\nMIN: %1  %2").arg(rect.left()).arg(rect.top()));
    painter.drawText(rect, Qt::AlignBottom | Qt::AlignRight,
                     QString("MAX:\n%1  %2").arg(rect.right()).arg(rect.bottom()));
    painter.drawText(
        rect, Qt::AlignBottom | Qt::AlignLeft,
        QString("clip:\n%1 %2\n%3 %4").arg(rect.left()).arg(rect.top()).arg(rect.right()).arg(rect.bottom()));
}

// A view without a device, or a device without a plot area, leaves both the context and the
// painter unclipped here.
void ClipToPlotArea(const CWzViewImpl& view, CWzGsMetafileContext* context, QPainter* painter, ClipMode mode)
{
    const CWzVectorizeDevice* device = view.GetWzVectorizeDevice();
    OdGsDCRectDouble area;
    if (!device || !device->GetPlotArea(&area))
        return;

    // Print debugging drops this clip whatever the mode says, so the context's geometry is not cut
    // at the plot area.
    if (context && !IsPrintDebugging() && (mode & kClipContextToPlotArea))
    {
        OdGePoint2d min = area.m_min;
        OdGePoint2d max = area.m_max;
        context->AdjustPlotAreaTol(min, max);
        PushOutputClip(*context, view, {min, {max.x, min.y}, max, {min.x, max.y}, min});
    }

    const QRectF rect(wzToQPoint(area.m_min), wzToQPoint(area.m_max));
    // The frame is shown whether or not the mode asks for a painter clip; the mode bit counts only
    // when debugging is off.
    if (painter && IsPrintDebugging())
        ShowPlotArea(*painter, rect);
    else if (painter && (mode & kClipPainterToPlotArea))
        painter->setClipRect(rect.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
}

// A closed polygon repeats its first point at the end, and removing coincident vertices takes out
// such repeats. The corners come back in one winding, whichever way the polygon ran.
OdGePoint2dArray CounterClockwiseCorners(const QPolygonF& polygon)
{
    FacetModeler::Contour2D contour;
    for (const QPointF& point : polygon)
        contour.appendVertex({point.x(), point.y()});
    contour.setClosed();
    contour.deleteCoincident();
    contour.makeCCW();
    return contour.points();
}

void ClipToViewport(const CWzViewImpl& view, CWzGsMetafileContext* context, QPainter* painter, ClipMode mode)
{
    // The context cuts geometry at the external outline, and how it cuts what lies near that edge depends on how the
    // geometry arrives. The painter keeps all ink within the internal outline, so nothing of it shows past the frame.
    if (context && (mode & kClipContextToViewport))
        for (const QPolygonF& polygon : view.GetViewportExternalRegion().toFillPolygons(QTransform()))
            PushOutputClip(*context, view, CounterClockwiseCorners(polygon));

    if (!painter)
        return;
    for (const QPolygonF& polygon : view.GetViewportInternalRegion().toFillPolygons(QTransform()))
    {
        if (IsPrintDebugging())
        {
            const CWzPainterStateSaver saver(*painter);
            DrawDebugFrame(*painter, polygon.boundingRect(), Qt::magenta, kViewportDash);
        }
        else if (mode & kClipPainterToViewport)
        {
            painter->setClipPath(ClosedPath(CounterClockwiseCorners(polygon)), Qt::IntersectClip);
        }
    }
}
} // namespace

// Adding a polygon to a path leaves it open, so the subpath is closed explicitly; callers need not
// repeat the first point at the end.
QPainterPath WzQtPainterUtils::ClosedPath(const OdGePoint2dArray& points)
{
    QPolygonF polygon;
    for (const OdGePoint2d& point : points)
        polygon.append(wzToQPoint(point));
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

void WzQtPainterUtils::SetClip(const OdSmartPtr<CWzViewImpl>& view, CWzGsMetafileContext* context, QPainter* painter,
                               ClipMode mode)
{
    if (!view)
        return;
    ClipToPlotArea(*view, context, painter, mode);
    ClipToViewport(*view, context, painter, mode);
}

// Leaves the matrix alone without a painter or an engine, and for engines other than X11 and Core
// Graphics. The offset is added to the translation, so it counts in output units whatever the
// matrix scales by: on X11 a translation of (10, 20) becomes (9.515625, 19.515625).
void WzQtPainterUtils::SetOsCorrections(QPainter* painter, OdGeMatrix3d& matrix)
{
    const QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    if (!engine || (engine->type() != QPaintEngine::X11 && engine->type() != QPaintEngine::CoreGraphics))
        return;
    const double offset = engine->type() == QPaintEngine::X11 ? kX11Offset : kCoreGraphicsOffset;
    matrix.setTranslation(matrix.translation() + OdGeVector3d(offset, offset, 0.0));
}

void WzQtPainterUtils::SetRotation(QPainter* painter, OdDbPlotSettings::PlotRotation rotation, double x, double y)
{
    if (!painter || (rotation != OdDbPlotSettings::k180degrees && rotation != OdDbPlotSettings::k270degrees))
        return;
    // The last call acts on points first: they move to the origin, turn, and move back. About
    // (100, 50), the point (0, 0) goes to (-100, -50), then (100, 50), and ends at (200, 100).
    painter->translate(x, y);
    painter->rotate(kHalfTurn);
    painter->translate(-x, -y);
}

void wzSetClipMask(int mode, const QColor& color, const QImage& image, QPainter* painter, const QRectF& target,
                   const QSizeF& size)
{
    QImage mask;
    if (mode == kWzMaskByColor && color.alpha() != UINT8_MAX)
        mask = image.createMaskFromColor(color.rgba(), Qt::MaskInColor);
    else if (mode == kWzMaskByAlpha)
        mask = image.createAlphaMask();
    // The mask stays null for an unknown mode, for an opaque colour, and for an image whose format
    // has no alpha; the clip is then left as it was. The size check also keeps the scale below
    // from dividing by zero.
    if (mask.isNull() || size.isEmpty())
        return;
    // A bitmap takes black for set, whichever bit stands for it.
    mask.setColorTable({QColor(Qt::color0).rgb(), QColor(Qt::color1).rgb()});

    const QTransform original = painter->worldTransform();
    // Maps mask pixels onto the target: with a target 200 wide starting at x = 50 and a size 100
    // wide, pixel 10 lands at 50 + 10 * 2 = 70.
    painter->translate(target.topLeft());
    painter->scale(target.width() / size.width(), target.height() / size.height());
    painter->setClipRegion(QRegion(QBitmap::fromImage(mask)), Qt::IntersectClip);
    // The painter fixed the clip under the transform in force when it was set, so putting the old
    // transform back does not move it.
    painter->setWorldTransform(original);
}
