#pragma once

#include "sdk/db/OdDbObjectIterator.h"

#include <vector>

/// Entities that are selected together, kept in the group dictionary. A group is a persistent reactor of each of
/// its members, which is how an entity's groups are found.
class OdDbGroup : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbGroup);

    /// Does nothing for a member. Throws eNoDatabase while the group is not in one.
    void append(OdDbObjectId entityId);
    void remove(OdDbObjectId entityId);
    bool has(const OdDbEntity* entity) const { return entity && entity->hasPersistentReactor(objectId()); }
    /// Leaves out erased members.
    OdDbObjectIteratorPtr newIterator() const { return OdDbObjectIterator::create(m_memberIds); }

    OdString name() const;
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool on) { modify(m_selectable, on); }

private:
    std::vector<OdDbObjectId> m_memberIds;
    bool m_selectable = true;
};
using OdDbGroupPtr = OdSmartPtr<OdDbGroup>;
