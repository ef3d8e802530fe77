#pragma once

// The renderers that the picture tests run on. To add one, give it a Surface and list it in AllRenderers.

#include "devices/WzBitmapDeviceImpl.h"
#include "host/WzDocumentWindow.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class CWzHostDocument;

/// A device that shows one layout of a document, and the way to get its picture.
class Surface
{
public:
    virtual ~Surface() = default;

    virtual CWzVectorizeDevice& Device() = 0;
    /// Brings the views up to date at this size.
    virtual QImage Render(const QSize& size) = 0;
};

/// The bitmap device, on the fixture's background and with transparency as on a display.
class PainterSurface : public Surface
{
public:
    /// A bitmap device by itself vectorises every entity in every pass; a display draws from the cache.
    PainterSurface(CWzHostDocument& document, const OdDbObjectId& layoutId, bool fromCache);
    ~PainterSurface() override;

    CWzBitmapDeviceImpl& Device() override { return *m_device; }
    QImage Render(const QSize& size) override;

    /// Has each new context adjusted before its pass.
    std::function<void(CWzGDIContext&)> onContext;
    /// Has the settings of each pass adjusted.
    std::function<void(CWzViewDrawInfo&)> onPass;

private:
    class AdjustableDevice;

    CWzBitmapDeviceImplPtr m_device;
};

/// A document window that is not on the screen.
class WindowSurface : public Surface
{
public:
    WindowSurface(CWzHostDocument& document, WzRenderer renderer,
                  const CWzDocumentWindow::CanvasFactory& makeCanvas = {})
        : m_window(document, renderer, nullptr, makeCanvas)
    {
    }

    CWzDisplayDeviceImpl& Device() override { return m_window.Device(); }
    QImage Render(const QSize& size) override;
    CWzDocumentWindow& Window() { return m_window; }

private:
    CWzDocumentWindow m_window;
};

struct Renderer
{
    std::string name;
    std::function<std::unique_ptr<Surface>(CWzHostDocument&, const OdDbObjectId& layoutId)> createSurface;
    bool usesCache = true;
    bool usesOpenGL = false;
};

Renderer DirectPainter();
Renderer CachedPainter();
Renderer WindowRenderer(WzRenderer renderer);
/// The window that draws with OpenGL off the screen and paints the result as an image, which no renderer chooses.
Renderer ImageWindowRenderer();
std::vector<Renderer> GLRenderers();
std::vector<Renderer> AllRenderers();
/// Those that draw from the cache: every renderer but the direct painter.
std::vector<Renderer> CachingRenderers();

inline void PrintTo(const Renderer& renderer, std::ostream* out)
{
    *out << renderer.name;
}
