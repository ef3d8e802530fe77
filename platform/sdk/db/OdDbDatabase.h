#pragma once

#include "sdk/db/OdDbObject.h"
#include "sdk/db/OdDbReactorList.h"
#include "sdk/db/OdDbReactors.h"
#include "sdk/db/annotation/OdDbAnnotationScale.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/ge/OdGePoint3d.h"

#include <vector>

class OdDbDatabase;
class OdDbHostAppServices;
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;

/// A drawing in memory. Owns every object that was ever added to it, erased ones too.
///
/// A new database is ready for use: it has layer "0", the linetypes "ByLayer", "ByBlock" and "Continuous", the
/// text style "Standard", the annotation scale "1:1", the model layout (current) with one "*Active" viewport, and
/// the paper layout "Layout1" with its overall viewport.
class OdDbDatabase : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbDatabase);

    OdDbDatabase();
    OdDbDatabase(const OdDbDatabase&) = delete;
    OdDbDatabase& operator=(const OdDbDatabase&) = delete;
    ~OdDbDatabase() override;

    // Objects

    /// Gives an object its id and its owner. For containers: others add through a block, a table or a dictionary.
    /// Throws eAlreadyInDb.
    OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId = OdDbObjectId::kNull);
    /// Null for a handle that was never given out.
    OdDbObjectId getOdDbObjectId(OdDbHandle handle) const;
    /// The id whose stub lies at an address, or null: an id that arrives as a number from outside is checked so
    /// before anything dereferences it.
    OdDbObjectId idAtAddress(std::uintptr_t address) const;
    /// Grows with every addition, modification and erasure of an object, and with every variable but the extents.
    std::uint64_t changeCount() const { return m_changeCount; }
    /// Tells the databases of a process apart in the order of their creation, and is never given out twice, unlike
    /// an address. What must order ids of several databases the same from run to run compares this.
    std::uint64_t serialNumber() const { return m_serialNumber; }

    /// A reactor is not owned: it removes itself before it dies.
    void addReactor(OdDbDatabaseReactor* reactor) const { m_reactors.add(reactor); }
    void removeReactor(OdDbDatabaseReactor* reactor) const { m_reactors.remove(reactor); }

    // Tables, dictionaries and their standard entries

    OdDbObjectId getBlockTableId() const { return m_blockTableId; }
    OdDbObjectId getLayerTableId() const { return m_layerTableId; }
    OdDbObjectId getLinetypeTableId() const { return m_linetypeTableId; }
    OdDbObjectId getTextStyleTableId() const { return m_textStyleTableId; }
    OdDbObjectId getViewportTableId() const { return m_viewportTableId; }

    OdDbObjectId getNamedObjectsDictionaryId() const { return m_namedObjectsId; }
    /// The standard dictionaries always exist, so leave to create them is never needed.
    OdDbObjectId getLayoutDictionaryId(bool /*create*/ = true) const { return m_layoutDictionaryId; }
    OdDbObjectId getGroupDictionaryId(bool /*create*/ = true) const { return m_groupDictionaryId; }
    OdDbObjectId getPlotStyleNameDictionaryId(bool /*create*/ = true) const { return m_plotStyleNameDictionaryId; }
    OdDbObjectId getVisualStyleDictionaryId(bool /*create*/ = true) const { return m_visualStyleDictionaryId; }

    OdDbObjectId getModelSpaceId() const { return m_modelSpaceId; }
    /// The block of the paper layout that is current, or was so last.
    OdDbObjectId getPaperSpaceId() const;
    OdDbObjectId getLayerZeroId() const { return m_layerZeroId; }
    /// Null while the drawing has no such layer.
    OdDbObjectId getLayerDefpointsId() const;
    OdDbObjectId getLinetypeByLayerId() const { return m_linetypeByLayerId; }
    OdDbObjectId getLinetypeByBlockId() const { return m_linetypeByBlockId; }
    OdDbObjectId getLinetypeContinuousId() const { return m_linetypeContinuousId; }
    OdDbObjectId getTextStyleStandardId() const { return m_textStyleStandardId; }

    // Layouts and viewports

    /// A paper layout with its block and its overall viewport. Throws eDuplicateKey.
    OdDbObjectId createLayout(const OdString& name);
    OdDbObjectId findLayoutNamed(const OdString& name) const;
    OdDbObjectId currentLayoutId() const { return m_currentLayoutId; }
    /// Notifies as a change of TILEMODE when it leaves or enters the model layout.
    void setCurrentLayout(OdDbObjectId layoutId);
    OdDbObjectId modelLayoutId() const { return m_modelLayoutId; }
    /// The active viewport of the current layout: a table record in the model layout, else an entity.
    OdDbObjectId activeViewportId() const;
    /// Notifies as a change of CVPORT. Throws eInvalidInput for anything but a viewport of the current layout.
    void setActiveViewportId(OdDbObjectId viewportId);

    // System variables

