/*
 * Update turns what the pick box has found into one highlighted object id, plus a subentity path
 * when Ctrl is held, and decides on the badges. The two draw methods are const and read that
 * state: DrawDDTracker lights the entity, its part and its companions, while DrawTracker paints
 * the badges. The candidates are collected afresh in Update, but the highlighted id outlives the
 * call, so that key presses can step on from it until the pointer moves. The tracker is a reactor
 * of the highlighted object, so id and reactor have to change together. Selection sets report
 * their creation and destruction, which tells the tracker which entities are lit already.
 */
#include "input/trackers/WzHighlightTracker.h"

#include "commands/WzHighlightSettings.h"
#include "commands/WzObjectAnnotationContext.h"
#include "commands/trackers/WzHighlightsInDrawOrder.h"
#include "commands/trackers/WzSelectionSetHighlightTracker.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "input/trackers/WzTrackerAccess.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzGsNode.h"
#include "kernel/WzSelectionSetImpl.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/blocks/OdDbTable.h"
#include "sdk/db/entities/text/OdDbMText.h"
#include "sdk/db/objects/OdDbGroup.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "views/context/WzDrawModes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
// Passed with all highlight drawing here, so that entities, parts, companions and the preview set
// carry the same decoration.
constexpr auto kDecoration = CWzViewDrawInfo::kTrackHighlight;
/// Of the first badge, from the upper left corner of the pick box. The next stands to its left.
constexpr QPoint kBadgeOffset(-15, -25);
constexpr int kBadgeSpacing = 20;

/// A command's wishes count only while it is selecting.
const CWzHighlightSettings& SettingsFor(const CWzDocument* document, const CWzHitTestInfo& hit)
{
    // Static because the function returns a reference, which must outlive the call.
    static const CWzHighlightSettings defaults;
    return hit.IsInsideSelect() ? CWzHighlightSettings::GetInstance(document) : defaults;
}

// A layer that cannot be opened counts as unlocked.
bool IsOnLockedLayer(const OdDbEntity& entity)
{
    const auto layer = OdDbLayerTableRecord::cast(entity.layerId().openObject());
    return layer && layer->isLocked();
}

// Goes from the reference to its block definition, which knows whether it comes from another
// drawing. Anything but a block reference answers false.
bool IsXref(const OdDbEntity& entity)
{
    const auto reference = OdDbBlockReference::cast(&entity);
    const auto block = reference ? OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject()) : nullptr;
    return block && block->isFromExternalReference();
}

// A group is a persistent reactor of its members, so the entity's own reactor list leads to its
// groups without a search through all groups of the drawing. Reactors of other kinds fail the cast
// and are skipped.
std::vector<OdDbGroupPtr> GroupsOf(const OdDbEntity& entity)
{
    std::vector<OdDbGroupPtr> groups;
    for (const OdDbObjectId& id : entity.getPersistentReactors())
    {
        if (const OdDbGroupPtr group = OdDbGroup::cast(id.openObject()))
            groups.push_back(group);
    }
    return groups;
}

/// The rollover is the pointer's: like the crosshair, it shows only in the window that the pointer is in, whose device
/// is the document's. A device of another kind, such as one that takes a picture of the window, shows what it does.
bool IsInWindowInUse(const CWzView& view, const CWzDocument& document)
{
    const auto* device = dynamic_cast<const CWzDisplayDevice*>(view.GetWzVectorizeDevice());
    return !device || device == document.GetWzDisplayDevice();
}

// Draw modes are kept per view, so the same object may answer differently in two windows. An
// object without a node counts as not highlighted.
bool IsDrawnHighlighted(const OdDbObject& object, const CWzTrackerContext& context)
{
    const auto* node = static_cast<const CWzGsNode*>(object.gsNode());
    return node && (node->GetDrawModes(context.GetWzView()) & WzDrawMode::kHighlighted) != 0;
}

/// What the pick style selects together with an entity.
std::set<OdDbObjectId> CompanionsOf(const OdDbEntity& entity)
{
    OdDbObjectIdArray ids;
    if (const auto hatch = OdDbHatch::cast(&entity); hatch && WzSettings().pickStyle.Has(PickStyle::HatchBoundaries))
        hatch->getAssocObjIds(ids);
    if (WzSettings().pickStyle.Has(PickStyle::Groups))
    {
        for (const OdDbGroupPtr& group : GroupsOf(entity))
        {
            // A group that is not selectable ends the loop before its first member, and so adds
            // nothing.
            for (const auto members = group->newIterator(); group->isSelectable() && !members->done(); members->step())
                ids.append(members->objectId());
        }
    }
    ids.remove(entity.objectId());
    // Two groups, or a group and a hatch, may name the same object; the set keeps it once, so that
    // it is not drawn twice.
    return {ids.begin(), ids.end()};
}

