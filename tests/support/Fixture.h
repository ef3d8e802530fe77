#pragma once

// The set-up of every test that looks at a picture:
//
//     TEST_P(EveryRenderer, ErasedEntityLeavesThePicture)
//     {
//         const auto id = Add(Line({0, 0}, {10, 0}).Color(kRed));
//         ASSERT_THAT(Render(), HasColorAt(World(5, 0), kRed));
//         Erase(id);
//         EXPECT_THAT(Render(), IsBlank());
//     }

#include "host/WzEntityBuilders.h"
#include "kernel/WzView.h"
#include "support/HostFixture.h"
#include "support/Pictures.h"
#include "support/Renderers.h"

#include <atomic>

using namespace WzBuild;

/// An empty drawing with its document and graphics model, shown by one renderer. At first the picture is 400 by 300
/// pixels of model space, seen from above, with the origin in the middle and one unit to a pixel.
class RenderFixture : public HostFixture
{
protected:
    explicit RenderFixture(Renderer renderer = CachedPainter());

    // The drawing.
    /// Into model space unless a block is given.
    OdDbObjectId Add(OdDbEntity* entity, const OdDbObjectId& blockId = {}) { return m_document.Add(entity, blockId); }
    static void Erase(const OdDbObjectId& id, bool erasing = true) { Edit(id)->erase(erasing); }
    /// A line that adds each of its worldDraw calls to WorldDrawCount, to tell vectorising from drawing a cache.
    Entity<OdDbLine> CountedLine(const At& from, const At& to);
    int WorldDrawCount() const { return *m_worldDraws; }

    // The device.
    /// Makes a layout the current one, and shows it on a new device.
    void ShowLayout(const OdDbObjectId& layoutId);
    /// Shows the current layout, as it is seen now, on a new device of a new graphics model.
    void ShowAfresh();
    /// Splits the model's viewport into a left and a right tile, each half of the window, and shows them.
    void ShowModelInTwoTiles();
    /// Keeps the scale and the middle of the picture.
    void Resize(int width, int height);
    /// From above.
    void LookAt(const At& center, double pixelsPerUnit = 1.0);
    CWzVectorizeDevice& Device() const { return m_surface->Device(); }
    CWzView& View() const { return *Device().GetActiveWzView(); }
    /// For tests of the painter alone.
    PainterSurface& Painter() const { return dynamic_cast<PainterSurface&>(*m_surface); }
    /// For tests of a document window alone.
    CWzDocumentWindow& Window() const { return dynamic_cast<WindowSurface&>(*m_surface).Window(); }

    // The picture.
    QImage Render() { return m_surface->Render(m_size); }
    /// The pixel in which the active view shows a point.
    QPoint World(double x, double y, double z = 0.0) const;

private:
    const Renderer m_renderer;
    QSize m_size{400, 300};
    /// Shared, since the document's entities outlive this part of the fixture.
    const std::shared_ptr<std::atomic<int>> m_worldDraws = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<Surface> m_surface;
};

/// Runs each of its tests on all renderers. A suite derived from it says so with WZ_RUN_ON_EVERY_RENDERER.
class EveryRenderer : public testing::WithParamInterface<Renderer>, public RenderFixture
{
protected:
    EveryRenderer() : RenderFixture(GetParam()) {}
};

#define WZ_RUN_ON_EVERY_RENDERER(Suite)                                                                                \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(AllRenderers()), testing::PrintToStringParamName())
