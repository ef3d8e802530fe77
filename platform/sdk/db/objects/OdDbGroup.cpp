/*
 * Keeps membership on both sides, as an id in the group and a reactor on the entity. has() reads
 * only the reactor, so both must change together.
 */
#include "sdk/db/objects/OdDbGroup.h"

#include "sdk/db/objects/OdDbDictionary.h"

ODDB_DEFINE_MEMBERS(OdDbGroup, OdDbObject, "GROUP")

void OdDbGroup::append(OdDbObjectId entityId)
{
    if (!isDBRO())
        throw OdError(eNoDatabase);
    const OdDbEntityPtr entity = entityId.safeOpenObject();
    if (has(entity))
        return;
    assertWriteEnabled();
    m_memberIds.push_back(entityId);
    entity->addPersistentReactor(objectId());
}

void OdDbGroup::remove(OdDbObjectId entityId)
{
    assertWriteEnabled();
    // Opens erased members too, so that their reactor is also removed.
    if (std::erase(m_memberIds, entityId) > 0)
        entityId.safeOpenObject(OdDb::kForRead, true)->removePersistentReactor(objectId());
}

OdString OdDbGroup::name() const
{
    const OdDbDictionaryPtr dictionary = OdDbDictionary::cast(ownerId().openObject());
    return dictionary ? dictionary->nameAt(objectId()) : OdString();
}
