// Points, lines, fills and arcs.

#include "painter/WzGDIContext.h"
#include "painter/WzGradients.h"
#include "painter/WzPainterHelpers.h"
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/gi/conveyor/OdGiPrimitives.h"

#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <numeric>
#include <span>

namespace
{
using Points = std::span<const QPointF>;

constexpr double kPixel = 1.0;
constexpr double kCoincident = 1e-12;
/// Qt draws arcs as Bézier curves; one whose ends stray further than this is tessellated instead.
constexpr double kArcEndTolerance = 2.0;
/// Up to this many corners, all pairs are compared.
constexpr std::size_t kSmallPolygon = 32;
/// A solid or a trace, which may cross itself as a bow tie whose halves cancel in its signed area. A band as narrow as
/// that has straight sides, and is a sliver already.
constexpr std::size_t kQuadrilateral = 4;

/// Qt paints a point in the pixel nearest to it, but a line in the pixel that holds it: a dot goes to the corner of
/// its pixel, so that it lands where a line through it would.
QPointF DotAt(const QPainter& painter, const QPointF& point)
{
    const QTransform& toDevice = painter.deviceTransform();
    bool invertible = false;
    const QTransform toLogical = toDevice.inverted(&invertible);
    const QPointF onDevice = toDevice.map(point);
    return invertible ? toLogical.map(QPointF(std::floor(onDevice.x()), std::floor(onDevice.y()))) : point;
}

/// Raster painting makes a point of a pen without caps a square, where a printer's page would keep nothing of it: a
/// dot takes square caps on every device.
void DrawDot(QPainter& painter, const QPointF& point)
{
    const QPointF dot = DotAt(painter, point);
    if (painter.pen().capStyle() != Qt::FlatCap)
        return painter.drawPoint(dot);
    const QPen pen = painter.pen();
    QPen square = pen;
    square.setCapStyle(Qt::SquareCap);
    painter.setPen(square);
    painter.drawPoint(dot);
    painter.setPen(pen);
}

double LengthSquared(const QPointF& vector)
{
    return QPointF::dotProduct(vector, vector);
}

const QPointF& FarthestFrom(const QPointF& origin, Points points)
{
    return *std::ranges::max_element(points, {}, [&](const QPointF& point) { return LengthSquared(point - origin); });
}

/// Of a large polygon only nearly the longest, which is the same for the thin ones that it matters for.
QLineF LongestChord(Points points)
{
    if (points.size() > kSmallPolygon)
    {
        const QPointF& end = FarthestFrom(points.front(), points);
        return {end, FarthestFrom(end, points)};
    }
    QLineF chord(points.front(), points.front());
    double longest = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (const QPointF& other : points.subspan(i + 1))
            if (const double length = LengthSquared(other - points[i]); length > longest)
            {
                longest = length;
                chord = {points[i], other};
            }
    return chord;
}

bool IsOffChord(const QPointF& point, const QLineF& chord)
{
    const QPointF along = chord.p2() - chord.p1();
    const double nearest = std::clamp(QPointF::dotProduct(point - chord.p1(), along) / LengthSquared(along), 0.0, 1.0);
    return LengthSquared(point - chord.pointAt(nearest)) >= kPixel * kPixel;
}

void DrawHairline(QPainter& painter, const QPointF& start, Points points)
{
    QPen pen = painter.pen();
    pen.setWidth(0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);

    QPainterPath path(start);
    for (const QPointF& point : points)
        path.lineTo(point);
    if (points.size() > 2)
        path.lineTo(points.front());
    painter.drawPath(path);
}

/// Its area shared out along half its outline: the width of a band, whether straight or bent.
double MeanWidth(Points corners)
{
    double doubledArea = 0.0;
    double perimeter = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        const QPointF& from = corners[i];
        const QPointF& to = corners[(i + 1) % corners.size()];
        doubledArea += from.x() * to.y() - to.x() * from.y();
        perimeter += std::hypot(to.x() - from.x(), to.y() - from.y());
    }
    return perimeter > 0.0 ? std::abs(doubledArea) / perimeter : 0.0;
}

