/*
 * Holds the properties shared by drawn objects and gives default answers to the geometric queries
 * that derived classes override. Layers and linetypes are stored as ids, and their names are
 * looked up on demand in the tables of settingsDatabase(). The base object calls presenceChanged()
 * when an entity is added, erased or restored, which fills missing defaults and keeps the owning
 * and the referenced block up to date.
 */
#include "sdk/db/OdDbEntity.h"

#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/gi/OdGiSubEntityTraits.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbEntity, OdDbObject)

namespace
{
OdString recordName(OdDbObjectId id)
{
    // The true also opens an erased record, so an entity on an erased layer still reports the
    // layer's name. An id that yields no symbol table record gives an empty string.
    const OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true));
    return record ? record->getName() : OdString();
}

OdDbObjectId findRecord(OdDbObjectId tableId, const OdString& name)
{
    return OdDbSymbolTablePtr(tableId.safeOpenObject())->getAt(name);
}

OdDbBlockTableRecordPtr openBlock(OdDbObjectId id)
{
    return OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead, true));
}

/// The drawing on screen, whose settings also govern the external references that it shows.
const OdDbDatabase* hostDrawing(const OdDbDatabase* drawing)
{
    // An xref block's id lives in the drawing that refers to it, so its database is one step
    // closer to the host. If A shows B and B shows C, a start at C goes to B and then to A, where
    // xrefBlockId() is null.
    while (drawing && !drawing->xrefBlockId().isNull())
        drawing = drawing->xrefBlockId().database();
    return drawing;
}
} // namespace

OdString OdDbEntity::layer() const
{
    return recordName(m_layerId);
}

OdString OdDbEntity::linetype() const
{
    return recordName(m_linetypeId);
}

OdResult OdDbEntity::setLayer(const OdString& name)
{
    if (!settingsDatabase())
        return eNoDatabase;
    const OdDbObjectId id = findRecord(settingsDatabase()->getLayerTableId(), name);
    if (id.isNull())
        return eKeyNotFound;
    setLayer(id);
    return eOk;
}

OdResult OdDbEntity::setLinetype(const OdString& name)
{
    if (!settingsDatabase())
        return eNoDatabase;
    const OdDbObjectId id = findRecord(settingsDatabase()->getLinetypeTableId(), name);
    if (id.isNull())
        return eKeyNotFound;
    setLinetype(id);
    return eOk;
}

void OdDbEntity::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbObjectId id)
{
    modify(m_plotStyleType, type);
    m_plotStyleId = id;
}

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* drawing)
{
    if (!drawing)
        drawing = database();
    if (!drawing)
        return;
    // Only null ids are filled, so a layer chosen beforehand survives adding the entity.
    if (m_layerId.isNull())
        setLayer(drawing->getCLAYER());
    if (m_linetypeId.isNull())
        setLinetype(drawing->getCELTYPE());
}

void OdDbEntity::setPropertiesFrom(const OdDbEntity* source)
{
    // One check covers the ten plain assignments below and throws before the first of them. Ids
    // are copied as they are, without translation between databases.
    assertWriteEnabled();
    m_color = source->m_color;
    m_transparency = source->m_transparency;
    m_lineWeight = source->m_lineWeight;
    m_visibility = source->m_visibility;
    m_layerId = source->m_layerId;
    m_linetypeId = source->m_linetypeId;
    m_linetypeScale = source->m_linetypeScale;
    m_materialId = source->m_materialId;
    m_plotStyleId = source->m_plotStyleId;
    m_plotStyleType = source->m_plotStyleType;
}

OdDbObjectId OdDbEntity::blockId() const
{
    // An owner that is itself an entity passes the question on to its own owner. For a vertex
    // owned by a polyline in block B, the second call finds that B is no entity and returns B's
    // id.
    const OdDbEntityPtr owner = cast(ownerId().openObject(OdDb::kForRead, true));
    return owner ? owner->blockId() : ownerId();
}

void OdDbEntity::presenceChanged(bool present)
{
    // Defaults come first, so the owning block is told of an entity whose null layer has already
    // been filled.
    if (present)
        setDatabaseDefaults();
    if (const OdDbBlockTableRecordPtr owner = openBlock(ownerId()))
        owner->entityPresenceChanged(*this, present);
    if (const OdDbBlockTableRecordPtr shown = openBlock(referencedBlockId()))
    {
        if (present)
            shown->m_referenceIds.insert(objectId());
        else
            shown->m_referenceIds.erase(objectId());
    }
}

