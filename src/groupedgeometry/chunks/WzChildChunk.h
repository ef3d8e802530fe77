#pragma once

#include "groupedgeometry/WzModifierTransformations.h"
#include "groupedgeometry/chunks/WzSimpleDataStorage.h"

#include <map>

class CWzGsChildItem;

/// The nested nodes of one item: a child item for each distinct node, with a modifier for each of its instances.
/// A range is {item position, 1-based instance number}; the number 0 stands for the item as a whole.
class WZRENDER_EXPORT CWzGi3DMetafileNode_ChildData final : public CWzSimpleDataStorage
{
public:
    using CWzSimpleDataStorage::CWzSimpleDataStorage;

    /// Adds an instance of `child`, placed by `matrix` * the modifier's transform, on behalf of the entity `node`.
    void AddInstance(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, CWzGsEntityNodeImpl* child,
                     const CWzGsNodeModifier& modifier, const OdGeMatrix3d& matrix, float drawOrder);
    /// Null when there is no such item or it has been removed.
    CWzGsChildItem* GetChild(std::uint64_t position) const;
    const CWzGsNodeModifierList& GetModifiers(std::uint64_t position) const { return m_instances.at(position).list; }
    /// Records what waits in the caches of the nested nodes.
    void ProcessChildQueues(CWzGsMetafileContext* context) const;
    bool HasInfiniteGeometry() const;

    /// Does nothing: instances come through AddInstance.
    void AppendItem(const CWzGsEntityPath&, CWzGsEntityNodeImpl*, const CWzGsSimpleItem&) override {}
    bool IsChildData() const override { return true; }
    /// The nested node draws the listed instances as it draws each alone.
    bool DrawsListedAsAlone(const CWzGsOffset& range) const override
    {
        return GetChild(range.first) && range.count != 0;
    }
    bool IsInfinite(const CWzGsOffset& range) const override;
    void AddToDrawList(const CWzGsOffset& range, const OdGeExtents2d& area) override;
    void ClearDrawList() override;
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly) override;
    bool DrawElement(CWzGsMetafileContext* context, const CWzGsOffset& range) override;
    /// A position names an instance: the child's place in the listing in the high bits, the instance's place among
    /// those listed for it in the low ones. A step holds instances of one child.
    void ListDrawOrder(CWzGsMetafileContext* context, CWzGsDrawOrderReplay& replay, bool drawListOnly) override;
    bool DrawPart(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly,
                  const CWzGsOffset& part) override;
    bool RemoveElements(const CWzGsOffset& range) override;
    bool AddElementExtents(const CWzView* view, CWzExtentsCalculatorData* out, const CWzGsOffset& range) override;
    void Assemble(const CWzView* view) override;
    void CorrectDrawOrder(const CWzGsOffset& range, double offset, double scale) override;
    void SetDrawOrder(const CWzGsOffset& range, std::uint32_t order) override;
    void UpdateExtents(CWzExtentsCalculatorData* out, const CWzView* view) override;
    bool SelectElement(const CWzGsOffset& range, CWzGsMetafileContext* context) override;
    bool Serialize(QDataStream& stream) const override;
    bool Deserialize(QDataStream& stream) override;
    void Clear() override;
    void CalculateMemoryData(CWzMemoryReport& report) const override;

private:
    /// The instances of the child item at the same position.
    struct Instances
    {
        CWzGsNodeModifierList list;
        std::size_t liveCount = 0;
        /// Positions in the list.
        std::vector<std::uint32_t> drawList;
    };

    std::unique_ptr<CWzGsSimpleItem> CreateItem(const CWzGsSimpleItem& prototype) override;
    /// Null for the whole item and for a removed instance.
    CWzGsNodeModifier* GetModifier(const CWzGsOffset& range) const;
    CWzGsNodeModifierList GetListedInstances(std::size_t position) const;
    /// The instances at places [first, end) among those listed for the child at `position`.
    CWzGsNodeModifierList GetInstancesPart(std::size_t position, bool drawListOnly, std::size_t first,
                                           std::size_t end) const;
    bool DrawChild(CWzGsMetafileContext* context, CWzGsChildItem& child, const CWzGsNodeModifierList& instances,
                   CWzModifierTransformations* outer) const;
    void RestoreItemTraits(CWzGsMetafileContext* context) const;
    bool ReadInstances(QDataStream& stream);
    bool ReadPositions(QDataStream& stream);

    std::vector<Instances> m_instances;
    std::map<const CWzGsEntityNodeImpl*, std::size_t> m_positions;
};
