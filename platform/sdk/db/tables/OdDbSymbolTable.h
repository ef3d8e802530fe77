#pragma once

#include "sdk/db/OdDbNames.h"
#include "sdk/db/OdDbObjectIterator.h"

#include <map>
#include <vector>

/// A named entry of a symbol table.
class OdDbSymbolTableRecord : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbSymbolTableRecord);

    const OdString& getName() const { return m_name; }
    /// Throws eDuplicateKey when the table has another record of that name.
    void setName(const OdString& name);
    /// Whether the record belongs to a drawing that is loaded as an external reference.
    bool isDependent() const;

private:
    void presenceChanged(bool present) final;

    OdString m_name;
};
using OdDbSymbolTableRecordPtr = OdSmartPtr<OdDbSymbolTableRecord>;

/// The records of one kind (layers, blocks and so on), in the order of their adding. Names ignore case and are
/// unique, except that all tiled viewports are called "*Active".
class OdDbSymbolTable : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbSymbolTable);

    OdDbSymbolTable& operator=(const OdDbSymbolTable&) = delete;

    /// Throws eDuplicateKey, or eInvalidInput for a record without a name.
    OdDbObjectId add(OdDbSymbolTableRecord* record);
    /// The first record of that name; null when there is none.
    OdDbObjectId getAt(const OdString& name, bool getErased = false) const;
    bool has(const OdString& name) const { return !getAt(name).isNull(); }

    /// Erased records too.
    const std::vector<OdDbObjectId>& recordIds() const { return m_recordIds; }
    OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const
    {
        return OdDbObjectIterator::create(m_recordIds, atBeginning, skipErased);
    }

private:
    friend class OdDbSymbolTableRecord;

    /// Called as the record gets its id, so that reactors find it in the table.
    void list(const OdDbSymbolTableRecord& record);
    void checkNewName(const OdString& name) const;
    void rename(const OdDbSymbolTableRecord& record, const OdString& name);

    std::vector<OdDbObjectId> m_recordIds;
    std::multimap<OdString, OdDbObjectId, OdStringLessNoCase> m_idsByName;
};
using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;
