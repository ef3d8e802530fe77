/*
 * Ties a drawable to the records it leaves in a block's cache, and replaces those records when the
 * drawable changes. Draw replays them from the cache that holds them, or draws the drawable
 * directly when none does. Invalidate takes the node out of its cache, queues it again where that
 * makes sense, and passes the change on to whatever shows the owner. The records hang on m_data,
 * which is owned here and is null for nodes made without it, hence the many null tests. Serialize
 * and Deserialize take turns through m_isSerialized and must go through the same parts in the same
 * order.
 */
#include "gsmodel/WzGsEntityNodeImpl.h"

#include "commands/WzObjectAnnotationContext.h"
#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzSubGsData.h"
#include "groupedgeometry/chunks/WzIndexedDataStorage.h"
#include "gsmodel/WzGsBlockNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzGsNodeRules.h"
#include "sdk/db/WzDbExtension.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "views/context/WzStackGuards.h"

#include <QDataStream>
#include <QScopeGuard>

namespace
{
// The first annotative attribute decides, and paperOrientated is then that attribute's.
bool HasAnnotativeAttribute(const OdDbEntity* entity, bool& paperOrientated)
{
    const auto* reference = wzKindOf<OdDbBlockReference>(entity);
    if (!reference)
        return false;
    for (auto attributes = reference->attributeIterator(); !attributes->done(); attributes->step())
        if (CWzGsEntityNodeImpl::IsAnnotative(attributes->objectId().openObject(), paperOrientated))
            return true;
    return false;
}

/// Objects go by their addresses in a snapshot, which never leaves the process.
template <class Part>
bool WritePart(QDataStream& stream, const Part* part)
{
    // A null part leaves no trace in the stream. ReadPart skips it likewise, so the two agree as
    // long as the same parts exist on both sides.
    if (!part)
        return true;
    stream << reinterpret_cast<quint64>(part);
    return part->Serialize(stream);
}

template <class Part>
bool ReadPart(QDataStream& stream, Part* part)
{
    if (!part)
        return true;
    quint64 address = 0;
    stream >> address;
    // The address is a check on position: a stream that is out of step or cut short gives another
    // value, and the part is not touched.
    return address == reinterpret_cast<quint64>(part) && part->Deserialize(stream);
}
} // namespace

CWzGsEntityNodeImpl::CWzGsEntityNodeImpl(CWzGsModelImpl* model, const OdGiDrawable* drawable, bool makeData)
    : CWzGsNodeImpl(model, drawable)
{
    SetFlag(kGsNodeErased, GetDbObject() && GetDbObject()->isErased());
    if (makeData)
        m_data = new CWzGsData(this);
}

// The cast selects the constructor for drawables; without it this one would delegate to itself.
CWzGsEntityNodeImpl::CWzGsEntityNodeImpl(CWzGsModelImpl* model, const OdDbEntity* entity, bool makeData)
    : CWzGsEntityNodeImpl(model, static_cast<const OdGiDrawable*>(entity), makeData)
{
    SetFlag(kGsNodeDrawOrderCurrent);
    SetFlag(kGsNodeInvisible, entity->visibility() == OdDb::kInvisible);
    UpdateAnnotativeFlags(entity);
}

CWzGsEntityNodeImpl::~CWzGsEntityNodeImpl()
{
    delete m_data;
}

bool CWzGsEntityNodeImpl::IsAnnotative(const OdDbObject* object, bool& paperOrientated)
{
    paperOrientated = false;
    if (!OdDbAnnotativeObjectPE::cast(object))
        return false;
    // A hatch also counts when only a loop of it is annotative.
    return CWzObjectAnnotationContext::IsAnnotative(object->objectId(), paperOrientated) ||
           (wzKindOf<OdDbHatch>(object) && CWzObjectAnnotationContext::HasAnnotativeLoopInHatch(object->objectId()));
}

void CWzGsEntityNodeImpl::UpdateAnnotativeFlags(const OdDbEntity* entity)
{
    bool paperOrientated = false;
    // The order matters: IsAnnotative resets paperOrientated, and is skipped once an attribute has
    // answered, so the attribute's orientation survives.
    SetFlag(kGsNodeAnnotative,
            HasAnnotativeAttribute(entity, paperOrientated) || IsAnnotative(entity, paperOrientated));
    SetFlag(kGsNodePaperOrientated, HasFlag(kGsNodeAnnotative) && paperOrientated);
}

