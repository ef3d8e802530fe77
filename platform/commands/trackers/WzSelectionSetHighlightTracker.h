#pragma once

#include "kernel/WzTracker.h"
#include "kernel/WzViewDrawInfo.h"

class CWzDocument;
class CWzSelectionSet;

/// Draws the document's selection highlighted. It is a static tracker: drawn anew when the selection or a view changes.
class CWzSelectionSetHighlightTracker : public CWzTracker
{
public:
    explicit CWzSelectionSetHighlightTracker(CWzDocument* document);

    void DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;
    void OnMainSelectionSetChanged(const CWzHitTestInfo* hit) override;

    /// Draws those entities of a set that belong to the space which the context's view shows.
    static void DrawSelectionSet(const CWzSelectionSet* set, CWzTrackerContext* context,
                                 CWzViewDrawInfo::DrawDecoration decoration, bool dragging);

private:
    CWzDocument* const m_document;
};
