/*
 * Keeps overlay clones of the selected annotative entities and paints those that differ from the
 * current scale. A selection change rebuilds the whole map, while a modified entity has only its
 * own entry rebuilt; both then ask the input point manager for a redraw. Each clone has all scales
 * but one removed, so drawing can tell from its first scale name what it shows. The first
 * selection change that finds a document also subscribes to its selection set, and the destructor
 * undoes that.
 */
#include "input/trackers/WzAnnotativeSelectionTracker.h"

#include "commands/WzObjectAnnotationContext.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzHitTestInfo.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"
#include "sdk/db/WzDbExtension.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"

#include <algorithm>

namespace
{
constexpr int kCallOrder = 3;
constexpr auto kDecoration = CWzViewDrawInfo::kNegativeHighlight | CWzViewDrawInfo::kFaded;

/// Makes a clone show at every scale, and keeps a text's mask from hiding the drawing.
void PrepareForOverlay(OdDbEntity& entity)
{
    if (const OdDbMTextPtr text = OdDbMText::cast(&entity))
        text->setBackgroundFill(false);
    // Without this, a clone whose one scale is not the current one could stay hidden while
    // ANNOALLVISIBLE is off.
    if (const auto annotative = OdDbAnnotativeObjectPE::cast(&entity))
        annotative->setForceAnnoAllVisible(&entity, true);

    // A multiline attribute keeps its text in an inner MText with a mask and scales of its own, so
    // that is prepared as well.
    if (const auto attribute = OdDbAttribute::cast(&entity); attribute && attribute->isMTextAttribute())
        PrepareForOverlay(*attribute->getMTextAttribute());
    if (const auto reference = OdDbBlockReference::cast(&entity))
    {
        // Attributes are separate entities attached to the reference; preparing the reference
        // alone would not reach them.
        for (const auto attributes = reference->attributeIterator(); !attributes->done(); attributes->step())
            PrepareForOverlay(*attributes->entity());
    }
}

/// Null for an entity that cannot have scales.
OdDbEntityPtr CloneAtScale(const OdDbEntity& entity, const std::vector<OdDbAnnotationScalePtr>& scales,
                           const OdDbAnnotationScale* kept)
{
    // The changes below are made to the clone, so the entity in the drawing keeps its mask and its
    // scales.
    const OdDbEntityPtr clone = entity.clone();
    const auto contexts = OdDbObjectContextInterface::cast(clone);
    if (!contexts)
        return nullptr;
    PrepareForOverlay(*clone);
    for (const OdDbAnnotationScalePtr& scale : scales)
    {
        // Compares pointers, so `kept` must be an element of `scales`; an equal scale from
        // elsewhere would not match and would be removed too. With 1:1, 1:2 and 1:5 and 1:2 kept,
        // 1:1 and 1:5 go.
        if (scale.get() != kept)
            contexts->removeContext(clone, *scale);
    }
    return clone;
}

bool SupportsScale(const OdDbObjectId& id, const OdString& name)
{
    const OdDbObjectPtr object = id.openObject();
    return object && std::ranges::count(GetWzDbExtension()->GetAnnotationScaleNames(object), name) != 0;
}

bool ShowsScale(const OdDbEntity& clone, const OdString& name)
{
    const std::vector<OdString> names = GetWzDbExtension()->GetAnnotationScaleNames(&clone);
    // CloneAtScale has left one scale, so the first name is the one shown. A clone without names
    // counts as not showing the scale.
    return !names.empty() && CWzString(names.front()).equalNoCase(name);
}
} // namespace

CWzAnnotativeSelectionTracker::~CWzAnnotativeSelectionTracker()
{
    // The selection set must not go on calling a destroyed reactor. There is no document if no
    // selection was ever seen, and its selection set may be null.
    if (CWzSelectionSet* selection = m_document ? m_document->GetMainSelectionSet() : nullptr)
        selection->RemoveReactor(this);
}

