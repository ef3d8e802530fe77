// The manager's life, its registry of trackers, and their calls and drawing passes.

#include "input/manager/WzInputPointManagerImpl.h"

#include "commands/WzHighlightSettings.h"
#include "commands/WzRenderBaseGate.h"
#include "commands/trackers/WzCursor.h"
#include "commands/trackers/WzDynamicInputTracker.h"
#include "commands/trackers/WzGrVecsTracker.h"
#include "commands/trackers/WzInertTrackers.h"
#include "commands/trackers/WzSelectionSetHighlightTracker.h"
#include "commands/trackers/WzTripodTracker.h"
#include "commands/trackers/WzViewportFrameTracker.h"
#include "devices/WzDisplayDeviceImpl.h"
#include "gsmodel/WzGsNodeImpl.h"
#include "input/context/WzTrackerGsCache.h"
#include "input/otrack/WzOtrackCalculator.h"
#include "input/trackers/WzAnnotativeSelectionTracker.h"
#include "input/trackers/WzDynamicUcsTracker.h"
#include "input/trackers/WzHighlightTracker.h"
#include "input/trackers/WzOsnapPointTracker.h"
#include "input/trackers/WzOtrackPointTracker.h"
#include "input/trackers/WzQRBDragModeTracker.h"
#include "input/trackers/WzSelectionSetTracker.h"
#include "input/trackers/WzSlideTracker.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzInputContextReactor.h"
#include "kernel/WzInputServices.h"
#include "kernel/WzResources.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzTestUtils.h"
#include "kernel/WzTrackerContext.h"
#include "os/WzTickCount.h"
#include "sdk/db/OdDbReactors.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"

#include <QScopedValueRollback>
#include <QThread>

#include <algorithm>

/// The trackers that every manager has. Trackers of one call order are called by address, so this is their order.
struct CWzInputPointManagerImpl::EmbeddedTrackers
{
    explicit EmbeddedTrackers(CWzDocument* document) : highlight(document), selectionHighlight(document) {}

    /// Those that need no more than to be registered.
    auto Plain()
    {
        // The order here is the order of registration, and DoTrackerCall sorts by callOrder first
        // and registration second. Among equal call orders gripPoints therefore runs first, and
        // moving an entry changes what is updated first and what is drawn on top. The embedded
        // trackers not listed depend on a setting or need Init, so RegisterEmbeddedTrackers adds
        // them itself.
        return std::to_array<CWzTracker*>({&gripPoints,
                                           &dynamicGripPoint,
                                           &selectionSet,
                                           &grid,
                                           &ortho,
                                           &gridSnap,
                                           &osnap,
                                           &otrack,
                                           &highlight,
                                           &hyperlink,
                                           &tripod,
                                           &viewportFrame,
                                           &blip,
                                           &polylineVertex,
                                           &selectionHighlight,
                                           &workingSetHighlight,
                                           &vectors,
                                           &slide,
                                           &dragMode,
                                           &cursor,
                                           &tableEdit,
                                           &tableSelection,
                                           &statusBar,
                                           &headsUpDisplay,
                                           &annotativeSelection,
                                           &pictureNote,
                                           &ellipticalArc});
    }
    // ViewCreated and ViewDestroyed both walk this list, so a tracker added here is attached to
    // and detached from a view without further changes.
    auto ViewReactors() { return std::to_array<CWzViewReactor*>({&osnap, &otrack, &vectors}); }
    // The editor keeps plain pointers to these, so UnregisterEmbeddedTrackers has to take them off
    // before the trackers are destroyed.
    auto EditorReactors() { return std::to_array<CWzEditorReactor*>({&selectionHighlight, &highlight}); }

