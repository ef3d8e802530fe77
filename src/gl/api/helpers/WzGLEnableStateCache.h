#pragma once

#include "common/WzExport.h"

#include <QtGui/qopengl.h>

#include <vector>

class CWzGL;

namespace WzGLCoreStuff
{

/// Holds back glEnable and glDisable until the next draw, and then sends only what really changed.
class WZRENDER_EXPORT CWzGLEnableStateCache
{
public:
    explicit CWzGLEnableStateCache(CWzGL* api) : m_api(api) {}

    void Enable(GLenum capability) { Set(capability, true); }
    void Disable(GLenum capability) { Set(capability, false); }
    /// What was last asked for; false for a capability never mentioned.
    bool IsEnabled(GLenum capability) const;
    void Apply();
    /// Forgets everything, without a GL call, for when others may have changed the state.
    void Clear();

private:
    struct Entry
    {
        GLenum capability;
        bool applied;
        bool wanted;
    };

    void Set(GLenum capability, bool enabled);
    void Send(Entry& entry);

    CWzGL* m_api;
    std::vector<Entry> m_entries; ///< A pass uses about ten capabilities.
    bool m_hasPending = false;
};

} // namespace WzGLCoreStuff
