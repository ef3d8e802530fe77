#pragma once

#include "gl/resources/buffers/WzGLBufferCommonImpl.h"

#include <QOpenGLFramebufferObject>

/// The frame buffer of a QOpenGLWidget as a buffer to compose the screen into. It owns no GL object.
class WZRENDER_EXPORT CWzGLDefaultFrameBufferImpl : public CWzGLBufferCommonImpl
{
public:
    explicit CWzGLDefaultFrameBufferImpl(CWzGLPlatformContext* context) : CWzGLBufferCommonImpl(context) {}

    bool CreateBuffer(int width, int height, BufferType, CWzDisplayContext*) override
    {
        m_width = width;
        m_height = height;
        m_type = kFrameBufferObject;
        return true;
    }
    void MakeCurrent() override { QOpenGLFramebufferObject::bindDefault(); }
    void CopyToTiledTexture(CWzGLTiledTexture&) const override {}
};
