// The pass, the levels of nesting, and the reporting of hits.

#include "selection/WzSelectionSetImplContext.h"

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzSubGsData.h"
#include "gsmodel/WzGsNodeImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzResources.h"
#include "kernel/WzSettings.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbEntity.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "selection/WzTemporarySet.h"

#include <QScopeGuard>

#include <algorithm>

namespace
{
// PushGsGeometry and PopGsGeometry both ask this, and must get the same answer for the same
// geometry, or m_levels would no longer match the nesting.
bool BelongsToBlock(const CWzGsGroupedGeometry& geometry)
{
    const CWzGsNodeImpl* owner = geometry.GetOwnerNode();
    return owner && owner->HasFlag(kGsNodeBlock);
}

bool IsCompound(const OdDbObjectId& id)
{
    // No traits are passed because only the returned flags are wanted.
    const OdDbEntityPtr entity = id.openObject();
    return entity && (entity->setAttributes(nullptr) & OdGiDrawable::kDrawableIsCompoundObject);
}

// Undo recording is off just while the update begins, so the bracket around a selection leaves
// nothing to undo.
void BeginDatabaseUpdate(CWzDatabase& database)
{
    database.disableUndoRecording(true);
    database.BeginUpdate();
    database.disableUndoRecording(false);
}
} // namespace

CWzSelectionSetImplContext::CWzSelectionSetImplContext(bool allowAbort)
    : m_isProduct(GetWzResources()->IsProduct()), m_levels(1)
{
    AllowRegenAbort(allowAbort);
    ResetRegenAbort(false, WzSettings().regenAbortDelay);
}

void CWzSelectionSetImplContext::Select(const CWzView* view, const OdGePoint3dArray& contour,
                                        CWzSelectionSetImpl::WzSelectionMode mode, CWzTemporarySet& candidates)
{
    const CWzIncrementalTimerHelper timer(L"CWzSelectionSetImplContext::Select");
    if (!view || !view->GetWzVectorizeDevice() || !CWzViewportSnapShot::IsViewSettingsValid(view))
        return;

    // ToViewPlane reads a zero as a parallel view. It must be set before the contour is projected
    // below, since contour and primitives have to go through the same projection to be comparable.
    m_focalLength = view->isPerspective() ? view->focalLength() : 0.0;
    const OdGeMatrix3d toEye = view->getWorldToEyeTransform();
    OdGePoint2dArray projected;
    projected.reserve(contour.size());
    for (const OdGePoint3d& point : contour)
        projected.append(ToViewPlane(toEye * point));
    m_contour = CWzSelectionContour(std::move(projected), mode);
    m_isNested = candidates.IsNestedEntSelect();

    // What lies outside a window must be drawn too, or the rest of its entity would pass for all of it.
    EnableCulling(!IsWindowTest());

    m_pTempSet = &candidates;
    // The guard also runs when drawing throws, so the context never keeps a pointer to a set that
    // has gone, and GetSelectionMode goes back to reporting no selection.
    const auto becomeIdle = qScopeGuard([this] { m_pTempSet = nullptr; });
    DrawView(*view, contour);
    // The exchange empties the member before throwing. Left set, it would make Report drop every
    // hit of the next selection.
    if (m_reportFailure)
        std::rethrow_exception(std::exchange(m_reportFailure, nullptr));
}

void CWzSelectionSetImplContext::DrawView(const CWzView& view, const OdGePoint3dArray& contour)
{
    auto* database = const_cast<CWzDatabase*>(view.GetWzVectorizeDevice()->GetWzDatabase());
    if (!database)
        return;
    BeginDatabaseUpdate(*database);
    // The guards run in reverse order: the pass ends first, while the draw info still exists, then
    // the painting lock is released, and the database update ends last.
    const auto endDatabaseUpdate = qScopeGuard([database] { database->EndUpdate(); });
    const CWzMutex::Locker painting = CWzDisplayDevice::lockDisplayDevicePainting();

    CWzViewDrawInfo info;
    info.InitializeDatabase(database);
    info.InitializeFromWzView(&view);
    info.SetInsideSelect(true);
    info.SetInitialActiveAreaByWCSContour(&view, contour);

    BeginUpdate(info);
    const auto endPass = qScopeGuard([this] { EndUpdate(); });
    for (std::uint32_t i = 0; i < view.GetDrawableCount(); ++i)
    {
        if (CWzGsNodeImpl* node = wzGsNodeFromObject(view.GetDrawableAt(i)))
            DrawGsNode(node, false);
    }
}

