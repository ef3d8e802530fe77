#include "sdk/gi/OdGiGeometrySimplifier.h"

#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/ge/OdGeNurbCurve3d.h"
#include "sdk/gi/OdGiTraitsOverride.h"
#include "sdk/gi/OdGiViewportDraw.h"
#include "sdk/gi/conveyor/OdGiPrimitives.h"

namespace
{
constexpr double kDeviationWithoutContext = 0.5;
/// How many fields the drawing area reaches beyond the view on each side, in the plane of the picture.
constexpr double kMargin = 1.0;
/// In perspective, nothing nearer to the eye than this share of the focal length is in the drawing area.
constexpr double kNearestW = 1e-3;
/// A line that runs off into the distance ends where its picture is this share of the drawing area from its
/// vanishing point, still far below a pixel. The share also bounds how many times the w of the far end exceeds that of
/// a near end in the drawing area: a GL driver clips in single precision, and a far end whose w is a million times
/// larger turns the line visibly away from its vanishing point.
constexpr double kVanishingShare = 1e-5;
/// A line whose picture is this near a point, as a share of the line's own measures in the picture, is seen end on.
constexpr double kEndOnShare = 1e-9;

/// w and the picture's x and y, in homogeneous coordinates along a line: `at + along * t`.
struct HomogeneousLine
{
    HomogeneousLine(const OdGeMatrix3d& perspective, const OdGePoint3d& base, const OdGeVector3d& direction)
    {
        for (int row = 0; row < 2; ++row)
            picture[row] = {rowTimes(perspective, row, base, 1.0), rowTimes(perspective, row, direction, 0.0)};
        w = {rowTimes(perspective, 3, base, 1.0), rowTimes(perspective, 3, direction, 0.0)};
    }

    static double rowTimes(const OdGeMatrix3d& matrix, int row, const auto& value, double weight)
    {
        return matrix(row, 0) * value.x + matrix(row, 1) * value.y + matrix(row, 2) * value.z + matrix(row, 3) * weight;
    }

    /// The distance of the picture from the vanishing point times w, which stays the same along the line.
    double vanishingGap() const
    {
        return std::hypot(picture[0].at * w.along - picture[0].along * w.at,
                          picture[1].at * w.along - picture[1].along * w.at) /
               std::abs(w.along);
    }

    bool isSeenEndOn() const
    {
        double gap = 0.0;
        double size = 0.0;
        for (const Linear& coordinate : picture)
        {
            gap += std::abs(coordinate.at * w.along - coordinate.along * w.at);
            size += std::abs(coordinate.at * w.along) + std::abs(coordinate.along * w.at);
        }
        return gap <= kEndOnShare * size;
    }

    struct Linear
    {
        double at = 0.0;
        double along = 0.0;

        double operator()(double t) const { return at + along * t; }
    };
    std::array<Linear, 2> picture;
    Linear w;
};

/// Narrows the range of t to where `value(t)` is not negative; false when nothing is left.
bool keepNotNegative(const HomogeneousLine::Linear& value, double& from, double& to)
{
    if (value.along == 0.0)
        return value.at >= 0.0;
    const double zero = -value.at / value.along;
    if (value.along > 0.0)
        from = std::max(from, zero);
    else
        to = std::min(to, zero);
    return from <= to;
}

HomogeneousLine::Linear operator-(const HomogeneousLine::Linear& a, const HomogeneousLine::Linear& b)
{
    return {a.at - b.at, a.along - b.along};
}

HomogeneousLine::Linear operator*(double factor, const HomogeneousLine::Linear& value)
{
    return {factor * value.at, factor * value.along};
}

/// The drawing area in perspective is a pyramid that has its apex at the eye and reaches into the distance without end.
/// A line that runs off into it is cut where its picture has all but reached its vanishing point.
bool cutToPicture(const HomogeneousLine& line, const OdGePoint2d& min, const OdGePoint2d& max, double& from, double& to)
{
    if (!keepNotNegative(line.w - HomogeneousLine::Linear{kNearestW, 0.0}, from, to))
        return false;
    for (int axis = 0; axis < 2; ++axis)
        if (!keepNotNegative(line.picture[axis] - min[axis] * line.w, from, to) ||
            !keepNotNegative(max[axis] * line.w - line.picture[axis], from, to))
            return false;
    if (std::isfinite(to - from))
        return true;

    // Running off, w grows without end; the picture's distance from the vanishing point falls as 1 / w.
    const double farthestW = line.vanishingGap() / (kVanishingShare * (max - min).length());
    const double finiteEnd = std::isfinite(from) ? from : to;
    const double farEnd = (std::max(farthestW, line.w(finiteEnd)) - line.w.at) / line.w.along;
    (std::isfinite(from) ? to : from) = farEnd;
    return from < to;
}
} // namespace

