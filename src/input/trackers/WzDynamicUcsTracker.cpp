/*
 * Drives the UCS from three sides: input requests, cursor updates and command ends. A request that
 * allows it saves the current UCS on the database's named stack and sets m_isPushed, without which
 * no face is followed. Each update then either lays a face's plane into the view or puts the saved
 * UCS back without popping it. A point accepted on a solid sets the manager's override flag, which
 * stops further tracking until the end of the command pops the stack and clears the flag.
 */
#include "input/trackers/WzDynamicUcsTracker.h"

#include "commands/WzCCSInfo.h"
#include "input/trackers/WzTrackerAccess.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSolids.h"
#include "kernel/WzUserIO.h"
#include "kernel/WzUtils.h"
#include "sdk/gs/OdAbstractViewPE.h"

namespace
{
constexpr const char* kStackName = "TRACK_UCS";
/// The command that sets the UCS; what it ends with is meant to stay.
constexpr const char* kUcsCommand = "_CCS";
// With a pick box 0.5 long in the world, the first search for a face uses a tolerance of 0.0005.
constexpr double kToleranceShareOfPickBox = 0.001;
constexpr double kFallbackTolerance = 0.0001;
constexpr int kNoFaceFound = -1;

bool AllowsDynamicUcs(const CWzUserIO* io)
{
    return io && (io->GetInputFlags() & CWzUserIO::kAllowDynamicUcs) != 0;
}

/// The active tile of model space, if it turns to the plan of each new UCS; else null.
OdDbViewportTableRecordPtr FollowingViewport(const CWzDatabase& database)
{
    const auto viewport = OdDbViewportTableRecord::cast(database.GetActiveViewportId().openObject());
    return viewport && viewport->ucsFollowMode() ? viewport : nullptr;
}

/// Keeps a viewport from turning while its UCS is put back.
class FollowModeSuspension
{
public:
    explicit FollowModeSuspension(OdDbViewportTableRecordPtr viewport) : m_viewport(std::move(viewport)) { Set(false); }
    // Switching the mode on restores the earlier state, because FollowingViewport returns only
    // viewports that have it on. For null both calls do nothing.
    ~FollowModeSuspension() { Set(true); }
    FollowModeSuspension(const FollowModeSuspension&) = delete;
    FollowModeSuspension& operator=(const FollowModeSuspension&) = delete;

private:
    void Set(bool on)
    {
        if (!m_viewport)
            return;
        m_viewport->upgradeOpen();
        m_viewport->setUcsFollowMode(on);
        m_viewport->downgradeOpen();
    }

    OdDbViewportTableRecordPtr m_viewport;
};

/// Does nothing while the UCS is in force already, as it is for most moves of the cursor.
void Restore(const CWzDocument& document, const CWzCCSInfo& saved)
{
    CWzDatabase& database = *document.GetWzDatabase();
    CWzCCSInfo current;
    current.Init(database);
    if (current == saved)
        return;

    if (database.GetActiveViewportSettings().isUcsSavedWithViewport())
    {
        // Must be a named object: a temporary would end the suspension before Apply runs, and the
        // viewport would turn.
        const FollowModeSuspension suspension(FollowingViewport(database));
        saved.Apply(database.GetActiveViewportId());
    }
    else
        saved.Apply(database);
    // The working plane depends on the UCS, so the manager has to work it out again.
    if (CWzInputPointManagerImpl* manager = wzManagerOf(document))
        manager->InvalidateWorkingPlane();
}

void TurnToPlan(CWzView& view, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
    const OdAbstractViewPEPtr protocol = &view;
    view.StartTransaction();
    // Looks along the normal of the UCS: X (1,0,0) and Y (0,1,0) give the direction (0,0,1), a
    // view from above. Target, field size and projection stay as they were.
    protocol->setView(&view, protocol->target(&view), xAxis.crossProduct(yAxis), yAxis, protocol->fieldWidth(&view),
                      protocol->fieldHeight(&view), protocol->isPerspective(&view));
    view.EndTransaction();
    protocol->zoomExtents(&view);
}
} // namespace

void CWzDynamicUcsTracker::Init(CWzDocument* document, CWzInputPointManager* manager)
{
    m_document = document;
    odedEditor()->addReactor(this);
    if (CWzInputPointManager* requests = manager ? manager : document->GetWzInputPointManager())
        requests->AddInputContextReactor(this);
}