    CWzGripPointSetEx gripPoints;
    CWzDynamicGripPointTracker dynamicGripPoint;
    CWzSelectionSetTracker selectionSet;
    CWzGridTracker grid;
    CWzOrthoTracker ortho;
    CWzGridSnapTracker gridSnap;
    CWzOsnapPointTracker osnap;
    CWzOtrackPointTracker otrack;
    CWzHighlightTracker highlight;
    CWzHyperlinkTracker hyperlink;
    CWzTripodTracker tripod;
    CWzViewportFrameTracker viewportFrame;
    CWzBlipTracker blip;
    CWzPolyLineVertexTracker polylineVertex;
    CWzSelectionSetHighlightTracker selectionHighlight;
    CWzWorkingSetHighlightTracker workingSetHighlight;
    CWzGrVecsTracker vectors;
    CWzSlideTracker slide;
    CWzQRBDragModeTracker dragMode;
    CWzCursor cursor;
    CWzTableEditTracker tableEdit;
    CWzTableEditorSelectionTracker tableSelection;
    CWzStatusBarTracker statusBar;
    CWzDynamicInputTracker dynamicInput;
    CWzArrowNudgeTracker arrowNudge;
    CWzDynamicUcsTracker dynamicUcs;
    CWzHeadsUpDisplayTracker headsUpDisplay;
    CWzAnnotativeSelectionTracker annotativeSelection;
    CWzPictureNoteTracker pictureNote;
    CWzEllipticalArcTracker ellipticalArc;
    CWzObjectGripTracker objectGrip;
};

/// Tells the manager of the entities that leave its document's drawing, by an erase or by undoing their creation, on
/// the manager's own thread; changes made by other threads reach nothing that the user points at.
class CWzInputPointManagerImpl::DrawingWatcher : public OdStaticRxObject<OdDbDatabaseReactor>
{
public:
    DrawingWatcher(CWzInputPointManagerImpl& manager, OdDbDatabase* database) : m_manager(manager), m_database(database)
    {
        // A document without a database is allowed; the watcher then simply hears nothing.
        if (m_database)
            m_database->addReactor(this);
    }
    ~DrawingWatcher() override
    {
        if (m_database)
            m_database->removeReactor(this);
    }

    void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override
    {
        // The flag is false when an erase is undone, and then there is nothing to forget.
        if (erased && QThread::currentThread() == m_manager.thread())
            m_manager.ForgetEntity(object->objectId());
    }
    // The database is going away, so the pointer is cleared to keep the destructor from calling
    // removeReactor on a dead object.
    void goodbye(const OdDbDatabase*) override { m_database = nullptr; }

private:
    CWzInputPointManagerImpl& m_manager;
    OdDbDatabase* m_database;
};

namespace
{
/// The status bar reports what the other trackers have worked out, so it comes after them.
constexpr int kStatusBarCallOrder = 100;

bool AreTrackersOn()
{
    // Read each time that marks are prepared, so the option takes effect with the next event or
    // drawing pass. While it is set, no tracker is marked for either.
    return !WzSettings().kernelOptions.Has(KernelOption::NoTrackerUpdates);
}

/// Copies, since a tracker may remove itself or another while it is being called.
void Collect(const CWzTrackerMap& trackers, bool CWzTrackerStatus::*mark, std::vector<CWzTrackerStatus>& list)
{
    // The member pointer selects the update or the draw mark, so both kinds of pass share this
    // loop. Entries are appended; emptying the list is left to the caller.
    for (const auto& [tracker, status] : trackers)
    {
        if (status.*mark)
            list.push_back(status);
    }
}
} // namespace

CWzInputPointManagerImpl::CWzInputPointManagerImpl(CWzDocument* document)
    : m_document(document), m_calculator(std::make_unique<CWzOtrackCalculator>(this)),
      m_embedded(std::make_unique<EmbeddedTrackers>(document))
{
    ConnectTimers();
    if (IWzConstraintUtils* constraints = GetConstraintUtils())
        m_constraintManager = constraints->CreateConstraintManager(document);
    // Has to follow the creation of the constraint manager, whose two trackers are registered
    // along with the embedded ones.
    RegisterEmbeddedTrackers();
    for (auto& set : m_workingSets)
        set.reset(GetWzRenderBaseGate()->CreateSelectionSetImpl(document, true, false));
    if (CWzTempOverrideHandler* handler = CWzTempOverrideHandler::Get())
        handler->RegisterDocument(document);
    // Comes last, so that no erase is reported to a manager whose trackers and working sets are
    // still being set up.
    m_drawingWatcher = std::make_unique<DrawingWatcher>(*this, Database());
}

