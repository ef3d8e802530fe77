// Regeneration, invalidation by view, and requests to redraw single entities.

#include "common/WzCustomEvent.h"
#include "groupedgeometry/WzGsData.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsLayerNode.h"
#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzGsNodeRules.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzResources.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbEntity.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "views/context/WzDrawModes.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <unordered_set>

namespace
{
void InvalidateAll(const CWzGsNodeRegistry& nodes, const CWzView* view)
{
    // A null view goes straight through to the nodes, where it stands for every view.
    for (CWzGsNodeImpl* node : nodes)
        node->Invalidate(view);
}

// An object that is not database-resident has no id to build a path from and gets an empty path.
// That is enough, because __RedrawEntity reads the path only when the object is database-resident.
OdDbFullSubentPath PathOf(const OdDbObject& object)
{
    return object.isDBRO() ? OdDbFullSubentPath(object.objectId()) : OdDbFullSubentPath();
}
} // namespace

// Marks graphics stale and leaves the rebuilding to later drawing. A null view makes them stale in
// every view, but then no viewport region is invalidated here.
void CWzGsModelImpl::Regen(CWzView* view, bool)
{
    if (!m_isEnabled)
        return;
    // The set goes together with the highlighted bits that ClearDrawModes takes from the nodes at
    // the end. If only one of the two were reset, set and nodes would disagree about what is
    // highlighted.
    if (m_highlightSet)
        m_highlightSet->Clear();
    if (view)
        view->InvalidateViewportRegion();

    const CWzIncrementalTimerHelper timer(L"CWzGsModelImpl::Regen");
    CWzProgressDisplay* progress = GetWzSystemServices()->GetProgressDisplay();
    if (progress)
        progress->Start(QCoreApplication::translate("CWzDatabase", "Regeneration"));
    // Ends the display on every way out of the function, an exception included. The pointer is
    // tested again because there may be no progress display at all.
    const auto endProgress = qScopeGuard([progress] {
        if (progress)
            progress->End();
    });

    CleanBlocks(view, false);
    InvalidateAll(m_hostNodes, view);
    InvalidateAll(m_viewportDrawNodes, view);
    // This removes "hidden" and "highlighted" only. A suppressed node stays suppressed through a
    // regeneration, until ClearDisabledNodes releases it.
    ForEachAttachedNode([](CWzGsNodeImpl& node) { node.ClearDrawModes(); });
}

void CWzGsModelImpl::ClearViewportCache(const CWzView* view, bool viewDirectionChanged, bool renderModeChanged)
{
    if (!m_isEnabled)
        return;
    // Without a view there is no direction or render mode to compare, so both flags are ignored
    // and all the registries are made stale for every view.
    if (!view)
    {
        CleanBlocks(nullptr, false);
        InvalidateAll(m_hostNodes, nullptr);
        InvalidateAll(m_viewportDrawNodes, nullptr);
        InvalidateAll(m_regenDrawNodes, nullptr);
        return;
    }

    if (viewDirectionChanged)
    {
        // A solid's graphics follow the viewing direction only while silhouettes are supported and
        // switched on. With displaySilhouettes off, turning the view leaves a node flagged
        // kGsNode3dSolid alone and invalidates the other nodes of m_viewportDrawNodes.
        const bool solidsFollowView =
            GetWzResources()->supportsSilhouettes && m_database && m_database->GetOptions().displaySilhouettes;
        for (CWzGsNodeImpl* node : m_viewportDrawNodes)
            if (solidsFollowView || !node->HasFlag(kGsNode3dSolid))
                node->Invalidate(view);
    }
    if (renderModeChanged)
    {
        CleanBlocks(view, false);
        // Groupable nodes are passed over because they look the same in every view and are
        // recorded once for all of them.
        ForEachAttachedNode([view](CWzGsNodeImpl& node) {
            if (!node.HasFlag(kGsNodeGroupable))
                node.Invalidate(view);
        });
    }
    // These nodes become stale on every call that names a view, even when both flags are false.
    InvalidateAll(m_regenDrawNodes, view);

    // Block and host nodes keep a model matrix that has to follow the new direction, and only the
    // active view may set it. The result of wzAsEntityNode is used untested, so both registries
    // must hold entity nodes only.
    if (viewDirectionChanged && view->IsActive())
        for (const Registry* registry : {&m_blockNodes, &m_hostNodes})
            for (CWzGsNodeImpl* node : *registry)
                wzAsEntityNode(node)->SetModelMatrix(view->viewingMatrix());
}

