#include "sdk/db/entities/text/OdDbAttributeDefinition.h"

#include "sdk/db/WzDbExtension.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"

ODDB_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbText, "ATTDEF")

OdString OdDbAttributeDefinition::shownString() const
{
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(ownerId().openObject());
    if (!block || block->isLayout() || GetWzDbExtension()->IsAttributeDefinitionDrawEnabled())
        return m_tag;
    return m_constant && OdDbAttribute::isShown(database(), m_invisible) ? textString() : OdString();
}

void OdDbAttributeDefinition::drawScaled(OdGiWorldDraw* draw, double factor) const
{
    drawString(draw, factor, shownString());
}

OdResult OdDbAttributeDefinition::getGeomExtents(OdGeExtents3d& extents) const
{
    return measureString(shownString(), extents);
}