/// The companions under the cursor that are yet to be lit. One of another space than the entity's is left out: the
/// view does not show it, and drawn there it would light up where nothing is.
std::vector<OdDbObjectPtr> CompanionsToLight(const OdDbEntity& entity, const CWzSelectionSetImpl& underCursor,
                                             const CWzTrackerContext& context)
{
    std::vector<OdDbObjectPtr> companions;
    for (const OdDbObjectId& id : CompanionsOf(entity))
    {
        // Membership is asked first, so that members of a large group that lie elsewhere are not
        // opened with every redraw.
        const OdDbObjectPtr companion = underCursor.IsMember(id) ? id.openObject() : nullptr;
        if (companion && companion->ownerId() == entity.ownerId() && !IsDrawnHighlighted(*companion, context))
            companions.push_back(companion);
    }
    return companions;
}

void DrawCompanions(CWzTrackerContext& context, const OdDbEntity& entity, const CWzSelectionSetImpl& underCursor)
{
    for (const OdDbObjectPtr& companion : CompanionsToLight(entity, underCursor, context))
        context.DrawDrawable(companion, false, kDecoration);
}

/// What a pick that found nothing on the sheet itself has found through a viewport; through any for the null id.
const CWzSelectionSetImpl* FindThroughViewport(const CWzSelectionSetImpl& set, const OdDbObjectId& viewportId)
{
    const CWzSelectionData* pick = set.GetSelectionData(0);
    // One entity found on the sheet is enough to stop here, so the sheet wins over what a viewport
    // shows at the same place. An empty set, or a single operation without entities, lets the
    // search go on.
    if (set.GetSelectionDataSize() > 1 || (pick && pick->GetEntityCount() != 0))
        return nullptr;
    for (const auto& [id, found] : set.GetPaperSpaceResults())
    {
        // The first viewport that fits and has a result decides. When its result is made of
        // several operations the answer is null, and no later viewport is tried.
        if (found->GetTotal() != 0 && (viewportId.isNull() || id == viewportId))
            return found->GetSelectionDataSize() == 1 ? found.get() : nullptr;
    }
    return nullptr;
}

/// The place of an area of the screen in the plane of a space's spatial index, or nothing when no box there stands for
/// it: the plane does not face the screen, or the area has no bounds.
std::optional<OdGeExtents2d> InIndexPlane(const CWzGsGroupedGeometry& space, const CWzView& view,
                                          const OdGeExtents2d& onScreen)
{
    constexpr double kFacingTolerance = 1e-12;
    const OdGeMatrix3d worldToScreen = view.worldToDeviceMatrix();
    const auto isFinite = [](const OdGePoint2d& point) { return std::isfinite(point.x) && std::isfinite(point.y); };
    // Checked before the matrix is inverted: a singular one has no inverse, and a corner that is
    // not finite gives no usable box.
    if (worldToScreen.isSingular() || !isFinite(onScreen.minPoint()) || !isFinite(onScreen.maxPoint()))
        return std::nullopt;
    // A space's model is the world.
    const OdGeMatrix3d screenTo2d = space.GetModelTo2dMatrix() * worldToScreen.inverse();
    // The z axis shows where screen depth goes in the index plane. If it has a part along the
    // plane, one pixel covers a line there and not a point. A plan view gives something like (0,
    // 0, 1), whose planar length 0 passes; a tilted one with (0, 1, 1) has 1 against 1.41 and
    // fails. Comparing with the full length keeps the test independent of the zoom.
    if (screenTo2d.getCsZAxis().convert2d().length() > kFacingTolerance * screenTo2d.getCsZAxis().length())
        return std::nullopt;
    // Any depth would do for the corners, since the test above has shown that depth does not move
    // a point within the plane.
    OdGeExtents3d box(OdGePoint3d(onScreen.minPoint().x, onScreen.minPoint().y, 0.0),
                      OdGePoint3d(onScreen.maxPoint().x, onScreen.maxPoint().y, 0.0));
    // The result is an upright box around the transformed one. In a view twisted by 45 degrees a
    // square of side 10 becomes one of about 14, so the area may grow but still covers what was
    // asked for.
    box.transformBy(screenTo2d);
    return box.convert2d();
}

