/*
 * Moves entities within a block's draw order by splitting it into those that stay and those that
 * move, then rotating the moved run into place. The order is stored only after each check has
 * passed, so a refused move keeps the old one.
 */
#include "sdk/db/objects/OdDbSortentsTable.h"

#include "sdk/db/tables/OdDbBlockTableRecord.h"

#include <unordered_set>

ODDB_DEFINE_MEMBERS(OdDbSortentsTable, OdDbObject, "SORTENTSTABLE")

void OdDbSortentsTable::move(const OdDbObjectIdArray& ids, OdDbObjectId target, bool above)
{
    std::vector<OdDbObjectId> order = OdDbBlockTableRecordPtr(blockId().safeOpenObject())->entityIdsInDrawOrder();
    const std::unordered_set<OdDbObjectId> moving(ids.begin(), ids.end());
    const auto firstMoving =
        std::stable_partition(order.begin(), order.end(), [&](OdDbObjectId id) { return !moving.contains(id); });
    // The set drops repeated ids, so a shortfall means that some id is not in this block.
    if (order.end() - firstMoving != std::ssize(moving))
        throw OdError(eInvalidInput);

    auto place = above ? firstMoving : order.begin();
    if (!target.isNull())
    {
        place = std::find(order.begin(), firstMoving, target);
        if (place == firstMoving)
            throw OdError(eInvalidInput);
        place += above ? 1 : 0;
    }
    // Moving B above C in A B C D partitions to A C D B, with place at D; the rotation gives A C B
    // D.
    std::rotate(place, firstMoving, order.end());
    assertWriteEnabled();
    m_sortedIds = std::move(order);
}
