// What the change of a database object makes stale.

#include "gsmodel/WzGsBlockNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzGsNodeRules.h"
#include "kernel/WzRasterImage.h"
#include "sdk/db/entities/annotation/OdDbMLeader.h"
#include "sdk/db/entities/annotation/OdDbMline.h"
#include "sdk/db/entities/images/OdDbRasterImage.h"
#include "sdk/db/entities/images/OdDbRasterImageDef.h"
#include "sdk/db/entities/text/OdDbText.h"
#include "sdk/db/entities/underlays/OdDbPdfReference.h"
#include "sdk/db/objects/OdDbSortentsTable.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/tables/OdDbTextStyleTableRecord.h"

namespace
{
void InvalidateNodeOf(OdDbObjectId id)
{
    // An object without a node has nothing recorded, so it is passed over.
    if (CWzGsNodeImpl* node = wzGsNodeFromObject(id.openObject()))
        node->Invalidate(nullptr);
}

void DrawOrderModified(const OdDbSortentsTable& table)
{
    if (CWzGsNodeImpl* block = wzGsNodeFromObject(table.blockId().openObject()))
    {
        // The flag marks the stored order as stale and the invalidation has the block recorded
        // again; a new order needs both.
        block->SetFlag(kGsNodeDrawOrderCurrent, false);
        block->Invalidate(nullptr);
    }
}

/// An image definition lists a reactor for each of its images; a PDF definition lists its references themselves.
void DefinitionModified(const OdDbObject& definition)
{
    for (const OdDbObjectId id : definition.getPersistentReactors())
    {
        OdDbObjectPtr entity = id.openObject();
        // Steps from the reactor object to the image that owns it. A PDF reference is listed
        // directly and skips this step.
        if (wzKindOf<OdDbRasterImageDefReactor>(entity))
            entity = entity->ownerId().openObject();
        // Other objects may be listed as reactors too; those that lead to no entity are ignored.
        if (!wzKindOf<OdDbEntity>(entity))
            continue;
        InvalidateNodeOf(entity->objectId());
        InvalidateNodeOf(entity->ownerId());
    }
}

void ReleasePicture(const OdDbRasterImage& image)
{
    // The last argument admits an erased definition, since an image and its definition may be
    // erased together; otherwise the picture would not hear that the reference is gone.
    if (const OdDbRasterImageDefPtr definition = image.imageDefId().openObject(OdDb::kForRead, true))
        if (const CWzRasterImagePtr picture = definition->image())
            picture->OnReferenceErased();
}

template <class Entity>
void InvalidateIfStyled(CWzGsNodeImpl& node, OdDbObjectId (Entity::*styleOf)() const, OdDbObjectId styleId)
{
    // The cast gives null for entities of another class, so the callers can pass every attached
    // node without sorting them first.
    const OdSmartPtr<Entity> entity = Entity::cast(node.underlyingDrawableId().openObject());
    if (!entity || (entity.get()->*styleOf)() != styleId)
        return;
    // Only an entity that uses the style is opened for writing, so the others are not reported as
    // modified. Recording the graphics as modified lets EntityModified see the change through
    // isModifiedGraphics.
    entity->upgradeOpen();
    entity->recordGraphicsModified(true);
    node.Invalidate(nullptr);
}
} // namespace

void CWzGsModelImpl::ObjectModified(const OdDbDatabase*, const OdDbObject* object)
{
    // Changes that arrive while the model is disabled are dropped, not queued.
    if (!m_isEnabled)
        return;
    // At most one handler runs for an object, and kinds that none of the tests names are ignored.
    if (const auto* entity = wzKindOf<OdDbEntity>(object))
        EntityModified(entity);
    else if (wzKindOf<OdDbLayerTableRecord>(object))
        LayerModified(object);
    else if (wzKindOf<OdDbTextStyleTableRecord>(object))
        ApplyTextStyleChanges(object);
    else if (wzKindOf<OdDbMlineStyle>(object))
        ApplyMLStyleChanges(object);
    else if (wzKindOf<OdDbMLeaderStyle>(object))
        ApplyMLeaderStyleChanges(object);
    else if (const auto* table = wzKindOf<OdDbSortentsTable>(object))
        DrawOrderModified(*table);
    else if (wzKindOf<OdDbRasterImageDef>(object) || wzKindOf<OdDbPdfDefinition>(object))
        DefinitionModified(*object);
    else if (const auto* block = wzKindOf<OdDbBlockTableRecord>(object))
        BlockModified(block);
}

void CWzGsModelImpl::EntityModified(const OdDbEntity* entity)
{
    CWzGsEntityNodeImpl* node = wzAsEntityNode(wzGsNodeFromObject(entity));
    if (!node || !CheckGsConsistency(entity))
    {
        // Covers both a missing and a stale node. The new node has recorded nothing yet, so the
        // invalidation below is not needed for it.
        CreateEntityNode(this, entity, true);
        return;
    }

    node->UpdateAnnotativeFlags(entity);
    wzUpdatePlotDependence(*node, *entity);
    // Without a change of graphics, what the node has recorded stays valid and only its flags are
    // brought up to date.
    if (entity->isModifiedGraphics())
    {
        RemoveFromHighlightSet(*node);
        node->InvalidateLayer();
        node->Invalidate(nullptr);
        // Asked again after each change of graphics, because the entity's new state may alter the
        // answer.
        node->SetFlag(kGsNodeGroupable, node->CanBeGrouped());
    }
    // Stands outside the condition, so that visibility is followed even when the graphics are not
    // reported as modified.
    node->SetFlag(kGsNodeInvisible, entity->visibility() == OdDb::kInvisible);
}