/// The lit entities of a space and those others that may lie over their highlights, in draw order, found through the
/// space's spatial index; nothing when the index cannot tell, and every entity of the space has to be asked.
std::optional<std::vector<OdDbObjectId>> FindNearbyInDrawOrder(const CWzView& view, const OdDbObjectId& spaceId,
                                                               const std::set<OdDbObjectId>& lit)
{
    // The index is kept for the active view, as the views draw through it; another may see other pieces.
    if (WzSettings().kernelOptions.Has(KernelOption::NoSpatialIndex) || !view.IsActive())
        return std::nullopt;
    const OdDbObjectPtr space = spaceId.openObject();
    const CWzGsEntityNodeImpl* spaceNode = wzAsEntityNode(wzGsNodeFromObject(space.get()));
    CWzGsGroupedGeometry* geometry = spaceNode ? spaceNode->GetGroupedGeometry() : nullptr;
    if (!geometry)
        return std::nullopt;

    std::vector<CWzGsEntityNodeImpl*> nodes;
    OdGeExtents2d litArea;
    for (const OdDbObjectId& id : lit)
    {
        const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        CWzGsEntityNodeImpl* node = entity ? wzAsEntityNode(wzGsNodeFromObject(entity.get())) : nullptr;
        // A lit entity without a node has no place in the order and its highlight would be lost,
        // so the search gives up as a whole and the caller takes the slower way.
        if (!node)
            return std::nullopt;
        nodes.push_back(node);
        litArea.addExt(CWzHighlightsInDrawOrder::ScreenArea(*entity, view.worldToDeviceMatrix()));
    }
    // The area of any other is grown by the reach of its pen too.
    const OdGeVector2d reach(CWzHighlightsInDrawOrder::kPenReach, CWzHighlightsInDrawOrder::kPenReach);
    const std::optional<OdGeExtents2d> area =
        InIndexPlane(*geometry, view, {litArea.minPoint() - reach, litArea.maxPoint() + reach});
    if (!area)
        return std::nullopt;
    geometry->CollectNodesMeeting(&view, *area, nodes);

    // The lit nodes are in the list before the index adds its own, so a node can occur twice, and
    // unique removes only neighbours. With draw order alone, nodes A, B, A of equal order could
    // stay apart; the address as second key brings them to A, A, B, or B, A, A, and one A goes.
    const auto drawOrder = [](const CWzGsEntityNodeImpl* node) { return std::pair(node->GetDrawOrder(), node); };
    std::ranges::sort(nodes, {}, drawOrder);
    const auto [last, end] = std::ranges::unique(nodes);
    nodes.erase(last, end);
    std::vector<OdDbObjectId> ids;
    ids.reserve(nodes.size());
    for (const CWzGsEntityNodeImpl* node : nodes)
    {
        if (const OdDbObject* object = node->GetDbObject())
            ids.push_back(object->objectId());
    }
    return ids;
}

/// Offers the entities after the one at an index in a circle, ending with that one, until one is taken.
template <class Take>
void OfferFollowing(const std::vector<const CWzEntityData*>& entities, std::size_t index, Take take)
{
    // Steps count from 1 to the size: with three entities and index 1, the offers are 2, 0 and 1.
    // An empty list never reaches the modulo.
    for (std::size_t step = 1; step <= entities.size(); ++step)
    {
        if (take(*entities[(index + step) % entities.size()]))
            return;
    }
}

/// The size of the list when it has no such entity.
std::size_t IndexOf(const std::vector<const CWzEntityData*>& entities, const OdDbObjectId& id)
{
    return std::size_t(std::ranges::find(entities, id, &CWzEntityData::GetId) - entities.begin());
}
} // namespace

// The annotation images stand in the order of the AnnotationBadge values, which index them.
CWzHighlightTracker::CWzHighlightTracker(CWzDocument* document)
    : CWzTracker("CWzHighlightTracker"), m_document(document), m_padlockImage(":/images/lockedlayer.png"),
      m_annotationImages{QImage(":/images/anno_symbol_20.png"), QImage(":/images/annotative_multiple_scale_20.png")}
{
}

