#pragma once

#include "gsmodel/WzGsNodeImpl.h"
#include "gsmodel/WzGsNodeRegistry.h"
#include "gsmodel/WzTextStyleCache.h"
#include "gsmodel/WzTraitsManager.h"
#include "kernel/WzDatabaseReactor.h"
#include "kernel/WzDeviceReactor.h"
#include "kernel/WzGsModel.h"
#include "kernel/WzGsModelReactor.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>

class CWzGsEntityNodeImpl;
class CWzGsGroupedDataManager;
class CWzSelectionSet;
class CWzViewDrawInfo;
class CWzXrefAnnotationObjectCache;
class OdDbAnnotationScale;
class OdDbBlockTableRecord;
class OdDbEntity;
class OdDbLayerTableRecord;
class OdDbViewport;
class QDataStream;

/// The retained graphics of one database. Makes and owns the nodes, and decides which of them a change has made
/// stale; the views record those again when they next draw.
///
/// The host enables the model and adds it to its device's reactors. Changes of the database arrive through the
/// display device. All but the flags and the scene id belong to the thread that changes and draws the database.
class WZRENDER_EXPORT CWzGsModelImpl : public CWzGsModel, public CWzDatabaseReactor, public CWzDeviceReactor
{
public:
    CWzGsModelImpl();
    ~CWzGsModelImpl() override;

    /// The model of a database; null when there is none, or no database.
    static CWzGsModelImpl* Of(const CWzDatabase* database);

    CWzDatabase* GetDatabase() const { return m_database; }
    void SetDatabase(CWzDatabase* database) { m_database = database; }
    bool IsEnabled() const final { return m_isEnabled; }
    void SetEnabled(bool enabled) final { m_isEnabled = enabled; }
    bool IsModelValid() const override { return true; }
    CWzTraitsManager& GetWzTraitsManager() { return m_traitsManager; }
    CWzGsGroupedDataManager* GetGsGroupedDataManager() const { return m_groupedDataManager.get(); }
    /// The paths that RedrawEntity has highlighted; null until there was one.
    CWzSelectionSet* GetHighlightSet() const { return m_highlightSet.get(); }

    int SetFlags(int value, bool intersect) override
    {
        return intersect ? m_flags.fetch_and(value) : m_flags.fetch_or(value);
    }
    int GetFlags() const override { return m_flags; }
    std::uint64_t ClearStaticSceneCache() override { return m_staticSceneId++; }
    std::uint64_t GetStaticSceneId() const override { return m_staticSceneId; }

    // Nodes.
    CWzGsNodeImpl* CreateGsNode(const OdGiDrawable* drawable) override;
    /// The entity's node, with nodes for its owners that know of it. With `check`, stale nodes are replaced.
    static CWzGsEntityNodeImpl* CreateEntityNode(CWzGsModelImpl* model, const OdDbEntity* entity, bool check);
    /// False when the object's node no longer describes it, as after a move to another owner.
    static bool CheckGsConsistency(const OdDbObject* object);
    static void ClearInconsistentNode(CWzGsNodeImpl* node);
    void IncrementNodeCounter() { ++m_nodeCounter; }
    void RegisterViewportDrawNode(CWzGsNodeImpl* node) { Register(m_viewportDrawNodes, node); }
    void RegisterRegenDrawNode(CWzGsNodeImpl* node) { Register(m_regenDrawNodes, node); }
    void RegisterHostNode(CWzGsNodeImpl* node) { Register(m_hostNodes, node); }
    void RegisterBlockNode(CWzGsNodeImpl* node) { Register(m_blockNodes, node); }

    // Regeneration and invalidation.
    void Regen(CWzView* view, bool) override;
    void Clear(CWzDatabase* database) override;
    void ClearViewportCache(const CWzView* view, bool viewDirectionChanged, bool renderModeChanged) override;
    /// Brings the layer nodes up to date for a pass, with the layers that its viewport freezes: those of the drawing
    /// and those of the drawings that its external references show.
    static void UpdateLayerNodes(const CWzViewDrawInfo& info);
    /// Has what the model keeps of a drawing that an external reference shows, and of those nested in it, made again
    /// at the next pass: its layers, the traits and graphics of its entities, and the draw order and graphics of its
    /// blocks. The model hears nothing of those drawings' changes, so a reload is when they reach it.
    void InvalidateReferencedDrawing(const OdDbDatabase& drawing);
    void InvalidateAnnotativeGraphics();
    void InvalidatePaperOrientatedGraphics(const CWzView* view);
    /// Another thread may raise `abort`, which may be null.
    void InvalidatePlotDependentGraphics(const volatile bool* abort);
    void ViewDestroyed(CWzView* view) override;

