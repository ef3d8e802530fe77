/*
 * Attaching creates a block that names a drawing by its path, and then takes the same route as a
 * later load. Loading asks the application for that drawing and records the outcome in the block,
 * as a database and a status. Unloading drops the database only.
 */
#include "sdk/db/xrefs/OdDbXRefMan.h"

#include "sdk/db/OdDbHostAppServices.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"

namespace
{
/// Erased blocks count, since they keep their drawings and may come back.
bool isOrShows(const OdDbDatabase& drawing, const OdDbDatabase* wanted)
{
    if (&drawing == wanted)
        return true;
    const OdDbSymbolTablePtr blocks = drawing.getBlockTableId().safeOpenObject();
    return std::ranges::any_of(blocks->recordIds(), [wanted](OdDbObjectId id) {
        const OdDbDatabase* nested = OdDbBlockTableRecordPtr(id.safeOpenObject(OdDb::kForRead, true))->xrefDatabase();
        return nested && isOrShows(*nested, wanted);
    });
}
} // namespace

OdDbObjectId OdDbXRefMan::attach(OdDbDatabase* host, const OdString& path, const OdString& blockName)
{
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(blockName);
    block->setPathName(path);
    block->m_xrefStatus = OdDb::kXrfUnresolved;
    // The block joins the table before the load, which refuses a block outside a database and
    // reads the host from it. If the load fails, the block stays and its id is still returned.
    OdDbSymbolTablePtr(host->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block);
    load(block);
    return block->objectId();
}

OdResult OdDbXRefMan::load(OdDbBlockTableRecord* block)
{
    if (!block->isFromExternalReference() || !block->isDBRO())
        return eNotApplicable;
    const OdDbDatabasePtr drawing = block->database()->appServices()->findDrawing(block->pathName());
    if (!drawing)
    {
        block->setXrefDatabase(nullptr, OdDb::kXrfFileNotFound);
        return eCantOpenFile;
    }
    // If A shows B, then loading A into B ends here. Walks through nested drawings rely on this to
    // come to an end.
    if (isOrShows(*drawing, block->database()))
    {
        block->setXrefDatabase(nullptr, OdDb::kXrfUnresolved);
        return eSelfReference;
    }
    block->setXrefDatabase(drawing, OdDb::kXrfResolved);
    return eOk;
}

void OdDbXRefMan::unload(OdDbBlockTableRecord* block)
{
    if (block->isFromExternalReference())
        block->setXrefDatabase(nullptr, OdDb::kXrfUnloaded);
}
