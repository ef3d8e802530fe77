#pragma once

#include "devices/windows/WzDisplayContextImpl.h"

#include <QMutex>

/// The document window that draws with OpenGL into a widget's frame-buffer object, in either profile, and paints
/// the QPainter trackers on top.
///
/// Qt makes and destroys the widget's GL context as it sees fit, so the platform contexts are kept in a registry of
/// the process, each for as long as its GL context lives. GUI thread only.
class WZRENDER_EXPORT CWzOverallWindowGLPrivateNew : public CWzDisplayContextImpl<QOpenGLWidget>
{
    Q_OBJECT

public:
    /// The context must be current. One that is registered already gets a new platform context.
    static CWzGLPlatformContextImpl* CreatePlatformContext(QOpenGLContext* context);
    /// Frees the GL objects too, and leaves no context current.
    static void DestroyPlatformContext(QOpenGLContext* context);
    static CWzGLPlatformContextImpl* FindPlatformContext(QOpenGLContext* context);

    CWzOverallWindowGLPrivateNew(QWidget* parent, CWzDocument* document);

    /// Null until the window has been shown.
    CWzGLPlatformContext* GetGLPlatformContext() override;
    void makeCurrent() override { QOpenGLWidget::makeCurrent(); }
    virtual void setCursor(const QCursor& cursor) { QWidget::setCursor(cursor); }
    virtual void unsetCursor() { QWidget::unsetCursor(); }

    /// The views without trackers, in the window's proportions and no wider than the window.
    QImage getThumbnail(int width, int height);

public slots:
    /// The machine has woken from sleep, and the screen's contents may be lost.
    virtual void OSWakeup() { update(); }

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int width, int height) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A change of focus is no reason to repaint.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    void Activate();
    void ComposeViews(CWzDisplayDeviceImpl& device, CWzGLPlatformContextImpl& platform);
    void PaintTrackers(const CWzDisplayDeviceImpl& device, QPainter& painter);

    bool m_isRenderingThumbnail = false;
    /// What the views are laid out for: the widget's size, or a thumbnail's.
    QSize m_layoutSize;
    QMutex m_paintMutex;
};

/// Hears when a registered GL context is about to go.
class CWzPlatformCtxHelper : public QObject
{
public:
    void OnContextAboutToBeDestroyed();
};