void OdGiGeometrySimplifier::setDrawContext(OdGiConveyorContext* context)
{
    m_drawContext = context;
    if (context)
        m_renderMode = context->giRenderMode();
}

void OdGiGeometrySimplifier::setDeviation(const OdGiDeviation* deviation)
{
    m_deviation = deviation;
}

void OdGiGeometrySimplifier::setDeviation(const OdGeDoubleArray& deviations)
{
    m_deviation = nullptr;
    m_fixedDeviations = deviations;
}

double OdGiGeometrySimplifier::deviationAt(OdGiDeviationType type, const OdGePoint3d& point) const
{
    if (m_deviation)
        return m_deviation->deviation(type, point);
    if (std::size_t(type) < m_fixedDeviations.size())
        return m_fixedDeviations[type];
    return m_drawContext ? m_drawContext->eyeDeviation().deviation(type, point) : kDeviationWithoutContext;
}

bool OdGiGeometrySimplifier::fillMode() const
{
    return !m_drawContext || m_drawContext->effectiveTraits().fillType() == kOdGiFillAlways;
}

bool OdGiGeometrySimplifier::circleArcFillMode() const
{
    if (!m_drawContext || !fillMode())
        return false;
    // From the hidden-line mode up everything is filled by default, which is meant for faces and not for curves.
    return m_renderMode < OdDb::kHiddenLine ||
           (m_drawContext->effectiveTraits().drawFlags() & OdGiSubEntityTraits::kDrawPolygonFill);
}

bool OdGiGeometrySimplifier::getDrawingArea(OdGePoint2d& min, OdGePoint2d& max) const
{
    const OdGiViewport* viewport = m_drawContext ? m_drawContext->giViewport() : nullptr;
    if (!viewport)
        return false;
    viewport->getViewportDcCorners(min, max);
    const OdGeVector2d margin = (max - min) * kMargin;
    min -= margin;
    max += margin;
    return true;
}

std::optional<OdGeMatrix3d> OdGiGeometrySimplifier::perspective() const
{
    const OdGiViewport* viewport = m_drawContext ? m_drawContext->giViewport() : nullptr;
    if (!viewport || !viewport->isPerspective())
        return std::nullopt;
    return viewport->getPerspectiveMatrix();
}

bool OdGiGeometrySimplifier::isSeenEndOn(const OdGePoint3d& base, const OdGeVector3d& direction) const
{
    const std::optional<OdGeMatrix3d> toPicture = perspective();
    return toPicture ? HomogeneousLine(*toPicture, base, direction).isSeenEndOn()
                     : direction.convert2d().isZeroLength();
}

OdGeVector3d OdGiGeometrySimplifier::seenEndOnDirection(const OdGeVector3d& direction) const
{
    if (perspective())
        return direction;
    return {0.0, 0.0, direction.z < 0.0 ? -1.0 : 1.0};
}

