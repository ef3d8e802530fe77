#pragma once

#include "common/WzExport.h"
#include "kernel/WzEditorReactor.h"
#include "sdk/db/OdDbReactorList.h"

/// The editor that the host installs in place of the SDK's. Besides the SDK's list of reactors it keeps one of the
/// kernel's reactors, which it does not own, and sends those the application's own events. A reactor added during a
/// notification waits for the next one; one removed during it is skipped. Used on the GUI thread.
class WZRENDER_EXPORT CWzEditor : public OdEditorImpl
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzEditor);

    /// Only an editor made by `createObject` is counted.
    void addRef() override {}
    void release() override {}

    /// A reactor that hears commands is given to the command stack as well.
    void addReactor(OdRxEventReactor* reactor) override;
    void removeReactor(OdRxEventReactor* reactor) override;
    /// Removes all of the kernel's reactors.
    void Clear();
    /// These two copy the SDK's list only.
    void CopyFrom(const OdEditorImpl* other) { setReactors(other->reactors()); }
    void CopyTo(OdEditorImpl* other) const { other->setReactors(reactors()); }

    void fire_mainFrameCreated(QWidget* frame);
    void fire_mainFrameDestroyed(QWidget* frame);
    void fire_appActivated();
    void fire_appDeactivated();
    void fire_windowStateChanged(CWzEditorReactor::WindowType type, CWzEditorReactor::WindowState state);
    void fire_beginSaveEx(CWzDatabase* database, const CWzString& fileName, CWzFileData::FileType type, int version);
    void fire_cancelDwgOpen(const CWzString& fileName);
    void fire_closeAborted(OdDbDatabase* database);
    void fire_beginModalState();
    void fire_endModalState();
    void fire_lispWillStart(OdEdCommandContext* context, const OdString& firstLine);
    void fire_lispEnded(OdEdCommandContext* context);
    void fire_lispCancelled(OdEdCommandContext* context);
    void fire_selectionSetCreated(CWzSelectionSet* set) { NotifySelectionSetCreated(set); }
    void fire_selectionSetDestroyed(CWzSelectionSet* set) { NotifySelectionSetDestroyed(set); }
    void NotifySelectionSetCreated(CWzSelectionSet* set);
    void NotifySelectionSetDestroyed(CWzSelectionSet* set);

    /// Call before a notification that may be vetoed, and `IsVeto` after it.
    void AllowVeto() const;
    /// Whether any reactor objected. Resets them all.
    bool IsVeto() const;

private:
    template <class Event, class... Arguments>
    void Notify(Event event, const Arguments&... arguments);

    /// Mutable, as the veto queries walk it too.
    mutable OdDbReactorList<CWzEditorReactor> m_kernelReactors;
};

using CWzEditorPtr = OdSmartPtr<CWzEditor>;
