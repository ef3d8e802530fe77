/*
 * Keeps what one entity has recorded in grouped geometry as a linked list of sub-records, told
 * apart by entity path and view, each with its ranges of chunks. AddRange finds or appends the
 * record, while removal runs through FreeSubDataIf, which also drops the hash lookup and the
 * cached size. Drawing tries the recorded ranges first and falls back to letting the entity draw
 * itself when a linetype has to be shown. Serialization stores the ranges against the existing
 * records, so the same list must be in place, in the same order, when they are read back.
 */
#include "groupedgeometry/WzGsData.h"

#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/WzPartOrder.h"
#include "groupedgeometry/WzSubGsData.h"
#include "groupedgeometry/chunks/WzGsChunk.h"
#include "groupedgeometry/items/WzGsSmallObjects.h"
#include "groupedgeometry/spatial/WzSpatialIndex2d.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "sdk/rx/OdError.h"
#include "views/context/WzStackGuards.h"

#include <unordered_map>

namespace
{
/// Up to this many sub-records are searched faster than they are hashed.
constexpr std::size_t kMaxSearchedListLength = 8;
} // namespace

struct CWzGsData::Lookup
{
    // Several entries may share a hash, as one path can have a record per view and different paths
    // can collide. The pointers own nothing, so freeing a record discards the whole lookup.
    std::unordered_multimap<std::size_t, CWzSubGsData*> byPathHash;
    /// At or before the end of the list: the spatial index links in records of its own.
    CWzSubGsData* last = nullptr;
};

CWzGsData::CWzGsData(CWzGsEntityNodeImpl* owner) : m_owner(owner), m_size(kWzSizeUnknown) {}

CWzGsData::~CWzGsData()
{
    // Unlike RemoveGeometry, this neither notifies the model nor calls RemoveRanges.
    FreeSubDataIf([](const CWzSubGsData&) { return true; });
}

template <class Predicate>
void CWzGsData::FreeSubDataIf(Predicate isToGo)
{
    // Walks the links instead of the records, so the first one needs no special case. When B goes
    // from A, B, C, the link in A then points to C and is examined again without advancing. The
    // predicate runs once for each record and may change it.
    for (CWzSubGsData** link = &m_first; *link;)
    {
        if (!isToGo(**link))
        {
            link = &(*link)->m_next;
            continue;
        }
        delete std::exchange(*link, (*link)->m_next);
        m_lookup.reset();
        m_size = kWzSizeUnknown;
    }
}

CWzGsGroupedGeometry* CWzGsData::GetGroupedGeometry() const
{
    // The first record speaks for the whole list; an empty list has no geometry.
    return m_first ? m_first->GetGroupedGeometry() : nullptr;
}

OdDbObjectId CWzGsData::GetObjectId() const
{
    return m_first ? m_first->GetPath().GetFirst() : OdDbObjectId();
}

