/*
 * Passes the work on one entity path to the chunks that hold its ranges: measuring, removing,
 * splitting, ordering, drawing and selecting. When a record is measured or removed, the item of
 * its first range answers for its view. The 2D box and size are cached results, reset when ranges
 * are removed and computed again by UpdateExtents, also for each part of a split. Drawing makes
 * the traits of a range's item current before it asks about visibility and linetype.
 */
#include "groupedgeometry/WzSubGsData.h"

#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/WzPartOrder.h"
#include "groupedgeometry/chunks/WzIndexedDataStorage.h"
#include "groupedgeometry/items/WzGsSmallObjects.h"
#include "gsmodel/WzGsNodeImpl.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "views/traits/WzGiSubEntityTraitsData.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace
{
/// Set while a record that passed the selection filters draws, so that the records nested in it are not asked again.
thread_local bool t_isInsideFilteredEntity = false;

/// Whether a range whose item's traits are current has anything to draw or, with `inside`, to select.
bool Counts(const CWzGsChunkRange& range, CWzGsMetafileContext* context, bool inside)
{
    // An ordinary range goes by the visibility of the traits just set. A nested node passes
    // regardless of them, except that a selection asks whether the node itself shows something.
    if (!range.chunk->IsChildData())
        return context->GetWzGsViewGate().IsEffectivelyVisible();
    return !inside || !context->GetViewDrawInfo()->IsInsideSelect() || range.chunk->SelectElement(range, context);
}

/// The ranges of a record by the side of a plane on which they lie.
struct RangesBySide
{
    std::vector<CWzGsChunkRange>& Of(std::uint32_t side)
    {
        return side == CWzGsChunk::kBelow     ? below
               : side == CWzGsChunk::kAbove   ? above
               : side == CWzGsChunk::kNowhere ? sizeless
                                              : straddling;
    }

    std::vector<CWzGsChunkRange> below;
    std::vector<CWzGsChunkRange> above;
    std::vector<CWzGsChunkRange> straddling;
    std::vector<CWzGsChunkRange> sizeless;
};

// A range that its chunk can cut is replaced by its pieces, each filed under its own side. One
// reported as kBothSides with fewer than two pieces is kept whole among the straddling ones.
RangesBySide SortBySide(const std::vector<CWzGsChunkRange>& ranges, int axis, double value)
{
    RangesBySide sorted;
    std::vector<CWzGsChunk::Segment> pieces;
    for (const CWzGsChunkRange& range : ranges)
    {
        pieces.clear();
        const std::uint32_t side = range.chunk->Classify(range, axis, value, pieces);
        if (side != CWzGsChunk::kBothSides || pieces.size() < 2)
            sorted.Of(side).push_back(range);
        else
            for (const CWzGsChunk::Segment& piece : pieces)
                sorted.Of(piece.side).push_back({piece.range, range.chunk});
    }
    return sorted;
}

/// The geometry axis that runs most nearly along an axis of the cache's 2D plane.
int GetGeometryAxis(const OdGeMatrix3d& planeToGeometry, int planeAxis)
{
    const OdGeVector3d direction = planeAxis == 0 ? planeToGeometry.getCsXAxis() : planeToGeometry.getCsYAxis();
    // Only the length along each axis matters, not the sign: a direction of (0.1, -0.9, 0.4) gives
    // axis 1. On a tie the lower axis wins.
    return std::ranges::max({0, 1, 2}, {}, [&](int axis) { return std::abs(direction[axis]); });
}
} // namespace

CWzSubGsData::CWzSubGsData(CWzGsData* owner, const CWzGsEntityPath& path)
    : m_path(path), m_size(kWzSizeUnknown), m_owner(owner)
{
}

CWzGsGroupedGeometryItem* CWzSubGsData::GetItem() const
{
    return m_ranges.empty() ? nullptr : m_ranges.front().chunk->GetOwnerItem();
}

CWzGsGroupedGeometry* CWzSubGsData::GetGroupedGeometry() const
{
    const CWzGsGroupedGeometryItem* item = GetItem();
    return item ? item->GetOwner() : nullptr;
}

bool CWzSubGsData::IsSameView(const CWzGsGroupedGeometryItem* item) const
{
    const CWzGsGroupedGeometryItem* own = GetItem();
    return own && item ? own->GetViewKey() == item->GetViewKey() : own == item;
}

bool CWzSubGsData::RemoveRanges(const CWzView* view, CWzGsEntityNodeImpl* node)
{
    // All ranges share one view key, so they go together or not at all.
    if (m_ranges.empty() || (view && !GetItem()->IsShownIn(CWzGsGroupedGeometry::GetVpNum(view))))
        return false;

    bool changed = false;
    // The list is emptied before the chunks are called, so the record ends up without ranges even
    // where a chunk reports no change. The item is then not told to drop the node.
    for (const CWzGsChunkRange& range : std::exchange(m_ranges, {}))
    {
        if (!range.chunk->RemoveElements(range))
            continue;
        range.chunk->GetOwnerItem()->RemoveNode(node);
        changed = true;
    }
    LeaveSpatialIndex();
    m_extents = {};
    m_size = kWzSizeUnknown;
    return changed;
}