namespace
{
/// What one pass needs of the layer nodes: their records read again where a change made them stale, and the layers
/// that the pass's viewport freezes.
class CWzLayerNodeRefresh
{
public:
    // The frozen layers are copied into a set because Refresh looks up one id for each layer of
    // the drawing.
    explicit CWzLayerNodeRefresh(const CWzViewDrawInfo& info)
        : m_frozenInView(info.GetFrozenLayerList().begin(), info.GetFrozenLayerList().end())
    {
    }

    void Refresh(CWzGsLayerNode& node, const OdDbLayerTableRecord& layer)
    {
        if (!node.HasLayer())
        {
            // The mask has to be read before InitFromLayer replaces it. The exclusive or then
            // keeps only bits that differ: frozen before and thawed now gives a set kFrozen bit
            // and records the node, while frozen both times gives zero and does not.
            const std::uint32_t oldMask = node.GetMask();
            node.InitFromLayer(&layer);
            if ((oldMask ^ node.GetMask()) & OdGiLayerTraits::kFrozen)
                m_changedLayers.insert(&node);
        }
        // Both values are set on each pass, also for a node whose record is current, because the
        // frozen list belongs to the viewport being drawn and may differ from that of the previous
        // pass.
        node.SetTransparency(layer.transparency());
        node.SetFrozen(m_frozenInView.contains(layer.objectId()));
    }

    /// The nodes whose frozen state changed.
    const std::set<const CWzGsNodeImpl*>& ChangedLayers() const { return m_changedLayers; }

private:
    const std::unordered_set<OdDbObjectId> m_frozenInView;
    std::set<const CWzGsNodeImpl*> m_changedLayers;
};
} // namespace

void CWzGsModelImpl::UpdateLayerNodes(const CWzViewDrawInfo& info)
{
    // The nodes belong to the model of the database being drawn, which is looked up here. A
    // database without a model has no layer nodes to refresh.
    CWzGsModelImpl* model = Of(info.GetWzDatabase());
    if (!model)
        return;
    CWzLayerNodeRefresh refresh(info);

    const OdDbSymbolTablePtr table = info.GetWzDatabase()->getLayerTableId().safeOpenObject();
    for (const OdDbObjectId id : table->recordIds())
    {
        // An erased layer still describes the entities left on it, which the cache records with its node.
        const OdDbLayerTableRecordPtr layer = id.openObject(OdDb::kForRead, true);
        // A layer that has no node yet gets one here, so entities drawn later in the pass find it.
        auto* node = static_cast<CWzGsLayerNode*>(layer && layer->gsNode() ? wzGsNodeFromObject(layer)
                                                                           : model->CreateGsNode(layer));
        if (node)
            refresh.Refresh(*node, *layer);
    }
    // Those of other drawings have nodes only once something of theirs has been drawn.
    for (CWzGsNodeImpl* node : model->m_foreignLayerNodes)
        if (const auto* layer = wzKindOf<OdDbLayerTableRecord>(node->underlyingDrawable()))
            refresh.Refresh(*static_cast<CWzGsLayerNode*>(node), *layer);

    // This waits until both loops are done, so that one walk over the nodes serves all changed
    // layers, however many there are.
    if (!refresh.ChangedLayers().empty())
        model->InvalidateNodesOnLayers(refresh.ChangedLayers());
}

