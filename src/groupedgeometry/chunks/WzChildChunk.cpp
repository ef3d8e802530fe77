/*
 * Holds the nested nodes of one cache: an item for each child node and, at the same position, the
 * list of its instances. A range names an instance by the child's position and the instance's
 * number counted from one; a count of 0 means the child as a whole. Removed children and instances
 * leave holes, so that positions and numbers handed out earlier keep their meaning until the last
 * child goes. Apart from visibility checks, drawing ends in DrawChild, which hands the wanted
 * instances to the child in one bundle; afterwards the item's traits are put back.
 */
#include "groupedgeometry/chunks/WzChildChunk.h"

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsDrawOrderReplay.h"
#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/items/WzGsChildItem.h"
#include "groupedgeometry/items/WzGsInfiniteItem.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsNodeModifier.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"

#include <algorithm>

namespace
{
/// A replay position: the child's place in the listing above these bits, the instance's place within them.
constexpr int kInstanceBits = 32;
// Place 3 of listing entry 2 is (2 << 32) | 3: shifting right by 32 gives back 2, and masking
// gives 3.
constexpr std::uint64_t kInstanceMask = (std::uint64_t(1) << kInstanceBits) - 1;

void AssembleNestedCache(const CWzGsChildItem* child, const CWzView* view)
{
    CWzGsGroupedGeometry* geometry = child ? child->GetNode()->GetGroupedGeometry() : nullptr;
    if (geometry && !geometry->IsExtentsValid())
        geometry->AssembleChunks(view);
}

/// The view of the active document that an item was recorded for; null when there is none.
const CWzView* FindView(const CWzGsGroupedGeometryItem& item)
{
    CWzDisplayDevice* device = ACTIVE_DOCUMENT() ? ACTIVE_DOCUMENT()->GetWzDisplayDevice() : nullptr;
    return device ? device->GetWzViewByCadWindowId(static_cast<std::int16_t>(item.GetViewKey())) : nullptr;
}
} // namespace

std::unique_ptr<CWzGsSimpleItem> CWzGi3DMetafileNode_ChildData::CreateItem(const CWzGsSimpleItem& prototype)
{
    return CopyAs<CWzGsChildItem>(prototype);
}

// Null for a removed child too, whose item stays in place without its node. Callers pass over such
// holes.
CWzGsChildItem* CWzGi3DMetafileNode_ChildData::GetChild(std::uint64_t position) const
{
    auto* child = static_cast<CWzGsChildItem*>(GetItem(position));
    return child && child->GetNode() ? child : nullptr;
}

// The count is the instance's number from one, so {4, 3} reads index 2 of child 4. The result is
// null for a count of 0 and for a removed instance.
CWzGsNodeModifier* CWzGi3DMetafileNode_ChildData::GetModifier(const CWzGsOffset& range) const
{
    return range.count == 0 ? nullptr : GetModifiers(range.first)[range.count - 1].get();
}

void CWzGi3DMetafileNode_ChildData::AddInstance(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                                CWzGsEntityNodeImpl* child, const CWzGsNodeModifier& modifier,
                                                const OdGeMatrix3d& matrix, float drawOrder)
{
    InvalidateExtents();
    if (!child)
        return;
    // A child that is already listed keeps its position and only gains an instance; a new one goes
    // to the end. The size must be taken before the item is added.
    const auto [entry, isNew] = m_positions.try_emplace(child, m_items.size());
    if (isNew)
    {
        m_items.push_back(CreateItem(CWzGsChildItem(child, drawOrder)));
        m_instances.emplace_back();
        CWzGsGroupedGeometry::OnNestingChanged();
    }

    // The chunk keeps its own copy, so that its transform and draw order can be set without
    // touching the caller's modifier.
    const auto instance = std::make_shared<CWzGsNodeModifier>(modifier);
    instance->SetTransform(matrix * modifier.GetTransform());
    m_items[entry->second]->SetDrawOrder(drawOrder, instance.get());
    Instances& instances = m_instances[entry->second];
    instances.list.push_back(instance);
    ++instances.liveCount;
    // The size after push_back is the new instance's number from one: the first instance of child
    // 2 is recorded as {2, 1}.
    if (node && node->GetGsData())
        node->GetGsData()->AddRange(path, {{entry->second, instances.list.size()}, this});
}

