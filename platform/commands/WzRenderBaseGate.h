#pragma once

#include "kernel/WzOsnapPoint.h"
#include "kernel/WzViewDrawInfo.h"
#include "sdk/db/OdDbObjectId.h"

#include <memory>

class CWzDatabase;
class CWzDisplayContext;
class CWzDisplayDevice;
class CWzDocument;
class CWzGLBuffer;
class CWzGLPlatformContext;
class CWzInputPointManager;
class CWzHitTestInfo;
class CWzPicture;
class CWzSelectionSetImpl;
class QColor;
class OdGeExtents3d;
class QGLContext;
class QImage;
class QOpenGLContext;

/// The one object through which the kernel and the commands reach the rendering library without linking against it.
/// What a service creates belongs to the caller, who deletes it. Called on the GUI thread.
class CWzRenderBaseGate
{
public:
    virtual ~CWzRenderBaseGate() = default;

    /// The device for a document's window. It follows the document's database from now on.
    virtual CWzDisplayDevice* CreateWzDisplayDevice(CWzDocument* document, CWzDisplayContext* display) = 0;
    /// A picture of a display device's trackers without its views. Always true.
    virtual bool GetTrackerPicture(CWzDisplayDevice* device, QImage& image, std::uint32_t background) = 0;

    /// The owner of the renderer's resources for a Qt context. Delete it with DeleteWzGLPlatformContext.
    virtual CWzGLPlatformContext* CreateWzGLPlatformContext(const QOpenGLContext* context) = 0;
    virtual CWzGLPlatformContext* CreateWzGLPlatformContext(const QGLContext* context) = 0;
    virtual void DeleteWzGLPlatformContext(CWzGLPlatformContext* context) = 0;
    /// An off-screen buffer on which `CreateBuffer` has yet to be called.
    virtual CWzGLBuffer* CreateGLBuffer(CWzGLPlatformContext* context, bool frameBufferObject) = 0;
    /// The same for the frame buffer of a QOpenGLWidget.
    virtual CWzGLBuffer* CreateDefaultGLBuffer(CWzGLPlatformContext* context) = 0;
    /// A ready buffer of the best kind that the `BufferOption` bits of `allowedTypes` permit; null when none works.
    virtual CWzGLBuffer* CreateCompatibleGLBuffer(CWzGLPlatformContext* context, CWzDisplayContext* display, int width,
                                                  int height, int allowedTypes) = 0;
    /// An empty stored view picture.
    virtual CWzPicture* CreatePicture(CWzGLPlatformContext* context) = 0;

    /// The world box of some entities in the active view, drawn anew or taken from their cached graphics.
    /// Answers `kWzNormal`, or `kWzError` when one of them does not open.
    virtual int GetExtents(const OdDbObjectIdArray& ids, OdGeExtents3d& extents, bool fromCachedGraphics) = 0;
    /// Loads an external reference of the active document anew, with those nested in it, and drops their graphics.
    virtual void InvalidateNestedXref(CWzDatabase* database, const OdDbObjectId& blockId) = 0;

    // Trackers. The first two bracket the drawing of several entities of one block with one decoration.
    virtual void StartMultiObjectDraw(CWzTrackerContext* context, const OdDbObjectId& ownerId,
                                      CWzViewDrawInfo::DrawDecoration decoration) = 0;
    virtual void EndMultiObjectDraw(CWzTrackerContext* context) = 0;
    virtual std::shared_ptr<CWzOsnapPoint> GetOsnapPoint(CWzOsnapPoint::OsnapMode mode, const OdGePoint3d& point,
                                                         const OdDbFullSubentPath& first,
                                                         const OdDbFullSubentPath& second) = 0;
    /// An unset point for null.
    virtual std::shared_ptr<CWzOsnapPoint> CopyOsnapPoint(const CWzOsnapPoint* point) = 0;
    /// Paints the point's marker and answers 1; 0 for a point that was not made here.
    virtual int DrawOsnapPoint(const CWzOsnapPoint* point, CWzTrackerContext* context, std::uint32_t color) = 0;
    /// The UCS icon of model space, and that of a sheet, which is all in the colour of the marks.
    virtual void DrawModelTripod(CWzTrackerContext* context, const CWzHitTestInfo* hit, const OdGeVector3d& xAxis,
                                 const OdGeVector3d& yAxis, const OdGeVector3d& zAxis, const OdGePoint3d& origin,
                                 const QColor& xColor, const QColor& yColor, const QColor& zColor,
                                 const QColor& markColor, double penWidth, bool checkBoundary, double scale) = 0;
    virtual void DrawPaperTripod(CWzTrackerContext* context, const CWzHitTestInfo* hit, const QColor& xColor,
                                 const QColor& yColor, const QColor& zColor, const QColor& markColor,
                                 double penWidth) = 0;

    /// With `notify`, the editor's reactors hear of the set's making and of its end.
    virtual CWzSelectionSetImpl* CreateSelectionSetImpl(CWzDocument* document, bool allowAbort, bool notify) = 0;

    // The running request of an input point manager, which may be null.
    virtual void SetIPMRubberLinePoint(CWzInputPointManager* manager, const OdGePoint3d& point) = 0;
    virtual void SetBasePoints(CWzInputPointManager* manager, const OdGePoint3dArray& points) = 0;
    virtual void DisableLastPointAsOsnapBasePoint(CWzInputPointManager* manager, bool disable) = 0;
    virtual void setOtrackZLineEnabled(CWzInputPointManager* manager, bool enable) = 0;
};

/// The gate is not owned. Null until the host has made one.
void SetWzRenderBaseGate(CWzRenderBaseGate* gate);
CWzRenderBaseGate* GetWzRenderBaseGate();
