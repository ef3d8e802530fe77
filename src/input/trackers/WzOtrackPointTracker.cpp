/*
 * Draws object tracking over the active view while the cursor is in it. Update asks the input
 * point manager for the tracking point, and DrawTracker then reads the base points, the point and
 * its one or two curves back from the manager. A curve first becomes a path in device coordinates,
 * which either ends at the tracking point or runs across the view, and DrawClipped cuts that path
 * to the view before it is stroked. Colour travels in the painter's pen, so SetColor has to run
 * before the crosses and strokes that it is meant for.
 */
#include "input/trackers/WzOtrackPointTracker.h"

#include "input/otrack/WzOtrackCurves.h"
#include "input/trackers/WzTrackerAccess.h"
#include "kernel/WzClip.h"
#include "kernel/WzPixelStrokes.h"
#include "kernel/WzUserIO.h"

namespace
{
// The number of points that stand for an arc, whatever its sweep or its size on the screen.
constexpr int kArcSamples = 40;

using ScreenPath = std::vector<OdGePoint2d>;

// The pen stays on the painter until something sets another, and the cross helpers draw with
// whatever pen they find.
void SetColor(QPainter& painter, std::uint32_t colorWord, Qt::PenStyle style = Qt::SolidLine)
{
    const QColor color(toQRgb(colorWord));
    painter.setPen(QPen(color, 1, style));
    painter.setBrush(color);
}

QPoint ToScreen(CWzTrackerContext& context, const OdGePoint3d& point)
{
    QPoint pixel;
    context.GetWzView()->PointToSCS(point, pixel);
    return pixel;
}

/// From the acquired end of an arc to the tracking point: through the arc when the point is on it, else over its
/// extension.
OdGePoint3dArray ArcPath(const OdGeCircArc3d& arc, const OdGePoint3d& acquired, const OdGePoint3d& point)
{
    constexpr double kTolerance = OdGeTol::kDefault;
    // Only the part in the arc's plane counts. A point on the arc's axis has no direction from the
    // centre, so it gets an empty path.
    const OdGeVector3d radial = (point - arc.center()).orthoProject(arc.normal());
    if (radial.isZeroLength())
        return {};

    const double angle = arc.refVec().angleTo(radial, arc.normal());
    // Measured from the arc's start. A point within the tolerance of either end counts as off the
    // arc.
    const double intoArc = OdGe::normalizedAngle(angle - arc.startAng());
    const bool isOnArc = intoArc > kTolerance && intoArc < arc.interval().length() - kTolerance;
    // The acquired point is taken for the nearer end; on a tie it is the end point.
    const bool isFromStart = acquired.distanceTo(arc.endPoint()) - kTolerance > acquired.distanceTo(arc.startPoint());
    // From the start, the way through the arc follows its normal and the extension runs against
    // it; from the end it is the other way round.
    const double turn = isFromStart == isOnArc ? 1.0 : -1.0;
    // Against the normal, angles from the same reference vector change sign, hence the factor. For
    // an arc from 0 to 90 degrees, acquired at its start, with the point at 300: turn is -1, start
    // is 0 and the sweep is -300, normalized to 60, so the path runs back from 0 to 300.
    const double start = turn * (isFromStart ? arc.startAng() : arc.endAng());
    // The tolerance keeps a difference that rounding leaves just below zero from wrapping to
    // almost a full turn.
    const double sweep = OdGe::normalizedAngle(turn * angle - start + kTolerance);

    OdGePoint3dArray points;
    OdGeCircArc3d(arc.center(), arc.normal() * turn, arc.refVec(), arc.radius(), start, start + sweep)
        .getSamplePoints(kArcSamples, points);
    return points;
}

// Curves that are neither lines nor circular arcs give an empty path. Arcs are sampled in the
// world and projected afterwards, so that a tilted one gets its foreshortened shape.
ScreenPath PathToPoint(const CWzOtrackCurve& curve, const OdGePoint3d& point, const OdGeMatrix3d& toDevice)
{
    OdGePoint3dArray points;
    if (const OdGeLinearEnt3d* line = wzLineOf(curve))
        points = {line->pointOnLine(), point};
    else if (const auto* circle = dynamic_cast<const CWzOtrackCircArcImpl*>(&curve))
        points = ArcPath(circle->GetOriginalArc(), curve.GetOsnapPoint().GetPoint(), point);

    ScreenPath path;
    for (const OdGePoint3d& worldPoint : points)
        path.push_back((toDevice * worldPoint).convert2d());
    return path;
}

/// The whole line, or the ray from its origin through the point's side. Empty for a line that is seen end on.
ScreenPath PathAcrossView(const OdGeLinearEnt3d& line, const OdGePoint3d& point, bool isRay,
                          const OdGeMatrix3d& toDevice, double viewSize)
{
    // Turns the direction towards the point, which matters for a ray; a whole line runs both ways
    // in any case.
    const bool isBehind = (point - line.pointOnLine()).dotProduct(line.direction()) + OdGeTol::kDefault < 0;
    const OdGePoint3d ahead = line.pointOnLine() + (isBehind ? -line.direction() : line.direction());
    const OdGePoint2d origin = (toDevice * line.pointOnLine()).convert2d();
    // Two projected points give the direction on the screen. They coincide when the line is seen
    // end on.
    const OdGeVector2d direction = (toDevice * ahead).convert2d() - origin;
    if (direction.isZeroLength())
        return {};

    // After a zoom the origin may be far outside the view, but the tracking point never is.
    const OdGeVector2d reach = direction.normal() * (viewSize + origin.distanceTo((toDevice * point).convert2d()));
    // In a view of 1000 by 600 pixels whose tracking point is 5000 pixels from the origin, the
    // reach is 1600 + 5000 = 6600 pixels, so the end lies 1600 pixels beyond the tracking point.
    return {isRay ? origin : origin - reach, origin + reach};
}

// Segments that still meet after clipping are gathered into one piece. A gap, where the path left
// the view and came back, ends the piece and starts another.
void DrawClipped(QPainter& painter, const CWzView& view, const ScreenPath& path)
{
    std::vector<QPoint> piece;
    for (std::size_t i = 1; i < path.size(); ++i)
    {
        OdGePoint2d from = path[i - 1];
        OdGePoint2d to = path[i];
        if (!CWzClip::GetClippedLine(view, from, to))
            continue;
        const QPoint start(qRound(from.x), qRound(from.y));
        // Compared as rounded pixels, because clipping may move a segment's start away from the
        // end of the one before.
        if (piece.empty() || piece.back() != start)
        {
            wzDrawStrokes(painter, piece);
            piece = {start};
        }
        piece.emplace_back(qRound(to.x), qRound(to.y));
    }
    // The loop strokes a piece only when the next one begins, so the last is still waiting here.
    wzDrawStrokes(painter, piece);
}
} // namespace