    // Draw modes.
    void RedrawEntities(const OdDbObjectIdArray& ids, int addModes, int removeModes) override;
    void RedrawEntity(const OdDbFullSubentPath& path, int addModes, int removeModes) override;
    void RedrawEntity(const OdDbObject* object, int addModes, int removeModes) override;

    // Changes of objects.
    void ObjectAppended(const OdDbDatabase*, const OdDbObject*) override {}
    void ObjectModified(const OdDbDatabase* database, const OdDbObject* object) override;
    void ObjectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override;
    void ApplyLayerChanges(OdSmartPtr<OdDbLayerTableRecord> layer);

    // Changes of system variables.
    void ApplyATTMODEChanges(const CWzView* view);
    void ApplyFIELDDISPLAYChanges(const CWzView* view);
    /// True when some node was invalidated.
    bool ApplyFILLMODEChanges(const CWzView* view);
    void ApplyPointStyleChanges(const CWzView* view);
    void ApplyQTEXTMODEChanges(const CWzView* view);
    void ApplySPLFRAMEChanges(const CWzView* view);
    /// The nodes whose geometry was tessellated for the view's scale are recorded again for it: all of them, or
    /// those that meet an area of the eye's plane. A node in a block may show anywhere, and always is.
    void InvalidateTessellatedNodes(const CWzView* view, const OdGeMatrix3d& worldToEye, const OdGeExtents2d* eyeArea);
    void ApplyWIPEOUTFRAMEChanged();
    void ApplyXCLIPFRAMEChanged();
    /// For a viewport's annotation scale or, with the null id, the drawing's.
    void ApplyCANNOSCALEChanges(OdDbObjectId viewportId);

    // A snapshot within this process: write it, let the nodes drop their data, and later read it back into the
    // same nodes. No node may be added or recorded again in between. A read that fails, on a stream cut short or
    // written by another state of the model, has every entity vectorised again at the next pass.
    bool Serialize(QDataStream& stream) const;
    void CleanUpSerializedData();
    bool Deserialize(QDataStream& stream);
    OdResult Save(const CWzString&) override { return eOk; }
    OdResult Load(const CWzString&, CWzGsDumpContext*) override { return eOk; }
    void CalculateMemoryData(CWzMemoryReport& report) const override;

    // The caches report to the reactors through these.
    void AddGsModelReactor(CWzGsModelReactor* reactor) override { m_reactors.insert(reactor); }
    void RemoveGsModelReactor(CWzGsModelReactor* reactor) override { m_reactors.erase(reactor); }
    void Fire_GeometryCreated(const CWzGsGroupedGeometry* geometry) const
    {
        Fire(&CWzGsModelReactor::GeometryCreated, geometry);
    }
    void Fire_GeometryDestroyed(const CWzGsGroupedGeometry* geometry) const
    {
        Fire(&CWzGsModelReactor::GeometryDestroyed, geometry);
    }
    void Fire_GsDataCreated(const CWzGsData* data) const { Fire(&CWzGsModelReactor::GsDataCreated, data); }
    void Fire_GsDataChanged(const CWzGsData* data) const { Fire(&CWzGsModelReactor::GsDataChanged, data); }
    void Fire_GsDataDestroyed(const CWzGsData* data) const { Fire(&CWzGsModelReactor::GsDataDestroyed, data); }
    void Fire_GsItemCreated(const CWzGsGroupedGeometryItem* item) const
    {
        Fire(&CWzGsModelReactor::GsItemCreated, item);
    }
    void Fire_GsItemChanged(const CWzGsGroupedGeometryItem* item) const
    {
        Fire(&CWzGsModelReactor::GsItemChanged, item);
    }
    void Fire_GsItemDestroyed(const CWzGsGroupedGeometryItem* item) const
    {
        Fire(&CWzGsModelReactor::GsItemDestroyed, item);
    }
    void Fire_GsChunkCreated(const CWzGsChunk* chunk) const { Fire(&CWzGsModelReactor::GsChunkCreated, chunk); }
    void Fire_GsChunkChanged(const CWzGsChunk* chunk, const CWzGsChunkState* state) const
    {
        Fire(&CWzGsModelReactor::GsChunkChanged, chunk, state);
    }
    void Fire_GsChunkDestroyed(const CWzGsChunk* chunk) const { Fire(&CWzGsModelReactor::GsChunkDestroyed, chunk); }
    void Fire_GsLayerChanged(const CWzGsLayerNode* layer) const { Fire(&CWzGsModelReactor::GsLayerChanged, layer); }

protected:
    void ClearDisabledNodes() override;
    /// True when the highlight set exists or could be made.
    bool PrepareHighlight();
    void RedrawEntity(const OdDbObject* object, const OdDbFullSubentPath& path, int addModes, int removeModes);
    void __RedrawEntity(const OdDbObject* object, const OdDbFullSubentPath& path, int addModes, int removeModes);
    void ApplyTextStyleChanges(const OdDbObject* style);
    void ApplyMLStyleChanges(const OdDbObject* style);
    void ApplyMLeaderStyleChanges(const OdDbObject* style);
    /// True when the scale was added to the object, or put into `xrefObjects` to be added later.
    bool AutoScaleAnnotativeObject(OdDbObjectPtr object, const OdDbViewport* viewport,
                                   OdSmartPtr<OdDbAnnotationScale> scale, const short& mode,
                                   CWzXrefAnnotationObjectCache& xrefObjects);

private:
    using Registry = CWzGsNodeRegistry;

