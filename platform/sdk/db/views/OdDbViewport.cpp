/*
 * Implements a viewport on paper: a rectangle, or a clip curve, through which model space is seen
 * at some scale. View width and scale are computed from the paper size and the view height, so
 * they are not stored. The viewport registers itself as a reactor on its clip curve, and the
 * curve's changes come back through modified and erased.
 */
#include "sdk/db/views/OdDbViewport.h"

#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/gi/OdGiWorldDraw.h"

#include <array>

ODDB_DEFINE_MEMBERS(OdDbViewport, OdDbEntity, "VIEWPORT")

double OdDbViewport::viewWidth() const
{
    // Keeps the paper proportions: a 200 by 100 viewport with view height 50 shows a width of 50 *
    // 200 / 100 = 100. A flat viewport would divide by zero, so it uses the view height.
    return m_height == 0.0 ? viewHeight() : viewHeight() * m_width / m_height;
}

double OdDbViewport::customScale() const
{
    return viewHeight() == 0.0 ? 1.0 : m_height / viewHeight();
}

void OdDbViewport::setCustomScale(double scale)
{
    if (!(scale > 0.0))
        throw OdError(eInvalidInput);
    // The paper size stays and the view height gives way: height 100 at scale 2 shows 50 drawing
    // units.
    setViewHeight(m_height / scale);
}

bool OdDbViewport::isOverall() const
{
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(ownerId().openObject());
    const OdDbLayoutPtr layout = block ? block->getLayoutId().openObject() : nullptr;
    return layout && layout->overallVportId() == objectId();
}

std::int16_t OdDbViewport::number() const
{
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(ownerId().openObject());
    if (!block || !block->isLayout())
        return -1;
    const std::vector<OdDbObjectId>& ids = block->viewportIds();
    // Position in the block's list plus 1. Invalid ids still hold their place in the count.
    return std::int16_t(1 + (std::ranges::find(ids, objectId()) - ids.begin()));
}

void OdDbViewport::setNonRectClipEntityId(OdDbObjectId curveId)
{
    assertWriteEnabled();
    // Opened even if erased, so that an erased curve also loses its link to this viewport.
    if (const OdDbObjectPtr previous = m_clipEntityId.openObject(OdDb::kForRead, true))
        previous->removePersistentReactor(objectId());
    m_clipEntityId = curveId;
    if (const OdDbObjectPtr curve = curveId.openObject())
        curve->addPersistentReactor(objectId());
}

OdDbEntityPtr OdDbViewport::activeClipEntity() const
{
    // Null both when clipping is off and when the curve cannot be opened; callers then use the
    // rectangle.
    return m_nonRectClipOn ? OdDbEntity::cast(m_clipEntityId.openObject()) : nullptr;
}

void OdDbViewport::modified(const OdDbObject* source)
{
    if (source->objectId() != m_clipEntityId)
        return;
    upgradeOpen();
    recordGraphicsModified();
}

void OdDbViewport::erased(const OdDbObject* source, bool erasing)
{
    if (source->objectId() != m_clipEntityId)
        return;
    upgradeOpen();
    // Erasing the curve turns clipping off, and unerasing it turns clipping on again.
    setNonRectClipOn(!erasing);
}

bool OdDbViewport::isLayerFrozenInViewport(OdDbObjectId layerId) const
{
    return m_frozenLayerIds.contains(layerId);
}

void OdDbViewport::freezeLayersInViewport(const OdDbObjectIdArray& layerIds)
{
    assertWriteEnabled();
    // Ids already present are skipped, which keeps the list free of duplicates.
    for (const OdDbObjectId id : layerIds)
        if (!isLayerFrozenInViewport(id))
            m_frozenLayerIds.append(id);
}

void OdDbViewport::thawLayersInViewport(const OdDbObjectIdArray& layerIds)
{
    assertWriteEnabled();
    std::erase_if(m_frozenLayerIds, [&](OdDbObjectId id) { return layerIds.contains(id); });
}

OdDbAnnotationScalePtr OdDbViewport::annotationScale() const
{
    // Without a scale of its own, a viewport in a database follows the current one there; outside
    // a database the result is null.
    return m_annotationScale || !isDBRO() ? m_annotationScale : database()->getCANNOSCALE();
}

void OdDbViewport::setAnnotationScale(const OdDbAnnotationScale* scale)
{
    modify(m_annotationScale, scale);
}

void OdDbViewport::subAppended()
{
    // Setting the same curve again registers the reactor under the id the viewport has now that it
    // is in the database.
    setNonRectClipEntityId(m_clipEntityId);
    for (const OdDbObjectId id : OdDbSymbolTablePtr(database()->getLayerTableId().safeOpenObject())->recordIds())
    {
        const OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject());
        if (layer && layer->VPDFLT())
            freezeLayersInViewport({id});
    }
}

OdResult OdDbViewport::getGeomExtents(OdGeExtents3d& extents) const
{
    if (const OdDbEntityPtr curve = activeClipEntity())
        return curve->getGeomExtents(extents);
    const OdGeVector3d halfSize(m_width / 2, m_height / 2, 0.0);
    // A 4 by 2 viewport centred on (10, 10) reaches from (8, 9) to (12, 11).
    extents.comparingSet(m_centerPoint - halfSize, m_centerPoint + halfSize);
    return eOk;
}

OdResult OdDbViewport::transformBy(const OdGeMatrix3d& transform)
{
    if (!transform.isUniScaledOrtho())
        return eCannotScaleNonUniformly;
    assertWriteEnabled();
    const double scale = transform.scale();
    m_centerPoint = transform * m_centerPoint;
    m_width *= scale;
    m_height *= scale;
    // The view height grows with the paper height, so customScale stays the same: 100 / 50 doubled
    // is 200 / 100, still 2.
    setViewHeight(viewHeight() * scale);
    return eOk;
}

bool OdDbViewport::subWorldDraw(OdGiWorldDraw* draw) const
{
    // A clip curve is an entity of the layout, and draws itself.
    if (isOverall() || activeClipEntity())
        return true;
    const OdGeVector3d x(m_width / 2, 0.0, 0.0);
    const OdGeVector3d y(0.0, m_height / 2, 0.0);
    // The first corner is repeated as a fifth point to close the outline.
    const std::array frame = {m_centerPoint - x - y, m_centerPoint + x - y, m_centerPoint + x + y,
                              m_centerPoint - x + y, m_centerPoint - x - y};
    draw->geometry().polyline(int(frame.size()), frame.data());
    return true;
}