void CWzGsEntityNodeImpl::UpdateLayerNode(CWzGsMetafileContext* context)
{
    if (HasLayer() || !underlyingDrawable())
        return;
    CWzGiSubEntityTraitsData traits;
    context->SetWritableTraits(&traits);
    // The traits live on this stack frame, so the context must let go of them on every way out.
    const auto redirection = qScopeGuard([context] { context->SetWritableTraits(nullptr); });
    // The drawable writes its traits through the context into `traits`, and its returned flags
    // join them. Only then is the set complete enough to be acquired below.
    traits.SetAttributeFlags(underlyingDrawable()->setAttributes(&context->GetWzGsViewGate().subEntityTraits()));

    m_traits = GetModelImpl()->GetWzTraitsManager().Acquire(traits);
    if (traits.GetAttributeFlags() & OdGiDrawable::kDrawableRegenDraw)
        GetModelImpl()->RegisterRegenDrawNode(this);
}

bool CWzGsEntityNodeImpl::CanBeGrouped() const
{
    const auto* entity = wzKindOf<OdDbEntity>(underlyingDrawable());
    // Annotative entities change size with a view's annotation scale, so they cannot share
    // geometry between views.
    return entity && !HasFlag(kGsNodeAnnotative) && wzIsViewIndependent(*entity);
}

bool CWzGsEntityNodeImpl::HasCommonCacheItem() const
{
    // Only the first record is looked at, and it answers for the whole node.
    const CWzSubGsData* first = m_data ? m_data->GetFirstSubData() : nullptr;
    const CWzGsGroupedGeometryItem* item = first ? first->GetItem() : nullptr;
    return item && CWzGsGroupedGeometry::IsCommonCacheItem(item);
}

bool CWzGsEntityNodeImpl::Draw(CWzGsMetafileContext* context, bool worldDraw, bool viewportDraw,
                               CWzModifierTransformations* modifiers)
{
    // Having a cache decides the path. The modifiers go along only on the cached one.
    if (CWzGsGroupedGeometry* geometry = m_data ? m_data->GetGroupedGeometry() : nullptr)
        return DrawCached(context, *geometry, modifiers);
    const CWzSaveRegenAbortState noAbort(*context);
    return DrawUncached(context, worldDraw, viewportDraw);
}

bool CWzGsEntityNodeImpl::DrawCached(CWzGsMetafileContext* context, CWzGsGroupedGeometry& geometry,
                                     CWzModifierTransformations* modifiers)
{
    if (CWzViewDrawInfo* info = context->GetViewDrawInfo(); !geometry.IsRtValidated(info))
    {
        // A skipped pass only brings the cache up to date.
        const auto skipping =
            qScopeGuard([info, wasSkipped = info->IsDrawSkipped()] { info->SetDrawSkipped(wasSkipped); });
        // The guard ends with this block, so the real draw below runs under the caller's own
        // setting.
        info->SetDrawSkipped(true);
        geometry.DrawCache(context, modifiers, false);
    }
    const CWzGsGeometryStackGuard entered(context, &geometry, modifiers);
    return m_data->DrawGsData(context);
}

bool CWzGsEntityNodeImpl::DrawUncached(CWzGsMetafileContext* context, bool worldDraw, bool viewportDraw) const
{
    const OdGiDrawable* drawable = underlyingDrawable();
    // Without acquired traits the drawable is drawn with no attribute flags. A missing drawable
    // gives false.
    return drawable &&
           context->DrawDrawable(m_traits ? m_traits->GetAttributeFlags() : 0, drawable, worldDraw, viewportDraw);
}

void CWzGsEntityNodeImpl::AddChildNode(CWzGsEntityNodeImpl* child)
{
    // The child is not kept here; only the fact that it belongs to another model is.
    if (child->model() != model())
        SetFlag(kGsNodeForeignChildren);
}

