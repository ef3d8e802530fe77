/*
 * Keeps named objects as ids in a sorted map. Replacing an object erases the old one, and lookup
 * by name treats an erased object as absent although its entry remains.
 */
#include "sdk/db/objects/OdDbDictionary.h"

#include "sdk/db/OdDbDatabase.h"

ODDB_DEFINE_MEMBERS(OdDbDictionary, OdDbObject, "DICTIONARY")
ODDB_DEFINE_MEMBERS(OdDbPlaceHolder, OdDbObject, "PLACEHOLDER")

OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* object)
{
    if (!isDBRO())
        throw OdError(eNoDatabase);
    assertWriteEnabled();
    const OdDbObjectId id = database()->addOdDbObject(object, objectId());
    // The new id is in place before the old object is erased. A new name starts with a null id, so
    // nothing is erased.
    if (const OdDbObjectPtr previous = std::exchange(m_entries[name], id).openObject(OdDb::kForWrite))
        previous->erase();
    return id;
}

OdDbObjectId OdDbDictionary::getAt(const OdString& name) const
{
    const auto found = m_entries.find(name);
    return found == m_entries.end() || found->second.isErased() ? OdDbObjectId::kNull : found->second;
}

OdString OdDbDictionary::nameAt(OdDbObjectId id) const
{
    // Searches every entry, as the map is sorted by name.
    for (const auto& [name, entryId] : m_entries)
        if (entryId == id)
            return name;
    return {};
}

OdDbObjectIteratorPtr OdDbDictionary::newIterator() const
{
    std::vector<OdDbObjectId> ids;
    for (const auto& [name, id] : m_entries)
        ids.push_back(id);
    return OdDbObjectIterator::create(std::move(ids));
}
