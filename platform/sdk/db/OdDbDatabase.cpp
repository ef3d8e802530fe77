/*
 * Builds a drawing with its standard contents, keeps its objects and takes them down again. The
 * constructor adds the tables and the named objects dictionary directly through addOdDbObject, and
 * the other objects through those containers. addOdDbObject gives each object a stub in a paged
 * list ordered by handle, and ids are pointers to these stubs. Lookups by handle or address work
 * on the pages alone, while those by name open a table or dictionary. The destructor walks the
 * same pages twice, first to announce the end and then to let the objects go.
 */
#include "sdk/db/OdDbDatabase.h"

#include "sdk/db/OdDbHostAppServices.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/objects/OdDbDictionary.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/tables/OdDbLinetypeTableRecord.h"
#include "sdk/db/tables/OdDbTextStyleTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/db/views/OdDbVisualStyle.h"

ODRX_DEFINE_MEMBERS(OdDbDatabase, OdRxObject)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbDatabaseReactor, OdRxObject)

namespace
{
constexpr std::size_t kStubsPerPage = 4096;

std::uint64_t nextSerialNumber()
{
    // Taking a number is one atomic step, so databases created on different threads still get
    // different ones. The first is 1.
    static std::atomic<std::uint64_t> lastSerialNumber = 0;
    return ++lastSerialNumber;
}

/// How much more than the limits a new layout shows, so that the edges of the sheet are in view.
constexpr double kSheetViewMargin = 1.2;

constexpr std::pair<const char*, OdDb::RenderMode> kVisualStyles[] = {
    {"2dWireframe", OdDb::k2DOptimized},
    {"Wireframe", OdDb::kWireframe},
    {"Hidden", OdDb::kHiddenLine},
    {"Flat", OdDb::kFlatShaded},
    {"Gouraud", OdDb::kGouraudShaded},
    {"FlatWithEdges", OdDb::kFlatShadedWithWireframe},
    {"GouraudWithEdges", OdDb::kGouraudShadedWithWireframe},
};

// The name has to be on the record before add, which is not told it separately. The caller gets
// the record back to fill in the rest.
template <class Record>
OdSmartPtr<Record> addRecord(OdDbObjectId tableId, const OdString& name)
{
    const OdSmartPtr<Record> record = Record::createObject();
    record->setName(name);
    OdDbSymbolTablePtr(tableId.safeOpenObject(OdDb::kForWrite))->add(record);
    return record;
}

// The counterpart of addRecord for dictionaries: here the name is passed as the key and is not set
// on the object.
OdDbObjectId addEntry(OdDbObjectId dictionaryId, const OdString& name, OdDbObject* object)
{
    return OdDbDictionaryPtr(dictionaryId.safeOpenObject(OdDb::kForWrite))->setAt(name, object);
}

// Limits need not start at the origin: (2, 1) to (12, 9) gives (7, 5).
OdGePoint2d limitsCenter(const OdDbLayout& layout)
{
    return layout.getLIMMIN() + (layout.getLIMMAX() - layout.getLIMMIN()) / 2;
}

void addOverallViewport(const OdDbLayout& layout)
{
    // Limits of 10 by 8 give a viewport of 12 by 9.6. The view below gets the same centre and
    // height as the viewport itself, so the sheet appears at its true size.
    const OdGeVector2d size = (layout.getLIMMAX() - layout.getLIMMIN()) * kSheetViewMargin;
    const OdGePoint2d center = limitsCenter(layout);
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({center.x, center.y, 0.0});
    viewport->setWidth(size.x);
    viewport->setHeight(size.y);
    viewport->setViewCenter(center);
    viewport->setViewHeight(size.y);
    // The viewport is in no database yet, so the layer has to come from the layout's.
    viewport->setLayer(layout.database()->getLayerZeroId());
    OdDbBlockTableRecordPtr(layout.getBlockTableRecordId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(viewport);
}
} // namespace

// The order matters: layouts need the block table and the layout dictionary, and the overall
// viewport of "Layout1" needs the id of layer "0". The model layout stays current, since
// createLayout does not switch.
OdDbDatabase::OdDbDatabase() : m_serialNumber(nextSerialNumber())
{
    oddbInstallAnnotationProtocols();
    createAnnotationScale();
    createTables();
    createDictionaries();
    createModelLayout();
    m_paperLayoutId = createLayout("Layout1");
}

template <class Function>
void OdDbDatabase::forEachStub(const Function& function)
{
    for (std::uint64_t handle = 1; handle <= m_lastHandle; ++handle)
        function(stubAt(handle));
}

OdDbDatabase::~OdDbDatabase()
{
    appServices()->withdrawDrawing(this);
    m_reactors.notify(&OdDbDatabaseReactor::goodbye, this);
    // Whoever has heard the goodbye may be gone from here on, so the list is emptied before
    // objects are taken down.
    m_reactors = {};
    // Reactors and graphics nodes may look at any object, so all hear first and only then does any go.
    forEachStub([](OdDbStub& stub) { stub.m_object->sayGoodbye(); });
    // The stub is cleared first, so that an id followed while the object goes finds null and not a
    // half-destroyed object. The release gives back the reference taken in addOdDbObject; an
    // object that someone else still holds lives on, detached.
    forEachStub([](OdDbStub& stub) {
        OdDbObject* object = std::exchange(stub.m_object, nullptr);
        object->detach();
        object->release();
    });
}

void OdDbDatabase::createAnnotationScale()
{
    m_contextManager = OdDbObjectContextManager::createObject();
    OdDbObjectContextCollection* scales = m_contextManager->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    scales->m_current = OdDbAnnotationScale::create("1:1", 1.0, 1.0);
    scales->addContext(scales->m_current);
}

void OdDbDatabase::createTables()
{
    // The order of this list is the order of the tables' handles.
    for (OdDbObjectId* tableId : {&m_blockTableId, &m_layerTableId, &m_linetypeTableId, &m_textStyleTableId,
                                  &m_viewportTableId, &m_viewTableId, &m_ucsTableId})
        *tableId = addOdDbObject(OdDbSymbolTable::createObject());

    m_linetypeByBlockId = addRecord<OdDbLinetypeTableRecord>(m_linetypeTableId, "ByBlock")->objectId();
    // Current linetype, layer and text style are assigned here and below without their setters, as
    // their objects exist only from this point on.
    m_CELTYPE = m_linetypeByLayerId = addRecord<OdDbLinetypeTableRecord>(m_linetypeTableId, "ByLayer")->objectId();
    m_linetypeContinuousId = addRecord<OdDbLinetypeTableRecord>(m_linetypeTableId, "Continuous")->objectId();
    m_CLAYER = m_layerZeroId = addRecord<OdDbLayerTableRecord>(m_layerTableId, layerZeroNameStr)->objectId();

    const OdDbTextStyleTableRecordPtr style = addRecord<OdDbTextStyleTableRecord>(m_textStyleTableId, "Standard");
    style->setFileName("txt");
    m_TEXTSTYLE = m_textStyleStandardId = style->objectId();
}

void OdDbDatabase::createDictionaries()
{
    m_namedObjectsId = addOdDbObject(OdDbDictionary::createObject());
    const auto addDictionary = [this](const char* name) {
        return addEntry(m_namedObjectsId, name, OdDbDictionary::createObject());
    };
    m_layoutDictionaryId = addDictionary("Layouts");
    m_groupDictionaryId = addDictionary("Groups");
    m_materialDictionaryId = addDictionary("Materials");
    m_plotStyleNameDictionaryId = addDictionary("PlotStyleNames");
    m_visualStyleDictionaryId = addDictionary("VisualStyles");

    for (const auto& [name, renderMode] : kVisualStyles)
    {
        const OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
        style->setRenderMode(renderMode);
        addEntry(m_visualStyleDictionaryId, name, style);
    }
}

void OdDbDatabase::createModelLayout()
{
    m_currentLayoutId = m_modelLayoutId = addLayout("Model", "*Model_Space");
    const OdDbLayoutPtr layout = m_modelLayoutId.safeOpenObject();
    m_modelSpaceId = layout->getBlockTableRecordId();

    const OdGeVector2d size = layout->getLIMMAX() - layout->getLIMMIN();
    // The model layout gets a table record where paper layouts get a viewport entity. Its view
    // spans the limits exactly, without the sheet margin.
    const OdDbViewportTableRecordPtr tile =
        addRecord<OdDbViewportTableRecord>(m_viewportTableId, activeViewportNameStr);
    tile->setViewCenter(limitsCenter(*layout));
    tile->setViewWidth(size.x);
    tile->setViewHeight(size.y);
}

// Block and layout point at each other. The layout learns its block before it is added, but the
// block can learn its layout only afterwards, because the layout has no id until it is in the
// dictionary.
OdDbObjectId OdDbDatabase::addLayout(const OdString& name, const OdString& blockName)
{
    const OdDbBlockTableRecordPtr block = addRecord<OdDbBlockTableRecord>(m_blockTableId, blockName);
    const OdDbLayoutPtr layout = OdDbLayout::createObject();
    layout->m_name = name;
    layout->m_blockId = block->objectId();
    block->m_layoutId = addEntry(m_layoutDictionaryId, name, layout);
    return block->m_layoutId;
}

OdDbObjectId OdDbDatabase::createLayout(const OdString& name)
{
    // Checked before anything is added, so a refused name leaves no stray block behind.
    if (!findLayoutNamed(name).isNull())
        throw OdError(eDuplicateKey);
    // The first block is "*Paper_Space", the second "*Paper_Space1", the third "*Paper_Space2".
    const QString suffix = m_paperLayoutsCreated > 0 ? QString::number(m_paperLayoutsCreated) : QString();
    const OdDbObjectId layoutId = addLayout(name, OdString("*Paper_Space" + suffix));
    ++m_paperLayoutsCreated;
    addOverallViewport(*OdDbLayoutPtr(layoutId.safeOpenObject()));
    return layoutId;
}

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId)
{
    if (!object)
        throw OdError(eNullObjectPointer);
    if (object->isDBRO())
        throw OdError(eAlreadyInDb);

    // True at 0, 4096, 8192 and so on, just when the last page is full or none exists. Growing the
    // outer list moves the pages but not their buffers, so stub addresses hold.
    if (m_lastHandle % kStubsPerPage == 0)
        m_stubPages.emplace_back().reserve(kStubsPerPage);
    OdDbStub* stub = &m_stubPages.back().emplace_back(this, object, ++m_lastHandle);
    // This reference is the database's ownership. The object is attached before reactors hear of
    // it, so they already see its id and owner.
    object->addRef();
    object->attach(stub, ownerId);
    ++m_changeCount;
    m_reactors.notify(&OdDbDatabaseReactor::objectAppended, this, object);
    return stub;
}