// Removing one instance empties its entry; removing the last live one, or a range with a count of
// 0, takes out the child. False means that the child was gone already.
bool CWzGi3DMetafileNode_ChildData::RemoveElements(const CWzGsOffset& range)
{
    CWzGsChildItem* child = GetChild(range.first);
    if (!child)
        return false;
    Instances& instances = m_instances[range.first];
    if (GetModifier(range))
    {
        // The entry is emptied, not erased, since later instances are known by their place in the
        // list.
        instances.list[range.count - 1].reset();
        --instances.liveCount;
    }
    if (range.count == 0 || instances.liveCount == 0)
    {
        // The map is keyed by the node, so this must come before the item forgets it.
        m_positions.erase(child->GetNode());
        child->ForgetNode();
        instances = {};
        CWzGsGroupedGeometry::OnNestingChanged();
        // The child's item stays as a hole until all are holes; with three items, the third
        // removal clears the chunk.
        if (++m_removedCount == m_items.size())
        {
            Clear();
            m_removedCount = 0;
        }
    }
    InvalidateExtents();
    return true;
}

void CWzGi3DMetafileNode_ChildData::Clear()
{
    m_instances.clear();
    m_positions.clear();
    m_drawList.clear();
    CWzSimpleDataStorage::Clear();
}

void CWzGi3DMetafileNode_ChildData::ProcessChildQueues(CWzGsMetafileContext* context) const
{
    for (std::size_t position = 0; position < m_items.size(); ++position)
        if (const CWzGsChildItem* child = GetChild(position); child && child->GetNode()->GetGroupedGeometry())
            child->GetNode()->GetGroupedGeometry()->ProcessInitialQueue(context);
}

bool CWzGi3DMetafileNode_ChildData::HasInfiniteGeometry() const
{
    return std::ranges::any_of(m_positions, [](const auto& entry) { return entry.first->HasGraphics(); });
}

bool CWzGi3DMetafileNode_ChildData::IsInfinite(const CWzGsOffset& range) const
{
    const CWzGsChildItem* child = GetChild(range.first);
    return child && child->HasInfiniteGeometry();
}

void CWzGi3DMetafileNode_ChildData::Assemble(const CWzView* view)
{
    for (std::size_t position = 0; position < m_items.size(); ++position)
        AssembleNestedCache(GetChild(position), view);
}

// A child enters the chunk's draw list once, with its first listed instance; further instances are
// only noted in its own list, counted from zero. Ranges {4, 1} and {4, 3} list child 4 once, with
// places 0 and 2. A count of 0 names no instance and is dropped.
void CWzGi3DMetafileNode_ChildData::AddToDrawList(const CWzGsOffset& range, const OdGeExtents2d& area)
{
    if (!GetChild(range.first) || range.count == 0)
        return;
    std::vector<std::uint32_t>& listed = m_instances[range.first].drawList;
    if (listed.empty())
        CWzSimpleDataStorage::AddToDrawList(range, area);
    listed.push_back(static_cast<std::uint32_t>(range.count - 1));
}

void CWzGi3DMetafileNode_ChildData::ClearDrawList()
{
    // The chunk's list names the children whose own lists are filled, so it is emptied last. A
    // list left over would keep its child from being listed again.
    for (const std::uint32_t position : m_drawList)
        m_instances[position].drawList.clear();
    m_drawList.clear();
}

CWzGsNodeModifierList CWzGi3DMetafileNode_ChildData::GetListedInstances(std::size_t position) const
{
    const Instances& instances = m_instances[position];
    CWzGsNodeModifierList listed(instances.drawList.size());
    for (const std::uint32_t index : instances.drawList)
        listed.push_back(instances.list[index]);
    return listed;
}

