#include "input/context/WzTrackerGsCache.h"

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzSubGsData.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "input/context/WzDrawStateScope.h"
#include "input/context/WzTrackerNodeBatch.h"
#include "views/context/WzStackGuards.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace
{
void Decorate(CWzGsMetafileContext& context, int decoration, int filter)
{
    CWzViewDrawInfo& info = *context.GetViewDrawInfo();
    info.SetDrawDecoration(CWzViewDrawInfo::DrawDecoration(decoration));
    context.InvalidateContextTraits();

    // With any other filter the highlights go to a glow, which keeps the view's render mode.
    const bool isPlainHighlight =
        info.HasDecoration(CWzViewDrawInfo::kNegativeHighlight) && filter == CWzTrackerGsCache::kEverything;
    if (isPlainHighlight || info.HasDecoration(CWzViewDrawInfo::kDrawAs2d))
        wzDrawAs2d(context);
    if (info.HasDecoration(CWzViewDrawInfo::kNoDepthTest))
        context.EnableDepth(false);
    // Drawn first, it keeps the highlights that it lies over from being drawn where it is.
    if (info.HasDecoration(CWzViewDrawInfo::kOverHighlights))
        context.EnableColor(false);
}

/// The links of the chain that drawing an entry follows first, in the order in which each becomes reachable: the node,
/// then its entity and its data record, then the first sub-record, then that record's ranges.
enum class Link : std::size_t
{
    kRanges = 1,
    kFirstRecord = 2,
    kDataRecord = 3,
    kNode = 4
};

/// How many entries further ahead each link is fetched than the one after it: a link can only be read once the one
/// before it has arrived, which takes a few entries' work.
constexpr std::size_t kEntriesPerLink = 4;

/// Asks for the line of an address to be brought into the cache, without waiting for it.
void Prefetch(const void* address)
{
    if (address)
        __builtin_prefetch(address);
}

/// The same for both ends of an object, which need not start a line of its own and may reach into the next one.
void PrefetchBothEnds(const void* object, std::size_t size)
{
    Prefetch(object);
    if (object)
        Prefetch(static_cast<const char*>(object) + size - 1);
}

/// Brings into the cache, while the entry at `index` is drawn, the links of the entries after it. The nodes of a large
/// selection lie all over memory: met in turn, each link would wait on memory after the one before it. Fetched a link
/// at a time, each further ahead than the next, they have arrived by the time their entry is drawn.
void FetchAhead(const std::vector<CWzTrackerGsCache::NodeEntry>& entries, std::size_t index)
{
    const auto entryAt = [&](Link link) -> const CWzTrackerGsCache::NodeEntry* {
        const std::size_t ahead = index + std::size_t(link) * kEntriesPerLink;
        return ahead < entries.size() ? &entries[ahead] : nullptr;
    };
    const auto dataAt = [&](Link link) -> const CWzGsData* {
        const CWzTrackerGsCache::NodeEntry* entry = entryAt(link);
        const CWzGsEntityNodeImpl* node = entry ? wzAsEntityNode(entry->node) : nullptr;
        return node ? node->GetGsData() : nullptr;
    };

    if (const CWzTrackerGsCache::NodeEntry* entry = entryAt(Link::kNode))
        PrefetchBothEnds(entry->node, sizeof(CWzGsEntityNodeImpl));
    if (const CWzTrackerGsCache::NodeEntry* entry = entryAt(Link::kDataRecord))
    {
        if (const CWzGsEntityNodeImpl* node = wzAsEntityNode(entry->node))
        {
            Prefetch(node->GetDbObject());
            Prefetch(node->GetGsData());
        }
    }
    if (const CWzGsData* data = dataAt(Link::kFirstRecord))
        Prefetch(data->GetFirstSubData());
    if (const CWzGsData* data = dataAt(Link::kRanges))
        if (const CWzSubGsData* record = data->GetFirstSubData())
            Prefetch(record->GetRanges().data());
}

/// Whether an entry names a node that an earlier one names. Each node is marked on the way and unmarked after, which
/// costs neither an allocation nor a sort for the million entries of a large selection.
bool NamesANodeTwice(const std::vector<CWzTrackerGsCache::NodeEntry>& entries)
{
    bool repeated = false;
    std::size_t marked = 0;
    for (; marked < entries.size() && !repeated; ++marked)
    {
        CWzGsNodeImpl* node = entries[marked].node;
        repeated = node->HasFlag(kGsNodeListed);
        node->SetFlag(kGsNodeListed);
    }
    for (std::size_t index = 0; index < marked; ++index)
        entries[index].node->SetFlag(kGsNodeListed, false);
    return repeated;
}

/// Leaves one entry for each node, in the place where it was first cached, with the markers of its later entries
/// joined to it in their order. Sorting by address only finds the repeats; the order kept is that of caching.
void JoinByNode(CWzTrackerGsCache::NodeMarkers& nodes)
{
    std::vector<CWzTrackerGsCache::NodeEntry>& entries = nodes.entries;
    if (nodes.joined == entries.size())
        return;
    if (!NamesANodeTwice(entries))
    {
        nodes.joined = entries.size();
        return;
    }
    std::vector<std::size_t> byNode(entries.size());
    std::iota(byNode.begin(), byNode.end(), std::size_t(0));
    std::ranges::stable_sort(byNode, {}, [&](std::size_t index) { return entries[index].node; });
    std::vector<bool> repeated(entries.size(), false);
    for (std::size_t k = 1, first = byNode.front(); k < byNode.size(); ++k)
    {
        CWzTrackerGsCache::NodeEntry& entry = entries[byNode[k]];
        if (entry.node != entries[first].node)
        {
            first = byNode[k];
            continue;
        }
        entries[first].markers.append(entry.markers);
        repeated[byNode[k]] = true;
    }
    std::size_t kept = 0;
    for (std::size_t index = 0; index < entries.size(); ++index)
    {
        if (!repeated[index] && kept++ != index)
            entries[kept - 1] = std::move(entries[index]);
    }
    entries.resize(kept);
    nodes.joined = kept;
}
} // namespace

