#include "kernel/WzSolids.h"

bool WzFaces::getBrep(const OdDbEntity* entity, OdBrBrep& brep)
{
    const auto holder = OdDbModelerEntity::cast(entity);
    if (holder)
        holder->brep(brep);
    return holder;
}

bool WzFaces::getBrFace(const OdBrBrep& brep, const OdDbSubentId& subentity, OdBrFace& face)
{
    OdGsMarker index = 0;
    for (OdBrBrepFaceTraverser faces(brep); !faces.done(); faces.next())
        if (OdDbSubentId(OdDb::kFaceSubentType, ++index) == subentity)
        {
            face = faces.getFace();
            return true;
        }
    return false;
}

int WzSolids::findClosestSolidFlatFace(const std::vector<OdDb3dSolidPtr>& solids, const OdGePoint3d& point,
                                       const OdGeVector3d& direction, double tolerance, OdDbFullSubentPath& face,
                                       OdGePoint3d& hitPoint)
{
    constexpr int kNone = -1;
    std::vector<const OdModelerGeometry*> bodies;
    OdGeExtents3d box;
    for (const OdDb3dSolidPtr& solid : solids)
    {
        bodies.push_back(solid ? &solid->body() : nullptr);
        if (solid)
            box.addExt(solid->body().extents());
    }
    if (!box.isValidExtents())
        return kNone;

    // The point lies in the working plane, which may cut through the solids or lie beyond them.
    const OdGePoint3d base =
        OdGeLine3d(point, direction).closestPointTo(box.center()) - direction.normal() * box.diagonal().length();
    OdArray<OdDbSubentId> faces;
    std::vector<int> indices;
    OdGeDoubleArray parameters;
    if (OdModelerGeometry::rayTest(base, direction, tolerance, bodies, faces, indices, parameters) != eOk ||
        faces.isEmpty())
        return kNone;

    const int index = indices.front();
    if (OdBrFace first;
        !WzFaces::getBrFace(OdBrBrep(bodies[index]), faces.first(), first) || first.getSurfaceType() != OdGe::kPlane)
        return kNone;
    face = OdDbFullSubentPath(solids[index]->objectId(), faces.first());
    hitPoint = base + direction * parameters.first();
    return index;
}