/// A curved band narrower than a pixel, as a polyline's wide arc may be, holds too few pixels' centres for a fill to
/// show it unbroken.
bool IsBentBandNarrowerThanAPixel(Points corners)
{
    return corners.size() > kQuadrilateral && MeanWidth(corners) < kPixel;
}

bool IsNear(const QPointF& a, const QPointF& b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

/// Rounds as `QPointF::toPoint` does, without its conversion to int, which a far-off point would overflow.
bool IsInSamePixel(const QPointF& a, const QPointF& b)
{
    const auto pixel = [](double coordinate) { return std::floor(coordinate + 0.5); };
    return pixel(a.x()) == pixel(b.x()) && pixel(a.y()) == pixel(b.y());
}

/// Qt may draw nothing at all for such a line, which would cost a small number its decimal point.
bool FitsInAPixel(Points line)
{
    if (line.size() == 2)
        return IsInSamePixel(line[0], line[1]);
    return std::ranges::all_of(line, [&](const QPointF& point) { return IsNear(point, line[0], kPixel); });
}

/// About the origin and along the axes, with y turned over as Qt's angles want it.
QPainterPath ArcPath(const OdGeEllipArc3d& arc)
{
    const QRectF box(-arc.majorRadius(), -arc.minorRadius(), 2 * arc.majorRadius(), 2 * arc.minorRadius());
    const double start = qRadiansToDegrees(OdGe::normalizedAngle(arc.startAng()));
    QPainterPath path;
    path.arcMoveTo(box, start);
    path.arcTo(box, start, qRadiansToDegrees(arc.endAng() - arc.startAng()));
    return path;
}

bool MeetsEnds(const QPainterPath& path, const QTransform& placement, const OdGeEllipArc3d& arc,
               const QTransform& toDevice)
{
    const auto meets = [&](const QPointF& drawn, const OdGePoint3d& wanted) {
        return IsNear((placement * toDevice).map(drawn), toDevice.map(wzToQPoint(wanted)), kArcEndTolerance);
    };
    return meets(path.elementAt(0), arc.startPoint()) && meets(path.currentPosition(), arc.endPoint());
}
} // namespace

QPointF* CWzGDIContext::ToPainterPoints(OdInt32 count, const OdGePoint3d* points)
{
    if (const std::size_t needed = std::size_t(count) + 1; m_points.size() < needed)
        m_points.resize(2 * needed);
    std::transform(points, points + count, m_points.begin(), wzToDevicePoint);
    return m_points.data();
}

void CWzGDIContext::DrawPoint(const OdGePoint3d& point, std::uint32_t color, bool inOutputSpace)
{
    if (GetViewDrawInfo()->IsDrawSkipped() || !GetWzGsTraitsCalculator().IsVisible())
        return;
    if (CWzNodeStatus* status = GetActiveNodeStatus())
        status->SetDrawn(color);
    const OdGePoint3d output = inOutputSpace ? point : GetWzGsMatrixCalculator().GetModelToOutputMatrix() * point;
    polylineOut(1, &output);
}

