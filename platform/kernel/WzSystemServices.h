#pragma once

#include "kernel/WzSettings.h"
#include "kernel/WzString.h"

#include <QDir>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class CWzDocumentManager;
class CWzRasterImage;
class CWzUserIO;
template <class T>
class OdSmartPtr;

/// Where the host shows that a long operation runs.
class CWzProgressDisplay
{
public:
    virtual ~CWzProgressDisplay() = default;
    virtual void Start(const CWzString& text) = 0;
    virtual void End() = 0;
};

/// The kinds of waiting input that interrupt a long operation.
struct CWzInterruptSources
{
    bool mouseMove = true;
    bool mouseButton = true;
    bool wheel = true;
    bool key = true;
};

/// The application as the libraries see it. It works as it stands; a host plugs in its own event receiver, progress
/// display and interrupt query, and keeps owning them.
class CWzSystemServices
{
public:
    using InterruptQuery = std::function<bool(const CWzInterruptSources&)>;

    CWzDocumentManager& GetDocumentManager() const;
    /// A new image without pixels.
    OdSmartPtr<CWzRasterImage> CreateRasterImage() const;

    // Talking to the user.
    CWzUserIO& GetUserIO() const;
    void PrintMessage(const CWzString& text) const;
    /// Null when the host shows no progress.
    CWzProgressDisplay* GetProgressDisplay() const { return m_progressDisplay; }
    void SetProgressDisplay(CWzProgressDisplay* display) { m_progressDisplay = display; }

    /// Where the libraries' custom events go. Never null: without a host's receiver they are dropped.
    QObject* GetEventReceiver() const;
    void SetEventReceiver(QObject* receiver) { m_eventReceiver = receiver; }

    /// Whether input of one of the given kinds is waiting; false until the host supplies the query, and while
    /// interrupts are held back.
    bool IsUserInterrupt(const CWzInterruptSources& sources = {}) const;
    void SetInterruptQuery(InterruptQuery query) { m_interruptQuery = std::move(query); }
    /// Nests: for work that must be finished however much input waits behind it.
    void HoldInterruptsBack(bool hold) { m_interruptHolds += hold ? 1 : -1; }

    // States of the application that the display obeys.
    bool IsContextCreationForbidden() const { return m_contextCreationForbidden; }
    void ForbidContextCreation(bool forbid) { m_contextCreationForbidden = forbid; }
    bool IsActivationHeldBack() const { return m_activationHeldBack; }
    void HoldActivationBack(bool hold) { m_activationHeldBack = hold; }
    /// Whether view updates that are being coalesced must be delivered before the next input event.
    bool IsImmediateRefreshRequested() const { return m_immediateRefresh; }
    void RequestImmediateRefresh(bool request) { m_immediateRefresh = request; }

    // Files.
    const std::optional<QDir>& GetDiagnosticsFolder() const { return m_diagnosticsFolder; }
    void SetDiagnosticsFolder(std::optional<QDir> folder) { m_diagnosticsFolder = std::move(folder); }
    /// The full path of the file as named, else of the first match in the search folders; empty when there is none.
    CWzString FindFile(const CWzString& name) const;
    void SetSearchFolders(std::vector<QDir> folders) { m_searchFolders = std::move(folders); }

private:
    CWzProgressDisplay* m_progressDisplay = nullptr;
    QPointer<QObject> m_eventReceiver;
    InterruptQuery m_interruptQuery;
    int m_interruptHolds = 0;
    std::optional<QDir> m_diagnosticsFolder;
    std::vector<QDir> m_searchFolders;
    bool m_contextCreationForbidden = false;
    bool m_activationHeldBack = false;
    bool m_immediateRefresh = false;
};

/// Never null.
CWzSystemServices* GetWzSystemServices();

/// Holds interrupts back for a scope.
class CWzUninterruptedScope
{
public:
    CWzUninterruptedScope() { GetWzSystemServices()->HoldInterruptsBack(true); }
    ~CWzUninterruptedScope() { GetWzSystemServices()->HoldInterruptsBack(false); }
    CWzUninterruptedScope(const CWzUninterruptedScope&) = delete;
    CWzUninterruptedScope& operator=(const CWzUninterruptedScope&) = delete;
};

namespace Wz
{
/// Whether waiting input should cut a calculation short, such as the search for snap points under the cursor.
inline bool IsCalculationAbortEvent()
{
    return GetWzSystemServices()->IsUserInterrupt();
}
} // namespace Wz
