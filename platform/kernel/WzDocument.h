#pragma once

#include "kernel/WzFlags.h"
#include "sdk/db/OdDbObjectId.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <unordered_set>

class CWzAPI;
class CWzDatabase;
class CWzDisplayDevice;
class CWzInputPointManager;
class CWzSelectionRecorder;
class CWzSelectionSet;
class CWzView;

/// What the document's command processor is doing.
struct CWzCommandState
{
    /// Whether the user's input is kept from the trackers.
    bool BlocksInput() const { return insideLisp || insideScript; }

    bool insideCommand = false;
    bool insideLisp = false;
    bool insideScript = false;
};

/// The interaction that is under way in a document, as the host's commands report it.
struct CWzDocumentState
{
    CWzCommandState command;
    bool acceptsInput = true;
    bool insideSelect = false;
    bool insideDragSelectSequence = false;
    bool insideDragDropSequence = false;
    bool insideBlockEditor = false; ///< This and the next give the views the editor background colour.
    bool insideBlockTest = false;
    bool picksVertices = false;
};

enum class DocumentOption : std::uint32_t
{
    NoOrthoAlongZ = 0x400,
};

/// An open drawing: its database, and the window, device, input manager and selection sets that serve it.
/// The document shares the database; the host owns the rest, attaches it, and detaches it before destroying it.
/// A document is known to the document manager for as long as it lives.
class CWzDocument
{
public:
    using WorkingSet = std::unordered_set<OdDbObjectId>;

    explicit CWzDocument(CWzDatabase* database);
    virtual ~CWzDocument();
    CWzDocument(const CWzDocument&) = delete;
    CWzDocument& operator=(const CWzDocument&) = delete;

    /// The document for what may outlive it, such as a selection set that a script keeps: it answers the document
    /// while that lives, and null once it has gone.
    class Watch
    {
    public:
        explicit Watch(CWzDocument* document = nullptr)
            : m_life(document ? document->m_life : nullptr), m_document(document)
        {
        }
        CWzDocument* Get() const { return m_life.expired() ? nullptr : m_document; }

    private:
        std::weak_ptr<const void> m_life;
        CWzDocument* m_document;
    };

    CWzDatabase* GetWzDatabase() const { return m_database.get(); }
    bool IsActive() const;

    // Display.
    CWzDisplayDevice* GetWzDisplayDevice() const { return m_device; }
    void SetWzDisplayDevice(CWzDisplayDevice* device) { m_device = device; }
    /// The view of the active viewport; null without a device.
    CWzView* GetActiveWzView() const;
    /// The widget that the views are drawn in.
    QWidget* GetViewWidget() const { return m_viewWidget; }
    void SetViewWidget(QWidget* widget) { m_viewWidget = widget; }
    /// The frame around it; the view widget itself when there is no other.
    QWidget* GetWindow() const { return m_window ? m_window : m_viewWidget; }
    void SetWindow(QWidget* window) { m_window = window; }

    // Input.
    CWzInputPointManager* GetWzInputPointManager() const { return m_inputPointManager; }
    void SetWzInputPointManager(CWzInputPointManager* manager) { m_inputPointManager = manager; }
    CWzDocumentState& State() { return m_state; }
    const CWzDocumentState& State() const { return m_state; }
    TWzFlags<DocumentOption>& Options() { return m_options; }
    const TWzFlags<DocumentOption>& Options() const { return m_options; }
    CWzAPI* GetWzAPI() const { return m_api; }
    void SetWzAPI(CWzAPI* api) { m_api = api; }

    // Selection.
    /// A new, empty set that the caller deletes; null until the document manager has a factory for them.
    CWzSelectionSet* CreateSelectionSet(bool allowAbort = false, bool notify = false);
    CWzSelectionSet* GetMainSelectionSet() const { return m_mainSelection; }
    void SetMainSelectionSet(CWzSelectionSet* set) { m_mainSelection = set; }
    /// The set that a running request fills; the main one when there is none.
    CWzSelectionSet* GetActiveSelectionSet() const { return m_activeSelection ? m_activeSelection : m_mainSelection; }
    void SetActiveSelectionSet(CWzSelectionSet* set) { m_activeSelection = set; }
    CWzSelectionRecorder* GetSelectionRecorder() const { return m_selectionRecorder; }
    void SetSelectionRecorder(CWzSelectionRecorder* recorder) { m_selectionRecorder = recorder; }
    const OdDbObjectIdArray& GetPreviousSelection() const { return m_previousSelection; }
    void SetPreviousSelection(OdDbObjectIdArray ids) { m_previousSelection = std::move(ids); }
    /// The only objects that may be edited while a reference is edited in place; no value otherwise.
    const std::optional<WorkingSet>& GetWorkingSet() const { return m_workingSet; }
    void SetWorkingSet(std::optional<WorkingSet> ids) { m_workingSet = std::move(ids); }

private:
    /// First, so that it goes last: the document counts as alive while its members are taken down.
    const std::shared_ptr<const void> m_life = std::make_shared<char>();
    OdSmartPtr<CWzDatabase> m_database;
    CWzDisplayDevice* m_device = nullptr;
    QPointer<QWidget> m_viewWidget;
    QPointer<QWidget> m_window;
    CWzInputPointManager* m_inputPointManager = nullptr;
    CWzAPI* m_api = nullptr;
    CWzSelectionSet* m_mainSelection = nullptr;
    CWzSelectionSet* m_activeSelection = nullptr;
    CWzSelectionRecorder* m_selectionRecorder = nullptr;
    OdDbObjectIdArray m_previousSelection;
    std::optional<WorkingSet> m_workingSet;
    CWzDocumentState m_state;
    TWzFlags<DocumentOption> m_options;
};

/// The document that has the user's attention; may be null.
CWzDocument* ACTIVE_DOCUMENT();
