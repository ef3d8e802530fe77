#pragma once

#include "kernel/WzSelectionSet.h"
#include "sdk/rx/OdRxObject.h"

/// Hears what happens to a selection set. It may call the set, and add or remove reactors, while it is being told.
class CWzSelectionSetReactor : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(CWzSelectionSetReactor);

    virtual void OnSelectionStarted(const CWzSelectionData*) {}
    virtual void OnSelectionEnded() {}
    virtual void OnObjectAppended(const OdDbObjectId&) {}
    /// Sent before the removal, and also for an id that is no member.
    virtual void OnObjectRemoved(const OdDbObjectId&) {}
    virtual void OnObjectModified(const OdDbObjectId&) {}
    /// Clearing is a selection too, with these two inside its start and end.
    virtual void OnClearStarted() {}
    virtual void OnClearEnded() {}
};

/// A reactor for several sets: it receives these operations in place of those of its base.
class CWzSelectionSetReactor2 : public CWzSelectionSetReactor
{
public:
    ODRX_DECLARE_MEMBERS(CWzSelectionSetReactor2);

    using CWzSelectionSetReactor::OnObjectAppended;
    using CWzSelectionSetReactor::OnObjectModified;
    using CWzSelectionSetReactor::OnObjectRemoved;
    using CWzSelectionSetReactor::OnSelectionEnded;
    using CWzSelectionSetReactor::OnSelectionStarted;

    virtual void OnSelectionStarted(CWzSelectionSet*, bool /*clear*/, const CWzSelectionData*) {}
    virtual void OnSelectionEnded(CWzSelectionSet*, bool /*clear*/, const CWzSelectionSet::MergeResult*) {}
    virtual void OnObjectAppended(CWzSelectionSet*, const OdDbObjectId&) {}
    virtual void OnObjectRemoved(CWzSelectionSet*, const OdDbObjectId&) {}
    virtual void OnObjectModified(CWzSelectionSet*, const OdDbObjectId&) {}
};
