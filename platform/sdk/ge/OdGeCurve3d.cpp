/*
 * Supplies the numeric defaults for any curve that can give its interval, points and derivatives.
 * Nearest points, extents and general intersections share one search: a slope is sampled, and each
 * change from falling to rising is narrowed by bisection. How finely it samples follows from the
 * curve's span count, so an override that reports too few spans can make the search miss a
 * minimum. Intersections first collect candidates by a method suited to the pair of curves, then
 * keep those that lie on both.
 */
#include "sdk/ge/OdGeCurve3d.h"

#include "sdk/ge/OdGeConicArc3d.h"

namespace
{
/// Enough halvings to exhaust a double's precision.
constexpr int kBisections = 60;
// Used where more detail is needed than the two samples a span of the nearest-point search; 16
// spans make 128 steps.
constexpr int kSamplesPerSpan = 8;

/// Narrows a range in which `function` goes from negative to not negative down to the place where it does.
template <class Function>
double bisect(double negative, double positive, const Function& function)
{
    for (int step = 0; step < kBisections; ++step)
    {
        // The function stays negative at one end and not negative at the other, whichever end is
        // the larger number.
        const double middle = (negative + positive) / 2;
        (function(middle) < 0 ? negative : positive) = middle;
    }
    return positive;
}

/// Calls `visit` with each parameter at which `slope`, sampled over the range, turns from falling to rising, and
/// with both ends: all the places where the function that it is the slope of can be smallest.
template <class Slope, class Visitor>
void forEachMinimum(const OdGeInterval& range, int samples, const Slope& slope, const Visitor& visit)
{
    double previous = range.lowerBound();
    bool wasFalling = slope(previous) < 0;
    visit(previous);
    for (int index = 1; index <= samples; ++index)
    {
        const double param = std::lerp(range.lowerBound(), range.upperBound(), double(index) / samples);
        const bool isFalling = slope(param) < 0;
        // A slope of exactly zero counts as not falling, so a flat bottom is reported once, where
        // it begins.
        if (wasFalling && !isFalling)
            visit(bisect(previous, param, slope));
        previous = param;
        wasFalling = isFalling;
    }
    // By now this is the upper bound, needed because a function that falls all the way is smallest
    // there.
    visit(previous);
}

/// Half the derivative of the squared distance from a curve's point to a target.
double approach(const OdGeCurve3d& curve, double param, const OdGePoint3d& target)
{
    return (curve.evalPoint(param) - target).dotProduct(curve.evalDerivative(param));
}

// The array must already end with the point at `from`, since the chord starts there. Each leaf
// adds just its far end, so neighbouring pieces share a point without repeating it.
void subdivide(const OdGeCurve3d& curve, double from, double to, double deviation, int depth, OdGePoint3dArray& points)
{
    const OdGePoint3d end = curve.evalPoint(to);
    const OdGeLineSeg3d chord(points.last(), end);
    const auto strays = [&](double fraction) {
        return chord.distanceTo(curve.evalPoint(std::lerp(from, to, fraction))) > deviation;
    };
    // The middle alone would not do: an S-shaped piece can cross its chord there while bulging
    // away at the quarters.
    if (depth > 0 && (strays(0.5) || strays(0.25) || strays(0.75)))
    {
        subdivide(curve, from, (from + to) / 2, deviation, depth - 1, points);
        subdivide(curve, (from + to) / 2, to, deviation, depth - 1, points);
    }
    else
        points.push_back(end);
}

/// A tolerance that rounding cannot defeat at a point's distance from the origin.
double toleranceAt(const OdGePoint3d& point, const OdGeTol& tol)
{
    constexpr double kRelativeError = 1e-12;
    // At 1e8 from the origin the tolerance is at least 1e-4, however small the one asked for.
    return std::max(tol.equalPoint(), point.asVector().length() * kRelativeError);
}
} // namespace

OdGeCurve3d::~OdGeCurve3d() = default;

bool OdGeCurve3d::isKindOf(OdGe::EntityId kind) const
{
    const OdGe::EntityId own = type();
    const bool isLinear = own == OdGe::kLine3d || own == OdGe::kRay3d || own == OdGe::kLineSeg3d;
    // A further linear type must be added to the list above, or it will not count as a
    // kOdGeLinearEnt3d kind.
    return kind == own || kind == OdGe::kCurve3d || (kind == OdGe::kLinearEnt3d && isLinear);
}

bool OdGeCurve3d::hasStartPoint(OdGePoint3d& start) const
{
    const double param = interval().lowerBound();
    // An infinite start leaves the output argument untouched.
    if (std::isfinite(param))
        start = evalPoint(param);
    return std::isfinite(param);
}

