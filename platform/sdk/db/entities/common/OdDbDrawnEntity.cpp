/*
 * Answers queries about snaps, markers and subentity paths for entities that draw themselves, and
 * leaves the shapes to virtual methods. Marker and subentity index are the same number, so one
 * check, checkSubentity(), guards the mapping in both directions. A scalable entity draws in the
 * world pass at factor 1, or, while it is annotative, in the viewport pass at that viewport's
 * factor.
 */
#include "sdk/db/entities/common/OdDbDrawnEntity.h"

#include "sdk/gi/OdGiViewportDraw.h"

OdResult OdDbDrawnEntity::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                                         const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                         OdGePoint3dArray& points) const
{
    // A marker that names no piece is passed on as 0, which cannot be mistaken for a piece because
    // those start at 1.
    const bool namesPiece = checkSubentity({subentityType(), marker}) == eOk;
    // Gathered apart from the caller's array, so that points already in it do not take part in the
    // choice of the nearest.
    OdGePoint3dArray found;
    collectSnapPoints({mode, namesPiece ? marker : 0, pickPoint, lastPoint, worldToEye}, found);

    // Every piece offers its own nearest point, and the entity has but one.
    if (mode == OdDb::kOsModeNear && !found.isEmpty())
        points.append(std::ranges::min(found, {}, [&](const OdGePoint3d& point) {
            // Depth is dropped, so the winner is the point that looks closest to the pick, however
            // far behind it lies.
            return (worldToEye * (point - pickPoint)).convert2d().lengthSqrd();
        }));
    else
        points.append(found);
    return eOk;
}

OdResult OdDbDrawnEntity::getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker marker, const OdGePoint3d&,
                                                   const OdGeMatrix3d&, OdDbFullSubentPathArray& paths,
                                                   const OdDbObjectIdArray* insertStack) const
{
    const OdDbSubentId subentity(type, marker);
    const OdResult result = checkSubentity(subentity);
    if (result == eOk)
        paths.append(insertStack ? OdDbFullSubentPath(*insertStack, subentity)
                                 : OdDbFullSubentPath(objectId(), subentity));
    return result;
}

OdResult OdDbDrawnEntity::getGsMarkersAtSubentPath(const OdDbFullSubentPath& path, OdGsMarkerArray& markers) const
{
    const OdResult result = checkSubentity(path.subentId());
    if (result == eOk)
        markers.append(path.subentId().index());
    return result;
}

OdResult OdDbDrawnEntity::checkSubentity(const OdDbSubentId& subentity) const
{
    if (subentity.type() != subentityType())
        return eWrongSubentityType;
    // With three pieces the indexes 1 to 3 pass, while 0 and 4 are invalid.
    return subentity.index() >= kFirstMarker && subentity.index() <= numSubentities() ? eOk : eInvalidIndex;
}

OdGiWorldGeometry& OdDbDrawnEntity::beginPiece(OdGiWorldDraw* draw, OdGsMarker marker)
{
    draw->subEntityTraits().setSelectionMarker(marker);
    return draw->geometry();
}

void OdDbDrawnEntity::touchOwner() const
{
    // A new part has come through its owner, which knows.
    if (isNewObject())
        return;
    if (const OdDbEntityPtr owner = OdDbEntity::cast(ownerId().openObject()))
    {
        // The owner was opened for read. Asserting write access, with no value changed, is what
        // marks it as modified.
        owner->upgradeOpen();
        owner->assertWriteEnabled();
    }
}

double OdDbScalableEntity::currentFactor() const
{
    const double factor = annotationFactor(OdDbObjectId::kNull);
    // Without a usable factor at the current scale the stored size is used, so callers never size
    // anything by zero.
    return factor > 0 ? factor : 1.0;
}

bool OdDbScalableEntity::subWorldDraw(OdGiWorldDraw* draw) const
{
    // Returning false is what makes the framework ask for the viewport pass.
    if (isAnnotative())
        return false;
    drawScaled(draw, 1.0);
    return true;
}

void OdDbScalableEntity::subViewportDraw(OdGiViewportDraw* draw) const
{
    if (const double factor = annotationFactor(draw->viewportObjectId()); factor > 0)
        drawScaled(draw, factor);
}
