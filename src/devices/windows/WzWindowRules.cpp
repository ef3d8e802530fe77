/*
 * Each answer is computed afresh from the active document, Qt's focus state or the host's
 * receiver; nothing is remembered between calls.
 */
#include "devices/windows/WzWindowRules.h"

#include "kernel/WzDocument.h"
#include "kernel/WzSystemServices.h"

#include <QApplication>
#include <QLineEdit>

bool WzWindowRules::IsCoveredByActiveDocument(const CWzDocument* document)
{
    const CWzDocument* active = ACTIVE_DOCUMENT();
    return active && active != document && active->GetWindow() && active->GetWindow()->isMaximized();
}

// Without a focus widget the answer is no, so a window never takes the keyboard while no widget of
// the application has it.
bool WzWindowRules::MayTakeFocus(const QWidget& window, const CWzDocument* document)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && !window.metaObject()->cast(focus) && !qobject_cast<QLineEdit*>(focus) &&
           !QApplication::activePopupWidget() && document && document == ACTIVE_DOCUMENT();
}

bool WzWindowRules::SendToHost(QEvent* event)
{
    return QCoreApplication::sendEvent(GetWzSystemServices()->GetEventReceiver(), event);
}
