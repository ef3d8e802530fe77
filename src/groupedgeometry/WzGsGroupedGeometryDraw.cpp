/*
 * Draws one cache of grouped geometry for a view pass. DrawCache brings the queue, the chunks and
 * the extents up to date, in that order, and then picks a path: selection, a walk over whole
 * items, or a query of the spatial index that fills draw lists which DrawItems then draws. Passes
 * that paint in draw order gather the pieces of the items in m_replay first and draw them from
 * there. Draw lists live for one draw, so the code that draws them also clears them.
 */
#include "groupedgeometry/WzGsGroupedGeometry.h"

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsDrawOrderReplay.h"
#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/items/WzGsSmallObjects.h"
#include "groupedgeometry/spatial/WzGsSpatialContext.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzSettings.h"
#include "kernel/WzView.h"
#include "views/context/WzStackGuards.h"
#include "views/traits/WzGiSubEntityTraitsData.h"

#include <QScopeGuard>

#include <optional>

namespace
{
constexpr int kWindowSelection = 0;

/// The current entity traits when the node being drawn is a compound object, whose parts inherit them; else null.
const OdGiSubEntityTraitsData* GetCompoundTraits(CWzGsMetafileContext* context)
{
    // Without an active node status the node counts as not compound, and the caller gets null.
    const CWzNodeStatus* status = context->GetActiveNodeStatus();
    const bool isCompound = status && (status->GetFlagsOfSetAttributes() & OdGiDrawable::kDrawableIsCompoundObject);
    return isCompound ? &context->GetWzGsTraitsCalculator().GetEntityTraitsData() : nullptr;
}

/// The share of a box's length along an axis that lies inside an area.
double GetVisibleShare(const OdGeExtents3d& box, const OdGeExtents3d& area, int axis)
{
    // Negative when box and area lie apart on this axis. A box from 0 to 10 and an area from 5 to
    // 20 overlap by 5, which gives a share of 0.5.
    const double overlap =
        std::min(box.maxPoint()[axis], area.maxPoint()[axis]) - std::max(box.minPoint()[axis], area.minPoint()[axis]);
    const double length = box.diagonal()[axis];
    // Comparing with the length first keeps a flat box out of the division: at length 0 it yields
    // 1.0 when it lies inside the area and 0.0 when it lies outside.
    return overlap >= length ? 1.0 : overlap > 0.0 ? overlap / length : 0.0;
}
} // namespace

bool CWzGsGroupedGeometry::DrawCache(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                     bool forSelect)
{
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    const CWzIncrementalTimerHelper timer(info->IsInsideSelect() ? L"CWzGsGroupedGeometry::DrawCache_SEL"
                                                                 : L"CWzGsGroupedGeometry::DrawCache");
    // A queue for this view must exist before the queue is processed. The first one starts out
    // empty; for later views GetSeededQueue is called for its effect, and its result is not used.
    if (m_queues.empty())
        m_queues.try_emplace(GetVpNum(info));
    else
        GetSeededQueue(GetVpNum(info));
    ProcessInitialQueue(context);
    AssembleChunks(info->GetWzView());
    // These extents take no account of the modifiers, which is why the shortcut below is limited
    // to calls without them.
    const OdGeExtents3d& extents = GetOverallExtents(context, info->GetWzView());

    // Unknown extents say nothing about what the cache would add.
    if (info->IsExtentsCalculationActive() && !modifiers && IsExtentsValid() &&
        context->GetCalculatedExtents().ContainsExtents(extents))
        return false;
    // Tested after the queue and chunks have been handled, so a skipped draw still leaves the
    // cache up to date.
    if (info->IsDrawSkipped())
        return false;

    const CWzGsGeometryStackGuard entered(context, this, modifiers);
    const CWzByBlockOverride byBlock(context, GetCompoundTraits(context));
    // A visibility check goes on to the normal drawing path instead, where DrawItems stops at the
    // first item that draws something.
    if (forSelect && !context->IsVisibilityCheck())
        return DrawForSelect(context);

    context->ForgetVectorizingItems();
    const CWzDrawOrderDenominatorScope depth(context, GetDrawOrderDenominator());
    // The spatial index pays off when a small part of an unmodified cache is in view. The test
    // that has to transform the extents comes last, so the cheaper ones can spare it.
    if (modifiers || !UseSpatialForRender(context) || IsMostlyVisible(context))
        return DrawItems(context, modifiers, false);

    // Set up before the query, so that lists filled by a query that then returns false are emptied
    // as well. Entries left behind would be drawn again by the next pass that draws from the
    // lists.
    const auto clearLists = qScopeGuard([this] { ClearDrawLists(); });
    if (!DrawSpatial(context))
        return false;
    // The result is dropped: once the query has reported success the cache counts as drawn.
    DrawItems(context, nullptr, true);
    return true;
}