void CWzGDIContext::DrawRunningDashes(const QPointF* points, int count)
{
    const QPen given = m_painter->pen();
    if (given.style() != Qt::CustomDashLine || !m_runsDashesOn)
    {
        m_dashRun.reset();
        return m_painter->drawPolyline(points, count);
    }
    if (!m_dashRun || m_dashRun->pen != given || !IsNear(m_dashRun->end, points[0], kCoincident))
        m_dashRun = DashRun{given, points[0], 0.0};

    // Qt measures the pattern and its offset in widths of the pen, a hairline's as one pixel.
    const double unit = std::max(given.widthF(), 1.0);
    if (m_dashRun->pixels > 0.0)
    {
        QPen pen = given;
        pen.setDashOffset(m_dashRun->pixels / unit);
        m_painter->setPen(pen);
        m_painter->drawPolyline(points, count);
        m_painter->setPen(given);
    }
    else
    {
        m_painter->drawPolyline(points, count);
    }
    const QVector<qreal> pattern = given.dashPattern();
    const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0) * unit;
    for (int i = 1; i < count; ++i)
        m_dashRun->pixels += QLineF(points[i - 1], points[i]).length();
    if (period > 0.0)
        m_dashRun->pixels = std::fmod(m_dashRun->pixels, period);
    m_dashRun->end = points[count - 1];
}

void CWzGDIContext::polylineOut(OdInt32 count, const OdGePoint3d* points)
{
    if (!m_painter || count < 1)
        return;
    SaveVisiblePoint();

    const QPointF* line = ToPainterPoints(count, points);
    // A point that is not a number, or infinitely far, has no pixel: such a line is not drawn at all.
    if (!std::all_of(line, line + count,
                     [](const QPointF& point) { return std::isfinite(point.x()) && std::isfinite(point.y()); }))
        return;
    if (!FitsInAPixel({line, std::size_t(count)}))
        m_highlightDashes ? DrawAnchoredHighlightDashes(line, count) : DrawRunningDashes(line, count);
    else if (!m_disableSmallObjectsAsPoints)
        DrawDot(*m_painter, line[0]);
    else if (count > 2 || (count == 2 && !IsNear(line[0], line[1], kCoincident)))
        m_painter->drawPolyline(line, count);
}

void CWzGDIContext::DrawPolygon(QPainter* painter, const QRectF&, const QPointF* points, int count, bool)
{
    if (count < 1)
        return;
    const Points corners(points, std::size_t(count));
    const QLineF chord = LongestChord(corners);
    // Only the pen changes, and putting it back costs far less than saving the painter.
    const QPen pen = painter->pen();
    if (chord.length() < kPixel)
    {
        DrawHairline(*painter, corners.front() - QPointF(kPixel, kPixel) / 2, corners);
        DrawDot(*painter, corners.front()); // so short a path may miss every pixel's centre
    }
    else if (std::ranges::any_of(corners, [&](const QPointF& corner) { return IsOffChord(corner, chord); }))
    {
        painter->setPen(Qt::NoPen);
        painter->drawPolygon(points, count, Qt::OddEvenFill);
    }
    else
    {
        DrawHairline(*painter, corners.front(), corners);
    }
    painter->setPen(pen);
}

void CWzGDIContext::polygonOut(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d*)
{
    SaveVisiblePoint();
    QPointF* corners = ToPainterPoints(count, points);
    if (fillMode())
    {
        m_hasHighlightedFill |= m_highlightDashes;
        const Points outline(corners, std::size_t(std::max(count, 0)));
        if (!IsBentBandNarrowerThanAPixel(outline))
            return DrawPolygon(m_painter, {}, corners, count, true);
        const QPen pen = m_painter->pen();
        DrawHairline(*m_painter, outline.front(), outline);
        m_painter->setPen(pen);
        return;
    }
    corners[count] = corners[0];
    m_highlightDashes ? DrawAnchoredHighlightDashes(corners, count + 1) : m_painter->drawPolyline(corners, count + 1);
}

void CWzGDIContext::shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal)
{
    if (wzHasVertexColors(vertexData()))
        return OdGiGeometrySimplifier::shellFaceOut(faceListSize, faceList, normal);

    SaveVisiblePoint();
    m_hasHighlightedFill |= m_highlightDashes;
    const OdInt32 count = faceList[0];
    if (count + 1 < faceListSize)
        return FillFaceWithHoles(faceListSize, faceList);
    m_points.resize(std::max(m_points.size(), std::size_t(count)));
    std::transform(faceList + 1, faceList + 1 + count, m_points.begin(),
                   [this](OdInt32 index) { return wzToDevicePoint(vertexDataList()[index]); });
    DrawPolygon(m_painter, {}, m_points.data(), count, true);
}

