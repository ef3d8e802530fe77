#pragma once

#include "groupedgeometry/WzGsEntityPath.h"
#include "groupedgeometry/chunks/WzGsChunk.h"
#include "groupedgeometry/items/WzGsSimpleItem.h"

#include <memory>

class CWzGsEntityNodeImpl;

/// The base of the chunks that own whole primitives. A range names the item at position `first`; a removed item
/// leaves an empty slot, so that the others keep their positions until the last one goes.
class WZRENDER_EXPORT CWzSimpleDataStorage : public CWzGsChunk
{
public:
    using CWzGsChunk::CWzGsChunk;

    /// Appends a copy of `prototype`, which must be of the chunk's item class, and tells the node, if any, its range.
    virtual void AppendItem(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const CWzGsSimpleItem& prototype);
    /// A chunk is measured again whole after each change, so its owner starts a new one when it is full.
    bool IsFull() const { return m_items.size() >= kSlotLimit; }

    std::size_t GetSlotCount() const { return m_items.size(); }
    /// Null for an empty slot and past the end.
    CWzGsSimpleItem* GetItem(std::uint64_t position) const
    {
        return position < m_items.size() ? m_items[position].get() : nullptr;
    }

    bool IsEmpty() const override { return m_items.empty(); }
    /// Texts, circles and arcs; images and frames keep state of their entity's, and infinite items have no box.
    bool DrawsListedAsAlone(const CWzGsOffset& range) const override;
    void AddToDrawList(const CWzGsOffset& range, const OdGeExtents2d& area) override;
    void ClearDrawList() override { m_drawList.clear(); }
    bool HasDrawList() const override { return !m_drawList.empty(); }
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly) override;
    bool DrawElement(CWzGsMetafileContext* context, const CWzGsOffset& range) override;
    /// Positions in the slots, or in the draw list; a step holds whole items.
    void ListDrawOrder(CWzGsMetafileContext* context, CWzGsDrawOrderReplay& replay, bool drawListOnly) override;
    bool DrawPart(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly,
                  const CWzGsOffset& part) override;
    bool RemoveElements(const CWzGsOffset& range) override;
    bool AddElementExtents(const CWzView* view, CWzExtentsCalculatorData* out, const CWzGsOffset& range) override;
    void Assemble(const CWzView* view) override;
    void CorrectDrawOrder(const CWzGsOffset& range, double offset, double scale) override;
    void SetDrawOrder(const CWzGsOffset& range, std::uint32_t order) override;
    void UpdateExtents(CWzExtentsCalculatorData* out, const CWzView* view) override;
    bool Serialize(QDataStream& stream) const override;
    bool Deserialize(QDataStream& stream) override;
    void Clear() override;
    void CalculateMemoryData(CWzMemoryReport& report) const override;

protected:
    virtual std::unique_ptr<CWzGsSimpleItem> CreateItem(const CWzGsSimpleItem& prototype) = 0;

    template <class Item>
    std::unique_ptr<CWzGsSimpleItem> CopyAs(const CWzGsSimpleItem& prototype)
    {
        auto item = std::make_unique<Item>(static_cast<const Item&>(prototype));
        item->SetOwnerChunk(this);
        return item;
    }
    void ReportItems(CWzMemoryReport& report) const;

    std::vector<std::unique_ptr<CWzGsSimpleItem>> m_items;
    std::vector<std::uint32_t> m_drawList;
    std::uint64_t m_removedCount = 0;

private:
    static constexpr std::size_t kSlotLimit = 4096;
};
