/*
 * Keeps a block's entity lists and derives its draw order, extents, references and drawing from
 * them. Reads of the entities go through contents(), which switches to the model space of a loaded
 * external reference. The lists only grow: erasing an entity changes the count of present ones and
 * leaves its id in place. Draw order rests on that, since the sort table holds only the entities
 * known at the last move and later ones are found by position. Measuring and collecting references
 * follow blocks into one another, so both guard against cycles.
 */
#include "sdk/db/tables/OdDbBlockTableRecord.h"

#include "sdk/db/views/OdDbViewport.h"
#include "sdk/gi/OdGiWorldDraw.h"

#include <QScopeGuard>

ODDB_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord, "BLOCK_RECORD")

OdDbBlockTableRecord::~OdDbBlockTableRecord()
{
    dropXrefDatabase();
}

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity)
{
    if (!isDBRO())
        throw OdError(eNoDatabase);
    // The entities shown by such a block belong to the other drawing, so nothing may be added
    // here.
    if (isFromExternalReference())
        throw OdError(eNotApplicable);
    assertWriteEnabled();
    return database()->addOdDbObject(entity, objectId());
}

void OdDbBlockTableRecord::entityPresenceChanged(const OdDbEntity& entity, bool present)
{
    // The count changes before the early return, because erasing or restoring a listed entity must
    // still be counted.
    m_presentEntities += present ? 1 : -1;
    // Handles ascend, so only an entity that is newer than the last can be missing from the lists.
    if (!m_entityIds.empty() && entity.getDbHandle() <= m_entityIds.back().getHandle())
        return;
    m_entityIds.push_back(entity.objectId());
    if (entity.isKindOf(OdDbViewport::desc()))
        m_viewportIds.push_back(entity.objectId());
}

const OdDbBlockTableRecord& OdDbBlockTableRecord::contents() const
{
    // For a loaded external reference the block's own lists are bypassed; otherwise the block
    // answers for itself.
    return m_xrefDatabase ? *OdDbBlockTableRecordPtr(m_xrefDatabase->getModelSpaceId().safeOpenObject()) : *this;
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased, bool sorted) const
{
    return OdDbObjectIterator::create(sorted ? entityIdsInDrawOrder() : entityIds(), atBeginning, skipErased);
}

std::vector<OdDbObjectId> OdDbBlockTableRecord::entityIdsInDrawOrder() const
{
    const std::vector<OdDbObjectId>& appended = entityIds();
    const OdDbSortentsTablePtr table = contents().m_sortentsId.openObject();
    if (!table)
        return appended;
    std::vector<OdDbObjectId> ids = table->sortedIds();
    // The table covers the first entities appended, in another order, so its size is the index of
    // the first one it lacks. With five appended and three sorted, the last two go on top.
    ids.insert(ids.end(), appended.begin() + std::ssize(ids), appended.end());
    return ids;
}

OdDbSortentsTablePtr OdDbBlockTableRecord::getSortentsTable(bool create)
{
    // An erased table is replaced by a new one only if the caller wants it, and never in a block
    // that stands for another drawing.
    if (m_sortentsId.isErased() && create && isDBRO() && !isFromExternalReference())
        m_sortentsId = database()->addOdDbObject(OdDbSortentsTable::createObject(), objectId());
    return m_sortentsId.openObject(OdDb::kForWrite);
}

OdResult OdDbBlockTableRecord::getGeomExtents(OdGeExtents3d& extents) const
{
    // Shared by the nested calls on one thread, so that a block can tell that it is already being
    // measured further up, while other threads measure independently.
    thread_local OdArray<const OdDbBlockTableRecord*> blocksBeingMeasured;
    extents = {};
    // The failure makes the entity that led here drop out of the outer union instead of recursing
    // without end.
    if (blocksBeingMeasured.contains(this) || blocksBeingMeasured.size() >= kDeepestNesting)
        return eInvalidExtents;
    blocksBeingMeasured.append(this);
    // Pops the block on an exception too; a block left behind would count as being measured in
    // later calls on this thread.
    const auto leave = qScopeGuard([] { blocksBeingMeasured.pop_back(); });

    for (const OdDbObjectId id : entityIds())
    {
        const OdDbEntityPtr entity = id.openObject();
        OdGeExtents3d own;
        if (entity && entity->visibility() == OdDb::kVisible && entity->getGeomExtents(own) == eOk)
            extents.addExt(own);
    }
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

bool OdDbBlockTableRecord::isAnonymous() const
{
    return getName().startsWith(u'*') && !isLayout();
}

void OdDbBlockTableRecord::getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly, bool /*forceValidity*/) const
{
    if (directOnly)
    {
        ids.insert(ids.end(), m_referenceIds.begin(), m_referenceIds.end());
        return;
    }
    std::set<OdDbObjectId> visitedBlocks;
    collectReferenceIds(ids, visitedBlocks);
}

void OdDbBlockTableRecord::collectReferenceIds(OdDbObjectIdArray& ids, std::set<OdDbObjectId>& visitedBlocks) const
{
    // A block that was visited before adds nothing more, which ends cycles and keeps its
    // references from being appended twice.
    if (!visitedBlocks.insert(objectId()).second)
        return;
    for (const OdDbObjectId id : m_referenceIds)
    {
        ids.append(id);
        // Goes outward: the holder is the block in which this reference lies, and its own
        // references are collected next.
        if (const OdDbBlockTableRecordPtr holder = cast(OdDbEntityPtr(id.safeOpenObject())->blockId().openObject()))
            holder->collectReferenceIds(ids, visitedBlocks);
    }
}

void OdDbBlockTableRecord::setXrefDatabase(OdDbDatabase* drawing, OdDb::XrefStatus status)
{
    modify(m_xrefStatus, status);
    // Must come before m_xrefLink is overwritten, since the old drawing is recognised by that id.
    dropXrefDatabase();
    m_xrefDatabase = drawing;
    if (drawing)
        m_xrefLink = drawing->m_xrefBlockId = objectId();
}

void OdDbBlockTableRecord::dropXrefDatabase()
{
    // The drawing's back link is cleared only while it is still the one set here, so a link that
    // was since given to another block survives.
    if (m_xrefDatabase && m_xrefDatabase->m_xrefBlockId == m_xrefLink)
        m_xrefDatabase->m_xrefBlockId.setNull();
    m_xrefDatabase.release();
}

bool OdDbBlockTableRecord::subWorldDraw(OdGiWorldDraw* draw) const
{
    const auto drawAll = [draw](const std::vector<OdDbObjectId>& ids) {
        for (const OdDbObjectId id : ids)
        {
            // Asked before each entity, so that a long block stops soon after an abort.
            if (draw->regenAbort())
                return;
            if (const OdDbObjectPtr entity = id.openObject())
                draw->geometry().draw(entity);
        }
    };
    // Most blocks have no table, and are drawn once for each reference: spare them the copy.
    if (contents().m_sortentsId.isNull())
        drawAll(entityIds());
    else
        drawAll(entityIdsInDrawOrder());
    return true;
}