// Makes stale what was drawn from the given drawing and from the drawings it refers to, directly
// or through others.
void CWzGsModelImpl::InvalidateReferencedDrawing(const OdDbDatabase& drawing)
{
    std::set<const OdDbDatabase*> drawings;
    CollectReferencedDrawings(drawing, drawings);
    ForEachAttachedNode([&drawings](CWzGsNodeImpl& node) {
        const OdDbObject* object = node.GetDbObject();
        if (!object || !drawings.contains(object->database()))
            return;
        // The recorded traits go as well as the graphics, since they may name layers of the
        // drawing that has changed.
        node.InvalidateLayer();
        if (node.HasFlag(kGsNodeBlock))
        {
            // Clearing this flag makes the block renumber its entities when it next draws.
            // CleanData detaches other kinds of node but not a block, which is why the remaining
            // nodes are only invalidated.
            node.SetFlag(kGsNodeDrawOrderCurrent, false);
            node.CleanData(nullptr, true);
        }
        else
            node.Invalidate(nullptr);
    });
}

void CWzGsModelImpl::CollectReferencedDrawings(const OdDbDatabase& drawing, std::set<const OdDbDatabase*>& drawings)
{
    // A drawing already in the set ends the recursion. If A refers to B and B back to A, the
    // second visit to A returns here instead of looping forever.
    if (!drawings.insert(&drawing).second)
        return;
    const OdDbSymbolTablePtr blocks = drawing.getBlockTableId().safeOpenObject();
    for (const OdDbObjectId id : blocks->recordIds())
        if (const OdDbBlockTableRecordPtr block = id.openObject(); block && block->xrefDatabase())
            CollectReferencedDrawings(*block->xrefDatabase(), drawings);
}

void CWzGsModelImpl::ApplyLayerChanges(OdDbLayerTableRecordPtr layer)
{
    InvalidateNodesOnLayers({wzGsNodeFromObject(layer)});
}

void CWzGsModelImpl::InvalidateNodesOnLayers(const std::set<const CWzGsNodeImpl*>& layers)
{
    ForEachAttachedNode([&](CWzGsNodeImpl& node) {
        // The layer is compared by the node recorded in the entity's traits, without opening the
        // entity. An entity with no traits recorded is passed over.
        const CWzGsEntityNodeImpl* entity = wzAsEntityNode(&node);
        if (entity && entity->GetTraits() && layers.contains(entity->GetTraits()->GetLayerNode()))
            node.Invalidate(nullptr);
    });
}

void CWzGsModelImpl::InvalidateAnnotativeGraphics()
{
    for (CWzGsNodeImpl* node = FirstNode(); node; node = node->Next())
        if (node->HasFlag(kGsNodeAnnotative))
            node->Invalidate(nullptr);
}

void CWzGsModelImpl::InvalidatePaperOrientatedGraphics(const CWzView* view)
{
    // Here a null view means there is nothing to do, unlike in the neighbouring methods, where it
    // stands for every view.
    if (!view)
        return;
    for (CWzGsNodeImpl* node : m_viewportDrawNodes)
        if (node->HasFlag(kGsNodePaperOrientated))
            node->Invalidate(view);
}

// The flag is read again before each node, so a walk can be stopped from outside. Nodes already
// passed stay invalidated and the rest keep their graphics. A null pointer means the walk runs to
// its end.
void CWzGsModelImpl::InvalidatePlotDependentGraphics(const volatile bool* abort)
{
    for (CWzGsNodeImpl* node = FirstNode(); node && !(abort && *abort); node = node->Next())
        if (node->HasFlag(kGsNodePlotDependent))
            node->Invalidate(nullptr);
}

void CWzGsModelImpl::ClearDisabledNodes()
{
    ForEachAttachedNode([](CWzGsNodeImpl& node) {
        // Suppressing took the geometry out of the cache.
        if (node.GetDrawModes() & WzDrawMode::kSuppressed)
            node.Invalidate(nullptr);
        // This must follow the test above, which reads the very bit that is removed here.
        node.RemoveDrawModeBit3();
    });
}

