#include "groupedgeometry/WzGsGroupedGeometryItem.h"

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/chunks/WzGsChunk.h"
#include "groupedgeometry/items/WzGsSmallObjects.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzSettings.h"
#include "sdk/rx/OdError.h"
#include "views/context/WzStackGuards.h"
#include "views/traits/WzGiSubEntityTraitsData.h"
#include "views/traits/WzGsLineTypeCache.h"

#include <QScopeGuard>

#include <algorithm>

namespace
{
/// Areas first, so that lines show on top of them.
constexpr int kIndexedListOrder[] = {CWzGsGroupedGeometryItem::kTriangleLists, CWzGsGroupedGeometryItem::kPointLists,
                                     CWzGsGroupedGeometryItem::kPolylineLists, CWzGsGroupedGeometryItem::kLineLists};
} // namespace

bool CWzGsGroupedGeometryItem::Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                    bool drawListOnly)
{
    if (context->IsVisibilityCheck())
        return IsAnyChunkVisible(context);
    if (wzDrawReducedNode(context))
        return wzIsNodeDrawn(context);

    int firstSimpleList = kCircleList;
    if (context->GetWzGsTraitsCalculator().IsEffectiveLinetypeContinuous())
        DrawIndexedChunks(context, modifiers, drawListOnly);
    else if (!DrawIndexedWithLinetype(context, modifiers, drawListOnly))
    {
        // Entities that are vectorised again bring their circles and arcs along. Without any to vectorise, as in a
        // tracker's cache, solid lines are better than none. A pass that draws only what was listed, such as that of
        // the entities a tracker gathered, has none of them to draw when nothing of the item was listed.
        if (m_dashedNodes.IsEmpty())
            DrawIndexedChunks(context, modifiers, drawListOnly);
        else if ((!drawListOnly || HasDrawList()) && DrawEntities(context, modifiers))
            firstSimpleList = kTextList;
    }
    DrawSimpleChunks(context, modifiers, drawListOnly, firstSimpleList);
    return wzIsNodeDrawn(context);
}

bool CWzGsGroupedGeometryItem::HasDrawList() const
{
    return std::ranges::any_of(m_chunks, [](const ListedChunk& entry) { return entry.chunk->HasDrawList(); });
}

bool CWzGsGroupedGeometryItem::IsAnyChunkVisible(CWzGsMetafileContext* context) const
{
    for (const ListedChunk& entry : m_chunks)
    {
        if (entry.chunk->IsEmpty())
            continue;
        if (!entry.chunk->IsChildData() && context->GetWzGsViewGate().IsEffectivelyVisible())
        {
            context->SaveVisiblePoint();
            return true;
        }
        if (entry.chunk->Draw(context, nullptr, false))
            return true;
    }
    return false;
}

bool CWzGsGroupedGeometryItem::HasChunksOfKind(int firstList) const
{
    return !GetChunks(firstList, firstList + kListsPerKind).empty();
}

/// False when the context cannot dash the chunks as they are stored.
bool CWzGsGroupedGeometryItem::DrawIndexedWithLinetype(CWzGsMetafileContext* context,
                                                       CWzModifierTransformations* modifiers, bool drawListOnly) const
{
    // Along the separate segments of a curve the pattern would start afresh on each.
    const CWzPolylineLinetypeRequest& request = m_traits->GetLinetypeRequest();
    if (HasChunksOfKind(kTriangleLists) || HasChunksOfKind(kPointLists) ||
        (request.curved && HasChunksOfKind(kLineLists)))
        return false;
    CWzGsLineTypeCache* cache = context->GetGsLineTypeCache();
    const CWzGsTraitsCalculator& traits = context->GetWzGsTraitsCalculator();
    if (!cache || !cache->CanDraw(traits, request))
        return false;
    // The context cuts a line that reaches far beyond the view, and the pieces would lose their place in the pattern.
    const auto reachesFar = [&](const ListedChunk& entry) {
        return context->ReachesFar(&entry.chunk->GetExtents(), modifiers);
    };
    if (std::ranges::any_of(GetChunks(kPolylineLists, kPolylineLists + kListsPerKind), reachesFar) ||
        std::ranges::any_of(GetChunks(kLineLists, kLineLists + kListsPerKind), reachesFar))
        return false;

    // The annotation scale that linetypes may follow is already in the effective linetype scale.
    cache->BeginLineType(traits, request, 1.0);
    const auto endLinetype = qScopeGuard([cache] { cache->EndLineType(); });
    DrawIndexedChunks(context, modifiers, drawListOnly);
    return true;
}

void CWzGsGroupedGeometryItem::DrawIndexedChunks(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                                 bool drawListOnly) const
{
    for (const int firstList : kIndexedListOrder)
        for (const ListedChunk& entry : GetChunks(firstList, firstList + kListsPerKind))
            entry.chunk->Draw(context, modifiers, drawListOnly);
}