// Takes the tracker off the highlighted object, which would otherwise go on notifying a destroyed
// reactor.
CWzHighlightTracker::~CWzHighlightTracker()
{
    SetHighlightedObject({});
}

void CWzHighlightTracker::selectionSetCreated(CWzSelectionSet* set)
{
    // Sets of other drawings are left out, as their members cannot be under this document's
    // cursor. The pointers are not owned and stay valid only because selectionSetDestroyed removes
    // them.
    if (set->GetWzDatabase() == m_document->GetWzDatabase())
        m_selectionSets.insert(set);
}

void CWzHighlightTracker::selectionSetDestroyed(CWzSelectionSet* set)
{
    m_selectionSets.erase(set);
}

// The object is leaving memory, so it is not opened through its id as SetHighlightedObject would
// do. The reactor comes off the object that was passed in, and the id is cleared directly.
void CWzHighlightTracker::goodbye(const OdDbObject* object)
{
    object->removeReactor(this);
    m_highlightedId.setNull();
}

void CWzHighlightTracker::SetHighlightedObject(const OdDbObjectId& id)
{
    // Without this test, setting the same id again would take the reactor off and put it back for
    // nothing.
    if (id == m_highlightedId)
        return;
    // Opened even if erased, because erased() leads here: a plain open would yield null and leave
    // the reactor on the object, to be added a second time after an undo. The null id opens
    // nothing.
    if (const OdDbObjectPtr previous = m_highlightedId.openObject(OdDb::kForRead, true))
        previous->removeReactor(this);
    m_highlightedId = id;
    if (const OdDbObjectPtr object = id.openObject())
        object->addReactor(this);
}

// Answers from the tracker's state and the preview set, without a hit test. DrawDDTracker may
// still draw nothing in a given view, for instance when the pointer is elsewhere.
bool CWzHighlightTracker::HasPreviewToDraw() const
{
    if (m_highlightedId.isValid())
        return true;
    const CWzInputPointManager* manager = m_document->GetWzInputPointManager();
    const CWzSelectionSet* preview = manager ? manager->GetSelectionSet(kPreviewEntities) : nullptr;
    return preview && preview->ss_impl()->GetTotal() != 0;
}

// What may be highlighted

bool CWzHighlightTracker::IsPreviewEnabled(const CWzHitTestInfo& hit)
{
    const auto preview = WzSettings().selectionPreview;
    // Within a command both the option and a running selection are needed. A command that waits
    // for a point shows no rollover, even if both options are set.
    return hit.IsInsideCommand() ? preview.Has(SelectionPreview::WhileSelecting) && hit.IsInsideSelect()
                                 : preview.Has(SelectionPreview::WhileIdle);
}

bool CWzHighlightTracker::PassesPreviewFilter(const OdDbEntity& entity)
{
    using enum PreviewFilter;
    const auto filter = WzSettings().previewFilter;
    // Each option is tested before the entity, so layers, blocks and reactors are looked up only
    // for filters that are on. One match is enough to exclude.
    const bool isExcluded = (filter.Has(LockedLayers) && IsOnLockedLayer(entity)) ||
                            (filter.Has(Xrefs) && IsXref(entity)) ||
                            (filter.Has(Tables) && entity.isKindOf(OdDbTable::desc())) ||
                            (filter.Has(MText) && entity.isKindOf(OdDbMText::desc())) ||
                            (filter.Has(Hatches) && entity.isKindOf(OdDbHatch::desc())) ||
                            (filter.Has(Groups) && !GroupsOf(entity).empty());
    return !isExcluded;
}

bool CWzHighlightTracker::IsInHighlightedSet(const OdDbObjectId& id) const
{
    const CWzSelectionSet* main = m_document->GetMainSelectionSet();
    // The main set counts whether or not its highlighting is enabled; other sets count only while
    // theirs is.
    return (main && main->IsMember(id)) || std::ranges::any_of(m_selectionSets, [&](const CWzSelectionSet* set) {
               return set->IsHighlightEnabled() && set->IsMember(id);
           });
}

// Leaves out what is lit already, by the view or by a selection set, because a rollover on it
// would show nothing new. An id that does not open as an entity is refused.
bool CWzHighlightTracker::IsHighlightable(const OdDbObjectId& id, const CWzTrackerContext& context) const
{
    const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    return entity && !IsDrawnHighlighted(*entity, context) && !IsInHighlightedSet(id) && PassesPreviewFilter(*entity);
}