// The handle must lie between 1 and m_lastHandle; callers check. Handle 4096 is the last slot of
// page 0, and 4097 the first of page 1.
OdDbStub& OdDbDatabase::stubAt(std::uint64_t handle) const
{
    return m_stubPages[(handle - 1) / kStubsPerPage][(handle - 1) % kStubsPerPage];
}

OdDbObjectId OdDbDatabase::idAtAddress(std::uintptr_t address) const
{
    for (std::vector<OdDbStub>& page : m_stubPages)
    {
        const auto first = reinterpret_cast<std::uintptr_t>(page.data());
        const std::uintptr_t offset = address - first;
        // The address is only compared, never read through. One below the page wraps round in the
        // subtraction, hence the first test; the others refuse reserved but unused slots and
        // addresses inside a stub.
        if (address >= first && offset < page.size() * sizeof(OdDbStub) && offset % sizeof(OdDbStub) == 0)
            return &page[offset / sizeof(OdDbStub)];
    }
    return nullptr;
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(OdDbHandle handle) const
{
    return handle.isNull() || handle > m_lastHandle ? nullptr : &stubAt(handle);
}

OdDbObjectId OdDbDatabase::getPaperSpaceId() const
{
    return OdDbLayoutPtr(m_paperLayoutId.safeOpenObject(OdDb::kForRead, true))->getBlockTableRecordId();
}

OdDbObjectId OdDbDatabase::getLayerDefpointsId() const
{
    // The name is converted once, but the layer is looked up on each call, as it may be added
    // later.
    static const OdString name = layerDefpointsNameStr;
    return OdDbSymbolTablePtr(m_layerTableId.safeOpenObject())->getAt(name);
}

OdDbObjectId OdDbDatabase::findLayoutNamed(const OdString& name) const
{
    return OdDbDictionaryPtr(m_layoutDictionaryId.safeOpenObject())->getAt(name);
}

OdDbObjectId OdDbDatabase::activeViewportId() const
{
    return OdDbLayoutPtr(m_currentLayoutId.safeOpenObject(OdDb::kForRead, true))->activeViewportId();
}

OdDbHostAppServices* OdDbDatabase::appServices() const
{
    return &OdDbHostAppServices::instance();
}

// Two disabling calls need two enabling ones; a surplus enabling call is ignored, so the count
// stays at zero.
void OdDbDatabase::disableUndoRecording(bool disable)
{
    if (disable)
        ++m_undoLocks;
    else if (m_undoLocks > 0)
        --m_undoLocks;
}
