/*
 * Draws the coordinate system icon, as three arrows in model space or a triangle in paper space.
 * Sizes derive from the view's smaller side, so the icon keeps its share of the view at any zoom.
 * World axes are first turned into screen directions; Place then picks the spot, either the
 * system's origin or the lower left corner; and the strokes are laid out from there in pixels. The
 * model icon needs its axes brought to a common scale before Place tests whether the letters fit.
 */
#include "input/trackers/WzTripod.h"

#include "kernel/WzDocument.h"
#include "kernel/WzPixelStrokes.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbObject.h"
#include "sdk/gs/OdDbAbstractViewportData.h"

#include <QPainterPath>

#include <algorithm>

namespace
{
// Pixels to the right of and above the view's lower left corner.
constexpr int kCornerOffset = 75;
// Used when the icon does not fit at the first offset. It is not tested in turn.
constexpr int kFallbackCornerOffset = 120;

// In a view of 1000 by 800 an axis is 96 pixels long, and the box is int(96 * 0.15) = 14.
constexpr double kAxisPercent = 12;      ///< Of the view's smaller side.
constexpr double kBoxShareOfAxis = 0.15; ///< The size of the square, the arrow heads and the letters.
constexpr double kLetterHeightFactor = 1.35;
constexpr double kArrowWingAngle = OdaToRadian(30);

// The values index the axes, the pens and the letter functions, which must all keep this order.
enum Axis : std::size_t
{
    kX,
    kY,
    kZ
};

QPoint ToPixel(const OdGePoint3d& point)
{
    return {qRound(point.x), qRound(point.y)};
}

// Needs at least one point, since the loop starts behind the first. Neighbouring strokes round
// their shared point alike, so they meet on one pixel.
void DrawPolyline(QPainter& painter, std::initializer_list<OdGePoint3d> points)
{
    for (const OdGePoint3d* point = points.begin() + 1; point != points.end(); ++point)
        wzDrawStroke(painter, ToPixel(point[-1]), ToPixel(point[0]));
}

void DrawParallelogram(QPainter& painter, const OdGePoint3d& corner, const OdGeVector3d& u, const OdGeVector3d& v)
{
    DrawPolyline(painter, {corner, corner + u, corner + u + v, corner + v, corner});
}

// Serves both the drawing and the boundary test. A size of 14 gives a height of int(18.9) = 18, so
// the strokes reach 9 pixels up and down and 8 to either side.
std::vector<QLine> LetterStrokes(Axis letter, const OdGePoint3d& center, int size)
{
    const double halfHeight = int(size * kLetterHeightFactor) * 0.5;
    const double halfWidth = halfHeight - 1;
    // Steps of -1, 0 and 1 from the centre; -1 is left or up.
    const auto at = [&](int right, int down) {
        return ToPixel(center + OdGeVector3d(right * halfWidth, down * halfHeight, 0));
    };
    if (letter == kX)
        return {{at(-1, -1), at(1, 1)}, {at(-1, 1), at(1, -1)}};
    if (letter == kY)
        return {{at(0, 0), at(1, -1)}, {at(0, 0), at(-1, -1)}, {at(0, 0), at(0, 1)}};
    return {{at(-1, -1), at(1, -1)}, {at(1, -1), at(-1, 1)}, {at(-1, 1), at(1, 1)}};
}

void DrawStrokes(QPainter& painter, const std::vector<QLine>& strokes)
{
    for (const QLine& stroke : strokes)
        wzDrawStroke(painter, stroke.p1(), stroke.p2());
}

/// Turns world directions into those of the screen, where y points down.
OdGeMatrix3d ToScreenDirections(const CWzView& view)
{
    return OdGeMatrix3d::scaling(OdGeScale3d(1, -1, 1)) * view.viewingMatrix();
}

// Such an axis points straight at the viewer or straight away and has no length on the screen.
bool IsSeenEndOn(const OdGeVector3d& screenAxis)
{
    return screenAxis.isParallelTo(OdGeVector3d::kZAxis);
}

// The origin counts too: a system with the world's directions but a shifted origin is not the
// world system.
bool IsWorldSystem(const OdGePoint3d& origin, const OdGeVector3d& x, const OdGeVector3d& y, const OdGeVector3d& z)
{
    return OdGeMatrix3d().setCoordSystem(origin, x, y, z) == OdGeMatrix3d::kIdentity;
}
} // namespace

// Percent of the smaller side, with the fraction dropped.
int CWzTripod::GetAxisSize(const CWzTrackerContext& context, double percent)
{
    OdGsDCPoint a;
    OdGsDCPoint b;
    context.GetWzView()->screenRect(a, b);
    return int(std::min(std::abs(a.x - b.x), std::abs(a.y - b.y)) * percent / 100);
}

int CWzTripod::GetBoxSize(const CWzTrackerContext& context)
{
    return int(GetAxisSize(context, kAxisPercent) * kBoxShareOfAxis);
}

