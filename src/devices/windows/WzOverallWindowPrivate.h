#pragma once

#include "devices/windows/WzDisplayContextImpl.h"

/// The document window that paints with QPainter, for machines without a usable OpenGL driver.
class WZRENDER_EXPORT CWzOverallWindowPrivate : public CWzDisplayContextImpl<QWidget>
{
    Q_OBJECT

public:
    CWzOverallWindowPrivate(QWidget* parent, CWzDocument* document, bool direct3D);

    CWzGLPlatformContext* GetGLPlatformContext() override { return nullptr; }
    void makeCurrent() override {}

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;
    // A change of focus is no reason to repaint.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
};
