#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/// Reactors, not owned, in the order in which they were added. A reactor may add or remove any reactor while it
/// is being told something: one that was removed hears no more, one that was added waits for the next event.
template <class Reactor>
class OdDbReactorList
{
public:
    bool contains(const Reactor* reactor) const { return std::ranges::find(m_reactors, reactor) != m_reactors.end(); }

    void add(Reactor* reactor)
    {
        if (reactor && !contains(reactor))
            m_reactors.push_back(reactor);
    }

    void remove(Reactor* reactor)
    {
        std::ranges::replace(m_reactors, reactor, static_cast<Reactor*>(nullptr));
        if (m_notifications == 0)
            std::erase(m_reactors, nullptr);
        else
            m_hasGaps = true;
    }

    template <class... Parameters, class... Arguments>
    void notify(void (Reactor::*event)(Parameters...), const Arguments&... arguments)
    {
        forEach([&](Reactor& reactor) { (reactor.*event)(arguments...); });
    }

    template <class Function>
    void forEach(const Function& tell)
    {
        const NotificationScope scope(*this);
        for (std::size_t i = 0, count = m_reactors.size(); i < count; ++i)
        {
            if (Reactor* reactor = m_reactors[i])
                tell(*reactor);
        }
    }

private:
    /// Closes the gaps that removals have left once the outermost notification is over.
    struct NotificationScope
    {
        explicit NotificationScope(OdDbReactorList& list) : list(list) { ++list.m_notifications; }
        ~NotificationScope()
        {
            if (--list.m_notifications == 0 && list.m_hasGaps)
            {
                std::erase(list.m_reactors, nullptr);
                list.m_hasGaps = false;
            }
        }
        OdDbReactorList& list;
    };

    /// Removal during a notification leaves a null, so that the running loops keep their places.
    std::vector<Reactor*> m_reactors;
    int m_notifications = 0;
    bool m_hasGaps = false;
};