bool CWzSelectionSetImplContext::CheckRegenAbort() const
{
    // The set is told as well, so that whoever reads it can tell a partial result from a complete
    // one.
    const bool aborted = CWzGsMetafileContext::CheckRegenAbort();
    if (aborted && m_pTempSet)
        m_pTempSet->SetWasAborted();
    return aborted;
}

// One part outside is enough to rule an entity out of a window, and one part inside is enough for
// a crossing. The opposite finding settles neither, because a later part can still overturn it.
bool CWzSelectionSetImplContext::IsDecided(const CWzHit& hit) const
{
    // A nested crossing wants every part that it meets.
    return IsWindowTest() ? hit.outside : hit.inside && !m_isNested;
}

bool CWzSelectionSetImplContext::CheckSelectionBreakCriteria() const
{
    // The outermost level counts too: once a line in a block has met a crossing, the whole
    // insertion is selected and the rest of the block need not be drawn.
    return IsDecided(m_levels.back().hit) || IsDecided(m_levels.front().hit);
}

bool CWzSelectionSetImplContext::CheckSelectionDecided(const CWzSubGsData* record) const
{
    const auto own = std::ranges::find(m_levels, record, &Level::subRecord);
    // The search goes from the outermost level up to the record's own and ignores deeper ones. The
    // null test matters because levels without a sub-record hold null and would match a null
    // record. A fence never stops early here.
    return record && own != m_levels.end() && m_contour.GetTest() != CWzSelectionContour::kFenceTest &&
           std::any_of(m_levels.begin(), std::next(own), [this](const Level& level) { return IsDecided(level.hit); });
}

bool CWzSelectionSetImplContext::CheckSimpleFilters(const OdDbObjectId& id)
{
    // The filters are about what will be reported, which without nesting is the top-level entity.
    const bool asksForPart = !m_isNested && GetSubGsDataStackSize() > 0;
    // Inside an open sub-record the first id of the outermost path is the top-level entity, so
    // that one is filtered instead of the part being asked about.
    return m_pTempSet && m_pTempSet->ApplySimpleFilters(asksForPart ? GetSubGsData(0)->GetPath().GetFirst() : id);
}

/// The short cut takes a box inside the active area for a hit, so that area must be the contour itself, and nothing may
/// be wanted of the hit but that there is one.
bool CWzSelectionSetImplContext::IsCompletelyInsideSupported(CWzGsGroupedGeometry* geometry) const
{
    return m_contour.IsRectangle() && m_focalLength == 0.0 && GetWzGsMatrixCalculator().GetClipCount() == 0 &&
           (IsWindowTest() || !m_isNested) && CWzGsMetafileContext::IsCompletelyInsideSupported(geometry);
}

void CWzSelectionSetImplContext::SetInside(bool inside)
{
    // Assigned first because Mark only adds flags and could not take one back.
    CurrentLevel().hit.inside = inside;
    Mark(CurrentLevel(), {inside, false});
}

void CWzSelectionSetImplContext::SetOutside(bool outside)
{
    CurrentLevel().hit.outside = outside;
    Mark(CurrentLevel(), {false, outside});
}

void CWzSelectionSetImplContext::Mark(Level& level, const CWzHit& hit)
{
    // Flags accumulate until the level is reset. With a sub-record they are all that is needed,
    // since its path can be read later; without one, the path must be saved now, and the first hit
    // inside keeps its place.
    level.hit |= hit;
    if (level.subRecord || (!hit.inside && !hit.outside))
        return;
    level.decided = true;
    if (hit.inside && level.ids.isEmpty())
        level.ids = GetDrawablePath();
}

