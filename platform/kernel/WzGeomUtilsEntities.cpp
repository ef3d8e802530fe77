/*
 * Resolves where a nested entity lies in the world and brings the two kinds of flat polyline to
 * one type.
 */
#include "kernel/WzGeomUtils.h"

#include "sdk/db/OdDbFullSubentPath.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/curves/OdDb2dPolyline.h"
#include "sdk/db/entities/curves/OdDbPolyline.h"

OdGeMatrix3d CWzGeomUtils::GetTransform(const OdDbFullSubentPath& path)
{
    const OdDbObjectIdArray& ids = path.objectIds();
    OdGeMatrix3d transform;
    // The last id is the entity itself and adds no transform. Outer references multiply first, so
    // a path of A, B and a line gives A × B, and a path of one id gives the identity.
    for (std::size_t index = 0; index + 1 < ids.size(); ++index)
    {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(ids[index].openObject());
        const OdDbObjectPtr next = ids[index + 1].openObject();
        // An attribute belongs to the reference itself and lies in the same space as it.
        if (reference && !(next && next->ownerId() == ids[index]))
            transform *= reference->blockTransform();
    }
    return transform;
}

OdSmartPtr<OdDbPolyline> CWzGeomUtils::ConvertToStdPolyline(const OdDbEntity* entity)
{
    if (const OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(entity))
        return polyline->toPolyline();
    return OdDbPolyline::cast(entity);
}
