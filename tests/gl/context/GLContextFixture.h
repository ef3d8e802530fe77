#pragma once

#include "gl/api/layers/WzGLImplCommon.h"
#include "gl/context/WzGLContext.h"
#include "host/WzDocumentWindow.h"
#include "support/Fixture.h"

/// The picture fixture on each of the three OpenGL layers, which can also run a pass by hand.
class EveryGLRenderer : public EveryRenderer
{
protected:
    using Drawing = std::function<void(CWzGLContext&)>;
    using Adjustment = std::function<void(CWzViewDrawInfo&)>;

    /// One pass of a new context through the active view, with red as the current colour.
    QImage Pass(const Drawing& draw, const Adjustment& adjust = {});
    /// What the running pass has drawn so far.
    QImage SoFar() const;

    CWzViewDrawInfo DrawInfo() const;
    /// Makes it current.
    CWzGLPlatformContextImpl& Platform() const;
    /// At the origin, one unit to a pixel.
    void LookFrom(const OdGeVector3d& direction, OdGsView::RenderMode mode,
                  OdGsView::Projection projection = OdGsView::kParallel);
    static void Use(CWzGLContext& context, const OdCmEntityColor& color);
    static void Stroke(CWzGLContext& context, const Outline& points);
    static void Fill(CWzGLContext& context, const Outline& points);
};

inline constexpr std::uint32_t kRedWord = 0xFF0000FF;

/// The number of pixels that are not background.
int CountInk(const QImage& image);
