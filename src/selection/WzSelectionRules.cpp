/*
 * Answers, for one entity at a time, whether a word of remove flags rules it out. The constructor
 * looks up what the answers compare against: the active space, the overall viewport and the
 * viewport whose frozen layers count. The checks then read those members, the flags and the
 * entity, so a change of space or layout calls for a new object. The orphaned-constraint check is
 * static and uses none of that state.
 */
#include "selection/WzSelectionRules.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzInputServices.h"
#include "sdk/db/OdResBuf.h"
#include "sdk/db/entities/annotation/OdDbDimension.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"

namespace
{
using RemoveInfo = CWzSelectionSet::RemoveInfo;

/// Unlike a cast through a smart pointer this counts no references, which matters once for every candidate.
template <class T>
const T* As(const OdDbEntity& entity)
{
    // isKindOf also accepts derived classes, and its answer is what makes the static cast valid.
    return entity.isKindOf(T::desc()) ? static_cast<const T*>(&entity) : nullptr;
}

/// A generated view marks its viewport as not the user's to select.
bool IsGenerated(const OdDbViewport& viewport)
{
    // Extended data starts with the application's name, so the mark is the item after it. Missing
    // data, an item of another type or a value other than 1 all mean that the viewport was not
    // generated.
    const OdResBufPtr application = viewport.xData("AcSynergy");
    const OdResBufPtr first = application ? application->next() : nullptr;
    if (!first || first->restype() != OdResBuf::kDxfXdInteger16)
        return false;
    const auto* mark = std::get_if<std::int32_t>(&first->value());
    return mark && *mark == 1;
}
} // namespace

CWzSelectionRules::CWzSelectionRules(const CWzDocument* document, int removeFlags, const OdDbObjectId& viewportId)
    : m_document(document), m_removeFlags(removeFlags)
{
    const CWzDatabase* database = document ? document->GetWzDatabase() : nullptr;
    // With no database the ids stay null, and null is then what CheckSpaceAndLayer compares owners
    // with.
    if (!database)
        return;
    if (Has(CWzSelectionSet::kRemoveOtherSpace))
        m_activeSpaceId = database->GetActiveBlockId();
    if (Has(CWzSelectionSet::kRemoveOverallViewport))
    {
        if (const OdDbLayoutPtr layout = database->currentLayoutId().openObject())
            m_overallVportId = layout->overallVportId();
    }
    m_viewport = OdDbViewport::cast(viewportId.openObject());
}

bool CWzSelectionRules::IsOutsideWorkingSet(const OdDbObjectId& id) const
{
    // A document without a working set rules nothing out, whatever the flag says.
    return Has(CWzSelectionSet::kRemoveOutsideWorkingSet) && m_document && m_document->GetWorkingSet() &&
           !m_document->GetWorkingSet()->contains(id);
}

bool CWzSelectionRules::IsExcludedViewport(const OdDbEntity& entity) const
{
    const auto* viewport = As<OdDbViewport>(entity);
    if (!viewport)
        return false;
    // Only the clipping test asks for a flag here. The flag for the overall viewport was applied
    // when its id was fetched, and a generated view is excluded under any flags.
    return viewport->objectId() == m_overallVportId ||
           (Has(CWzSelectionSet::kRemoveClippedViewports) && !viewport->nonRectClipEntityId().isNull()) ||
           IsGenerated(*viewport);
}

WzRemoveReason CWzSelectionRules::CheckSpaceAndLayer(const OdDbEntity& topLevel, const OdDbEntity& entity) const
{
    // The owner of a nested entity is its block, not a space, so the top-level entity is asked. An
    // entity without a database is in no space and passes.
    if (Has(CWzSelectionSet::kRemoveOtherSpace) && entity.database() && topLevel.ownerId() != m_activeSpaceId)
        return &RemoveInfo::outsideDrawingArea;

    constexpr int kLayerFlags =
        CWzSelectionSet::kRemoveHidden | CWzSelectionSet::kRemoveFrozen | CWzSelectionSet::kRemoveLocked;
    // The layer is opened only if a flag asks about it. One reason is given at most, in the order
    // off, frozen, locked: a layer that is both off and locked counts as hidden when both flags
    // are set.
    const OdDbLayerTableRecordPtr layer = m_removeFlags & kLayerFlags ? entity.layerId().openObject() : nullptr;
    if (!layer)
        return nullptr;
    if (Has(CWzSelectionSet::kRemoveHidden) && layer->isOff())
        return &RemoveInfo::hidden;
    if (Has(CWzSelectionSet::kRemoveFrozen) &&
        (layer->isFrozen() || (m_viewport && m_viewport->isLayerFrozenInViewport(entity.layerId()))))
        return &RemoveInfo::frozen;
    return Has(CWzSelectionSet::kRemoveLocked) && layer->isLocked() ? &RemoveInfo::locked : nullptr;
}

bool CWzSelectionRules::IsCloud(const OdDbEntity& entity) const
{
    return Has(CWzSelectionSet::kRemoveClouds) && As<OdDbBlockReference>(entity) && entity.xData("PE_CLOUD");
}

bool CWzSelectionRules::IsOrphanedConstraint(const OdDbEntity& entity)
{
    const auto* dimension = As<OdDbDimension>(entity);
    return dimension && dimension->isConstraintDynamic() && !GetConstraintUtils();
}
