#pragma once

#include <QObject>

/// Where the library's events arrive, for as long as this lives. It passes them to their document's input point
/// manager, and answers a redraw request with a redraw.
class CWzHostEventReceiver : public QObject
{
public:
    CWzHostEventReceiver();

protected:
    void customEvent(QEvent* event) override;
};