bool OdGeCurve3d::hasEndPoint(OdGePoint3d& end) const
{
    const double param = interval().upperBound();
    if (std::isfinite(param))
        end = evalPoint(param);
    return std::isfinite(param);
}

bool OdGeCurve3d::isClosed(const OdGeTol& tol) const
{
    OdGePoint3d start, end;
    if (!hasStartPoint(start) || !hasEndPoint(end))
        return false;
    const OdGePoint3d middle = evalPoint(interval().lowerBound() + interval().length() / 2);
    const double gap = start.distanceTo(end);
    const double tolerance = std::max(toleranceAt(start, tol), toleranceAt(middle, tol));
    // Ends within tolerance are not enough. A straight piece of length 1e-12 has its middle 5e-13
    // from the start, nearer than its other end, and so stays open.
    if (gap > tolerance || gap > start.distanceTo(middle) || !(interval().length() > 0))
        return false;
    // A curve that never leaves its start, such as a line of no length, is a point with two ends rather than a loop;
    // its length is asked only when the middle gives no answer.
    return gap < start.distanceTo(middle) || length() > tolerance;
}

double OdGeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const
{
    double best = interval().lowerBound();
    double bestDistance = OdGeInterval::kUnbounded;
    forEachMinimum(
        interval(), simpleSpanCount() * 2, [&](double param) { return approach(*this, param, point); },
        [&](double param) {
            // The search yields local minima and both ends, so the distances decide. The strict
            // comparison lets the earlier parameter win a tie.
            if (const double distance = evalPoint(param).distanceTo(point); distance < bestDistance)
            {
                best = param;
                bestDistance = distance;
            }
        });
    return best;
}

double OdGeCurve3d::length(double fromParam, double toParam) const
{
    // Three-point Gauss quadrature on each step.
    const double offset = std::sqrt(0.6) / 2;
    const int steps = simpleSpanCount() * kSamplesPerSpan;
    const double step = (toParam - fromParam) / steps;
    // Positions count in steps, so 2.5 is the middle of the third step.
    const auto speed = [&](double position) { return evalDerivative(fromParam + position * step).length(); };
    double sum = 0;
    for (int index = 0; index < steps; ++index)
    {
        const double middle = index + 0.5;
        // The weights 5, 8 and 5 over 18 add up to 1 because a step has unit width here; the real
        // width is applied once at the end. Its absolute value makes a reversed range measure the
        // same length.
        sum += (5 * speed(middle - offset) + 8 * speed(middle) + 5 * speed(middle + offset)) / 18;
    }
    return sum * std::abs(step);
}

double OdGeCurve3d::paramAtLength(double fromParam, double distance, bool forwards) const
{
    constexpr int kNewtonSteps = 16;
    // Walking backwards is a negative target, so one loop serves both directions.
    const double wanted = forwards ? distance : -distance;
    double param = fromParam;
    double walked = 0;
    for (int step = 0; step < kNewtonSteps && !OdEqual(walked, wanted); ++step)
    {
        const double speed = evalDerivative(param).length();
        if (!(speed > 0))
            break;
        // Newton's method, as speed is the rate at which length grows with the parameter. At a
        // constant speed of 2, a distance of 5 is reached in one step of 2.5. The result is not
        // clamped to the interval.
        param += (wanted - walked) / speed;
        // The length comes back unsigned; the sign is restored so that an overshoot past the start
        // is corrected the right way.
        walked = std::copysign(length(fromParam, param), param - fromParam);
    }
    return param;
}

void OdGeCurve3d::appendSamplePoints(double fromParam, double toParam, double deviation, OdGePoint3dArray& points) const
{
    const int spans = simpleSpanCount();
    // Halvings allowed in each span: with 16 spans, 8192 / 16 = 512 pieces, or 9 levels. The lower
    // limit of 1 keeps the logarithm from going below zero.
    const int depth = static_cast<int>(std::log2(std::max(kMaxSegments / spans, 1)));
    points.push_back(evalPoint(fromParam));
    for (int span = 0; span < spans; ++span)
        subdivide(*this, std::lerp(fromParam, toParam, double(span) / spans),
                  std::lerp(fromParam, toParam, double(span + 1) / spans), deviation, depth, points);
}

void OdGeCurve3d::appendSamplePoints(const OdGeInterval* range, double deviation, OdGePoint3dArray& points) const
{
    if (const OdGeInterval part = range ? *range : interval(); part.isBounded())
        appendSamplePoints(part.lowerBound(), part.upperBound(), deviation, points);
}