// Walks the items in the order of their map and returns whether any of them drew. With
// drawListOnly set, the items are told to draw from their draw lists, which must have been filled
// before.
bool CWzGsGroupedGeometry::DrawItems(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                     bool drawListOnly)
{
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    const int viewKey = GetVpNum(info);
    // Extents passes and visibility checks need neither draw order nor reduced drawing, so both
    // shortcuts below are closed to them.
    const bool isDisplay = !info->IsExtentsCalculationActive() && !context->IsVisibilityCheck();
    if (isDisplay && !info->IsInsideSelect() && context->PaintsInDrawOrder())
        return DrawItemsInDrawOrder(context, modifiers, drawListOnly);
    bool drawn = false;
    for (const auto& [key, item] : m_items)
    {
        if (context->CheckRegenAbort())
            break;
        if (!item->IsShownIn(viewKey))
            continue;
        // Lasts for one round of the loop and has to be in force before the traits are tested and
        // set, since it supplies what ByBlock stands for in this item.
        const CWzByBlockOverride byBlock(context, item->GetTraits()->GetByBlockTraits());
        if (!context->NeedDraw(item->GetTraits(), true))
            continue;
        context->GetWzGsTraitsCalculator().SetAttributes(*item->GetTraits());
        // A reduced drawing stands for the whole node, so the remaining items are left out and the
        // state of the node gives the result.
        if (isDisplay && !info->IsInsideSelect() && wzDrawReducedNode(context))
            return wzIsNodeDrawn(context);

        drawn |= item->Draw(context, modifiers, drawListOnly);
        // One drawn item is enough to answer a visibility check.
        if (drawn && context->IsVisibilityCheck())
            break;
    }
    return drawn;
}

// With several instances the full set of items is replayed once for each, so draw order holds
// within an instance and one instance is finished before the next begins. The replay then gets no
// modifiers, as wzForEachInstance has taken them over.
bool CWzGsGroupedGeometry::DrawItemsInDrawOrder(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                                bool drawListOnly)
{
    if (!wzHasInstances(modifiers))
        return ReplayItems(context, modifiers, drawListOnly);
    bool drawn = false;
    wzForEachInstance(context, *modifiers, [&] { drawn |= ReplayItems(context, nullptr, drawListOnly); });
    return drawn;
}

