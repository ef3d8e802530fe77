/// Finding the faces of solids.
#pragma once

#include "sdk/br/OdDb3dSolid.h"

namespace WzFaces
{
/// False for an entity that holds no body.
bool getBrep(const OdDbEntity* entity, OdBrBrep& brep);
/// False when the subentity is no face of the body.
bool getBrFace(const OdBrBrep& brep, const OdDbSubentId& subentity, OdBrFace& face);
} // namespace WzFaces

namespace WzSolids
{
/// Looks along the whole line through the point, from behind the solids, for the first face that it meets within
/// the tolerance. Answers the index of that face's solid; -1 when there is no face, or a curved one is in front.
int findClosestSolidFlatFace(const std::vector<OdDb3dSolidPtr>& solids, const OdGePoint3d& point,
                             const OdGeVector3d& direction, double tolerance, OdDbFullSubentPath& face,
                             OdGePoint3d& hitPoint);
} // namespace WzSolids