void CWzDynamicUcsTracker::UnInit()
{
    odedEditor()->removeReactor(this);
    if (CWzInputPointManager* manager = GetWzInputPointManager())
        manager->RemoveInputContextReactor(this);
    m_heldViewport = nullptr;
    m_document = nullptr;
}

CWzDatabase* CWzDynamicUcsTracker::Database() const
{
    return m_document ? m_document->GetWzDatabase() : nullptr;
}

bool CWzDynamicUcsTracker::IsOverridden() const
{
    const CWzInputPointManagerImpl* manager = wzManagerOf(*m_document);
    return manager && manager->isTrackUcsOverride();
}

bool CWzDynamicUcsTracker::isDynamicUcsEnabled()
{
    return CWzUtils::isDynamicUcsEnabled() && WzSettings().dynamicUcs;
}

double CWzDynamicUcsTracker::getPickBoxWcsTol() const
{
    const CWzView& view = *m_document->GetActiveWzView();
    // A vector, not a point, goes through the matrices, so the view's position drops out and the
    // length remains. A pick box of 10 where one screen unit is 0.05 in the world gives 0.5.
    const OdGeVector3d inEye = view.getEyeToScreenMatrix().inverse() * OdGeVector3d(WzSettings().pickBox, 0, 0);
    return (view.getEyeToWorldTransform() * inEye).length();
}

bool CWzDynamicUcsTracker::getPlane(const OdDb3dSolid* solid, const OdDbSubentId& face, OdGePlane& plane)
{
    // Set first, so the caller has a defined plane when the face cannot be had as a region.
    plane = OdGePlane::kXYPlane;
    const OdDbRegionPtr region =
        solid ? OdDbRegion::cast(solid->subentPtr(OdDbFullSubentPath(solid->objectId(), face))) : nullptr;
    return region && region->getPlane(plane) == eOk;
}

// The saved UCS

void CWzDynamicUcsTracker::setActive(bool active)
{
    // Switching off drops the flag alone; the saved UCS stays on the stack until popTrackUcs.
    m_isPushed = active;
    if (active)
        pushTrackUcs(m_document);
}

void CWzDynamicUcsTracker::pushTrackUcs(CWzDocument* document)
{
    CWzDatabase* database = document ? document->GetWzDatabase() : nullptr;
    // A second request may start while a face's UCS is in force. Pushing again would save that one
    // as if it were the user's, so a filled stack is left alone.
    if (!database || !database->GetCoordinateSystemStack(kStackName).empty())
        return;
    CWzCCSInfo current;
    current.Init(*database);
    database->GetCoordinateSystemStack(kStackName).push(current);
}

void CWzDynamicUcsTracker::SetUCSOverride()
{
    CWzDatabase* database = Database();
    if (database && !database->GetCoordinateSystemStack(kStackName).empty())
        Restore(*m_document, CWzCCSInfo(database->GetCoordinateSystemStack(kStackName).top()));
}

void CWzDynamicUcsTracker::popTrackUcs(CWzDocument* document, bool apply, bool pop)
{
    CWzDatabase* database = document ? document->GetWzDatabase() : nullptr;
    if (!database)
        return;
    CWzInputPointManagerImpl* manager = wzManagerOf(*document);
    if (auto& stack = database->GetCoordinateSystemStack(kStackName); !stack.empty())
    {
        // Copied before the pop below removes the entry it comes from.
        const CWzCCSInfo saved(stack.top());
        if (pop)
        {
            stack.pop();
            // Without a path OpenFace finds nothing, so the highlight ends with the tracking.
            m_face.facePath = {};
        }
        if (apply)
            Restore(*document, saved);
        // Turning to a face's plan had changed the view of a following viewport, so it is zoomed
        // again once the UCS is back. The override flag tells that a point was kept, and must be
        // read before it is cleared below.
        if (const auto viewport = FollowingViewport(*database);
            viewport && apply && manager && manager->isTrackUcsOverride())
        {
            viewport->upgradeOpen();
            viewport->zoomExtents();
        }
    }
    // Cleared even when the stack was empty; while the flag is set, MayTrack refuses all tracking.
    if (manager)
        manager->setTrackUcsOverride(false);
    m_isPushed = false;
}

// Following the cursor

bool CWzDynamicUcsTracker::MayTrack(const CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    // Database() comes first because IsOverridden dereferences the document, which is null before
    // Init and after UnInit.
    return Database() && isDynamicUcsEnabled() && wzIsUnderCursor(context, hit) && !IsOverridden();
}

