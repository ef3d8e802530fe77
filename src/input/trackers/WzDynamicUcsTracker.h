#pragma once

#include "common/WzExport.h"
#include "kernel/WzEditorReactor.h"
#include "kernel/WzInputContextReactor.h"
#include "kernel/WzTracker.h"
#include "sdk/db/OdDbEntity.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/ge/OdGePlane.h"

class CWzDatabase;
class CWzDocument;
class CWzSelectionData;
class CWzSelectionSetImpl;
class OdDb3dSolid;

/// The face of a solid that the UCS has been laid into.
struct CWzWorkingPlane
{
    OdDbFullSubentPath facePath; ///< Empty while there is none.
    OdGePlane plane;
};

/// While a command asks for a point or a corner, lays the UCS into the flat face of the solid under the cursor and
/// highlights that face. A point accepted on a face keeps its UCS for the rest of the command. The earlier UCS waits on
/// a stack of the database, and comes back when the cursor leaves the solids or the command ends.
class WZRENDER_EXPORT CWzDynamicUcsTracker : public CWzTracker,
                                             public OdStaticRxObject<CWzEditorReactor>,
                                             public OdStaticRxObject<CWzInputContextReactor>
{
public:
    CWzDynamicUcsTracker() : CWzTracker("CWzDynamicUcsTracker") {}

    /// Subscribes to the editor and to the document's input point manager. While that is being constructed the
    /// document cannot name it yet, so it may be given.
    void Init(CWzDocument* document, CWzInputPointManager* manager = nullptr);
    void UnInit();

    void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) override;
    void DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;

    void BeginGetPoint(CWzUserIO* io) override;
    void EndGetPoint(int result, CWzUserIO* io, const OdGePoint3d& point) override;
    void BeginGetCorner(CWzUserIO* io) override;
    void EndGetCorner(int result, CWzUserIO* io, const OdGePoint3d& point) override;

    void sysVarChanged(OdDbDatabase*, const OdString& name) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override
    {
        commandCancelled(command, context);
    }

    static bool isDynamicUcsEnabled();
    static bool is3dRenderMode() { return false; }
    /// False, with the XY plane, for a face that is not flat.
    static bool getPlane(const OdDb3dSolid* solid, const OdDbSubentId& face, OdGePlane& plane);

    /// Whether the UCS has been saved for the running request, so that a face's may take its place.
    bool isActive() const { return m_isPushed; }
    void setActive(bool active);
    void SetActiveObject(const OdDbObjectId& solidId) { m_activeSolid = solidId; }
    const OdDbObjectId& GetHighlightedObject() const { return m_activeSolid; }

    /// Saves the UCS, unless an earlier request of the command has.
    void pushTrackUcs(CWzDocument* document);
    /// Ends the tracking; `apply` puts the saved UCS back, and `pop` forgets it.
    void popTrackUcs(CWzDocument* document, bool apply, bool pop);
    /// Puts the saved UCS back and keeps it saved.
    void SetUCSOverride();
    /// The pick box as a length in the world.
    double getPickBoxWcsTol() const;

private:
    CWzDatabase* Database() const;
    bool IsOverridden() const;
    bool MayTrack(const CWzTrackerContext* context, const CWzHitTestInfo* hit) const;
    /// Whether a request lets a viewport that follows its UCS be turned.
    bool MayFollowUcs(const CWzUserIO* io) const;
    bool ChooseActiveSolid(const CWzSelectionData& pick);
    void FollowFace(CWzTrackerContext& context, const CWzSelectionSetImpl& underCursor);
    /// The face as an entity of its own; null when none of the active solid is known.
    OdDbEntityPtr OpenFace() const;
    /// Fixes the UCS for the rest of the command, if the request ended with a point on a solid.
    bool KeepFaceUcs(int result);
    void EndTracking(const OdEdCommand* command, bool restoreUcs);

    CWzDocument* m_document = nullptr;
    bool m_isPushed = false;
    bool m_isEnabled = true; ///< Escape switches it off for the rest of a request.
    OdDbObjectId m_activeSolid;
    CWzWorkingPlane m_face;
    OdDbViewportTableRecordPtr m_heldViewport; ///< One that follows its UCS is kept open until the command ends.
};