    void goodbye(const OdDbDatabase* database) override;

    template <class Notification, class... Arguments>
    void Fire(Notification notification, Arguments... arguments) const
    {
        for (CWzGsModelReactor* reactor : m_reactors)
            (reactor->*notification)(arguments...);
    }

    CWzGsNodeImpl* FirstNode() const { return static_cast<CWzGsNodeImpl*>(firstNode()); }
    /// Visits the nodes that still have their drawable, oldest first; nothing while the model is disabled.
    template <class Visitor>
    void ForEachAttachedNode(const Visitor& visit) const
    {
        for (CWzGsNodeImpl* node = m_isEnabled ? FirstNode() : nullptr; node; node = node->Next())
            if (!node->HasFlag(kGsNodeDetached))
                visit(*node);
    }
    /// True when some attached node has the flag.
    bool InvalidateNodesWith(CWzGsNodeFlags flag, const CWzView* view);
    void InvalidateNodesOnLayers(const std::set<const CWzGsNodeImpl*>& layers);
    /// The drawing and those that its external references show, each once.
    static void CollectReferencedDrawings(const OdDbDatabase& drawing, std::set<const OdDbDatabase*>& drawings);
    void Register(Registry& registry, CWzGsNodeImpl* node) const;
    void CleanBlocks(const CWzView* view, bool all);
    /// After a failed read of a snapshot: the nodes from the one that failed on hold no data, or only a part of it.
    void DiscardSnapshot();
    void DeleteNodes(CWzDatabase* database);

    void LayerModified(const OdDbObject* layer);
    void BlockModified(const OdDbBlockTableRecord* block);
    void EntityModified(const OdDbEntity* entity);
    void RemoveFromHighlightSet(const CWzGsNodeImpl& node);

    bool m_isEnabled = false;
    std::uint32_t m_nodeCounter = 0;
    CWzDatabase* m_database = nullptr;
    /// A node stays in its registry until the model is cleared.
    Registry m_viewportDrawNodes;
    Registry m_regenDrawNodes;
    Registry m_hostNodes;
    Registry m_blockNodes;
    /// The layers of other drawings, which the layer table of this one does not list.
    Registry m_foreignLayerNodes;
    CWzTraitsManager m_traitsManager;
    std::map<OdDbObjectId, CWzTextStyleCache> m_textStyles;
    std::unique_ptr<CWzSelectionSet> m_highlightSet;
    std::set<CWzGsModelReactor*> m_reactors;
    std::atomic<int> m_flags = 0;
    std::atomic<std::uint64_t> m_staticSceneId = 0;
    std::unique_ptr<CWzGsGroupedDataManager> m_groupedDataManager;
};

/// A new, disabled model, which the caller deletes. The database may be null.
WZRENDER_EXPORT CWzGsModel* CreateModel(CWzDatabase* database);