bool CWzGi3DMetafileNode_ChildData::Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                         bool drawListOnly)
{
    // Only a size of exactly 0 means nothing to show; an unbounded chunk has a negative size and
    // is drawn.
    if (m_size == 0.0)
        return false;
    bool drawn = false;
    const std::size_t count = drawListOnly ? m_drawList.size() : m_items.size();
    for (std::size_t i = 0; i < count && !context->CheckRegenAbort(); ++i)
    {
        const std::size_t position = drawListOnly ? m_drawList[i] : i;
        CWzGsChildItem* child = GetChild(position);
        if (!child)
            continue;
        if (!context->IsVisibilityCheck())
            drawn |= DrawChild(context, *child, drawListOnly ? GetListedInstances(position) : GetModifiers(position),
                               modifiers);
        else if (child->GetNode()->DoDraw(context))
            return true;
        RestoreItemTraits(context);
    }
    return drawn;
}

void CWzGi3DMetafileNode_ChildData::ListDrawOrder(CWzGsMetafileContext*, CWzGsDrawOrderReplay& replay,
                                                  bool drawListOnly)
{
    if (m_size == 0.0)
        return;
    replay.BeginLane(GetOwnerItem(), this);
    const std::size_t count = drawListOnly ? m_drawList.size() : m_items.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::size_t position = drawListOnly ? m_drawList[i] : i;
        const CWzGsChildItem* child = GetChild(position);
        if (!child)
            continue;
        const Instances& instances = m_instances[position];
        const std::size_t listed = drawListOnly ? instances.drawList.size() : instances.list.size();
        // A removed instance parts the steps of the others, which cannot reach into another child's places.
        for (std::size_t place = 0; place < listed; ++place)
        {
            // This holds the place in the listing, not the child's position, so DrawPart needs the
            // same `drawListOnly` and an unchanged draw list to find the instance again.
            const std::uint64_t at = (std::uint64_t(i) << kInstanceBits) | place;
            if (const CWzGsNodeModifier* modifier =
                    instances.list[drawListOnly ? instances.drawList[place] : place].get())
                replay.AddStep(child->GetDrawOrder(modifier), at, at + 1);
        }
    }
}

// The part must lie within one child: {(2 << 32) | 3, 4} draws the instances at places 3 to 6 of
// listing entry 2.
bool CWzGi3DMetafileNode_ChildData::DrawPart(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                             bool drawListOnly, const CWzGsOffset& part)
{
    const std::size_t listing = part.first >> kInstanceBits;
    const std::size_t position = drawListOnly ? m_drawList[listing] : listing;
    CWzGsChildItem* child = GetChild(position);
    if (!child)
        return false;
    const std::size_t first = part.first & kInstanceMask;
    const bool drawn =
        DrawChild(context, *child, GetInstancesPart(position, drawListOnly, first, first + part.count), modifiers);
    RestoreItemTraits(context);
    return drawn;
}

CWzGsNodeModifierList CWzGi3DMetafileNode_ChildData::GetInstancesPart(std::size_t position, bool drawListOnly,
                                                                      std::size_t first, std::size_t end) const
{
    const Instances& instances = m_instances[position];
    // The whole list is handed on as a shared handle; a smaller part, or one from the draw list,
    // is gathered into a new list.
    if (!drawListOnly && first == 0 && end == instances.list.size())
        return instances.list;
    CWzGsNodeModifierList part(end - first);
    for (std::size_t place = first; place < end; ++place)
        part.push_back(instances.list[drawListOnly ? instances.drawList[place] : place]);
    return part;
}

bool CWzGi3DMetafileNode_ChildData::DrawElement(CWzGsMetafileContext* context, const CWzGsOffset& range)
{
    CWzGsChildItem* child = GetChild(range.first);
    if (!child || !GetModifier(range))
        return false;
    CWzGsNodeModifierList instance(1);
    instance.push_back(GetModifiers(range.first)[range.count - 1]);
    const bool drawn = DrawChild(context, *child, instance, nullptr);
    RestoreItemTraits(context);
    return drawn;
}

