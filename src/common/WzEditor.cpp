/*
 * Passes the application's events on to the kernel's reactors, which are kept beside the SDK's own
 * list. Adding a reactor offers it to three lists by what it can be cast to, and removing it goes
 * through the same three. The notifications funnel through one template that calls a given member
 * on each kernel reactor. A notification that may be vetoed is bracketed by AllowVeto and IsVeto,
 * whose state lives in the reactors' own flags.
 */
#include "common/WzEditor.h"

#include <vector>

ODRX_DEFINE_HOSTED_MEMBERS(CWzEditor, OdEditorImpl, CWzEditor)

void CWzEditor::addReactor(OdRxEventReactor* reactor)
{
    OdEditorImpl::addReactor(reactor);
    // The cast gives null for a reactor that hears no commands, and the one below gives null for a
    // reactor that is not the kernel's.
    odedRegCmds()->addReactor(dynamic_cast<OdEdCommandStackReactor*>(reactor));

    m_kernelReactors.add(dynamic_cast<CWzEditorReactor*>(reactor));
}

void CWzEditor::removeReactor(OdRxEventReactor* reactor)
{
    m_kernelReactors.remove(dynamic_cast<CWzEditorReactor*>(reactor));
    odedRegCmds()->removeReactor(dynamic_cast<OdEdCommandStackReactor*>(reactor));
    OdEditorImpl::removeReactor(reactor);
}

void CWzEditor::Clear()
{
    // removeReactor changes the list that forEach walks, so the pointers are gathered first.
    // Reactors that are only in the SDK's list stay.
    std::vector<CWzEditorReactor*> reactors;
    m_kernelReactors.forEach([&](CWzEditorReactor& reactor) { reactors.push_back(&reactor); });
    for (CWzEditorReactor* reactor : reactors)
        removeReactor(reactor);
}

// Event is a pointer to a member of CWzEditorReactor. The arguments go by const reference, so each
// reactor gets the same ones.
template <class Event, class... Arguments>
void CWzEditor::Notify(Event event, const Arguments&... arguments)
{
    m_kernelReactors.forEach([&](CWzEditorReactor& reactor) { (reactor.*event)(arguments...); });
}

void CWzEditor::fire_mainFrameCreated(QWidget* frame)
{
    Notify(&CWzEditorReactor::mainFrameCreated, frame);
}

void CWzEditor::fire_mainFrameDestroyed(QWidget* frame)
{
    Notify(&CWzEditorReactor::mainFrameDestroyed, frame);
}

void CWzEditor::fire_appActivated()
{
    Notify(&CWzEditorReactor::appActivated);
}

void CWzEditor::fire_appDeactivated()
{
    Notify(&CWzEditorReactor::appDeactivated);
}

void CWzEditor::fire_windowStateChanged(CWzEditorReactor::WindowType type, CWzEditorReactor::WindowState state)
{
    Notify(&CWzEditorReactor::windowStateChanged, type, state);
}

void CWzEditor::fire_beginSaveEx(CWzDatabase* database, const CWzString& fileName, CWzFileData::FileType type,
                                 int version)
{
    Notify(&CWzEditorReactor::beginSaveEx, database, fileName, type, version);
}

void CWzEditor::fire_cancelDwgOpen(const CWzString& fileName)
{
    Notify(&CWzEditorReactor::cancelDwgOpen, fileName);
}

void CWzEditor::fire_closeAborted(OdDbDatabase* database)
{
    Notify(&CWzEditorReactor::closeAborted, database);
}

void CWzEditor::fire_beginModalState()
{
    Notify(&CWzEditorReactor::beginModalState);
}

void CWzEditor::fire_endModalState()
{
    Notify(&CWzEditorReactor::endModalState);
}

void CWzEditor::fire_lispWillStart(OdEdCommandContext* context, const OdString& firstLine)
{
    Notify(&CWzEditorReactor::lispWillStart, context, firstLine);
}

void CWzEditor::fire_lispEnded(OdEdCommandContext* context)
{
    Notify(&CWzEditorReactor::lispEnded, context);
}

void CWzEditor::fire_lispCancelled(OdEdCommandContext* context)
{
    Notify(&CWzEditorReactor::lispCancelled, context);
}

void CWzEditor::NotifySelectionSetCreated(CWzSelectionSet* set)
{
    Notify(&CWzEditorReactor::selectionSetCreated, set);
}

void CWzEditor::NotifySelectionSetDestroyed(CWzSelectionSet* set)
{
    Notify(&CWzEditorReactor::selectionSetDestroyed, set);
}

void CWzEditor::AllowVeto() const
{
    m_kernelReactors.forEach([](CWzEditorReactor& reactor) {
        // Other flags are kept, including a veto that no IsVeto has collected yet.
        reactor.SetVetoFlags(reactor.GetVetoFlags() | CWzEditorReactor::kVetoAllowed);
    });
}

bool CWzEditor::IsVeto() const
{
    bool vetoed = false;
    m_kernelReactors.forEach([&](CWzEditorReactor& reactor) {
        // The walk goes on after the first veto, since a flag left set would be found by the next
        // query.
        vetoed |= (reactor.GetVetoFlags() & CWzEditorReactor::kVetoed) != 0;
        reactor.SetVetoFlags(0);
    });
    return vetoed;
}
