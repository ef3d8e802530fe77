/*
 * Draws the members of selection sets highlighted, through the render base gate. Sets join m_sets
 * as the editor announces them, and each carries the watcher, which asks the input point manager
 * to cache the tracker again when a set with highlighting on changes. DrawDDTracker passes the
 * main set and the others to DrawSelectionSet, which goes through the spaces of the view and picks
 * draw order or set order. Both ways end in DrawMember.
 */
#include "commands/trackers/WzSelectionSetHighlightTracker.h"

#include "commands/WzRenderBaseGate.h"
#include "commands/trackers/WzHighlightsInDrawOrder.h"
#include "kernel/WzDocument.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbEntity.h"

#include <QScopeGuard>

#include <vector>

namespace
{
/// Draws the selected parts of an entity, or all of it when it has none.
void DrawMember(const OdDbEntity& entity, const CWzEntityData& member, CWzTrackerContext& context,
                CWzViewDrawInfo::DrawDecoration decoration, bool dragging)
{
    bool hasParts = false;
    for (const auto paths = member.CreateIterator(); !paths->Done(); paths->Next())
    {
        const OdDbFullSubentPath& path = *paths->Get();
        // A path without a subentity and with at most one id stands for the entity itself, not for
        // a part. If there are only such paths, hasParts stays false and the entity is drawn whole
        // below. A path of two ids counts as a part even with a null subentity type.
        if (path.subentId().type() == OdDb::kNullSubentType && path.objectIds().size() <= 1)
            continue;
        hasParts = true;
        context.DrawDrawable(path, dragging, decoration);
    }
    if (!hasParts)
        context.DrawDrawable(&entity, dragging, decoration);
}
} // namespace

CWzSelectionSetHighlightTracker::CWzSelectionSetHighlightTracker(CWzDocument* document)
    : CWzTracker("CWzSelectionSetHighlightTracker"), m_document(document)
{
}

CWzSelectionSetHighlightTracker::~CWzSelectionSetHighlightTracker()
{
    // The watcher is a member and dies with the tracker, so a set that lives on must not keep a
    // pointer to it.
    for (CWzSelectionSet* set : m_sets)
        set->RemoveReactor(&m_watcher);
}

void CWzSelectionSetHighlightTracker::selectionSetCreated(CWzSelectionSet* set)
{
    // Sets of other databases stay out. The insertion reports false for a set that is already
    // known, so the watcher is added once per set.
    if (set->GetWzDatabase() == m_document->GetWzDatabase() && m_sets.insert(set).second)
        set->AddReactor(&m_watcher);
}

void CWzSelectionSetHighlightTracker::selectionSetDestroyed(CWzSelectionSet* set)
{
    // Nothing is erased for a set that was never taken in, such as one of another database, and it
    // has no watcher to remove.
    if (m_sets.erase(set) == 0)
        return;
    set->RemoveReactor(&m_watcher);
    if (set->IsHighlightEnabled())
        Invalidate();
}

void CWzSelectionSetHighlightTracker::SetWatcher::Note(const CWzSelectionSet& set)
{
    // A set with highlighting off causes no redraw here; changes of the main selection also arrive
    // through OnMainSelectionSetChanged.
    if (set.IsHighlightEnabled())
        m_tracker.Invalidate();
}

void CWzSelectionSetHighlightTracker::Invalidate()
{
    if (CWzInputPointManager* manager = m_document->GetWzInputPointManager())
        manager->CacheMe(this, true, 0);
}

void CWzSelectionSetHighlightTracker::DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo*) const
{
    // The main set is drawn without asking whether its highlighting is on, and it may be null,
    // which DrawSelectionSet accepts.
    const CWzSelectionSet* mainSet = m_document->GetMainSelectionSet();
    DrawSelectionSet(mainSet, context, CWzViewDrawInfo::kNegativeHighlight, false);
    for (const CWzSelectionSet* set : m_sets)
    {
        // The main set can be in m_sets too, and would otherwise be drawn twice.
        if (set != mainSet && set->IsHighlightEnabled())
            DrawSelectionSet(set, context, CWzViewDrawInfo::kNegativeHighlight, false);
    }
}

void CWzSelectionSetHighlightTracker::DrawSelectionSet(const CWzSelectionSet* set, CWzTrackerContext* context,
                                                       CWzViewDrawInfo::DrawDecoration decoration, bool dragging)
{
    if (!set)
        return;
    // Asked for its length, the set would put its members in order first.
    const CWzSelectionSetImpl& members = *set->ss_impl();
    if (members.IsEmpty())
        return;
    const CWzView& view = *context->GetWzView();
    CWzRenderBaseGate& gate = *GetWzRenderBaseGate();
    for (std::uint32_t i = 0; i < view.numDrawables(); ++i)
    {
        const OdDbObjectId spaceId = view.drawableAt(i)->id();
        gate.StartMultiObjectDraw(context, spaceId, decoration);
        // Closes the bracket at the end of each pass, even when drawing throws, so that every
        // start has its end before the next space begins.
        const auto endBracket = qScopeGuard([&] { gate.EndMultiObjectDraw(context); });
        // What is dragged is not drawn where it lies.
        if (!dragging && CWzHighlightsInDrawOrder::Applies(view))
            DrawInDrawOrder(members, spaceId, *context, decoration);
        else
            DrawInSetOrder(members, spaceId, *context, decoration, dragging);
    }
}

void CWzSelectionSetHighlightTracker::DrawInSetOrder(const CWzSelectionSetImpl& members, const OdDbObjectId& spaceId,
                                                     CWzTrackerContext& context,
                                                     CWzViewDrawInfo::DrawDecoration decoration, bool dragging)
{
    for (const OdDbObjectId& id : members.GetIdArray())
    {
        const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        // The entity is null when the id cannot be opened or is no entity. Members owned by
        // another space are left to the pass for that space, if the view shows it.
        if (entity && entity->ownerId() == spaceId)
            DrawMember(*entity, *members.GetEntityData(id), context, decoration, dragging);
    }
}

void CWzSelectionSetHighlightTracker::DrawInDrawOrder(const CWzSelectionSetImpl& members, const OdDbObjectId& spaceId,
                                                      CWzTrackerContext& context,
                                                      CWzViewDrawInfo::DrawDecoration decoration)
{
    // Each member is looked up once: the walk hands back the place of each among those that it found.
    std::vector<const CWzEntityData*> found;
    found.reserve(members.GetTotal());
    CWzHighlightsInDrawOrder::Draw(
        context, spaceId,
        [&](const OdDbObjectId& id) {
            // A member is stored exactly when the answer is true, which keeps places in found
            // equal to litIndex. If the space holds A, B and C and only A and C are selected,
            // found is {A, C} and C comes back with index 1.
            const CWzEntityData* member = members.GetEntityData(id);
            if (member)
                found.push_back(member);
            return member != nullptr;
        },
        [&](const OdDbEntity& entity, std::size_t litIndex) {
            DrawMember(entity, *found[litIndex], context, decoration, false);
        });
}
