/// Polylines with arcs and widths.
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"
#include "sdk/gi/OdGiPolyline.h"
#include "sdk/gi/OdGiTraitsOverride.h"
#include "sdk/gi/conveyor/OdGiPrimitives.h"

// Cuts a polyline into segments and sends each to the simplifier as a plain line, an arc or a band
// with width. plineProc picks the range and walks it with one PlineDrawer, which carries the
// matrix from the polyline's plane to the output. The drawer sorts segments by segType and skips
// coincident ones first, so the later steps can divide by a length or a bulge. A wide segment is
// measured and split into dashes by the simplifier, and each dash comes back as a stretch to draw.
unsigned int OdGiPolyline::numSegments() const
{
    const unsigned int count = numVerts();
    return count < 2 ? 0 : count - (isClosed() ? 0 : 1);
}

OdGiPolyline::SegType OdGiPolyline::segType(unsigned int index) const
{
    // In an open polyline of four vertices, index 3 is kPoint and index 4 is kEmpty. joinOffset
    // relies on this to see that an open end has no neighbour.
    if (index >= numSegments())
        return index < numVerts() ? kPoint : kEmpty;
    OdGePoint2d start;
    OdGePoint2d end;
    getPointAt(index, start);
    getPointAt((index + 1) % numVerts(), end);
    if (start == end)
        return kCoincident;
    return hasBulges() && OdNonZero(getBulgeAt(index)) ? kArc : kLine;
}

class OdGiGeometrySimplifier::PlineDrawer
{
public:
    // The matrices apply from right to left: lift by the elevation, turn the plane into world
    // space, then the caller's transform.
    PlineDrawer(OdGiGeometrySimplifier& sink, const OdGiPolyline& polyline, const OdGeMatrix3d& transform)
        : m_sink(sink), m_polyline(polyline), m_toOutput(transform * OdGeMatrix3d::planeToWorld(polyline.normal()) *
                                                         OdGeMatrix3d::translation({0.0, 0.0, polyline.elevation()})),
          m_extrusion(m_toOutput * OdGeVector3d(0.0, 0.0, polyline.thickness()))
    {
    }

    void drawDot()
    {
        const OdGePoint3d dot = output(vertex(0));
        m_sink.polylineProc(1, &dot, nullptr, extrusion());
    }

    /// Answers false for a segment without length.
    bool drawSegment(unsigned int index)
    {
        const OdGiPolyline::SegType type = m_polyline.segType(index);
        if (type == OdGiPolyline::kCoincident)
            return false;
        const Widths widths = widthsOf(index);
        if (OdNonZero(widths.start) || OdNonZero(widths.end))
        {
            drawWide(index, type, widths);
        }
        else if (type == OdGiPolyline::kArc)
        {
            // A round arc goes on as an arc; asking for a tolerance would tie the picture to the view for nothing.
            const OdGiConic arc = arcOf(index).transformedBy(m_toOutput);
            const double deviation = arc.isRound() ? 0.0 : m_sink.deviationAt(kOdGiMaxDevForCircle, arc.center);
            arc.send(m_sink, kOdGiArcSimple, extrusion(), deviation);
        }
        else
        {
            const OdGePoint3d ends[] = {output(vertex(index)), output(vertex(index + 1))};
            m_sink.polylineProc(2, ends, nullptr, extrusion());
        }
        return true;
    }

private:
    struct Widths
    {
        double start = 0.0;
        double end = 0.0;
    };

    // The index wraps, so the closing segment of a closed polyline ends at vertex 0. The polyline
    // must have a vertex, or the remainder divides by zero.
    OdGePoint2d vertex(unsigned int index) const
    {
        OdGePoint2d point;
        m_polyline.getPointAt(index % m_polyline.numVerts(), point);
        return point;
    }
    OdGePoint3d output(const OdGePoint2d& point) const { return m_toOutput * OdGePoint3d(point, 0.0); }
    const OdGeVector3d* extrusion() const { return m_extrusion.isZeroLength() ? nullptr : &m_extrusion; }
    /// The unit vector to the left of a straight segment.
    OdGeVector2d leftOf(unsigned int index) const { return (vertex(index + 1) - vertex(index)).normal().perpVector(); }

    Widths widthsOf(unsigned int index) const
    {
        // A constant width that isn't zero wins; the segment's own widths are read only without
        // one.
        Widths widths{m_polyline.getConstantWidth(), m_polyline.getConstantWidth()};
        if (OdZero(widths.start) && m_polyline.hasWidth())
            m_polyline.getWidthsAt(index, widths.start, widths.end);
        return widths;
    }

