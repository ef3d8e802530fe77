// What the change of a system variable makes stale, and the spreading of a new annotation scale.

#include "commands/WzObjectAnnotationContext.h"
#include "commands/WzXrefAnnotationObjectCache.h"
#include "gsmodel/WzGsBlockNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzGsNodeRules.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzResources.h"
#include "kernel/WzSettings.h"
#include "sdk/db/annotation/OdDbAnnotationScale.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/blocks/OdDbTable.h"
#include "sdk/db/entities/text/OdDbAttributeDefinition.h"
#include "sdk/db/entities/underlays/OdDbUnderlayReference.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"

#include <QScopeGuard>

#include <unordered_map>

namespace
{
/// Which objects receive a newly chosen annotation scale, by the state of their layer.
enum AutoScaleMode : short
{
    // These values are compared with the annotationAutoScale setting as it is read. Zero or a
    // negative setting has no name here and adds no scale to anything.
    kShownAndUnlocked = 1,
    kShown = 2,
    kUnlocked = 3,
    kAnyLayer = 4,
};

bool LayerAllowsScaling(const OdDbEntity* entity, short mode)
{
    // Answered before the layer is opened, so this mode also accepts an object whose layer cannot
    // be read.
    if (mode == kAnyLayer)
        return true;
    const OdDbLayerTableRecordPtr layer = entity ? entity->layerId().openObject() : nullptr;
    if (!layer)
        return false;
    const bool isShown = !layer->isOff() && !layer->isFrozen() && !layer->VPDFLT();
    const bool isUnlocked = !layer->isLocked();
    // A visible but locked layer passes in mode 2 and fails in modes 1 and 3; a frozen, unlocked
    // one passes only in mode 3. A value outside the enumeration matches nothing and refuses.
    return (mode == kShownAndUnlocked && isShown && isUnlocked) || (mode == kShown && isShown) ||
           (mode == kUnlocked && isUnlocked);
}

// Refuses constant attribute definitions, and hatches that are not annotative already. Every other
// kind is accepted.
bool KindAllowsScaling(const OdDbObject& object)
{
    if (const auto* definition = wzKindOf<OdDbAttributeDefinition>(&object))
        return !definition->isConstant();
    return !wzKindOf<OdDbHatch>(&object) || CWzObjectAnnotationContext::IsAnnotative(object.objectId());
}

bool IsInPaperSpace(const OdDbObject& object)
{
    const auto block = OdDbBlockTableRecord::cast(object.ownerId().openObject());
    // Model space is a layout block too, so it has to be excluded by its id. An entity inside an
    // ordinary block is not in paper space, whatever layout shows that block.
    return block && block->isLayout() && block->objectId() != object.database()->getModelSpaceId();
}

bool IsReferenceToPlainBlock(const OdDbObject& object)
{
    const auto* reference = wzKindOf<OdDbBlockReference>(&object);
    // A table draws its cells itself, with no block under it, so that its own annotative setting decides.
    if (!reference || wzKindOf<OdDbTable>(&object))
        return false;
    // A reference whose block cannot be opened counts as plain and is left out of the scaling.
    const OdDbObjectPtr block = reference->blockTableRecord().openObject();
    return !block || !OdDbAnnotativeObjectPEPtr(block)->annotative(block);
}

void AddScaleToXref(const CWzDatabase* host, OdDbObjectId blockId, const std::set<const OdDbDatabase*>& touched,
                    CWzXrefAnnotationObjectCache& objects)
{
    const OdDbBlockTableRecordPtr block = blockId.openObject();
    // Null for a block that shows no external drawing or whose drawing is not available; there is
    // then nothing to add.
    const CWzDatabasePtr xref = block ? block->xrefDatabase(false) : nullptr;
    if (!xref)
        return;
    // The block's node is cleaned only if the walk in ApplyCANNOSCALEChanges marked its drawing as
    // touched. Otherwise its recorded graphics still hold.
    if (CWzGsNodeImpl* node = wzGsNodeFromObject(block); node && touched.contains(xref))
    {
        node->InvalidateLayer();
        node->CleanData(nullptr, false);
        node->SetFlag(kGsNodeXref, block->isFromExternalReference());
    }
    const OdDbObjectIdArray ids = objects.GetXrefAnnoObjects(xref);
    // The collected objects are forgotten only once the scale has been added. If that fails, they
    // stay in the cache.
    if (!ids.isEmpty() && CWzXrefAnnotationObjectCache::AddScaleIntoXrefAnnoObjects(
                              host, xref, ids, objects.GetXrefScaleToAdd(xref), blockId))
        objects.RemoveXrefAnnoObjects(xref);
}
} // namespace

