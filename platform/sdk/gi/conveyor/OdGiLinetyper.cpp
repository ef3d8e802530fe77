/*
 * Steps lines and curves along the pattern of dashes, gaps and dots, and sends each dash on as a
 * polyline of its own. setLinetype fills the scaled pattern that the drawing methods read.
 * polylineOut and dashInfiniteLine lead to dashStretch, which gathers points in m_dash until
 * endDash sends them, so that one dash may run over several segments. m_phase carries the place in
 * the pattern from segment to segment, for thin lines and wide segments alike.
 */
#include "sdk/gi/conveyor/OdGiLinetyper.h"

#include "sdk/gi/OdGiPolyline.h"
#include "sdk/gi/OdGiViewportDraw.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace
{
/// A stretch that would need more repeats of the pattern than this is drawn continuous.
constexpr double kMostRepeats = 1e5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

double wrapped(double position, double period)
{
    // fmod keeps the sign of the position, so a negative rest is lifted by one period: -1 in a
    // period of 4 gives 3.
    const double rest = std::fmod(position, period);
    return rest < 0 ? rest + period : rest;
}

/// Calls `visit`(index, dash, begin, end) for each element of the pattern that reaches into a stretch of `length`
/// whose start lies `phase` into the pattern, with `begin` and `end` measured from that start.
template <class Visit>
void walkPattern(const std::vector<double>& dashes, double patternLength, double length, double phase, Visit&& visit)
{
    double position = -wrapped(phase, patternLength);
    // Needs a pattern length above zero, or the position would never reach the end. A dot exactly
    // at the end is not visited; the next stretch meets it at its start.
    for (std::size_t index = 0; position < length; index = (index + 1) % dashes.size())
    {
        const double dash = dashes[index];
        const double begin = position;
        position += std::abs(dash);
        // An element that ends where the stretch starts has no length in it, but a dot there still
        // counts.
        if (position < 0 || (position == 0 && dash != 0))
            continue;
        visit(index, dash, begin, position);
    }
}
} // namespace

void OdGiLinetyper::setLinetype(const OdGiLinetypeTraits& linetype, double scale)
{
    const bool wasContinuous = isContinuous();
    // Only the size of the scale is taken, because the sign of a length tells a dash (above zero)
    // from a gap (below zero).
    m_scale = std::abs(scale);
    m_texts = linetype.texts();
    m_dashes.clear();
    m_patternLength = 0.0;
    for (const double dash : linetype.dashes())
    {
        m_dashes.push_back(dash * m_scale);
        m_patternLength += std::abs(m_dashes.back());
    }
    // A sum that is zero, subnormal, infinite or NaN, as from a scale of 0 or a pattern of dots
    // alone, makes the linetype continuous, so that no later division meets it.
    if (!std::isnormal(m_patternLength))
    {
        m_dashes.clear();
        m_patternLength = 0.0;
    }
    for (OdGiLinetypeText& text : m_texts)
        odgiPrepareTextStyle(&text.style, text.style);
    // isBypassed depends on whether there is a pattern, so the links need an update just when that
    // changes.
    if (wasContinuous != isContinuous())
        updateLinks();
}

bool odgiIsLinetypeTooFine(double patternLength, const OdGiViewport& viewport)
{
    return patternLength < viewport.linetypeGenerationCriteria();
}

bool OdGiLinetyper::isTooFine() const
{
    const OdGiViewport* viewport = drawContext() ? drawContext()->giViewport() : nullptr;
    return isContinuous() || (viewport && odgiIsLinetypeTooFine(m_patternLength, *viewport));
}

void OdGiLinetyper::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 fromIndex,
                              OdUInt32 numSegs)
{
    m_phase = 0.0;
    // With plinegen the phase runs on through the pieces that the simplifier makes of the
    // polyline; without it, polylineOut and wideSegmentDashes start each piece at zero.
    const QScopedValueRollback keepsPhase(m_keepsPhase, polyline.hasPlinegen());
    OdGiGeometrySimplifier::plineProc(polyline, transform, fromIndex, numSegs);
}

void OdGiLinetyper::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                             const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style,
                             const OdGeVector3d* extrusion)
{
    destGeometry().textProc(position, u, v, message, length, raw, style, extrusion);
}

void OdGiLinetyper::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                              int shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion)
{
    destGeometry().shapeProc(position, u, v, shapeNumber, style, extrusion);
}

void OdGiLinetyper::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    dashInfiniteLine(first, second, -kInfinity);
}

void OdGiLinetyper::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    dashInfiniteLine(base, through, 0.0);
}

void OdGiLinetyper::dashInfiniteLine(const OdGePoint3d& base, const OdGePoint3d& through, double from)
{
    const OdGeVector3d direction = (through - base).normal();
    double to = kInfinity;
    if (isTooFine() || isSeenEndOn(base, direction))
    {
        if (from < 0)
            destGeometry().xlineProc(base, through);
        else
            destGeometry().rayProc(base, through);
    }
    else if (cutToDrawingArea(base, direction, from, to))
    {
        // dashStretch adds `from` to the phase, so the pattern stays fixed to the base point
        // whatever part of the line the drawing area keeps.
        m_phase = 0.0;
        dashStretch(base, direction, from, to);
        endDash();
    }
}