// In the active view this is the pick box set itself, in another view what the pick found through
// that view's viewport. Both are handed out only when a single operation made them, so callers can
// rely on selection data 0.
const CWzSelectionSetImpl* CWzHighlightTracker::FindPreviewSelection(CWzTrackerContext& context,
                                                                     const CWzHitTestInfo& hit,
                                                                     bool* isFromPaperSpace) const
{
    if (!IsPreviewEnabled(hit) || !hit.IsMouseOverActiveViewport() ||
        !IsInWindowInUse(*context.GetWzView(), *m_document))
        return nullptr;
    const CWzSelectionSetImpl& set = *context.GetWzInputPointManager()->GetSelectionSet(kEntitiesInPickBox)->ss_impl();
    const CWzView& view = *context.GetWzView();
    // Written only once the tests above have passed, so the caller has to initialise its flag.
    if (isFromPaperSpace)
        *isFromPaperSpace = !view.IsActive();
    if (view.IsActive())
        return set.GetSelectionDataSize() == 1 ? &set : nullptr;
    return SettingsFor(m_document, hit).inactiveViewports ? FindThroughViewport(set, view.viewportObjectId()) : nullptr;
}

// Update needs the pick wherever it was made, while drawing asks for one view at a time. So when
// the view's own set has nothing, the null id accepts a result from any viewport.
const CWzSelectionData* CWzHighlightTracker::FindPick(CWzTrackerContext& context, const CWzHitTestInfo& hit) const
{
    const CWzSelectionSetImpl* set = FindPreviewSelection(context, hit);
    // Events come with the active view only, so it has to answer for the other viewports too.
    if ((!set || set->IsEmpty()) && SettingsFor(m_document, hit).inactiveViewports && IsPreviewEnabled(hit) &&
        hit.IsMouseOverActiveViewport())
        set =
            FindThroughViewport(*context.GetWzInputPointManager()->GetSelectionSet(kEntitiesInPickBox)->ss_impl(), {});
    // Index 0 is the whole result, since both searches return only sets with exactly one
    // operation.
    return set ? set->GetSelectionData(0) : nullptr;
}

bool CWzHighlightTracker::ShowBadges(const OdDbObjectId& id)
{
    const OdDbEntityPtr entity = id.openObject();
    const bool isLocked = entity && IsOnLockedLayer(*entity);
    // The padlock is only raised here; Update lowers both badges before it starts. CollectEligible
    // and Update may both call this in one pass.
    m_showsPadlock |= isLocked;
    if (!CWzObjectAnnotationContext::IsAnnotative(id))
        return isLocked;
    const auto scales = CWzObjectAnnotationContext(id).GetScales(CWzObjectAnnotationContext::kObjectScales);
    // An annotative object that lists one scale or none gets the first image, from two scales on
    // the second.
    m_annotationBadge = scales.size() > 1 ? AnnotationBadge::SeveralScales : AnnotationBadge::OneScale;
    return true;
}

/// When the topmost entity is not eligible and gets a badge, it hides those below.
CWzHighlightTracker::Entities CWzHighlightTracker::CollectEligible(const CWzSelectionData& pick,
                                                                   const CWzTrackerContext& context)
{
    constexpr auto kNotUnderCursor = CWzEntityData::kGroupMember | CWzEntityData::kHatchBoundary;
    Entities entities;
    for (const auto members = pick.CreateIterator(); !members->Done(); members->Next())
    {
        // Group members and hatch boundaries came along with the entity that was hit and need not
        // lie under the cursor themselves, so they must not compete for the topmost place.
        if ((members->Get()->GetFlags() & kNotUnderCursor) == 0 && members->Get()->GetId().isValid())
            entities.push_back(members->Get());
    }
    // Descending, and stable so that equals keep the order of the pick: draw orders 3, 7, 7 become
    // 7, 7, 3 with the two sevens as they were.
    std::ranges::stable_sort(entities, std::greater(), &CWzEntityData::GetDrawOrder);

    const CWzSelectionSet* active = m_document->GetActiveSelectionSet();
    const auto isBlocked = [&](const CWzEntityData* entity) {
        const OdDbObjectId& id = entity->GetId();
        // An entity that is selected already stays in the list although it cannot be highlighted.
        // It keeps its place on top, and Update then stops at it instead of lighting what it
        // covers.
        return (active && !active->ss_impl()->ApplyFilters(id, &pick)) ||
               !(IsHighlightable(id, context) || IsInHighlightedSet(id));
    };
    if (!entities.empty() && isBlocked(entities.front()) && ShowBadges(entities.front()->GetId()))
        return {};
    // A blocked topmost entity that earned no badge goes with the other blocked ones, and the next
    // below becomes the front.
    std::erase_if(entities, isBlocked);
    return entities;
}