// Makes stale the attached nodes with any of the given bits and reports whether there were any.
bool CWzGsModelImpl::InvalidateNodesWith(CWzGsNodeFlags flag, const CWzView* view)
{
    bool isFound = false;
    ForEachAttachedNode([&](CWzGsNodeImpl& node) {
        if (!node.HasFlag(flag))
            return;
        node.Invalidate(view);
        isFound = true;
    });
    return isFound;
}

void CWzGsModelImpl::ApplyATTMODEChanges(const CWzView* view)
{
    ForEachAttachedNode([view](CWzGsNodeImpl& node) {
        if (!node.HasFlag(kGsNodeAttribute))
            return;
        // The recorded traits are dropped along with the graphics, which the other variable
        // changes here do not do.
        node.InvalidateLayer();
        node.Invalidate(view);
    });
}

void CWzGsModelImpl::ApplyFIELDDISPLAYChanges(const CWzView* view)
{
    // Fields appear within text, so the nodes to invalidate are the same as for QTEXTMODE.
    ApplyQTEXTMODEChanges(view);
}

void CWzGsModelImpl::ApplyQTEXTMODEChanges(const CWzView* view)
{
    ForEachAttachedNode([view](CWzGsNodeImpl& node) {
        // HasFlag12 is virtual, so a node class can answer by more than its own flag bit.
        // InvalidateNodesWith tests only the bits and would miss such a node.
        if (node.HasFlag12())
            node.Invalidate(view);
    });
}

bool CWzGsModelImpl::ApplyFILLMODEChanges(const CWzView* view)
{
    return InvalidateNodesWith(kGsNodeFillDependent, view);
}

void CWzGsModelImpl::ApplyPointStyleChanges(const CWzView* view)
{
    InvalidateNodesWith(kGsNodePoint, view);
}

void CWzGsModelImpl::ApplySPLFRAMEChanges(const CWzView* view)
{
    InvalidateNodesWith(kGsNodeSplineFrame, view);
}

// Invalidates nodes whose curves were flattened for a particular view. With an eye area given,
// those that lie wholly outside it keep their graphics.
void CWzGsModelImpl::InvalidateTessellatedNodes(const CWzView* view, const OdGeMatrix3d& worldToEye,
                                                const OdGeExtents2d* eyeArea)
{
    std::unordered_map<OdDbObjectId, bool> isLayout;
    const auto liesInALayout = [&](const CWzGsNodeImpl& node) {
        // The answer is kept for each owner block, so a thousand entities in model space open its
        // record once. A new entry starts as false, which is also the answer when the owner cannot
        // be opened.
        const auto [known, isNew] = isLayout.try_emplace(node.GetOwnerBlockId(), false);
        if (isNew)
            if (const OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(known->first.openObject()))
                known->second = owner->isLayout();
        return known->second;
    };
    const auto isAway = [&](CWzGsNodeImpl& node) {
        OdGeExtents3d seen = node.GetExtents(view);
        // Only the extents of entities directly in a layout are in world coordinates, as
        // worldToEye expects. For a node inside a block definition, or one without valid extents,
        // the position is unknown, so it is never treated as away.
        if (!seen.isValidExtents() || !liesInALayout(node))
            return false;
        seen.transformBy(worldToEye);
        // Depth is ignored. With an eye area from 0 to 10 in x, a box from 20 to 30 is disjoint
        // and the node is left alone; one from 8 to 30 overlaps in x and is invalidated if it
        // overlaps in y too.
        return eyeArea->isDisjoint({seen.minPoint().convert2d(), seen.maxPoint().convert2d()});
    };
    // Underlays and the hosts of their geometry depend on the view from the start, for reasons of their own. A hatch
    // is a geometry host too, and depends on the view only once it has flattened a curved loop.
    const auto isTessellated = [&](CWzGsNodeImpl& node) {
        return node.HasFlag(kGsNodeViewDependent) && !wzKindOf<OdDbUnderlayReference>(node.GetDbObject());
    };
    ForEachAttachedNode([&](CWzGsNodeImpl& node) {
        // eyeArea is tested first because isAway dereferences it. Without an area every
        // tessellated node is invalidated.
        if (isTessellated(node) && !(eyeArea && isAway(node)))
            node.Invalidate(view);
    });
}

