#pragma once

#include "sdk/db/OdDbObjectIterator.h"

#include <map>

/// Owns objects under names that ignore case. An entry whose object is erased counts as absent.
class OdDbDictionary : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbDictionary);

    OdDbDictionary& operator=(const OdDbDictionary&) = delete;

    /// Adds a new object to the database. One that had the name before is erased.
    OdDbObjectId setAt(const OdString& name, OdDbObject* object);
    /// Null when there is no such entry.
    OdDbObjectId getAt(const OdString& name) const;
    bool has(const OdString& name) const { return !getAt(name).isNull(); }
    /// Empty when there is no such entry.
    OdString nameAt(OdDbObjectId id) const;
    /// In the order of the names.
    OdDbObjectIteratorPtr newIterator() const;

private:
    std::map<OdString, OdDbObjectId, OdStringLessNoCase> m_entries;
};
using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;

/// A dictionary entry that is nothing but its name, such as a named plot style.
class OdDbPlaceHolder : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbPlaceHolder);
};