CWzInputPointManagerImpl::~CWzInputPointManagerImpl()
{
    // The derived manager, which answers the current context, has gone already.
    m_drawingWatcher.reset();
    if (CWzTempOverrideHandler* handler = CWzTempOverrideHandler::Get())
        handler->UnregisterDocument(m_document);
    m_workingSets = {};
    // Runs while m_embedded still exists, since the reactors that it takes off the editor live in
    // there.
    UnregisterEmbeddedTrackers();
}

void CWzInputPointManagerImpl::FinalRelease()
{
    // Stops reports of erased entities from here on. The destructor resets the pointer again,
    // which does nothing if it is already empty, so a manager may be destroyed with or without
    // this call.
    m_drawingWatcher.reset();
    CWzHighlightSettings::DeleteInstance(m_document);
    ClearSelectionSets();
}

void CWzInputPointManagerImpl::RegisterEmbeddedTrackers()
{
    // This runs from the constructor, before the derived manager that answers Context() exists.
    // Passing true for global keeps AddTracker from asking for the context, and the qualified name
    // fixes which AddTracker is called.
    const auto add = [this](CWzTracker* tracker) { CWzInputPointManagerImpl::AddTracker(tracker, true); };
    EmbeddedTrackers& embedded = *m_embedded;
    std::ranges::for_each(embedded.Plain(), add);
    // Points at the entry in the map, not at a copy, so it shows the draw mark that
    // PrepareTrackersToDraw sets later. RemoveTracker clears it before the entry goes.
    m_cursorStatus = &m_trackers.at(&embedded.cursor);
    m_trackers.at(&embedded.statusBar).callOrder = kStatusBarCallOrder;
    for (CWzEditorReactor* reactor : embedded.EditorReactors())
        odedEditor()->addReactor(reactor);

    const CWzResources& resources = *GetWzResources();
    if (!resources.disableArrowNudge)
        add(&embedded.arrowNudge);
    if (!resources.IsProduct())
        add(&embedded.objectGrip);
    if (resources.supportsDynamicUcs)
    {
        // Registered before Init, because UnregisterEmbeddedTrackers takes registration as the
        // sign that UnInit is due.
        add(&embedded.dynamicUcs);
        embedded.dynamicUcs.Init(m_document, this);
    }
    if (CWzTestUtils::IsGUIEnabled() && !WzSettings().kernelOptions.Has(KernelOption::NoDynamicInputTracker))
    {
        add(&embedded.dynamicInput);
        embedded.dynamicInput.Init(m_document);
    }
    if (m_constraintManager)
    {
        add(m_constraintManager->GetGeometricTracker());
        add(m_constraintManager->GetDimensionalTracker());
    }
}

void CWzInputPointManagerImpl::UnregisterEmbeddedTrackers()
{
    if (m_embedded->dynamicUcs.IsRegistered())
        m_embedded->dynamicUcs.UnInit();
    for (CWzEditorReactor* reactor : m_embedded->EditorReactors())
        odedEditor()->removeReactor(reactor);
    // The map is emptied directly: RemoveTracker looks trackers up through Context(), which can no
    // longer be answered when the destructor gets here.
    m_trackers.clear();
}

CWzDatabase* CWzInputPointManagerImpl::Database() const
{
    return m_document->GetWzDatabase();
}

CWzView* CWzInputPointManagerImpl::ActiveView() const
{
    return m_document->GetActiveWzView();
}

CWzDisplayDeviceImpl* CWzInputPointManagerImpl::Device() const
{
    // The cast is unchecked and relies on the document's device being a CWzDisplayDeviceImpl. A
    // document without a device gives null, which callers have to test for.
    return static_cast<CWzDisplayDeviceImpl*>(m_document->GetWzDisplayDevice());
}

