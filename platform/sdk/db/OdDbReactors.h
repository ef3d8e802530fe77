#pragma once

#include "sdk/db/OdDbSystemVariables.h"
#include "sdk/rx/OdRxObject.h"

class OdDbDatabase;
class OdDbObject;
class OdString;

/// Hears what happens to one object.
class OdDbObjectReactor : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbObjectReactor);

    virtual void openedForModify(const OdDbObject*) {}
    virtual void modified(const OdDbObject*) {}
    virtual void erased(const OdDbObject*, bool /*erasing*/) {}
    /// The object is leaving memory, or its database is.
    virtual void goodbye(const OdDbObject*) {}
};

/// Hears what happens to any object or system variable of one database, on the thread that makes the change.
class OdDbDatabaseReactor : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbDatabaseReactor);

    virtual void objectAppended(const OdDbDatabase*, const OdDbObject*) {}
    virtual void objectUnAppended(const OdDbDatabase*, const OdDbObject*) {}
    virtual void objectReAppended(const OdDbDatabase*, const OdDbObject*) {}
    /// Sent before the first change, so the object still has its old values.
    virtual void objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
    virtual void objectModified(const OdDbDatabase*, const OdDbObject*) {}
    virtual void objectErased(const OdDbDatabase*, const OdDbObject*, bool /*erased*/) {}
    /// The database is being destroyed; its objects can still be opened.
    virtual void goodbye(const OdDbDatabase*) {}

    /// Sent for every variable, before the variable's own notification such as headerSysVar_FILLMODE_Changed.
    virtual void headerSysVarWillChange(const OdDbDatabase*, const OdString& /*name*/) {}
    virtual void headerSysVarChanged(const OdDbDatabase*, const OdString& /*name*/) {}

#define ODDB_NOTIFICATIONS(NAME, ...)                                                                                  \
    virtual void headerSysVar_##NAME##_WillChange(const OdDbDatabase*) {}                                              \
    virtual void headerSysVar_##NAME##_Changed(const OdDbDatabase*) {}
    ODDB_STORED_VARIABLES(ODDB_NOTIFICATIONS)
    ODDB_DERIVED_VARIABLES(ODDB_NOTIFICATIONS)
#undef ODDB_NOTIFICATIONS
};