// Following the cursor and the keys

void CWzHighlightTracker::Update(CWzTrackerContext* context, CWzHitTestInfo* hit)
{
    // Badges have to be earned anew in each pass, so any early return below leaves them off.
    m_showsPadlock = false;
    m_annotationBadge = AnnotationBadge::None;
    // Nothing is lit where the pointer is not, such as after it has left the window.
    if (hit->IsMouseMoved() || hit->IsMouseWheel() || !hit->IsMouseOverActiveViewport())
    {
        // Movement starts over from the topmost entity. A key press does not come this way, which
        // is what lets Space step on from the current highlight.
        SetHighlightedObject({});
        m_highlightedPath = {};
        if (hit->IsLeftMouseButtonPressed())
            return;
    }

    const CWzSelectionData* pick = FindPick(*context, *hit);
    if (!pick || pick->GetEntityCount() == 0)
        return;
    const Entities entities = CollectEligible(*pick, *context);
    if (entities.empty())
    {
        SetHighlightedObject({});
        return;
    }
    if (m_highlightedId.isNull())
    {
        // Only a fresh highlight is stopped by a selected entity on top; one that the user has
        // stepped to stays.
        if (IsInHighlightedSet(entities.front()->GetId()))
            return;
        SetHighlightedObject(entities.front()->GetId());
    }

    // Keys go first because they can move the highlight, and the badges belong to the entity that
    // ends up lit.
    FollowKeys(entities, *context, *hit);
    ShowBadges(m_highlightedId);
}

void CWzHighlightTracker::FollowKeys(const Entities& entities, const CWzTrackerContext& context,
                                     const CWzHitTestInfo& hit)
{
    // Releasing Ctrl drops the path, and the highlight covers the whole entity again.
    if (!hit.IsCtrlPressed())
    {
        m_highlightedPath = {};
        if (hit.IsShiftPressed() && hit.IsSpacePressed())
            StepToNextEntity(entities, context);
        return;
    }

    const OdDb::SubentType kind = SettingsFor(m_document, hit).subentityKind;
    // The first pass with Ctrl takes a subentity of the topmost entity, even if the user had
    // stepped to another. Space steps only when a path was there before, so Ctrl and Space
    // arriving together do not skip the first subentity. If the topmost entity has no subentity of
    // the kind, nothing stays lit.
    if (m_highlightedPath.objectIds().isEmpty() && !HighlightFirstSubentity(*entities.front(), kind, context))
        SetHighlightedObject({});
    else if (hit.IsSpacePressed())
        StepToNextSubentity(entities, kind, context);
}

void CWzHighlightTracker::StepToNextEntity(const Entities& entities, const CWzTrackerContext& context)
{
    const std::size_t index = IndexOf(entities, m_highlightedId);
    // The highlighted entity may have dropped out of the eligible ones; stepping then restarts at
    // the topmost.
    if (index == entities.size())
    {
        SetHighlightedObject(entities.front()->GetId());
        return;
    }
    // The circle ends at the current entity, so when no other can be highlighted the highlight
    // stays where it is.
    OfferFollowing(entities, index, [&](const CWzEntityData& entity) {
        const bool isHighlightable = IsHighlightable(entity.GetId(), context);
        if (isHighlightable)
            SetHighlightedObject(entity.GetId());
        return isHighlightable;
    });
}

// Leaves the iterator on the match, so a caller who wants the following one has to advance it
// first. Without a match the path is left untouched.
bool CWzHighlightTracker::PickSubentity(CWzEntityData::Iterator& paths, OdDb::SubentType kind, OdDbFullSubentPath& path)
{
    for (; !paths.Done(); paths.Next())
    {
        const OdDb::SubentType type = paths.Get()->subentId().type();
        const bool isOfKind = kind == OdDb::kNullSubentType
                                  ? type >= OdDb::kFaceSubentType && type <= OdDb::kVertexSubentType
                                  : type == kind;
        // A path without objects is passed over: callers take its first id, and an empty
        // m_highlightedPath means that the entity is highlighted as a whole.
        if (isOfKind && !paths.Get()->objectIds().isEmpty())
        {
            path = *paths.Get();
            return true;
        }
    }
    return false;
}

