#pragma once

#include "common/WzExport.h"

#include <QEvent>

class CWzDocument;

/// The types of the events that pass between the library and its host.
namespace WzEvent
{
// From the library to the kernel's event receiver.
constexpr QEvent::Type kRedrawRequest = QEvent::Type(1257);
constexpr QEvent::Type kRedrawStarted = QEvent::Type(1260);
constexpr QEvent::Type kRedrawFinished = QEvent::Type(1261);
constexpr QEvent::Type kRegenStarted = QEvent::Type(1262);
constexpr QEvent::Type kRegenFinished = QEvent::Type(1263);
/// A button or a drag has been held for a while.
constexpr QEvent::Type kContinuous = QEvent::Type(1270);

// From the host to the input point manager.
constexpr QEvent::Type kPushEventCode = QEvent::Type(1265);
constexpr QEvent::Type kPopEventCode = QEvent::Type(1266);
constexpr QEvent::Type kReplayMouseMove = QEvent::Type(1271);
/// Leaves what has been picked under the cursor alone, even while the view is being panned.
constexpr QEvent::Type kKeepPicks = QEvent::Type(1281);
/// Either of them says that what has been picked under the cursor is out of date.
constexpr QEvent::Type kDropPicks[] = {QEvent::Type(1292), QEvent::Type(1295)};

/// The range of types that is the library's own.
constexpr QEvent::Type kFirst = kRedrawRequest;
constexpr QEvent::Type kLast = QEvent::Type(1305);
} // namespace WzEvent

/// An event about one document, which it does not own.
class WZRENDER_EXPORT CWzCustomEvent : public QEvent
{
public:
    CWzCustomEvent(CWzDocument* document, Type type, qint64 argument = 0)
        : QEvent(type), m_document(document), m_argument(argument)
    {
    }
    ~CWzCustomEvent() override;

    CWzDocument* GetWzDocument() const { return m_document; }
    qint64 GetArgument() const { return m_argument; }

private:
    CWzDocument* m_document;
    qint64 m_argument;
};

/// Asks the host to repaint a document. Safe from any thread.
void wzPostRedrawRequest(CWzDocument* document);
/// Invalidates every view of the active document, if there is one, and asks the host to repaint it.
void wzRedrawActiveDocument();
