#include "common/WzEditor.h"

#include <algorithm>
#include <utility>

ODRX_DEFINE_HOSTED_MEMBERS(CWzEditor, OdEditorImpl, CWzEditor)

void CWzEditor::addReactor(OdRxEventReactor* reactor)
{
    OdEditorImpl::addReactor(reactor);
    odedRegCmds()->addReactor(dynamic_cast<OdEdCommandStackReactor*>(reactor));

    auto* kernelReactor = dynamic_cast<CWzEditorReactor*>(reactor);
    if (kernelReactor && !m_kernelReactors.contains(kernelReactor))
        m_kernelReactors.append(kernelReactor);
}

void CWzEditor::removeReactor(OdRxEventReactor* reactor)
{
    std::ranges::replace(m_kernelReactors, dynamic_cast<CWzEditorReactor*>(reactor), nullptr);
    odedRegCmds()->removeReactor(dynamic_cast<OdEdCommandStackReactor*>(reactor));
    OdEditorImpl::removeReactor(reactor);
}

void CWzEditor::Clear()
{
    for (CWzEditorReactor* reactor : std::exchange(m_kernelReactors, {}))
        removeReactor(reactor);
}

template <class Event, class... Arguments>
void CWzEditor::Notify(Event event, const Arguments&... arguments)
{
    for (std::size_t i = 0, count = m_kernelReactors.size(); i < count; ++i)
    {
        if (CWzEditorReactor* reactor = m_kernelReactors[i])
            (reactor->*event)(arguments...);
    }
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
    for (CWzEditorReactor* reactor : m_kernelReactors)
    {
        if (reactor)
            reactor->SetVetoFlags(reactor->GetVetoFlags() | CWzEditorReactor::kVetoAllowed);
    }
}

bool CWzEditor::IsVeto() const
{
    bool vetoed = false;
    for (CWzEditorReactor* reactor : m_kernelReactors)
    {
        if (!reactor)
            continue;
        vetoed |= (reactor->GetVetoFlags() & CWzEditorReactor::kVetoed) != 0;
        reactor->SetVetoFlags(0);
    }
    return vetoed;
}
