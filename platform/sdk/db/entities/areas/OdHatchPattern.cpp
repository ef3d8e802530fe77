#include "sdk/db/entities/areas/OdHatchPattern.h"

#include "sdk/ge/OdGeTess.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace
{
/// Beyond this many strokes a pattern would stall the regeneration, and look like a fill anyway.
constexpr double kMaxStrokes = 250'000;
constexpr double kMinSpacing = 1e-12;
constexpr double kUnit = 0.125;
/// Two crossings of one point, found on different edges through it, differ by rounding within this share of their
/// size: a loop that runs out along a line and back, or has no area at all, encloses nothing there.
constexpr double kRoundingShare = 1024 * std::numeric_limits<double>::epsilon();

OdHatchPatternLine patternLine(double degrees, const OdGePoint2d& base, double stagger, double spacing,
                               std::initializer_list<double> dashes = {})
{
    const double angle = OdaToRadian(degrees);
    return {angle, base, OdGeVector2d(stagger, spacing).rotateBy(angle), dashes};
}

/// A family of lines seen in its own frame, where line n lies at y = n and runs along x.
class LineFamily
{
public:
    explicit LineFamily(const OdHatchPatternLine& line)
        : m_line(line), m_along(std::cos(line.m_dLineAngle), std::sin(line.m_dLineAngle)),
          m_across(-m_along.y, m_along.x), m_spacing(line.m_patternOffset.dotProduct(m_across)),
          m_stagger(line.m_patternOffset.dotProduct(m_along))
    {
        for (const double dash : line.m_dashes)
            m_period += std::abs(dash);
    }

    /// An upper estimate of the work, which is not a number for degenerate input.
    double estimateStrokes(const OdHatchContours& contours) const
    {
        double crossings = 0.0;
        double left = HUGE_VAL;
        double right = -HUGE_VAL;
        double bottom = HUGE_VAL;
        double top = -HUGE_VAL;
        forEachEdge(contours, [&](const OdGePoint2d& from, const OdGePoint2d& to) {
            crossings += std::abs(to.y - from.y);
            left = std::min(left, from.x);
            right = std::max(right, from.x);
            bottom = std::min(bottom, from.y);
            top = std::max(top, from.y);
        });
        if (!(std::abs(m_spacing) > kMinSpacing) || !std::isfinite(right - left))
            return HUGE_VAL;
        const double dashes = isDashed() ? (top - bottom + 1) * (right - left) / m_period * m_line.m_dashes.size() : 0;
        return (crossings + dashes) / 2;
    }

    void generate(const OdHatchContours& contours, const OdHatching::StrokeSink& sink)
    {
        m_rounding = roundingOf(contours);
        // Each edge owns its lower end only, so every line crosses the contours an even number of times.
        std::vector<std::pair<double, double>> crossings;
        forEachEdge(contours, [&](const OdGePoint2d& from, const OdGePoint2d& to) {
            // From the lower end, so that an edge gone over both ways crosses each line at the very same place.
            const auto [low, high] = std::minmax(from, to, [](const OdGePoint2d& a, const OdGePoint2d& b) {
                return a.y < b.y || (a.y == b.y && a.x < b.x);
            });
            const double first = std::ceil(low.y);
            const auto count = static_cast<int>(std::ceil(high.y) - first);
            for (int i = 0; i < count; ++i)
                crossings.emplace_back(first + i, std::lerp(low.x, high.x, (first + i - low.y) / (high.y - low.y)));
        });
        std::ranges::sort(crossings);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            generateSpan(crossings[i].first, crossings[i].second, crossings[i + 1].second, sink);
    }

private:
    bool isDashed() const { return m_period > kMinSpacing; }

    /// Far from the origin, and in a drawing scaled down, the corners of a loop and the base of the pattern carry
    /// rounding that exact coordinates would not: within it, a corner on a line of the pattern is on the line, and a
    /// dash that ends on an edge leaves no sliver there. Measured along the lines, in drawing units.
    double roundingOf(const OdHatchContours& contours) const
    {
        const auto magnitude = [](const OdGePoint2d& point) { return std::abs(point.x) + std::abs(point.y); };
        double largest = magnitude(m_line.m_basePoint);
        for (const auto& contour : contours)
            for (const OdGePoint2d& point : contour)
                largest = std::max(largest, magnitude(point));
        return kRoundingShare * largest;
    }

    OdGePoint2d toFrame(const OdGePoint2d& point) const
    {
        const OdGeVector2d offset = point - m_line.m_basePoint;
        const double line = offset.dotProduct(m_across) / m_spacing;
        const double nearestLine = std::round(line);
        const bool isOnLine = std::abs(line - nearestLine) * std::abs(m_spacing) <= m_rounding;
        return {offset.dotProduct(m_along), isOnLine ? nearestLine : line};
    }

    OdGePoint2d fromFrame(double x, double line) const
    {
        return m_line.m_basePoint + m_along * x + m_across * (line * m_spacing);
    }

    template <class Visitor>
    void forEachEdge(const OdHatchContours& contours, Visitor visit) const
    {
        for (const auto& contour : contours)
            for (std::size_t i = 0; i < contour.size(); ++i)
                visit(toFrame(contour[i]), toFrame(contour[(i + 1) % contour.size()]));
    }

    void generateSpan(double line, double from, double to, const OdHatching::StrokeSink& sink) const
    {
        if (to - from <= kRoundingShare * std::max(std::abs(from), std::abs(to)))
            return;
        if (!isDashed())
        {
            sink(fromFrame(from, line), fromFrame(to, line));
            return;
        }
        const double phase = line * m_stagger;
        const double start = phase + std::floor((from - phase) / m_period) * m_period;
        const int periods = static_cast<int>((to - from) / m_period) + 2;
        for (int period = 0; period < periods; ++period)
        {
            double x = start + period * m_period;
            for (const double dash : m_line.m_dashes)
            {
                const double begin = std::max(x, from);
                const double end = std::min(x + dash, to);
                if (end - begin > m_rounding || (dash == 0.0 && begin == end))
                    sink(fromFrame(begin, line), fromFrame(end, line));
                x += std::abs(dash);
            }
        }
    }

    const OdHatchPatternLine& m_line;
    OdGeVector2d m_along;
    OdGeVector2d m_across;
    double m_spacing;
    double m_stagger;
    double m_period = 0.0;
    double m_rounding = 0.0;
};

} // namespace