/// Draws some instances of a child; with `outer`, once inside each instance of the cache that holds this chunk.
bool CWzGi3DMetafileNode_ChildData::DrawChild(CWzGsMetafileContext* context, CWzGsChildItem& child,
                                              const CWzGsNodeModifierList& instances,
                                              CWzModifierTransformations* outer) const
{
    AssembleNestedCache(&child, context->GetViewDrawInfo()->GetWzView());
    bool drawn = false;
    // The bundle is made anew in each call because its base is the matrix current at that moment,
    // which depends on the outer instance. Two outer instances with three listed ones give two
    // bundles of three.
    const auto draw = [&] {
        CWzModifierTransformations bundle(instances, context->GetWzGsMatrixCalculator().GetModelToOutputMatrix());
        drawn |= child.Draw(context, &bundle);
    };
    if (wzHasInstances(outer))
        wzForEachInstance(context, *outer, draw);
    else
        draw();
    return drawn;
}

/// A nested node leaves its own traits in the context.
void CWzGi3DMetafileNode_ChildData::RestoreItemTraits(CWzGsMetafileContext* context) const
{
    context->GetWzGsTraitsCalculator().SetAttributes(*GetOwnerItem()->GetTraits());
}

// The instance number is not looked at; the answer is for the child as a whole.
bool CWzGi3DMetafileNode_ChildData::SelectElement(const CWzGsOffset& range, CWzGsMetafileContext* context)
{
    const CWzGsChildItem* child = GetChild(range.first);
    return child && child->GetSize() != 0.0 && child->CheckVisibility(context);
}

bool CWzGi3DMetafileNode_ChildData::AddElementExtents(const CWzView* view, CWzExtentsCalculatorData* out,
                                                      const CWzGsOffset& range)
{
    CWzGsChildItem* child = GetChild(range.first);
    OdGeExtents3d box;
    // Without a view, the one that the item was recorded for is used, if it can be found. For a
    // count of 0 or a removed instance, the modifier passed is null.
    if (!child || !child->GetExtents(box, view ? view : FindView(*GetOwnerItem()), GetModifier(range)))
        return false;
    out->AddExtents(box, false);
    return true;
}

void CWzGi3DMetafileNode_ChildData::UpdateExtents(CWzExtentsCalculatorData* out, const CWzView* view)
{
    OdGeExtents3d box;
    bool showsAnything = false;
    for (std::size_t position = 0; position < m_items.size(); ++position)
    {
        CWzGsChildItem* child = GetChild(position);
        if (!child || !child->RefreshExtents(view))
            continue;
        for (const auto& modifier : GetModifiers(position))
        {
            OdGeExtents3d instanceBox;
            if (!modifier || !child->GetInstanceExtents(instanceBox, modifier.get()))
                continue;
            // An instance with an infinite box counts as showing but is kept out of the sum, which
            // it would make infinite for the others too.
            showsAnything = true;
            if (instanceBox.minPoint().isFinite() && instanceBox.maxPoint().isFinite())
                box.addExt(instanceBox);
        }
    }
    SetExtents(box, out);
    if (!showsAnything || box.isValidExtents())
        return;
    // Only instances without a finite box were found. The size must not be 0 then, or Draw and
    // ListDrawOrder would skip the chunk.
    m_size = kWzSizeUnbounded;
    if (out)
        out->SetEmptyExtents(false);
}

void CWzGi3DMetafileNode_ChildData::CorrectDrawOrder(const CWzGsOffset& range, double offset, double scale)
{
    CWzGsChildItem* child = GetChild(range.first);
    if (!child)
        return;
    CWzGsNodeModifier* modifier = GetModifier(range);
    child->CorrectDrawOrder(offset, scale, modifier);
    // The inverse of the scale is kept, so a scale of 0.25, as for three parts, gives 4. The scale
    // must not be 0. Without an instance, the child itself takes the value.
    if (modifier)
        modifier->drawOrderScale = static_cast<float>(1.0 / scale);
    else
        child->SetDrawOrderScale(1.0 / scale);
}