// Up is subtracted because y grows downwards: an offset of 75 from (0, 600) gives (75, 525).
OdGePoint3d CWzTripod::GetLowerLeftPoint(const CWzTrackerContext& context, int offset)
{
    OdGsDCPoint lowerLeft;
    OdGsDCPoint upperRight;
    context.GetWzView()->screenRect(lowerLeft, upperRight);
    return OdGePoint3d(lowerLeft.x + offset, lowerLeft.y - offset, 0);
}

void CWzTripod::GetUCS(const CWzTrackerContext& context, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis)
{
    OdAbstractViewPEPtr(context.GetWzView())->getUcs(context.GetWzView(), origin, xAxis, yAxis);
}

bool CWzTripod::IsTripodInUCSOrigin(const CWzTrackerContext& context)
{
    const OdDbObjectPtr viewport = context.GetWzView()->viewportObjectId().openObject();
    // A viewport that cannot be opened answers false, which sends the icon to the corner.
    return viewport && OdDbAbstractViewportDataPtr(viewport)->isUcsIconAtOrigin(viewport);
}

bool CWzTripod::isTripodOutOfBoundary(const CWzTrackerContext& context, const OdGePoint3d& corner,
                                      const QPainterPath& outline, const Axes& axes)
{
    const int box = GetBoxSize(context);
    // Where drawModelTripod centres the letters at scale 1: one box beyond the arrow tip, 96 + 14
    // = 110 pixels out. The letters lie outermost, so they are tested in place of the arrows.
    const int reach = GetAxisSize(context, kAxisPercent) + box;
    for (const Axis axis : {kX, kY, kZ})
    {
        for (const QLine& stroke : LetterStrokes(axis, corner + axes[axis] * reach, box))
        {
            if (!outline.contains(QPointF(stroke.p1())) || !outline.contains(QPointF(stroke.p2())))
                return true;
        }
    }
    return false;
}

// Tries the origin, then the corner at the first offset, then settles for the larger one. The flag
// in the result tells whether the origin was taken.
CWzTripod::Placement CWzTripod::Place(const CWzTrackerContext& context, const OdGePoint3d& origin, const Axes& axes,
                                      bool checkBoundary)
{
    const QPainterPath& outline = context.GetWzView()->GetViewportInternalRegion();
    // Without the check any point fits and the axes are not read, so the caller may pass empty
    // ones.
    const auto fitsAt = [&](const OdGePoint3d& point) {
        return !checkBoundary || !isTripodOutOfBoundary(context, point, outline, axes);
    };

    const OdGePoint3d onScreen = context.GetWzView()->worldToDeviceMatrix() * origin;
    if (IsTripodInUCSOrigin(context) && outline.contains(QPointF(onScreen.x, onScreen.y)) && fitsAt(onScreen))
        return {onScreen, true};
    const OdGePoint3d corner = GetLowerLeftPoint(context, kCornerOffset);
    return {fitsAt(corner) ? corner : GetLowerLeftPoint(context, kFallbackCornerOffset), false};
}

void CWzTripod::DrawXLetter(QPainter& painter, const OdGePoint3d& center, int size)
{
    DrawStrokes(painter, LetterStrokes(kX, center, size));
}

void CWzTripod::DrawYLetter(QPainter& painter, const OdGePoint3d& center, int size)
{
    DrawStrokes(painter, LetterStrokes(kY, center, size));
}

void CWzTripod::DrawZLetter(QPainter& painter, const OdGePoint3d& center, int size)
{
    DrawStrokes(painter, LetterStrokes(kZ, center, size));
}

void CWzTripod::DrawArrow(QPainter& painter, const OdGePoint3d& tip, const OdGeVector3d& direction, int size)
{
    // Both wings start at the tip and point backwards, 30 degrees to either side of the shaft.
    // Their length follows the direction's, so a foreshortened axis gets a smaller head.
    const auto wing = [&](double angle) { return tip + (-direction).rotateBy(angle, OdGeVector3d::kZAxis) * size; };
    DrawPolyline(painter, {wing(kArrowWingAngle), tip, wing(-kArrowWingAngle)});
}

