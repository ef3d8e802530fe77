/*
 * Ties a database to its graphics model, its windows and the editor's reactors. Database changes
 * reach the model through a forwarder while no display device is set, and variable changes reach
 * the editor through an announcer at all times. The list of windows doubles as a history of use,
 * with the current window at its back, and attaching, detaching and MakeCurrent keep the
 * document's window, widget and device in step with it. The model and its forwarder start and stop
 * as a pair, as the forwarder dereferences the model.
 */
#include "host/WzHostDocument.h"

#include "gsmodel/WzGsModelImpl.h"
#include "host/WzDocumentWindow.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/ed/OdEditor.h"

/// The display device tells the graphics model of changed objects and variables. This does so while the document has
/// none, so that off-screen pictures and measured extents do not come from a stale cache.
class CWzHostDocument::ChangeForwarder : public OdStaticRxObject<OdDbDatabaseReactor>
{
public:
    explicit ChangeForwarder(CWzHostDocument& document) : m_document(document)
    {
        m_document.Database().addReactor(this);
    }
    ~ChangeForwarder() override { m_document.Database().removeReactor(this); }

    void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override
    {
        if (IsNeeded())
            m_document.m_model->ObjectAppended(database, object);
    }

    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override
    {
        // An erased object is left out here; its erasure comes through objectErased.
        if (IsNeeded() && !object->isErased())
            m_document.m_model->ObjectModified(database, object);
    }

    void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override
    {
        if (IsNeeded())
            m_document.m_model->ObjectErased(database, object, erased);
    }

    // The variables whose change makes recorded graphics stale.
    void headerSysVar_ATTMODE_Changed(const OdDbDatabase*) override { Apply(&CWzGsModelImpl::ApplyATTMODEChanges); }
    void headerSysVar_FILLMODE_Changed(const OdDbDatabase*) override
    {
        if (IsNeeded())
            Model().ApplyFILLMODEChanges(nullptr);
    }
    void headerSysVar_PDMODE_Changed(const OdDbDatabase*) override { Apply(&CWzGsModelImpl::ApplyPointStyleChanges); }
    void headerSysVar_PDSIZE_Changed(const OdDbDatabase*) override { Apply(&CWzGsModelImpl::ApplyPointStyleChanges); }
    void headerSysVar_QTEXTMODE_Changed(const OdDbDatabase*) override { Apply(&CWzGsModelImpl::ApplyQTEXTMODEChanges); }
    void headerSysVar_SPLFRAME_Changed(const OdDbDatabase*) override { Apply(&CWzGsModelImpl::ApplySPLFRAMEChanges); }

private:
    // Asked anew at each notification, so forwarding pauses when MakeCurrent sets a device and
    // resumes when DetachWindow clears the last one. CreateBitmapDevice sets none, so off-screen
    // pictures alone do not stop it.
    bool IsNeeded() const { return !m_document.GetWzDisplayDevice(); }
    // The cast is unchecked and relies on CreateModel making a CWzGsModelImpl. There must be a
    // model, which holds while the forwarder lives.
    CWzGsModelImpl& Model() const { return static_cast<CWzGsModelImpl&>(*m_document.m_model); }
    /// For every view, as no device tells which one is active.
    void Apply(void (CWzGsModelImpl::*change)(const CWzView*))
    {
        if (IsNeeded())
            (Model().*change)(nullptr);
    }

    CWzHostDocument& m_document;
};

/// The editor's reactors hear of the system variables of every document.
class CWzHostDocument::VariableAnnouncer : public OdStaticRxObject<OdDbDatabaseReactor>
{
public:
    explicit VariableAnnouncer(OdDbDatabase& database) : m_database(database) { m_database.addReactor(this); }
    ~VariableAnnouncer() override { m_database.removeReactor(this); }

    // The notification brings a const database, so the stored reference is passed on instead. It
    // is the same database, as the reactor is registered with that one alone.
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override
    {
        OdEditorImplPtr(odedEditor())->fire_sysVarChanged(&m_database, name);
    }

private:
    OdDbDatabase& m_database;
};

// The announcer can be made in the initialiser list because the base class, which is given the
// database, is complete by then.
CWzHostDocument::CWzHostDocument(Cache cache)
    : CWzDocument(CWzDatabase::createObject()), m_announcer(std::make_unique<VariableAnnouncer>(Database()))
{
    SetWzAPI(&m_programmingInterface);
    if (cache == Cache::On)
        StartModel();
    GetWzSystemServices()->GetDocumentManager().SetActiveDocument(this);
}

