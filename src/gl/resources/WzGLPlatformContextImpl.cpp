/*
 * Binds the renderer's state to one Qt GL context, given as a QGLContext or a QOpenGLContext, and
 * picks the API layer that drawing goes through. The first request for the layer or the static
 * buffers settles the profile, creates the layer and then builds the buffers, in that order. On
 * destruction the GL objects are freed or abandoned, depending on whether the Qt context is
 * current at that moment.
 */
#include "gl/resources/WzGLPlatformContextImpl.h"

#include "gl/api/helpers/WzGLStaticVBOBuffers.h"
#include "gl/api/layers/WzGLImpl.h"
#include "gl/api/layers/WzGLImplCoreProfile.h"
#include "gl/resources/caches/WzGLVBOCache.h"
#include "gl/resources/images/WzGLTextureBuffer.h"
#include "gl/resources/images/WzGLTextureSplitter.h"
#include "kernel/WzGLBuffer.h"
#include "kernel/WzGLTiledTexture.h"

#include <QGLContext>
#include <QOpenGLContext>
#include <QSurfaceFormat>

CWzGLPlatformContextImpl::CWzGLPlatformContextImpl(const QGLContext* context) : m_glContext(context) {}

CWzGLPlatformContextImpl::CWzGLPlatformContextImpl(const QOpenGLContext* context) : m_openGLContext(context) {}

CWzGLPlatformContextImpl::~CWzGLPlatformContextImpl()
{
    if (m_api && !IsActive())
    {
        m_api->AbandonGLObjects();
        // Done ahead of the members' own destruction: from here on CWzGLContextRef::Get returns
        // null, so resources that die later find no layer to delete with.
        m_self.reset();
    }
    // Their owners keep the objects, but could no longer delete the tiles.
    for (CWzGLTiledTexture* texture : m_liveTextures)
        texture->clear();
    if (m_api && IsActive())
        CWzGLPlatformContextImpl::FreeGLData();
}

bool CWzGLPlatformContextImpl::IsActive() const
{
    if (m_glContext)
        return QGLContext::currentContext() == m_glContext;
    // Without the null test, having no Qt context would match having no current one and count as
    // active.
    return m_openGLContext && QOpenGLContext::currentContext() == m_openGLContext;
}

bool CWzGLPlatformContextImpl::IsSharing() const
{
    if (m_glContext)
        return QGLContext::areSharing(QGLContext::currentContext(), m_glContext);
    QOpenGLContext* current = QOpenGLContext::currentContext();
    return current && m_openGLContext && current->shareGroup() == m_openGLContext->shareGroup();
}

std::pair<int, int> CWzGLPlatformContextImpl::GetContextGLVersion() const
{
    if (m_glContext)
        return {m_glContext->format().majorVersion(), m_glContext->format().minorVersion()};
    if (m_openGLContext)
        return {m_openGLContext->format().majorVersion(), m_openGLContext->format().minorVersion()};
    return {1, 0};
}

CWzGL* CWzGLPlatformContextImpl::GetGLAPI()
{
    InitialiseGL();
    return m_api.get();
}

std::shared_ptr<CWzGLImplCommon> CWzGLPlatformContextImpl::GetGLAPIptr()
{
    InitialiseGL();
    return m_api;
}

OPENGL_PROFILE CWzGLPlatformContextImpl::CurrentProfile() const
{
    return m_isCoreProfile ? kCoreProfile : kCompatibilityProfile;
}

void CWzGLPlatformContextImpl::CheckGL()
{
    // The exchange lets the decision run once, so the default surface format must be set before
    // the first call; changing it later has no effect here.
    if (std::exchange(m_isProfileCheckPending, false))
        m_isCoreProfile = CWzGLDriverInfo::canUseCoreProfile() &&
                          QSurfaceFormat::defaultFormat().profile() == QSurfaceFormat::CoreProfile;
}

void CWzGLPlatformContextImpl::InitialiseGL()
{
    if (m_api)
        return;

    CheckGL();
    if (m_isCoreProfile)
    {
        m_apiKind = ApiKind::CoreProfile;
        m_api = std::make_shared<CWzGLImplCoreProfile>(this);
    }
    else if (CWzGLDriverInfo::isGLSLSupported(CurrentProfile()))
    {
        m_apiKind = ApiKind::FixedFunctionWithGLSL;
        m_api = std::make_shared<CWzGLImpl>(this);
    }
    else
    {
        m_apiKind = ApiKind::FixedFunction;
        m_api = std::make_shared<CWzOldGLImpl>(this);
    }
    // GetStaticVBOs calls InitialiseGL again, which returns at once because m_api is set by now.
    // Called any earlier, the two would recurse without end.
    GetStaticVBOs();
}

const WzGLCoreStuff::CWzGLStaticVBOBuffers* CWzGLPlatformContextImpl::GetStaticVBOs()
{
    InitialiseGL();
    // FreeGLData drops these buffers but keeps the layer, so after it they are built again here
    // and not by InitialiseGL.
    if (!m_staticVBOs)
    {
        m_staticVBOs = std::make_unique<WzGLCoreStuff::CWzGLStaticVBOBuffers>(m_api.get());
        m_staticVBOs->Build(m_isCoreProfile);
    }
    return m_staticVBOs.get();
}

bool CWzGLPlatformContextImpl::CopyPtrToDevice(const void* data, std::uint32_t* bufferName, std::uint64_t size,
                                               std::uint32_t target, std::uint32_t usage)
{
    // Having nothing to upload counts as success and leaves the name unwritten.
    if (!data)
        return true;

    CWzGL* api = GetGLAPI();
    api->glGenBuffers(1, bufferName);
    api->glBindBuffer(target, *bufferName);
    api->glBufferData(target, GLsizeiptr(size), data, usage);
    api->glBindBuffer(target, 0);
    return api->glGetError() == GL_NO_ERROR;
}