void CWzGsEntityNodeImpl::Invalidate(const CWzView* view)
{
    if (HasFlag(kGsNodeDetached))
        return;

    // With no cache to queue in, the records are removed directly, and a null view then stands for
    // removing them all.
    if (CWzGsGroupedGeometry* cache = FindCacheToRequeueIn(view))
    {
        // Removed before being queued, so that the old records do not stay beside the new ones. An
        // erased object is removed and not queued again.
        cache->RemoveGsNode(this, view);
        if (GetDbObject() && !GetDbObject()->isErased())
            cache->InsertGsNode(this, nullptr, view);
    }
    else if (m_data)
        m_data->RemoveGeometry(!view, view);
    SetGraphicsExist(nullptr, false);

    // Whatever shows the owner has either copied this entity's geometry or measured it.
    CWzGsNodeImpl* owner = wzGsNodeFromStub(GetOwnerBlockId());
    // A block owner's own Invalidate is not called, so its draw order stays current; only the
    // nodes that show it are recorded again.
    if (CWzGsBlockNodeImpl* block = wzAsBlockNode(owner))
        block->InvalidateChildren();
    else if (owner)
        owner->Invalidate(view);
}

// Returns the cache in which the changed entity should be recorded again, or null when its records
// are merely to be dropped.
CWzGsGroupedGeometry* CWzGsEntityNodeImpl::FindCacheToRequeueIn(const CWzView* view)
{
    CWzGsGroupedGeometry* holder = m_data ? m_data->GetGroupedGeometry() : nullptr;
    // Under an erased owner the node leaves its cache for good and forgets the block, and no cache
    // is offered for queuing.
    if (GetOwnerBlockId().isErased())
    {
        if (holder)
        {
            holder->RemoveGsNode(this, nullptr);
            ForgetOwnerBlock();
        }
        return nullptr;
    }

    const CWzGsBlockNodeImpl* block = wzAsBlockNode(wzGsNodeFromStub(GetOwnerBlockId()));
    if (!block)
        return holder;
    // An entity that has no records yet goes into its block's own cache; otherwise the cache that
    // already holds it is kept.
    if (block->IsGraphicsValid(view))
        return holder ? holder : block->GetGroupedGeometry();
    // While the block is being drawn its cache may not be valid yet, but a holder still counts.
    // Outside a drawing, the next recording of the block picks the entity up by itself.
    return block->IsBlockMarked() ? holder : nullptr;
}

void CWzGsEntityNodeImpl::MarkErased(bool erased)
{
    // Repeated calls cost nothing. Undoing an erasure passes through as well, and Invalidate can
    // then queue the entity again.
    if (erased == HasFlag(kGsNodeErased))
        return;
    SetFlag(kGsNodeErased, erased);
    Invalidate(nullptr);
}

// Unlike Invalidate, this neither queues the node again nor tells its owner.
void CWzGsEntityNodeImpl::ResetGraphics(bool all, const CWzView* view)
{
    if (m_data)
        m_data->RemoveGeometry(all, view);
}

const OdGeExtents3d& CWzGsEntityNodeImpl::GetExtents(const CWzView*)
{
    return m_data ? m_data->GetExtents() : OdGeExtents3d::kInvalid;
}

const double& CWzGsEntityNodeImpl::GetItemExtents() const
{
    // The result is a reference, so the fallback has to be a lasting constant and not a temporary.
    // IsSizeCalculated compares with that same constant.
    return m_data ? m_data->GetSize() : kWzSizeUnknown;
}

bool CWzGsEntityNodeImpl::IsSizeCalculated() const
{
    return GetItemExtents() != kWzSizeUnknown;
}

bool CWzGsEntityNodeImpl::HasGraphics() const
{
    for (const CWzSubGsData* record = m_data ? m_data->GetFirstSubData() : nullptr; record; record = record->GetNext())
        if (record->HasFlaggedChild())
            return true;
    return false;
}

bool CWzGsEntityNodeImpl::IsSingleSegment(OdGeExtents3d* extents) const
{
    constexpr std::uint64_t kSegmentIndices = 2;
    const CWzSubGsData* first = m_data ? m_data->GetFirstSubData() : nullptr;
    // Anything beyond one record with one range is more than a segment. The range may hold two
    // indices at most, so two separate segments with four indices fail below.
    if (!first || first->GetNext() || first->GetRanges().size() != 1 || UseSimplifiedDraw())
        return false;
    const CWzGsChunkRange& range = first->GetRanges().front();
    if (range.count > kSegmentIndices || !range.chunk->IsIndexed())
        return false;
    // The cast relies on the IsIndexed test above. The box is measured in the cache's coordinates
    // and then moved into the model's; when the answer is false, `extents` is left untouched.
    if (extents)
    {
        *extents = static_cast<const CWzIndexedDataStorage*>(range.chunk)->MeasureRange(range);
        extents->transformBy(first->GetGroupedGeometry()->GetGeometryToModelMatrix());
    }
    return true;
}

