/*
 * Draws one pass by hand into an offscreen buffer, on the OpenGL context of the test's own window,
 * and returns its pixels. A pass takes its camera from the active view when it starts, so the view
 * has to be turned before the pass, not within it. The drawing callback runs between the start and
 * the end of the update, and can read the pixels at that point because the buffer stays bound
 * until the pass returns.
 */
#include "gl/context/GLContextFixture.h"

#include "gl/resources/WzGLPlatformContextImpl.h"
#include "host/WzDocumentWindow.h"
#include "kernel/WzDisplayContext.h"

#include <QOpenGLFramebufferObject>

INSTANTIATE_TEST_SUITE_P(, EveryGLRenderer, testing::ValuesIn(GLRenderers()), testing::PrintToStringParamName());

CWzViewDrawInfo EveryGLRenderer::DrawInfo() const
{
    CWzViewDrawInfo info;
    info.InitializeFromWzView(&View());
    info.AllowHardwareTransformations(true);
    return info;
}

CWzGLPlatformContextImpl& EveryGLRenderer::Platform() const
{
    CWzDisplayContext& window = *Window().Device().GetDisplayContext();
    window.makeCurrent();
    return static_cast<CWzGLPlatformContextImpl&>(*window.GetGLPlatformContext());
}

QImage EveryGLRenderer::Pass(const Drawing& draw, const Adjustment& adjust)
{
    CWzViewDrawInfo info = DrawInfo();
    constexpr double kDepth = 200.0;
    const OdGeExtents2d& field = info.GetVisibleScreenRectInViewCoordinates();
    info.SetInitialActiveAreaInViewCoordinates({{field.minPoint(), -kDepth}, {field.maxPoint(), kDepth}});
    // Comes last, so that a test can replace the depth range set above, as one does to draw at a
    // depth of -1e9.
    if (adjust)
        adjust(info);

    CWzGLContext context(Platform());
    QOpenGLFramebufferObject target(Window().size(), QOpenGLFramebufferObject::CombinedDepthStencil);
    target.bind();
    context.BeginUpdate(info);
    context.ClearBackground(0xFFFFFFFF);
    Use(context, kRed);
    draw(context);
    context.EndUpdate();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return SoFar();
}

QImage EveryGLRenderer::SoFar() const
{
    QImage image(Window().size(), QImage::Format_RGBA8888);
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // GL hands out the bottom row first and QImage keeps the top row first, so the picture is
    // turned over.
    return image.mirrored().convertToFormat(QImage::Format_RGB32);
}

void EveryGLRenderer::LookFrom(const OdGeVector3d& direction, OdGsView::RenderMode mode,
                               OdGsView::Projection projection)
{
    constexpr double kDistance = 600.0;
    // The cross product with the z axis vanishes for a view along it, so x serves as right there.
    // From (0, -1, 2), right is (1, 0, 0) and up is (0, 2, 1) before it is normalized.
    const OdGeVector3d right = direction.isParallelTo(OdGeVector3d::kZAxis)
                                   ? OdGeVector3d::kXAxis
                                   : OdGeVector3d::kZAxis.crossProduct(direction);
    const OdGeVector3d up = direction.crossProduct(right).normal();
    View().setView(OdGePoint3d::kOrigin + direction.normal() * kDistance, OdGePoint3d::kOrigin, up, Window().width(),
                   Window().height(), projection);
    View().setMode(mode);
}

void EveryGLRenderer::Use(CWzGLContext& context, const OdCmEntityColor& color)
{
    context.GetWzGsTraitsCalculator().SA_setTrueColor(color);
}

void EveryGLRenderer::Stroke(CWzGLContext& context, const Outline& outline)
{
    const OdGePoint3dArray points(outline.begin(), outline.end());
    context.DrawPolyline(int(points.size()), points.data(), nullptr, nullptr, CWzGLContext::kNoMarker);
}

void EveryGLRenderer::Fill(CWzGLContext& context, const Outline& outline)
{
    const OdGePoint3dArray points(outline.begin(), outline.end());
    context.GetWzGsTraitsCalculator().SA_setFillType(kOdGiFillAlways);
    context.GetGiGeometry()->polygon(int(points.size()), points.data());
}

int CountInk(const QImage& image)
{
    return image.width() * image.height() - CountPixels(image, kBackground);
}
