#include "devices/WzBitmapDeviceImpl.h"

#include "gl/context/WzGLPrintContext.h"
#include "gl/resources/driver/WzDriverBlacklist.h"
#include "kernel/WzColor.h"
#include "kernel/WzResources.h"
#include "painter/WzGDIFullScreenContext.h"
#include "sdk/gi/OdGiPalettes.h"

#include <QPainter>

OdSmartPtr<CWzBitmapDeviceImpl> CWzBitmapDeviceImpl::createObject()
{
    return OdRxObjectImpl<CWzBitmapDeviceImpl>::createObject();
}

CWzBitmapDeviceImpl::CWzBitmapDeviceImpl()
{
    SetPalette(odcmAcadPlotPalette());
}

CWzBitmapDeviceImpl::~CWzBitmapDeviceImpl() = default;

CWzGDIContext* CWzBitmapDeviceImpl::CreateGDIContext() const
{
    return new CWzGDIFullScreenContext;
}

CWzViewDrawContext* CWzBitmapDeviceImpl::CreateDrawContext(int, void* painter, int renderMode) const
{
    const bool usesOpenGL = renderMode > OdGsView::kHiddenLine && !GetWzResources()->forbidOffscreenOpenGL &&
                            CWzDriverBlacklist::DriverFlags() != kDriverForbidsOpenGL;
    if (CWzGLContext* context = usesOpenGL ? CreateGLContext() : nullptr)
    {
        context->GetViewDrawInfo()->SetUseTransparency(UsePlotTransparency());
        return context;
    }

    CWzGDIContext* context = CreateGDIContext();
    context->SetPainter(painter ? static_cast<QPainter*>(painter) : GetPainter());
    context->SetUseTextAntialiasing(m_usesTextAntialiasing);
    context->GetViewDrawInfo()->SetUseTransparency(UsePlotTransparency());
    return context;
}

CWzGLContext* CWzBitmapDeviceImpl::CreateGLContext() const
{
    return new CWzGLPrintContext(GetPainter());
}

void CWzBitmapDeviceImpl::SetBackground(std::uint32_t color, bool plot)
{
    SetPaletteWithBackground(plot ? odcmAcadPlotPalette() : odcmAcadPalette(color), color);
}

void CWzBitmapDeviceImpl::SetBackground(std::uint32_t color)
{
    SetBackground(color, userGiContext() && userGiContext()->isPlotGeneration());
}

void CWzBitmapDeviceImpl::BeginDeviceUpdate()
{
    // Every update starts on a new image or page, from which a view that is still valid would be missing.
    for (const CWzViewImplPtr& view : Views())
        view->invalidate();
    CreatePainter();
    CWzBitmapDevice::BeginDeviceUpdate();
}

void CWzBitmapDeviceImpl::EndDeviceUpdate()
{
    CWzBitmapDevice::EndDeviceUpdate();
    DestroyPainter();
}

void CWzBitmapDeviceImpl::CreatePainter()
{
    if (m_painter)
        return;

    m_image = QImage(odgsRoundToPixel(GetDeviceWidth()), odgsRoundToPixel(GetDeviceHeight()), QImage::Format_RGB32);
    m_image.fill(toQRgb(GetBackground()));

    m_ownPainter = std::make_unique<QPainter>();
    if (!m_image.isNull())
        m_ownPainter->begin(&m_image);
    m_painter = m_ownPainter.get();
}

void CWzBitmapDeviceImpl::DestroyPainter()
{
    if (m_painter == m_ownPainter.get())
        m_painter = nullptr;
    m_ownPainter.reset();
}
