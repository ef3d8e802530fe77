/*
 * Lets tests call GL directly in a window that has already been drawn once, and supplies them with
 * the window's contexts, a test picture and the list of renderers to run on.
 */
#pragma once

#include "gl/api/WzGL.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "kernel/WzDisplayContext.h"
#include "support/Fixture.h"

/// A document window whose GL context is current. Any GL error fails the test.
class GLWindowFixture : public EveryRenderer
{
protected:
    void SetUp() override
    {
        Render();
        Display().makeCurrent();
    }
    void TearDown() override
    {
        Display().makeCurrent();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    CWzDisplayContext& Display() const { return *Window().Device().GetDisplayContext(); }
    CWzGLPlatformContextImpl* Platform() const
    {
        // The cast is not checked, so the fixture must be instantiated with GL renderers only.
        return static_cast<CWzGLPlatformContextImpl*>(Display().GetGLPlatformContext());
    }

    /// Red and green above, blue and yellow below.
    static QImage Quarters(int width, int height)
    {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.setPixelColor(0, 0, Qt::red);
        picture.setPixelColor(1, 0, Qt::green);
        picture.setPixelColor(0, 1, Qt::blue);
        picture.setPixelColor(1, 1, Qt::yellow);
        // Scaling is not smoothed by default, so the quarters keep hard edges and pure colours.
        return picture.scaled(width, height);
    }
};

inline auto OnEveryGLWindow()
{
    return testing::Values(WindowRenderer(WzRenderer::GLCore), WindowRenderer(WzRenderer::GLGlsl),
                           WindowRenderer(WzRenderer::GLFixed));
}
