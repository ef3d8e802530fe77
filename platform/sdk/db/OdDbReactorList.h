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
    /// While a reactor is being told something, a removal leaves a gap.
    bool isNotifying() const { return m_notifications > 0; }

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
    }

    template <class... Parameters, class... Arguments>
    void notify(void (Reactor::*event)(Parameters...), const Arguments&... arguments)
    {
        forEach([&](Reactor& reactor) { (reactor.*event)(arguments...); });
    }

    template <class Function>
    void forEach(const Function& tell)
    {
        const NotificationScope scope(m_notifications);
        for (std::size_t i = 0, count = m_reactors.size(); i < count; ++i)
        {
            if (Reactor* reactor = m_reactors[i])
                tell(*reactor);
        }
    }

private:
    struct NotificationScope
    {
        explicit NotificationScope(int& counter) : depth(++counter) {}
        ~NotificationScope() { --depth; }
        int& depth;
    };

    /// Removal during a notification leaves a null, so that the running loops keep their places.
    std::vector<Reactor*> m_reactors;
    int m_notifications = 0;
};