bool OdGiGeometrySimplifier::cutToDrawingArea(const OdGePoint3d& base, const OdGeVector3d& direction, double& from,
                                              double& to) const
{
    OdGePoint2d min;
    OdGePoint2d max;
    if (!getDrawingArea(min, max))
        return std::isfinite(to - from);
    if (const std::optional<OdGeMatrix3d> toPicture = perspective())
        return cutToPicture(HomogeneousLine(*toPicture, base, direction), min, max, from, to);
    for (unsigned axis = 0; axis < 2; ++axis)
    {
        if (direction[axis] == 0.0)
        {
            if (base[axis] < min[axis] || base[axis] > max[axis])
                return false;
            continue;
        }
        const double atMin = (min[axis] - base[axis]) / direction[axis];
        const double atMax = (max[axis] - base[axis]) / direction[axis];
        from = std::max(from, std::min(atMin, atMax));
        to = std::min(to, std::max(atMin, atMax));
    }
    return from < to && std::isfinite(to - from);
}

void OdGiGeometrySimplifier::polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d*,
                                          const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker)
{
    if (count < 1)
        return;
    const auto draw = [&](OdInt32 n, const OdGePoint3d* first) {
        extrusion ? extrude(n, first, *extrusion) : polylineOut(n, first);
    };
    if (baseSubEntMarker <= 0)
        return draw(count, points);

    OdGiTraitsOverride traits(m_drawContext);
    for (OdInt32 i = 0; i < std::max(count - 1, 1); ++i)
    {
        traits.setMarker(baseSubEntMarker + i);
        draw(std::min(count, 2), points + i);
    }
}

void OdGiGeometrySimplifier::extrude(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d& extrusion)
{
    OdGePoint3dArray vertices(points, points + count);
    for (OdInt32 i = 0; i < count; ++i)
        vertices.push_back(points[i] + extrusion);
    if (count == 1 || extrusion.isZeroLength())
        polylineOut(count == 1 ? 2 : count, vertices.data());
    else
        meshProc(2, count, vertices.data());
}

void OdGiGeometrySimplifier::outline(OdInt32 count, const OdGePoint3d* points)
{
    OdGePoint3dArray closed(points, points + count);
    if (points[0] != points[count - 1])
        closed.push_back(points[0]);
    polylineOut(OdInt32(closed.size()), closed.data());
}

void OdGiGeometrySimplifier::polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                         const OdGeVector3d* extrusion)
{
    if (count < 3)
        return polylineProc(count, points, normal, extrusion);
    if (!extrusion)
    {
        if (fillMode())
            polygonOut(count, points, normal);
        else
            outline(count, points);
        return;
    }

    OdGePoint3dArray loop(points, points + count);
    loop.push_back(points[0]);
    extrude(count + 1, loop.data(), *extrusion);
    if (!fillMode())
        return;
    polygonProc(count, points, normal);
    for (OdGePoint3d& point : loop)
        point += *extrusion;
    polygonProc(count, loop.data(), normal);
}

void OdGiGeometrySimplifier::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    infiniteLine(first, second, -OdGeInterval::kUnbounded);
}

void OdGiGeometrySimplifier::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    infiniteLine(base, through, 0.0);
}

void OdGiGeometrySimplifier::infiniteLine(const OdGePoint3d& base, const OdGePoint3d& through, double from)
{
    const OdGeVector3d direction = (through - base).normal();
    double to = OdGeInterval::kUnbounded;
    if (isSeenEndOn(base, direction))
    {
        if (const std::optional<OdGePoint3d> dot = seenEndOnAt(base, direction, from, to))
            polylineProc(1, &*dot);
    }
    else if (cutToDrawingArea(base, direction, from, to))
    {
        const OdGePoint3d ends[] = {base + direction * from, base + direction * to};
        polylineProc(2, ends);
    }
}

