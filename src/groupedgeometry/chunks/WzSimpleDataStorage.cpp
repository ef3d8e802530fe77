/*
 * Keeps whole primitives in numbered slots and draws, measures, orders, stores and reads them by
 * slot number. AppendItem gives an item the next slot and hands its range to the entity node;
 * later calls bring that range back and reach the item through GetItem, which gives null once it
 * is removed. Adding or removing an item invalidates the extents, and Assemble measures them again
 * before Draw, DrawElement or ListDrawOrder goes on. The draw list holds slot numbers, so that a
 * pass can be limited to some of the items.
 */
#include "groupedgeometry/chunks/WzSimpleDataStorage.h"

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsDrawOrderReplay.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/items/WzGsChildItem.h"
#include "groupedgeometry/items/WzGsCircularItems.h"
#include "groupedgeometry/items/WzGsImageItem.h"
#include "groupedgeometry/items/WzGsInfiniteItem.h"
#include "groupedgeometry/items/WzGsOLEItem.h"
#include "groupedgeometry/items/WzGsTextItem.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "views/context/WzGsMetafileContext.h"

namespace
{
// In the stream, beside the kinds of items.
constexpr std::int32_t kEmptySlot = 0;
constexpr std::int32_t kUnreadableKind = 1;

/// Null for anything that is no kind of item.
std::unique_ptr<CWzGsSimpleItem> CreateDefaultItem(std::int32_t kind)
{
    switch (kind)
    {
    case CWzGsSimpleItem::kText:
        return std::make_unique<CWzGsTextItem>();
    case CWzGsSimpleItem::kArc:
        return std::make_unique<CWzGsArcItem>();
    case CWzGsSimpleItem::kCircle:
        return std::make_unique<CWzGsCircleItem>();
    case CWzGsSimpleItem::kChild:
        return std::make_unique<CWzGsChildItem>();
    case CWzGsSimpleItem::kImage:
        return std::make_unique<CWzGsImageItem>();
    case CWzGsSimpleItem::kOLE:
        return std::make_unique<CWzGsOLEItem>();
    case CWzGsSimpleItem::kInfinite:
        return std::make_unique<CWzGsInfiniteItem>();
    default:
        return nullptr;
    }
}

/// Invalid for an empty slot, and for an item that has no finite box.
OdGeExtents3d Measure(CWzGsSimpleItem* item, const CWzView* view)
{
    OdGeExtents3d box;
    // A true result is no proof of a box: circles and arcs also return true when their geometry
    // cannot be built, and leave the box as it was.
    const bool hasBox = item && item->GetExtents(box, view) && box.minPoint().isFinite() && box.maxPoint().isFinite();
    return hasBox ? box : OdGeExtents3d();
}
} // namespace

void CWzSimpleDataStorage::AppendItem(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                      const CWzGsSimpleItem& prototype)
{
    InvalidateExtents();
    // Taken before the push: with three slots, removed ones included, the new item gets {3, 1}.
    // Gaps are not filled again.
    const CWzGsOffset range{m_items.size(), 1};
    m_items.push_back(CreateItem(prototype));
    if (node && node->GetGsData())
        node->GetGsData()->AddRange(path, {range, this});
    NotifyAdded({}, range);
}

bool CWzSimpleDataStorage::RemoveElements(const CWzGsOffset& range)
{
    // A slot that is already empty ends the call here, so that no removal is counted twice.
    if (!GetItem(range.first))
        return false;
    m_items[range.first].reset();
    // Of three slots, the first two removals only leave gaps; the third makes the counts equal and
    // drops the slots, so that IsEmpty becomes true and the next item starts at position 0.
    if (++m_removedCount == m_items.size())
    {
        m_items.clear();
        m_removedCount = 0;
    }
    InvalidateExtents();
    NotifyRemoved(range);
    return true;
}

void CWzSimpleDataStorage::Clear()
{
    m_items.clear();
    // Clearing alone keeps the capacity, which CalculateMemoryData would go on reporting.
    m_items.shrink_to_fit();
}

bool CWzSimpleDataStorage::DrawsListedAsAlone(const CWzGsOffset& range) const
{
    const CWzGsSimpleItem* item = GetItem(range.first);
    if (!item)
        return false;
    const auto kind = item->GetKind();
    return kind == CWzGsSimpleItem::kText || kind == CWzGsSimpleItem::kArc || kind == CWzGsSimpleItem::kCircle;
}

void CWzSimpleDataStorage::AddToDrawList(const CWzGsOffset& range, const OdGeExtents2d&)
{
    m_drawList.push_back(static_cast<std::uint32_t>(range.first));
}

bool CWzSimpleDataStorage::Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly)
{
    // Has to come first, as m_size may still be kWzSizeUnknown and the test for 0 would then say
    // nothing about the items.
    Assemble(context->GetViewDrawInfo()->GetWzView());
    if (m_size == 0.0)
        return false;
    return DrawPart(context, modifiers, drawListOnly, {0, drawListOnly ? m_drawList.size() : m_items.size()});
}

