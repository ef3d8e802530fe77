// The gate's OpenGL services.
#include "entry/WzRenderBaseGateImpl.h"
#include "gl/resources/buffers/WzGLDefaultFrameBufferImpl.h"

// The caller holds the only pointer to the new context and gives it back through
// `DeleteWzGLPlatformContext`.
CWzGLPlatformContext* CWzRenderBaseGateImpl::CreateWzGLPlatformContext(const QOpenGLContext* context)
{
    return new CWzGLPlatformContextImpl(context);
}

CWzGLPlatformContext* CWzRenderBaseGateImpl::CreateWzGLPlatformContext(const QGLContext* context)
{
    return new CWzGLPlatformContextImpl(context);
}

// Null is accepted, as `delete` ignores it. The pointer must not be used again afterwards.
void CWzRenderBaseGateImpl::DeleteWzGLPlatformContext(CWzGLPlatformContext* context)
{
    delete context;
}

// The choice between a frame buffer object and another kind of buffer is left to the platform
// context's static factory.
CWzGLBuffer* CWzRenderBaseGateImpl::CreateGLBuffer(CWzGLPlatformContext* context, bool frameBufferObject)
{
    return CWzGLPlatformContextImpl::CreateGLBuffer(context, frameBufferObject);
}

// Wraps the context's default frame buffer in a new object at each call, so two calls give two
// wrappers for the same context.
CWzGLBuffer* CWzRenderBaseGateImpl::CreateDefaultGLBuffer(CWzGLPlatformContext* context)
{
    return new CWzGLDefaultFrameBufferImpl(context);
}

CWzGLBuffer* CWzRenderBaseGateImpl::CreateCompatibleGLBuffer(CWzGLPlatformContext* context, CWzDisplayContext* display,
                                                             int width, int height, int allowedTypes)
{
    // The layer is made by the buffer, once the display's context is current.
    return CWzGLPlatformContextImpl::CreateCompatibleGLBuffer(context, display, width, height, allowedTypes);
}
