/*
 * Works out which viewports a layout has and which one is active. modelType chooses the source:
 * tiles come from the database's viewport table, paper viewports from the list in the layout's
 * block.
 */
#include "sdk/db/views/OdDbLayout.h"

#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbViewTableRecord.h"

ODDB_DEFINE_MEMBERS(OdDbLayout, OdDbPlotSettings, "LAYOUT")

bool OdDbLayout::modelType() const
{
    // The null test comes first because the database is reached through the id; a layout without a
    // block counts as paper.
    return !m_blockId.isNull() && m_blockId == m_blockId.database()->getModelSpaceId();
}

OdDbObjectIdArray OdDbLayout::getViewportArray() const
{
    OdDbObjectIdArray ids;
    if (modelType())
    {
        const OdDbSymbolTablePtr table = m_blockId.database()->getViewportTableId().safeOpenObject();
        std::ranges::copy_if(table->recordIds(), std::back_inserter(ids), [](OdDbObjectId id) {
            const OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::cast(id.openObject());
            return tile && tile->isActive();
        });
    }
    else if (const OdDbBlockTableRecordPtr block = m_blockId.openObject())
        std::ranges::copy_if(block->viewportIds(), std::back_inserter(ids), &OdDbObjectId::isValid);
    return ids;
}

OdDbObjectId OdDbLayout::overallVportId() const
{
    const OdDbBlockTableRecordPtr block = m_blockId.openObject();
    if (!block || modelType())
        return OdDbObjectId::kNull;
    // Position decides: the first valid id in the block's list is the overall viewport.
    const auto first = std::ranges::find_if(block->viewportIds(), &OdDbObjectId::isValid);
    return first == block->viewportIds().end() ? OdDbObjectId::kNull : *first;
}

OdDbObjectId OdDbLayout::activeViewportId() const
{
    if (m_activeViewportId.isValid())
        return m_activeViewportId;
    if (!modelType())
        return overallVportId();
    static const OdString name = activeViewportNameStr;
    return OdDbSymbolTablePtr(m_blockId.database()->getViewportTableId().safeOpenObject())->getAt(name);
}

OdResult OdDbLayout::subErase(bool /*erasing*/)
{
    // The argument is ignored, so the model layout refuses both erasing and unerasing.
    return modelType() ? eNotApplicable : eOk;
}