// Creates the highlight set when it is first needed. It returns false when the model has no
// database or the database has no document; callers then leave the set alone but still change the
// draw modes of the node.
bool CWzGsModelImpl::PrepareHighlight()
{
    if (m_highlightSet)
        return true;
    CWzDocument* document = m_database ? GetWzSystemServices()->GetDocumentManager().GetDocument(m_database) : nullptr;
    if (document)
        m_highlightSet.reset(document->CreateSelectionSet(false, true));
    if (!m_highlightSet)
        return false;

    // Without nested selection a second subentity of one entity would count as a duplicate.
    m_highlightSet->ss_impl()->SetNestedEntSelect(true);
    m_highlightSet->SetHighlightEnabled(true);
    return true;
}

// The node's own highlighted bit decides whether the set is touched, so call this before that bit
// is taken away.
void CWzGsModelImpl::RemoveFromHighlightSet(const CWzGsNodeImpl& node)
{
    if (m_highlightSet && (node.GetDrawModes() & WzDrawMode::kHighlighted))
        m_highlightSet->Remove(node.underlyingDrawableId());
}

// Does the work for one object without asking for a redraw, so that RedrawEntities can handle a
// whole array and redraw once.
void CWzGsModelImpl::__RedrawEntity(const OdDbObject* object, const OdDbFullSubentPath& path, int addModes,
                                    int removeModes)
{
    CWzGsEntityNodeImpl* node = wzAsEntityNode(wzGsNodeFromObject(object));
    if (!node)
        return;
    // Adding comes before removing, so a call with "highlighted" in both masks leaves the path out
    // of the set.
    if (object->isDBRO() && (addModes & WzDrawMode::kHighlighted) && PrepareHighlight())
        m_highlightSet->SubentAdd(path);
    if (object->isDBRO() && (removeModes & WzDrawMode::kHighlighted) && PrepareHighlight())
        m_highlightSet->SubentRemove(path);

    // Going out of sight drops the recorded geometry at once. Coming back therefore needs the
    // invalidation below, or there would be nothing left to show.
    if ((addModes & WzDrawMode::kNotDrawn) && node->GetGsData())
        node->GetGsData()->RemoveGeometry(false, nullptr);
    if (removeModes & WzDrawMode::kNotDrawn)
        node->Invalidate(nullptr);
    node->SetDrawModes(addModes, removeModes);
    if (const auto* entity = wzKindOf<OdDbEntity>(object))
        node->SetFlag(kGsNodeInvisible, entity->visibility() == OdDb::kInvisible);
}

void CWzGsModelImpl::RedrawEntity(const OdDbObject* object, const OdDbFullSubentPath& path, int addModes,
                                  int removeModes)
{
    __RedrawEntity(object, path, addModes, removeModes);
    // The redraw is requested even if the object had no node and nothing was changed.
    wzRedrawActiveDocument();
}

void CWzGsModelImpl::RedrawEntity(const OdDbObject* object, int addModes, int removeModes)
{
    if (object)
        RedrawEntity(object, PathOf(*object), addModes, removeModes);
}

void CWzGsModelImpl::RedrawEntity(const OdDbFullSubentPath& path, int addModes, int removeModes)
{
    if (path.objectIds().isEmpty())
        return;
    // The last id names the entity itself and those before it the references that lead to it: for
    // a block reference followed by a line, the line is opened and its node changed, while the
    // whole path goes to the highlight set.
    if (const OdDbObjectPtr object = path.objectIds().last().openObject())
        RedrawEntity(object, path, addModes, removeModes);
}

void CWzGsModelImpl::RedrawEntities(const OdDbObjectIdArray& ids, int addModes, int removeModes)
{
    // Erased objects are opened too, so that their nodes still receive the modes.
    for (const OdDbObjectId id : ids)
        if (const OdDbObjectPtr object = id.openObject(OdDb::kForRead, true))
            __RedrawEntity(object, PathOf(*object), addModes, removeModes);
    wzRedrawActiveDocument();
}
