/*
 * Sets up selection tests: a drawn view with one selection set, helpers that select into it and
 * answer the resulting ids, and a reactor that logs what a set reports. A helper such as Pick
 * clears the set, renders, selects and returns GetIdArray. What a test sets beforehand, such as
 * the pick style or the remove flags, outlasts that clearing and shapes the selection.
 */
#pragma once

#include "commands/WzRenderBaseGate.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSelectionSetReactor.h"
#include "kernel/WzUserIO.h"
#include "sdk/db/objects/OdDbDictionary.h"
#include "sdk/db/objects/OdDbGroup.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "support/Fixture.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using Ids = std::vector<OdDbObjectId>;

inline void PrintTo(const OdDbObjectId& id, std::ostream* out)
{
    *out << '#' << std::uint64_t(id.getHandle());
}

/// A drawn plan view at ten pixels to a unit, and an empty set that may be aborted.
class SelectionFixture : public RenderFixture
{
protected:
    static constexpr double kAperture = 0.2;

    explicit SelectionFixture(Renderer renderer = CachedPainter()) : RenderFixture(std::move(renderer))
    {
        LookAt({10, 5}, 10.0);
    }

    std::unique_ptr<CWzSelectionSetImpl> NewSet(bool notify = false)
    {
        // The second argument lets the set be aborted. The raw pointer that comes back is owned
        // from here on.
        return std::unique_ptr<CWzSelectionSetImpl>(
            GetWzRenderBaseGate()->CreateSelectionSetImpl(&m_document, true, notify));
    }
    const CWzView* DrawnView()
    {
        // Rendering first brings the view up to date with entities added or reordered since the
        // last selection.
        Render();
        return &View();
    }
    Ids Members() const { return m_set->GetIdArray(); }

    // Each of these selects into the emptied set, and answers its members.
    Ids Pick(const At& point, bool single = false)
    {
        m_set->Clear();
        m_set->SelectByPoint(point, kAperture, DrawnView(), m_filter, single);
        return Members();
    }
    Ids InWindow(const At& first, const At& second)
    {
        m_set->Clear();
        m_set->SelectByWindow(first, second, DrawnView(), m_filter);
        return Members();
    }
    Ids Crossing(const At& first, const At& second)
    {
        m_set->Clear();
        m_set->SelectByCrossingWindow(first, second, DrawnView(), m_filter);
        return Members();
    }
    Ids ByOutline(decltype(&CWzSelectionSetImpl::SelectByFence) select, const Outline& points)
    {
        m_set->Clear();
        std::invoke(select, *m_set, OdGePoint3dArray(points.begin(), points.end()), DrawnView(), m_filter);
        return Members();
    }

    /// Short upright lines at x = 1, 2, 3...
    Ids AddPosts(int count)
    {
        Ids ids;
        // The post at x = i is answered as ids[i - 1], so AddPosts(3) puts ids[2] at x = 3.
        for (int i = 1; i <= count; ++i)
            ids.push_back(Add(Line({double(i), 1}, {double(i), 2})));
        return ids;
    }
    OdDbObjectId AddGroup(const Ids& members)
    {
        const OdDbGroupPtr group = OdDbGroup::createObject();
        // Entering the dictionary makes the group part of the database, which gives it the id that
        // is returned.
        Edit<OdDbDictionary>(Database().getGroupDictionaryId())->setAt("Group", group);
        for (const OdDbObjectId& id : members)
            group->append(id);
        return group->objectId();
    }
    OdDbObjectId AddLayerThatIs(void (OdDbLayerTableRecord::*setState)(bool), const OdString& name)
    {
        const OdDbObjectId id = AddLayer(Database(), name);
        std::invoke(setState, *Edit<OdDbLayerTableRecord>(id), true);
        return id;
    }
    std::string Results() const
    {
        CWzUserIO io;
        m_set->PrintResults(&io);
        return io.TakeOutput().toQString().toStdString();
    }

    // Made from the base's document, and destroyed ahead of it because members go before their
    // base.
    std::unique_ptr<CWzSelectionSetImpl> m_set = NewSet();
    // Borrowed, not owned: null selects without a filter, and a test that sets it keeps the list
    // alive.
    const qrb_resbufW* m_filter = nullptr;
};

/// Notes what a set tells it, and runs a test's own code on some of the events.
class Listener : public OdStaticRxObject<CWzSelectionSetReactor>
{
public:
    explicit Listener(CWzSelectionSet& set) : m_set(set) { set.AddReactor(this); }
    ~Listener() override { m_set.RemoveReactor(this); }

    void OnSelectionStarted(const CWzSelectionData*) override { Note("start"); }
    void OnSelectionEnded() override { Note("end"); }
    void OnObjectAppended(const OdDbObjectId&) override { Note("append"); }
    void OnObjectRemoved(const OdDbObjectId&) override { Note("remove"); }
    void OnClearStarted() override { Note("clearing"); }
    void OnClearEnded() override { Note("cleared"); }

    /// Runs at the next such event only.
    void Once(const std::string& event, std::function<void()> action) { m_actions[event] = std::move(action); }

    std::vector<std::string> events;

private:
    void Note(const std::string& event)
    {
        // The event is logged before its action runs, and extract takes the action out of the map
        // first. An action that sets off the same event again, such as adding a member during
        // "append", therefore runs once instead of calling itself without end.
        events.push_back(event);
        if (const auto action = m_actions.extract(event))
            action.mapped()();
    }

    CWzSelectionSet& m_set;
    std::map<std::string, std::function<void()>> m_actions;
};