void CWzSelectionSetImplContext::Mark(const CWzHit& hit)
{
    Mark(CurrentLevel(), hit);
    if (!m_isNested || !hit.inside || IsWindowTest())
        return;
    const OdGsMarker marker = GetWzGsTraitsCalculator().GetGsMarker();
    // Only a repeat of the last marker is dropped: 3, 3, 5 is kept as 3, 5, but 3, 5, 3 stays as
    // it is. Negative markers name no part and are skipped.
    if (marker >= 0 && (m_markerHits.isEmpty() || m_markerHits.last() != marker))
        m_markerHits.append(marker);
}

OdDbObjectIdArray CWzSelectionSetImplContext::GetDrawablePath() const
{
    OdDbObjectIdArray ids;
    // The walk goes from the innermost drawable outwards, hence the reversal at the end. Block
    // definitions are left out, so the path names the references and the entity but not the blocks
    // between them.
    for (const OdGiPathNode* node = GetWzGsViewGate().currentGiPath(); node; node = node->parent())
    {
        if (node->persistentDrawableId() && !node->transientDrawable()->isKindOf(OdDbBlockTableRecord::desc()))
            ids.append(node->persistentDrawableId());
    }
    ids.reverse();
    return ids;
}

void CWzSelectionSetImplContext::PushGsGeometry(CWzGsGroupedGeometry* geometry, CWzModifierTransformations* modifiers)
{
    // The stack size is read before the base class pushes, so zero means the space itself, which
    // reuses the first level. A block gets a level of its own; other geometry shares the current
    // one.
    if (GetGeometryStackSize() == 0)
        m_levels.front() = {};
    else if (BelongsToBlock(*geometry))
        m_levels.emplace_back();
    CWzGsMetafileContext::PushGsGeometry(geometry, modifiers);
}

void CWzSelectionSetImplContext::PopGsGeometry(CWzModifierTransformations* modifiers)
{
    // Confirming comes before the base class pops, because a nested report still reads the active
    // geometry.
    if (GetGeometryStackSize() == 1)
        ConfirmWindowHits();
    else if (BelongsToBlock(*GetActiveGeometry()))
        m_levels.pop_back();
    CWzGsMetafileContext::PopGsGeometry(modifiers);
}

void CWzSelectionSetImplContext::PushGsData(CWzGsData*)
{
    CurrentLevel() = {};
}

void CWzSelectionSetImplContext::PopGsData()
{
    // An entity drawn from sub-records was already finished by PopSubGsData and is not marked as
    // decided, so it is not reported twice.
    const Level& level = CurrentLevel();
    if (!level.decided)
        return;

    // An entity that was vectorised has been seen whole, so a window has nothing to confirm.
    if (IsWindowTest() && m_levels.size() == 1 && level.hit.inside && !level.hit.outside && !level.ids.isEmpty())
        Report(std::span(level.ids).first(1));
    FinishEntity();
}

void CWzSelectionSetImplContext::PushSubGsData(CWzSubGsData* record)
{
    m_markerHits.clear();
    CurrentLevel() = {.subRecord = record};
    CWzGsMetafileContext::PushSubGsData(record);
}

void CWzSelectionSetImplContext::PopSubGsData()
{
    // The findings are left on the record, because the level is reused for the next one. Only
    // top-level records matter to a window.
    if (const CWzHit& hit = CurrentLevel().hit; IsWindowTest() && m_levels.size() == 1 && (hit.inside || hit.outside))
    {
        CWzSubGsData* record = m_pendingWindow.emplace_back(GetActiveSubGsData());
        record->SetInside(hit.inside);
        record->SetOutside(hit.outside);
    }
    // The sub-record is cleared only afterwards, since ReportLevels takes the path from it.
    FinishEntity();
    CurrentLevel().subRecord = nullptr;
    CWzGsMetafileContext::PopSubGsData();
}