bool CWzSubGsData::HasFlaggedChild() const
{
    return std::ranges::any_of(m_ranges, [](const CWzGsChunkRange& range) { return range.chunk->IsInfinite(range); });
}

void CWzSubGsData::AddExtents(CWzExtentsCalculatorData* out) const
{
    CWzExtentsCalculatorData own;
    for (const CWzGsChunkRange& range : m_ranges)
        range.chunk->AddElementExtents(nullptr, &own, range);
    // The box is gathered apart first, so ranges without a valid one leave `out` as it was.
    if (own.GetExtents().isValidExtents())
        out->AddExtents(own.GetExtents(), false);
}

void CWzSubGsData::UpdateExtents(const CWzView* view)
{
    m_extents = {};
    m_size = 0.0;
    if (m_ranges.empty() || !GetItem()->IsShownIn(CWzGsGroupedGeometry::GetVpNum(view)))
        return;
    if (HasFlaggedChild())
    {
        // The box stays empty here; the size alone marks the record as unbounded.
        m_size = kWzSizeUnbounded;
        return;
    }

    CWzExtentsCalculatorData measured;
    for (const CWzGsChunkRange& range : m_ranges)
        range.chunk->AddElementExtents(view, &measured, range);
    if (measured.IsEmptyExtents())
        return;
    OdGeExtents3d box = measured.GetExtents();
    box.transformBy(GetGroupedGeometry()->GetGeometryTo2dMatrix());
    m_extents = box.convert2d();
    m_size = CWzGsNodeImpl::CalculateSize(m_extents);
}

// The straddling ranges stay in this record and each other side moves to a new one. If nothing
// straddles, this record keeps the upper side instead: ranges below and above give one new record,
// and `out` grows by two. Nothing is changed until the occupied sides are counted, so a refused
// split leaves the record intact.
std::size_t CWzSubGsData::Split(const OdGeExtents2d& box, int axis, std::vector<CWzSubGsData*>& out,
                                const CWzView* view)
{
    // Most records are one short range, which no chunk would cut.
    const auto isUncuttable = [](const CWzGsChunkRange& range) {
        return range.count <= CWzIndexedDataStorage::kMinRunLength || !range.chunk->IsIndexed();
    };
    if (m_ranges.empty() || (m_ranges.size() == 1 && isUncuttable(m_ranges.front())))
        return out.size();

    const OdGeMatrix3d& planeToGeometry = GetGroupedGeometry()->Get2dToGeometryMatrix();
    // Chunks classify along a geometry axis, so the plane's axis is replaced by the nearest one.
    // In a turned plane the cut still runs through the middle of the box, but not square to
    // `axis`.
    const int geometryAxis = GetGeometryAxis(planeToGeometry, axis);
    const OdGePoint3d middle = planeToGeometry * OdGePoint3d(box.center(), 0.0);
    RangesBySide sorted = SortBySide(m_ranges, geometryAxis, middle[geometryAxis]);
    // Sizeless ranges are left out of this count, so they alone cannot cause a split.
    if (int(!sorted.below.empty()) + int(!sorted.above.empty()) + int(!sorted.straddling.empty()) < 2)
        return out.size();

    if (!sorted.below.empty())
        out.push_back(SplitOff(std::move(sorted.below), view));
    if (sorted.straddling.empty())
        sorted.straddling = std::move(sorted.above);
    else if (!sorted.above.empty())
        out.push_back(SplitOff(std::move(sorted.above), view));

    // Ranges without size are kept too, or they could never be removed from their chunks.
    m_ranges = std::move(sorted.straddling);
    m_ranges.insert(m_ranges.end(), sorted.sizeless.begin(), sorted.sizeless.end());
    UpdateExtents(view);
    out.push_back(this);
    return out.size();
}

CWzSubGsData* CWzSubGsData::SplitOff(std::vector<CWzGsChunkRange> ranges, const CWzView* view)
{
    auto* part = new CWzSubGsData(m_owner, m_path);
    // The part goes in right behind this record: A, B becomes A, part, B. This link is what puts
    // it into the owner's list.
    part->m_next = std::exchange(m_next, part);
    part->m_ranges = std::move(ranges);
    part->UpdateExtents(view);
    return part;
}