void CWzGsModelImpl::ApplyWIPEOUTFRAMEChanged()
{
    InvalidateNodesWith(kGsNodeWipeout, nullptr);
}

void CWzGsModelImpl::ApplyXCLIPFRAMEChanged()
{
    if (!m_isEnabled)
        return;
    // The clip frame belongs to the reference and not to the block, so the cached blocks serve
    // only to find their references.
    OdDbObjectIdArray references;
    for (const CWzGsNodeImpl* node : m_blockNodes)
        if (const auto* block = wzKindOf<OdDbBlockTableRecord>(node->GetDbObject()))
            block->getBlockReferenceIds(references, true, false);
    for (const OdDbObjectId id : references)
        if (CWzGsNodeImpl* node = wzGsNodeFromStub(id))
            node->Invalidate(nullptr);
}

void CWzGsModelImpl::ApplyCANNOSCALEChanges(OdDbObjectId viewportId)
{
    if (!m_isEnabled || !m_database)
        return;
    const short mode = WzSettings().annotationAutoScale;
    const OdSmartPtr<OdDbViewport> viewport = viewportId.openObject();
    // Without a viewport, the current scale of the drawing itself applies.
    const OdDbAnnotationScalePtr scale = viewport ? viewport->annotationScale() : m_database->getCANNOSCALE();

    m_database->BeginUpdate();
    // Closes the update on every way out, so that BeginUpdate is always matched.
    const auto bracket = qScopeGuard([this] { m_database->EndUpdate(); });
    CWzXrefAnnotationObjectCache xrefObjects;
    std::set<const OdDbDatabase*> touchedDatabases;
    std::set<OdDbObjectId> xrefBlocks;

    // One walk handles the annotative objects and also gathers the external blocks. Those are
    // processed only afterwards, when it is known which drawings were touched and which of their
    // objects need the scale.
    ForEachAttachedNode([&](CWzGsNodeImpl& node) {
        if (node.HasFlag(kGsNodeBlock) && node.HasFlag(kGsNodeXref))
            xrefBlocks.insert(node.underlyingDrawableId());
        const OdDbObjectPtr object = node.HasFlag(kGsNodeAnnotative) ? node.GetDbObject() : nullptr;
        if (!object || IsReferenceToPlainBlock(*object))
            return;

        object->upgradeOpen();
        if (mode > 0 && scale && AutoScaleAnnotativeObject(object, viewport, scale, mode, xrefObjects))
            touchedDatabases.insert(object->database());
        // A node that still suits its object only has to be recorded again. Otherwise a new node
        // is created for the entity in its place.
        if (CheckGsConsistency(object))
            node.Invalidate(nullptr);
        else
            CreateEntityNode(this, wzKindOf<OdDbEntity>(object), true);
    });

    for (const OdDbObjectId blockId : xrefBlocks)
        AddScaleToXref(m_database, blockId, touchedDatabases, xrefObjects);
}

// Returns true when the scale was added or, for an external drawing, queued. The caller then marks
// the object's drawing as touched, which AddScaleToXref relies on.
bool CWzGsModelImpl::AutoScaleAnnotativeObject(OdDbObjectPtr object, const OdDbViewport*, OdDbAnnotationScalePtr scale,
                                               const short& mode, CWzXrefAnnotationObjectCache& xrefObjects)
{
    if (GetWzResources()->IsProduct() || m_database->isUndoing() || IsInPaperSpace(*object))
        return false;
    const OdDbObjectContextInterfacePtr contexts = OdDbObjectContextInterface::cast(object);
    // An object that already has the scale returns false, so no duplicate is added and its drawing
    // does not count as touched.
    if (!contexts || contexts->hasContext(object, *scale) || !LayerAllowsScaling(wzKindOf<OdDbEntity>(object), mode) ||
        !KindAllowsScaling(*object))
        return false;

    // Objects of another drawing are only collected here; AddScaleToXref passes them on after the
    // walk. Objects of the host drawing are changed at once.
    if (object->database() != m_database)
        xrefObjects.AddXrefAnnoObjects(CWzDatabasePtr(object->database()), object->objectId(), scale);
    else
    {
        object->upgradeOpen();
        contexts->addContext(object, *scale);
    }
    return true;
}
