#pragma once

#include "host/input/WzHostInputManager.h"

#include <QToolBar>

class QLabel;
class QMainWindow;

/// Makes a viewer's drawing interactive, and shows the user how: a tool bar of the commands and switches with their
/// keys, a line that says what the mouse does at the moment, and the cursor's point in the status line.
/// It must go before the document's window does.
class CWzViewerInteraction : public QToolBar
{
    Q_OBJECT

public:
    CWzViewerInteraction(CWzHostDocument& document, QMainWindow& window);

    CWzHostInputManager& Manager() { return m_manager; }
    /// Ends what the user is doing, and clears the selection.
    void Reset();

private:
    QAction* AddCommand(const QString& name, Qt::Key key);
    void AddSwitch(const QString& name, Qt::Key key, bool isOn, const std::function<void(bool)>& set);
    void AddSwitches();
    void ZoomToExtents();
    void ContinueFrom(const OdGePoint3d& point);
    void ShowState();
    QString DescribePoint();

    CWzHostInputManager m_manager;
    QLabel* const m_hint;
    QLabel* const m_point;
    std::optional<OdGePoint3d> m_lastPoint;
};
