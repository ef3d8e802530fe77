// Building the tracking curves of the acquired points.
#include "input/manager/WzInputPointManagerImpl.h"
#include "input/otrack/WzOtrackCalculator.h"
#include "input/otrack/WzOtrackCurves.h"
#include "kernel/WzCurvesHelper.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzGeomUtils.h"
#include "kernel/WzUtils.h"
#include "kernel/WzView.h"
#include "sdk/db/entities/curves/OdDb2dPolyline.h"
#include "sdk/db/entities/curves/OdDb3dPolyline.h"
#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbEllipse.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/entities/curves/OdDbPolyline.h"
#include "sdk/db/entities/curves/OdDbRay.h"
#include "sdk/gs/OdAbstractViewPE.h"

#include <QStringList>

namespace
{
constexpr auto kOfAcquiredPoint = CWzOtrackCurve::kOfAcquiredPoint;

/// A tenth of a degree. A finer increment could not be told apart on the screen, and would take for ever.
constexpr double kFinestPolarStep = OdaToRadian(0.1);

/// The curve that a point was acquired on, as it lies in the world; null for any other entity.
OdDbCurvePtr CurveOf(const CWzOsnapPoint& acquired)
{
    // The last id of the path is the entity itself, and any ids before it are the objects it is
    // nested in.
    const OdDbFullSubentPath& path = acquired.GetSubentPath(true);
    if (path.objectIds().isEmpty())
        return nullptr;
    const OdDbEntityPtr entity = path.objectIds().last().openObject();
    const OdDbCurvePtr curve = OdDbCurve::cast(entity);
    // An entity with nothing around it needs no transform. A null curve also leaves here, so the
    // code below can use it.
    if (!curve || path.objectIds().size() == 1)
        return curve;

    OdDbEntityPtr placed;
    // The copy carries the transform of the whole path, so the entity in the drawing is untouched.
    // If it cannot be transformed, the callers get null and add no curves.
    return curve->getTransformedCopy(CWzGeomUtils::GetTransform(path), placed) == eOk ? OdDbCurve::cast(placed)
                                                                                      : nullptr;
}

bool IsFlatPolyline(const OdDbCurve& curve)
{
    // 3D polylines are not included: they get parallel lines, but no extensions.
    return curve.isKindOf(OdDbPolyline::desc()) || curve.isKindOf(OdDb2dPolyline::desc());
}

bool IsUsable(WzCurvesHelper::ProjectionKind kind)
{
    // A projection can report success and still give a kind that is of no use here, so callers
    // test both.
    return kind == WzCurvesHelper::kUnchanged || kind == WzCurvesHelper::kProjected;
}

// One segment next to a vertex, and the end of it that touches the vertex.
struct AdjoiningSegment
{
    unsigned index;
    // Makes GeometryOf reverse a straight segment, so that it runs away from the vertex.
    bool endsAtVertex;
};

/// The segments of a polyline that meet at a point; none unless that is a vertex.
std::vector<AdjoiningSegment> SegmentsAt(const OdDbCurve& polyline, const OdGePoint3d& point)
{
    double param = 0;
    OdGePoint3d closest;
    // A point slightly off the curve has no parameter, so the closest point on the curve is tried
    // before giving up.
    if (polyline.getParamAtPoint(point, param) != eOk &&
        (polyline.getClosestPointTo(point, closest) != eOk || polyline.getParamAtPoint(closest, param) != eOk))
        return {};
    // Vertices have whole parameters: 2.0 is the vertex between segments 1 and 2, while 1.5 is the
    // inside of a segment and yields nothing.
    if (!OdEqual(param, std::round(param)))
        return {};

    const auto vertex = unsigned(std::lround(param));
    const unsigned count = polyline.numSegments();
    const AdjoiningSegment first{0, false};
    const AdjoiningSegment last{count - 1, true};
    // With 4 segments, vertex 2 ends segment 1 and starts segment 2. Vertices 0 and 4 have no such
    // pair of neighbours by number and are handled below.
    if (vertex != 0 && vertex != count)
        return {{vertex - 1, true}, {vertex, false}};
    // In a closed polyline the first and last segments meet, so vertices 0 and 4 of 4 segments
    // both give segments 0 and 3. In an open one, each end has just its own segment.
    if (polyline.isClosed())
        return {first, last};
    return {vertex == 0 ? first : last};
}

/// A straight segment starts at the vertex. Null for one that is neither a line nor an arc.
std::unique_ptr<OdGeCurve3d> GeometryOf(const OdDbPolyline& polyline, AdjoiningSegment segment)
{
    switch (polyline.segType(segment.index))
    {
    case OdDbPolyline::kLine:
    {
        OdGeLineSeg3d line;
        polyline.getLineSegAt(segment.index, line);
        if (segment.endsAtVertex)
            line.set(line.endPoint(), line.startPoint());
        return line.clone();
    }
    case OdDbPolyline::kArc:
    {
        // Arcs are returned as they are, whichever end touches the vertex.
        OdGeCircArc3d arc;
        polyline.getArcSegAt(segment.index, arc);
        return arc.clone();
    }
    default:
        return nullptr;
    }
}
} // namespace

