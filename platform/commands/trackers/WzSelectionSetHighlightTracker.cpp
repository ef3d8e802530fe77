#include "commands/trackers/WzSelectionSetHighlightTracker.h"

#include "commands/WzRenderBaseGate.h"
#include "kernel/WzDocument.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbEntity.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/ge/OdGeExtents2d.h"
#include "sdk/gs/OdGsCache.h"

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
    for (CWzSelectionSet* set : m_sets)
        set->RemoveReactor(&m_watcher);
}

void CWzSelectionSetHighlightTracker::selectionSetCreated(CWzSelectionSet* set)
{
    if (set->GetWzDatabase() == m_document->GetWzDatabase() && m_sets.insert(set).second)
        set->AddReactor(&m_watcher);
}

void CWzSelectionSetHighlightTracker::selectionSetDestroyed(CWzSelectionSet* set)
{
    if (m_sets.erase(set) == 0)
        return;
    set->RemoveReactor(&m_watcher);
    if (set->IsHighlightEnabled())
        Invalidate();
}

void CWzSelectionSetHighlightTracker::SetWatcher::Note(const CWzSelectionSet& set)
{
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
    const CWzSelectionSet* mainSet = m_document->GetMainSelectionSet();
    DrawSelectionSet(mainSet, context, CWzViewDrawInfo::kNegativeHighlight, false);
    for (const CWzSelectionSet* set : m_sets)
    {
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
        const auto endBracket = qScopeGuard([&] { gate.EndMultiObjectDraw(context); });
        if (IsDrawnInDrawOrder(view, dragging))
            DrawInDrawOrder(members, spaceId, *context, decoration);
        else
            DrawInSetOrder(members, spaceId, *context, decoration, dragging);
    }
}

bool CWzSelectionSetHighlightTracker::IsDrawnInDrawOrder(const CWzView& view, bool dragging)
{
    // Elsewhere depth decides what lies over what, and what is dragged is drawn where it is not.
    return !dragging && view.mode() == OdGsView::k2DOptimized && !view.isPerspective();
}

void CWzSelectionSetHighlightTracker::DrawInSetOrder(const CWzSelectionSetImpl& members, const OdDbObjectId& spaceId,
                                                     CWzTrackerContext& context,
                                                     CWzViewDrawInfo::DrawDecoration decoration, bool dragging)
{
    for (const OdDbObjectId& id : members.GetIdArray())
    {
        const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        if (entity && entity->ownerId() == spaceId)
            DrawMember(*entity, *members.GetEntityData(id), context, decoration, dragging);
    }
}

void CWzSelectionSetHighlightTracker::DrawInDrawOrder(const CWzSelectionSetImpl& members, const OdDbObjectId& spaceId,
                                                      CWzTrackerContext& context,
                                                      CWzViewDrawInfo::DrawDecoration decoration)
{
    const OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject());
    if (!space)
        return;
    const OdGeMatrix3d worldToScreen = context.GetWzView()->worldToDeviceMatrix();
    HighlightedArea highlighted;
    for (const OdDbObjectId& id : space->entityIdsInDrawOrder())
    {
        const CWzEntityData* member = members.GetEntityData(id);
        if (!member && highlighted.IsEmpty())
            continue;
        const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        if (!entity)
            continue;
        const OdGeExtents2d area = ScreenArea(*entity, worldToScreen);
        // It covers the highlights below it before it takes its own, which would otherwise show through.
        const bool liesOverHighlights = highlighted.Meets(area);
        if (liesOverHighlights)
            context.DrawDrawable(entity.get(), false, CWzViewDrawInfo::kOverHighlights);
        if (member)
            DrawMember(*entity, *member, context, decoration, false);
        if (member || liesOverHighlights)
            highlighted.Add(area);
    }
}

OdGeExtents2d CWzSelectionSetHighlightTracker::ScreenArea(const OdDbEntity& entity, const OdGeMatrix3d& worldToScreen)
{
    // Wide pens reach beyond the geometry.
    constexpr double kPenReach = 8.0;
    OdGeExtents3d extents;
    const OdGsCache* node = entity.gsNode();
    if ((!node || !node->extents(extents)) && entity.getGeomExtents(extents) != eOk)
        return {{-OdGeExtents2d::kEmpty, -OdGeExtents2d::kEmpty}, {OdGeExtents2d::kEmpty, OdGeExtents2d::kEmpty}};
    extents.transformBy(worldToScreen);
    const OdGeVector2d reach(kPenReach, kPenReach);
    return {extents.minPoint().convert2d() - reach, extents.maxPoint().convert2d() + reach};
}

void CWzSelectionSetHighlightTracker::HighlightedArea::Add(const OdGeExtents2d& area)
{
    m_union.addExt(area);
    if (m_areas.size() < kMostAreasTested)
        m_areas.push_back(area);
    else
        m_isUnionOnly = true;
}

bool CWzSelectionSetHighlightTracker::HighlightedArea::Meets(const OdGeExtents2d& area) const
{
    if (IsEmpty() || m_union.isDisjoint(area))
        return false;
    return m_isUnionOnly ||
           std::ranges::any_of(m_areas, [&](const OdGeExtents2d& drawn) { return !drawn.isDisjoint(area); });
}
