#pragma once

#include "kernel/WzEditorReactor.h"
#include "kernel/WzSelectionSetReactor.h"
#include "kernel/WzTracker.h"
#include "kernel/WzViewDrawInfo.h"
#include "sdk/ge/OdGeExtents2d.h"

#include <set>
#include <vector>

class CWzSelectionSetImpl;
class OdDbEntity;
class OdGeMatrix3d;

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
    /// Where the tracker picture holds highlights so far, on the screen. Areas are told apart while they are few;
    /// beyond that only their union is, which may have an entity cover highlights that it does not reach.
    class HighlightedArea
    {
    public:
        bool IsEmpty() const { return !m_union.isValidExtents(); }
        void Add(const OdGeExtents2d& area);
        bool Meets(const OdGeExtents2d& area) const;

    private:
        static constexpr std::size_t kMostAreasTested = 64;

        OdGeExtents2d m_union;
        std::vector<OdGeExtents2d> m_areas;
        bool m_isUnionOnly = false;
    };

    static bool IsDrawnInDrawOrder(const CWzView& view, bool dragging);
    static void DrawInSetOrder(const CWzSelectionSetImpl& members, const OdDbObjectId& spaceId,
                               CWzTrackerContext& context, CWzViewDrawInfo::DrawDecoration decoration, bool dragging);
    /// The members from the bottom of the space up. Whatever lies over a highlight, selected or not, is drawn again
    /// over it as it looks, so that a highlight shows only where its entity does.
    static void DrawInDrawOrder(const CWzSelectionSetImpl& members, const OdDbObjectId& spaceId,
                                CWzTrackerContext& context, CWzViewDrawInfo::DrawDecoration decoration);
    /// Its box on the screen, grown by what a pen may reach; everything when it has none.
    static OdGeExtents2d ScreenArea(const OdDbEntity& entity, const OdGeMatrix3d& worldToScreen);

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
