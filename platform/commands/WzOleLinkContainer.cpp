/*
 * Holds a process-wide set of entity ids that only grows, with one mutex taken by both the
 * recording and the lookup.
 */
#include "commands/WzOleLinkContainer.h"

CWzOleLinkContainer* CWzOleLinkContainer::GetWzLinkContainer()
{
    static CWzOleLinkContainer container;
    return &container;
}

void CWzOleLinkContainer::Add(const OdDbObjectId& id)
{
    const std::scoped_lock lock(m_mutex);
    if (!id.isNull())
        m_ids.insert(id);
}

bool CWzOleLinkContainer::Contains(const OdDbObjectId& id) const
{
    const std::scoped_lock lock(m_mutex);
    return m_ids.contains(id);
}