    /// In the plane of the polyline.
    OdGiConic arcOf(unsigned int index) const
    {
        const double bulge = m_polyline.getBulgeAt(index);
        const OdGePoint2d start = vertex(index);
        const OdGeVector2d halfChord = (vertex(index + 1) - start) / 2;
        // The bulge is the tangent of a quarter of the sweep, and its sign picks the side of the
        // centre. From (0, 0) to (2, 0) with bulge 0.5, the factor is 0.75, the centre (1, 0.75),
        // the radius 1.25 and the sweep about 106 degrees. A zero bulge would divide by zero, so
        // only kArc segments may come here.
        const OdGePoint3d center(start + halfChord + halfChord.perpVector() * ((1 - bulge * bulge) / (2 * bulge)), 0.0);
        const OdGeVector3d radial = OdGePoint3d(start, 0.0) - center;
        return OdGiConic::arc(center, radial.length(), OdGeVector3d::kZAxis, radial, 4 * std::atan(bulge));
    }

    void drawWide(unsigned int index, OdGiPolyline::SegType type, const Widths& widths)
    {
        const bool isFilled = !m_sink.m_drawContext || m_sink.m_drawContext->giContext().fillMode();
        OdGiTraitsOverride traits(m_sink.m_drawContext);
        traits.setFilled(isFilled);
        const auto draw = [&](const Stretch& stretch) {
            // offerWideArc stands last because it draws: when it answers true the arc has already
            // gone out, and otherwise the band takes its place.
            if (!stretch.isWhole() || type != OdGiPolyline::kArc || !isFilled || !offerWideArc(index, widths))
                drawBand(type == OdGiPolyline::kArc ? arcBand(index, widths, stretch)
                                                    : lineBand(index, widths, stretch));
        };
        const double length = outputLength(index, type);
        // A length that is zero, infinite or not a number can't be divided into dashes, so the
        // segment is drawn whole.
        if (!std::isnormal(length))
            return draw({});
        DashesOf dashes([&](double from, double to) {
            // A dot is a square as wide as the polyline is there.
            const double halfDot =
                to > from ? 0.0 : std::lerp(widths.start, widths.end, from / length) / 2 * m_toOutput.scale();
            draw({std::max(from - halfDot, 0.0) / length, std::min(to + halfDot, length) / length});
        });
        m_sink.wideSegmentDashes(length, dashes);
    }

    /// The part of a segment between two fractions of its length.
    struct Stretch
    {
        double from = 0.0;
        double to = 1.0;

        bool isWhole() const { return from <= 0.0 && to >= 1.0; }
        double widthAt(const Widths& widths, double at) const { return std::lerp(widths.start, widths.end, at); }
    };

    template <class Draw>
    class DashesOf final : public OdGiDashSink
    {
    public:
        explicit DashesOf(Draw draw) : m_draw(std::move(draw)) {}
        void dash(double from, double to) override { m_draw(from, to); }

    private:
        Draw m_draw;
    };

    void drawBand(const OdGePoint3dArray& band)
    {
        m_sink.polygonProc(OdInt32(band.size()), band.data(), nullptr, extrusion());
    }

    /// In the space that the sink takes primitives in, where a linetype measures its dashes.
    double outputLength(unsigned int index, OdGiPolyline::SegType type) const
    {
        if (type != OdGiPolyline::kArc)
            return output(vertex(index)).distanceTo(output(vertex(index + 1)));
        const OdGiConic arc = arcOf(index);
        return std::abs(arc.sweep) * arc.a.length() * m_toOutput.scale();
    }

    bool offerWideArc(unsigned int index, const Widths& widths)
    {
        const OdGiConic flat = arcOf(index);
        const OdGiConic arc = flat.transformedBy(m_toOutput);
        // The primitive takes a single width, so a taper, a thickness or an arc no longer round is
        // left to arcBand. The width grows with the radius: from 1.25 to 2.5, a width of 0.2
        // becomes 0.4.
        return OdEqual(widths.start, widths.end) && !extrusion() && arc.isRound() &&
               m_sink.ellipArcProc(arc.toEllipArc(), widths.start * arc.a.length() / flat.a.length());
    }