std::optional<OdGePoint3d> OdGiGeometrySimplifier::seenEndOnAt(const OdGePoint3d& base, const OdGeVector3d& direction,
                                                               double from, double to) const
{
    const std::optional<OdGeMatrix3d> toPicture = perspective();
    if (!toPicture)
        return base;
    // The part in front of the eye shows as one point; where the line crosses the target's plane, if it can.
    const HomogeneousLine line(*toPicture, base, direction);
    if (!keepNotNegative(line.w - HomogeneousLine::Linear{kNearestW, 0.0}, from, to))
        return std::nullopt;
    double t = std::clamp(0.0, from, to);
    if (line.w.along != 0.0)
        t = std::clamp((1.0 - line.w.at) / line.w.along, from, to);
    return base + direction * t;
}

void OdGiGeometrySimplifier::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                        const OdGeVector3d* extrusion)
{
    odgiSendCircle(*this, {first, second, third}, extrusion);
}

void OdGiGeometrySimplifier::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                        const OdGeVector3d* extrusion)
{
    tessellateArc(OdGiConic::circle(center, radius, normal), nullptr, kOdGiArcChord, extrusion);
}

void OdGiGeometrySimplifier::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                             OdGiArcType arcType, const OdGeVector3d* extrusion)
{
    odgiSendArc(*this, {start, point, end}, arcType, extrusion);
}

void OdGiGeometrySimplifier::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                             const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                                             const OdGeVector3d* extrusion)
{
    tessellateArc(OdGiConic::arc(center, radius, normal, startVector, sweepAngle), nullptr, arcType, extrusion);
}

void OdGiGeometrySimplifier::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType arcType,
                                          const OdGeVector3d* extrusion)
{
    tessellateArc(OdGiConic::from(arc), endPoints, arcType, extrusion);
}

bool OdGiGeometrySimplifier::ellipArcProc(const OdGeEllipArc3d&, double)
{
    return false;
}

void OdGiGeometrySimplifier::tessellateArc(const OdGiConic& conic, const OdGePoint3d* endPoints, OdGiArcType arcType,
                                           const OdGeVector3d* extrusion)
{
    OdGePoint3dArray& points = m_curvePoints;
    conic.sample(deviationAt(kOdGiMaxDevForCircle, conic.center), points);
    if (points.empty())
        return;
    if (endPoints)
    {
        points.front() = endPoints[0];
        points.back() = endPoints[1];
    }
    if (arcType != kOdGiArcSimple && points.front() != points.back())
    {
        if (arcType == kOdGiArcSector)
            points.push_back(conic.center);
        points.push_back(OdGePoint3d(points.front()));
    }

    const OdGeVector3d normal = conic.normal();
    const auto count = OdInt32(points.size());
    if (arcType != kOdGiArcSimple && count > 1 && circleArcFillMode())
        polygonProc(count - 1, points.data(), &normal, extrusion);
    else
        polylineProc(count, points.data(), &normal, extrusion);
}

void OdGiGeometrySimplifier::nurbsProc(const OdGeNurbCurve3d& curve)
{
    if (!curve.isValid())
        return;
    m_curvePoints.clear();
    curve.appendSamplePoints(nullptr, deviationAt(kOdGiMaxDevForCurve, curve.controlPointAt(0)), m_curvePoints);
    polylineProc(OdInt32(m_curvePoints.size()), m_curvePoints.data());
}

void OdGiGeometrySimplifier::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                             const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                             OdUInt32 numBoundPts, bool, double, double, double)
{
    if (!image)
        return;
    const OdGiImagePlacement placement(origin, u, v, *image, uvBoundary, numBoundPts);
    outline(OdInt32(placement.outline().size()), placement.outline().data());
}

void OdGiGeometrySimplifier::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                          const OdGiMetafile*, bool, bool)
{
    const OdGePoint3d corners[] = {origin, origin + u, origin + u + v, origin + v};
    outline(OdInt32(std::size(corners)), corners);
}

void OdGiGeometrySimplifier::polylineOut(OdInt32, const OdGePoint3d*) {}
