#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/db/annotation/OdDbAnnotationScale.h"

#include <map>

class CWzDatabase;

/// Collects the objects of external references that are to receive an annotation scale, so that each external
/// drawing is changed once, after the walk that found them.
class CWzXrefAnnotationObjectCache
{
public:
    void AddXrefAnnoObjects(const CWzDatabase* xref, const OdDbObjectId& id, const OdDbAnnotationScale* scale);
    void RemoveXrefAnnoObjects(const CWzDatabase* xref) { m_pending.erase(xref); }
    /// Empty, and null, when nothing was collected for the drawing.
    OdDbObjectIdArray GetXrefAnnoObjects(const CWzDatabase* xref) const;
    OdDbAnnotationScalePtr GetXrefScaleToAdd(const CWzDatabase* xref) const;

    /// Gives the scale to the external drawing, in memory only, and to those of the objects that lack it.
    /// False unless `xrefBlockId` is a block of `host`.
    static bool AddScaleIntoXrefAnnoObjects(const CWzDatabase* host, CWzDatabase* xref, const OdDbObjectIdArray& ids,
                                            const OdDbAnnotationScale* scale, const OdDbObjectId& xrefBlockId);

private:
    struct Pending
    {
        OdDbObjectIdArray ids;
        OdDbAnnotationScalePtr scale;
    };

    std::map<const CWzDatabase*, Pending> m_pending;
};