void CWzOtrackCalculator::CalculateCurves(double aperture, Curves& candidates)
{
    // Destroys the curves of the previous calculation, so candidate pointers from it are dangling
    // from here on. It comes before the view check, so without a view no old curves remain.
    m_curves.clear();
    if (!m_owner->GetWzDocument()->GetActiveWzView())
        return;

    const bool isPolar =
        m_owner->IsOtrackPolarCalculationEnabled() && WzSettings().osnapOptions.Has(OsnapOption::PolarTracking);
    // AddBasePointLine takes world Z as the height, which is right only while the working plane's
    // normal is exactly that axis.
    const bool wantsBasePointLines = (isPolar || Database().getORTHOMODE()) && WorkingNormal() == OdGeVector3d::kZAxis;
    for (const CWzOsnapPointImpl& acquired : m_owner->GetOtrackBasePoints())
    {
        AddCurvesOf(acquired);
        if (wantsBasePointLines)
            AddBasePointLine(acquired);
    }
    // The base point gets polar lines only under polar tracking, after the curves of all acquired
    // points. When lines coincide, those of the acquired points therefore win.
    if (const OdGePoint3d* base = m_owner->GetBasePoint(); base && isPolar)
        AddPolarLines(CWzOsnapPointImpl(CWzOsnapPoint::kBasePoint, *base));

    // Candidates are appended and the list is not cleared, so the caller should pass an empty one.
    CollectCurvesInAperture(aperture, candidates);
}

void CWzOtrackCalculator::AddCurvesOf(const CWzOsnapPoint& acquired)
{
    // The snap mode by which a point was acquired chooses its curves. Extensions and parallels
    // need only their mode to be on, perpendiculars need object tracking too. Parallel and
    // perpendicular points without a base point fall through to the polar lines, but an extension
    // point whose mode is off gets nothing.
    const CWzOsnapPoint::OsnapMode mode = acquired.GetMode();
    const bool isModeOn = CWzUtils::IsModeEnabled(m_owner->GetCurrentOSMODE(), mode);
    const bool isTracking = m_owner->IsOtrackCalculationEnabled();
    if (mode == CWzOsnapPoint::kExtension)
    {
        if (isModeOn)
            AddExtensionCurves(m_owner->GetWorkingPlane(), View().viewDir(), acquired);
    }
    else if (mode == CWzOsnapPoint::kParallel && m_owner->GetBasePoint())
    {
        if (isModeOn)
            AddParallelLines(m_owner->GetBasePoints(), acquired);
    }
    else if (mode == CWzOsnapPoint::kPerpendicular && m_owner->GetBasePoint())
    {
        if (isModeOn && isTracking)
            AddPerpendicularLines(m_owner->GetBasePoints(), acquired);
    }
    else if (isTracking)
        AddPolarLines(acquired);
}

void CWzOtrackCalculator::AddPolarLines(const CWzOsnapPoint& point)
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    // The axes come from the UCS of the view, and the angles are counted from its X axis after
    // ANGBASE has turned it.
    OdAbstractViewPEPtr(&View())->getUcs(&View(), origin, xAxis, yAxis);
    const OdGeVector3d normal = xAxis.crossProduct(yAxis);
    if (const double turn = Database().getANGBASE(); std::isfinite(turn))
        xAxis.rotateBy(turn, normal);

    const auto type =
        point.GetMode() == CWzOsnapPoint::kBasePoint ? CWzOtrackCurve::kThroughBasePoint : kOfAcquiredPoint;
    // Each line rotates a fresh copy of the axis, because rotateBy changes the vector it is called
    // on and the angles would otherwise add up.
    for (const double angle : GetPolarAngles())
        Add<CWzOtrackPolarLineImpl>(type, OdGeLine3d(point.GetPoint(), OdGeVector3d(xAxis).rotateBy(angle, normal)),
                                    point);
    if (m_isZLineEnabled)
        Add<CWzOtrackLineImpl>(type, OdGeLine3d(point.GetPoint(), normal), point);
}

