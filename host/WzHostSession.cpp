/*
 * Puts the library's own editor, view extensions, device, graphics model and selection sets in
 * place of the SDK's defaults, and takes them out again at the end. Each step of the set-up pushes
 * its own undo onto one list as soon as it is done, and the destructor runs that list from the
 * back. A new step should do the same, placed after whatever it depends on.
 */
#include "host/WzHostSession.h"

#include "common/WzEditor.h"
#include "devices/WzBitmapDeviceImpl.h"
#include "entry/WzRenderBase.h"
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "views/WzViewImpl.h"
#include "views/clip/WzGeometryClipperImpl.h"
#include "views/context/WzGsViewGate.h"
#include "views/conveyor/WzGiXForm.h"
#include "views/plotstyles/WzGiContextForDbDatabase.h"
#include "views/protocol/WzAbstractViewPE.h"
#include "views/protocol/WzAbstractViewportPE.h"
#include "views/traits/WzGiLayerTraits.h"

// The fold runs from left to right, so for classes A and B the undo list holds A, then B, and B is
// unregistered first.
template <class... Classes>
void CWzHostSession::RegisterClasses()
{
    ((Classes::rxInit(), m_undoSteps.push_back(&Classes::rxUninit)), ...);
}

template <class Extension>
void CWzHostSession::AttachViewportData(OdRxClass* objectClass)
{
    // The call answers the extension that was attached before. The undo step holds it by smart
    // pointer until it is put back.
    const OdDbAbstractViewportDataPtr original =
        oddbAttachViewportData(objectClass, OdRxObjectImpl<Extension>::createObject());
    m_undoSteps.push_back([=] { oddbAttachViewportData(objectClass, original); });
}

void CWzHostSession::InstallEditor()
{
    const CWzEditorPtr editor = CWzEditor::createObject();
    // The earlier editor is known only from this call, so its contents are copied after the swap.
    // The undo step holds both editors, which keeps them alive until it has run.
    const OdEditorImplPtr original = odedSetEditor(editor);
    editor->CopyFrom(original);
    m_undoSteps.push_back([=] {
        editor->Clear();
        editor->CopyTo(original);
        odedSetEditor(original);
    });
}

void CWzHostSession::AttachViewProtocol()
{
    OdGsView::desc()->addX(OdAbstractViewPE::desc(), OdRxObjectImpl<CWzAbstractViewPE>::createObject());
    m_undoSteps.push_back([] { OdGsView::desc()->delX(OdAbstractViewPE::desc()); });
}

void CWzHostSession::SetDefaultImplementation(OdRxClass* abstractClass, OdRxClass::Constructor constructor)
{
    abstractClass->setConstructor(constructor);
    // The undo leaves the class with no constructor instead of an earlier one, so this suits only
    // classes that had none.
    m_undoSteps.push_back([=] { abstractClass->setConstructor(nullptr); });
}

CWzHostSession::CWzHostSession()
{
    // Registration comes first because the steps below create objects of several of these classes.
    // It is therefore undone last, after those objects have been detached.
    RegisterClasses<CWzEditor, CWzViewImpl, CWzGsViewGate, CWzGiContextForDbDatabase, CWzGiLayerTraits, CWzGiXForm,
                    CWzGeometryClipperImpl, CWzAbstractViewPE, CWzAbstractViewportPE, CWzAbstractViewportTableRecordPE,
                    CWzAbstractViewTableRecordPE>();

    InstallEditor();
    AttachViewProtocol();
    AttachViewportData<CWzAbstractViewportPE>(OdDbViewport::desc());
    AttachViewportData<CWzAbstractViewportTableRecordPE>(OdDbViewportTableRecord::desc());
    AttachViewportData<CWzAbstractViewTableRecordPE>(OdDbViewTableRecord::desc());

    SetDefaultImplementation(CWzVectorizeDevice::desc(),
                             []() -> OdRxObjectPtr { return CWzBitmapDeviceImpl::createObject(); });
    SetDefaultImplementation(
        OdGsModel::desc(), []() -> OdRxObjectPtr { return OdRxObjectImpl<CWzGsModelImpl, OdGsModel>::createObject(); });

    // The factory captures this session and uses its gate, so its undo step must run before the
    // gate is destroyed. It does, as members outlive the destructor's body.
    GetWzSystemServices()->GetDocumentManager().SetSelectionSetFactory(
        [this](CWzDocument* document, bool allowAbort, bool notify) -> CWzSelectionSet* {
            return m_gate.CreateSelectionSetImpl(document, allowAbort, notify);
        });
    m_undoSteps.push_back([] { GetWzSystemServices()->GetDocumentManager().SetSelectionSetFactory({}); });
    InitializeWzRenderBase();
}

CWzHostSession::~CWzHostSession()
{
    // Starting was the last step of the constructor, so stopping is the first here, while classes,
    // extensions and editor are still in place.
    UninitializeWzRenderBase();
    SetWzRenderBaseGate(nullptr);
    for (; !m_undoSteps.empty(); m_undoSteps.pop_back())
        m_undoSteps.back()();
}
