/*
 * Reads the vertex positions into one list of points, from which the segments, their count and the
 * drawing are all taken. The closing segment comes from the repeated first point, so none of these
 * needs a case of its own for a closed polyline.
 */
#include "sdk/db/entities/curves/OdDb3dPolyline.h"

#include "sdk/ge/OdGeLinearEnt3d.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDb3dPolyline, OdDbCurve, "POLYLINE")

OdGePoint3dArray OdDb3dPolyline::points() const
{
    OdGePoint3dArray points;
    for (const OdDb3dPolylineVertexPtr vertex : m_vertices.open())
        points.append(vertex->position());
    // A lone vertex is not repeated, as that would make a segment of no length. Three vertices,
    // closed, give four points and three segments.
    if (m_closed && points.size() > 1)
        points.append(points.first());
    return points;
}

unsigned OdDb3dPolyline::numSegments() const
{
    // Without the lower limit of 1, an empty list would make the unsigned subtraction wrap round.
    return std::max(points().length(), 1u) - 1;
}

std::unique_ptr<OdGeCurve3d> OdDb3dPolyline::segmentAt(unsigned index) const
{
    const OdGePoint3dArray path = points();
    return std::make_unique<OdGeLineSeg3d>(path[index], path[index + 1]);
}

std::vector<std::unique_ptr<OdGeCurve3d>> OdDb3dPolyline::segments() const
{
    const OdGePoint3dArray path = points();
    std::vector<std::unique_ptr<OdGeCurve3d>> all;
    for (std::size_t i = 1; i < path.size(); ++i)
        all.push_back(std::make_unique<OdGeLineSeg3d>(path[i - 1], path[i]));
    return all;
}

bool OdDb3dPolyline::subWorldDraw(OdGiWorldDraw* draw) const
{
    if (const OdGePoint3dArray path = points(); !path.isEmpty())
        beginPiece(draw).polyline(path.length(), path.getPtr(), nullptr, kFirstMarker);
    return true;
}

OdResult OdDb3dPolyline::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (const OdDbEntityPtr& vertex : m_vertices.open(OdDb::kForWrite))
        vertex->transformBy(xform);
    return eOk;
}