void CWzSubGsData::SetDrawOrder(std::uint32_t order)
{
    // Orders 0 and 1 both give 0; without the lower limit, 0 would wrap around to the largest
    // unsigned value.
    const std::uint32_t integerPart = std::max(order, 1U) - 1;
    for (const CWzGsChunkRange& range : m_ranges)
    {
        const CWzGsGroupedGeometryItem& item = *range.chunk->GetOwnerItem();
        item.GetOwner()->UpdateGroupedItem(item.GetTraits(), item.GetViewKey(), int(item.GetDrawOrder()), 0,
                                           item.GetTraits(), item.GetViewKey(), int(integerPart), 0);
        range.chunk->SetDrawOrder(range, integerPart);
    }
}

void CWzSubGsData::CorrectDrawOrder(double base, std::uint32_t partCount, bool topBand)
{
    for (const CWzGsChunkRange& range : m_ranges)
    {
        // With base 4 and three parts, parts 1 to 3 map to 4.25, 4.5 and 4.75. In a top-band
        // entity they map to 4.9, 4.925 and 4.95, while a nested node gets offset 4 and scale 0.9.
        const CWzPartOrder order = topBand && range.chunk->IsChildData() ? CWzPartOrder::OfBlock(base)
                                                                         : CWzPartOrder::Of(base, partCount, topBand);
        range.chunk->CorrectDrawOrder(range, order.offset, order.scale);
    }
}

void CWzSubGsData::AddToDrawList() const
{
    // Each range is listed with the box of the whole record, not with its own.
    for (const CWzGsChunkRange& range : m_ranges)
        range.chunk->AddToDrawList(range, m_extents);
}

bool CWzSubGsData::DrawSubGsData(CWzGsMetafileContext* context, bool inside, bool* nonContinuous) const
{
    const CWzIncrementalTimerHelper timer(L"CWzSubGsData::DrawSubGsData");
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    // During a selection the filters are asked once, for the outermost record that has an entity
    // id; records nested in it rely on that answer.
    const bool needsFilters = info->IsInsideSelect() && !t_isInsideFilteredEntity && !m_path.GetLast().isNull();
    if (needsFilters && !context->CheckSimpleFilters(m_path.GetLast()))
        return false;
    // The flag is restored on every way out. It stays set when an outer record had set it.
    const QScopedValueRollback filtered(t_isInsideFilteredEntity, t_isInsideFilteredEntity || needsFilters);

    CWzGsTraitsCalculator& traits = context->GetWzGsTraitsCalculator();
    const int viewKey = CWzGsGroupedGeometry::GetVpNum(info);
    for (const CWzGsChunkRange& range : m_ranges)
    {
        if (context->CheckRegenAbort())
            return false;
        const CWzGsGroupedGeometryItem& item = *range.chunk->GetOwnerItem();
        if (!item.IsShownIn(viewKey))
            continue;
        const CWzByBlockOverride byBlock(context, item.GetTraits()->GetByBlockTraits());
        if (!context->NeedDraw(item.GetTraits(), true))
            continue;
        // The checks below read the context's current traits, so these must be set first.
        traits.SetAttributes(*item.GetTraits());
        if (!Counts(range, context, inside))
            continue;

        // The first range that counts settles the answer, and nothing is drawn.
        if (inside)
        {
            context->SaveVisiblePoint();
            context->SetInside(true);
            context->SetOutside(false);
            return true;
        }
        if (wzDrawReducedNode(context))
            return true;
        // Earlier ranges may be drawn already. The flag lets the caller tell this false from that
        // of a record with nothing to draw.
        if (nonContinuous && !traits.IsEffectiveLinetypeContinuous())
        {
            *nonContinuous = true;
            return false;
        }
        const CWzDrawOrderDenominatorScope depth(context, item.GetOwner()->GetDrawOrderDenominator());
        range.chunk->DrawElement(context, range);
        // This leaves only the loop, so the result still comes from wzIsNodeDrawn, unlike after an
        // abort.
        if (context->CheckSelectionBreakCriteria())
            break;
    }
    return wzIsNodeDrawn(context);
}

bool CWzSubGsData::SelectChildData(CWzGsMetafileContext* context) const
{
    const int viewKey = CWzGsGroupedGeometry::GetVpNum(context->GetViewDrawInfo());
    const auto shows = [&](const CWzGsChunkRange& range) {
        const CWzGsGroupedGeometryItem& item = *range.chunk->GetOwnerItem();
        if (!item.IsShownIn(viewKey))
            return false;
        const CWzByBlockOverride byBlock(context, item.GetTraits()->GetByBlockTraits());
        if (!context->NeedDraw(item.GetTraits(), true))
            return false;
        context->GetWzGsTraitsCalculator().SetAttributes(*item.GetTraits());
        return range.chunk->SelectElement(range, context);
    };
    // The size is tested first, so a record with nothing to show does not ask its chunks. The
    // first range that shows ends the search.
    return m_size > 0.0 && std::ranges::any_of(m_ranges, shows);
}

void CWzSubGsData::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzSubGsData", sizeof(*this),
                     m_ranges.size() * sizeof(CWzGsChunkRange) + m_path.GetExtraBytes());
}
