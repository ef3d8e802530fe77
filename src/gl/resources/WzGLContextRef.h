#pragma once

#include "gl/resources/WzGLPlatformContextImpl.h"

/// How a GL resource that others own refers to its platform context. Pictures and buffers may outlive a window, and
/// die while another context is current; a delete would then hit that context's objects of the same numbers.
class CWzGLContextRef
{
public:
    explicit CWzGLContextRef(CWzGLPlatformContext* context)
        : m_context(static_cast<CWzGLPlatformContextImpl*>(context)->m_self)
    {
    }

    /// Null once the platform context is gone.
    CWzGLPlatformContextImpl* Get() const { return m_context.lock().get(); }
    /// Only while the platform context lives.
    CWzGL& Layer() const { return *Get()->GetGLAPI(); }
    /// Null unless the context's textures, buffers and lists can be reached from the current one.
    CWzGL* LayerIfReachable() const
    {
        CWzGLPlatformContextImpl* context = Get();
        return context && (context->IsActive() || context->IsSharing()) ? context->GetGLAPI() : nullptr;
    }

private:
    std::weak_ptr<CWzGLPlatformContextImpl> m_context;
};
