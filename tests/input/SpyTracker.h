/*
 * Lets a test act from inside a tracker: the manager's calls run callbacks that the test sets, and
 * a callback left unset is skipped. Counters tell how often updates, dynamic draws and actions
 * came, and isEager is the answer given back to the manager.
 */
#pragma once

#include "kernel/WzHitTestInfo.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzTracker.h"
#include "kernel/WzTrackerContext.h"

#include <functional>

/// A command's tracker that counts its calls and does what a test tells it to. It is registered while it lives.
class SpyTracker : public CWzTracker
{
public:
    explicit SpyTracker(CWzInputPointManager& manager, bool global = true) : m_manager(manager)
    {
        manager.AddTracker(this, global);
    }
    // A test may remove the tracker earlier itself, so this can be the second removal.
    ~SpyTracker() override { m_manager.RemoveTracker(this); }

    void Update(CWzTrackerContext*, CWzHitTestInfo* hit) override
    {
        ++updates;
        if (onUpdate)
            onUpdate(*hit);
    }
    void DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo*) const override
    {
        ++draws;
        if (onDraw)
            onDraw(*context);
    }
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo*) const override
    {
        if (onPaint)
            onPaint(*context);
    }
    bool IsEager(const CWzHitTestInfo*) const override { return isEager; }
    void DoAction(CWzHitTestInfo*) override { ++actions; }

    std::function<void(CWzHitTestInfo&)> onUpdate;
    std::function<void(CWzTrackerContext&)> onDraw;
    std::function<void(CWzTrackerContext&)> onPaint;
    bool isEager = false;
    int updates = 0;
    int actions = 0;
    mutable int draws = 0;

private:
    // Must outlive the spy, whose destructor still calls it.
    CWzInputPointManager& m_manager;
};