void CWzTripod::drawModelTripod(CWzTrackerContext* context, const CWzHitTestInfo*, const OdGeVector3d& xAxis,
                                const OdGeVector3d& yAxis, const OdGeVector3d& zAxis, const OdGePoint3d& origin,
                                const QColor& xColor, const QColor& yColor, const QColor& zColor,
                                const QColor& markColor, double penWidth, bool checkBoundary, double scale) const
{
    if (!context || !context->GetPainter())
        return;
    QPainter& painter = *context->GetPainter();
    const std::array pens{QPen(xColor, penWidth), QPen(yColor, penWidth), QPen(zColor, penWidth)};

    const OdGeMatrix3d toScreen = ToScreenDirections(*context->GetWzView());
    Axes axes{toScreen * xAxis, toScreen * yAxis, toScreen * zAxis};
    // One common factor for the three axes removes the view's scale but keeps their proportions:
    // lengths of 2, 2 and 2 all become 1.
    const double meanLength = std::sqrt((axes[kX].lengthSqrd() + axes[kY].lengthSqrd() + axes[kZ].lengthSqrd()) / 3);
    // Refuses zero, infinity and NaN, with which the division below would yield useless axes.
    if (!std::isnormal(meanLength))
        return;
    for (OdGeVector3d& axis : axes)
        axis /= meanLength;

    const int box = int(GetBoxSize(*context) * scale);
    const int length = int(GetAxisSize(*context, kAxisPercent) * scale);
    // Comes after the scaling, because the boundary test multiplies the axes by pixel lengths.
    const auto [center, isAtOrigin] = Place(*context, origin, axes, checkBoundary);
    const bool isWorld = IsWorldSystem(origin, xAxis, yAxis, zAxis);

    constexpr std::array drawLetter{&CWzTripod::DrawXLetter, &CWzTripod::DrawYLetter, &CWzTripod::DrawZLetter};
    for (const Axis axis : {kX, kY, kZ})
    {
        // Letter and arrow head would fall on the centre and cover the rest.
        if (IsSeenEndOn(axes[axis]))
            continue;
        painter.setPen(pens[axis]);
        drawLetter[axis](painter, center + axes[axis] * (length + box), box);
        DrawArrow(painter, center + axes[axis] * length, axes[axis], box);
    }

    const OdGeVector3d halfX = axes[kX] * (0.5 * box);
    const OdGeVector3d halfY = axes[kY] * (0.5 * box);
    if (const CWzView* activeView = context->GetWzDocument()->GetActiveWzView())
    {
        // In the corner, the X and Y lines of the world system begin half a box out, at the edge
        // of the square drawn below, so its inside stays free. At the origin they begin at the
        // centre, where the cross is.
        const bool leavesSquareEmpty = isWorld && !isAtOrigin;
        const bool isZAway = LooksAtTheSameSide(activeView->target() - activeView->position(), axes[kZ]);
        const std::array starts{leavesSquareEmpty ? center + halfX : center,
                                leavesSquareEmpty ? center + halfY : center, center};
        for (const Axis axis : {kX, kY, kZ})
        {
            // The dotted pen keeps the colour of Z but is one pixel wide, whatever penWidth says.
            painter.setPen(axis == kZ && isZAway ? QPen(zColor, 1, Qt::DotLine) : pens[axis]);
            DrawPolyline(painter, {starts[axis], center + axes[axis] * length});
        }
    }

    painter.setPen(markColor);
    // The two marks are independent: the square stands for the world system and the cross for an
    // icon at its origin, and both can appear together.
    if (isWorld)
        DrawParallelogram(painter, center - halfX - halfY, halfY * 2, halfX * 2);
    if (isAtOrigin)
    {
        DrawPolyline(painter, {center - halfX, center + halfX});
        DrawPolyline(painter, {center - halfY, center + halfY});
    }
}

void CWzTripod::drawPaperTripod(CWzTrackerContext* context, const CWzHitTestInfo*, const QColor&, const QColor&,
                                const QColor&, const QColor& color, double) const
{
    if (!context || !context->GetPainter())
        return;
    QPainter& painter = *context->GetPainter();
    painter.setPen(color);

    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    GetUCS(*context, origin, xAxis, yAxis);
    OdGeMatrix3d toScreen = ToScreenDirections(*context->GetWzView());
    toScreen(2, 2) = 1;
    const OdGeVector3d x = toScreen * xAxis;
    const OdGeVector3d y = toScreen * yAxis;

    const int box = GetBoxSize(*context);
    const int length = GetAxisSize(*context, kAxisPercent);
    // The empty axes are allowed because the boundary check is off.
    const OdGePoint3d corner = Place(*context, origin, {}, false).point;
    // A triangle with a short side along X and a long one along Y: 48 and 96 pixels for a length
    // of 96.
    DrawPolyline(painter, {corner, corner + x * (0.5 * length), corner + y * length, corner});
    // With a box of 14, X is centred 28 pixels along and 7 up, and Y 7 along and 42 up. Both lie
    // inside the triangle when the axes have unit length on the screen.
    if (!IsSeenEndOn(x))
        DrawXLetter(painter, corner + (x * 2 + y * 0.5) * box, box);
    if (!IsSeenEndOn(y))
        DrawYLetter(painter, corner + (x * 0.5 + y * 3) * box, box);
    // GetUCS yields only X and Y, so Z is derived from them for the comparison.
    if (IsWorldSystem(origin, xAxis, yAxis, xAxis.crossProduct(yAxis)))
        DrawParallelogram(painter, corner, x * box, y * box);
}