    OdGePoint3dArray arcBand(unsigned int index, const Widths& widths, const Stretch& stretch) const
    {
        const OdGiConic arc = arcOf(index);
        const double radius = arc.a.length();
        const double deviation = m_sink.deviationAt(kOdGiMaxDevForCircle, m_toOutput * arc.center);
        // The outer edge strays furthest from its chords, so its radius, at the wider end, sets
        // the segment count.
        const double outerRadius = (radius + std::max(widths.start, widths.end) / 2) * m_toOutput.scale();
        const double sweep = arc.sweep * (stretch.to - stretch.from);
        const auto segments = std::max<std::size_t>(
            1, std::size_t(OdGeConicArc3d::segmentCount(outerRadius, std::abs(sweep), deviation)));

        // The outer edge fills the array from the front and the inner edge from the back, which
        // makes one outline: with 2 segments, the outer points are 0, 1, 2 and the inner ones 5,
        // 4, 3.
        OdGePoint3dArray band(2 * (segments + 1));
        for (std::size_t i = 0; i <= segments; ++i)
        {
            const double fraction = std::lerp(stretch.from, stretch.to, double(i) / double(segments));
            const double halfWidth = stretch.widthAt(widths, fraction) / 2;
            const OdGeVector3d radial = (arc.pointAt(arc.sweep * fraction) - arc.center) / radius;
            band[i] = m_toOutput * (arc.center + radial * (radius + halfWidth));
            // A half width above the radius stops at the centre; a negative distance would put the
            // inner edge on the far side.
            band[band.size() - 1 - i] = m_toOutput * (arc.center + radial * std::max(radius - halfWidth, 0.0));
        }
        return band;
    }

    /// Mitred where a whole segment meets a straight neighbour; square where a dash ends within it.
    OdGePoint3dArray lineBand(unsigned int index, const Widths& widths, const Stretch& stretch) const
    {
        const unsigned int count = m_polyline.numVerts();
        const OdGeVector2d left = leftOf(index);
        // Adding count keeps the unsigned index from wrapping below zero. For segment 0 of an open
        // polyline the neighbour is the last vertex, a kPoint, so the end stays square.
        const OdGeVector2d atStart = stretch.from > 0.0
                                         ? left * (stretch.widthAt(widths, stretch.from) / 2)
                                         : joinOffset(index, (index + count - 1) % count, widths.start, &Widths::end);
        const OdGeVector2d atEnd = stretch.to < 1.0
                                       ? left * (stretch.widthAt(widths, stretch.to) / 2)
                                       : joinOffset(index, (index + 1) % count, widths.end, &Widths::start);
        const OdGeVector2d along = vertex(index + 1) - vertex(index);
        const OdGePoint2d start = vertex(index) + along * stretch.from;
        const OdGePoint2d end = vertex(index) + along * stretch.to;
        return {output(start - atStart), output(end - atEnd), output(end + atEnd), output(start + atStart)};
    }

    /// From a vertex to the band's left edge: mitred where a straight neighbour of the same width meets it.
    OdGeVector2d joinOffset(unsigned int index, unsigned int neighbour, double width,
                            double Widths::*neighbourEnd) const
    {
        const OdGeVector2d left = leftOf(index);
        if (m_polyline.segType(neighbour) != OdGiPolyline::kLine || !OdEqual(widthsOf(neighbour).*neighbourEnd, width))
            return left * (width / 2);
        const OdGeVector2d otherLeft = leftOf(neighbour);
        const double turn = left.dotProduct(otherLeft);
        // The mitre comes out the same from either segment, so the two bands share an edge. At a
        // right angle, (0, 1) and (-1, 0) have dot product 0 and give (-1, 1); in a straight run
        // the result is left itself. As the turn nears -1 the divisor nears zero and the corner
        // runs away, so such joins stay square.
        return (turn < kSharpestMitredTurn ? left : (left + otherLeft) / (1 + turn)) * (width / 2);
    }

    OdGiGeometrySimplifier& m_sink;
    const OdGiPolyline& m_polyline;
    // Must stay declared above m_extrusion, whose initialiser reads it.
    OdGeMatrix3d m_toOutput;
    OdGeVector3d m_extrusion;
};

void OdGiGeometrySimplifier::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 fromIndex,
                                       OdUInt32 numSegs)
{
    if (polyline.numVerts() == 0)
        return;
    PlineDrawer drawer(*this, polyline, transform ? *transform : OdGeMatrix3d::kIdentity);
    const OdUInt64 available = polyline.numSegments();
    // Zero numSegs means up to the last segment. The sum is 64 bits wide, so a large fromIndex
    // can't wrap round to a small end.
    const OdUInt64 end = numSegs ? std::min(OdUInt64(fromIndex) + numSegs, available) : available;

    OdGiTraitsOverride traits(m_drawContext);
    bool hasLength = false;
    for (OdUInt32 index = fromIndex; index < end; ++index)
    {
        traits.setMarker(OdGsMarker(index) + 1);
        hasLength |= drawer.drawSegment(index);
    }
    // A lone vertex, or vertices that all coincide, would otherwise leave nothing on the output. A
    // range that begins later adds no dot.
    if (!hasLength && fromIndex == 0)
        drawer.drawDot();
}