void CWzAnnotativeSelectionTracker::OnMainSelectionSetChanged(const CWzHitTestInfo* hit)
{
    // Cleared before the setting is read, so switching the display off drops the clones at the
    // next change.
    m_representations.clear();
    if (!WzSettings().annotativeSelectionDisplay)
        return;
    if (!m_document)
    {
        // The selection of a document in the background may change too.
        CWzDocument* document = hit && hit->GetWzDocument() ? hit->GetWzDocument() : ACTIVE_DOCUMENT();
        if (!document || !document->GetMainSelectionSet())
            return;
        // Set together with the subscription, so the reactor is added once and the destructor
        // knows where to remove it.
        m_document = document;
        m_document->GetMainSelectionSet()->AddReactor(this);
    }
    // An entity shows its other scales only when it supports two or more, so a drawing of fewer has none to show,
    // and the members need not be opened.
    const CWzSelectionSet* selection = m_document->GetMainSelectionSet();
    if (selection && CWzObjectAnnotationContext::CountDrawingScales(m_document->GetWzDatabase()) >= 2)
    {
        for (const OdDbObjectId& id : selection->ss_impl()->GetIdArray())
            AddRepresentations(id);
    }
    RequestRedraw();
}

void CWzAnnotativeSelectionTracker::OnObjectModified(const OdDbObjectId& id)
{
    if (!WzSettings().annotativeSelectionDisplay || !m_document)
        return;
    // AddRepresentations appends, so the old clones must go first or they would be drawn beside
    // the new ones. An entity left with fewer than two scales simply loses its entry.
    RemoveRepresentations(id);
    AddRepresentations(id);
    RequestRedraw();
}

void CWzAnnotativeSelectionTracker::RequestRedraw() const
{
    if (CWzInputPointManager* manager = m_document->GetWzInputPointManager())
        manager->CacheMe(this, true, kCallOrder);
}

void CWzAnnotativeSelectionTracker::AddRepresentations(const OdDbObjectId& id)
{
    const OdDbEntityPtr entity = id.openObject();
    if (!entity || entity->isKindOf(OdDbHatch::desc()) || !CWzObjectAnnotationContext::IsAnnotative(entity.get()))
        return;

    std::vector<OdDbAnnotationScalePtr> scales;
    for (const CWzString& name : CWzObjectAnnotationContext(id).GetScales(CWzObjectAnnotationContext::kObjectScales))
    {
        // Names without a scale object in the database are dropped here, before the count below
        // decides whether there is another scale to show.
        if (const auto scale = CWzObjectAnnotationContext::GetByName(m_document->GetWzDatabase(), name))
            scales.push_back(scale);
    }
    if (scales.size() < 2)
        return;
    for (const OdDbAnnotationScalePtr& scale : scales)
    {
        // The map entry is created only once there is a clone, so an empty map means there is
        // nothing to draw.
        if (const OdDbEntityPtr clone = CloneAtScale(*entity, scales, scale))
            m_representations[id].push_back(clone);
    }
}

void CWzAnnotativeSelectionTracker::DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    if (m_representations.empty() || !context->GetWzView()->IsActive() || hit->IsInsideCommand())
        return;

    const CWzDatabase& database = *m_document->GetWzDatabase();
    const OdString currentScale = database.getCANNOSCALE()->getName();
    for (const auto& [id, clones] : m_representations)
    {
        // With ANNOALLVISIBLE off, an entity lacking the current scale is not displayed itself, so
        // its other scales are left out too. An entity with 1:1 and 1:2 gets its 1:1 clone drawn
        // while 1:2 is current, and nothing while 1:5 is.
        if (!database.getANNOALLVISIBLE() && !SupportsScale(id, currentScale))
            continue;
        for (const OdDbEntityPtr& clone : clones)
        {
            // The entity itself shows the current scale.
            if (!ShowsScale(*clone, currentScale))
                context->DrawDrawable(clone, false, kDecoration);
        }
    }
}

bool CWzAnnotativeSelectionTracker::CheckRegenAbort(const CWzInputPointManager*) const
{
    // A mouse button alone breaks off the drawing; moves, the wheel and keys let it finish.
    return GetWzSystemServices()->IsUserInterrupt(
        {.mouseMove = false, .mouseButton = true, .wheel = false, .key = false});
}
