/*
 * Keeps the mode and points of a rubber band and draws it from them to the cursor. SetDragMode
 * checks that the points fit the mode, stores both and hands the first point to the input point
 * manager as base point; Update hands it over again while a band is on. DrawTracker converts the
 * points to device coordinates and does its geometry there, in pixels with y pointing down.
 */
#include "input/trackers/WzQRBDragModeTracker.h"

#include "kernel/WzInputPointManager.h"
#include "kernel/WzPixelStrokes.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzUserIO.h"
#include "kernel/WzView.h"

#include <QPainter>

#include <algorithm>

namespace
{
/// QPainter counts angles in sixteenths of a degree.
constexpr int kPainterUnitsPerDegree = 16;
// 5760 units.
constexpr int kFullTurn = 360 * kPainterUnitsPerDegree;

// The points must match exactly: one too many is refused like one too few. Modes do not combine,
// so 3 is unknown although 1 and 2 are modes.
bool TakesPoints(int mode, bool hasFirst, bool hasSecond)
{
    using enum CWzQRBDragModeTracker::DragMode;
    switch (mode)
    {
    case kVerticalLine:
    case kHorizontalLine:
        return !hasFirst && !hasSecond;
    case kLineToPoint:
    case kCircleByRadius:
    case kCircleByDiameter:
    case kCircleByTwoPoints:
        return hasFirst && !hasSecond;
    case kParallelLine:
    case kArc:
        return hasFirst && hasSecond;
    // kNoDrag ends here too, and SetDragMode tells it from an unknown mode.
    default:
        return false;
    }
}

/// The pixel of a device coordinate, rounded as the view rounds the points that every other mark is centred on, so
/// that a band ends on the pixel of its point and not beside it. What lies far off the screen is kept within the
/// range that a rectangle's arithmetic can bear.
int ToPixel(double value)
{
    constexpr double kLimit = 1e8;
    // Clamping lets NaN through, and converting that to int is undefined, so it becomes 0 first.
    return std::isnan(value) ? 0 : int(std::round(std::clamp(value, -kLimit, kLimit)));
}

void DrawLine(QPainter& painter, const OdGePoint2d& from, const OdGePoint2d& to)
{
    wzDrawStroke(painter, QPoint(ToPixel(from.x), ToPixel(from.y)), QPoint(ToPixel(to.x), ToPixel(to.y)));
}

void DrawArc(QPainter& painter, const OdGePoint2d& center, double diameter, int start = 0, int span = kFullTurn)
{
    const int size = ToPixel(diameter);
    // Halving drops the fraction: a size of 101 starts 50 pixels left of the centre and ends 50
    // right of it.
    wzDrawArc(painter, QRect(ToPixel(center.x) - size / 2, ToPixel(center.y) - size / 2, size, size), start, span);
}

/// Angles between pixel vectors run clockwise, and QPainter's the other way.
int ToPainterAngle(double radians)
{
    // A quarter turn gives -1440.
    return -int(OdaToDegree(radians) * kPainterUnitsPerDegree);
}
} // namespace

int CWzQRBDragModeTracker::SetDragMode(CWzInputPointManager* manager, int mode, const OdGePoint3d* first,
                                       const OdGePoint3d* second)
{
    const bool isDragging = TakesPoints(mode, first, second);
    // The cast waits until the mode is known to be one of the enumerators. A refused call leaves
    // no trace of the earlier band: an arc with one point sets kNoDrag, resets both points and
    // clears the base point.
    m_mode = isDragging ? DragMode(mode) : kNoDrag;
    m_first = isDragging && first ? *first : OdGePoint3d::kOrigin;
    m_second = isDragging && second ? *second : OdGePoint3d::kOrigin;
    // Reads the members, so it must follow their assignment.
    ApplyBasePoint(*manager);
    return isDragging || mode == kNoDrag ? kWzNormal : kWzError;
}

void CWzQRBDragModeTracker::ApplyBasePoint(CWzInputPointManager& manager) const
{
    // The vertical and horizontal lines have no point; m_first is then just the origin and must
    // not become the base point.
    const bool hasPoint = m_mode != kNoDrag && m_mode != kVerticalLine && m_mode != kHorizontalLine;
    manager.SetBasePoint(hasPoint ? &m_first : nullptr);
}

void CWzQRBDragModeTracker::Update(CWzTrackerContext* context, CWzHitTestInfo*)
{
    // Without a band the base point is left alone, since it may come from elsewhere.
    if (m_mode != kNoDrag)
        ApplyBasePoint(*context->GetWzInputPointManager());
}

void CWzQRBDragModeTracker::DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo*) const
{
    if (m_mode == kNoDrag || !context->GetPainter())
        return;
    QPainter& painter = *context->GetPainter();
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);

    const OdGeMatrix3d toDevice = context->GetWzView()->worldToDeviceMatrix();
    const OdGePoint2d cursor = (toDevice * context->GetWzInputPointManager()->GetRubberLinePoint()).convert2d();
    const OdGePoint2d first = (toDevice * m_first).convert2d();
    const OdGeVector2d toCursor = cursor - first;
    const OdGeVector2d toSecond = (toDevice * m_second).convert2d() - first;
    const auto drawThroughCursor = [&](const OdGeVector2d& direction) {
        // Width plus height spans the view from wherever the cursor is in it: 1400 pixels to
        // either side in a view of 800 by 600.
        const OdGeVector2d reach = direction * (context->GetWidth() + context->GetHeight());
        DrawLine(painter, cursor - reach, cursor + reach);
    };

    switch (m_mode)
    {
    case kVerticalLine:
        drawThroughCursor(OdGeVector2d::kYAxis);
        break;
    case kHorizontalLine:
        drawThroughCursor(OdGeVector2d::kXAxis);
        break;
    case kParallelLine:
        if (!toSecond.isZeroLength())
            drawThroughCursor(toSecond.normal() * 2);
        break;
    case kLineToPoint:
        if (!toCursor.isZeroLength())
            DrawLine(painter, cursor, first);
        break;
    // With the cursor 50 pixels from the first point, this circle is 100 pixels wide and passes
    // through the cursor; by diameter it is 50 wide around the first point; by two points it is 50
    // wide around the middle, through both.
    case kCircleByRadius:
        DrawArc(painter, first, 2 * toCursor.length());
        break;
    case kCircleByDiameter:
        DrawArc(painter, first, toCursor.length());
        break;
    case kCircleByTwoPoints:
        DrawArc(painter, first + toCursor / 2, toCursor.length());
        break;
    case kArc:
        // Starts in the direction of the second point and turns clockwise on the screen to that of
        // the cursor. With the second point to the right of the first and the cursor below it,
        // start is 0 and span is -1440, a quarter turn. A cursor on the centre has no direction
        // and gives the full circle.
        if (!toSecond.isZeroLength())
            DrawArc(painter, first, toSecond.length(), ToPainterAngle(toSecond.angle()),
                    toCursor.isZeroLength() ? kFullTurn : ToPainterAngle(toSecond.angleToCCW(toCursor)));
        break;
    case kNoDrag:
        break;
    }
}