void OdGiLinetyper::polylineOut(OdInt32 count, const OdGePoint3d* points)
{
    const auto isAtStart = [&](const OdGePoint3d& point) { return point == points[0]; };
    // Points that all coincide go on as they are: dashSegment skips a segment without length, and
    // nothing would be drawn.
    if (isTooFine() || std::all_of(points, points + count, isAtStart))
        return destGeometry().polylineProc(count, points);
    if (!m_keepsPhase)
        m_phase = 0.0;
    for (OdInt32 i = 0; i + 1 < count; ++i)
        dashSegment(points[i], points[i + 1]);
    endDash();
}

void OdGiLinetyper::wideSegmentDashes(double length, OdGiDashSink& sink)
{
    if (!m_keepsPhase)
        m_phase = 0.0;
    cutIntoDashes(length, m_phase, sink);
}

void OdGiLinetyper::cutIntoDashes(double length, double& phase, OdGiDashSink& sink) const
{
    if (isTooFine() || !(length / m_patternLength < kMostRepeats))
        return sink.dash(0.0, length);
    // With the pattern 2, -1, a length of 4 and a phase of 1, the walk starts at -1 and gives the
    // dashes 0 to 1 and 2 to 4; the phase becomes 5 mod 3 = 2, where the gap begins.
    walkPattern(m_dashes, m_patternLength, length, phase, [&](std::size_t, double dash, double begin, double end) {
        if (dash > 0)
            sink.dash(std::max(begin, 0.0), std::min(end, length));
        else if (dash == 0)
            sink.dash(end, end);
    });
    phase = wrapped(phase + length, m_patternLength);
}

void OdGiLinetyper::dashSegment(const OdGePoint3d& start, const OdGePoint3d& end)
{
    const double length = start.distanceTo(end);
    if (!std::isnormal(length))
        return;
    const OdGeVector3d direction = (end - start) / length;
    double from = 0.0;
    double to = length;
    if (cutToDrawingArea(start, direction, from, to))
    {
        // What lies before or after the drawing area is drawn solid, joined to any dash still
        // open, so the line keeps its full length.
        if (from > 0)
            extendDash(start, start + direction * from);
        dashStretch(start, direction, from, to);
        if (to < length)
            extendDash(start + direction * to, end);
    }
    else
    {
        extendDash(start, end);
    }
    // The phase moves on by the whole length, solid parts included, so the next segment is dashed
    // as if nothing had been cut.
    m_phase = wrapped(m_phase + length, m_patternLength);
}

void OdGiLinetyper::dashStretch(const OdGePoint3d& start, const OdGeVector3d& direction, double from, double to)
{
    // Distances count from the start of the stretch, so that they keep their precision far along a line.
    const OdGePoint3d origin = start + direction * from;
    const double length = to - from;
    if (!(length / m_patternLength < kMostRepeats))
        return extendDash(origin, origin + direction * length);

    walkPattern(m_dashes, m_patternLength, length, m_phase + from,
                [&](std::size_t index, double dash, double begin, double position) {
                    const OdGePoint3d end = origin + direction * std::min(position, length);
                    // A dash that the end of the stretch cuts short stays open in m_dash, and the
                    // next segment carries it round the corner. A gap or a dot closes it.
                    if (dash > 0)
                        extendDash(origin + direction * std::max(begin, 0.0), end);
                    else
                        endDash();
                    if (dash == 0)
                        destGeometry().polylineProc(1, &end);
                    // The text belongs to the end of its element. An element that reaches past the
                    // stretch leaves its text to the segment in which it ends, if the phase is
                    // kept.
                    if (position <= length)
                        drawTexts(index, end, direction);
                });
}

void OdGiLinetyper::extendDash(const OdGePoint3d& start, const OdGePoint3d& end)
{
    if (m_dash.empty())
        m_dash.push_back(start);
    m_dash.push_back(end);
}

void OdGiLinetyper::endDash()
{
    if (m_dash.empty())
        return;
    const auto forget = qScopeGuard([this] { m_dash.clear(); });
    destGeometry().polylineProc(OdInt32(m_dash.size()), m_dash.data());
}

void OdGiLinetyper::drawTexts(std::size_t dashIndex, const OdGePoint3d& position, const OdGeVector3d& direction)
{
    for (const OdGiLinetypeText& text : m_texts)
    {
        if (text.dashIndex != dashIndex)
            continue;
        const OdGeVector3d along = direction * m_scale;
        // For a direction along x this is the y axis, so a positive y offset puts the text to the
        // left of the line as seen from above.
        const OdGeVector3d across = OdGeVector3d::kZAxis.crossProduct(direction).normal() * m_scale;
        const OdGePoint3d origin = position + along * text.offset.x + across * text.offset.y;
        const OdGeVector3d u = (along * std::cos(text.rotation) + across * std::sin(text.rotation)) * text.height;
        const OdGeVector3d v = (across * std::cos(text.rotation) - along * std::sin(text.rotation)) * text.height;
        if (text.text.size() == 1)
            destGeometry().shapeProc(origin, u, v, text.text.front(), &text.style);
        else
            destGeometry().textProc(origin, u, v, text.text.data(), OdInt32(text.text.size()), false, &text.style);
    }
}
