#pragma once

#include "commands/WzRenderBaseGate.h"
#include "common/WzExport.h"

/// The library's services to its sibling libraries. It has no state. The host makes one, which registers itself,
/// and keeps it for as long as those libraries may call; a copy is not registered.
class WZRENDER_EXPORT CWzRenderBaseGateImpl : public CWzRenderBaseGate
{
public:
    CWzRenderBaseGateImpl();

    CWzDisplayDevice* CreateWzDisplayDevice(CWzDocument* document, CWzDisplayContext* display) override;
    bool GetTrackerPicture(CWzDisplayDevice* device, QImage& image, std::uint32_t) override;
    CWzGLPlatformContext* CreateWzGLPlatformContext(const QOpenGLContext* context) override;
    CWzGLPlatformContext* CreateWzGLPlatformContext(const QGLContext* context) override;
    void DeleteWzGLPlatformContext(CWzGLPlatformContext* context) override;
    CWzGLBuffer* CreateGLBuffer(CWzGLPlatformContext* context, bool frameBufferObject) override;
    CWzGLBuffer* CreateDefaultGLBuffer(CWzGLPlatformContext* context) override;
    CWzGLBuffer* CreateCompatibleGLBuffer(CWzGLPlatformContext* context, CWzDisplayContext* display, int width,
                                          int height, int allowedTypes) override;
    CWzPicture* CreatePicture(CWzGLPlatformContext*) override;
    int GetExtents(const OdDbObjectIdArray& ids, OdGeExtents3d& extents, bool fromCachedGraphics) override;
    void InvalidateNestedXref(CWzDatabase*, const OdDbObjectId& blockId) override;
};
