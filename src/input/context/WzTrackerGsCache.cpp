#include "input/context/WzTrackerGsCache.h"

#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "input/context/WzDrawStateScope.h"
#include "views/context/WzStackGuards.h"

#include <algorithm>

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
}
} // namespace

OdGsMarkerArray& CWzTrackerGsCache::NodeMarkers::operator[](CWzGsNodeImpl* node)
{
    const auto [position, isNew] = m_positions.try_emplace(node, m_entries.size());
    if (isNew)
        m_entries.emplace_back(node, OdGsMarkerArray());
    return m_entries[position->second].second;
}

CWzTrackerGsCache::CWzTrackerGsCache(CWzGsNodeImpl* layoutNode) : m_layoutNode(layoutNode) {}

CWzTrackerGsCache::~CWzTrackerGsCache() = default;

void CWzTrackerGsCache::CacheNode(CWzGsNodeImpl* node, const OdGsMarkerArray& markers, int decoration,
                                  TrackerBehaviour half)
{
    if (node)
        GetNodeMarkers(decoration, half)[node].append(markers);
}

CWzTrackerGsCache::NodeMarkers& CWzTrackerGsCache::GetNodeMarkers(int decoration, TrackerBehaviour half)
{
    return At(half).nodes[decoration];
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

    for (const auto& [decoration, nodes] : At(half).nodes)
    {
        if (!CheckBehaviour(decoration, filter))
            continue;
        const CWzDrawStateScope state(*context);
        Decorate(*context, decoration, filter);
        for (const auto& [node, markers] : nodes)
        {
            state.FilterMarkers(markers);
            context->DrawGsNode(node, false);
            if (context->CheckRegenAbort())
                return;
            context->FlushAggregators();
        }
    }
}

bool CWzTrackerGsCache::HasCacheToDraw(TrackerBehaviour half, int filter) const
{
    const auto passes = [filter](const auto& entry) { return CheckBehaviour(entry.first, filter); };
    return std::ranges::any_of(At(half).geometry, passes) || std::ranges::any_of(At(half).nodes, passes);
}

void CWzTrackerGsCache::CleanUp(TrackerBehaviour half)
{
    At(half) = {};
}

bool CWzTrackerGsCache::CheckBehaviour(int decoration, int filter)
{
    const bool isHighlight = decoration & (CWzViewDrawInfo::kNegativeHighlight | CWzViewDrawInfo::kTrackHighlight);
    return filter == kEverything || isHighlight == (filter == kHighlightsOnly);
}
