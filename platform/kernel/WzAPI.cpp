/*
 * Converts between object ids and entity names, and answers queries in terms of names. A name is
 * the address of the database and the handle within it, so GetObjectId can reverse GetADSName
 * without a table.
 */
#include "kernel/WzAPI.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzFilterMatcher.h"
#include "kernel/WzUserIO.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"

#include <algorithm>

int CWzAPI::GetADSName(CWzEntityName& name, const OdDbObjectId& id)
{
    if (id.isNull())
        return kWzError;
    name = {reinterpret_cast<std::uintptr_t>(id.database()), id.getHandle()};
    return kWzNormal;
}

int CWzAPI::GetObjectId(OdDbObjectId& id, const CWzEntityName& name)
{
    const auto* database = reinterpret_cast<const OdDbDatabase*>(name[0]);
    id = database ? database->getOdDbObjectId(name[1]) : OdDbObjectId::kNull;
    return id.isNull() ? kWzError : kWzNormal;
}

int CWzAPI::GetLastEntity(CWzEntityName& name) const
{
    const CWzDatabase* database = m_document.GetWzDatabase();
    if (!database)
        return kWzError;

    const OdDbBlockTableRecordPtr space = database->GetActiveBlockId().safeOpenObject();
    const std::vector<OdDbObjectId>& ids = space->entityIds();
    // Searches from the end: if the last of three ids is no longer valid, the second is taken. A
    // space without a valid id gives kWzError.
    const auto last = std::find_if(ids.rbegin(), ids.rend(), [](const OdDbObjectId& id) { return id.isValid(); });
    return last == ids.rend() ? kWzError : GetADSName(name, *last);
}

bool CWzAPI::MatchFilter(const CWzEntityName& name, const qrb_resbufW* filter) const
{
    OdDbObjectId id;
    // The result can be ignored, because a failure leaves the id null, no object opens and the
    // answer is false.
    GetObjectId(id, name);
    const OdDbObjectPtr object = id.openObject();
    return object && wzMatchesFilter(*object, filter);
}
