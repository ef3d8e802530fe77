/*
 * Reads the vertex objects into one planar path and lets that path, or a temporary OdDbPolyline
 * made from it, do the geometric work. Drawing, extents and the full list of segments go through
 * the temporary, while a single segment comes straight from the path. Of these methods only
 * transformBy writes back to the vertices.
 */
#include "sdk/db/entities/curves/OdDb2dPolyline.h"

ODDB_DEFINE_MEMBERS(OdDb2dPolyline, OdDbCurve, "POLYLINE")

OdDbPlanarPath OdDb2dPolyline::path() const
{
    OdDbPlanarPath path{.elevation = m_elevation, .closed = m_closed};
    for (const OdDb2dVertexPtr vertex : m_vertices.open())
        path.vertices.append(
            {vertex->position().convert2d(), vertex->bulge(), vertex->startWidth(), vertex->endWidth()});
    return path;
}

OdDbPolylinePtr OdDb2dPolyline::toPolyline() const
{
    const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setPropertiesFrom(this);
    polyline->setNormal(normal());
    polyline->setThickness(thickness());
    polyline->setPath(path());
    return polyline;
}

std::unique_ptr<OdGeCurve3d> OdDb2dPolyline::segmentAt(unsigned index) const
{
    return path().segmentAt(index, normal());
}

std::vector<std::unique_ptr<OdGeCurve3d>> OdDb2dPolyline::segments() const
{
    return toPolyline()->segments();
}

bool OdDb2dPolyline::subWorldDraw(OdGiWorldDraw* draw) const
{
    return toPolyline()->worldDraw(draw);
}

OdResult OdDb2dPolyline::getGeomExtents(OdGeExtents3d& extents) const
{
    return toPolyline()->getGeomExtents(extents);
}

OdResult OdDb2dPolyline::transformBy(const OdGeMatrix3d& xform)
{
    OdDbPlanarPath moved = path();
    OdGeVector3d newNormal = normal();
    // A refusal leaves the entity and its vertices untouched, since only the local path has been
    // worked on.
    if (!moved.transformBy(xform, newNormal))
        return eCannotScaleNonUniformly;
    transformExtrusion(xform, newNormal);
    m_elevation = moved.elevation;

    // The path was read from the same list in the same order, so the two run in step. Its points
    // are 2D, so z is stored as 0 and the height stays in m_elevation.
    auto source = moved.vertices.begin();
    for (const OdDb2dVertexPtr vertex : m_vertices.open(OdDb::kForWrite))
    {
        vertex->setPosition({source->point, 0});
        vertex->setStartWidth(source->startWidth);
        vertex->setEndWidth(source->endWidth);
        ++source;
    }
    return eOk;
}
