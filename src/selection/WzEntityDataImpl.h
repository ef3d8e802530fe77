#pragma once

#include "common/WzExport.h"
#include "kernel/WzSelectionData.h"
#include "selection/WzSubentPathSet.h"

class OdDbEntity;

/// The record of one selected entity. A value: first a candidate of a temporary set, then owned by the record of the
/// operation that added it.
class WZRENDER_EXPORT CEntityData final : public CWzEntityData
{
public:
    using Paths = CWzSubentPathSet;

    CEntityData() = default;
    /// Has no paths yet. Throws OdError_NotThatKindOfClass for an object that is no entity.
    explicit CEntityData(const OdDbObjectId& id);
    /// The same, of an entity that the caller holds open, which spares opening it again.
    CEntityData(const OdDbObjectId& id, const OdDbEntity& entity);
    /// A copy belongs to no set yet, so it has no index; a move keeps it.
    CEntityData(const CEntityData& other) : CWzEntityData(other) { *this = other; }
    CEntityData& operator=(const CEntityData& other);
    CEntityData(CEntityData&&) noexcept = default;
    CEntityData& operator=(CEntityData&&) noexcept = default;
    ~CEntityData() override = default;

    /// Orders by id, then the record with fewer paths first, then by the paths from the last one back: positive when
    /// `a` comes first, 0 when the two are equal.
    static int Compare(const CEntityData& a, const CEntityData& b);
    bool operator==(const CEntityData& other) const { return Compare(*this, other) == 0; }
    bool operator<(const CEntityData& other) const { return Compare(*this, other) > 0; }

    const OdDbObjectId& GetId() const override { return m_id; }
    const OdDbObjectId& GetLayerId() const override { return m_layerId; }
    std::uint64_t GetDrawOrder() const override { return m_drawOrder; }
    OdRxClass* GetClass() const override { return m_class; }
    Flags GetFlags() const override { return m_flags; }
    void SetFlags(Flags flags) { m_flags = flags; }
    int GetIndex() const override { return m_index; }
    void SetIndex(int index) { m_index = index; }

    const Paths& GetSubentPaths() const { return m_paths; }
    std::uint64_t SubentGetLength() const override { return m_paths.size(); }
    bool SubentAdd(const OdDbFullSubentPath& path) override { return SubentAdd(OdDbFullSubentPath(path)); }
    bool SubentAdd(OdDbFullSubentPath&& path);
    bool SubentRemove(const OdDbFullSubentPath& path) override { return m_paths.erase(path) != 0; }
    std::unique_ptr<Iterator> CreateIterator() const override;

    bool MergeSubent(const CWzEntityData& other) override;
    bool SubentRemove(const CWzEntityData& other) override;
    bool SubentToggle(const CWzEntityData& other) override;

private:
    void ReadEntity(const OdDbEntity& entity);

    using PathOperation = bool (CEntityData::*)(const OdDbFullSubentPath&);

    /// Either operation may be null.
    bool ForAllSubentsDo(const CWzEntityData& other, PathOperation whenPresent, PathOperation whenAbsent);

    OdDbObjectId m_id;
    std::uint64_t m_drawOrder = 0;
    OdDbObjectId m_layerId;
    OdRxClass* m_class = nullptr;
    Paths m_paths;
    int m_index = -1;
    Flags m_flags = kNoFlags;
};