void CWzOtrackPointTracker::Update(CWzTrackerContext* context, CWzHitTestInfo* hit)
{
    // The result is not needed here; DrawTracker reads the point later through
    // GetOtrackPointAndCurves.
    if (wzIsUnderCursor(context, hit))
        context->GetWzInputPointManager()->GetOtrackPoint();
}

void CWzOtrackPointTracker::DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    if (!wzIsUnderCursor(context, hit))
        return;
    _DrawOtrackBasePoints(*context);
    _DrawOtrackPointAndLines(*context);
}

void CWzOtrackPointTracker::_DrawOtrackBasePoints(CWzTrackerContext& context) const
{
    const std::vector<CWzOsnapPointImpl>& points = wzManagerOf(context).GetOtrackBasePoints();
    if (points.empty())
        return;
    SetColor(*context.GetPainter(), CWzOtrackPoint::GetOtrackBasePointCrossColor());
    for (const CWzOsnapPointImpl& point : points)
        DrawCross(context, ToScreen(context, point.GetPoint()));
}

void CWzOtrackPointTracker::_DrawOtrackPointAndLines(CWzTrackerContext& context) const
{
    const CWzOtrackCurve* first = nullptr;
    const CWzOtrackCurve* second = nullptr;
    const CWzOtrackPoint* point = wzManagerOf(context).GetOtrackPointAndCurves(first, second);
    if (!point || !first)
        return;

    // The second curve is null when the point follows just one.
    for (const CWzOtrackCurve* curve : {first, second})
    {
        if (curve && curve->GetOtrackCurve().type() != OdGe::kEllipArc3d)
            DrawCurve(context, *curve, point->GetPoint());
    }

    const TrackingDisplay display = WzSettings().trackingDisplay;
    if ((display == TrackingDisplay::WholeLines || display == TrackingDisplay::ToTrackingPoint) &&
        point->GetOtrackType() != CWzOtrackPoint::kUnset)
    {
        // Set anew, because DrawCurve has left its own pen on the painter.
        SetColor(*context.GetPainter(), CWzOtrackPoint::GetOtrackLinesCrossColor(true));
        DrawIntersectionCross(context, ToScreen(context, point->GetPoint()));
    }
}