CWzHostDocument::~CWzHostDocument()
{
    StopModel();
}

void CWzHostDocument::StartModel()
{
    // The document owns the model and the database gets a bare pointer. The forwarder comes last,
    // since its callbacks use m_model as soon as it is registered.
    m_model.reset(CreateModel(&Database()));
    m_model->SetEnabled(true);
    Database().SetGsModel(m_model.get());
    m_forwarder = std::make_unique<ChangeForwarder>(*this);
}

void CWzHostDocument::StopModel()
{
    // The forwarder goes first, so that no change in the database is passed to a model that is
    // gone. Without the cache both pointers are null already and resetting them does nothing, so
    // the destructor can call this in either case.
    m_forwarder.reset();
    m_model.reset();
    Database().SetGsModel(nullptr);
}

void CWzHostDocument::RenewModel()
{
    // No model means that the document was made with Cache::Off; going on would switch the cache
    // on.
    if (!m_model)
        return;
    StopModel();
    StartModel();
}

OdDbObjectId CWzHostDocument::Add(OdDbEntity* entity, const OdDbObjectId& blockId)
{
    // A block that cannot be opened for writing makes safeOpenObject throw, so the pointer is not
    // null below.
    const OdDbBlockTableRecordPtr block =
        (blockId.isNull() ? Database().getModelSpaceId() : blockId).safeOpenObject(OdDb::kForWrite);
    return block->appendOdDbEntity(entity);
}

void CWzHostDocument::Connect(CWzVectorizeDevice& device)
{
    if (m_model)
        device.AddDeviceReactor(static_cast<CWzGsModelImpl*>(m_model.get()));
}

CWzBitmapDeviceImplPtr CWzHostDocument::CreateBitmapDevice(const OdDbObjectId& layoutId)
{
    const CWzBitmapDeviceImplPtr device = CWzBitmapDeviceImpl::createObject();
    // Connected before the layout is set up, so that the model is already listening when the
    // device gets its views.
    Connect(*device);
    if (!device->InitializeLayout(layoutId.isNull() ? Database().currentLayoutId() : layoutId))
        throw OdError(eInvalidInput, "The layout could not be set up");
    return device;
}

void CWzHostDocument::AttachWindow(CWzDocumentWindow& window)
{
    // The window joins the list before MakeCurrent looks for it there. Reactors are told last,
    // when it is already the current one, and from a copy of their list, so that a reactor may add
    // or remove reactors during the call without upsetting the loop.
    m_windows.push_back(&window);
    Connect(window.Device());
    MakeCurrent(window);
    for (WindowReactor* reactor : std::vector(m_windowReactors))
        reactor->WindowAttached(window);
}

void CWzHostDocument::DetachWindow(CWzDocumentWindow& window)
{
    for (WindowReactor* reactor : std::vector(m_windowReactors))
        reactor->WindowDetached(window);
    // Asked before the window leaves the list, since being current means being at its back. With
    // windows A, B, C and C current, detaching A leaves C in use and ends here, while detaching C
    // hands over to B.
    const bool wasCurrent = IsCurrent(window);
    std::erase(m_windows, &window);
    if (!wasCurrent)
        return;
    if (!m_windows.empty())
        return MakeCurrent(*m_windows.back());
    // The last window is gone, so the document lets go of its pointers to it. Clearing the device
    // also sets the ChangeForwarder to work again.
    SetWindow(nullptr);
    SetViewWidget(nullptr);
    SetWzDisplayDevice(nullptr);
}

void CWzHostDocument::MakeCurrent(CWzDocumentWindow& window)
{
    // Moves the window to the back and keeps the others in order: A, B, C becomes B, C, A when A
    // is chosen. For a window that is at the back already the rotation changes nothing.
    if (const auto found = std::ranges::find(m_windows, &window); found != m_windows.end())
        std::rotate(found, found + 1, m_windows.end());
    // Windows may show different layouts of the drawing. Its current layout is that of the window in use, in whose
    // device the active view is looked for.
    if (const OdDbObjectId shown = window.Device().GetLayoutId();
        shown.isValid() && shown != Database().currentLayoutId())
        Database().setCurrentLayout(shown);
    SetWindow(&window);
    SetViewWidget(&window.Canvas());
    SetWzDisplayDevice(&window.Device());
}