bool CWzTrackerGsCache::CoversFirst::operator()(int a, int b) const
{
    const auto covers = [](int decoration) { return (decoration & CWzViewDrawInfo::kOverHighlights) != 0; };
    return std::pair(!covers(a), a) < std::pair(!covers(b), b);
}

CWzTrackerGsCache::CWzTrackerGsCache(CWzGsNodeImpl* layoutNode) : m_layoutNode(layoutNode) {}

CWzTrackerGsCache::~CWzTrackerGsCache() = default;

void CWzTrackerGsCache::CacheNode(CWzGsNodeImpl* node, const OdGsMarkerArray& markers, int decoration,
                                  TrackerBehaviour half)
{
    if (!node)
        return;
    // The entities of a large selection come one after the other with the same decoration.
    if (!m_lastNodes || m_lastDecoration != decoration || m_lastHalf != half)
    {
        m_lastNodes = &GetNodeMarkers(decoration, half);
        m_lastDecoration = decoration;
        m_lastHalf = half;
    }
    m_lastNodes->entries.push_back({node, markers});
}

CWzTrackerGsCache::NodeMarkers& CWzTrackerGsCache::GetNodeMarkers(int decoration, TrackerBehaviour half)
{
    Half& filled = At(half);
    const auto [nodes, isNew] = filled.nodes.try_emplace(decoration);
    if (isNew)
        nodes->second.entries = std::move(filled.spareEntries);
    return nodes->second;
}

CWzGsGroupedGeometry* CWzTrackerGsCache::GetGroupedGeometry(int decoration, TrackerBehaviour half, bool create)
{
    auto& geometries = At(half).geometry;
    if (const auto found = geometries.find(decoration); found != geometries.end())
        return found->second.get();
    if (!create || !m_layoutNode)
        return nullptr;

    auto geometry = std::make_unique<CWzGsGroupedGeometry>(m_layoutNode->GetModelImpl(), nullptr);
    geometry->SetIsSpace(true);
    return geometries.emplace(decoration, std::move(geometry)).first->second.get();
}

void CWzTrackerGsCache::Draw(CWzGsMetafileContext* context, TrackerBehaviour half, int filter)
{
    for (const auto& [decoration, geometry] : At(half).geometry)
    {
        if (!CheckBehaviour(decoration, filter))
            continue;
        const CWzDrawStateScope state(*context);
        Decorate(*context, decoration, filter);
        CWzNodeStatus status(wzAsEntityNode(m_layoutNode), false, false);
        const CWzNodeStatusStackGuard statusGuard(context, &status);
        geometry->DrawCache(context, nullptr, false);
        context->FlushAggregators();
        if (context->CheckRegenAbort())
            return;
    }

    for (auto& [decoration, nodes] : At(half).nodes)
    {
        if (!CheckBehaviour(decoration, filter))
            continue;
        JoinByNode(nodes);
        const CWzDrawStateScope state(*context);
        Decorate(*context, decoration, filter);
        // Many selected entities would cost two draws each; those that allow it are drawn chunk by chunk instead.
        CWzTrackerNodeBatch together(*context);
        for (std::size_t index = 0; index < nodes.entries.size(); ++index)
        {
            FetchAhead(nodes.entries, index);
            const auto& [node, markers] = nodes.entries[index];
            if (markers.isEmpty() && together.Add(node))
                continue;
            state.FilterMarkers(markers);
            context->DrawGsNode(node, false);
            if (context->CheckRegenAbort())
                return;
            context->FlushAggregators();
        }
        state.FilterMarkers({});
        together.Draw();
        if (context->CheckRegenAbort())
            return;
    }
}

bool CWzTrackerGsCache::HasCacheToDraw(TrackerBehaviour half, int filter) const
{
    const auto passes = [filter](const auto& entry) { return CheckBehaviour(entry.first, filter); };
    return std::ranges::any_of(At(half).geometry, passes) || std::ranges::any_of(At(half).nodes, passes);
}

void CWzTrackerGsCache::CleanUp(TrackerBehaviour half)
{
    // A large selection is cached anew at each change of it; the memory of a fresh list would be faulted in page by
    // page each time, so the longest list keeps its memory for the next.
    Half& cleaned = At(half);
    for (auto& [decoration, nodes] : cleaned.nodes)
    {
        if (nodes.entries.capacity() > cleaned.spareEntries.capacity())
            cleaned.spareEntries = std::move(nodes.entries);
    }
    cleaned.spareEntries.clear();
    m_lastNodes = nullptr;
    cleaned.geometry.clear();
    cleaned.nodes.clear();
}

bool CWzTrackerGsCache::CheckBehaviour(int decoration, int filter)
{
    // What covers highlights goes with them.
    const bool isHighlight = decoration & (CWzViewDrawInfo::kNegativeHighlight | CWzViewDrawInfo::kTrackHighlight |
                                           CWzViewDrawInfo::kOverHighlights);
    return filter == kEverything || isHighlight == (filter == kHighlightsOnly);
}