void OdDbEntity::detach()
{
    OdDbObject::detach();
    // These ids refer to records of the drawing being left; colour, lineweight and the other plain
    // values stay.
    m_layerId = m_linetypeId = m_materialId = m_plotStyleId = OdDbObjectId::kNull;
}

void OdDbEntity::referencedBlockChanged(OdDbObjectId previousBlockId)
{
    // An entity that is erased or outside a database is not counted as a reference.
    // presenceChanged() reads the then current block when it is added or restored.
    if (!isDBRO() || isErased())
        return;
    // Removing before inserting keeps the entity counted when the old and the new block are the
    // same.
    if (const OdDbBlockTableRecordPtr previous = openBlock(previousBlockId))
        previous->m_referenceIds.erase(objectId());
    if (const OdDbBlockTableRecordPtr shown = openBlock(referencedBlockId()))
        shown->m_referenceIds.insert(objectId());
}

bool OdDbEntity::isAnnotative() const
{
    const OdDbAnnotationData* data = annotationData();
    return data && data->annotative;
}

double OdDbEntity::annotationFactor(OdDbObjectId viewportId) const
{
    const OdDbAnnotationData* data = annotationData();
    if (!data || !data->annotative || data->scales.empty())
        return 1.0;

    const OdDbDatabase* drawing = viewportId.isNull() ? hostDrawing(settingsDatabase()) : viewportId.database();
    const OdDbAnnotationScale* shown = nullptr;
    if (drawing)
    {
        const OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject());
        // Scales are matched by name, because the viewport's scale may belong to another database
        // than the entity's. Without a viewport the drawing's current scale is used.
        shown = data->find((viewport ? viewport->annotationScale() : drawing->getCANNOSCALE())->getName());
        if (!shown && !data->forceAllVisible && !drawing->getANNOALLVISIBLE())
            return 0.0;
    }
    // Where no scale matches, the first one stands in; the check at the top ensures that it
    // exists. A stored scale of 0.02 shown at 0.01 gives 0.02 / 0.01 = 2.
    double scale = data->storedScale;
    (shown ? shown : data->scales.front().get())->getScale(scale);
    return data->storedScale / scale;
}

std::uint32_t OdDbEntity::subSetAttributes(OdGiDrawableTraits* drawableTraits) const
{
    if (OdGiSubEntityTraits* traits = OdGiSubEntityTraits::from(drawableTraits))
    {
        traits->setLayer(m_layerId);
        traits->setTrueColor(m_color);
        traits->setLineType(m_linetypeId);
        traits->setLineTypeScale(m_linetypeScale);
        traits->setLineWeight(m_lineWeight);
        traits->setPlotStyleName(m_plotStyleType, m_plotStyleId);
        traits->setMaterial(m_materialId);
        traits->setTransparency(m_transparency);
    }
    const bool hidden = m_visibility == OdDb::kInvisible || isErased();
    return hidden ? kDrawableIsAnEntity | kDrawableIsInvisible : kDrawableIsAnEntity;
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d&) const
{
    return eInvalidExtents;
}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d&)
{
    return eNotApplicable;
}

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& transform, OdDbEntityPtr& copy) const
{
    const OdDbEntityPtr transformed = clone();
    const OdResult result = transformed->transformBy(transform);
    // The caller's pointer is replaced only on success, so a class that cannot be transformed
    // leaves it unchanged.
    if (result == eOk)
        copy = transformed;
    return result;
}

OdResult OdDbEntity::explode(OdRxObjectPtrArray&) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::getOsnapPoints(OdDb::OsnapMode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                    const OdGeMatrix3d&, OdGePoint3dArray&) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::subIntersectWith(const OdDbEntity*, OdDb::Intersect, const OdGePlane*, OdGePoint3dArray&,
                                      OdGsMarker, OdGsMarker) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::getSubentPathsAtGsMarker(OdDb::SubentType, OdGsMarker, const OdGePoint3d&, const OdGeMatrix3d&,
                                              OdDbFullSubentPathArray&, const OdDbObjectIdArray*) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::getGsMarkersAtSubentPath(const OdDbFullSubentPath&, OdGsMarkerArray&) const
{
    return eNotApplicable;
}

OdDbEntityPtr OdDbEntity::subentPtr(const OdDbFullSubentPath&) const
{
    return nullptr;
}
