#pragma once

#include "commands/trackers/WzPanZoomTracker.h"
#include "host/WzHostDocument.h"
#include "host/input/WzSelectTracker.h"
#include "input/manager/WzInputPointManagerImpl.h"

#include <memory>
#include <optional>

/// Makes a document's windows interactive for as long as it lives: the crosshair, navigation and selection while the
/// user is idle, and snapping while a point is requested. It owns the document's main selection set. The document
/// must have a window already; those that it opens later are taken in as they come.
///
///     CWzHostInputManager input(document);
///     QObject::connect(&input, &CWzHostInputManager::PointAccepted, [](const OdGePoint3d& point) { ... });
///     input.RequestPoint();
class CWzHostInputManager : public CWzInputPointManagerImpl, private CWzHostDocument::WindowReactor
{
    Q_OBJECT

public:
    explicit CWzHostInputManager(CWzHostDocument& document);
    ~CWzHostInputManager() override;

    const CWzInputContext* GetCurrentInputContext() const override;
    CWzInputContext* GetCurrentInputContext() override;
    int GetInputLevel() const override { return m_request ? kSnappingLevel : kIdleLevel; }
    void UpdateTrackers(QEvent* event) override;
    /// Works out the snapped points again where the cursor stands, as is needed after a change of a setting.
    void Refresh();

    CWzSelectionSetImpl& MainSelection() const { return *m_mainSelection; }

    /// Asks for a point, in place of any running request, and returns at once. A click answers; Escape, Enter or the
    /// right button declines. Requests made from `PointAccepted` belong to the same command.
    void RequestPoint(const std::optional<OdGePoint3d>& basePoint = {});
    void CancelRequest();
    /// The OSMODE value of this and later requests.
    void SetOsnapModes(std::int16_t osmode);
    std::int16_t GetOsnapModes() const { return m_osnapModes; }

Q_SIGNALS:
    void PointAccepted(const OdGePoint3d& point);
    /// The points or the selection may have changed.
    void EventHandled();

protected:
    /// Passes on what the drawing widget leaves to its host: keys, drags, and the pointer's leaving.
    bool eventFilter(QObject* widget, QEvent* event) override;

private:
    static constexpr int kIdleLevel = 1;

    class PointRequest;
    class Watcher;

    void UpdateFinished() override;
    void WindowAttached(CWzDocumentWindow& window) override;
    void WindowDetached(CWzDocumentWindow& window) override;
    void EndRequest(const std::optional<OdGePoint3d>& answer);
    void SetInsideCommand(bool inside, bool cancelled = false);

    /// How the active view showed the drawing when its device last finished an update.
    OdGeMatrix3d m_shownMapping;
    CWzInputContext m_idleContext;
    std::unique_ptr<PointRequest> m_request;
    std::int16_t m_osnapModes;
    std::unique_ptr<CWzSelectionSetImpl> m_mainSelection;
    CWzHostDocument& m_hostDocument;
    std::unique_ptr<Watcher> m_watcher;
    CWzSelectTracker m_selectTracker;
    CWzPanZoomTracker m_panZoomTracker;
};
