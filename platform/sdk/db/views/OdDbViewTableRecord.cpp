/*
 * Identifies tiles in the viewport table and fits a tile's view to model space.
 */
#include "sdk/db/views/OdDbViewTableRecord.h"

#include "sdk/db/tables/OdDbBlockTableRecord.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbViewTableRecord, OdDbAbstractViewTableRecord, "VIEW")
ODDB_DEFINE_MEMBERS(OdDbViewportTableRecord, OdDbAbstractViewTableRecord, "VPORT")

namespace
{
/// 1 is the number of a layout's overall viewport.
constexpr int kFirstTileNumber = 2;
constexpr double kZoomMargin = 1.02;
} // namespace

bool OdDbViewportTableRecord::isActive() const
{
    return getName().iCompare(activeViewportNameStr) == 0;
}

std::int16_t OdDbViewportTableRecord::number() const
{
    const OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ownerId().openObject());
    if (!table)
        return -1;
    const std::vector<OdDbObjectId>& ids = table->recordIds();
    // The number follows from the place in the table: the first record gets 2 + 0 = 2, the third 2
    // + 2 = 4.
    return std::int16_t(kFirstTileNumber + (std::ranges::find(ids, objectId()) - ids.begin()));
}

void OdDbViewportTableRecord::zoomExtents()
{
    OdGeExtents3d extents;
    if (!isDBRO() ||
        OdDbBlockTableRecordPtr(database()->getModelSpaceId().safeOpenObject())->getGeomExtents(extents) != eOk)
        return;
    // The centre and size must be measured along the picture's axes, so the box goes into eye
    // coordinates first.
    extents.transformBy(eyeToWorld().inverse());
    setViewCenter(extents.center().convert2d());

    const OdGeVector3d size = extents.diagonal();
    // The tighter direction decides: a 10 by 10 view of a 20 by 5 box grows by 1.02 * max(2, 0.5)
    // = 2.04.
    const double growth = kZoomMargin * std::max(size.x / viewWidth(), size.y / viewHeight());
    // A box with no size gives 0 and keeps the old view size, though the centre has already moved.
    if (std::isfinite(growth) && growth > 0.0)
    {
        setViewWidth(viewWidth() * growth);
        setViewHeight(viewHeight() * growth);
    }
}
