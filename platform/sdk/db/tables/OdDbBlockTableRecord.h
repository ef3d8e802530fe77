#pragma once

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/objects/OdDbSortentsTable.h"
#include "sdk/db/tables/OdDbSymbolTable.h"

#include <set>
#include <vector>

/// A list of entities that draws them in their draw order: model space, a paper space, or a block definition. The
/// block of a loaded external reference stands for that drawing's model space and shows its entities as its own.
class OdDbBlockTableRecord : public OdDbSymbolTableRecord
{
public:
    ODRX_DECLARE_MEMBERS(OdDbBlockTableRecord);

    /// The deepest that blocks are followed into one another when they are drawn, measured or picked. Drawings nest
    /// a few levels; a damaged one may chain blocks without end, and each level costs a little of the stack of the
    /// thread that walks them.
    static constexpr std::size_t kDeepestNesting = 128;

    OdDbBlockTableRecord() = default;
    /// A block cannot be copied, since it owns its entities.
    OdDbBlockTableRecord& operator=(const OdDbBlockTableRecord&) = delete;
    ~OdDbBlockTableRecord() override;

    // Entities

    /// Throws eNoDatabase while the block is not in one.
    OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
    OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true, bool sorted = false) const;
    /// In the order of appending, erased entities too.
    const std::vector<OdDbObjectId>& entityIds() const { return contents().m_entityIds; }
    /// Bottom first, erased entities too.
    std::vector<OdDbObjectId> entityIdsInDrawOrder() const;
    /// The viewports among the entities, in the order of appending, erased ones too.
    const std::vector<OdDbObjectId>& viewportIds() const { return m_viewportIds; }
    int numEntities() const { return contents().m_presentEntities; }
    /// The draw-order table, open for write; null when there is none and none is to be created.
    OdDbSortentsTablePtr getSortentsTable(bool create = true);

    /// The union of the entities' extents. A block that contains itself is measured once, and blocks are measured no
    /// deeper than kDeepestNesting.
    OdResult getGeomExtents(OdGeExtents3d& extents) const;
    /// The point that a reference puts at its position.
    const OdGePoint3d& origin() const { return m_origin; }
    void setOrigin(const OdGePoint3d& value) { modify(m_origin, value); }

    // Kinds of block

    bool isLayout() const { return !m_layoutId.isNull(); }
    OdDbObjectId getLayoutId() const { return m_layoutId; }
    /// Generated blocks have names that start with an asterisk.
    bool isAnonymous() const;

    // References

    /// Appends the references that are not erased; unless direct only, also those of the blocks that hold them.
    void getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly = true, bool forceValidity = false) const;
    int numReferences() const { return int(m_referenceIds.size()); }

    // External reference

    bool isFromExternalReference() const { return m_xrefStatus != OdDb::kXrfNotAnXref; }
    OdDb::XrefStatus xrefStatus() const { return m_xrefStatus; }
    const OdString& pathName() const { return m_pathName; }
    void setPathName(const OdString& value) { modify(m_pathName, value); }
    /// Null unless the reference is loaded.
    OdDbDatabase* xrefDatabase(bool /*includeUnresolved*/ = false) const { return m_xrefDatabase.get(); }

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

private:
    friend class OdDbDatabase;
    friend class OdDbEntity;
    friend class OdDbXRefMan;

    /// The block that really holds the entities.
    const OdDbBlockTableRecord& contents() const;
    void setXrefDatabase(OdDbDatabase* drawing, OdDb::XrefStatus status);
    void dropXrefDatabase();
    void entityPresenceChanged(const OdDbEntity& entity, bool present);
    void collectReferenceIds(OdDbObjectIdArray& ids, std::set<OdDbObjectId>& visitedBlocks) const;

    std::vector<OdDbObjectId> m_entityIds;
    std::vector<OdDbObjectId> m_viewportIds;
    std::set<OdDbObjectId> m_referenceIds;
    int m_presentEntities = 0;
    OdDbObjectId m_sortentsId;
    OdDbObjectId m_layoutId;
    OdGePoint3d m_origin;
    OdString m_pathName;
    OdDbDatabasePtr m_xrefDatabase;
    /// The id that the drawing was given as its xrefBlockId; the block's own is gone by the time it is destroyed.
    OdDbObjectId m_xrefLink;
    OdDb::XrefStatus m_xrefStatus = OdDb::kXrfNotAnXref;
};
using OdDbBlockTableRecordPtr = OdSmartPtr<OdDbBlockTableRecord>;
