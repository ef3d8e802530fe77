/*
 * Answers questions about annotation scales by asking two sources: the drawing's collection of
 * scales, and the interfaces through which an object tells what it supports. Objects are opened by
 * id for the length of a call.
 */
#include "commands/WzObjectAnnotationContext.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/entities/areas/OdDbHatch.h"

#include <algorithm>

namespace
{
const OdDbObjectContextCollection& ScalesOf(const OdDbDatabase& database)
{
    return *database.objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
}
} // namespace

std::vector<CWzString> CWzObjectAnnotationContext::GetScales(ScaleFilter filter) const
{
    const OdDbObjectPtr object = m_id.openObject();
    if (!object)
        return {};
    const OdDbObjectContextInterfacePtr contexts = OdDbObjectContextInterface::cast(object);
    std::vector<CWzString> names;
    // Only an id that could be opened gets here, so its database can be used. The names come in
    // the order of the drawing's collection under both filters.
    for (const OdDbObjectContextPtr& scale : ScalesOf(*m_id.database()).contexts())
    {
        // An object without the context interface supports no scale, so `kObjectScales` then gives
        // an empty list.
        if (filter == kDrawingScales || (contexts && contexts->hasContext(object, *scale)))
            names.emplace_back(scale->getName());
    }
    return names;
}

std::size_t CWzObjectAnnotationContext::CountDrawingScales(const OdDbDatabase* database)
{
    return database ? ScalesOf(*database).contexts().size() : 0;
}

OdDbAnnotationScalePtr CWzObjectAnnotationContext::GetByName(const OdDbDatabase* database, const CWzString& name)
{
    return database ? OdDbAnnotationScale::cast(ScalesOf(*database).getContext(name.toOdString())) : nullptr;
}

bool CWzObjectAnnotationContext::IsAnnotative(const OdDbObjectId& id, bool& paperOrientated)
{
    const OdDbObjectPtr object = id.openObject();
    const OdDbAnnotativeObjectPEPtr extension = OdDbAnnotativeObjectPE::cast(object);
    const bool annotative = extension && extension->annotative(object);
    // Written on every path, so the caller never reads an old value; the extension is asked only
    // once it is known to exist.
    paperOrientated = annotative && extension->paperOrientation(object);
    return annotative;
}

bool CWzObjectAnnotationContext::IsAnnotative(const OdDbObjectId& id)
{
    bool paperOrientated = false;
    return IsAnnotative(id, paperOrientated);
}

bool CWzObjectAnnotationContext::IsAnnotative(const OdDbObject* object)
{
    const OdDbAnnotativeObjectPEPtr extension = OdDbAnnotativeObjectPE::cast(object);
    return extension && extension->annotative(object);
}

// An id that is no hatch, or a hatch without associated boundary objects, gives false. The search
// stops at the first annotative one.
bool CWzObjectAnnotationContext::HasAnnotativeLoopInHatch(const OdDbObjectId& hatchId)
{
    const OdDbHatchPtr hatch = OdDbHatch::cast(hatchId.openObject());
    if (!hatch)
        return false;
    OdDbObjectIdArray boundaries;
    hatch->getAssocObjIds(boundaries);
    return std::any_of(boundaries.begin(), boundaries.end(), [](const OdDbObjectId& id) { return IsAnnotative(id); });
}