void CWzDynamicUcsTracker::Update(CWzTrackerContext* context, CWzHitTestInfo* hit)
{
    if (!MayTrack(context, hit) || hit->IsCtrlPressed() || !hit->IsInsideCommand())
        return;
    if (hit->IsMouseMoved() || hit->IsMouseWheel())
    {
        // Forgetting the solid makes ChooseActiveSolid pick afresh for the new position; while the
        // mouse rests, the earlier choice stands.
        m_activeSolid.setNull();
        if (hit->IsLeftMouseButtonPressed())
            return;
    }

    const CWzInputPointManager& manager = *context->GetWzInputPointManager();
    const CWzSelectionSetImpl& underCursor = *manager.GetSelectionSet(kEntitiesInPickBox)->ss_impl();
    const CWzSelectionData* pick = underCursor.GetSelectionDataSize() == 1 ? underCursor.GetSelectionData(0) : nullptr;
    // Nothing under the cursor may just mean that the search was broken off, so the UCS is left
    // alone rather than put back.
    if (!pick && manager.OperationAborted())
        return;

    const bool isOverEntities = pick && pick->GetEntityCount() != 0 && m_isEnabled;
    // Escape over entities in a following viewport ends tracking for this request. Later updates
    // then take the last branch and restore the UCS, until BeginGetCorner enables tracking again.
    if (isOverEntities && hit->IsCancelPressed() && FollowingViewport(*Database()))
        m_isEnabled = false;
    else if (isOverEntities && ChooseActiveSolid(*pick))
        FollowFace(*context, underCursor);
    else
    {
        m_activeSolid.setNull();
        SetUCSOverride();
    }
}

bool CWzDynamicUcsTracker::ChooseActiveSolid(const CWzSelectionData& pick)
{
    for (const auto entities = pick.CreateIterator(); m_activeSolid.isNull() && !entities->Done(); entities->Next())
    {
        if (OdDb3dSolid::cast(entities->Get()->GetId().openObject()))
            m_activeSolid = entities->Get()->GetId();
    }
    // Opened again, since an id kept from an earlier update or given to SetActiveObject need not
    // name a solid now.
    return !OdDb3dSolid::cast(m_activeSolid.openObject()).isNull();
}

void CWzDynamicUcsTracker::FollowFace(CWzTrackerContext& context, const CWzSelectionSetImpl& underCursor)
{
    // With no UCS saved for the request, a face's must not replace the current one.
    if (!m_isPushed)
        return;
    std::vector<OdDb3dSolidPtr> solids;
    for (const OdDbObjectId& id : underCursor.GetIdArray())
    {
        if (const OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject()))
            solids.push_back(solid);
    }

    CWzInputPointManagerImpl& manager = wzManagerOf(context);
    CWzView* view = context.GetWzView();
    OdDbFullSubentPath face;
    const auto findFace = [&](double tolerance) {
        OdGePoint3d hitPoint;
        return WzSolids::findClosestSolidFlatFace(solids, manager.GetRubberLinePoint(), -view->viewDir(), tolerance,
                                                  face, hitPoint);
    };
    int index = findFace(getPickBoxWcsTol() * kToleranceShareOfPickBox);
    // A second try with a fixed tolerance, for when the one from the pick box finds no face. Other
    // negative results end the search below.
    if (index == kNoFaceFound)
        index = findFace(kFallbackTolerance);
    if (index < 0)
        return;

    // The index counts solids, not picked ids: for a line and two solids, index 1 is the third id.
    const OdDb3dSolidPtr& solid = solids[std::size_t(index)];
    // The solid with the closest face replaces the one ChooseActiveSolid took, which was merely
    // the first in the pick.
    m_activeSolid = solid->objectId();
    m_face.facePath = face;
    if (!getPlane(solid, face.subentId(), m_face.plane))
        return;

    CWzUcsData ucs{.isSet = true};
    m_face.plane.getCoordSystem(ucs.origin, ucs.xAxis, ucs.yAxis);
    OdAbstractViewPEPtr(view)->setUcs(view, ucs.origin, ucs.xAxis, ucs.yAxis);
    // The view's UCS alone is not enough: the manager needs the same axes and a fresh working
    // plane for points to fall on the face.
    manager.setTemporaryUCSData(ucs);
    manager.InvalidateWorkingPlane();
}

