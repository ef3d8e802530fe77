#pragma once

#include "sdk/db/OdDbObjectId.h"

#include <mutex>
#include <unordered_set>

/// The entities that were found to show OLE content, so that they can be redrawn when a link's source changes.
/// Recording may run on any thread.
class CWzOleLinkContainer
{
public:
    /// Never null.
    static CWzOleLinkContainer* GetWzLinkContainer();

    /// The null id is ignored.
    void Add(const OdDbObjectId& id);
    bool Contains(const OdDbObjectId& id) const;

private:
    mutable std::mutex m_mutex;
    std::unordered_set<OdDbObjectId> m_ids;
};
