/*
 * Keeps the records of a symbol table findable by name and by order of adding. Adding checks the
 * name first and then lets the database take the record, whose presence notice enters it in both
 * the list and the name index. Renaming goes from the record to its table, so that the index and
 * the stored name change together.
 */
#include "sdk/db/tables/OdDbSymbolTable.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/tables/OdDbUCSTableRecord.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbSymbolTableRecord, OdDbObject)
ODDB_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject, "TABLE")
ODDB_DEFINE_MEMBERS(OdDbUCSTableRecord, OdDbSymbolTableRecord, "UCS")

void OdDbSymbolTableRecord::setName(const OdString& name)
{
    assertWriteEnabled();
    // The table must act before m_name changes, since it compares with the old name; if it throws,
    // the record keeps that name.
    if (const OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ownerId().openObject()))
        table->rename(*this, name);
    m_name = name;
}

bool OdDbSymbolTableRecord::isDependent() const
{
    return isDBRO() && !database()->xrefBlockId().isNull();
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record)
{
    if (!isDBRO())
        throw OdError(eNoDatabase);
    if (!record)
        throw OdError(eNullObjectPointer);
    checkNewName(record->getName());
    assertWriteEnabled();
    return database()->addOdDbObject(record, objectId());
}

void OdDbSymbolTableRecord::presenceChanged(bool /*present*/)
{
    // The notice also comes without a table to tell, and is then ignored.
    const OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ownerId().openObject());
    if (table)
        table->list(*this);
}

void OdDbSymbolTable::list(const OdDbSymbolTableRecord& record)
{
    // Handles ascend, so only a record that is newer than the last can be missing.
    if (!m_recordIds.empty() && record.getDbHandle() <= m_recordIds.back().getHandle())
        return;
    m_recordIds.push_back(record.objectId());
    m_idsByName.emplace(record.getName(), record.objectId());
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErased) const
{
    // Erased records stay in the index, so several entries can share a name; equal names are tried
    // in the order they were entered.
    for (auto [entry, end] = m_idsByName.equal_range(name); entry != end; ++entry)
        if (getErased || !entry->second.isErased())
            return entry->second;
    return OdDbObjectId::kNull;
}

void OdDbSymbolTable::checkNewName(const OdString& name) const
{
    if (name.isEmpty())
        throw OdError(eInvalidInput);
    // A name held only by erased records is free again, because has() skips those.
    if (has(name) && name.iCompare(activeViewportNameStr) != 0)
        throw OdError(eDuplicateKey);
}

void OdDbSymbolTable::rename(const OdDbSymbolTableRecord& record, const OdString& name)
{
    // A change of case alone, such as walls to Walls, would collide with the record itself; the
    // index ignores case, so its entry still serves.
    if (name.iCompare(record.getName()) == 0)
        return;
    checkNewName(name);
    // Matches by id, since other records, erased ones among them, may share the old name.
    std::erase_if(m_idsByName, [&](const auto& entry) { return entry.second == record.objectId(); });
    m_idsByName.emplace(name, record.objectId());
}