OdDbEntityPtr CWzDynamicUcsTracker::OpenFace() const
{
    const OdDb3dSolidPtr solid = OdDb3dSolid::cast(m_activeSolid.openObject());
    // The active solid can change without the stored path, so a path that belongs to another solid
    // is refused.
    return solid && m_face.facePath.objectIds().contains(m_activeSolid) ? solid->subentPtr(m_face.facePath) : nullptr;
}

void CWzDynamicUcsTracker::DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const
{
    const OdDbEntityPtr face = m_isPushed && MayTrack(context, hit) ? OpenFace() : nullptr;
    if (!face)
        return;
    OdRxObjectPtrArray edges;
    // The face is drawn as its edges, each an entity from the explosion.
    face->explode(edges);
    for (const OdRxObjectPtr& edge : edges)
    {
        if (const OdDbEntityPtr entity = OdDbEntity::cast(edge))
            context->DrawDrawable(entity, false, CWzViewDrawInfo::kNegativeHighlight);
    }
}

// Requests and commands

bool CWzDynamicUcsTracker::MayFollowUcs(const CWzUserIO* io) const
{
    return AllowsDynamicUcs(io) && !m_document->State().command.BlocksInput();
}

void CWzDynamicUcsTracker::BeginGetPoint(CWzUserIO* io)
{
    if (!Database())
        return;
    // Taken once per command: later requests find it set, and EndTracking releases it.
    if (MayFollowUcs(io) && !m_heldViewport)
        m_heldViewport = FollowingViewport(*Database());
    BeginGetCorner(io);
}

void CWzDynamicUcsTracker::BeginGetCorner(CWzUserIO* io)
{
    // Undoes an Escape from the request before.
    if (io)
        m_isEnabled = true;
    if (AllowsDynamicUcs(io))
        setActive(true);
}

void CWzDynamicUcsTracker::EndGetPoint(int result, CWzUserIO* io, const OdGePoint3d& point)
{
    CWzView* view = KeepFaceUcs(result) ? m_document->GetActiveWzView() : nullptr;
    if (!view)
    {
        // No point was accepted on a solid, so following stops here. The saved UCS stays on the
        // stack for the next request or the end of the command.
        m_isPushed = false;
        return;
    }

    const OdAbstractViewPEPtr protocol = view;
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    protocol->getUcs(view, origin, xAxis, yAxis);
    // Moves the origin to the accepted point and keeps the axes: on a face with origin (0,0,5),
    // picking (3,2,5) makes that the origin.
    protocol->setUcs(view, point, xAxis, yAxis);
    // The working plane now comes from these data, so they must not be those of an earlier face.
    wzManagerOf(*m_document)->setTemporaryUCSData({point, xAxis, yAxis, true});
    if (MayFollowUcs(io) && FollowingViewport(*Database()))
        TurnToPlan(*view, xAxis, yAxis);
}

void CWzDynamicUcsTracker::EndGetCorner(int result, CWzUserIO*, const OdGePoint3d&)
{
    // A corner fixes the face's UCS but, unlike a point, does not move its origin.
    KeepFaceUcs(result);
}

bool CWzDynamicUcsTracker::KeepFaceUcs(int result)
{
    // The manager is checked here because EndGetPoint uses it unchecked after a true result.
    if (result != kWzNormal || !m_isPushed || m_activeSolid.isNull() || !Database() || !wzManagerOf(*m_document))
        return false;
    wzManagerOf(*m_document)->setTrackUcsOverride(true);
    return true;
}

void CWzDynamicUcsTracker::EndTracking(const OdEdCommand* command, bool restoreUcs)
{
    // A transparent command runs inside the one that is being tracked for.
    if (!command || !m_document || (command->flags() & OdEdCommand::kTransparent) != 0)
        return;
    m_activeSolid.setNull();
    m_heldViewport = nullptr;
    popTrackUcs(m_document, restoreUcs, true);
}

void CWzDynamicUcsTracker::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
    // After the UCS command the saved UCS is popped without being applied, so the new one stays.
    // Other commands get the earlier UCS back.
    EndTracking(command, command && command->globalName() != kUcsCommand);
}

void CWzDynamicUcsTracker::commandCancelled(OdEdCommand* command, OdEdCommandContext*)
{
    // A cancelled UCS command has set nothing to keep, so here the restore is unconditional.
    EndTracking(command, true);
}

void CWzDynamicUcsTracker::sysVarChanged(OdDbDatabase*, const OdString& name)
{
    if (name == "UCSDETECT")
        SetUCSOverride();
}