/// Holes lie inside their face, so the odd-even rule leaves them open without a costly subtraction of paths.
/// Filled without an outline, as a face without holes is: a glyph with a hole would otherwise be bolder than one
/// without, and a face bigger than it is.
void CWzGDIContext::FillFaceWithHoles(OdInt32 faceListSize, const OdInt32* faceList)
{
    QPainterPath face;
    odgiForEachLoop(faceListSize, faceList, [&](std::span<const OdInt32> loop, bool) {
        QPolygonF polygon;
        for (const OdInt32 index : loop)
            polygon.append(wzToDevicePoint(vertexDataList()[index]));
        face.addPolygon(polygon);
        face.closeSubpath();
    });
    m_painter->fillPath(face, m_painter->brush());
}

void CWzGDIContext::triangleOut(const OdInt32* vertexIndices, const OdGeVector3d*)
{
    SaveVisiblePoint();
    m_hasHighlightedFill |= m_highlightDashes;
    wzPaintTriangle(*m_painter, *this, vertexIndices);
}

/// The clippers before this stage have cut every infinite line to a segment, unless it is seen end on; a perspective
/// has already made one seen end on a point. The depth of the line is flattened away by now, so its two points fall
/// within a pixel, and whichever way it points it shows there as a dot.
void CWzGDIContext::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    if ((through - base).convert2d().length() < kPixel)
        polylineProc(1, &base, nullptr, nullptr, kNoMarker);
}

void CWzGDIContext::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                                 const OdGeVector3d* extrusion)
{
    if (!EllipArcProcBase(arc, endPoints, type, extrusion, nullptr))
        OdGiGeometrySimplifier::ellipArcProc(arc, endPoints, type, extrusion);
}

bool CWzGDIContext::ellipArcProc(const OdGeEllipArc3d& arc, double width)
{
    return EllipArcProcBase(arc, nullptr, kOdGiArcSimple, nullptr, &width);
}

bool CWzGDIContext::EllipArcProcBase(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                                     const OdGeVector3d* extrusion, const double* width)
{
    const OdGeVector2d major = arc.majorAxis().convert2d();
    const OdGeVector2d minor = arc.minorAxis().convert2d();
    if (!m_painter || (endPoints && endPoints[0] != endPoints[1]) || !major.isPerpendicularTo(minor) ||
        (extrusion && !extrusion->isZeroLength()))
        return false;

    SaveVisiblePoint();
    const CWzPainterStateSaver saver(*m_painter);
    if (type == kOdGiArcSimple || !circleArcFillMode())
        m_painter->setBrush(Qt::NoBrush);
    if (width)
    {
        QPen pen = m_painter->pen();
        pen.setWidthF(std::ceil(*width));
        pen.setCapStyle(Qt::FlatCap);
        m_painter->setPen(pen);
    }

    const double diameter = 2 * std::max(arc.majorRadius(), arc.minorRadius());
    if (m_painter->pen().widthF() <= kPixel && diameter < kPixel && !m_disableSmallObjectsAsPoints)
    {
        DrawDot(*m_painter, wzToQPoint(arc.center()));
        return true;
    }

    const QTransform placement(major.x, major.y, -minor.x, -minor.y, arc.center().x, arc.center().y);
    QPainterPath path = ArcPath(arc);
    if (!placement.isInvertible() || path.isEmpty() ||
        (!arc.isClosed() && !MeetsEnds(path, placement, arc, m_painter->transform())))
        return false;
    if (type == kOdGiArcSector)
        path.lineTo(0, 0);
    if (type != kOdGiArcSimple)
        path.closeSubpath();
    m_painter->setTransform(placement, true);
    m_painter->drawPath(path);
    return true;
}
