/*
 * Declares the gate through which sibling libraries obtain the renderer's objects while seeing
 * only abstract types. Many methods create an object, and others take such an object back and cast
 * it down to the library's implementation. Objects handed in should therefore come from this
 * library.
 */
#pragma once

#include "commands/WzRenderBaseGate.h"
#include "common/WzExport.h"

/// The library's services to its sibling libraries. It has no state. The host makes one, which registers itself,
/// and keeps it for as long as those libraries may call; a copy is not registered.
class WZRENDER_EXPORT CWzRenderBaseGateImpl : public CWzRenderBaseGate
{
public:
    CWzRenderBaseGateImpl();

    // The device is newly allocated and already has `display` set; the caller takes it over.
    CWzDisplayDevice* CreateWzDisplayDevice(CWzDocument* document, CWzDisplayContext* display) override;
    bool GetTrackerPicture(CWzDisplayDevice* device, QImage& image, std::uint32_t) override;
    CWzGLPlatformContext* CreateWzGLPlatformContext(const QOpenGLContext* context) override;
    CWzGLPlatformContext* CreateWzGLPlatformContext(const QGLContext* context) override;
    // The counterpart of both overloads of `CreateWzGLPlatformContext`.
    void DeleteWzGLPlatformContext(CWzGLPlatformContext* context) override;
    CWzGLBuffer* CreateGLBuffer(CWzGLPlatformContext* context, bool frameBufferObject) override;
    CWzGLBuffer* CreateDefaultGLBuffer(CWzGLPlatformContext* context) override;
    CWzGLBuffer* CreateCompatibleGLBuffer(CWzGLPlatformContext* context, CWzDisplayContext* display, int width,
                                          int height, int allowedTypes) override;
    // Allocates a new picture at each call; the platform context is ignored.
    CWzPicture* CreatePicture(CWzGLPlatformContext*) override;
    // Works on the active document and fails without one. `fromCachedGraphics` reads the extents
    // held by the graphics nodes instead of drawing the entities.
    int GetExtents(const OdDbObjectIdArray& ids, OdGeExtents3d& extents, bool fromCachedGraphics) override;
    void InvalidateNestedXref(CWzDatabase*, const OdDbObjectId& blockId) override;

    // `context` must be a non-null tracker context of this library. `EndMultiObjectDraw` takes the
    // same one.
    void StartMultiObjectDraw(CWzTrackerContext* context, const OdDbObjectId& ownerId,
                              CWzViewDrawInfo::DrawDecoration decoration) override;
    void EndMultiObjectDraw(CWzTrackerContext* context) override;
    std::shared_ptr<CWzOsnapPoint> GetOsnapPoint(CWzOsnapPoint::OsnapMode mode, const OdGePoint3d& point,
                                                 const OdDbFullSubentPath& first,
                                                 const OdDbFullSubentPath& second) override;
    // Gives a default point for null, so the result can be used without a check.
    std::shared_ptr<CWzOsnapPoint> CopyOsnapPoint(const CWzOsnapPoint* point) override;
    // Answers 1 when the point was drawn, and 0 when it is null or of a foreign type.
    int DrawOsnapPoint(const CWzOsnapPoint* point, CWzTrackerContext* context, std::uint32_t color) override;
    void DrawModelTripod(CWzTrackerContext* context, const CWzHitTestInfo* hit, const OdGeVector3d& xAxis,
                         const OdGeVector3d& yAxis, const OdGeVector3d& zAxis, const OdGePoint3d& origin,
                         const QColor& xColor, const QColor& yColor, const QColor& zColor, const QColor& markColor,
                         double penWidth, bool checkBoundary, double scale) override;
    void DrawPaperTripod(CWzTrackerContext* context, const CWzHitTestInfo* hit, const QColor& xColor,
                         const QColor& yColor, const QColor& zColor, const QColor& markColor, double penWidth) override;
    // The caller owns the set. `notify` also decides whether the editor is told of it.
    CWzSelectionSetImpl* CreateSelectionSetImpl(CWzDocument* document, bool allowAbort, bool notify) override;
    // This setter and the three after it do nothing for a null manager.
    void SetIPMRubberLinePoint(CWzInputPointManager* manager, const OdGePoint3d& point) override;
    void SetBasePoints(CWzInputPointManager* manager, const OdGePoint3dArray& points) override;
    void DisableLastPointAsOsnapBasePoint(CWzInputPointManager* manager, bool disable) override;
    void setOtrackZLineEnabled(CWzInputPointManager* manager, bool enable) override;
};