void CWzGsModelImpl::LayerModified(const OdDbObject* layer)
{
    // A missing node is made, a stale one is only cleared, so that a later CreateGsNode can make
    // its successor, and a consistent one is told that its copy of the layer is out of date.
    CWzGsNodeImpl* node = wzGsNodeFromObject(layer);
    if (!node)
        CreateGsNode(layer);
    else if (!CheckGsConsistency(layer))
        ClearInconsistentNode(node);
    else
        node->InvalidateLayer();
}

void CWzGsModelImpl::BlockModified(const OdDbBlockTableRecord* block)
{
    CWzGsBlockNodeImpl* node = wzAsBlockNode(wzGsNodeFromObject(block));
    if (!node || !CheckGsConsistency(block))
    {
        // Accepts the null of a missing node, so both cases share this path. It must come before
        // CreateGsNode, which would otherwise return the stale node.
        ClearInconsistentNode(node);
        CreateGsNode(block);
        return;
    }

    node->InvalidateLayer();
    // The record tells what the block is now, the flag what it was when last seen. A reference
    // that has just been bound is no longer external by its record, but the flag still brings it
    // here, where its data is cleaned and the flag then reset.
    if (block->isFromExternalReference() || node->HasFlag(kGsNodeXref))
    {
        // In any other state, such as an unloaded reference, the entities shown so far no longer
        // stand, and CleanData is told to drop everything.
        const bool keepsItsEntities =
            block->xrefStatus() == OdDb::kXrfResolved || block->xrefStatus() == OdDb::kXrfUnreferenced;
        node->CleanData(nullptr, !keepsItsEntities);
        node->SetFlag(kGsNodeXref, block->isFromExternalReference());
        // The drawing's layers and draw-order table may have changed without the model hearing of it.
        node->SetFlag(kGsNodeDrawOrderCurrent, false);
        if (const OdDbDatabase* drawing = block->xrefDatabase())
            InvalidateReferencedDrawing(*drawing);
    }
    // The references have recorded the block's origin and measured its contents.
    node->InvalidateChildren();
}

void CWzGsModelImpl::ObjectErased(const OdDbDatabase*, const OdDbObject* object, bool erased)
{
    if (!m_isEnabled)
        return;
    if (const auto* image = wzKindOf<OdDbRasterImage>(object))
        ReleasePicture(*image);
    else if (wzKindOf<OdDbTextStyleTableRecord>(object))
        m_textStyles.erase(object->objectId());

    // `erased` is false when an erasure is undone. An existing node is kept and merely marked, so
    // it serves again after an undo. Without a node, only an entity gets one: for other objects
    // wzKindOf gives null and CreateEntityNode does nothing.
    if (CWzGsNodeImpl* node = wzGsNodeFromObject(object))
    {
        RemoveFromHighlightSet(*node);
        node->MarkErased(erased);
    }
    else if (!erased)
    {
        // It was already erased when its block was recorded.
        CreateEntityNode(this, wzKindOf<OdDbEntity>(object), true);
    }
}

void CWzGsModelImpl::ApplyTextStyleChanges(const OdDbObject* style)
{
    const OdDbObjectId styleId = style->objectId();
    const CWzTextStyleCache snapshot(styleId);
    // A style can be reported as modified though nothing that the cache compares has changed; the
    // costly walk over the nodes is then spared. The first report of a style finds no entry and
    // goes on.
    if (const auto known = m_textStyles.find(styleId); known != m_textStyles.end() && known->second == snapshot)
        return;
    m_textStyles.insert_or_assign(styleId, snapshot);

    // An entity lays its text out again when it is modified, and that notification invalidates its node.
    ForEachAttachedNode([styleId](CWzGsNodeImpl& node) {
        const OdDbEntityPtr entity = node.HasFlag12() ? OdDbEntity::cast(node.underlyingDrawable()) : nullptr;
        const auto* text = wzKindOf<OdDbTextBase>(entity);
        // Only plain text can be ruled out by its style here. An entity that passes HasFlag12 but
        // is no OdDbTextBase is modified whichever style it uses.
        if (!entity || (text && text->textStyle() != styleId))
            return;
        entity->upgradeOpen();
        entity->assertWriteEnabled(true, true);
    });
}

void CWzGsModelImpl::ApplyMLStyleChanges(const OdDbObject* style)
{
    // No earlier state is kept for these styles, unlike text styles, so each report invalidates
    // the multilines that use the style.
    ForEachAttachedNode(
        [style](CWzGsNodeImpl& node) { InvalidateIfStyled(node, &OdDbMline::style, style->objectId()); });
}

void CWzGsModelImpl::ApplyMLeaderStyleChanges(const OdDbObject* style)
{
    ForEachAttachedNode(
        [style](CWzGsNodeImpl& node) { InvalidateIfStyled(node, &OdDbMLeader::MLeaderStyle, style->objectId()); });
}