void OdGeCurve3d::getSamplePoints(int count, OdGePoint3dArray& points) const
{
    points.clear();
    const OdGeInterval range = interval();
    // The divisor is at least 1, so a count of 1 gives the start point rather than 0/0. A count of
    // 5 gives fractions 0, 0.25, 0.5, 0.75 and 1.
    for (int index = 0; range.isBounded() && index < count; ++index)
        points.push_back(
            evalPoint(std::lerp(range.lowerBound(), range.upperBound(), double(index) / std::max(count - 1, 1))));
}

OdGeExtents3d OdGeCurve3d::getGeomExtents() const
{
    OdGeExtents3d extents;
    if (!interval().isBounded())
        return extents;
    // A straight curve has its extremes at its ends, which are visited in any case.
    const int samples = isKindOf(OdGe::kLinearEnt3d) ? 1 : simpleSpanCount() * 2;
    for (unsigned axis = 0; axis < 3; ++axis)
        for (const double sign : {1.0, -1.0})
            forEachMinimum(
                interval(), samples, [&](double param) { return sign * evalDerivative(param)[axis]; },
                [&](double param) { extents.addPoint(evalPoint(param)); });
    return extents;
}

OdGePoint3dArray OdGeCurve3d::intersections(const OdGeCurve3d& other, const OdGeTol& tol) const
{
    const auto* ownLine = dynamic_cast<const OdGeLinearEnt3d*>(this);
    const auto* otherLine = dynamic_cast<const OdGeLinearEnt3d*>(&other);
    // Puts the line second, so that the conic case needs one form. The swapped call cannot swap
    // again, as its own curve is not a line.
    if (ownLine && !otherLine)
        return other.intersections(*this, tol);

    OdGePoint3dArray candidates;
    if (ownLine)
    {
        if (OdGePoint3d point; !ownLine->isParallelTo(*otherLine, tol))
            candidates.push_back(ownLine->closestPointTo(*otherLine, point));
    }
    else if (const auto* conic = dynamic_cast<const OdGeConicArc3d*>(this); conic && otherLine)
        candidates = conic->crossingCandidates(*otherLine);
    else if (!overlaps(other, tol))
    {
        // Slides along this curve while the other's nearest point follows. Where the curves meet,
        // their distance is zero and thus a minimum. Curves that overlap are kept out, since along
        // a shared stretch the distance has no distinct minimum.
        const auto slope = [&](double param) { return approach(*this, param, other.closestPointTo(evalPoint(param))); };
        forEachMinimum(interval(), simpleSpanCount() * kSamplesPerSpan, slope,
                       [&](double param) { candidates.push_back(evalPoint(param)); });
    }

    OdGePoint3dArray points;
    for (const OdGePoint3d& point : candidates)
    {
        const OdGeTol reach(toleranceAt(point, tol));
        const auto isSame = [&](const OdGePoint3d& known) { return known.isEqualTo(point, reach); };
        // Candidates may lie off an arc's range, or be mere near approaches of skew curves, so
        // both curves must confirm them. The last test drops repeats, such as the coinciding ends
        // of a closed curve.
        if (isOn(point, reach) && other.isOn(point, reach) && std::none_of(points.begin(), points.end(), isSame))
            points.push_back(point);
    }
    return points;
}

bool OdGeCurve3d::overlaps(const OdGeCurve3d& other, const OdGeTol& tol) const
{
    OdGePoint3dArray samples;
    getSamplePoints(simpleSpanCount() * kSamplesPerSpan, samples);
    const auto isShared = [&](const OdGePoint3d& point) { return other.isOn(point, toleranceAt(point, tol)); };
    const auto areShared = [&](const OdGePoint3d& a, const OdGePoint3d& b) { return isShared(a) && isShared(b); };
    // One shared sample may be a plain crossing; two in a row are taken as a shared stretch.
    return std::adjacent_find(samples.begin(), samples.end(), areShared) != samples.end();
}

bool OdGeCurve3d::firstIntersections(const OdGeCurve3d& other, int& count, OdGePoint3d& first, OdGePoint3d& second,
                                     const OdGeTol& tol) const
{
    const OdGePoint3dArray points = intersections(other, tol);
    // Further points are dropped, so a count of 2 can stand for more. Outputs beyond the count
    // keep their old values.
    count = static_cast<int>(std::min<std::size_t>(points.size(), 2));
    if (count > 0)
        first = points[0];
    if (count > 1)
        second = points[1];
    return count > 0;
}
