/// Decisions that several kinds of document window make alike.
#pragma once

#include "sdk/rx/OdError.h"

class CWzDocument;
class QEvent;
class QWidget;

namespace WzWindowRules
{
/// Runs the drawing of a frame. An SDK error costs the frame, and must not enter Qt's event loop.
/// Answers whether the frame was finished.
template <class Draw>
bool TryFrame(Draw draw)
{
    try
    {
        draw();
        return true;
    }
    catch (const OdError&)
    {
        return false;
    }
}

/// True when the window of another document, the active one, is maximized.
bool IsCoveredByActiveDocument(const CWzDocument* document);

/// Whether the keyboard may follow the mouse into a window. It stays in a text field, a popup, and another window of
/// the same class.
bool MayTakeFocus(const QWidget& window, const CWzDocument* document);

/// Hands an event to the host's receiver, and answers what that does.
bool SendToHost(QEvent* event);
} // namespace WzWindowRules
