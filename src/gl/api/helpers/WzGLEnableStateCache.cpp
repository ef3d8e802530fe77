/*
 * Mirrors the driver's enable flags, one entry for each capability mentioned. Set records the
 * wish, Apply sends the differences, and Send is the one place that calls GL and brings the
 * applied flag into line. After Clear, the next request for a capability reaches GL at once.
 */
#include "gl/api/helpers/WzGLEnableStateCache.h"

#include "gl/api/WzGL.h"

#include <algorithm>
#include <utility>

namespace WzGLCoreStuff
{

bool CWzGLEnableStateCache::IsEnabled(GLenum capability) const
{
    const auto entry = std::ranges::find(m_entries, capability, &Entry::capability);
    return entry != m_entries.end() && entry->wanted;
}

void CWzGLEnableStateCache::Apply()
{
    if (!std::exchange(m_hasPending, false))
        return;
    // Switching a capability on and off again between two draws leaves both flags equal, so
    // nothing is sent.
    for (Entry& entry : m_entries)
        if (entry.wanted != entry.applied)
            Send(entry);
}

void CWzGLEnableStateCache::Clear()
{
    m_entries.clear();
    m_hasPending = false;
}

void CWzGLEnableStateCache::Set(GLenum capability, bool enabled)
{
    const auto entry = std::ranges::find(m_entries, capability, &Entry::capability);
    if (entry == m_entries.end())
    {
        // The driver's state is still unknown, so a first request is sent whatever its value.
        Send(m_entries.emplace_back(Entry{capability, enabled, enabled}));
        return;
    }

    entry->wanted = enabled;
    // The scissor test also governs glClear, which is no draw.
    if (capability == GL_SCISSOR_TEST)
        Send(*entry);
    else
        m_hasPending = true;
}

void CWzGLEnableStateCache::Send(Entry& entry)
{
    if (entry.wanted)
        m_api->glEnable(entry.capability);
    else
        m_api->glDisable(entry.capability);
    entry.applied = entry.wanted;
}

} // namespace WzGLCoreStuff