bool CWzHighlightTracker::HighlightFirstSubentity(const CWzEntityData& entity, OdDb::SubentType kind,
                                                  const CWzTrackerContext& context)
{
    if (!IsHighlightable(entity.GetId(), context) || !PickSubentity(*entity.CreateIterator(), kind, m_highlightedPath))
        return false;
    // The first id of a path is the outermost object. That is the one listed among the entities
    // under the cursor, so IndexOf can find it at the next step.
    SetHighlightedObject(m_highlightedPath.objectIds().first());
    return true;
}

void CWzHighlightTracker::StepToNextSubentity(const Entities& entities, OdDb::SubentType kind,
                                              const CWzTrackerContext& context)
{
    const std::size_t index = IndexOf(entities, m_highlightedId);
    if (index == entities.size())
    {
        SetHighlightedObject({});
        return;
    }
    const auto paths = entities[index]->CreateIterator();
    // PickSubentity tests the position it is given first and would return the current path again
    // without this advance.
    if (paths->Seek(m_highlightedPath))
        paths->Next();
    // After the last subentity the other entities are offered, and the current one last. With a
    // single entity of three edges, the step after the third leads back to the first.
    if (!PickSubentity(*paths, kind, m_highlightedPath))
        OfferFollowing(entities, index,
                       [&](const CWzEntityData& entity) { return HighlightFirstSubentity(entity, kind, context); });
}

// Drawing

void CWzHighlightTracker::DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    // Comes before the tests below, as the preview set is drawn even when there is no rollover or
    // no hit.
    DrawPreviewSet(*context);
    if (m_highlightedId.isNull() || !hit)
        return;

    // Set when the view is not the active one. Then only the entity itself is lit, without its
    // companions.
    bool isFromPaperSpace = false;
    const CWzSelectionSetImpl* underCursor = FindPreviewSelection(*context, *hit, &isFromPaperSpace);
    // The highlight must be among what the pick found for this very view; a view that does not
    // have it draws nothing.
    const CWzEntityData* data = underCursor ? underCursor->GetEntityData(m_highlightedId) : nullptr;
    const OdDbEntityPtr entity = data ? m_highlightedId.openObject() : nullptr;
    if (!entity)
        return;

    // A part is worth drawing even on an entity that is lit already, since it tells which part is
    // meant. The whole entity would add nothing there.
    const bool wantsSubentity = !m_highlightedPath.objectIds().isEmpty() || SettingsFor(m_document, *hit).subentities;
    if (!wantsSubentity && (IsDrawnHighlighted(*entity, *context) || IsInHighlightedSet(m_highlightedId)))
        return;
    // Parts take precedence. When there are none, the handler is offered a path with just the
    // entity, and the tracker draws only if it declines.
    if (DrawPart(*context, *hit, *entity, *data) || CallHighlightHandler(*hit, OdDbFullSubentPath(m_highlightedId)))
        return;

    // Drawn again with every move, a thin entity is left to show through what covers it rather than have the whole
    // space looked through each time.
    if (CWzHighlightsInDrawOrder::Applies(*context->GetWzView()) && CWzHighlightsInDrawOrder::HighlightsAnArea(*entity))
        return DrawInDrawOrder(*context, *entity, isFromPaperSpace ? nullptr : underCursor);
    context->DrawDrawable(entity, false, kDecoration);
    if (!isFromPaperSpace)
        DrawCompanions(*context, *entity, *underCursor);
}

void CWzHighlightTracker::DrawInDrawOrder(CWzTrackerContext& context, const OdDbEntity& entity,
                                          const CWzSelectionSetImpl* underCursor) const
{
    std::set<OdDbObjectId> lit{entity.objectId()};
    if (underCursor)
    {
        for (const OdDbObjectPtr& companion : CompanionsToLight(entity, *underCursor, context))
            lit.insert(companion->objectId());
    }
    // Both ways of drawing below get the same two callbacks, so they light the same entities and
    // differ only in how many others they look at.
    const auto isLit = [&](const OdDbObjectId& id) { return lit.contains(id); };
    const auto highlight = [&](const OdDbEntity& litEntity, std::size_t) {
        context.DrawDrawable(&litEntity, false, kDecoration);
    };
    // Only what lies near the pointer can cover the highlight, which is drawn again with every move.
    if (const auto nearby = FindNearbyInDrawOrder(*context.GetWzView(), entity.ownerId(), lit))
        return CWzHighlightsInDrawOrder::DrawAmong(context, *nearby, isLit, highlight);
    CWzHighlightsInDrawOrder::Draw(context, entity.ownerId(), isLit, highlight);
}

