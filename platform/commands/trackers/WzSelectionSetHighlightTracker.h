#pragma once

#include "kernel/WzEditorReactor.h"
#include "kernel/WzSelectionSetReactor.h"
#include "kernel/WzTracker.h"
#include "kernel/WzViewDrawInfo.h"

#include <set>

class CWzSelectionSetImpl;

class CWzDocument;

/// Draws the document's main selection highlighted, and any other of its sets that has highlighting switched on; it
/// learns of those from the editor. A static tracker: it is drawn anew only when such a set or a view changes.
class CWzSelectionSetHighlightTracker : public CWzTracker, public OdStaticRxObject<CWzEditorReactor>
{
public:
    explicit CWzSelectionSetHighlightTracker(CWzDocument* document);
    ~CWzSelectionSetHighlightTracker() override;

    void DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;
    void OnMainSelectionSetChanged(const CWzHitTestInfo*) override { Invalidate(); }
    void selectionSetCreated(CWzSelectionSet* set) override;
    void selectionSetDestroyed(CWzSelectionSet* set) override;

    /// Draws those entities of a set that belong to the space which the context's view shows.
    static void DrawSelectionSet(const CWzSelectionSet* set, CWzTrackerContext* context,
                                 CWzViewDrawInfo::DrawDecoration decoration, bool dragging);

private:
    static void DrawInSetOrder(const CWzSelectionSetImpl& members, const OdDbObjectId& spaceId,
                               CWzTrackerContext& context, CWzViewDrawInfo::DrawDecoration decoration, bool dragging);
    /// The members from the bottom of the space up, covered by whatever lies over them.
    static void DrawInDrawOrder(const CWzSelectionSetImpl& members, const OdDbObjectId& spaceId,
                                CWzTrackerContext& context, CWzViewDrawInfo::DrawDecoration decoration);

    class SetWatcher : public OdStaticRxObject<CWzSelectionSetReactor2>
    {
    public:
        explicit SetWatcher(CWzSelectionSetHighlightTracker& tracker) : m_tracker(tracker) {}
        void OnSelectionEnded(CWzSelectionSet* set, bool, const CWzSelectionSet::MergeResult*) override { Note(*set); }
        void OnObjectRemoved(CWzSelectionSet* set, const OdDbObjectId&) override { Note(*set); }
        void OnObjectModified(CWzSelectionSet* set, const OdDbObjectId&) override { Note(*set); }

    private:
        void Note(const CWzSelectionSet& set);

        CWzSelectionSetHighlightTracker& m_tracker;
    };

    void Invalidate();

    CWzDocument* const m_document;
    std::set<CWzSelectionSet*> m_sets;
    SetWatcher m_watcher{*this};
};
