#pragma once

#include "devices/windows/WzDisplayContextImpl.h"

#include <memory>

/// The document window that draws with OpenGL straight into a native window, and swaps its buffers itself.
class WZRENDER_EXPORT CWzOverallWindowGLPrivate : public CWzDisplayContextImpl<QGLWidget>
{
    Q_OBJECT

public:
    CWzOverallWindowGLPrivate(QWidget* parent, CWzDocument* document, const QGLFormat& format);
    ~CWzOverallWindowGLPrivate() override;

    CWzGLPlatformContext* GetGLPlatformContext() override;
    void makeCurrent() override { QGLWidget::makeCurrent(); }

public slots:
    /// The machine has woken from sleep, and the screen's contents may be lost.
    virtual void OSWakeup() { update(); }

protected:
    void paintGL() override;
    void resizeGL(int width, int height) override;
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    // A change of focus is no reason to repaint.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    void Compose(const CWzDisplayDeviceImpl& device);
    void Swap();

    const bool m_isSingleBuffered;
    const std::unique_ptr<CWzGLPlatformContextImpl> m_platformContext;
};
