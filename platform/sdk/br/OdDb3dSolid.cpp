/*
 * Translates between subentities, selection markers and the faces and edges of the body that an
 * entity holds. Picking, exploding and snapping look parts up by marker or subentity, and pieces
 * are made by copying a part out of the body. Subentity indices count from 1 and array positions
 * from 0, so the conversions here add or take away one.
 */
#include "sdk/br/OdDb3dSolid.h"

#include "sdk/db/entities/curves/OdDbCurve.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbModelerEntity, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDb3dSolid, OdDbModelerEntity, "3DSOLID")
ODDB_DEFINE_MEMBERS(OdDbRegion, OdDbModelerEntity, "REGION")
ODDB_DEFINE_MEMBERS(OdDbSurface, OdDbModelerEntity, "SURFACE")

OdResult OdDbModelerEntity::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = m_body.extents();
    return statusOf(extents);
}

OdResult OdDbModelerEntity::transformBy(const OdGeMatrix3d& transform)
{
    // Write access is checked before the body changes. A matrix that the body refuses leaves it as
    // it was.
    assertWriteEnabled();
    return m_body.transformBy(transform);
}

OdResult OdDbModelerEntity::explode(OdRxObjectPtrArray& pieces) const
{
    // A box gives six pieces, and a region made from one of its sides gives four curves. A body
    // without faces gives none and eNotApplicable.
    const bool isSingleFace = m_body.faces().size() == 1;
    const OdGsMarker count = isSingleFace ? std::ssize(m_body.edges()) : std::ssize(m_body.faces());
    for (OdGsMarker index = 1; index <= count; ++index)
        pieces.push_back(subentPtr({isSingleFace ? OdDb::kEdgeSubentType : OdDb::kFaceSubentType, index}));
    return count > 0 ? eOk : eNotApplicable;
}

std::vector<OdDbSubentId> OdDbModelerEntity::subentitiesAt(OdDb::SubentType type, OdGsMarker marker) const
{
    // Marker 0 and markers past the last edge find nothing, and the list stays empty.
    const OdDbSubentId drawn = m_body.subentityAt(marker);
    if (drawn.type() == OdDb::kNullSubentType)
        return {};
    if (drawn.type() == type)
        return {drawn};

    // Each use of an edge by a loop is visited, so an edge finds the faces on both its sides. In a
    // box, marker 7 is edge 1, which yields faces 2 and 3: the bottom and the first side.
    std::vector<OdDbSubentId> neighbours;
    for (OdGsMarker index = 0; index < std::ssize(m_body.faces()); ++index)
        for (const OdModelerGeometry::Loop& loop : m_body.faces()[index].loops)
            for (const OdModelerGeometry::Coedge& coedge : loop)
            {
                const OdDbSubentId face(OdDb::kFaceSubentType, index + 1);
                const OdDbSubentId edge(OdDb::kEdgeSubentType, OdGsMarker(coedge.edge) + 1);
                if (drawn == face && type == edge.type())
                    neighbours.push_back(edge);
                else if (drawn == edge && type == face.type())
                    neighbours.push_back(face);
            }
    return neighbours;
}

OdResult OdDbModelerEntity::getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker marker, const OdGePoint3d&,
                                                     const OdGeMatrix3d&, OdDbFullSubentPathArray& paths,
                                                     const OdDbObjectIdArray* insertStack) const
{
    const std::vector<OdDbSubentId> subentities = subentitiesAt(type, marker);
    // A given insert stack takes the place of the entity's own id in the path.
    for (const OdDbSubentId& subentity : subentities)
        paths.append(insertStack ? OdDbFullSubentPath(*insertStack, subentity)
                                 : OdDbFullSubentPath(objectId(), subentity));
    return subentities.empty() ? eInvalidInput : eOk;
}

OdResult OdDbModelerEntity::getGsMarkersAtSubentPath(const OdDbFullSubentPath& path, OdGsMarkerArray& markers) const
{
    const OdGsMarker marker = m_body.markerOf(path.subentId());
    if (marker == 0)
        return eInvalidInput;
    markers.append(marker);
    return eOk;
}

OdDbEntityPtr OdDbModelerEntity::subentPtr(const OdDbFullSubentPath& path) const
{
    // Turns away whatever the body does not have, so the index can be lowered by one and used
    // unchecked below.
    if (m_body.markerOf(path.subentId()) == 0)
        return nullptr;
    const auto index = static_cast<std::size_t>(path.subentId().index() - 1);
    OdDbEntityPtr piece;
    if (path.subentId().type() == OdDb::kEdgeSubentType)
    {
        OdSmartPtr<OdDbCurve> curve;
        OdDbCurve::createFromOdGeCurve(*m_body.edges()[index], curve);
        piece = curve;
    }
    else
    {
        const bool isFlat = m_body.faces()[index].surface->type() == OdGe::kPlane;
        const OdSmartPtr<OdDbModelerEntity> sheet = (isFlat ? OdDbRegion::desc() : OdDbSurface::desc())->create();
        // The copied face keeps its orientation flag, which OdDbRegion::getPlane needs to tell
        // outside from inside.
        sheet->setBody(m_body.copyFace(index));
        piece = sheet;
    }
    if (piece)
        piece->setPropertiesFrom(this);
    return piece;
}

bool OdDbModelerEntity::subWorldDraw(OdGiWorldDraw* draw) const
{
    m_body.draw(*draw);
    return true;
}

void OdDbModelerEntity::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    // Marker 0 snaps to all edges. The lookup below finds nothing for it, so no edge is offered
    // twice.
    if (query.marker == 0)
        for (const auto& edge : m_body.edges())
            query.snapToCurve(*edge, points);
    for (const OdDbSubentId& edge : subentitiesAt(OdDb::kEdgeSubentType, query.marker))
        query.snapToCurve(*m_body.edges()[edge.index() - 1], points);
}

void OdDb3dSolid::createBox(const OdGePoint3d& min, const OdGePoint3d& max)
{
    // The box is built on the XY plane and then lifted to min.z. Swapped x or y values still work,
    // because the extrusion turns the outline round, but max.z must be greater than min.z or it
    // throws.
    createExtrusion({{{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}}, max.z - min.z);
    transformBy(OdGeMatrix3d::translation({0, 0, min.z}));
}

void OdDb3dSolid::createCylinder(const OdGePoint3d& center, double radius, double height)
{
    setBody(OdModelerGeometry::cylinder(radius, height));
    transformBy(OdGeMatrix3d::translation(center.asVector()));
}

OdResult OdDbRegion::getPlane(OdGePlane& plane) const
{
    // A body without faces, or whose first face is curved, has no plane to give.
    const auto* surface =
        body().faces().isEmpty() ? nullptr : dynamic_cast<const OdGePlane*>(body().faces().first().surface.get());
    if (!surface)
        return eNotApplicable;
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    surface->getCoordSystem(origin, xAxis, yAxis);
    // The surface's own origin may lie away from the face, so a point of the first edge serves
    // instead. Negating one axis flips the normal: a box's bottom lies on a plane facing +Z with
    // the flag false, and so answers -Z.
    plane.set(body().edges().first()->evalPoint(0), xAxis, body().faces().first().isOrientedToSurface ? yAxis : -yAxis);
    return eOk;
}
