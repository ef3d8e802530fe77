#pragma once

#include "sdk/ed/OdEdCommandStack.h"
#include "sdk/ed/OdEditor.h"

#include <cstdint>

class CWzDatabase;
class CWzSelectionSet;
class CWzString;
class QWidget;

struct CWzFileData
{
    enum class FileType
    {
        Drawing,
        Exchange,
        Template
    };
};

/// Hears the application's own events besides the SDK's editor, command and LISP events. Adding it to the editor
/// (`odedEditor`) subscribes it to all of them; it must remove itself before it dies.
class CWzEditorReactor : public OdEditorReactor, public OdEdCommandStackReactor, public OdEdLispEngineReactor
{
public:
    ODRX_DECLARE_MEMBERS(CWzEditorReactor);

    enum class WindowType
    {
        MainFrame,
        Document
    };
    enum class WindowState
    {
        Normal,
        Minimized,
        Maximized
    };

    static constexpr std::uint8_t kVetoed = 0x1;
    static constexpr std::uint8_t kVetoAllowed = 0x2;

    virtual void mainFrameCreated(QWidget*) {}
    virtual void mainFrameDestroyed(QWidget*) {}
    virtual void appActivated() {}
    virtual void appDeactivated() {}
    virtual void windowStateChanged(WindowType, WindowState) {}
    virtual void selectionSetCreated(CWzSelectionSet*) {}
    /// The set is empty by now, and still knows its document.
    virtual void selectionSetDestroyed(CWzSelectionSet*) {}
    virtual void beginSaveEx(CWzDatabase*, const CWzString& /*fileName*/, CWzFileData::FileType, int /*version*/) {}
    virtual void cancelDwgOpen(const CWzString& /*fileName*/) {}
    virtual void closeAborted(OdDbDatabase*) {}
    virtual void beginModalState() {}
    virtual void endModalState() {}

    /// Objects to the operation that is being announced; false when that one cannot be vetoed.
    bool Veto();
    std::uint8_t GetVetoFlags() const { return m_vetoFlags; }
    void SetVetoFlags(std::uint8_t flags) { m_vetoFlags = flags; }

private:
    std::uint8_t m_vetoFlags = 0;
};
