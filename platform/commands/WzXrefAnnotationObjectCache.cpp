/*
 * Groups object ids by external drawing in a map, with one scale for each drawing.
 * AddScaleIntoXrefAnnoObjects is static and does not touch that map. Its caller passes in the ids
 * and the scale, which the getters can supply, and an entry stays until RemoveXrefAnnoObjects
 * erases it.
 */
#include "commands/WzXrefAnnotationObjectCache.h"

#include "kernel/WzDatabase.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"

void CWzXrefAnnotationObjectCache::AddXrefAnnoObjects(const CWzDatabase* xref, const OdDbObjectId& id,
                                                      const OdDbAnnotationScale* scale)
{
    Pending& pending = m_pending[xref];
    pending.ids.push_back(id);
    // The last scale given holds for all ids of the drawing, those collected earlier included.
    pending.scale = scale;
}

OdDbObjectIdArray CWzXrefAnnotationObjectCache::GetXrefAnnoObjects(const CWzDatabase* xref) const
{
    const auto found = m_pending.find(xref);
    return found == m_pending.end() ? OdDbObjectIdArray() : found->second.ids;
}

OdDbAnnotationScalePtr CWzXrefAnnotationObjectCache::GetXrefScaleToAdd(const CWzDatabase* xref) const
{
    const auto found = m_pending.find(xref);
    return found == m_pending.end() ? nullptr : found->second.scale;
}

bool CWzXrefAnnotationObjectCache::AddScaleIntoXrefAnnoObjects(const CWzDatabase* host, CWzDatabase* xref,
                                                               const OdDbObjectIdArray& ids,
                                                               const OdDbAnnotationScale* scale,
                                                               const OdDbObjectId& xrefBlockId)
{
    if (!host || !xref || !scale || xrefBlockId.database() != host)
        return false;
    xref->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->addContext(scale);
    for (const OdDbObjectId& id : ids)
    {
        const OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        // Null for an object that lacks this interface, which is then skipped without changing the
        // result.
        const OdDbObjectContextInterfacePtr contexts = OdDbObjectContextInterface::cast(object);
        // The list may name an object twice, as collecting does not filter repeats; one that
        // already has the scale is left as it is.
        if (contexts && !contexts->hasContext(object, *scale))
            contexts->addContext(object, *scale);
    }
    return true;
}