void CWzHighlightTracker::DrawPreviewSet(CWzTrackerContext& context) const
{
    CWzSelectionSet* preview = context.GetWzInputPointManager()->GetSelectionSet(kPreviewEntities);
    if (!preview || preview->GetLength() == 0)
        return;
    // Walks a copy of the ids, because Remove changes the set. What another set highlights already
    // is taken out of the preview, which therefore changes although this method is const.
    for (const OdDbObjectId& id : OdDbObjectIdArray(preview->ss_impl()->GetIdArray()))
    {
        if (IsInHighlightedSet(id))
            preview->Remove(id);
    }
    CWzSelectionSetHighlightTracker::DrawSelectionSet(preview, &context, kDecoration, false);
}

bool CWzHighlightTracker::CallHighlightHandler(const CWzHitTestInfo& hit, const OdDbFullSubentPath& path) const
{
    const auto& handlers = SettingsFor(m_document, hit).handlers;
    // Only the first handler is asked. Without one the answer is false, and the tracker draws.
    return !handlers.empty() && handlers.front()(path);
}

// Tries three cases in turn: the subentity chosen by keys, the nested object in a block reference,
// and the subentities that the settings ask for. The first two answer true even if the handler did
// the drawing, as the whole entity is not wanted then.
bool CWzHighlightTracker::DrawPart(CWzTrackerContext& context, const CWzHitTestInfo& hit, const OdDbEntity& entity,
                                   const CWzEntityData& data) const
{
    // Answers whether it fell to the tracker to draw the path.
    const auto draw = [&](const OdDbFullSubentPath& path) {
        if (CallHighlightHandler(hit, path))
            return false;
        context.DrawDrawable(path, false, kDecoration);
        return true;
    };
    if (!m_highlightedPath.objectIds().isEmpty())
    {
        draw(m_highlightedPath);
        return true;
    }

    const CWzHighlightSettings& settings = SettingsFor(m_document, hit);
    const auto paths = data.CreateIterator();
    // More than one id in the path means that the pick reached into the reference, as with a
    // reference followed by a line in its block.
    if (settings.nested && entity.isKindOf(OdDbBlockReference::desc()) && !paths->Done() &&
        paths->Get()->objectIds().size() > 1)
    {
        draw(*paths->Get());
        return true;
    }

    bool wasOffered = false;
    // Goes on while the handler takes the paths and stops after the first that the tracker draws
    // itself. If the handler takes two and declines the third, the third is drawn and a fourth is
    // not offered. With no path of the wanted kind the result is false, and the entity is drawn
    // whole.
    for (; settings.subentities && !paths->Done(); paths->Next())
    {
        if (settings.subentityKind != OdDb::kNullSubentType &&
            paths->Get()->subentId().type() != settings.subentityKind)
            continue;
        wasOffered = true;
        if (draw(*paths->Get()))
            break;
    }
    return wasOffered;
}

void CWzHighlightTracker::DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    if ((!m_showsPadlock && m_annotationBadge == AnnotationBadge::None) || !wzIsUnderCursor(context, hit))
        return;
    const OdGsDCPoint cursor = hit->GetMousePosition();
    if (cursor.x < 0 || cursor.x > context->GetWidth() || cursor.y < 0 || cursor.y > context->GetHeight())
        return;

    // With a pick box of 3 and the cursor at (200, 150), the first badge goes to (182, 122). If
    // that is the padlock, the annotation badge goes to (162, 122); alone, it takes the first
    // place itself.
    QPoint position = QPoint(cursor.x - WzSettings().pickBox, cursor.y - WzSettings().pickBox) + kBadgeOffset;
    if (m_showsPadlock)
    {
        context->GetPainter()->drawImage(position, m_padlockImage);
        position.rx() -= kBadgeSpacing;
    }
    // None is -1 and would become a huge index, so it has to be ruled out before the conversion.
    if (m_annotationBadge != AnnotationBadge::None)
        context->GetPainter()->drawImage(position, m_annotationImages[std::size_t(m_annotationBadge)]);
}