void CWzInputPointManagerImpl::InvalidateStaticTrackersPictures() const
{
    CWzDisplayDeviceImpl* current = Device();
    if (current)
        current->InvalidateStaticTrackersPicture();
    for (CWzVectorizeDevice* device : Devices())
    {
        // The document's own device may be in the list as well and has been dealt with above, so
        // it is skipped. The dynamic_cast passes over devices of other kinds.
        if (auto* display = dynamic_cast<CWzDisplayDeviceImpl*>(device); display && display != current)
            display->InvalidateStaticTrackersPicture();
    }
}

void CWzInputPointManagerImpl::ViewCreated(CWzView* view)
{
    for (CWzViewReactor* reactor : m_embedded->ViewReactors())
        view->AddViewReactor(reactor);
}

void CWzInputPointManagerImpl::ViewDestroyed(CWzView* view)
{
    for (CWzViewReactor* reactor : m_embedded->ViewReactors())
        view->RemoveViewReactor(reactor);
    // The vectors are stored by view, so they have to go with it; otherwise a new view at the same
    // address could inherit them.
    m_embedded->vectors.RemoveVectors(view);
    m_hit.ForgetView(view);
}

void CWzInputPointManagerImpl::ViewRemoved(CWzView* view)
{
    // Less than ViewDestroyed does: the view keeps its reactors and its vectors, and only the hit
    // record stops comparing against it.
    m_hit.ForgetView(view);
}

void CWzInputPointManagerImpl::AddInputContextReactor(CWzInputContextReactor* reactor)
{
    // Adding a reactor twice has no effect, so it is held once and a single removal is enough.
    if (std::ranges::count(m_inputContextReactors, reactor) != 0)
        return;
    m_inputContextReactors.push_back(reactor);
    reactor->SetWzInputPointManager(this);
}

void CWzInputPointManagerImpl::RemoveInputContextReactor(CWzInputContextReactor* reactor)
{
    std::erase(m_inputContextReactors, reactor);
}

void CWzInputPointManagerImpl::AddTracker(CWzTracker* tracker, bool global)
{
    if (!tracker)
        return;
    m_areTrackersOutOfDate = true;
    // Adding a tracker again to the same map keeps its entry, and with it the cacheMe flag, call
    // order and registration number. A global tracker goes to the manager's map and lasts across
    // requests; any other belongs to the current request's context.
    const auto [entry, isNew] = (global ? m_trackers : Context().m_trackers).try_emplace(tracker, tracker, global);
    // Numbers are given out in rising order and only to new entries, so among equal call orders
    // the tracker added later is called later.
    if (isNew)
        entry->second.registration = m_registeredTrackers++;
    tracker->SetRegistered(true);
}

void CWzInputPointManagerImpl::RemoveTracker(CWzTracker* tracker)
{
    if (!tracker)
        return;
    m_areTrackersOutOfDate = true;
    // Null and unregistered trackers are accepted and ignored. The status points into one of the
    // two maps, so everything that reads it has to come before the erase below.
    const CWzTrackerStatus* status = tracker->IsRegistered() ? GetTrackerStatus(tracker) : nullptr;
    if (!status)
        return;

    // It may be deleted next, so nothing may go on pointing at it or showing what it drew.
    if (status->cacheMe)
        InvalidateStaticTrackersPictures();
    // These may point at the very entry that is about to be erased. Clearing m_cursorStatus also
    // makes DrawTrackers stop drawing the cursor.
    for (CWzTrackerStatus** held : {&m_currentStatus, &m_cursorStatus})
        *held = *held == status ? nullptr : *held;
    for (CWzTracker** held : {&m_eagerTracker, &m_defaultTracker})
        *held = *held == tracker ? nullptr : *held;
    (status->isGlobal ? m_trackers : Context().m_trackers).erase(tracker);
    tracker->SetRegistered(false);
}

CWzTracker* CWzInputPointManagerImpl::RemoveTracker(const CWzString& name, std::vector<CWzTracker*>* trackers)
{
    // Unlike the other overload, this works on the caller's list alone: the first tracker of that
    // name is taken out and handed back, still registered if it was. Without a list or a match the
    // result is null.
    if (name.isEmpty() || !trackers)
        return nullptr;
    const auto found = std::ranges::find(*trackers, name, &CWzTracker::GetName);
    if (found == trackers->end())
        return nullptr;
    CWzTracker* tracker = *found;
    trackers->erase(found);
    return tracker;
}

