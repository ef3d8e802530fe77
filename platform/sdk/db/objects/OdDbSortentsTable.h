#pragma once

#include "sdk/db/OdDbObject.h"

#include <vector>

/// The draw order of one block's entities. Entities that are appended later lie on top.
///
/// Moved entities keep their order among themselves. An entity of another block, or a target that is itself
/// moved, throws eInvalidInput.
class OdDbSortentsTable : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbSortentsTable);

    OdDbObjectId blockId() const { return ownerId(); }

    void moveToTop(const OdDbObjectIdArray& ids) { move(ids, OdDbObjectId::kNull, true); }
    void moveToBottom(const OdDbObjectIdArray& ids) { move(ids, OdDbObjectId::kNull, false); }
    void moveAbove(const OdDbObjectIdArray& ids, OdDbObjectId target) { move(ids, target, true); }
    void moveBelow(const OdDbObjectIdArray& ids, OdDbObjectId target) { move(ids, target, false); }

    /// The entities that the block had at the last move, bottom first.
    const std::vector<OdDbObjectId>& sortedIds() const { return m_sortedIds; }

private:
    /// Without a target, above or below everything.
    void move(const OdDbObjectIdArray& ids, OdDbObjectId target, bool above);

    std::vector<OdDbObjectId> m_sortedIds;
};
using OdDbSortentsTablePtr = OdSmartPtr<OdDbSortentsTable>;