bool CWzSimpleDataStorage::DrawPart(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                    bool drawListOnly, const CWzGsOffset& part)
{
    bool drawn = false;
    // The part counts entries of the draw list if that is followed: with m_drawList {5, 9}, the
    // part {1, 1} draws slot 9. Items after a successful one still get their turn, because |= does
    // not short-circuit.
    for (std::uint64_t i = part.first; i < part.first + part.count; ++i)
        if (CWzGsSimpleItem* item = GetItem(drawListOnly ? m_drawList[i] : i))
            drawn |= item->Draw(context, modifiers);
    return drawn;
}

void CWzSimpleDataStorage::ListDrawOrder(CWzGsMetafileContext* context, CWzGsDrawOrderReplay& replay, bool drawListOnly)
{
    Assemble(context->GetViewDrawInfo()->GetWzView());
    if (m_size == 0.0)
        return;
    replay.BeginLane(GetOwnerItem(), this);
    const std::size_t count = drawListOnly ? m_drawList.size() : m_items.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Steps count as the part of DrawPart does, so with a draw list {5, 9} the item in slot 9
        // makes the step from 1 to 2. An empty slot has no draw order to give and only passes on
        // its end position.
        if (const CWzGsSimpleItem* item = GetItem(drawListOnly ? m_drawList[i] : i))
            replay.AddStep(item->GetDrawOrder(), i, i + 1);
        else
            replay.ExtendStep(i + 1);
    }
}

bool CWzSimpleDataStorage::DrawElement(CWzGsMetafileContext* context, const CWzGsOffset& range)
{
    Assemble(context->GetViewDrawInfo()->GetWzView());
    CWzGsSimpleItem* item = GetItem(range.first);
    // Without modifiers, an item that draws through its instances, such as CWzGsChildItem, returns
    // false.
    return item && item->Draw(context, nullptr);
}

void CWzSimpleDataStorage::Assemble(const CWzView* view)
{
    if (m_size == kWzSizeUnknown)
        UpdateExtents(nullptr, view);
}

void CWzSimpleDataStorage::UpdateExtents(CWzExtentsCalculatorData* out, const CWzView* view)
{
    OdGeExtents3d box;
    for (const auto& item : m_items)
        box.addExt(Measure(item.get(), view));
    SetExtents(box, out);
}

bool CWzSimpleDataStorage::AddElementExtents(const CWzView* view, CWzExtentsCalculatorData* out,
                                             const CWzGsOffset& range)
{
    // Only this item is measured; the chunk's own size and extents stay as they are.
    const OdGeExtents3d box = Measure(GetItem(range.first), view);
    if (box.isValidExtents())
        out->AddExtents(box, false);
    return box.isValidExtents();
}

void CWzSimpleDataStorage::CorrectDrawOrder(const CWzGsOffset& range, double offset, double scale)
{
    if (CWzGsSimpleItem* item = GetItem(range.first))
        item->CorrectDrawOrder(offset, scale);
}

void CWzSimpleDataStorage::SetDrawOrder(const CWzGsOffset& range, std::uint32_t order)
{
    if (CWzGsSimpleItem* item = GetItem(range.first))
        item->SetDrawOrderIndex(order);
}

bool CWzSimpleDataStorage::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    // Gaps are written too, so that positions survive: an arc and a removed item give 1, 2, kArc,
    // the arc's data and kEmptySlot, followed by the data of the base class.
    Write(stream, m_removedCount, std::uint64_t(m_items.size()));
    for (const auto& item : m_items)
        if (!Write(stream, item ? std::int32_t(item->GetKind()) : kEmptySlot) || (item && !item->Serialize(stream)))
            return false;
    return CWzGsChunk::Serialize(stream);
}

bool CWzSimpleDataStorage::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    std::uint64_t slotCount = 0;
    if (!Read(stream, m_removedCount, slotCount))
        return false;
    // The slots grow as they are read, so memory follows the data and not the count in the stream.
    // After a failure the slots read so far remain.
    for (m_items.clear(); m_items.size() < slotCount;)
    {
        std::int32_t kind = kEmptySlot;
        if (!Read(stream, kind) || kind == kUnreadableKind)
            return false;
        std::unique_ptr<CWzGsSimpleItem> item = CreateDefaultItem(kind);
        if (item && !item->Deserialize(stream))
            return false;
        m_items.push_back(std::move(item));
    }
    return CWzGsChunk::Deserialize(stream);
}

void CWzSimpleDataStorage::CalculateMemoryData(CWzMemoryReport& report) const
{
    // The operand of sizeof is not evaluated, so front() does no harm when there are no slots.
    wzReportInstance(report, "CWzSimpleDataStorage", sizeof(*this), m_items.capacity() * sizeof(m_items.front()));
    ReportItems(report);
}

void CWzSimpleDataStorage::ReportItems(CWzMemoryReport& report) const
{
    for (const auto& item : m_items)
        if (item)
            item->CalculateMemoryData(report);
}