void CWzInputPointManagerImpl::SetDefaultTracker(CWzTracker* tracker)
{
    if (tracker == m_defaultTracker)
        return;
    // Clears m_defaultTracker as well if the old tracker was registered, so the new one is stored
    // only afterwards. Both calls ignore null, so passing null just removes the default.
    RemoveTracker(m_defaultTracker);
    AddTracker(tracker, true);
    m_defaultTracker = tracker;
}

CWzTrackerStatus* CWzInputPointManagerImpl::GetTrackerStatus(const CWzTracker* tracker)
{
    // The manager's own trackers are searched first, then those of the current request. The
    // pointer leads into the map and is good only until that tracker is removed or its context
    // goes, so look it up again after calling code that may do either.
    for (CWzTrackerMap* trackers : {&m_trackers, &Context().m_trackers})
    {
        if (const auto found = trackers->find(tracker); found != trackers->end())
            return &found->second;
    }
    return nullptr;
}

std::vector<CWzTracker*> CWzInputPointManagerImpl::AllTrackers() const
{
    // A snapshot, which stays usable while trackers are added or removed, though its pointers may
    // then be stale. It lists the manager's trackers, then the request's, in map order and not in
    // call order.
    std::vector<CWzTracker*> all;
    all.reserve(m_trackers.size() + Context().m_trackers.size());
    for (const CWzTrackerMap* trackers : {&m_trackers, &Context().m_trackers})
    {
        for (const auto& [tracker, status] : *trackers)
            all.push_back(tracker);
    }
    return all;
}

void CWzInputPointManagerImpl::PrepareTrackersToUpdate(bool replay)
{
    for (CWzTrackerMap* trackers : {&m_trackers, &Context().m_trackers})
    {
        for (auto& [tracker, status] : *trackers)
        {
            // Begins a new round: called tells afterwards which trackers DoTrackerCall has
            // updated. For a replayed move every update mark is cleared, so only trackers marked
            // again after this are updated.
            status.called = false;
            status.update = AreTrackersOn() && !replay;
        }
    }
}

// Runs one pass over the marked trackers. Exactly one of update and draw must be given; the choice
// decides which mark is read, which function is called and which durations are recorded.
void CWzInputPointManagerImpl::DoTrackerCall(CWzTrackerContext* context, CWzHitTestInfoImpl* hit, UpdateMember update,
                                             DrawMember draw)
{
    const auto call = [&](CWzTracker* tracker) {
        // Looked up at the moment of the call, because a tracker called earlier in this pass may
        // have removed this one.
        CWzTrackerStatus* status = GetTrackerStatus(tracker);
        if (!status)
            return;
        const std::uint32_t start = wzGetTickCount();
        {
            // While drawing, and while a request's tracker is updated, the tracker's own status is
            // the current one; updating a global tracker leaves the outer value in place. The
            // rollback restores the previous value even if the tracker throws.
            const QScopedValueRollback current(m_currentStatus, draw || !status->isGlobal ? status : m_currentStatus);
            update ? (tracker->*update)(context, hit) : (tracker->*draw)(context, hit);
        }
        // The tracker may have removed itself during the call, which destroys the entry, so the
        // old pointer must not be used again.
        if (!(status = GetTrackerStatus(tracker)))
            return;
        CWzTrackerStatus::Durations& time = update ? status->updateTime : status->drawTime;
        // Unsigned subtraction survives the wrap of a 32-bit counter: from 4294967290 to 4 it
        // gives 10.
        time.last = std::int32_t(wzGetTickCount() - start);
        time.longest = std::max(time.longest, time.last);
        status->called |= update != nullptr;
    };

    std::vector<CWzTrackerStatus> list;
    const auto callList = [&] {
        // Not in the order of the map, which is that of the trackers' addresses.
        std::ranges::sort(
            list, {}, [](const CWzTrackerStatus& status) { return std::pair(status.callOrder, status.registration); });
        // The exchange empties the list while the loop walks its former contents, so a second
        // callList does not repeat the first one's trackers.
        for (const CWzTrackerStatus& entry : std::exchange(list, {}))
        {
            // The cursor is left out of drawing here, since DrawTrackers draws it by itself after
            // all the others.
            if (update || entry.tracker != &m_embedded->cursor)
                call(entry.tracker);
        }
    };

    // A request's trackers are updated after all of the manager's, but draw among them.
    const auto mark = update ? &CWzTrackerStatus::update : &CWzTrackerStatus::draw;
    Collect(m_trackers, mark, list);
    // When updating, a global tracker with call order 100 still runs before a request's tracker
    // with call order 0, because the two lists are sorted and called separately. When drawing they
    // are sorted together, and the one with 0 comes first.
    if (update)
        callList();
    Collect(Context().m_trackers, mark, list);
    callList();
}

