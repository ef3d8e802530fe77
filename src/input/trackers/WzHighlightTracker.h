#pragma once

#include "common/WzExport.h"
#include "kernel/WzEditorReactor.h"
#include "kernel/WzSelectionData.h"
#include "kernel/WzTracker.h"
#include "sdk/db/OdDbReactors.h"

#include <QImage>

#include <array>
#include <set>
#include <vector>

class CWzDocument;
class CWzSelectionSetImpl;
class OdDbEntity;

/// The rollover highlight. It lights up the topmost eligible entity under the pick box, or with Ctrl a subentity of
/// it; Shift+Space and Ctrl+Space step to the next. Badges beside the cursor mark locked and annotative entities.
/// It also draws the preview set of a running selection. Its owner adds it to the editor's reactors.
class WZRENDER_EXPORT CWzHighlightTracker : public CWzTracker,
                                            public OdStaticRxObject<CWzEditorReactor>,
                                            public OdStaticRxObject<OdDbObjectReactor>
{
public:
    explicit CWzHighlightTracker(CWzDocument* document);
    ~CWzHighlightTracker() override;
    CWzHighlightTracker(const CWzHighlightTracker&) = delete;
    CWzHighlightTracker& operator=(const CWzHighlightTracker&) = delete;

    void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) override;
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;
    void DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;

    bool HasPreviewToDraw() const;
    const OdDbObjectId& GetHighlightedId() const { return m_highlightedId; }
    /// Empty while an entity is highlighted as a whole.
    const OdDbFullSubentPath& GetHighlightedPath() const { return m_highlightedPath; }

    void selectionSetCreated(CWzSelectionSet* set) override;
    void selectionSetDestroyed(CWzSelectionSet* set) override;

    // A change to the highlighted entity ends its highlight.
    void erased(const OdDbObject*, bool) override { SetHighlightedObject({}); }
    void modified(const OdDbObject*) override { SetHighlightedObject({}); }
    void goodbye(const OdDbObject* object) override;

private:
    /// Entities under the cursor, topmost first.
    using Entities = std::vector<const CWzEntityData*>;

    enum class AnnotationBadge
    {
        None = -1,
        OneScale = 0,
        SeveralScales = 1
    };

    static bool IsPreviewEnabled(const CWzHitTestInfo& hit);
    static bool PassesPreviewFilter(const OdDbEntity& entity);
    /// The first subentity of that kind from where the iterator stands; the null kind takes faces, edges and vertices.
    static bool PickSubentity(CWzEntityData::Iterator& paths, OdDb::SubentType kind, OdDbFullSubentPath& path);

    /// The set that holds what lies under the cursor in the context's view; null when there is nothing to preview.
    const CWzSelectionSetImpl* FindPreviewSelection(CWzTrackerContext& context, const CWzHitTestInfo& hit,
                                                    bool* isFromPaperSpace = nullptr) const;
    /// The operation that found them, in whichever viewport.
    const CWzSelectionData* FindPick(CWzTrackerContext& context, const CWzHitTestInfo& hit) const;
    bool IsInHighlightedSet(const OdDbObjectId& id) const;
    bool IsHighlightable(const OdDbObjectId& id, const CWzTrackerContext& context) const;
    void SetHighlightedObject(const OdDbObjectId& id);
    /// Sets the badges that the entity deserves, and answers whether there are any.
    bool ShowBadges(const OdDbObjectId& id);

    Entities CollectEligible(const CWzSelectionData& pick, const CWzTrackerContext& context);
    void FollowKeys(const Entities& entities, const CWzTrackerContext& context, const CWzHitTestInfo& hit);
    bool HighlightFirstSubentity(const CWzEntityData& entity, OdDb::SubentType kind, const CWzTrackerContext& context);
    void StepToNextSubentity(const Entities& entities, OdDb::SubentType kind, const CWzTrackerContext& context);
    void StepToNextEntity(const Entities& entities, const CWzTrackerContext& context);

    void DrawPreviewSet(CWzTrackerContext& context) const;
    /// The entity and, with the set under the cursor, its companions, covered by whatever lies over them.
    void DrawInDrawOrder(CWzTrackerContext& context, const OdDbEntity& entity,
                         const CWzSelectionSetImpl* underCursor) const;
    /// True when the host's handler has drawn the highlight itself.
    bool CallHighlightHandler(const CWzHitTestInfo& hit, const OdDbFullSubentPath& path) const;
    /// False when the entity is still to be drawn as a whole.
    bool DrawPart(CWzTrackerContext& context, const CWzHitTestInfo& hit, const OdDbEntity& entity,
                  const CWzEntityData& data) const;

    CWzDocument* const m_document;
    std::set<CWzSelectionSet*> m_selectionSets; ///< All that exist on the document's database.
    OdDbObjectId m_highlightedId;               ///< The tracker is a reactor of this object.
    OdDbFullSubentPath m_highlightedPath;

    bool m_showsPadlock = false;
    AnnotationBadge m_annotationBadge = AnnotationBadge::None;
    QImage m_padlockImage;
    std::array<QImage, 2> m_annotationImages;
};
