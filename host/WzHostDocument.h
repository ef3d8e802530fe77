#pragma once

#include "devices/WzBitmapDeviceImpl.h"
#include "kernel/WzAPI.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"

#include <memory>
#include <vector>

class CWzDocumentWindow;
class CWzGsModel;
class OdDbEntity;

/// An open drawing with what a host must wire around it: its graphics model, enabled and told of changes, and the
/// devices that show it. A new document is empty and becomes the active one. Its devices must go before it does.
/// It may be shown in several windows, each with a device of its own; one of them is the current window, whose device,
/// views and widget the document hands to input, trackers and commands.
class CWzHostDocument : public CWzDocument
{
public:
    /// Without the cache there is no graphics model, and every pass vectorises every entity.
    enum class Cache
    {
        On,
        Off
    };

    explicit CWzHostDocument(Cache cache = Cache::On);
    ~CWzHostDocument() override;

    CWzDatabase& Database() const { return *GetWzDatabase(); }
    /// Appends an entity to a block, by default to model space.
    OdDbObjectId Add(OdDbEntity* entity, const OdDbObjectId& blockId = {});

    /// Lets the graphics model hear of a device's views.
    void Connect(CWzVectorizeDevice& device);
    /// A connected off-screen device that shows a layout, by default the current one. Throws `OdError` when the id
    /// names no layout of this drawing.
    CWzBitmapDeviceImplPtr CreateBitmapDevice(const OdDbObjectId& layoutId = {});
    /// Drops the graphics model and starts an empty one, as on opening the drawing again, so that the next pass
    /// builds every cache afresh. The document must have no devices at the time; without the cache this does nothing.
    void RenewModel();

    // Windows.
    /// Told of each window that comes or goes, so that what follows the user's hand can follow it into every window.
    class WindowReactor
    {
    public:
        virtual void WindowAttached(CWzDocumentWindow& window) = 0;
        /// The window and its device are still whole, but its views are gone.
        virtual void WindowDetached(CWzDocumentWindow& window) = 0;

    protected:
        ~WindowReactor() = default;
    };
    void AddWindowReactor(WindowReactor& reactor) { m_windowReactors.push_back(&reactor); }
    void RemoveWindowReactor(WindowReactor& reactor) { std::erase(m_windowReactors, &reactor); }

    /// One more window shows the document, and becomes the current one.
    void AttachWindow(CWzDocumentWindow& window);
    /// When the window was the current one, the one that was current before it takes over.
    void DetachWindow(CWzDocumentWindow& window);
    /// The window that the user turns to: the one that takes the keyboard, or that the pointer comes into. The layout
    /// that it shows becomes the drawing's current one.
    void MakeCurrent(CWzDocumentWindow& window);
    bool IsCurrent(const CWzDocumentWindow& window) const { return !m_windows.empty() && m_windows.back() == &window; }
    /// The current one last.
    const std::vector<CWzDocumentWindow*>& Windows() const { return m_windows; }

private:
    void StartModel();
    void StopModel();

    class ChangeForwarder;
    class VariableAnnouncer;

    CWzAPI m_programmingInterface{*this};
    std::unique_ptr<VariableAnnouncer> m_announcer;
    std::unique_ptr<CWzGsModel> m_model;
    std::unique_ptr<ChangeForwarder> m_forwarder;
    std::vector<CWzDocumentWindow*> m_windows;
    std::vector<WindowReactor*> m_windowReactors;
};