std::vector<double> CWzOtrackCalculator::GetPolarAngles() const
{
    // The additional angles come first and stay absolute: the last angle below is added to the
    // regular steps only.
    std::vector<double> angles = GetAdditionalPolarAngles();
    if (!std::isfinite(WzSettings().polarIncrement))
        return angles;
    // The lines run both ways, so half turns are taken off the increment: 270 degrees becomes 90.
    const double increment =
        std::fmod(WzCurvesHelper::NormalizeArcBound(OdaToRadian(WzSettings().polarIncrement)), OdaPI);
    // Without this return the lower limit below would turn an increment of zero into a full fan of
    // the finest steps.
    if (OdZero(increment))
        return angles;

    // Relative angles apply only once the running command has changed LASTANGLE. Until then the
    // value comes from earlier work, and the angles start from zero.
    const bool isRelative = m_hasLastAngleChanged && WzSettings().polarOptions.Has(PolarOption::RelativeToLastAngle);
    const double start = isRelative ? OdaToRadian(Database().getLASTANGLE()) : 0.0;
    const double step = std::max(increment, kFinestPolarStep);
    // 90 degrees gives 4 steps, and 50 degrees gives 8, the last one passing the full turn. The
    // small amount taken off keeps rounding from adding a fifth step to the 4.
    const int count = int(std::ceil((Oda2PI - OdGeTol::kDefault) / step));
    // Counting from 1 loses no direction when the increment divides the turn, as the last step
    // then comes back to the start: 90, 180, 270, 360.
    for (int i = 1; i <= count; ++i)
        angles.push_back(start + i * step);
    return angles;
}

std::vector<double> CWzOtrackCalculator::GetAdditionalPolarAngles()
{
    std::vector<double> angles;
    if (!WzSettings().polarOptions.Has(PolarOption::AdditionalAngles))
        return angles;
    // A text of "15;22.5;x" gives 15 and 22.5 degrees. Empty and unreadable parts are skipped
    // without a message.
    for (const QString& part : WzSettings().additionalPolarAngles.toQString().split(';'))
    {
        bool isNumber = false;
        const double degrees = part.toDouble(&isNumber);
        if (isNumber && std::isfinite(degrees))
            angles.push_back(OdaToRadian(degrees));
    }
    return angles;
}

/// The line at the acquired point's height that passes over or under the base point.
void CWzOtrackCalculator::AddBasePointLine(const CWzOsnapPoint& acquired)
{
    const OdGePoint3d* base = m_owner->GetBasePoint();
    const OdGePoint3d& point = acquired.GetPoint();
    // At equal heights there is nothing to raise, so no line is added.
    if (!base || OdEqual(base->z, point.z, m_tolerance.equalVector()))
        return;
    // With the base at (0,0,0) and the point at (5,5,3), the line runs through (0,0,3) and
    // (5,5,3).
    const OdGePoint3d raisedBase(base->x, base->y, point.z);
    // A point straight above or below the base would give a line without a direction.
    if (!raisedBase.isEqualTo(point, m_tolerance))
        Add<CWzOtrackLineImpl>(kOfAcquiredPoint, OdGeLine3d(raisedBase, point), acquired);
}

void CWzOtrackCalculator::AddExtensionCurves(const OdGePlane& plane, const OdGeVector3d& viewDirection,
                                             const CWzOsnapPoint& acquired)
{
    const OdDbCurvePtr curve = CurveOf(acquired);
    if (!curve)
        return;

    if (IsFlatPolyline(*curve))
        AddPolylineExtensions(*curve, plane, viewDirection, acquired);
    else if (curve->isKindOf(OdDbLine::desc()) || curve->isKindOf(OdDbRay::desc()))
    {
        const OdGeVector3d direction = GetLinearDirection(*curve);
        OdGeLine3d projected;
        auto kind = WzCurvesHelper::kNotProjected;
        // A line of zero length has no direction to extend. The others are projected along the
        // view direction onto the working plane, so the extension covers the line on the screen.
        if (!direction.isZeroLength(m_tolerance) &&
            WzCurvesHelper::ProjectGeObject(OdGeLine3d(acquired.GetPoint(), direction), plane, viewDirection, projected,
                                            kind, m_tolerance) &&
            IsUsable(kind))
            Add<CWzOtrackLineImpl>(kOfAcquiredPoint, projected, acquired);
    }
    else if (const auto arcEntity = OdDbArc::cast(curve))
    {
        OdGeCircArc3d arc;
        // Unlike lines, arcs and ellipses stay in their own plane. One that is seen edge on is
        // left out, as its plane shows as a mere line.
        if (WzCurvesHelper::ConvertToGeObject(*arcEntity, arc) && !viewDirection.isPerpendicularTo(arc.normal()))
            Add<CWzOtrackCircArcImpl>(arc, acquired);
    }
    else if (const auto ellipse = OdDbEllipse::cast(curve))
    {
        OdGeEllipArc3d arc;
        if (WzCurvesHelper::ConvertToGeObject(*ellipse, arc) && !viewDirection.isPerpendicularTo(arc.normal()))
            Add<CWzOtrackEllipArcImpl>(arc, acquired);
    }
}

