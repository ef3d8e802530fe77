/*
 * Copies both numbers out, with serial number 0 where there is no database.
 */
#include "views/traits/WzStableIdKey.h"

#include "sdk/db/OdDbDatabase.h"

CWzStableIdKey CWzStableIdKey::Of(const OdDbStub* id)
{
    if (!id)
        return {};
    const OdDbDatabase* database = id->database();
    return {database ? database->serialNumber() : 0, id->handle()};
}
