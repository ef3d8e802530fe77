/*
 * Checks, evaluates and transforms B-spline curves. The constructor decides once whether degree,
 * knots, points and weights fit together, and the other methods rely on that flag before they
 * index the arrays. One evaluation yields both point and derivative, using weighted points so that
 * plain and rational curves share the same steps.
 */
#include "sdk/ge/OdGeNurbCurve3d.h"

#include "sdk/ge/OdGeMatrix3d.h"

namespace
{
/// A control point multiplied by its weight, and the weight.
struct Homogeneous
{
    OdGeVector3d point;
    double weight = 0;
};

OdGeDoubleArray evenKnots(int degree, int pointCount)
{
    OdGeDoubleArray knots;
    // The end knots repeat degree + 1 times, which makes the curve meet its outer points. Degree 2
    // with 4 points gives 0, 0, 0, 1, 2, 2, 2.
    for (int index = 0; index < pointCount + degree + 1; ++index)
        knots.push_back(std::max(0, std::min(index, pointCount) - degree));
    return knots;
}
} // namespace

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, OdGeDoubleArray knots, OdGePoint3dArray controlPoints,
                                 OdGeDoubleArray weights)
    : m_degree(degree), m_knots(std::move(knots)), m_points(std::move(controlPoints)), m_weights(std::move(weights))
{
    const auto isFinite = [](double knot) { return std::isfinite(knot); };
    // The order matters: the size checks come before the knots are indexed, and the finiteness
    // check before the sorting check, since NaN has no order. The last condition demands a
    // parameter range that is not empty.
    m_isValid = degree >= 1 && degree <= kMaxDegree && numControlPoints() > degree &&
                m_knots.size() == m_points.size() + degree + 1 &&
                (m_weights.isEmpty() || m_weights.size() == m_points.size()) &&
                std::all_of(m_knots.begin(), m_knots.end(), isFinite) &&
                std::is_sorted(m_knots.begin(), m_knots.end()) && m_knots[degree] < m_knots[m_points.size()];
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, OdGePoint3dArray controlPoints)
{
    // Counted before the points are moved away. Three points lower a degree of 5 to 2; a single
    // point leaves degree 1 and an invalid curve.
    const int count = static_cast<int>(controlPoints.size());
    const int fitting = std::max(1, std::min(degree, count - 1));
    *this = OdGeNurbCurve3d(fitting, evenKnots(fitting, count), std::move(controlPoints));
}

OdGeNurbCurve3d& OdGeNurbCurve3d::transformBy(const OdGeMatrix3d& matrix)
{
    // An affine image of the curve is the curve of the mapped control points, so knots, weights
    // and parameters stay as they are.
    for (OdGePoint3d& point : m_points)
        point = matrix * point;
    return *this;
}

OdGeInterval OdGeNurbCurve3d::interval() const
{
    // The curve is defined only between these two knots, where degree + 1 control points act on
    // every span.
    return m_isValid ? OdGeInterval(m_knots[m_degree], m_knots[m_points.size()]) : OdGeInterval(0, 0);
}

void OdGeNurbCurve3d::appendSamplePoints(double fromParam, double toParam, double deviation,
                                         OdGePoint3dArray& points) const
{
    if (m_isValid)
        OdGeCurve3d::appendSamplePoints(fromParam, toParam, deviation, points);
}

int OdGeNurbCurve3d::simpleSpanCount() const
{
    // Counts degree pieces for each possible knot span: 4 points of degree 2 give 4. Repeated
    // inner knots leave fewer real spans than this.
    return m_isValid ? (numControlPoints() - m_degree) * m_degree : 1;
}

std::pair<OdGePoint3d, OdGeVector3d> OdGeNurbCurve3d::evaluate(double param) const
{
    if (!m_isValid)
        return {m_points.isEmpty() ? OdGePoint3d() : m_points.first(), {}};

    const double t = interval().clamp(param);
    const auto first = m_knots.begin() + m_degree + 1;
    const auto last = m_knots.begin() + numControlPoints();
    // Finds a span of nonzero width that holds t. An inner knot belongs to the span it begins, but
    // the end parameter must take the span before it. With knots 0, 0, 0, 1, 2, 2, 2 and degree 2,
    // t = 1 and t = 2 both give span 3.
    const auto spanEnd = t < *last ? std::upper_bound(first, last, t) : std::lower_bound(first, last, t);
    const int span = static_cast<int>(spanEnd - m_knots.begin()) - 1;

    std::array<Homogeneous, kMaxDegree + 1> level;
    for (int index = 0; index <= m_degree; ++index)
    {
        const int source = span - m_degree + index;
        const double weight = isRational() ? m_weights[source] : 1;
        level[index] = {m_points[source].asVector() * weight, weight};
    }

    // De Boor's recurrence; the two points of its last round span the tangent.
    Homogeneous slope;
    // The index runs downwards, so that level[index - 1] still holds the value of the round
    // before.
    for (int round = 1; round <= m_degree; ++round)
        for (int index = m_degree; index >= round; --index)
        {
            const double low = m_knots[span - m_degree + index];
            // Never zero, because these two knots enclose the chosen span.
            const double width = m_knots[span + 1 + index - round] - low;
            const Homogeneous& before = level[index - 1];
            slope = {(level[index].point - before.point) / width, (level[index].weight - before.weight) / width};
            level[index] = {before.point + slope.point * (t - low), before.weight + slope.weight * (t - low)};
        }

    const double weight = level[m_degree].weight;
    const OdGeVector3d position = level[m_degree].point / weight;
    // The quotient rule for weighted point over weight, times the degree. Without weights
    // slope.weight is 0 and only the first term remains.
    return {OdGePoint3d() + position, (slope.point - position * slope.weight) * (m_degree / weight)};
}
