#pragma once

#include "devices/windows/WzDisplayContextImpl.h"

#include <memory>

/// The document window for systems on which a native OpenGL window does not mix with other widgets: it draws
/// off screen, in the context of a hidden child, and paints the result as an image.
class WZRENDER_EXPORT CWzOverallWindowGLPrivateMac : public CWzDisplayContextImpl<QWidget>
{
    Q_OBJECT

public:
    CWzOverallWindowGLPrivateMac(QWidget* parent, CWzDocument* document);
    ~CWzOverallWindowGLPrivateMac() override;

    CWzGLPlatformContext* GetGLPlatformContext() override;
    void makeCurrent() override { m_glWidget->makeCurrent(); }

public slots:
    /// The machine has woken from sleep, and the screen's contents may be lost.
    virtual void OSWakeup() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;

private:
    QImage RenderFrame(CWzDisplayDeviceImpl& device);

    QGLWidget* const m_glWidget;
    const std::unique_ptr<CWzGLPlatformContextImpl> m_platformContext;
};
