#pragma once

#include "kernel/WzString.h"

class CWzHitTestInfo;
class CWzInputPointManager;
class CWzTrackerContext;

/// An interactive overlay of a document: it sees every input event, may claim the event's action, and draws over the
/// views. The input point manager calls the trackers registered with it and owns none that others register.
class CWzTracker
{
public:
    explicit CWzTracker(CWzString name = {}) : m_name(std::move(name)) {}
    virtual ~CWzTracker() = default;

    /// Looks at an event. The context has neither a painter nor a draw context.
    virtual void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) {}
    /// Paints marks in pixels with the context's painter.
    virtual void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const {}
    /// Draws world geometry through the context's draw context.
    virtual void DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const {}
    /// Whether the manager should cut its running calculation short.
    virtual bool CheckRegenAbort(const CWzInputPointManager* manager) const { return false; }
    virtual const CWzString& GetName() const { return m_name; }

    /// Claims the event. Only one tracker's `DoAction` runs for an event.
    virtual bool IsEager(const CWzHitTestInfo* hit) const { return false; }
    virtual void DoAction(CWzHitTestInfo* hit) {}
    virtual void OnMainSelectionSetChanged(const CWzHitTestInfo* hit) {}

    /// Kept by the manager.
    bool IsRegistered() const { return m_isRegistered; }
    void SetRegistered(bool registered) { m_isRegistered = registered; }

private:
    CWzString m_name;
    bool m_isRegistered = false;
};