// Works in two passes: first each shown item lists its geometry, then the replay hands out pieces
// across all items, so that one item may be left and returned to.
bool CWzGsGroupedGeometry::ReplayItems(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                       bool drawListOnly)
{
    // The replay is made on first use and kept. Clearing it drops what an earlier pass, or the
    // instance before, has listed.
    if (!m_replay)
        m_replay = std::make_unique<CWzGsDrawOrderReplay>();
    CWzGsDrawOrderReplay& replay = *m_replay;
    replay.Clear();

    // The items that the pass shows list their geometry, as DrawItems would draw them.
    CWzGsTraitsCalculator& traits = context->GetWzGsTraitsCalculator();
    const int viewKey = GetVpNum(context->GetViewDrawInfo());
    bool isAnyShown = false;
    for (const auto& [key, item] : m_items)
    {
        // An abort during listing returns before any piece is painted; one in the loop below keeps
        // the pieces painted so far.
        if (context->CheckRegenAbort())
            return false;
        if (!item->IsShownIn(viewKey))
            continue;
        const CWzByBlockOverride byBlock(context, item->GetTraits()->GetByBlockTraits());
        if (!context->NeedDraw(item->GetTraits(), true))
            continue;
        traits.SetAttributes(*item->GetTraits());
        if (wzDrawReducedNode(context))
            return wzIsNodeDrawn(context);
        item->ListDrawOrder(context, replay, drawListOnly);
        isAnyShown = true;
    }

    // Each piece is drawn in the traits of its item, which change only where the item does.
    replay.Start();
    // Held outside the loop because one override serves a run of pieces from the same item. Pieces
    // from items A, A, B, A set the traits three times.
    std::optional<CWzByBlockOverride> byBlock;
    const CWzGsGroupedGeometryItem* current = nullptr;
    CWzGsDrawOrderReplay::Piece piece;
    while (replay.NextPiece(piece) && !context->CheckRegenAbort())
    {
        CWzGsGroupedGeometryItem* item = piece.lane->item;
        if (item != current)
        {
            current = item;
            // The old override ends before the next one starts, so the two do not nest.
            byBlock.reset();
            byBlock.emplace(context, item->GetTraits()->GetByBlockTraits());
            traits.SetAttributes(*item->GetTraits());
        }
        item->DrawPiece(context, modifiers, drawListOnly, piece);
    }
    // If no item was shown the result is false, whatever the node's drawn state says.
    return isAnyShown && wzIsNodeDrawn(context);
}

bool CWzGsGroupedGeometry::DrawDrawLists(CWzGsMetafileContext* context)
{
    // Placed ahead of the skip test, so a skipped draw empties the lists too.
    const auto clearLists = qScopeGuard([this] { ClearDrawLists(); });
    if (context->GetViewDrawInfo()->IsDrawSkipped())
        return false;
    const CWzGsGeometryStackGuard entered(context, this, nullptr);
    context->ForgetVectorizingItems();
    const CWzDrawOrderDenominatorScope depth(context, GetDrawOrderDenominator());
    return DrawItems(context, nullptr, true);
}

void CWzGsGroupedGeometry::ClearDrawLists()
{
    for (const auto& [key, item] : m_items)
        item->ClearDrawLists();
}

// One failed condition sends DrawCache to the full walk over the items. The null test of the view
// has to stay ahead of the calls on it.
bool CWzGsGroupedGeometry::UseSpatialForRender(const CWzGsMetafileContext* context) const
{
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    const CWzView* view = info->GetWzView();
    return !m_nodes.IsEmpty() && view && !view->isPerspective() && !info->IsExtentsCalculationActive() &&
           !info->IsInsideSelect() && !info->IsPlotGeneration() && !context->IsVisibilityCheck() &&
           context->GetHighlightedMarkers().isEmpty() &&
           !WzSettings().kernelOptions.Has(KernelOption::NoSpatialIndex) && view->IsActive();
}

/// With most of the cache in view, whole chunks are drawn sooner than the index could list their ranges.
bool CWzGsGroupedGeometry::IsMostlyVisible(CWzGsMetafileContext* context) const
{
    // Compared with the product of the shares in x and y; depth plays no part. Shares of 0.9 and
    // 0.8 give 0.72 and use the index, while 0.9 and 0.9 give 0.81 and draw whole chunks.
    constexpr double kMostOfTheArea = 0.75;
    if (!m_areExtentsValid)
        return false;
    // A copy, because transformBy changes the box in place and m_extents must keep its own
    // coordinates.
    OdGeExtents3d box = m_extents;
    box.transformBy(context->GetWzGsMatrixCalculator().GetModelToEyeMatrix() * m_modelToGeometry);
    const OdGeExtents3d& area = context->GetActiveAreaEye();
    return GetVisibleShare(box, area, 0) * GetVisibleShare(box, area, 1) >= kMostOfTheArea;
}

// Has to run before each query. The exchange clears the flag as it reads it, so the nodes are
// walked once for each time the index is marked incomplete.
void CWzGsGroupedGeometry::CompleteSpatialIndex(int viewKey)
{
    if (std::exchange(m_isIndexIncomplete, false))
        for (CWzGsEntityNodeImpl* node : m_nodes)
            if (CWzGsData* data = node->GetGsData())
                data->UpdateSpatialIndex(m_spatialIndex.get(), false);
    // A size of zero found for one view need not hold in another, so such records are queued again
    // when the view key changes. Repeated queries for the same view skip this.
    if (std::exchange(m_indexViewKey, viewKey) != viewKey)
        m_spatialIndex->RequeueZeroSizeRecords();
}

