/*
 * Turns each way of drawing a document into a Renderer: a name, a function that makes a Surface on
 * demand, and flags for cache and OpenGL. A painter surface holds a bitmap device that calls back
 * into it, so hooks set after construction still take effect. A window surface lays its window out
 * off the screen, then grabs the picture.
 */
#include "support/Renderers.h"

#include "devices/windows/WzOverallWindowGLPrivateMac.h"
#include "host/WzHostDocument.h"
#include "kernel/WzColor.h"
#include "painter/WzGDIContext.h"
#include "support/Pictures.h"

class PainterSurface::AdjustableDevice : public CWzBitmapDeviceImpl
{
public:
    CWzGDIContext* CreateGDIContext() const override
    {
        CWzGDIContext* context = CWzBitmapDeviceImpl::CreateGDIContext();
        context->SetGsModelRequested(fromCache);
        return context;
    }

    /// Always asks for a mode that the bitmap device does not hand to OpenGL.
    CWzViewDrawContext* CreateDrawContext(int kind, void* painter, int) const override
    {
        CWzViewDrawContext* context = CWzBitmapDeviceImpl::CreateDrawContext(kind, painter, OdGsView::k2DOptimized);
        // The hook runs before the caller gets the context. As the cast is to a reference, a
        // context of another class throws std::bad_cast.
        if (surface->onContext)
            surface->onContext(dynamic_cast<CWzGDIContext&>(*context));
        return context;
    }

    void AdjustBeforeUpdate(CWzViewDrawContext&, CWzViewDrawInfo& info, CWzView&) override
    {
        if (surface->onPass)
            surface->onPass(info);
    }

    const PainterSurface* surface = nullptr;
    bool fromCache = false;
};

PainterSurface::PainterSurface(CWzHostDocument& document, const OdDbObjectId& layoutId, bool fromCache)
{
    const auto device = OdRxObjectImpl<AdjustableDevice>::createObject();
    // Set before any context is made, since CreateDrawContext follows this pointer without a null
    // check.
    device->surface = this;
    device->fromCache = fromCache;
    document.Connect(*device);
    // After a throw the destructor does not run, so DestroyLayout is not called and the local
    // pointer alone releases the device.
    if (!device->InitializeLayout(layoutId))
        throw OdError(eInvalidInput);
    device->SetBackground(wzColorWord(kBackground.red(), kBackground.green(), kBackground.blue()));
    device->SetUsePlotTransparency(true);
    m_device = device;
}

PainterSurface::~PainterSurface()
{
    m_device->DestroyLayout();
}

QImage PainterSurface::Render(const QSize& size)
{
    m_device->Update(size.width(), size.height(), false);
    // Without an image the result is a null QImage, which IsBlank does not accept as an empty
    // picture.
    return m_device->GetImage() ? *m_device->GetImage() : QImage();
}

QImage WindowSurface::Render(const QSize& size)
{
    m_window.ShowOffScreen(size);
    return m_window.Grab();
}

namespace
{
Renderer Painter(const std::string& name, bool fromCache)
{
    return {name,
            [fromCache](CWzHostDocument& document, const OdDbObjectId& layoutId) {
                return std::make_unique<PainterSurface>(document, layoutId, fromCache);
            },
            fromCache};
}
} // namespace

Renderer DirectPainter()
{
    return Painter("DirectPainter", false);
}

Renderer CachedPainter()
{
    return Painter("CachedPainter", true);
}

Renderer WindowRenderer(WzRenderer renderer)
{
    // Indexed by the enumerator's value, so the order must follow WzRenderer and a new enumerator
    // needs a name here: an index above 3 would read past the end.
    static const char* const kNames[] = {"PainterWindow", "GLCore", "GLGlsl", "GLFixed"};
    // QPainter has no depth buffer to keep the draw order of grouped geometry, so its window draws entity by entity.
    const bool usesOpenGL = renderer != WzRenderer::Painter;
    return {kNames[int(renderer)],
            [renderer](CWzHostDocument& document, const OdDbObjectId&) {
                return std::make_unique<WindowSurface>(document, renderer);
            },
            usesOpenGL, usesOpenGL};
}

Renderer ImageWindowRenderer()
{
    return {"ImageWindow",
            [](CWzHostDocument& document, const OdDbObjectId&) {
                // The renderer is the same as for GLGlsl in WindowRenderer; only the canvas
                // factory differs.
                return std::make_unique<WindowSurface>(
                    document, WzRenderer::GLGlsl, [](QWidget* parent, CWzDocument* canvasDocument) {
                        return new CWzOverallWindowGLPrivateMac(parent, canvasDocument);
                    });
            },
            true, true};
}

std::vector<Renderer> GLRenderers()
{
    return {WindowRenderer(WzRenderer::GLCore), WindowRenderer(WzRenderer::GLGlsl),
            WindowRenderer(WzRenderer::GLFixed)};
}

// Gives DirectPainter, CachedPainter, GLCore, GLGlsl and GLFixed, in that order. PainterWindow and
// ImageWindow are not among them, so a test has to ask for those by themselves.
std::vector<Renderer> AllRenderers()
{
    std::vector renderers = GLRenderers();
    renderers.insert(renderers.begin(), {DirectPainter(), CachedPainter()});
    return renderers;
}

std::vector<Renderer> CachingRenderers()
{
    std::vector renderers = GLRenderers();
    renderers.insert(renderers.begin(), CachedPainter());
    return renderers;
}
