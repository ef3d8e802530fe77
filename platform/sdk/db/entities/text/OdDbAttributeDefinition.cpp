/*
 * Chooses which string a definition shows, its tag, its text or nothing, and has the base class
 * draw or measure that string in its own style.
 */
#include "sdk/db/entities/text/OdDbAttributeDefinition.h"

#include "sdk/db/WzDbExtension.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbText, "ATTDEF")

OdString OdDbAttributeDefinition::shownString(bool isBeingPlaced) const
{
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(ownerId().openObject());
    // The cast gives null when the owner is not a block; such a definition, like one lying
    // directly in a layout, shows its tag.
    if (!block || block->isLayout() || isBeingPlaced)
        return m_tag;
    return m_constant && OdDbAttribute::isShown(database(), m_invisible) ? textString() : OdString();
}

void OdDbAttributeDefinition::drawScaled(OdGiWorldDraw* draw, double factor) const
{
    // Only a dragged picture shows the tag: a recording made meanwhile must stay right for later passes.
    drawString(draw, factor, shownString(draw->isDragging() && GetWzDbExtension()->IsAttributeDefinitionDrawEnabled()));
}

OdResult OdDbAttributeDefinition::getGeomExtents(OdGeExtents3d& extents) const
{
    // Passing false keeps the extents independent of any drag in progress.
    return measureString(shownString(false), extents);
}