void CWzOtrackCalculator::AddPolylineExtensions(const OdDbCurve& curve, const OdGePlane& plane,
                                                const OdGeVector3d& viewDirection, const CWzOsnapPoint& acquired)
try
{
    // SegmentsAt counts on the original curve, but the geometry is read from this converted one,
    // so both must number their segments alike.
    const OdDbPolylinePtr polyline = CWzGeomUtils::ConvertToStdPolyline(&curve);
    if (!polyline)
        return;
    for (const AdjoiningSegment segment : SegmentsAt(curve, acquired.GetPoint()))
    {
        const std::unique_ptr<OdGeCurve3d> geometry = GeometryOf(*polyline, segment);
        std::unique_ptr<OdGeCurve3d> projected;
        auto kind = WzCurvesHelper::kNotProjected;
        // A segment that cannot be used is skipped alone, and its neighbour at the vertex can
        // still give an extension.
        if (!geometry ||
            !WzCurvesHelper::ProjectGeObject(*geometry, plane, viewDirection, projected, kind, m_tolerance) ||
            !IsUsable(kind))
            continue;
        // The type is tested after projection, because a projected segment may be of another type.
        // Whatever is neither a line segment nor a circular arc adds nothing.
        if (const auto* line = dynamic_cast<const OdGeLineSeg3d*>(projected.get()))
            Add<CWzOtrackLineImpl>(kOfAcquiredPoint, *line, acquired);
        else if (const auto* arc = dynamic_cast<const OdGeCircArc3d*>(projected.get()))
            Add<CWzOtrackCircArcImpl>(*arc, acquired);
    }
}
catch (const OdError&)
{
    // A damaged segment has no extension; the curves found so far still serve.
}

void CWzOtrackCalculator::AddParallelLines(const OdGePoint3dArray& basePoints, const CWzOsnapPoint& acquired)
{
    const OdDbCurvePtr curve = CurveOf(acquired);
    if (!curve)
        return;
    OdGeVector3d direction = GetLinearDirection(*curve);
    // A polyline has no single direction, so the tangent at the acquired point replaces the zero
    // vector.
    if (IsFlatPolyline(*curve) || curve->isKindOf(OdDb3dPolyline::desc()))
        curve->getFirstDeriv(acquired.GetPoint(), direction);
    // Also the way out for arcs and other curves, whose direction is still the zero vector.
    if (direction.isZeroLength(m_tolerance))
        return;
    // Each line passes through a base point, not the acquired point, which lends only its
    // direction.
    for (const OdGePoint3d& base : basePoints)
        Add<CWzOtrackLineImpl>(kOfAcquiredPoint, OdGeLine3d(base, direction), acquired);
}

void CWzOtrackCalculator::AddPerpendicularLines(const OdGePoint3dArray& basePoints, const CWzOsnapPoint& acquired)
{
    const OdDbCurvePtr curve = CurveOf(acquired);
    if (!curve)
        return;
    for (const OdGePoint3d& base : basePoints)
    {
        OdGePoint3d foot;
        // The curve is extended for this search, so the foot may lie beyond its ends. A base point
        // on the curve is its own foot and gives no direction for a line.
        if (curve->getClosestPointTo(base, foot, true) == eOk && !foot.isEqualTo(base, m_tolerance))
            Add<CWzOtrackLineImpl>(kOfAcquiredPoint, OdGeLine3d(base, foot), acquired);
    }
}

OdGeVector3d CWzOtrackCalculator::GetLinearDirection(const OdDbCurve& curve)
{
    // The vector has the length of the line, while rays and construction lines give a unit vector.
    // Callers may rely on its direction and on its being zero, not on its length.
    if (const OdDbLinePtr line = OdDbLine::cast(&curve))
        return line->endPoint() - line->startPoint();
    const auto* infinite = dynamic_cast<const OdDbInfiniteCurve*>(&curve);
    return infinite ? infinite->unitDir() : OdGeVector3d();
}
