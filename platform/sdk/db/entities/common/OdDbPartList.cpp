/*
 * Holds an entity's parts as ids once they are in a database, and as pointers while they wait for
 * that. settle() moves the waiting ones across and has to be called when the owner joins a
 * database; append() calls it itself, so a part added after that goes straight in.
 */
#include "sdk/db/entities/common/OdDbPartList.h"

#include "sdk/db/OdDbDatabase.h"

OdDbEntityPtr OdDbPartIterator::entity(OdDb::OpenMode mode) const
{
    if (done())
        return nullptr;
    if (mode == OdDb::kForWrite)
        m_parts[m_position]->upgradeOpen();
    return m_parts[m_position];
}

OdDbPartList& OdDbPartList::operator=(const OdDbPartList& source)
{
    // The copies are complete before the list's own members change, so assigning a list to itself
    // works and a failing clone leaves it as it was.
    OdDbEntityPtrArray copies;
    for (const OdDbEntityPtr& part : source.open())
        copies.append(OdDbEntityPtr(part->clone()));
    m_ids.clear();
    m_waiting = std::move(copies);
    return *this;
}

OdDbObjectId OdDbPartList::append(OdDbEntity& owner, OdDbEntity* part)
{
    if (!part || part->isDBRO())
        throw OdError(eInvalidInput);
    owner.assertWriteEnabled();
    m_waiting.append(OdDbEntityPtr(part));
    settle(owner);
    return part->objectId();
}

void OdDbPartList::settle(const OdDbEntity& owner)
{
    if (!owner.isDBRO())
        return;
    // The waiting list is emptied before the first part is added, so a call that re-enters here
    // cannot add a part twice.
    for (const OdDbEntityPtr& part : std::exchange(m_waiting, {}))
    {
        if (part->layerId().isNull())
            part->setLayer(owner.layerId());
        part->setDatabaseDefaults(owner.database());
        m_ids.append(owner.database()->addOdDbObject(part, owner.objectId()));
    }
}

OdDbEntityPtrArray OdDbPartList::open(OdDb::OpenMode mode) const
{
    OdDbEntityPtrArray parts;
    for (const OdDbObjectId id : m_ids)
        if (const OdDbEntityPtr part = id.openObject(mode))
            parts.append(part);
    parts.append(m_waiting);
    return parts;
}