OdHatchPattern OdHatching::predefinedPattern(const OdString& name)
{
    const auto is = [&](const OdChar* candidate) { return name.iCompare(candidate) == 0; };
    if (is(L"LINE"))
        return {patternLine(0, {}, 0, kUnit)};
    if (is(L"ANSI31"))
        return {patternLine(45, {}, 0, kUnit)};
    if (is(L"ANSI37"))
        return {patternLine(45, {}, 0, kUnit), patternLine(135, {}, 0, kUnit)};
    if (is(L"NET"))
        return {patternLine(0, {}, 0, kUnit), patternLine(90, {}, 0, kUnit)};
    if (is(L"DASH"))
        return {patternLine(0, {}, kUnit, kUnit, {kUnit, -kUnit})};
    if (is(L"DOTS"))
        return {patternLine(0, {}, kUnit / 4, kUnit / 2, {0, -kUnit / 2})};
    if (is(L"BRICK"))
        return {patternLine(0, {}, 0, 2 * kUnit), patternLine(90, {}, 2 * kUnit, 2 * kUnit, {2 * kUnit, -2 * kUnit})};
    return {};
}

OdHatchPattern OdHatching::scaledAndRotated(const OdHatchPattern& pattern, double scale, double angle)
{
    OdHatchPattern result = pattern;
    for (OdHatchPatternLine& line : result)
    {
        line.m_dLineAngle += angle;
        line.m_basePoint = OdGePoint2d() + (line.m_basePoint.asVector() * scale).rotateBy(angle);
        line.m_patternOffset = (line.m_patternOffset * scale).rotateBy(angle);
        for (double& dash : line.m_dashes)
            dash *= scale;
    }
    return result;
}

bool OdHatching::generateStrokes(const OdHatchPattern& pattern, const OdHatchContours& contours, const StrokeSink& sink)
{
    double strokes = 0.0;
    for (const OdHatchPatternLine& line : pattern)
        strokes += LineFamily(line).estimateStrokes(contours);
    if (!(strokes <= kMaxStrokes))
        return false;

    for (const OdHatchPatternLine& line : pattern)
        LineFamily(line).generate(contours, sink);
    return true;
}

std::vector<OdInt32> OdHatching::faceList(const OdHatchContours& contours)
{
    // Every renderer fills a face with holes by the even-odd rule, which is the hatch's own, whether the loops nest,
    // overlap or touch. The largest loop leads, since the face takes its plane from its first loop.
    const auto areaOf = [](const std::vector<OdGePoint2d>& contour) { return std::abs(OdGeTess::signedArea(contour)); };
    std::vector<std::size_t> order(contours.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&](std::size_t contour) { return areaOf(contours[contour]); });

    std::vector<OdInt32> firstVertex{0};
    for (const auto& contour : contours)
        firstVertex.push_back(firstVertex.back() + static_cast<OdInt32>(contour.size()));
    std::vector<OdInt32> faces;
    for (const std::size_t contour : order)
    {
        const bool isHole = contour != order.front();
        faces.push_back((isHole ? -1 : 1) * static_cast<OdInt32>(contours[contour].size()));
        for (OdInt32 vertex = firstVertex[contour]; vertex < firstVertex[contour + 1]; ++vertex)
            faces.push_back(vertex);
    }
    return faces;
}
