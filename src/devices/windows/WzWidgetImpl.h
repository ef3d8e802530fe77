#pragma once

#include "common/WzExport.h"
#include "kernel/WzDisplayContext.h"

#include <QGLWidget>
#include <QOpenGLWidget>
#include <QWidget>

#include <type_traits>

class CWzInputPointManagerImpl;

/// A Qt widget as a document's drawing surface: it hands its input to the document's input point manager, and keeps
/// the tip beside the cursor up to date. Without a document or a manager it is just a `W`.
template <class W>
class TWidgetImpl : public W, public CWzDisplayContextMT
{
public:
    explicit TWidgetImpl(QWidget* parent) : W(parent) {}
    /// Only a `QGLWidget` has a use for the format.
    TWidgetImpl(const QGLFormat& format, QWidget* parent) requires std::is_same_v<W, QGLWidget> : W(format, parent) {}
    TWidgetImpl(const QGLFormat&, QWidget* parent) requires(!std::is_same_v<W, QGLWidget>) : W(parent) {}

    CWzInputPointManagerImpl* GetWzInputPointManager() const;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    /// Leaves every key to the parent widgets, where the host reads its commands.
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

    bool ShowsActiveDocument() const;

private:
    void UpdateTrackers(QEvent* event);
    bool HandleTouch(QEvent* event);
};

extern template class WZRENDER_EXPORT TWidgetImpl<QWidget>;
extern template class WZRENDER_EXPORT TWidgetImpl<QGLWidget>;
extern template class WZRENDER_EXPORT TWidgetImpl<QOpenGLWidget>;