bool CWzInputPointManagerImpl::PrepareTrackersToDraw(TrackerBehaviour behaviour, bool shaderHighlight,
                                                     bool highlightPass)
{
    const bool isDynamic = behaviour == DynamicTrackers;
    // Each behaviour has one tracker that the highlight pass can take over: the selection
    // highlight when static, the preview under the pointer when dynamic.
    const CWzTracker* highlighter = &m_embedded->selectionHighlight;
    if (isDynamic)
        highlighter = &m_embedded->highlight;

    const auto draws = [&](const CWzTrackerStatus& status) {
        // In the highlight pass the highlighter is the only global tracker that draws, and when
        // dynamic it does so only if there is a preview to show.
        if (highlightPass && status.isGlobal)
            return status.tracker == highlighter && (!isDynamic || m_embedded->highlight.HasPreviewToDraw());
        if (highlightPass)
            return status.cacheMe;
        // In a normal pass cached trackers belong to the static picture and the rest to the
        // dynamic one: with cacheMe true, a dynamic pass gives true != true, so the tracker is
        // skipped. If shaders do the highlighting, the highlighter is skipped too, as it would
        // otherwise be drawn twice.
        return status.cacheMe != isDynamic && !(shaderHighlight && status.tracker == highlighter);
    };

    bool anyDraws = false;
    for (CWzTrackerMap* trackers : {&m_trackers, &Context().m_trackers})
    {
        for (auto& [tracker, status] : *trackers)
        {
            status.draw = AreTrackersOn() && draws(status);
            // The cursor may be marked but does not count, so the result says whether anything
            // besides it has to be drawn.
            anyDraws |= status.draw && &status != m_cursorStatus;
        }
    }
    return anyDraws;
}

void CWzInputPointManagerImpl::DrawTrackers(CWzTrackerContext* context, bool painterPass)
{
    const CWzView* view = context ? context->GetWzView() : nullptr;
    // A tracker that triggers a repaint while it is updated or drawn ends up here again; the two
    // flags stop that recursion. Without a context or a view there is nothing to draw on.
    if (m_isUpdating || m_isDrawing || !view || view->IsOverall() || !CWzViewportSnapShot::IsViewSettingsValid(view))
        return;

    const CWzIncrementalTimerHelper timer(L"CWzInputPointManagerImpl::DrawTrackers");
    const QScopedValueRollback drawing(m_isDrawing, true);
    // Both drawing functions share one signature, so the same pass serves either.
    const DrawMember draw = painterPass ? &CWzTracker::DrawTracker : &CWzTracker::DrawDDTracker;
    const auto attempt = [](const auto& step) {
        try
        {
            step();
        }
        catch (const OdError&)
        {
            // A failing tracker costs the rest of this pass, but the user keeps the cursor.
        }
    };
    // Two separate attempts, so that an OdError from a tracker cannot skip the cursor. Other
    // exceptions pass through, and the rollback still resets m_isDrawing.
    attempt([&] { DoTrackerCall(context, &m_hit, nullptr, draw); });
    // Tested only after the trackers have drawn, since one of them may have removed the cursor and
    // so cleared the pointer.
    if (m_cursorStatus && m_cursorStatus->draw)
        attempt([&] { (m_embedded->cursor.*draw)(context, &m_hit); });
}