void CWzGsGroupedGeometryItem::DrawSimpleChunks(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                                bool drawListOnly, int firstList) const
{
    const std::span chunks = GetChunks(firstList);
    if (chunks.empty())
        return;
    const auto drawChunks = [&](CWzModifierTransformations* passedOn) {
        for (const ListedChunk& entry : chunks)
            entry.chunk->Draw(context, passedOn, drawListOnly);
    };

    const bool isInstanced = wzHasInstances(modifiers);
    const CWzIncrementalTimerHelper timer(isInstanced ? L"DrawSimpleItems__Modifiers"
                                                      : L"DrawSimpleItems__NoModifiers");
    if (isInstanced)
        wzForEachInstance(context, *modifiers, [&] { drawChunks(nullptr); });
    else
        drawChunks(modifiers);
}

void CWzGsGroupedGeometryItem::ListDrawOrder(CWzGsMetafileContext* context, CWzGsDrawOrderReplay& replay,
                                             bool drawListOnly)
{
    // As Draw chooses, for a context without a linetype cache.
    int firstSimpleList = kCircleList;
    if (context->GetWzGsTraitsCalculator().IsEffectiveLinetypeContinuous() || m_dashedNodes.IsEmpty())
    {
        for (const int firstList : kIndexedListOrder)
            for (const ListedChunk& entry : GetChunks(firstList, firstList + kListsPerKind))
                entry.chunk->ListDrawOrder(context, replay, drawListOnly);
    }
    else if ((!drawListOnly || HasDrawList()) && CanVectorizeEntities())
    {
        replay.BeginLane(this, nullptr);
        const CWzGsNodeSet::Nodes& nodes = m_dashedNodes.GetNodes();
        for (std::size_t i = 0; i < nodes.size(); ++i)
            replay.AddStep(static_cast<float>(CWzGsData::GetVectorizedDrawOrder(nodes[i])), i, i + 1);
        firstSimpleList = kTextList;
    }
    for (const ListedChunk& entry : GetChunks(firstSimpleList))
        entry.chunk->ListDrawOrder(context, replay, drawListOnly);
}

bool CWzGsGroupedGeometryItem::DrawPiece(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                         bool drawListOnly, const CWzGsDrawOrderReplay::Piece& piece)
{
    if (CWzGsChunk* chunk = piece.lane->chunk)
        return chunk->DrawPart(context, modifiers, drawListOnly, piece.part);
    return DrawEntities(context, modifiers,
                        std::span(m_dashedNodes.GetNodes()).subspan(piece.part.first, piece.part.count));
}

bool CWzGsGroupedGeometryItem::CanVectorizeEntities()
{
    return !WzSettings().kernelOptions.Has(KernelOption::NoUncachedEntities);
}

bool CWzGsGroupedGeometryItem::DrawEntities(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers)
{
    return DrawEntities(context, modifiers, m_dashedNodes.GetNodes());
}

bool CWzGsGroupedGeometryItem::DrawEntities(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                            std::span<CWzGsEntityNodeImpl* const> nodes)
{
    if (!CanVectorizeEntities())
        return false;
    try
    {
        const CWzDirectDrawScope direct(context);
        // The entities are drawn in their own model coordinates, each instance with one transform into them.
        const OdGeMatrix3d& modelToGeometry = m_owner->GetModelToGeometryMatrix();
        if (wzHasInstances(modifiers))
            wzForEachInstance(
                context, *modifiers, [&] { VectorizeDashedNodes(context, nodes); }, modelToGeometry);
        else
        {
            const CWzModelTransformGuard inModelCoordinates(context, modelToGeometry);
            VectorizeDashedNodes(context, nodes);
        }
    }
    catch (const OdError&)
    {
        // The rest of the cache is still drawn.
    }
    context->GetWzGsTraitsCalculator().SetAttributes(*m_traits);
    return true;
}

void CWzGsGroupedGeometryItem::VectorizeDashedNodes(CWzGsMetafileContext* context,
                                                    std::span<CWzGsEntityNodeImpl* const> nodes) const
{
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    for (CWzGsEntityNodeImpl* node : nodes)
    {
        const OdGeExtents3d& extents = node->GetExtents(info->GetWzView());
        const bool counts =
            info->IsExtentsCalculationActive() ? extents.isValidExtents() : context->CheckExtents(extents, false);
        // Another item of the entity may already stand for all of it.
        const bool claimed = !node->IsVectorizedFromSeveralItems() || context->ClaimsVectorization(node, this);
        if (counts && !node->IsZeroSize() && claimed)
            CWzGsData::Vectorize(context, node);
    }
}