bool CWzGsGroupedGeometry::DrawSpatial(CWzGsMetafileContext* context)
{
    CompleteSpatialIndex(GetVpNum(context->GetViewDrawInfo()));
    return CWzGsSpatialContext::DrawSpatial(*this, context);
}

namespace
{
/// Takes the owner node of every record that a query finds.
class NodeCollector final : public CWzSpatialContext2d<CWzSubGsData>
{
public:
    explicit NodeCollector(std::vector<CWzGsEntityNodeImpl*>& nodes) : m_nodes(nodes) {}

    bool Visit(CWzSubGsData* record, bool, bool, bool) override
    {
        if (record->GetSize() == 0.0 || !record->GetOwner())
            return false;
        // The pieces of a split record follow one another.
        CWzGsEntityNodeImpl* node = record->GetOwner()->GetOwnerNode();
        // Compares with the last entry alone, so a node can still appear more than once: records
        // of A, A, B, A yield A, B, A.
        if (m_nodes.empty() || m_nodes.back() != node)
            m_nodes.push_back(node);
        return true;
    }
    bool IsAborted() override { return false; }

private:
    std::vector<CWzGsEntityNodeImpl*>& m_nodes;
};
} // namespace

// Appends to the caller's vector without clearing it. A caller that needs each node once must
// remove repeats itself.
void CWzGsGroupedGeometry::CollectNodesMeeting(const CWzView* view, const OdGeExtents2d& area,
                                               std::vector<CWzGsEntityNodeImpl*>& nodes)
{
    CompleteSpatialIndex(GetVpNum(view));
    NodeCollector collector(nodes);
    m_spatialIndex->Query(view, CWzSpatialBox2d(area), collector);
}

bool CWzGsGroupedGeometry::DrawForSelect(CWzGsMetafileContext* context)
{
    // A window must see all of a block to know that none of it lies outside; the index would hide that part.
    const bool isWindow = context->GetSelectionMode() == kWindowSelection;
    const CWzView* view = context->GetViewDrawInfo()->GetWzView();
    // Crossing and other modes use the index, and so does a window in a space. A window inside a
    // block takes the walk over all nodes below, as does a view that is missing or inactive.
    if (view && (!isWindow || m_isSpace) && view->IsActive())
        return DrawSpatial(context);

    bool drawn = false;
    for (CWzGsEntityNodeImpl* node : m_nodes)
    {
        if (context->CheckRegenAbort())
            break;
        drawn |= DrawNodeForSelect(context, node);
        // In a space every entity is a candidate of its own, so one that is decided settles nothing.
        if (!m_isSpace && context->CheckSelectionBreakCriteria())
            break;
    }
    return drawn;
}

// Returns whether the node drew something; a node without data, without traits or with traits that
// need no drawing is passed over.
bool CWzGsGroupedGeometry::DrawNodeForSelect(CWzGsMetafileContext* context, CWzGsEntityNodeImpl* node) const
{
    CWzGsData* data = node->GetGsData();
    if (!data)
        return false;
    node->UpdateLayerNode(context);
    if (!node->GetTraits() || !context->NeedDraw(node->GetTraits(), true))
        return false;
    context->GetWzGsTraitsCalculator().SetAttributes(*node->GetTraits());

    OdGeExtents3d extents = data->GetExtents();
    extents.transformBy(m_modelToGeometry);
    const CWzGsDataStackGuard guard(context, data);
    // A node with graphics is drawn even if its extents miss the selection area.
    if (context->CheckExtents(extents, false) || node->HasGraphics())
        return data->DrawGsData(context);
    // The node is left out because it misses the area, so the context must be told that something
    // lies outside. Otherwise a window could take the block as fully enclosed.
    if (context->GetViewDrawInfo()->IsInsideSelect())
        context->SetOutside(true);
    return false;
}