void CWzSelectionSetImplContext::FinishEntity()
{
    // What was found in a block also holds for the insertions around it, so every outer level is
    // marked. Without nesting the report waits for the top level: a line hit in a block marks its
    // insertion, which is reported once when it closes itself.
    const CWzHit hit = CurrentLevel().hit;
    for (Level& outer : std::span(m_levels).first(m_levels.size() - 1))
        Mark(outer, hit);
    if (!IsWindowTest() && hit.inside && (m_levels.size() == 1 || m_isNested) && !IsHidden())
        ReportLevels();
    m_markerHits.clear();
}

void CWzSelectionSetImplContext::ConfirmWindowHits()
{
    // The flags sit on cached records that outlive the pass, so they are cleared on every way out,
    // an abort included.
    const auto forgetHits = qScopeGuard([this] {
        for (CWzSubGsData* record : std::exchange(m_pendingWindow, {}))
        {
            record->SetInside(false);
            record->SetOutside(false);
        }
    });

    // In the order of their ids, which is the one that the temporary set files fastest.
    std::vector<std::pair<OdDbObjectId, const CWzGsData*>> entities;
    for (const CWzSubGsData* record : m_pendingWindow)
    {
        if (!record->IsOutside())
            entities.emplace_back(record->GetPath().GetFirst(), record->GetOwner());
    }
    std::ranges::sort(entities);
    // An entity appears once for each of its records that is not outside. With three records, one
    // of them outside, it is listed twice and reduced to one here; SelectChildData on the owner
    // then decides for the whole entity.
    entities.erase(std::unique(entities.begin(), entities.end()), entities.end());

    for (const auto& [id, entity] : entities)
    {
        if (CheckRegenAbort())
            return;
        if (entity->SelectChildData(this))
            Report({&id, 1});
    }
}

void CWzSelectionSetImplContext::ReportLevels()
{
    // Joins the paths of all levels, outermost first, so a line in a block yields the insertion
    // and then the line.
    m_path.clear();
    for (const Level& level : m_levels)
    {
        if (level.subRecord)
            level.subRecord->GetObjectIds(m_path);
        else
            m_path.append(level.ids);
    }
    if (!m_path.isEmpty())
        Report(m_path);
}

void CWzSelectionSetImplContext::Report(std::span<const OdDbObjectId> path)
{
    // After a failure that is not an OdError nothing more is reported; Select throws it again once
    // drawing has ended.
    if (m_reportFailure)
        return;
    try
    {
        // The path must not be empty, as front would have nothing to return. ReportLevels checks
        // that, and the other callers pass exactly one id.
        if (m_isNested)
            ReportNested(path);
        else
            m_pTempSet->Selected(path.front());
    }
    catch (const OdError&)
    {
        // An entity that cannot be reported costs only itself.
    }
    catch (...)
    {
        m_reportFailure = std::current_exception();
    }
}

/// A path reaches only into compound objects: what any other entity draws is that entity.
void CWzSelectionSetImplContext::ReportNested(std::span<const OdDbObjectId> path)
{
    const auto last = std::prev(path.end());
    // The last id is kept out of the search, so a path of nothing but compound objects still ends
    // in its last entity. For an insertion, a dimension and a line, with only the insertion
    // compound, the dimension is selected and the insertion is its container.
    const auto selected = std::find_if_not(path.begin(), last, IsCompound);
    const OdGeMatrix3d toWorld =
        GetWzGsMatrixCalculator().GetModelToWorldMatrix() * GetActiveGeometry()->GetModelToGeometryMatrix();
    // The markers belong to the innermost entity, so they are passed on only when that is the one
    // selected.
    m_pTempSet->Selected(*selected, toWorld, {path.begin(), selected},
                         selected == last ? CWzTemporarySet::Markers(m_markerHits) : CWzTemporarySet::Markers());
}