void CWzGi3DMetafileNode_ChildData::SetDrawOrder(const CWzGsOffset& range, std::uint32_t order)
{
    if (CWzGsChildItem* child = GetChild(range.first))
        child->SetDrawOrderIndex(order, GetModifier(range));
}

// The instance lists come first, then the positions, then the base class's data, and Deserialize
// relies on this order. The children's draw lists are not written.
bool CWzGi3DMetafileNode_ChildData::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    Write(stream, std::uint64_t(m_instances.size()));
    for (const Instances& instances : m_instances)
    {
        Write(stream, std::uint64_t(instances.list.size()));
        // A removed instance is written as a mere flag, so that the others keep their numbers.
        for (const auto& modifier : instances.list)
            if (!Write(stream, modifier != nullptr) || (modifier && !modifier->Serialize(stream)))
                return false;
    }
    Write(stream, std::uint64_t(m_positions.size()));
    for (const auto& [node, position] : m_positions)
        Write(stream, IdOf(node), std::uint64_t(position));
    return CWzSimpleDataStorage::Serialize(stream);
}

// A stream without a device leaves the chunk as it was. A failed step leaves it empty, not with
// instance lists that do not match the items.
bool CWzGi3DMetafileNode_ChildData::Deserialize(QDataStream& stream)
{
    if (!stream.device())
        return false;
    Clear();
    CWzGsGroupedGeometry::OnNestingChanged();
    if (ReadInstances(stream) && ReadPositions(stream) && CWzSimpleDataStorage::Deserialize(stream))
        return true;
    Clear();
    return false;
}

bool CWzGi3DMetafileNode_ChildData::ReadInstances(QDataStream& stream)
{
    using namespace WzGsStream;
    std::uint64_t listCount = 0;
    Read(stream, listCount);
    // The size is tested before each read, so nothing beyond the last list is consumed. A failed
    // read ends the loop, and the stream is judged at the end.
    for (std::uint64_t count = 0; m_instances.size() < listCount && Read(stream, count);)
    {
        Instances& instances = m_instances.emplace_back();
        for (bool isPresent = false; instances.list.size() < count && Read(stream, isPresent);)
        {
            const auto modifier = isPresent ? std::make_shared<CWzGsNodeModifier>() : nullptr;
            if (modifier && !modifier->Deserialize(stream))
                return false;
            instances.list.push_back(modifier);
            // The live count is not in the stream and is rebuilt from the flags.
            instances.liveCount += isPresent ? 1 : 0;
        }
    }
    return IsUsable(stream);
}

bool CWzGi3DMetafileNode_ChildData::ReadPositions(QDataStream& stream)
{
    using namespace WzGsStream;
    std::uint64_t count = 0;
    Read(stream, count);
    for (std::uint64_t nodeId = 0, position = 0; count > 0 && Read(stream, nodeId, position); --count)
        m_positions.emplace(FromId<const CWzGsEntityNodeImpl>(nodeId), position);
    return IsUsable(stream);
}

void CWzGi3DMetafileNode_ChildData::CalculateMemoryData(CWzMemoryReport& report) const
{
    constexpr std::size_t kMapNodeBytes = 4 * sizeof(void*) + sizeof(decltype(m_positions)::value_type);
    // `m_items.front()` stands only inside sizeof and is not evaluated, so the chunk may be empty.
    std::size_t extraBytes = m_instances.capacity() * sizeof(Instances) + (m_positions.size() + 1) * kMapNodeBytes +
                             m_items.capacity() * sizeof(m_items.front());
    for (const Instances& instances : m_instances)
    {
        extraBytes += instances.list.capacity() * sizeof(CWzGsNodeModifierList::Entry) +
                      instances.drawList.capacity() * sizeof(std::uint32_t);
        // A removed instance costs only its list entry, which is counted above.
        for (const auto& modifier : instances.list)
            if (modifier)
                extraBytes += sizeof(CWzGsNodeModifier) + wzGetClipBytes(*modifier);
    }
    wzReportInstance(report, "CWzGi3DMetafileNode_ChildData", sizeof(*this), extraBytes);
    ReportItems(report);
}