// The kind of curve and the display setting together choose the path. An extension ends at the
// tracking point in any setting and is dashed; a line through the base point is left out or drawn
// as a ray across the view; the rest follow the setting.
int CWzOtrackPointTracker::DrawCurve(CWzTrackerContext& context, const CWzOtrackCurve& curve,
                                     const OdGePoint3d& trackingPoint) const
{
    using enum TrackingDisplay;
    const TrackingDisplay display = WzSettings().trackingDisplay;
    const CWzOsnapPoint& acquired = curve.GetOsnapPoint();
    const bool isBasePointLine = curve.GetOtrackType() == CWzOtrackCurve::kThroughBasePoint;
    const bool isExtension =
        curve.GetOtrackType() == CWzOtrackCurve::kOfAcquiredPoint && acquired.GetMode() == CWzOsnapPoint::kExtension;
    if (isBasePointLine && (display == NoPolarLines || display == ToTrackingPointNoPolarLines))
        return kWzNormal;

    const CWzView& view = *context.GetWzView();
    const bool endsAtPoint =
        isExtension || (!isBasePointLine && (display == ToTrackingPoint || display == ToTrackingPointNoPolarLines));
    ScreenPath path;
    if (endsAtPoint)
        path = PathToPoint(curve, trackingPoint, view.worldToDeviceMatrix());
    else if (const OdGeLinearEnt3d* line = wzLineOf(curve))
    {
        path = PathAcrossView(*line, trackingPoint, isBasePointLine, view.worldToDeviceMatrix(),
                              context.GetWidth() + context.GetHeight());
        // Only a line seen end on is an error. A curve without a path, such as an arc that is no
        // extension while whole lines are shown, draws nothing and answers kWzNormal.
        if (path.empty())
            return kWzError;
    }
    if (path.empty())
        return kWzNormal;

    SetColor(*context.GetPainter(), CWzOtrackCurve::GetLineColor(), isExtension ? Qt::DashLine : Qt::DotLine);
    DrawClipped(*context.GetPainter(), view, path);
    // The marker of the acquired point comes after the curve, and not at all when the curve drew
    // nothing.
    if (acquired.GetMode() != CWzOsnapPoint::kUnset)
        CWzOsnapPointImpl(acquired).Draw(&context, CWzOsnapPoint::GetOsnapColor());
    return kWzNormal;
}

int CWzOtrackPointTracker::DrawCross(CWzTrackerContext& context, const QPoint& center) const
{
    // The size is the length of one arm: 5 reaches from 5 pixels left of the centre to 5 right of
    // it.
    const int size = CWzOtrackPoint::GetOtrackLinesCrossSize(false);
    for (const QPoint& arm : {QPoint(size, 0), QPoint(0, size)})
        wzDrawStroke(*context.GetPainter(), center - arm, center + arm);
    return kWzNormal;
}

int CWzOtrackPointTracker::DrawIntersectionCross(CWzTrackerContext& context, const QPoint& center) const
{
    const int size = CWzOtrackPoint::GetOtrackLinesCrossSize(true);
    for (const QPoint& arm : {QPoint(size, size), QPoint(size, -size)})
        wzDrawStroke(*context.GetPainter(), center - arm, center + arm);
    return kWzNormal;
}

QLineF CWzOtrackPointTracker::GetLine(CWzTrackerContext& context, const OdGeLine3d& line, double length) const
{
    // Pixels per world unit at the line's origin. At 4 pixels per unit, a length of 100 pixels
    // becomes 25 units.
    OdGePoint2d density;
    context.GetWzView()->getNumPixelsInUnitSquare(line.pointOnLine(), density);
    return {ToScreen(context, line.pointOnLine() + line.direction() * (length / density.x)),
            ToScreen(context, line.pointOnLine() - line.direction() * (length / density.y))};
}

// The list is not cleared first. A segment through a corner meets two edges and can add the same
// pixel twice. QRect's right and bottom edges are its last pixels, so a width of 100 from 0 ends
// at 99.
void CWzOtrackPointTracker::GetLineExtents(QList<QPoint>& crossings, const QRect& rect, const QLineF& line) const
{
    for (const QLineF& edge : {QLineF(rect.topLeft(), rect.bottomLeft()), QLineF(rect.bottomLeft(), rect.bottomRight()),
                               QLineF(rect.bottomRight(), rect.topRight()), QLineF(rect.topRight(), rect.topLeft())})
    {
        QPointF crossing;
        if (line.intersects(edge, &crossing) == QLineF::BoundedIntersection)
            crossings.append(crossing.toPoint());
    }
}
