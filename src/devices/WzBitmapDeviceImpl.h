#pragma once

#include "devices/WzVectorizeDeviceImpl.h"

#include <QImage>

#include <memory>

class CWzGDIContext;
class CWzGLContext;
class QPainter;

/// The off-screen device: it draws one layout into an image of its own or, for printing, onto the caller's painter.
///
///     const auto device = CWzBitmapDeviceImpl::createObject();
///     device->InitializeLayout(layoutId);
///     device->Update(800, 600, false);
///     device->GetImage()->save("layout.png");
class WZRENDER_EXPORT CWzBitmapDeviceImpl : public CWzVectorizeDeviceImpl<CWzBitmapDevice>
{
public:
    static OdSmartPtr<CWzBitmapDeviceImpl> createObject();

    CWzBitmapDeviceImpl();
    ~CWzBitmapDeviceImpl() override;

    /// Shaded render modes get OpenGL where it may be used, and all others QPainter; the kind is ignored.
    CWzViewDrawContext* CreateDrawContext(int kind, void* painter, int renderMode) const override;
    /// Starts from the plot palette when plotting, else from the screen palette that suits the colour.
    void SetBackground(std::uint32_t color, bool plot) override;
    void SetBackground(std::uint32_t color) override;
    /// A picture wider or higher than the painter reaches is drawn in tiles that it does reach.
    void Update(double width, double height, bool initialUpdate) override;
    void BeginDeviceUpdate() override;
    void EndDeviceUpdate() override;
    const QImage* GetImage() const override { return m_image.isNull() ? nullptr : &m_image; }

    virtual CWzGDIContext* CreateGDIContext() const;
    virtual CWzGLContext* CreateGLContext() const;

    /// Unless there is a painter, starts one on a new image that has the device's size and background.
    virtual void CreatePainter();
    /// Ends the painter if `CreatePainter` made it.
    virtual void DestroyPainter();
    virtual QPainter* GetPainter() const { return m_painter; }
    /// The painter stays the caller's, who changes it only between updates and withdraws it with null.
    virtual void SetPainter(QPainter* painter) { m_painter = painter; }
    void SetUseTextAntialiasing(bool on) { m_usesTextAntialiasing = on; }

private:
    /// An image of that size with the device's background.
    QImage NewPicture(const QSize& size) const;
    void UpdateInTiles(const QSize& size, double width, double height, bool initialUpdate);

    QImage m_image;
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    bool m_usesTextAntialiasing = false;
};

using CWzBitmapDeviceImplPtr = OdSmartPtr<CWzBitmapDeviceImpl>;
