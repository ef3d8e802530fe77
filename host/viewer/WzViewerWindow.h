#pragma once

#include "host/WzDocumentWindow.h"
#include "host/viewer/WzViewerInteraction.h"
#include "kernel/WzDeviceReactor.h"

#include <QElapsedTimer>
#include <QMainWindow>

class QLabel;
class QTabBar;

/// The window of wzview: one document, with a tab for each of its layouts and a status line that tells the library's
/// messages, the renderer, and how long the views took to draw.
class CWzViewerWindow : public QMainWindow, private CWzDeviceReactor
{
public:
    CWzViewerWindow(CWzHostDocument& document, WzRenderer renderer);
    ~CWzViewerWindow() override;

    CWzDocumentWindow& Drawing() { return m_drawing; }
    /// Gives the drawing this size, as far as the screen has room.
    void ResizeDrawing(const QSize& size);

private:
    QTabBar* CreateLayoutTabs();
    void UpdateStarted() override;
    void UpdateFinished() override;

    CWzDocumentWindow m_drawing;
    CWzViewerInteraction m_interaction;
    QLabel* const m_drawTime;
    int m_validViews = 0; ///< At the start of the running update.
    QElapsedTimer m_updateTimer;
};
