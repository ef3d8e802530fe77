#pragma once

#include "common/WzExport.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzGLPlatformContext.h"

#include <cstdint>
#include <memory>
#include <utility>

class CWzGL;
class CWzGLImplCommon;
class QGLContext;
class QOpenGLContext;

namespace WzGLCoreStuff
{
class CWzGLStaticVBOBuffers;
}

/// The owner of everything that the renderer keeps for one Qt GL context, beginning with the API layer, which it
/// chooses on first use. Nothing is made on the GL side until it is asked for.
/// Does not own the Qt context. May die while another context is current, and then issues no GL call.
class WZRENDER_EXPORT CWzGLPlatformContextImpl : public CWzGLPlatformContext
{
public:
    enum class ApiKind : std::int32_t
    {
        FixedFunctionWithGLSL = 2,
        FixedFunction = 3,
        CoreProfile = 4
    };

    explicit CWzGLPlatformContextImpl(const QGLContext* context);
    explicit CWzGLPlatformContextImpl(const QOpenGLContext* context);
    ~CWzGLPlatformContextImpl() override;

    // The Qt context.
    bool IsActive() const override;
    /// Whether the current context shares objects with this one.
    bool IsSharing() const;
    /// Major and minor.
    std::pair<int, int> GetContextGLVersion() const;

    // The API layer. The profile is decided once, by the first use of GL.
    CWzGL* GetGLAPI();
    std::shared_ptr<CWzGLImplCommon> GetGLAPIptr();
    ApiKind GetAPIKind() const { return m_apiKind; }
    bool IsCoreProfile() const { return m_isCoreProfile; }
    OPENGL_PROFILE CurrentProfile() const;

    // Buffers.
    const WzGLCoreStuff::CWzGLStaticVBOBuffers* GetStaticVBOs();
    std::uint64_t NextVBORecordId() { return m_nextVBORecordId++; }
    /// Uploads the data, if any, into a new buffer. False when GL then reports an error; the name stays generated.
    bool CopyPtrToDevice(const void* data, std::uint32_t* bufferName, std::uint64_t size, std::uint32_t target,
                         std::uint32_t usage);

    void FreeGLData() override;
    void ShrinkGLData() override;
    void ResetGroupedDataManager() override;

private:
    void CheckGL();
    void InitialiseGL();

    const QGLContext* m_glContext = nullptr;
    const QOpenGLContext* m_openGLContext = nullptr;
    bool m_isCoreProfile = false;
    bool m_isProfileCheckPending = true;
    ApiKind m_apiKind = ApiKind::FixedFunction;
    std::uint64_t m_nextVBORecordId = 1;

    // Declared before the resources, which reach GL through it until they die.
    std::shared_ptr<CWzGLImplCommon> m_api;
    std::unique_ptr<WzGLCoreStuff::CWzGLStaticVBOBuffers> m_staticVBOs;
};
