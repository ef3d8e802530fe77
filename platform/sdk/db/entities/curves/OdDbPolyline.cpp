/*
 * Keeps a polyline as a planar path and combines it with the entity's normal and thickness
 * wherever world geometry is needed. Drawing hands the vectorizer a view of the path instead of a
 * copy, and typed segment queries build the segment and check what came out. Changes to the path
 * and to the normal must go together, as the vertices mean nothing without their plane.
 */
#include "sdk/db/entities/curves/OdDbPolyline.h"

#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbPolyline, OdDbCurve, "LWPOLYLINE")

namespace
{
/// Lets the vectorizer read a polyline in place.
class GiPolyline final : public OdGiPolyline
{
public:
    // Holds references to the entity and its path, so it must not outlive the polyline. The uses
    // below are temporaries that last for one call.
    explicit GiPolyline(const OdDbPolyline& entity) : m_entity(entity), m_path(entity.path()) {}

    unsigned numVerts() const override { return m_path.vertices.length(); }
    bool isClosed() const override { return m_path.closed; }
    OdGeVector3d normal() const override { return m_entity.normal(); }
    double elevation() const override { return m_path.elevation; }
    double thickness() const override { return m_entity.thickness(); }
    void getPointAt(unsigned index, OdGePoint2d& point) const override { point = m_path.vertices[index].point; }
    bool hasBulges() const override { return m_path.hasBulges(); }
    double getBulgeAt(unsigned index) const override { return m_path.vertices[index].bulge; }
    // Scans the vertices at each call, as does hasBulges; neither answer is cached.
    bool hasWidth() const override { return m_path.maxWidth() > 0; }
    // Widths are held per vertex, even after setConstantWidth, and are read through getWidthsAt.
    double getConstantWidth() const override { return 0.0; }
    void getWidthsAt(unsigned index, double& startWidth, double& endWidth) const override
    {
        startWidth = m_path.vertices[index].startWidth;
        endWidth = m_path.vertices[index].endWidth;
    }
    bool hasPlinegen() const override { return m_entity.hasPlinegen(); }

private:
    const OdDbPolyline& m_entity;
    const OdDbPlanarPath& m_path;
};

// Geometry is the type the caller expects, and a segment of another type is refused, not
// converted.
template <class Geometry>
void getSegment(const OdDbPolyline& polyline, unsigned index, Geometry& geometry)
{
    // The path's own segmentAt wraps the end index, so on an open path of 4 vertices index 3 would
    // yield a closing segment. numSegments is 3 there, and the index is refused.
    if (index >= polyline.numSegments())
        throw OdError_InvalidIndex();
    const auto segment = polyline.segmentAt(index);
    // The bulge alone doesn't settle the type: a bulged segment whose ends coincide comes out as a
    // line.
    const auto* found = dynamic_cast<const Geometry*>(segment.get());
    if (!found)
        throw OdError(eInvalidInput);
    // Copied out because the segment is freed on return.
    geometry = *found;
}
} // namespace

void OdDbPolyline::addVertexAt(unsigned index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth)
{
    assertWriteEnabled();
    m_path.vertices.insertAt(index, {point, bulge, startWidth, endWidth});
}

void OdDbPolyline::setConstantWidth(double width)
{
    assertWriteEnabled();
    // Vertices added later keep the widths given to addVertexAt.
    for (OdDbPlanarPath::Vertex& vertex : m_path.vertices)
        vertex.startWidth = vertex.endWidth = width;
}

OdDbPolyline::SegType OdDbPolyline::segType(unsigned index) const
{
    return GiPolyline(*this).segType(index);
}

void OdDbPolyline::getLineSegAt(unsigned index, OdGeLineSeg3d& line) const
{
    getSegment(*this, index, line);
}

void OdDbPolyline::getArcSegAt(unsigned index, OdGeCircArc3d& arc) const
{
    getSegment(*this, index, arc);
}

std::unique_ptr<OdGeCurve3d> OdDbPolyline::segmentAt(unsigned index) const
{
    return m_path.segmentAt(index, normal());
}

bool OdDbPolyline::subWorldDraw(OdGiWorldDraw* draw) const
{
    // Nothing to draw is still a finished drawing, so the answer is true.
    if (m_path.vertices.isEmpty())
        return true;
    // Setting the fill type is also what tells a cache that FILLMODE matters here.
    if (m_path.maxWidth() > 0)
        draw->subEntityTraits().setFillType(draw->context()->fillMode() ? kOdGiFillAlways : kOdGiFillNever);
    beginPiece(draw).pline(GiPolyline(*this));
    return true;
}

OdResult OdDbPolyline::getGeomExtents(OdGeExtents3d& extents) const
{
    OdDbCurve::getGeomExtents(extents);
    // A single vertex makes no segment, so its point has to be added by hand.
    if (numVerts() == 1)
        extents.addPoint(m_path.pointAt(0, normal()));

    // Half the greatest width is allowed for all round, whichever vertex has it. This can give a
    // box larger than the drawn shape, but needs no outline of the wide segments.
    const OdGeVector3d x = normal().perpVector() * (m_path.maxWidth() / 2);
    const OdGeVector3d y = normal().crossProduct(x);
    // These are the half sizes of the box around a circle in the polyline's plane, with x and y as
    // perpendicular radii. For a width of 2 and a normal along Z the reach is (1, 1, 0); for a
    // normal along X it is (0, 1, 1).
    const OdGeVector3d reach(std::hypot(x.x, y.x), std::hypot(x.y, y.y), std::hypot(x.z, y.z));
    // One call extends the box towards the positive side, the other towards the negative.
    extents.expandBy(reach);
    extents.expandBy(-reach);
    return statusOf(extents);
}

OdResult OdDbPolyline::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    // A copy, so that a refused transform leaves the entity's normal as it was.
    OdGeVector3d newNormal = normal();
    if (!m_path.transformBy(xform, newNormal))
        return eCannotScaleNonUniformly;
    transformExtrusion(xform, newNormal);
    return eOk;
}
