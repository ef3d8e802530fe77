#pragma once

#include "common/WzExport.h"
#include "kernel/WzDocument.h"

#include <vector>

class CWzSelectionSetFilter;
class OdDbObject;
class OdRxClass;
struct qrb_resbufW;

/// The three filters of a selection set, none of them owned, and the rules that apply the first two to an object.
/// No rule that has something to test passes a null object.
struct WZRENDER_EXPORT CWzSelectionFilter
{
    /// What to do when the list holds something that only the programming interface can evaluate.
    enum class Deferred
    {
        Pass,
        Settle
    };

    bool PassesObjectFilters(const OdDbObject* object) const;
    bool PassesFilterList(const OdDbObject* object, Deferred deferred) const;
    bool Passes(const OdDbObject* object, Deferred deferred) const
    {
        return PassesObjectFilters(object) && PassesFilterList(object, deferred);
    }

    CWzDocument::Watch m_pDocument;
    const qrb_resbufW* m_filter = nullptr;
    const CWzSelectionSetFilter* m_customFilter = nullptr;
    std::vector<OdRxClass*> m_objectFilters;
};