std::uint32_t CWzGsEntityNodeImpl::GetDrawModes(const CWzView*) const
{
    return GetDbObject() ? GetWzDbExtension()->GetDrawModes(GetDbObject()) : 0;
}

void CWzGsEntityNodeImpl::SetDrawModes(std::uint32_t add, std::uint32_t remove)
{
    // Removal wins over addition: with modes 1, add 6 and remove 2, the sum 7 loses the 2 and 5 is
    // stored.
    if (GetDbObject())
        GetWzDbExtension()->SetDrawModes(GetDbObject(), static_cast<int>((GetDrawModes() | add) & ~remove));
}

std::uint64_t CWzGsEntityNodeImpl::GetDrawOrder() const
{
    return GetDbObject() ? GetWzDbExtension()->GetDrawOrder(GetDbObject()) : 0;
}

void CWzGsEntityNodeImpl::SetDrawOrder(int order)
{
    if (GetDbObject())
        GetWzDbExtension()->SetDrawOrder(GetDbObject(), order);
}

void CWzGsEntityNodeImpl::UpdateDrawOrder()
{
    // Copies the number kept with the database object into the records; SetDrawOrder alone does
    // not reach them.
    if (m_data)
        m_data->ModifyDrawOrder(static_cast<std::uint32_t>(GetDrawOrder()));
}

void CWzGsEntityNodeImpl::SyncDrawOrder()
{
    if (m_data)
        m_data->UpdateSpatialIndex(nullptr, true);
    // The qualified name bypasses overrides, so only this node's own records are renumbered.
    CWzGsEntityNodeImpl::UpdateDrawOrder();
}

std::vector<CWzGsEntityNodeImpl::StreamPart> CWzGsEntityNodeImpl::GetStreamParts() const
{
    // Either pointer may be null. The order here is the order in the stream: data first, then
    // geometry.
    return {{m_data, GetGroupedGeometry()}};
}

bool CWzGsEntityNodeImpl::Serialize(QDataStream& stream) const
{
    // A second call before the next Deserialize writes nothing and still succeeds.
    if (std::exchange(m_isSerialized, true))
        return true;
    if (!stream.device())
        return false;
    for (const StreamPart& part : GetStreamParts())
        if (!WritePart(stream, part.data) || !WritePart(stream, part.geometry))
            return false;
    WriteOwnFields(stream);
    return true;
}

bool CWzGsEntityNodeImpl::Deserialize(QDataStream& stream)
{
    // Without a preceding Serialize there is nothing to read back, which counts as success.
    if (!std::exchange(m_isSerialized, false))
        return true;
    // Lets CleanUpSerializedData work once more for the new round.
    m_isCleanedUp = false;
    if (!stream.device())
        return false;
    for (const StreamPart& part : GetStreamParts())
    {
        if (!ReadPart(stream, part.data) || !ReadPart(stream, part.geometry))
        {
            DropPartialRecord();
            return false;
        }
    }
    // Own fields come last, as Serialize wrote them.
    ReadOwnFields(stream);
    return true;
}

void CWzGsEntityNodeImpl::DropPartialRecord()
{
    // What a record cut short left in the chunks would stay there, unused, beside what the next pass records.
    for (const StreamPart& part : GetStreamParts())
    {
        if (part.data)
            part.data->CleanUpSerializedData();
        if (part.geometry)
            part.geometry->CleanUpSerializedData();
    }
}

void CWzGsEntityNodeImpl::CleanUpSerializedData()
{
    // Runs once, until Deserialize clears the mark.
    if (std::exchange(m_isCleanedUp, true))
        return;
    for (const StreamPart& part : GetStreamParts())
    {
        if (part.data)
            part.data->CleanUpSerializedData();
        if (part.geometry)
            part.geometry->CleanUpSerializedData();
    }
}

void CWzGsEntityNodeImpl::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsEntityNodeImpl", sizeof(*this));
    ReportParts(report);
}

void CWzGsEntityNodeImpl::ReportParts(CWzMemoryReport& report) const
{
    // Block nodes report through here too; as they have no m_data, their geometry is the part that
    // counts.
    for (const StreamPart& part : GetStreamParts())
    {
        if (part.data)
            part.data->CalculateMemoryData(report);
        if (part.geometry)
            part.geometry->CalculateMemoryData(report);
    }
}