bool CWzGsData::IsEmpty() const
{
    // Records can outlive their ranges, as after CleanUpSerializedData, so the presence of a
    // record proves nothing.
    for (const CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
        if (!sub->m_ranges.empty())
            return false;
    return true;
}

bool CWzGsData::HasRangesOfView(int viewKey) const
{
    for (const CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
        if (sub->GetItem() && sub->GetItem()->GetViewKey() == viewKey)
            return true;
    return false;
}

void CWzGsData::AddRange(const CWzGsEntityPath& path, const CWzGsChunkRange& range)
{
    const CWzGsGroupedGeometryItem* item = range.chunk->GetOwnerItem();
    CWzSubGsData* sub = nullptr;
    // FindSubData sets sub whether it finds a record or appends one, so sub is not null below.
    FindSubData(path, item, sub);
    sub->m_ranges.push_back(range);
    item->GetOwner()->GetSpatialIndex()->Add(sub);
    m_size = kWzSizeUnknown;
}

// True when a new record had to be appended; out is set either way. The new record has no ranges
// yet.
bool CWzGsData::FindSubData(const CWzGsEntityPath& path, const CWzGsGroupedGeometryItem* item, CWzSubGsData*& out)
{
    const auto matches = [&](const CWzSubGsData* sub) { return sub->HasPath(path) && sub->IsSameView(item); };
    if (!m_lookup)
    {
        CWzSubGsData* last = nullptr;
        std::size_t length = 0;
        for (out = m_first; out; last = std::exchange(out, out->m_next), ++length)
            if (matches(out))
                return false;
        out = Append(last, path);
        // The length counts the records before the append. Adding a ninth to 8 gives 8 here, and
        // the lookup is built over all nine.
        if (length >= kMaxSearchedListLength)
            BuildLookup();
        return true;
    }

    const std::size_t hash = path.GetHash();
    // An equal hash only makes a candidate; path and view still have to match.
    for (auto [entry, end] = m_lookup->byPathHash.equal_range(hash); entry != end; ++entry)
        if (out = entry->second; matches(out))
            return false;
    // Catches up with records that were linked in since the last append, because Append overwrites
    // the m_next it is given.
    while (m_lookup->last->m_next)
        m_lookup->last = m_lookup->last->m_next;
    out = Append(m_lookup->last, path);
    m_lookup->byPathHash.emplace(hash, out);
    return true;
}

CWzSubGsData* CWzGsData::Append(CWzSubGsData* last, const CWzGsEntityPath& path)
{
    // Last must be the true end of the list, or null for an empty one. Otherwise the records
    // behind it would be lost.
    return (last ? last->m_next : m_first) = new CWzSubGsData(this, path);
}

void CWzGsData::BuildLookup()
{
    m_lookup = std::make_unique<Lookup>();
    m_lookup->last = m_first;
    for (CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
        m_lookup->byPathHash.emplace(sub->GetPath().GetHash(), sub);
}

bool CWzGsData::RemoveGeometry(bool all, const CWzView* view)
{
    // The model is told first, while the records and their ranges still exist.
    if (CWzGsModelImpl* model = m_owner->GetModelImpl())
        model->Fire_GsDataDestroyed(this);

    // An entity that stopped being groupable while it was recorded still has ranges in the common cache, which stays.
    const bool skipsViewItems = all && !m_owner->HasFlag(kGsNodeGroupable);
    bool changed = true;
    FreeSubDataIf([&](CWzSubGsData& sub) {
        if (!skipsViewItems)
            changed = sub.RemoveRanges(view, m_owner);
        else if (CWzGsGroupedGeometry::IsCommonCacheItem(sub.GetItem()))
            sub.RemoveRanges(nullptr, m_owner);
        // Evaluated after the ranges were taken out above, so a record that still holds some stays
        // in the list, unless all are to go.
        return skipsViewItems || sub.m_ranges.empty();
    });
    // Needed even when no record was freed, since a surviving one may have lost ranges and shrunk
    // the box.
    m_size = kWzSizeUnknown;
    return changed;
}

void CWzGsData::ForgetRanges(const ItemFilter& isDoomed)
{
    // Drops records without calling RemoveRanges, including those that have no item.
    FreeSubDataIf([&](const CWzSubGsData& sub) { return !sub.GetItem() || isDoomed(*sub.GetItem()); });
}

void CWzGsData::UpdateSpatialIndex(CWzSpatialIndex2d<CWzSubGsData>* index, bool removeFirst)
{
    if (!index && GetGroupedGeometry())
        index = GetGroupedGeometry()->GetSpatialIndex();
    if (!index)
        return;
    for (CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
    {
        // Removal is tried for every record, but adding is limited to those whose geometry owns
        // this index.
        if (removeFirst)
            index->Remove(sub);
        // A node that hosts its own geometry has records in two caches.
        if (sub->GetGroupedGeometry() && sub->GetGroupedGeometry()->GetSpatialIndex() == index)
            index->Add(sub);
    }
}

const OdGeExtents3d& CWzGsData::GetExtents()
{
    if (m_size != kWzSizeUnknown)
        return m_extents;
    // An entity that waits to be recorded again must not be culled by the box it once had.
    const CWzGsGroupedGeometry* geometry = GetGroupedGeometry();
    // The size stays unknown here, so the box is measured once the entity has geometry again.
    if (!geometry)
        return m_extents = {};
    CWzExtentsCalculatorData measured;
    measured.PushTransform(geometry->GetGeometryToModelMatrix());
    for (const CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
        sub->AddExtents(&measured);
    m_extents = measured.GetExtents();
    // The size doubles as the mark that the box is valid. Zero is a known size and is not measured
    // again until something resets it.
    m_size = measured.IsEmptyExtents() ? 0.0 : CWzGsNodeImpl::CalculateSize(m_extents);
    return m_extents;
}

std::uint32_t CWzGsData::GetOrderMagnitude() const
{
    return static_cast<std::uint32_t>(std::abs(m_drawOrder));
}

void CWzGsData::SetDrawOrder(int order, std::uint32_t subPartCount)
{
    m_drawOrder = order;
    m_subPartCount = subPartCount;
    // Orders count from 1, so an entity of order 3 passes 2.0 as the base of its parts.
    // CorrectDrawOrderValues must use the same base, or values corrected later would not line up
    // with these.
    for (CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
        sub->CorrectDrawOrder(GetOrderMagnitude() - 1.0, m_subPartCount, m_isTopBand);
}

void CWzGsData::ModifyDrawOrder(std::uint32_t order)
{
    // Compares magnitudes, so an entity of order -5 that is asked for 5 is left alone, sign
    // included.
    if (order == GetOrderMagnitude())
        return;
    for (CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
        sub->SetDrawOrder(order);
    m_drawOrder = static_cast<std::int32_t>(order);
}

void CWzGsData::CorrectDrawOrderValues(float* values, std::size_t count) const
{
    const CWzPartOrder order = CWzPartOrder::Of(GetOrderMagnitude() - 1.0, m_subPartCount, m_isTopBand);
    // Works in place, replacing part numbers by final draw orders.
    std::transform(values, values + count, values, [&](float partNumber) { return order.Apply(partNumber); });
}

bool CWzGsData::DrawGsData(CWzGsMetafileContext* context)
{
    const CWzIncrementalTimerHelper timer(L"CWzGsData::DrawGsData");
    // A known size of zero with a valid box means there is nothing worth drawing. Zero with an
    // invalid box means that nothing could be measured, and the entity is still drawn.
    if (m_size == 0.0 && m_extents.isValidExtents())
        return false;

    const CWzNodeStatus* status = context->GetActiveNodeStatus();
    const bool isSimplified = m_owner->UseSimplifiedDraw(context);
    const bool isDashed = !isSimplified && !(status && status->GetOnlyPoint()) &&
                          !context->GetWzGsTraitsCalculator().IsEffectiveLinetypeContinuous();
    // For a dashed linetype the ranges are not tried at all. Otherwise the entity draws itself
    // only if a record reports a linetype on the way.
    if (isDashed || !DrawSubRecords(context, isSimplified))
        DrawPerEntity(context);
    return wzIsNodeDrawn(context);
}

/// False when it met a linetype, which ranges cannot show.
bool CWzGsData::DrawSubRecords(CWzGsMetafileContext* context, bool isSimplified) const
{
    for (CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
    {
        const CWzSubGsDataStackGuard guard(context, sub);
        bool nonContinuous = false;
        // With simplified drawing no linetype is asked for, so the loop cannot report one and the
        // fallback is not used.
        sub->DrawSubGsData(context, false, isSimplified ? nullptr : &nonContinuous);
        if (nonContinuous)
            return false;
        // Ending a selection early still answers true, so that DrawGsData does not draw the entity
        // a second time.
        if (context->CheckSelectionBreakCriteria())
            break;
    }
    return true;
}

void CWzGsData::DrawPerEntity(CWzGsMetafileContext* context) const
{
    const CWzGsGroupedGeometry* geometry = GetGroupedGeometry();
    if (!geometry)
        return;
    const CWzDirectDrawScope direct(context);
    // The drawable gives its geometry in model coordinates, while the recorded geometry has a
    // system of its own.
    const CWzModelTransformGuard inModelCoordinates(context, geometry->GetModelToGeometryMatrix());
    const CWzDrawOrderDenominatorScope depth(context, geometry->GetDrawOrderDenominator());
    // The scopes stand outside the try block, so they cover the whole drawing. Exceptions other
    // than OdError pass through.
    try
    {
        Vectorize(context, m_owner);
    }
    catch (const OdError&)
    {
        // A bad entity costs only itself.
    }
}

double CWzGsData::GetVectorizedDrawOrder(const CWzGsEntityNodeImpl* node)
{
    double fraction = 0.0;
    if (const CWzGsData* data = node->GetGsData())
        fraction = data->m_isTopBand ? CWzPartOrder::kTopBandStart + CWzPartOrder::kTopBandWidth
                                     : data->m_subPartCount / (data->m_subPartCount + 1.0);
    // Places direct drawing after the entity's numbered parts. Order 5 with 3 parts gives 4 + 3/4
    // = 4.75, still below the 5.0 at which the next order starts. Without recorded data the
    // fraction is 0.
    return static_cast<double>(node->GetDrawOrder()) - 1.0 + fraction;
}

void CWzGsData::Vectorize(CWzGsMetafileContext* context, CWzGsEntityNodeImpl* node)
{
    const CWzCurrentDrawOrderScope order(context, GetVectorizedDrawOrder(node));
    if (const OdGiDrawable* drawable = node->drawable())
        context->GetWzGsViewGate().draw(drawable);
}

bool CWzGsData::SelectChildData(CWzGsMetafileContext* context) const
{
    bool isHit = false;
    for (const CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
    {
        // A record outside ends the search, as does an undecided one whose own test returns true.
        // So true needs at least one record inside and none that ended the loop; an empty list
        // gives false.
        if (sub->IsOutside() || (!sub->IsInside() && sub->SelectChildData(context)))
            return false;
        isHit |= sub->IsInside();
    }
    return isHit;
}

void CWzGsData::ResetHitFlags()
{
    for (CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
        sub->SetInside(false);
}

bool CWzGsData::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    std::uint64_t count = 0;
    for (const CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
        ++count;
    // The count goes first, then for each record its id, the number of ranges and the ranges
    // themselves. Deserialize reads in exactly this order.
    Write(stream, count);
    for (const CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
    {
        Write(stream, IdOf(sub), std::uint64_t(sub->m_ranges.size()));
        for (const CWzGsChunkRange& range : sub->m_ranges)
            Write(stream, range.first, range.count, IdOf(range.chunk));
    }
    return IsUsable(stream);
}

bool CWzGsData::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    std::uint64_t count = 0;
    if (!Read(stream, count))
        return false;
    for (CWzSubGsData* sub = m_first; count > 0; --count, sub = sub->m_next)
    {
        std::uint64_t rangeCount = 0;
        // Fails when the stream has more records than the list, or when an id differs. Records
        // already filled keep their new ranges, and the spatial index is not updated.
        if (!sub || !Expect(stream, IdOf(sub)) || !Read(stream, rangeCount))
            return false;
        std::vector<CWzGsChunkRange> ranges;
        // The vector grows as ranges are actually read, so a wrong count ends with the failing
        // read and not in one huge allocation.
        while (ranges.size() < rangeCount)
        {
            CWzGsChunkRange& range = ranges.emplace_back();
            std::uint64_t chunkId = 0;
            if (Read(stream, range.first, range.count, chunkId))
                range.chunk = CWzGsChunk::FromStreamId(chunkId);
            // One test covers both a failed read and an unknown chunk id, as it relies on a new
            // range having a null chunk.
            if (!range.chunk)
                return false;
        }
        // Ranges are moved in once complete, so a failure cannot leave a record with half of them.
        sub->m_ranges = std::move(ranges);
    }
    UpdateSpatialIndex(nullptr, false);
    return true;
}

void CWzGsData::CleanUpSerializedData()
{
    // Assigning a new vector gives the memory back, which clear would not. The records stay,
    // because Deserialize needs them to match ids.
    for (CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
        sub->m_ranges = std::vector<CWzGsChunkRange>();
}

void CWzGsData::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsData", sizeof(*this));
    for (const CWzSubGsData* sub = m_first; sub; sub = sub->m_next)
        sub->CalculateMemoryData(report);
}
