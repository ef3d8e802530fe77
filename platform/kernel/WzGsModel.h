#pragma once

#include "kernel/WzMemInfo.h"
#include "sdk/db/OdDbObject.h"
#include "sdk/gs/OdGsBaseModel.h"

class CWzDatabase;
class CWzGsDumpContext;
class CWzGsModelReactor;
class CWzGsNode;
class CWzView;
class OdDbFullSubentPath;

/// The retained graphics of one database. A model starts disabled, and acts only once the host has enabled it.
/// A null view stands for every view.
class CWzGsModel : public OdGsBaseModel
{
public:
    /// The object of an id, open for reading; null when there is none or it is erased.
    static OdGiDrawablePtr openDrawableX(OdDbStub* id) { return OdDbObjectId(id).openObject(); }

    /// Makes all that is cached for the view stale, except what looks the same at every zoom.
    virtual void Regen(CWzView* view, bool) = 0;
    /// Deletes every node and stops following the database.
    virtual void Clear(CWzDatabase* database) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    // Two values that belong to the application and may be used from any thread. A change answers the old value.
    /// Adds the bits or, with `intersect`, keeps only them.
    virtual int SetFlags(int value, bool intersect) = 0;
    virtual int GetFlags() const = 0;
    /// Raises the id, which tells the holders of older ones that their copy of the scene is stale.
    virtual std::uint64_t ClearStaticSceneCache() = 0;
    virtual std::uint64_t GetStaticSceneId() const = 0;

    /// The drawable's node, made when needed; null for a drawable that is not cached.
    virtual CWzGsNode* CreateGsNode(const OdGiDrawable* drawable) = 0;
    /// Shows again all objects that were suppressed by their draw mode.
    virtual void ClearDisabledNodes() = 0;
    virtual void ClearViewportCache(const CWzView* view, bool viewDirectionChanged, bool renderModeChanged) = 0;
    virtual OdResult Save(const CWzString& name) = 0;
    virtual OdResult Load(const CWzString& name, CWzGsDumpContext* context) = 0;

    // Change the draw modes of entities, and ask for a repaint of the active document.
    virtual void RedrawEntities(const OdDbObjectIdArray& ids, int addModes, int removeModes) = 0;
    virtual void RedrawEntity(const OdDbFullSubentPath& path, int addModes, int removeModes) = 0;
    virtual void RedrawEntity(const OdDbObject* object, int addModes, int removeModes) = 0;

    virtual bool IsModelValid() const = 0;
    virtual void AddGsModelReactor(CWzGsModelReactor* reactor) = 0;
    virtual void RemoveGsModelReactor(CWzGsModelReactor* reactor) = 0;
    virtual void CalculateMemoryData(CWzMemoryReport& report) const = 0;

    // The database's changes, as the display device passes them on.
    virtual void ObjectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) = 0;
    virtual void ObjectModified(const OdDbDatabase* database, const OdDbObject* object) = 0;
    virtual void ObjectAppended(const OdDbDatabase* database, const OdDbObject* object) = 0;
};