#define ODDB_ACCESSORS(NAME, Type, ...)                                                                                \
    Type get##NAME() const                                                                                             \
    {                                                                                                                  \
        return m_##NAME;                                                                                               \
    }                                                                                                                  \
    void set##NAME(Type value);
    ODDB_STORED_VARIABLES(ODDB_ACCESSORS)
#undef ODDB_ACCESSORS
#define ODDB_ACCESSORS(NAME, Type)                                                                                     \
    Type get##NAME() const;                                                                                            \
    void set##NAME(Type value);
    ODDB_DERIVED_VARIABLES(ODDB_ACCESSORS)
#undef ODDB_ACCESSORS

    // Other services

    OdDbHostAppServices* appServices() const;
    OdDbObjectContextManager* objectContextManager() const
    {
        return m_contextManager.get();
    }
    /// The block of the host drawing that shows this one, while it is loaded as an external reference.
    OdDbObjectId xrefBlockId() const
    {
        return m_xrefBlockId;
    }

    /// Calls nest. The database keeps no history itself: an application that does consults these two states.
    void disableUndoRecording(bool disable);
    bool isUndoRecordingDisabled() const
    {
        return m_undoLocks > 0;
    }
    void setUndoing(bool undoing)
    {
        m_undoing = undoing;
    }
    bool isUndoing() const
    {
        return m_undoing;
    }

private:
    friend class OdDbObject;
    friend class OdDbBlockTableRecord;

    using Notification = void (OdDbDatabaseReactor::*)(const OdDbDatabase*);

    OdDbStub& stubAt(std::uint64_t handle) const;
    template <class Function>
    void forEachStub(const Function& function);
    void createTables();
    void createDictionaries();
    void createModelLayout();
    void createAnnotationScale();
    OdDbObjectId addLayout(const OdString& name, const OdString& blockName);
    template <class Assignment>
    void changeVariable(const char* name, Notification willChange, Notification changed, const Assignment& assign);
    template <class Value>
    void changeVariable(const char* name, Notification willChange, Notification changed, Value& variable,
                        const Value& value);

    /// In the order of their handles. A page never outgrows its reserve, so the stubs that ids point to stay put.
    mutable std::vector<std::vector<OdDbStub>> m_stubPages;
    std::uint64_t m_lastHandle = 0;
    const std::uint64_t m_serialNumber;
    mutable OdDbReactorList<OdDbDatabaseReactor> m_reactors;
    std::atomic<std::uint64_t> m_changeCount = 0;
    OdSmartPtr<OdDbObjectContextManager> m_contextManager;

    OdDbObjectId m_blockTableId, m_layerTableId, m_linetypeTableId, m_textStyleTableId, m_viewportTableId,
        m_viewTableId, m_ucsTableId;
    OdDbObjectId m_namedObjectsId, m_layoutDictionaryId, m_groupDictionaryId, m_materialDictionaryId,
        m_plotStyleNameDictionaryId, m_visualStyleDictionaryId;
    OdDbObjectId m_modelSpaceId, m_layerZeroId, m_linetypeByLayerId, m_linetypeByBlockId, m_linetypeContinuousId,
        m_textStyleStandardId;
    OdDbObjectId m_modelLayoutId, m_paperLayoutId, m_currentLayoutId;
    OdDbObjectId m_xrefBlockId;
    int m_paperLayoutsCreated = 0;
    std::atomic<int> m_undoLocks = 0;
    bool m_undoing = false;

#define ODDB_MEMBER(NAME, Type, initial) Type m_##NAME = initial;
    ODDB_STORED_VARIABLES(ODDB_MEMBER)
#undef ODDB_MEMBER
};
