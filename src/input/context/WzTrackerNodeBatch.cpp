#include "input/context/WzTrackerNodeBatch.h"

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/WzSubGsData.h"
#include "groupedgeometry/chunks/WzGsChunk.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "kernel/WzSettings.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/traits/WzGiSubEntityTraitsData.h"

#include <QScopeGuard>

#include <algorithm>

namespace
{
constexpr std::uint32_t kNotDrawnHere = kGsNodeBlock | kGsNodeDetached | kGsNodeErased | kGsNodeInvisible;

/// Whether the node is smaller than a pixel, by the box that drawing it alone would measure first, and drawn on its
/// own: a node of cached ranges then shows as a point, one that hosts its own geometry as little or nothing.
bool IsSmallerThanAPixel(CWzGsEntityNodeImpl& node, CWzGsMetafileContext& context)
{
    if (node.HasFlag(kNotDrawnHere) || node.GetDrawModes() != 0 || node.HasGraphics())
        return false;
    const OdGeExtents3d& box = node.GetExtents(context.GetViewDrawInfo()->GetWzView());
    const double size = box.isValidExtents() ? CWzGsNodeImpl::CalculateSize(box) : 0.0;
    return size > 0.0 && size < context.GetScreenPixelSize();
}

/// The cache from which the entity-by-entity road would draw the node's ranges, or null when that road does more.
CWzGsGroupedGeometry* GetPlainGeometry(const CWzGsEntityNodeImpl& node, CWzGsMetafileContext& context)
{
    const CWzViewDrawInfo* info = context.GetViewDrawInfo();
    const CWzGsData* data = node.GetGsData();
    if (!data || node.HasFlag(kNotDrawnHere) || data->GetSize() == 0.0 || node.GetDrawModes() != 0 ||
        node.UseSimplifiedDraw(&context) || node.HasGraphics())
        return nullptr;
    // Such a node is drawn as a point.
    if (const double size = node.GetItemExtents(); size > 0.0 && size < context.GetScreenPixelSize())
        return nullptr;
    CWzGsGroupedGeometry* geometry = data->GetGroupedGeometry();
    return geometry && geometry->IsRtValidated(info) ? geometry : nullptr;
}
} // namespace

CWzTrackerNodeBatch::CWzTrackerNodeBatch(CWzGsMetafileContext& context)
    : m_context(context), m_isEnabled(!WzSettings().graphicsOptions.Has(GraphicsOption::HighlightOneByOne) &&
                                      context.CanDrawNodesTogether() && context.GetHighlightedMarkers().isEmpty() &&
                                      !context.GetViewDrawInfo()->IsDrawSkipped()),
      m_viewKey(CWzGsGroupedGeometry::GetVpNum(context.GetViewDrawInfo()))
{
}

CWzTrackerNodeBatch::~CWzTrackerNodeBatch()
{
    ClearLists();
}

bool CWzTrackerNodeBatch::Add(CWzGsNodeImpl* gsNode)
{
    CWzGsEntityNodeImpl* node = m_isEnabled ? wzAsEntityNode(gsNode) : nullptr;
    if (!node)
        return false;
    if (IsSmallerThanAPixel(*node, m_context))
    {
        m_small.push_back(node);
        return true;
    }
    CWzGsGroupedGeometry* geometry = GetPlainGeometry(*node, m_context);
    if (!geometry)
        return false;
    node->UpdateLayerNode(&m_context);
    if (!m_context.NeedDraw(node->GetTraits(), false))
        return true;

    const CWzSubGsData* first = node->GetGsData()->GetFirstSubData();
    if (!AreRangesPlain(first, geometry))
        return false;
    Gather(first, geometry);
    return true;
}

/// Whether every range lies in the node's own cache, in a chunk that draws it listed as alone (indexed primitives,
/// texts, circles, arcs and block instances), under traits without a linetype.
bool CWzTrackerNodeBatch::AreRangesPlain(const CWzSubGsData* first, const CWzGsGroupedGeometry* geometry)
{
    for (const CWzSubGsData* record = first; record; record = record->GetNext())
    {
        for (const CWzGsChunkRange& range : record->GetRanges())
        {
            const CWzGsGroupedGeometryItem* item = range.chunk->GetOwnerItem();
            if (!range.chunk->DrawsListedAsAlone(range) || item->GetOwner() != geometry || !IsPlainItem(item))
                return false;
        }
    }
    return true;
}

bool CWzTrackerNodeBatch::IsPlainItem(const CWzGsGroupedGeometryItem* item)
{
    // Spreads the addresses of items, which lie a heap block apart, over the places (Fibonacci hashing).
    constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ULL;
    RecentItem& recent =
        m_recentItems[(std::uint64_t(reinterpret_cast<std::uintptr_t>(item)) * kSpread) >> (64 - kRecentItemBits)];
    if (recent.item == item)
        return recent.isPlain;
    recent = {item, LookUpPlainItem(item)};
    return recent.isPlain;
}

bool CWzTrackerNodeBatch::LookUpPlainItem(const CWzGsGroupedGeometryItem* item)
{
    const auto [known, isNew] = m_plainItems.try_emplace(item, false);
    if (!isNew)
        return known->second;
    CWzGsTraitsCalculator& traits = m_context.GetWzGsTraitsCalculator();
    const OdGiSubEntityTraitsData outer = traits.GetEntityTraitsData();
    const auto restore = qScopeGuard([&] { traits.SetEntityTraitsData(outer); });
    const CWzByBlockOverride byBlock(&m_context, item->GetTraits()->GetByBlockTraits());
    traits.SetAttributes(*item->GetTraits());
    known->second = traits.IsEffectiveLinetypeContinuous();
    return known->second;
}

void CWzTrackerNodeBatch::Gather(const CWzSubGsData* first, CWzGsGroupedGeometry* geometry)
{
    for (const CWzSubGsData* record = first; record; record = record->GetNext())
        record->AddToDrawList();
    // Only a change of cache, which is rare, needs the search.
    if (m_geometries.empty() ||
        (m_geometries.back() != geometry && std::ranges::find(m_geometries, geometry) == m_geometries.end()))
        m_geometries.push_back(geometry);
}

void CWzTrackerNodeBatch::Draw()
{
    const auto clear = qScopeGuard([this] { ClearLists(); });
    for (CWzGsGroupedGeometry* geometry : m_geometries)
    {
        if (m_context.CheckRegenAbort())
            return;
        m_context.DrawNodesTogether(*geometry);
        m_context.FlushAggregators();
    }
    if (!m_small.empty() && !m_context.CheckRegenAbort())
    {
        m_context.DrawNodesInARow(m_small);
        m_context.FlushAggregators();
    }
}

void CWzTrackerNodeBatch::ClearLists()
{
    for (CWzGsGroupedGeometry* geometry : m_geometries)
        geometry->ClearDrawLists();
    m_geometries.clear();
    m_small.clear();
}
