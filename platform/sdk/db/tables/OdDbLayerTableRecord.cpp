/*
 * Hands a layer's properties to layer traits and keeps its viewport overrides. One routine fills
 * the traits for both drawing paths: a null viewport gives the layer's own values, a real one
 * gives its overrides with the layer's values in the gaps. The record also completes itself on
 * being appended and refuses erasure while the drawing needs it.
 */
#include "sdk/db/tables/OdDbLayerTableRecord.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/gi/OdGiLayerTraits.h"
#include "sdk/gi/OdGiViewportDraw.h"

ODDB_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord, "LAYER")

namespace
{
void fillTraits(OdGiLayerTraits& traits, const OdDbLayerTableRecord& layer, OdDbObjectId viewportId)
{
    traits.setColor(layer.color(viewportId));
    traits.setPlotStyleName(OdDb::kPlotStyleNameById, layer.plotStyleNameId(viewportId));
    traits.setLinetype(layer.linetypeObjectId(viewportId));
    traits.setLineweight(layer.lineWeight(viewportId));
    // The material has no viewport override, so it is the same in every viewport.
    traits.setMaterial(layer.materialId());
    traits.setTransparency(layer.transparency(viewportId));
}
} // namespace

const OdDbLayerTableRecord::Overrides& OdDbLayerTableRecord::overrides(OdDbObjectId viewportId) const
{
    // One shared empty set serves every viewport without an entry, so reading never adds one to
    // the map.
    static const Overrides none;
    const auto found = m_overrides.find(viewportId);
    return found == m_overrides.end() ? none : found->second;
}

OdDbLayerTableRecord::Overrides& OdDbLayerTableRecord::editOverrides(OdDbObjectId viewportId)
{
    // Null stands for the layer itself in lookups, so it must never become a key.
    if (viewportId.isNull())
        throw OdError(eNullObjectId);
    assertWriteEnabled();
    return m_overrides[viewportId];
}

std::uint32_t OdDbLayerTableRecord::subSetAttributes(OdGiDrawableTraits* drawableTraits) const
{
    if (OdGiLayerTraits* traits = OdGiLayerTraits::from(drawableTraits))
        fillTraits(*traits, *this, OdDbObjectId::kNull);

    // The flags come from the layer alone and are returned even when the drawable traits are not
    // layer traits.
    std::uint32_t flags = 0;
    if (isDBRO() && objectId() == database()->getLayerZeroId())
        flags |= OdGiLayerTraits::kLayer0;
    if (isFrozen())
        flags |= OdGiLayerTraits::kFrozen;
    if (isOff())
        flags |= OdGiLayerTraits::kOff;
    if (isPlottable())
        flags |= OdGiLayerTraits::kPlottable;
    return flags;
}

void OdDbLayerTableRecord::subViewportDraw(OdGiViewportDraw* draw) const
{
    const OdDbObjectId viewportId = draw->viewportObjectId();
    // Without overrides the traits are left untouched.
    if (hasOverrides(viewportId))
        fillTraits(draw->layerTraits(), *this, viewportId);
}

void OdDbLayerTableRecord::subAppended()
{
    // Needs the database, so it waits until the record is appended; a linetype set earlier is
    // kept.
    if (m_linetypeObjectId.isNull())
        m_linetypeObjectId = database()->getLinetypeContinuousId();
    if (getName().iCompare(layerDefpointsNameStr) == 0)
        m_plottable = false;
}

OdResult OdDbLayerTableRecord::subErase(bool /*erasing*/)
{
    // The flag is ignored, so the same test applies in both directions.
    const bool needed = objectId() == database()->getLayerZeroId() || objectId() == database()->getCLAYER();
    return needed ? eNotApplicable : eOk;
}