void CWzInputPointManagerImpl::CacheMe(const CWzTracker* tracker, bool cacheMe, int callOrder)
{
    // A request made during drawing is dropped, not postponed: the marks of the running pass were
    // already derived from cacheMe.
    CWzTrackerStatus* status = m_isDrawing ? nullptr : GetTrackerStatus(tracker);
    if (!status)
        return;
    status->cacheMe = cacheMe;
    status->callOrder = callOrder;
    // Needed in both directions: a tracker that is now cached has to get into the static picture,
    // and one that no longer is has to vanish from it.
    InvalidateStaticTrackersPictures();
}

CWzTrackerGsCache* CWzInputPointManagerImpl::GetTrackerCache(const CWzView* view)
{
    // Model space without a node is the fallback, used when there is no view or when none of its
    // drawables is a layout block.
    OdDbObjectId layoutId = Database()->getModelSpaceId();
    CWzGsNodeImpl* layoutNode = nullptr;
    // The loop does not stop at the first match, so with several layout blocks the last one
    // decides.
    for (std::uint32_t i = 0; view && i < view->numDrawables(); ++i)
    {
        const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(view->drawableAt(i));
        if (block && block->isLayout() && !block->objectId().isNull())
        {
            layoutId = block->objectId();
            layoutNode = static_cast<CWzGsNodeImpl*>(block->gsNode());
        }
    }

    // A block has no node before it is first drawn, and gets another when the graphics model is rebuilt.
    std::unique_ptr<CWzTrackerGsCache>& cache = m_trackerCaches[layoutId];
    // The lookup above creates an empty entry for a layout seen for the first time. Replacing a
    // cache destroys the former one, so callers should ask again for each use and not keep the
    // pointer.
    if (!cache || cache->GetLayoutNode() != layoutNode)
        cache = std::make_unique<CWzTrackerGsCache>(layoutNode);
    return cache.get();
}

void CWzInputPointManagerImpl::CleanUpTrackerCache(TrackerBehaviour behaviour)
{
    for (const auto& [layoutId, cache] : m_trackerCaches)
        cache->CleanUp(behaviour);
}

CWzCursor* CWzInputPointManagerImpl::GetCursor()
{
    return &m_embedded->cursor;
}

CWzSelectionSetHighlightTracker* CWzInputPointManagerImpl::GetSelectionSetHighlightTracker()
{
    return &m_embedded->selectionHighlight;
}

OdDbObjectId CWzInputPointManagerImpl::GetSelectionPreviewData() const
{
    return m_embedded->highlight.GetHighlightedId();
}

int CWzInputPointManagerImpl::SetDragMode(int mode, const OdGePoint3d* first, const OdGePoint3d* second)
{
    const int result = m_embedded->dragMode.SetDragMode(this, mode, first, second);
    // The band is drawn anew with each frame; without asking for one it would come, or stay after its end, until the
    // pointer moved.
    if (QWidget* widget = m_document->GetViewWidget())
        widget->update();
    return result;
}

void CWzInputPointManagerImpl::AddGrVecsVector(const CWzView* view, int colorIndex, const OdGePoint3d& from,
                                               const OdGePoint3d& to, int highlight)
{
    m_embedded->vectors.AddVector(view, colorIndex, from, to, highlight);
    // The vector is kept even without a device; there is just no redraw to ask for.
    if (Device())
        Device()->invalidate();
}

CWzParameterParser* CWzInputPointManagerImpl::GetParameterParser() const
{
    const CWzExecutionContext* execution = CWzExecutionContext::GetActiveWzExecutionContext();
    // Null when no command context is active, so callers have to test the result.
    return execution ? execution->GetParameterParser() : nullptr;
}

CWzDraggingPreview* CWzInputPointManagerImpl::GetDraggingPreview() const
{
    // The cast down is sound as long as the member is filled through SetDraggingPreview, which
    // takes nothing but a CWzDraggingPreview.
    return static_cast<CWzDraggingPreview*>(m_draggingPreview.get());
}

void CWzInputPointManagerImpl::SetDraggingPreview(CWzDraggingPreview* preview)
{
    m_draggingPreview = preview;
}
